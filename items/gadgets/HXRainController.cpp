/*
 * Ties the rain to the item's life and an umbrella to each touch. Initialising replaces the rain
 * found on the game layer, and touch events then create, move and remove umbrellas through
 * touchMap_. An umbrella's body is destroyed by an explicit call before its map entry goes. The
 * controller made last is the one shown in the state dump.
 */
#include "items/gadgets/HXRainController.h"

#include "core/HXGameLayer.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "platform/ClassRegistry.h"
#include "platform/StateDump.h"

GRUMBO_REGISTER_CLASS(HXRainController, HXGameItemController);

namespace {
HXRainController*& currentRainController() {
    static HXRainController* c = nullptr;
    return c;
}
}  // namespace

HXRainController* HXRainController::liveController() { return currentRainController(); }

HXRainController::HXRainController() {
    currentRainController() = this;
    // The section is registered once and reads whichever controller is current at the time of the
    // dump.
    static const bool dump = [] {
        StateDump::addSection("umbrellas", [] {
            const HXRainController* c = currentRainController();
            if (!c) return nlohmann::json(nullptr);
            nlohmann::json list = nlohmann::json::array();
            for (const auto& [touch, u] : c->touchMap_) {
                const b2Body* b = u ? u->objBody() : nullptr;
                if (b) list.push_back({b->GetPosition().x, b->GetPosition().y});
            }
            return list;
        });
        return true;
    }();
    (void)dump;
}

HXRainController::~HXRainController() {
    // A new controller may be built before the old one dies, and its registration must survive.
    if (currentRainController() == this) currentRainController() = nullptr;
    // Fingers still down when the item goes: their umbrellas go too, bodies and all.
    for (auto& [touch, u] : touchMap_)
        if (u) u->destroyObjBody();
    touchMap_.clear();
    // This only sets a flag. The layer still holds the rain, which thins out on its own timer
    // after the reference here is dropped.
    if (rain_) rain_->startRemove();
    rain_ = nullptr;
}

bool HXRainController::init() {
    if (!HXGameItemController::init()) return false;
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    // The tag finds a rain whose controller has already gone, so two rains never fall together
    // under one tag.
    if (layer)
        if (auto* old = dynamic_cast<HXRain*>(layer->getChildByTag(HXRain::kTag))) old->destroy();
    rain_ = make<HXRain>();
    // The item still works without rain: touches go on making umbrellas.
    if (!rain_->init()) {
        rain_ = nullptr;
        return true;
    }
    if (layer) layer->addChildZTag(rain_.get(), HXRain::kZ, HXRain::kTag);
    return true;
}

// Returns null for an unknown touch; the map keeps ownership.
HXUmbrella* HXRainController::umbrellaOf(const QKTouch* t) const {
    auto it = touchMap_.find(t);
    return it == touchMap_.end() ? nullptr : it->second.get();
}

void HXRainController::touchesBegin(const QKTouchSet& touches) {
    for (const auto& t : touches) {
        // Destroys the body of an umbrella already listed for this touch before the entry is
        // replaced.
        if (auto it = touchMap_.find(t.get()); it != touchMap_.end() && it->second) it->second->destroyObjBody();
        auto u = make<HXUmbrella>();
        if (!u->init()) continue;
        u->moveTo(HXGameLayer::touchLocationInMetres(t.get()));
        touchMap_[t.get()] = u;
    }
}

void HXRainController::touchesMoved(const QKTouchSet& touches) {
    for (const auto& t : touches)
        if (HXUmbrella* u = umbrellaOf(t.get())) u->moveTo(HXGameLayer::touchLocationInMetres(t.get()));
}

void HXRainController::touchesEnded(const QKTouchSet& touches) {
    for (const auto& t : touches) {
        auto it = touchMap_.find(t.get());
        // A finger that was down before the item was selected has no entry.
        if (it == touchMap_.end()) continue;
        if (it->second) it->second->destroyObjBody();
        touchMap_.erase(it);
    }
}
