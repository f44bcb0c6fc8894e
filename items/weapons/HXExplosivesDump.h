// The state dump's "explosives" section: the detonators on the game layer (shown, pressed,
// counted charges), the C4 timers, the mines (state, body type, place), the rockets in flight
// and the world's slow-motion factor. Published once, by the first explosive made.
#pragma once

void publishExplosivesSection();
