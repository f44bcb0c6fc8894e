// The on-screen detonator button that explosive items add to the game layer.
#pragma once

#include "engine/QKNode.h"

class HXTNTButton : public QKNode {
public:
    static Ptr<HXTNTButton> button();
};
