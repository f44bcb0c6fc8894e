// The thrown creature of the alien item: a small six-legged thing that flies along the
// throw facing its way, passes through everything and stretches its legs as it nears the
// doll's head. Touching the head while its delegate allows it, it leaps on (two block
// actions that follow the moving head), clings for 3.5 s holding "DisableSpeech" and
// "Idle", then lets go, falls dead (a new body that lands on the floor and nowhere else),
// tells its delegate and is removed 3 s later. Any other touch, or a refused one, kills it
// at once with a burst of particles (and a slop on the floor when it was the bottom edge).
//
// States: 0 flying, 1 clinging, 2 let go (dead, falling), 3 dying. The delegate is held
// weakly: once its controller is gone every cling is refused.
#pragma once

#include <array>
#include <string>

#include "items/creatures/HXFacehuggerDelegate.h"
#include "items/framework/HXSimpleObject.h"

class HXFacehugger : public HXSimpleObject {
public:
    static constexpr int kStateFlying = 0, kStateClinging = 1, kStateDead = 2, kStateDying = 3;
    static constexpr int kSpriteNodeZ = 700, kOnHeadZ = 500, kLegZ = -1, kDeathZ = 800, kSlopZ = 700;
    static constexpr int kLegScaleTag = 3521, kPulseTag = 11;
    static constexpr float kClingTime = 3.5f, kRemoveDelay = 3.0f;
    static constexpr float kSlowThrow = 5.0f, kRandomSpeed = 10.0f;
    static constexpr float kSoundWindow = 0.15f;
    static constexpr const char* kDeathSystem = "FX_Alien_Facehugger_DIE.plist";
    static constexpr const char* kSlopFrame = "FX_Alien_Facehugger_BLOOD-SLOP.png";
    static constexpr const char* kDeadFrame = "Facehugger_BODY_died.png";
    static constexpr const char* kAttachedItemID = "FacehuggerAtached";

    // A leg's rest place (metres from the sprite's centre) and rotation.
    struct LegRest {
        float x, y, rotation;
    };
    static const std::array<LegRest, 6>& legRests();
    // The legs' sideways stretch for a distance to the head (metres): 0.7 far, 1 near.
    static float legStretchForDistance(float d);

    HXFacehugger();
    ~HXFacehugger() override;
    bool initWithDictionaryPositionVelocityAngleAngularVelocity(const Dictionary* dict, const b2Vec2& position,
                                                               const b2Vec2& velocity, float angle,
                                                               float angularVelocity) override;

    void initLegs();
    void startLegsAnimation();
    void stopLegActions();
    void startOnFaceAnimation();
    void update(float dt) override;
    void setLegsLength();
    void rotateFacehuggerInFly();
    void startHugAnimation();
    void bindToHead();
    void hideTails();
    void detachFacehugger();
    bool canAttachFacehugger();
    void handleBeginContact(b2Contact*) override {}
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void hitGround(void* groundFixtureData) override;
    void removeFacehugger();
    bool removeObjectEmitters(Point p) override;
    std::string getItemID() const override;
    std::string className() const override { return "HXFacehugger"; }

    HXFacehuggerDelegate* delegate() const { return dynamic_cast<HXFacehuggerDelegate*>(delegate_.get()); }
    void setDelegate(HXFacehuggerDelegate* d) { delegate_ = dynamic_cast<Object*>(d); }
    bool isConnectedToGrumbo() const { return isConnectedToGrumbo_; }
    void setIsConnectedToGrumbo(bool c) { isConnectedToGrumbo_ = c; }

    // ---- state for the dump and tests ---------------------------------------------
    int cState() const { return cState_; }
    bool needBloodPool() const { return needBloodPool_; }
    float emisionRotation() const { return emisionRotation_; }
    QKNode* spriteNode() const { return spriteNode_.get(); }
    QKSprite* leg(int i) const { return i >= 0 && i < 6 ? legs_[i].get() : nullptr; }
    Point legRestCentre() const { return legCentre_; }

private:
    void dieNextFrame();
    void setLegsStretch(float k);

    int cState_ = kStateFlying;
    Ptr<QKNode> spriteNode_;
    std::array<Ptr<QKSprite>, 6> legs_;
    Point legCentre_{0, 0};
    Ptr<Dictionary> infoDict_;
    bool needBloodPool_ = false;
    bool isConnectedToGrumbo_ = false;
    bool removing_ = false;
    float emisionRotation_ = 0;
    WeakPtr<Object> delegate_;
};
