// What both fire wheels carry: four muzzle flashes on the disc (children of its sprite,
// behind it) and four additive flares on the game layer bound to its body, a quarter turn
// apart, flickering every 0.02 s while the wheel burns; and the sparkler emitters of its
// definition, which may set the character on fire and pay by the wheel's grade.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/QKSprite.h"

class HXSimpleObject;

class HXFireWheelFlashes {
public:
    static constexpr float kFireInterval = 0.02f;
    static constexpr int kFlashCount = 4;
    static constexpr int kFlareZ = 1000;
    static constexpr const char* kFlareFrame = "FireWheel_MUZZLEFLASH_flare-add.png";
    static constexpr const char* kSparklerSound = "sparkler2.wav";

    // Offsets in metres, for k = 0..3 turned by k quarter turns: the flash at
    // (a c - b s, b c + a s) from the sprite's centre, the flare at the same with c.
    void build(HXSimpleObject& wheel, float flashA, float flashB, float flareA, float flareB);
    ~HXFireWheelFlashes();
    static std::string flashFrameName(int index);

    void setVisible(bool on);
    // One flicker: a frame other than the last for all flashes, one of three levels for the flares.
    void fireLaser();
    // The sparkler emitters of the wheel: may burn the character; take its grade; run or stop.
    static void letSparklersBurn(HXSimpleObject& wheel);
    static void gradeSparklers(HXSimpleObject& wheel);
    static void runEmitters(HXSimpleObject& wheel, bool on);

    const std::vector<Ptr<QKSprite>>& arrayFires() const { return arrayFires_; }
    const std::vector<Ptr<QKSprite>>& arrayBlincks() const { return arrayBlincks_; }
    int lastMuzzleIndex() const { return lastMuzzleIndex_; }
    const std::string& sparklerSound() const { return sparklerSound_; }
    bool visible() const { return visible_; }
    void addState(nlohmann::json& state) const;

private:
    std::vector<Ptr<QKSprite>> arrayFires_, arrayBlincks_;
    int lastMuzzleIndex_ = 0;
    std::string sparklerSound_ = kSparklerSound;
    bool visible_ = false;
};
