/*
 * Builds one tail as a child and passes the touches to it.
 */
#include "items/framework/HXTestTailController.h"

#include "core/HXGameLayer.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXTestTailController, HXGameItemController);

bool HXTestTailController::initWithDictionary(const Dictionary* dict) {
    if (!HXGameItemController::initWithDictionary(dict)) return false;
    tail_ = make<HXItemTail>();
    // A tail that can't be set up fails the whole controller.
    if (!tail_->init()) return false;
    tail_->setColor(qkColor3B{255, 255, 255});
    tail_->setOpacity(255);
    tail_->setForceFadeState(true);  // no body refreshes it: the opacity is its strength
    addChildZTag(tail_.get(), 0, kQKNodeTagInvalid);
    return true;
}

// Begun and moved touches both come here, so several fingers add their points to the same tail.
void HXTestTailController::feed(const QKTouchSet& touches) {
    if (!tail_) return;
    for (const auto& touch : touches)
        if (touch) tail_->insertNewPoint(HXGameLayer::touchLocation(touch.get()));
}
