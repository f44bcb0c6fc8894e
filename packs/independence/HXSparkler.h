// The sparkler: a stick that burns down from its tip over ten seconds, sparks flying from the
// burning point under a flickering glow and a faint halo. While it burns the registry never
// purges it for the object limit; once burnt out (the burning point 9.36 m down the stick, or
// the ten seconds over for a shorter stick) its sparks stop and its hits leave no wound.
// Body user data: type 1, kind 102.
#pragma once

#include <memory>

#include "core/CNodeBinder.h"
#include "items/framework/HXSimpleObject.h"

class HandwriteSprite;
class QKParticleSystem;

class HXSparkler : public HXSimpleObject {
public:
    static constexpr int32_t kSparklerKind = 102;
    static constexpr float kBurnDuration = 10.0f;
    static constexpr float kBurnLength = 9.36f;  // metres of the stick's units
    static constexpr const char* kSound = "sparkler2.wav";

    HXSparkler();
    ~HXSparkler() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void update(float dt) override;
    void updateSparksPosition();
    void removeSparks();
    void changeDamageType();
    void rotateByRandomAngle(QKNode* node);
    void rotateObjectByRandomAngle(Object* node);
    void animateGlow();
    void objectWillRemoveFromCache() override;
    bool shouldRemoveOnOverload(const std::string& itemID) override;

    bool isBurning() const { return isBurning_; }
    float lengthInPixels() const { return lengthInPixels_; }
    // The unburned part's height now (points of the stick's texture).
    float unburnedLength() const;
    HandwriteSprite* unburnedStick() const { return unburnedStick_.get(); }
    QKParticleSystem* particleSystemBig() const { return particleSystemBig_.get(); }
    QKParticleSystem* particleSystemSmall() const { return particleSystemSmall_.get(); }
    QKSprite* glow() const { return glow_.get(); }
    QKSprite* glowLight() const { return glowLight_.get(); }
    CNodeBinder<b2Body*>* glowBinder() const { return glowBinder_.get(); }
    CNodeBinder<b2Body*>* glowLightBinder() const { return glowLightBinder_.get(); }

    std::string className() const override { return "HXSparkler"; }

private:
    Ptr<HandwriteSprite> unburnedStick_;
    float lengthInPixels_ = 0;
    Ptr<QKParticleSystem> particleSystemBig_, particleSystemSmall_;
    Ptr<QKSprite> glow_, glowLight_;
    std::unique_ptr<CNodeBinder<b2Body*>> glowBinder_, glowLightBinder_;
    bool isBurning_ = false;
};
