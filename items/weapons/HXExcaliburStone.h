// The stone the sword rests in: it drops from the sky into the middle of the stage,
// shakes the field and lies still (static). When the sword comes free it bursts: every
// break part flies off as a piece, dust flies, and after 1.5 s the stone slides away and
// goes. Its body carries the kind 127.
#pragma once

#include "items/framework/HXBreakUpObject.h"
#include "items/weapons/HXExcalibur.h"

// The one told when the stone breaks (the sword's controller).
class HXExcaliburStoneDelegate {
public:
    virtual ~HXExcaliburStoneDelegate() = default;
    virtual void removeExcaliburStone() = 0;
};

class HXExcaliburStone : public HXBreakUpObject, public HXSwordStoneDelegate {
public:
    static constexpr int kKind = HXExcalibur::kStoneKind;
    static constexpr float kRestHeight = 70;  // points, times the content scale
    static constexpr int kDustZ = 601;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void loadPhysic();
    void shakeAction();
    void playDropSound();
    void playBreakSound();
    void removeStone() override;
    void throwPieces();
    void hideStone();
    void handleBeginContact(b2Contact* contact) override;

    // Held weakly; it must be a counted object (the controller is).
    void setDelegate(HXExcaliburStoneDelegate* delegate) { delegate_.set(delegate, "HXExcaliburStone"); }
    HXExcaliburStoneDelegate* delegate() const { return delegate_.get(); }
    bool isResting() const { return resting_; }
    bool isBreaking() const { return breaking_; }

    std::string className() const override { return "HXExcaliburStone"; }

private:
    HXWeakDelegate<HXExcaliburStoneDelegate> delegate_;
    bool resting_ = false;
    bool breaking_ = false;
};
