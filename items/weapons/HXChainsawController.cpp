/*
 * Keeps one chainsaw in step with the fingers that hold it. touchMap_ gathers up to two labelled
 * touches; when the second arrives, a saw is built between them, handed to the object cache and
 * remembered only weakly. Later moves just overwrite its end points, and it goes when fewer than
 * two touches remain.
 */
#include "items/weapons/HXChainsawController.h"

#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "items/weapons/HXChainsaw.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXChainsawController, HXGameItemController);

std::string HXChainsawController::labelForTouch(QKTouch* touch) const {
    auto it = touchMap_.find(touch);
    return it == touchMap_.end() ? std::string() : it->second.second;
}

void HXChainsawController::touchesBegin(const QKTouchSet& touches) {
    if (chainsaw_.get()) return;
    for (const auto& touch : touches) {
        if (touchMap_.size() > 1) break;
        if (!touch || touchMap_.count(touch.get())) continue;
        bool hasFirst = false;
        for (const auto& [key, entry] : touchMap_) hasFirst |= entry.second == "1";
        // The label depends on what is left in the map, not on arrival order: if "1" lifts and "2"
        // stays, the next finger becomes "1" again.
        touchMap_[touch.get()] = {touch, hasFirst ? "2" : "1"};
        if (touchMap_.size() != 2) continue;
        Point a, b;
        for (const auto& [key, entry] : touchMap_)
            (entry.second == "1" ? a : b) = HXGameLayer::touchLocation(entry.first.get());
        auto saw = make<HXChainsaw>();
        if (!saw->initWithFirstPositionSecondPosition(a, b)) return;
        // The registry has to take the saw here, because chainsaw_ is weak and the local pointer
        // is gone at return.
        if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache()) registry->addNewObject(saw.get());
        chainsaw_ = saw.get();
        return;  // further touches of this event are ignored
    }
}

void HXChainsawController::touchesMoved(const QKTouchSet& touches) {
    HXChainsaw* saw = chainsaw_.get();
    if (!saw) return;
    for (const auto& touch : touches) {
        const std::string label = labelForTouch(touch.get());
        if (label == "1") saw->setFirstPart(HXGameLayer::touchLocation(touch.get()));
        else if (label == "2") saw->setSecondPart(HXGameLayer::touchLocation(touch.get()));
    }
}

void HXChainsawController::touchesEnded(const QKTouchSet& touches) {
    for (const auto& touch : touches) touchMap_.erase(touch.get());
    if (touchMap_.size() <= 1) removeChainsaw();
}

void HXChainsawController::removeChainsaw() {
    // A strong reference keeps the saw alive while chainsaw_ is cleared and the registry lets go
    // of it.
    Ptr<HXChainsaw> saw(chainsaw_.get());
    chainsaw_ = nullptr;
    if (!saw) return;
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
        registry->removeObjectAnimated(saw.get(), false);
}

void HXChainsawController::gameDidResetObjects() {
    touchMap_.clear();
    chainsaw_ = nullptr;
}
