// The scythe, dragged by a finger and swung. Its blade ("Scythe_Blade" fixtures, named
// "Scythe") moving faster than 50 m/s in a hard hit cuts the touched part off and leaves a
// heavy cut wound; a held swing faster than 40 m/s passes through the doll, shoving what it
// sweeps. After a killing cut it passes through the doll while the camera zooms. Its
// particle emitters run only while it is held and turns slowly.
#pragma once

#include "items/framework/HXSimpleObject.h"

class HXScythe : public HXSimpleObject {
public:
    static constexpr const char* kItemKey = "HXScythe";
    static constexpr const char* kBladeShape = "Scythe_Blade";
    static constexpr const char* kBladeName = "Scythe";
    static constexpr const char* kCutSound = "scythe_cut.wav";
    static constexpr float kCutSpeed = 50.0f;       // m/s of the blade, more than this
    static constexpr float kPassSpeed = 40.0f;      // m/s of the blade, more than this
    static constexpr float kEmittersOmega = 8.0f;   // rad/s: the emitters stop above it
    static constexpr float kClockwiseDamping = 5.0f;
    static constexpr float kShoveFactor = 0.1f;
    static constexpr float kCutWoundDamage = 200.0f;
    static constexpr int kSpriteZ = 750;

    ~HXScythe() override;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void update(float dt) override;
    void hitGrumboWithFixture(b2Body* part, b2Fixture* ownFixture) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;

    // The velocity of the blade: of the body's point at (0, 10) m.
    b2Vec2 bladeVelocity() const;
    // True for a fixture of the blade.
    static bool isBladeFixture(b2Fixture* fixture);

    bool skipContacts() const { return skipContacts_; }
    bool isSystemsStopped() const { return isSystemsStopped_; }
    QKSprite* glow() const { return glow_.get(); }
    unsigned cuts() const { return cuts_; }

    std::string className() const override { return "HXScythe"; }

private:
    // The cut asked for in a contact, done once the step is over.
    void cutPart(b2Body* part);
    bool skipContacts_ = false;
    bool isSystemsStopped_ = true;
    Ptr<QKSprite> glow_;
    unsigned cuts_ = 0;
};
