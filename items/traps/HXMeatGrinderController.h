// The meat grinder's item controller: makes the grinder like any object controller and a
// crank with it. A finger that takes the crank's grip turns it round its bolt; each
// change of the finger's angle goes to the grinder as a turn and to its screw.
#pragma once

#include "engine/QKTouch.h"
#include "items/framework/HXObjectCreateController.h"
#include "items/traps/HXMeatGrinder.h"
#include "items/traps/HXMeatGrinderHandler.h"

class HXMeatGrinderController : public HXObjectCreateController {
public:
    static constexpr float kSoundPause = 0.15f;
    static constexpr float kGripRadius = 30;  // points × the content scale

    HXMeatGrinderController();
    ~HXMeatGrinderController() override;
    bool init() override;

    Ptr<HXGameObject> createObjectAtPos(const b2Vec2& point) override;
    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;
    void update(float dt) override;
    void objectDidSuicide(Notification* n) override;

    // The crank's change from the last applied position to this one, wrapped into
    // (-180, 180]; positive when the finger circles clockwise. Turns the crank by it.
    float calculeHandlerRotationByCurLocation(Point p);
    // Degrees counter-clockwise from +x round the bolt, in (-90, 270).
    float relativeAngleForPos(Point p) const;
    static float relativeAngle(Point p, Point centre);
    static float wrapDelta(float delta);

    HXMeatGrinderHandler* handler() const { return handler_.get(); }
    HXMeatGrinder* meatGrinder() const { return meatGrinder_.get(); }
    bool holdsCrank() const { return currentHandlerTouch_ != nullptr; }

private:
    Point touchPoint(QKTouch* t) const;

    float moveSoundTimer_ = kSoundPause;
    Point prevLocation_, curLocation_;
    Ptr<QKTouch> currentHandlerTouch_;
    Ptr<HXMeatGrinderHandler> handler_;
    WeakPtr<HXMeatGrinder> meatGrinder_;
};
