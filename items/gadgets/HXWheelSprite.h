// A road wheel of the tank: a sprite that remembers whether it is hopping over the flat doll.
#pragma once

#include "engine/QKSprite.h"

class HXWheelSprite : public QKSprite {
public:
    static Ptr<HXWheelSprite> spriteWithSpriteFrameName(const std::string& name);
    bool isJumpAnimationRun() const { return isJumpAnimationRun_; }
    void setIsJumpAnimationRun(bool run) { isJumpAnimationRun_ = run; }
    std::string className() const override { return "HXWheelSprite"; }

private:
    bool isJumpAnimationRun_ = false;
};
