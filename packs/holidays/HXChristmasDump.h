// The state dump's "christmas" section: the snowballs' shared hit counter, each party
// popper (pulled, in points; fired), bell (rings, last ring volume), candle (wobbles,
// flame offset), gingerbread man (sad, leg streaks left, crumbs dropped), snowflakes (their
// pierce state) and coloured bombs (power), and the snow (falling, its particles, the
// music and whether it plays). Published by the first Christmas object or the snow.
#pragma once

void publishChristmasSection();
