// The apple pie: a thrown simple object. One that reaches the doll's head faster than 5 m/s
// as its first contact since the throw, while no other pie sits on the face, sticks there
// (its momentum passes to the head), marks the face, costs 1 "Embarrassing" damage and
// splashes ("ApplePie.plist"); 3 s later it drops off and falls through the doll for at most
// 3 s. A ground hit faster than 5 m/s splashes it and removes it. Dump section "household".
#pragma once

#include "engine/QKParticleSystem.h"
#include "items/framework/HXSimpleObject.h"

class HXApplePie : public HXSimpleObject {
public:
    static constexpr float kMinSpeed = 5.0f;
    static constexpr float kOnFaceTime = 3.0f, kFallingTime = 3.0f;
    static constexpr float kFaceDamage = 1.0f;
    static constexpr const char* kSplashFile = "ApplePie.plist";

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void checkForClingMyBodyMyContactPointOtherBodyOtherContactPoint(b2Body* mine, const b2Vec2& worldPoint,
                                                                    b2Body* other, const b2Vec2& otherLocalPoint) override;
    bool shouldClingTo(b2Body* body) override;
    void clingTo(b2Body* body) override;
    void objectDidClungTo(b2Body* body) override;
    void objectDidDeclungFrom(b2Body* body) override;
    void restoreContacts();
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void groundWasHit() override;
    void objectWillRemoveFromCache() override;
    std::string className() const override { return "HXApplePie"; }

    bool pieOnFace() const { return pieOnFace_; }
    void setPieOnFace(bool on) { pieOnFace_ = on; }
    bool pieIsFallingDown() const { return pieIsFallingDown_; }
    bool firstContactAppear() const { return firstContactAppear_; }
    QKParticleSystem* breakSystem() const { return breakSystem_.get(); }
    bool splashed() const { return splashed_; }

private:
    void splashAt(const b2Vec2& metres);
    void removeSplashed(float dt);

    Ptr<QKParticleSystem> breakSystem_;
    bool firstContactAppear_ = false;
    bool pieOnFace_ = false;
    bool pieIsFallingDown_ = false;
    bool splashed_ = false;
};
