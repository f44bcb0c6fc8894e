// The state dump's "fireworks" section: bursts drawn, gun-rocket bursts running (the counter),
// rockets alive (and of them gun rockets), sizzles on the stage, show rockets in flight, each
// battery (show running, shake, rockets fired, flag sizzles, dancing, shows) and the fireworks
// show (running, show time, launchers, the picture on show, sizzles, pictures shown, the music
// and whether it plays, dancing). Published by the first firework object made.
#pragma once

void publishFireworksSection();
