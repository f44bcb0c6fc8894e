/*
 * Turns touches into tasers and ties each finger to its own through holds_, which moves the gun
 * while the finger drags and lets go on lifting. The controller is also the delegate of the tasers
 * it fires, and so counts clinging darts through their calls.
 */
#include "items/gadgets/HXTaserController.h"

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "engine/HXWorldGlobals.h"
#include "items/gadgets/HXFingerLinesDump.h"
#include "platform/ClassRegistry.h"
#include "platform/DelayedPerform.h"

GRUMBO_REGISTER_CLASS(HXTaserController, HXGameItemController);

HXTaserController::HXTaserController() = default;
// The published section points at holds_ and captures this, so it must be withdrawn before the
// controller goes.
HXTaserController::~HXTaserController() { HXFingerLinesDump::forget(this); }

bool HXTaserController::initWithDictionary(const Dictionary* dict) {
    if (!HXGameItemController::initWithDictionary(dict)) return false;
    setIsInterceptTouches(true);  // every finger holds a line, on the doll or off it
    lastTaserCreateDate_ = HXFingerLine::clockNow();
    if (HXGlobalStatistic* s = HXGlobalStatistic::sharedStatistic())
        if (NewGrumbo* g = s->grumbo()) g->resetGrumbo();
    HXFingerLinesDump::publish(this, "Taser", &holds_, [this](nlohmann::json& j) {
        j["clinging"] = held_.count;
        j["fired"] = fired_;
    });
    return true;
}

void HXTaserController::touchesBegin(const QKTouchSet& touches) {
    const double now = HXFingerLine::clockNow();
    // The whole event is dropped, new fingers included, and a dropped event does not restart the
    // wait: after a shot at 1.0 s, a touch at 1.2 s is ignored but one at 1.35 s fires.
    if (now - lastTaserCreateDate_ < kSpacing) return;
    lastTaserCreateDate_ = now;
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    for (const auto& touch : touches) {
        if (!touch || holds_.find(touch.get())) continue;
        const Point t = HXGameLayer::touchLocation(touch.get());
        const b2Vec2 m(t.x / HXPTMRatio, t.y / HXPTMRatio);
        const b2Vec2 d = HXFingerLine::trunkOffsetFrom(t);
        auto taser = make<HXTaser>();
        if (!taser->initWithPosWithAngle(m, HXFingerLine::aimAngle(d.x, d.y))) continue;
        taser->setDelegate(this, this);
        if (b2Body* dart = taser->taserBody(); dart && dart->GetType() != b2_staticBody) {
            // Not normalised, so the fling grows with the offset: (0, 2) gives a velocity of (0,
            // 2000).
            const b2Vec2 v = kFlingFactor * d;
            if (v.x != 0 || v.y != 0) dart->SetAwake(true);
            dart->SetLinearVelocity(v);
        }
        taser->setObjectDefinitionName(itemName());
        if (registry) registry->addNewObject(taser.get());
        holds_.hold(touch.get(), taser.get(), m, kMaxForce);
        ++fired_;
        if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound("Taser_fire.wav");
    }
}

void HXTaserController::touchesMoved(const QKTouchSet& touches) { holds_.moveTo(touches); }

void HXTaserController::touchesEnded(const QKTouchSet& touches) {
    for (const auto& touch : touches)
        if (touch)
            holds_.release(touch.get(), [](HXFingerLine* line) {
                // The cast holds because touchesBegin puts nothing but tasers into holds_. The
                // callback may get a null line, and then there is nothing to remove.
                if (line)
                    DelayedPerform::performAfterDelay(
                        line, [line] { static_cast<HXTaser*>(line)->checkTaserRemoving(); }, kRemoveDelay);
            });
}

void HXTaserController::gameWillResetObjects() { holds_.forgetJoints(); }

void HXTaserController::grumboClingedWithTaser(HXTaser*) { held_.cling(); }
void HXTaserController::grumboDeClingedWithTaser(HXTaser*) { held_.decling(); }
