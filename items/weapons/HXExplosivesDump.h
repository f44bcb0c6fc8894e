// The state dump's "explosives" section: the detonators on the game layer (shown, pressed,
// counted charges), the C4 timers, the mines (state, body type, place), the semtex charges in
// placing order with their wire ends and firing, the banana bombs (puffs), the stink bombs
// (fuse, gas) with the doll's gas and poison, the rockets and launched grenades in flight and
// the world's slow-motion factor. Published once, by the first explosive made.
#pragma once

void publishExplosivesSection();
