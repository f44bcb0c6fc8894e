// A layer of menu items that takes one touch at a time: the item under the touch is
// pressed while the finger is on it, and fires when the finger lifts inside it. A
// touch that leaves the item unpresses it; lifting elsewhere fires nothing.
#pragma once

#include <initializer_list>

#include "engine/QKLayer.h"
#include "engine/QKMenuItem.h"

constexpr int kQKMenuTouchPriority = -128;

class QKMenu : public QKLayer {
public:
    enum State { kQKMenuStateWaiting, kQKMenuStateTrackingTouch };
    static Ptr<QKMenu> menuWithItems(std::initializer_list<QKMenuItem*> items);
    bool initWithItems(std::initializer_list<QKMenuItem*> items);

    // Only menu items are taken.
    QKNode* addChildZTag(QKNode* child, int z, int tag) override;
    void alignItemsVertically() { alignItemsVerticallyWithPadding(5); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5); }
    void alignItemsHorizontallyWithPadding(float padding);
    State state() const { return state_; }
    QKMenuItem* selectedItem() const { return selectedItem_.get(); }

    void registerWithTouchDispatcher() override;
    bool touchBeganWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchMovedWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchEndedWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchCancelledWithEvent(QKTouch* touch, QKEvent* event) override;
    void onExit() override;

private:
    QKMenuItem* itemForTouch(QKTouch* touch);

    State state_ = kQKMenuStateWaiting;
    Ptr<QKMenuItem> selectedItem_;
};
