// The sword in the stone. It drops point first into the stone and rests there (static,
// kind 125) while a flare pulses on it. A finger on its handle pulls it up only partly
// (half the finger's travel on phones, a quarter on tablets), the field shaking harder
// the higher it comes; moving down or sideways never lowers it, and a finger put back
// must rise above its last height first. More than 2 m out, it comes free: the stone
// bursts and the sword is an ordinary object the finger drags, its tails shown a second
// later. A free sword hitting the character while any part is frozen shatters the ice.
#pragma once

#include "items/framework/HXSimpleObject.h"
#include "platform/Log.h"

// A delegate held weakly: it must be a counted object (others are refused, logged), and one
// that has gone reads as none.
template <class D>
class HXWeakDelegate {
public:
    void set(D* delegate, const char* owner) {
        auto* object = dynamic_cast<Object*>(delegate);
        if (delegate && !object) QKLog("%s: a delegate must be a counted object; ignored", owner);
        object_ = object;
        delegate_ = object ? delegate : nullptr;
    }
    D* get() const { return object_.lock() ? delegate_ : nullptr; }

private:
    WeakPtr<Object> object_;
    D* delegate_ = nullptr;  // valid while object_ lives
};

// The one told when the sword comes free (the stone).
class HXSwordStoneDelegate {
public:
    virtual ~HXSwordStoneDelegate() = default;
    virtual void removeStone() = 0;
};

class HXExcalibur : public HXSimpleObject {
public:
    static constexpr int kKindInStone = 125;
    static constexpr int kStoneKind = 127;  // the stone's bodies
    static constexpr float kDropHeight = 20;      // points, times the content scale
    static constexpr float kFreeHeight = 2;       // metres pulled out
    static constexpr float kPhoneKoef = 0.5f, kTabletKoef = 0.25f;
    static constexpr int kFlareZ = 599;
    static constexpr int kDirtZ = 601;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void shakeAction();
    void playSwordPierceSound();
    void swordAwake();
    void update(float dt) override;
    void attachToPoint(const b2Vec2& point) override;
    void moveAttachPointTo(const b2Vec2& point) override;
    void deattach() override;
    void activateObjectEffects();
    void handleBeginContact(b2Contact* contact) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;

    // Held weakly; it must be a counted object (the stone is).
    void setDelegate(HXSwordStoneDelegate* delegate) { delegate_.set(delegate, "HXExcalibur"); }
    HXSwordStoneDelegate* delegate() const { return delegate_.get(); }

    bool isSwordInStone() const { return isSwordInStone_; }
    bool isResting() const { return awake_; }
    bool isSystemsStopped() const { return isSystemsStopped_; }
    float koef() const { return koef_; }
    b2Vec2 initialPos() const { return initialPos_; }
    b2Vec2 startPos() const { return startPos_; }
    b2Vec2 curentPos() const { return curentPos_; }
    b2Vec2 prevTouchPos() const { return prevTouchPos_; }
    // How far the sword has come out of the stone (metres).
    float pulledHeight() const;
    QKSprite* flareSprite() const { return flareSprite_.get(); }
    static HXExcalibur* liveSword();

    std::string className() const override { return "HXExcalibur"; }

    HXExcalibur();
    ~HXExcalibur() override;

private:
    void comeFree(const b2Vec2& finger);
    void setTailsVisible(bool visible);

    bool isSwordInStone_ = false;
    bool isSystemsStopped_ = false;
    bool awake_ = false;  // resting in the stone, ready to be pulled
    float koef_ = kPhoneKoef;
    b2Vec2 initialPos_{0, 0}, startPos_{0, 0}, curentPos_{0, 0}, prevTouchPos_{0, 0};
    HXWeakDelegate<HXSwordStoneDelegate> delegate_;
    Ptr<QKSprite> flareSprite_;
    b2Body* pendingIceBreak_ = nullptr;  // a part hit in the step; checked before use
};
