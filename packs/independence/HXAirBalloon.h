// The festal balloon of the Independence Day pack: a balloon that rises (gravity scale
// −0.5) with a small weight on a 4 m rope below it. The player drags it by the weight; a
// held weight that touches the character sticks there (cling) and the hold ends, so the
// balloon floats above the doll. Free, it is nudged sideways every 3 s; it squashes a
// little on a firm bump and bursts on a tap (or any explosion request) into pieces of its
// own colour ("FestalBalloon_<frame index>_part_<i>.png"). A hit of the balloon on the doll
// pays 0.6 and does 15 damage.
//
// Definition keys besides the explosive object's: "SpriteFrameName" (a list: one frame per
// colour), "EmittedOnExplosionObjects" with "Objects" (the pieces).
#pragma once

#include <string>

#include "items/framework/HXExplosiveObject.h"
#include "items/framework/HXVerletNode.h"

class HXAirBalloon : public HXExplosiveObject {
public:
    static constexpr int kKind = 100;
    static constexpr float kRopeLength = 4.0f;
    static constexpr float kNudgePeriod = 3.0f;
    static constexpr float kHitMoney = 0.6f;
    static constexpr float kHitDamage = 15.0f;
    static constexpr float kHeldForce = 1.0e8f;

    HXAirBalloon();
    ~HXAirBalloon() override;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    bool shouldClingTo(b2Body* body) override { return isObjectTaken(); }
    void objectDidClungTo(b2Body* body) override;
    void objectDidDeclungFrom(b2Body* body) override { isCling_ = false; }
    void update(float dt) override;
    void hitGrumbo(NewGrumbo* grumbo) override;
    void explode() override;
    bool queryTouchPoint(const b2Vec2& point) override;
    void attachToPoint(const b2Vec2& point) override;
    void handleBeginContact(b2Contact* contact) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;

    // The pieces' frame for a balloon of frame index `colour`.
    static std::string pieceFrameName(unsigned colour, unsigned piece);
    // The squash of a bump at `d` (unit, in the balloon's frame): the scales it runs to.
    static Point squashScale(const b2Vec2& d) { return Point(1 - std::abs(d.x) / 10, 1 - std::abs(d.y) / 10); }

    void setItemID(std::string itemID) { itemID_ = std::move(itemID); }
    bool isCling() const { return isCling_; }
    void setIsCling(bool v) { isCling_ = v; }
    b2Body* holderBody() const { return holderBody_; }
    HXVerletNode* rope() const { return rope_.get(); }
    const Value& emittedOnExplosionObjects() const { return emittedOnExplosionObjects_; }
    unsigned squashes() const { return squashes_; }
    std::string className() const override { return "HXAirBalloon"; }

private:
    b2Body* holderBody_ = nullptr;
    Ptr<HXVerletNode> rope_;
    float updTime_ = 0;
    Value emittedOnExplosionObjects_;
    bool isCling_ = false;
    unsigned squashes_ = 0;
};
