// An arrow ("GPS.png") 2 metres inside the edge of the screen that points at a body while the
// body is out of the visible world, and fades away when it comes back into view.
#pragma once

#include "engine/QKLayer.h"

class QKSprite;
class b2Body;

class HXOutScreenPointer : public QKLayer {
public:
    static constexpr float kTick = 0.01f;
    static constexpr float kInset = 2.0f;  // metres inside the edge
    static Ptr<HXOutScreenPointer> node();
    HXOutScreenPointer();
    ~HXOutScreenPointer() override;

    // The margin (half the value, metres) by which the body may leave the world unseen.
    void setObjectWidth(float width) { maxWidth_ = width / 2; }
    void addPointerToBody(b2Body* body);
    void startPointer();
    void removePointer();
    bool isBodyInScreenBounds() const;
    void showPointer();
    void hidePointer();
    // Where the arrow stands (points) for the body's position, and turns the arrow to it.
    Point searchPositionAndAngle();
    // The same for a body position in metres, without a body.
    Point searchPositionAndAngleFor(float x, float y);
    void update(float dt) override;

    bool isActive() const { return isActive_; }
    bool wasShown() const { return wasShown_; }
    float maxWidth() const { return maxWidth_; }
    QKSprite* pointerSprite() const { return pointerSprite_.get(); }
    void setSearchingBody(b2Body* body) { searchingBody_ = body; }

    std::string className() const override { return "HXOutScreenPointer"; }

private:
    Ptr<QKSprite> pointerSprite_;
    b2Body* searchingBody_ = nullptr;  // the missile's; it clears the pointer before the body goes
    bool isActive_ = false;
    bool wasShown_ = false;
    float maxWidth_ = 0;
};
