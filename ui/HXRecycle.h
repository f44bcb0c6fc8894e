// The recycle bin in the bottom-right corner of the game screen: a first touch tilts it
// open, a second one empties the play field, and it wobbles shut afterwards. A plain
// object whose two sprites are children of the layer it was made for.
#pragma once

#include <functional>

#include "engine/QKAction.h"
#include "engine/QKNode.h"
#include "platform/Geometry.h"

class QKSprite;

class HXRecycle : public Object {
public:
    static Ptr<HXRecycle> recycleWithLayer(QKNode* layer);
    HXRecycle();
    ~HXRecycle() override;
    bool initWithLayer(QKNode* layer);

    // The bin's bottom-left corner.
    void setPosition(Point p);
    Point position() const { return position_; }
    void openRecycle();
    void closeRecycleAnimated(bool animated);
    void closeRecycle() { closeRecycleAnimated(true); }
    void shakeRecycle() {}
    // The touch area: the bin, or when open twice as wide to the left and 1.2 times as high.
    Rect AABB() const;
    bool isRecycleOpened() const { return isRecycleOpened_; }
    // Seconds on the game clock.
    double lastResetDate() const { return lastResetDate_; }
    void setLastResetDate(double t) { lastResetDate_ = t; }

    QKSprite* recycle() const { return recycle_.get(); }
    QKSprite* recycleTop() const { return recycleTop_.get(); }
    // Moves both sprites (the menu layer's off-screen moves).
    void runMoveTo(float duration, Point position);

    std::string className() const override { return "HXRecycle"; }

private:
    void runOnBoth(const std::function<Ptr<QKAction>()>& make);

    Ptr<QKSprite> recycle_;
    Ptr<QKSprite> recycleTop_;
    Point position_;
    bool isRecycleOpened_ = false;
    double lastResetDate_ = 0;
};
