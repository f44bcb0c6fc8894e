// The layer of a won card's presentation over the slot machine: it shows the card (later
// the item icon of a completed element) and hears the taps first. While the card moves
// it takes taps and ignores them; a completing card turns into its item on the first tap
// after it stops and ends on the next; otherwise a tap ends the presentation and goes on
// to the machine.
#pragma once

#include <string>

#include "engine/QKDelegateRef.h"
#include "engine/QKLayer.h"
#include "engine/QKSprite.h"

class HXCardLayerDelegate {
public:
    virtual ~HXCardLayerDelegate() = default;
    virtual void finishtWinningAnimationWithCard(QKSprite* card) = 0;
    virtual void showChangeAnimationForCard(QKSprite* card) = 0;
};

class HXCardLayer : public QKLayer {
public:
    static constexpr int kIconConfettiTag = 300;
    static constexpr int kTouchPriority = -2147483647;

    static Ptr<HXCardLayer> layerWithCard(QKSprite* card);
    bool initWithCard(QKSprite* card);
    ~HXCardLayer() override;

    void changeCardToIcon(QKSprite* icon);
    void registerWithTouchDispatcher() override;
    bool touchBeganWithEvent(QKTouch* touch, QKEvent* event) override;

    QKSprite* card() const { return card_.get(); }
    HXCardLayerDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(HXCardLayerDelegate* d) { delegate_.set(d); }
    bool needChangeAnimation() const { return needChangeAnimation_; }
    void setNeedChangeAnimation(bool on) { needChangeAnimation_ = on; }
    const std::string& cardID() const { return cardID_; }
    void setCardID(const std::string& id) { cardID_ = id; }
    // Taps taken so far (the state dump).
    unsigned tapsTaken() const { return tapsTaken_; }
    std::string className() const override { return "HXCardLayer"; }

private:
    WeakPtr<QKSprite> card_;
    std::string cardID_;
    bool needChangeAnimation_ = false;
    QKDelegateRef<HXCardLayerDelegate> delegate_;
    unsigned tapsTaken_ = 0;
};
