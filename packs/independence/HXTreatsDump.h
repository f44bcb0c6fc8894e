// The state dump's sections of the barbecue and treats: "barbecue" (each grill's state, cook
// time, welds and toasted frames; coals), "desserts" (cones with their frame, splashes and
// struck scoop; balls with their floors; cakes and pieces), "pins" (pins stuck and where; the
// walk), "drums" (drums, taps in the window, dancing), "sparklers" and "smokeBombs". Published
// by the first such object made.
#pragma once

void HXPublishTreatsSections();
