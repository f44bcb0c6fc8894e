// The slot machine's scene.
#pragma once

#include "engine/QKScene.h"

class HXSlotsGameScene : public QKScene {
public:
    static Ptr<HXSlotsGameScene> node();
    std::string className() const override { return "HXSlotsGameScene"; }
};
