// The window's size and centre for the menus, without making a director where none runs
// (the player-state tests build pop-ups with no screen: they get a zero window).
#pragma once

#include "engine/QKDirector.h"

inline Size hxWinSize() { return QKDirector::hasDirector() ? QKDirector::sharedDirector()->winSize() : Size(); }
inline Point hxWinCenter() {
    const Size s = hxWinSize();
    return Point(s.width / 2, s.height / 2);
}
