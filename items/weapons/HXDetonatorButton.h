// What the two detonators share (the TNT plunger and the claymore's starter): a box that
// slides in from the right edge while charges of its item lie on the stage, takes a tap
// (priority -5, swallowed) to fire them, slides out again when none is left, and removes
// itself a second after another item was selected while it is hidden. Its sprites live in
// the batch node of their sheet, not under the layer; it moves them.
#pragma once

#include <string>

#include "engine/QKLayer.h"
#include "core/HXGameLayer.h"
#include "engine/QKSprite.h"

class HXGameItemController;

class HXDetonatorButton : public QKLayer {
public:
    static constexpr int kTouchPriority = -5;
    static constexpr float kSlideOvershoot = 0.8f;  // metres
    static constexpr float kDestroyDelay = 1.0f;

    ~HXDetonatorButton() override;

    void registerWithTouchDispatcher() override;
    bool touchBeganWithEvent(QKTouch* touch, QKEvent* event) override;

    virtual void showExplosionButton();
    virtual void hideExplosionButton();
    void removeExplosionButton();
    virtual void playSound();
    virtual void explodeTnt() = 0;
    virtual void pressExlosionButton() = 0;
    virtual void destructButton(float dt);
    void update(float dt) override;
    void openTouch();
    void closeTouch();
    bool doesTouchBox(Point glPoint) const;
    void setButtonIsHide(bool hide) { buttonIsHide_ = hide; }

    bool explosionButtonPressed() const { return explosionButtonPressed_; }
    bool buttonIsHide() const { return buttonIsHide_; }
    bool needToDestroy() const { return needToDestroy_; }
    QKSprite* boxSprite() const { return boxSprite_.get(); }
    QKSprite* leverSprite() const { return leverSprite_.get(); }
    float otstup() const { return otstup_; }
    Size windowSize() const { return windowSize_; }
    Size boomBoxSize() const { return boomBoxSize_; }
    int bombCount() const { return bombCount_; }
    Point hiddenPosition() const;
    Point shownPosition() const;
    // Touches are taken (the box is not closed for a press).
    bool touchesOpen() const { return isTouchEnabled_; }

protected:
    // Sprites, margin and place; false without the box's frame (logged; the button stays
    // hidden and inert).
    bool initWithFramesMarginZTag(const std::string& boxFrame, const std::string& leverFrame, float margin, int z,
                                  int tag);
    virtual int countCharges() const = 0;
    virtual bool isOwnController(const HXGameItemController* controller) const = 0;
    virtual float shownX() const = 0;
    virtual std::string soundName() const = 0;
    float leverHeight() const;
    bool boxIsMoving() const;

    bool explosionButtonPressed_ = false;
    bool buttonIsHide_ = true;
    bool needToDestroy_ = false;
    Ptr<QKSprite> boxSprite_;
    Ptr<QKSprite> leverSprite_;
    WeakPtr<HXGameLayer> layer_;  // it owns the button
    float otstup_ = 0;
    Size windowSize_;
    Size boomBoxSize_;
    int bombCount_ = 0;
};
