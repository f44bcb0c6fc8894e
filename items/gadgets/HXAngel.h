// The angel: a beam of light opens at the top of the screen with falling stars
// ("AngelStars.plist"), the angel ("Angel.png") glides down for 2 s, then flies 5 points
// each 0.01 s to the doll's trunk, shrinks away on arrival and wakes a knocked-out doll
// ("resurrectionCount" counts the dolls knocked out at its arrival). A doll torn apart is
// put together at once, before the angel flies. Bodiless; made from its definition, whose
// "Sound" plays as it appears (none without it). Dump section "household".
#pragma once

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"
#include "core/HXGameObjectProtocolDefault.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"

class NewGrumbo;

class HXAngel : public HXGameObject, public HXDecorItemProtocol, public HXGameObjectProtocolDefault {
public:
    static constexpr int kAngelTag = 49;
    static constexpr int kAngelZ = 751, kLightZ = 750;
    static constexpr float kDescent = 2.0f;    // seconds
    static constexpr float kStep = 5.0f;       // points each update
    static constexpr float kInterval = 0.01f;  // seconds
    static constexpr float kArrival = 30.0f;   // points
    static constexpr const char* kCounter = "resurrectionCount";
    enum Phase { Descending, Flying, Arrived, Idle };

    ~HXAngel() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void startAngelMoving();
    void update(float dt) override;
    void awakeGrumbo();
    void objectWillRemoveFromCache() override;
    bool shouldReleaseOnSwitchItem() const override { return true; }
    bool shouldRemoveOnOverload(const std::string&) override { return false; }
    std::string getItemID() const override { return "Angel"; }
    std::string className() const override { return "HXAngel"; }

    Phase phase() const { return phase_; }
    static const char* phaseName(Phase p);
    QKSprite* angel() const { return angel_.get(); }
    QKSprite* light() const { return light_.get(); }
    QKParticleSystem* stars() const { return stars_.get(); }
    bool needPostEffect() const { return needPostEffect_; }
    float postEffectTime() const { return postEffectTime_; }
    const std::string& sound() const { return sound_; }

private:
    void vanished();
    WeakPtr<NewGrumbo> grumbo_;
    Ptr<QKSprite> angel_, light_;
    Ptr<QKParticleSystem> stars_;
    bool needPostEffect_ = false;
    float postEffectTime_ = 0;
    Phase phase_ = Descending;
    std::string sound_;
};
