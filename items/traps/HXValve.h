// The gas chamber's valve wheel: a wheel on a small plate near the right edge that a
// finger turns round its centre. Four turns counter-clockwise (-1440 degrees) open it
// fully; past either end it turns ever harder and springs back on release. Each step
// asks the delegate first: a refusal jiggles the wheel and ends the turn until the
// finger is lifted.
#pragma once

#include <string>

#include "core/HXDecorItemProtocol.h"
#include "core/HXDragableItemProtocol.h"
#include "core/HXGameObject.h"
#include "engine/QKNode.h"
#include "engine/QKSprite.h"
#include "platform/StateDump.h"

// What the valve asks and tells the thing it controls.
class HXValveProtocol {
public:
    virtual ~HXValveProtocol() = default;
    virtual bool valveCanOpen() = 0;
    // The wheel's rotation (degrees, 0 closed, -1440 fully open) after a turning step.
    virtual void valveDidRotateTo(float rotation) = 0;
};

class HXValve : public HXGameObject, public HXDecorItemProtocol, public HXDragableItemProtocol {
public:
    static constexpr float kOpenRotation = -1440.0f;
    static constexpr float kTouchRadius = 4.0f;  // metres
    static constexpr float kSoundPause = 0.1f;

    HXValve();
    ~HXValve() override;

    // Position in metres.
    bool initWithSpriteFrameNameBgrFrameNamePosition(const std::string& wheel, const std::string& background,
                                                     const b2Vec2& position);
    void show();
    void hide();
    void hideFinished();

    bool queryTouchPoint(const b2Vec2& point) override;
    void attachToPoint(const b2Vec2& point) override;
    void moveAttachPointTo(const b2Vec2& point) override;
    void deattach() override;
    void animateClosedValve(bool clockwise);
    void update(float dt) override;

    // The rotation after a finger step of delta degrees (clockwise positive) from r:
    // free between the stops, ever harder beyond them, stuck from 60 on.
    static float rotationAfterStep(float r, float delta, bool* freeTurn = nullptr);

    // Held weakly: a delegate that is gone answers as none.
    HXValveProtocol* delegate() const { return delegateObject_ ? delegate_ : nullptr; }
    void setDelegate(HXValveProtocol* d) {
        delegate_ = d;
        delegateObject_ = dynamic_cast<Object*>(d);
    }
    float currentRotation() const { return currentRotation_; }
    bool isTouchActive() const { return isTouchActive_; }
    QKNode* holderNode() const { return holderNode_.get(); }
    QKSprite* valveSprite() const { return valveSprite_.get(); }

    std::string getItemID() const override { return "Valve"; }
    bool shouldReleaseOnSwitchItem() const override { return true; }
    bool shouldRemoveOnOverload(const std::string&) override { return false; }
    void objectWillRemoveFromCache() override { hide(); }

private:
    Ptr<QKNode> holderNode_;
    b2Vec2 valvePosition_{0, 0};
    float currentRotation_ = 0;
    Ptr<QKSprite> valveSprite_;
    HXValveProtocol* delegate_ = nullptr;
    WeakPtr<Object> delegateObject_;
    Point previousTouchPosition_;
    bool isTouchActive_ = false;
    bool firstTouchMove_ = false;
    float moveSoundTimer_ = kSoundPause;
    bool scheduled_ = false;
    int refusals_ = 0;
    StateDumpEntry dump_;
};
