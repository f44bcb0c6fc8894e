/*
 * Lays out menu items and turns one touch into a press and an activation. A touch that begins on
 * an enabled, visible item moves the menu from waiting to tracking; moves then shift the press
 * between items, and the end, a cancel or leaving the scene brings it back to waiting.
 * selectedItem_ is the item pressed now and may be null while tracking, when the finger is off the
 * items.
 */
#include "engine/QKMenu.h"

#include "engine/QKDirector.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(QKMenu, QKLayer);

Ptr<QKMenu> QKMenu::menuWithItems(std::initializer_list<QKMenuItem*> items) {
    auto m = make<QKMenu>();
    m->initWithItems(items);
    return m;
}

bool QKMenu::initWithItems(std::initializer_list<QKMenuItem*> items) {
    setIsTouchEnabled(true);
    setContentSize(QKDirector::sharedDirector()->winSize());
    setIsRelativeAnchorPoint(false);
    setAnchorPoint(Point(0.5f, 0.5f));
    setPosition(QKDirector::sharedDirector()->winCenter());
    int z = 0;
    // z counts only the items added: for a, null, b the values are 0 for a and 1 for b.
    for (QKMenuItem* item : items)
        if (item) addChildZTag(item, z++, kQKNodeTagInvalid);
    selectedItem_ = nullptr;
    state_ = kQKMenuStateWaiting;
    return true;
}

QKNode* QKMenu::addChildZTag(QKNode* child, int z, int tag) {
    // A null child is not refused here but goes on to the base class.
    if (child && !dynamic_cast<QKMenuItem*>(child)) {
        QKLog("menu: only menu items can be added, not %s", child->description().c_str());
        return this;
    }
    return QKLayer::addChildZTag(child, z, tag);
}

void QKMenu::alignItemsVerticallyWithPadding(float padding) {
    // Starts one padding short because the loop adds one per child. Two items 40 high with padding
    // 5 give -5 + 45 + 45 = 85, so y starts at 42.5 and the centres land at 22.5 and -22.5. This
    // counts on the centred anchor that QKMenuItem's init sets.
    float height = -padding;
    for (auto& c : children_) height += c->contentSize().height * c->scaleY() + padding;
    float y = height / 2;
    for (auto& c : children_) {
        const float h = c->contentSize().height * c->scaleY();
        c->setPosition(Point(0, y - h / 2));
        y -= h + padding;
    }
}

void QKMenu::alignItemsHorizontallyWithPadding(float padding) {
    float width = -padding;
    for (auto& c : children_) width += c->contentSize().width * c->scaleX() + padding;
    // Runs left to right from the negative half: widths 30 and 50 with padding 10 make 90, so x
    // starts at -45 and the centres are -30 and 20.
    float x = -width / 2;
    for (auto& c : children_) {
        const float w = c->contentSize().width * c->scaleX();
        c->setPosition(Point(x + w / 2, 0));
        x += w + padding;
    }
}

void QKMenu::registerWithTouchDispatcher() {
    QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(this, kQKMenuTouchPriority, true);
}

QKMenuItem* QKMenu::itemForTouch(QKTouch* touch) {
    // An item's rect is in its parent's space, which is this menu, so the touch is brought into
    // the same space first.
    const Point p = convertToNodeSpace(locationInGL(touch));
    // Where items overlap, the first in child order wins.
    for (auto& c : children_) {
        auto* item = dynamic_cast<QKMenuItem*>(c.get());
        if (item && item->visible() && item->isEnabled() && item->rect().containsPoint(p)) return item;
    }
    return nullptr;
}

bool QKMenu::touchBeganWithEvent(QKTouch* touch, QKEvent* event) {
    if (state_ != kQKMenuStateWaiting || !visible_) return false;
    // visible_ tells only about the menu itself, so a hidden ancestor has to be looked for up the
    // chain.
    for (QKNode* n = parent_; n; n = n->parent())
        if (!n->visible()) return false;
    selectedItem_ = itemForTouch(touch);
    if (!selectedItem_) return false;
    selectedItem_->selected();
    state_ = kQKMenuStateTrackingTouch;
    return true;
}

void QKMenu::touchMovedWithEvent(QKTouch* touch, QKEvent* event) {
    if (state_ != kQKMenuStateTrackingTouch) return;
    QKMenuItem* item = itemForTouch(touch);
    // A null item differs from the pressed one too, so sliding off unpresses it; tracking goes on,
    // and sliding back presses it again.
    if (item == selectedItem_.get()) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (selectedItem_) selectedItem_->selected();
}

void QKMenu::touchEndedWithEvent(QKTouch* touch, QKEvent* event) {
    if (state_ != kQKMenuStateTrackingTouch) return;
    // The item's callback may drop the last other reference to this menu; this one holds it until
    // the method returns.
    Ptr<QKMenu> keep(this);
    Ptr<QKMenuItem> item = selectedItem_;
    // State and selection are reset before the item fires, so a callback that removes the menu
    // finds no touch to undo in onExit.
    state_ = kQKMenuStateWaiting;
    selectedItem_ = nullptr;
    if (!item) return;
    item->unselected();
    // Fires only when the finger lifts on the item (also without a move event before).
    if (itemForTouch(touch) == item.get()) item->activate();
}

void QKMenu::touchCancelledWithEvent(QKTouch* touch, QKEvent* event) {
    if (state_ != kQKMenuStateTrackingTouch) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
    state_ = kQKMenuStateWaiting;
}

void QKMenu::onExit() {
    // The base onExit unregisters the menu, so the end of a touch in progress would not arrive to
    // unpress the item.
    if (state_ == kQKMenuStateTrackingTouch) {
        if (selectedItem_) selectedItem_->unselected();
        selectedItem_ = nullptr;
        state_ = kQKMenuStateWaiting;
    }
    QKLayer::onExit();
}
