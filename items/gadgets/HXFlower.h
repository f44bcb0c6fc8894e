// The flower vase: a breakable object that shatters on any impact (its next, broken frame,
// "vase_break.wav", gone 6 s later). Dropped onto the top of the doll's head faster than
// 5 m/s it stays there upright, broken, for 3 s and then slides off; one vase rests on a
// head at a time. Dump section "household".
#pragma once

#include "items/framework/HXBreakableObject.h"

class HXFlower : public HXBreakableObject {
public:
    static constexpr float kMinSpeed = 5.0f;
    static constexpr float kOnHeadTime = 3.0f, kDisappearTime = 6.0f;
    static constexpr float kHeadAnchor = 1.4f;  // metres above the head's centre, times its sprite's scale
    static constexpr const char* kBreakSound = "vase_break.wav";

    // The vase resting on a head, or null.
    static HXFlower* vaseOnHead();
    // Whether a point lies on the top side of a body turned by `angle` about `centre`.
    static bool isOnTopSide(const b2Vec2& centre, float angle, const b2Vec2& point);

    ~HXFlower() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    bool shouldClingTo(b2Body* body) override;
    void clingTo(b2Body* body) override;
    void crash() override;
    void grumboWasHit() override;
    void groundWasHit() override;
    void otherObjectWasHit() override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void declingFromHead();
    bool shouldReleaseOnSwitchItem() const override { return true; }
    bool shouldRemoveOnOverload(const std::string&) override { return clingJoint_ == nullptr; }
    void objectWillRemoveFromCache() override;
    std::string className() const override { return "HXFlower"; }

    bool fallen() const { return fallen_; }
    bool crashed() const { return crashed_; }

private:
    bool fallen_ = false;
    bool crashed_ = false;
};
