// The state dump's sections of the strings and cloth of the holiday packs: "firecrackers"
// (each string: pin, firecrackers left, links, fuse lit, wick ticks left, flame speed,
// explosions), "balloons" (position, held, clung and the doll's part it clings to, burst,
// colour), "uncleSam" (pieces, the piece held, whether it meets the ground, strikes),
// "stockings" (position, rigid or soft, speed), "antlers" (worn, armed, the links'
// states: 0 spring, 1 pin, 2 weld) and "flags" (the pole's place, angle and hold, and the
// cloth as drawn). Published by the first such object made.
#pragma once

void publishStringsAndClothSections();
