/*
 * Lets the player place a row of charges by touch and fire it by dragging the blue wire end up to
 * the red one. Each new charge is wired to the one before it, and the first to a screen edge. A
 * contact sparks, locks the end out for a while and starts a repeating timer, which fires the row
 * oldest first through a second, delayed selector. When the row is empty the timer stops, placing
 * is allowed again and the blue end goes home. Changing the item, resetting and removal each clean
 * up part of this state.
 */
#include "items/weapons/HXSemtexController.h"

#include <algorithm>

#include "audio/HXAudioPlayer.h"
#include "core/HXGameLayer.h"
#include "core/HXObjectFactory.h"
#include "core/HXPhysicsWorld.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/HXWorldGlobals.h"
#include "engine/EAGLView.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/weapons/HXGunSprites.h"
#include "items/weapons/HXExplosivesDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXSemtexController, HXGameItemController);

namespace {
constexpr size_t kRowForMessage = 10;  // a row of ten charges fired at once
// Held weakly, so this access point neither keeps a controller alive nor dangles after it.
WeakPtr<HXSemtexController>& currentSemtexController() {
    static WeakPtr<HXSemtexController> c;
    return c;
}

Ptr<QKSprite> wireEnd(const char* frame, int tag, Point at) {
    if (!QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame)) {
        QKLogLine(std::string("HXSemtexController: no frame \"") + frame + "\"; that wire end is missing");
        return nullptr;
    }
    Ptr<QKSprite> end = QKSprite::spriteWithSpriteFrameName(frame);
    end->setPosition(at);
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZTag(end.get(), HXSemtexController::kEndsZ, tag);
    return end;
}

// The slide in from the right edge: a quick move 0.8 m past the rest place, then an elastic settle.
void slideIn(QKSprite* end, Point rest) {
    if (!end) return;
    // For a rest place at x = 10 m the end first runs to 9.2 m, then springs back to 10 m.
    auto overshoot = QKMoveTo::actionWithDurationPosition(0.3f, Point(rest.x - 0.8f * HXPTMRatio, rest.y));
    auto settle = QKEaseElasticOut::actionWithActionPeriod(QKMoveTo::actionWithDurationPosition(0.7f, rest).get(), 0.3f);
    end->runAction(QKSequence::actionOneTwo(overshoot.get(), settle.get()).get());
}

void slideOut(QKSprite* end, float y) {
    if (!end) return;
    auto move = QKEaseBackIn::actionWithAction(QKMoveTo::actionWithDurationPosition(0.3f, Point(34 * HXPTMRatio, y)).get());
    auto gone = HXGunSprites::removeSelf();
    end->runAction(QKSequence::actionOneTwo(move.get(), gone.get()).get());
}
}  // namespace

HXSemtexController* HXSemtexController::current() { return currentSemtexController().get(); }

double HXSemtexController::now() {
    double t = 0;
    Clock::shared().now(t);
    return t;
}

// In a world 40 m high the blue end rests at 25 m and makes contact at 40 - 7 - 2 = 31 m, 2 m
// below the red end's rest place at 33 m. That leaves it 6 m of travel.
float HXSemtexController::restHeight() { return (HXWorldSize.y - 15) * HXPTMRatio; }
float HXSemtexController::contactHeight() { return (HXWorldSize.y - 7) * HXPTMRatio - 2 * HXPTMRatio; }

HXSemtexController::~HXSemtexController() {
    removeCharges();
    if (sparklerSystem_) {
        sparklerSystem_->stopSystem();
        // Lets the last sparks burn out on the layer after the controller is gone, instead of
        // vanishing at once.
        sparklerSystem_->setAutoRemoveOnFinish(true);
    }
}

bool HXSemtexController::initWithDictionary(const Dictionary* dict) {
    if (!HXGameItemController::initWithDictionary(dict)) return false;
    publishExplosivesSection();
    if (EAGLView* view = QKDirector::sharedDirector()->openGLView()) view->setMultipleTouchEnabled(true);
    currentSemtexController() = this;
    const float P = HXPTMRatio, W = HXWorldSize.x, H = HXWorldSize.y;
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    auto* blue = layer ? dynamic_cast<QKSprite*>(layer->getChildByTag(kBlueEndTag)) : nullptr;
    auto* red = layer ? dynamic_cast<QKSprite*>(layer->getChildByTag(kRedEndTag)) : nullptr;
    // Ends already on the layer are taken over as they stand, with no slide in. Both must be
    // found, otherwise a new pair is made.
    if (blue && red) {
        blueContactRope_ = blue;
        redContactRope_ = red;
    } else {
        // Both ends start 2 m beyond the right edge and slide to 1 m inside it.
        redContactRope_ = wireEnd("Semtex1.png", kRedEndTag, Point((W + 2) * P, (H - 4.3f) * P));
        blueContactRope_ = wireEnd("Semtex2.png", kBlueEndTag, Point((W + 2) * P, (H - 12) * P));
        slideIn(blueContactRope_.get(), Point((W - 1) * P, (H - 15) * P));
        slideIn(redContactRope_.get(), Point((W - 1) * P, (H - 7) * P));
    }
    sparklerSystem_ = make<HXSparklerParticleSystem>();
    if (sparklerSystem_->initWithFile("Sparkler_default.plist")) {
        sparklerSystem_->setNeedToFireGrumbo(false);
        if (layer) layer->addChildZ(sparklerSystem_.get(), kSparksZ);
        // Loaded ahead but kept silent until the first contact.
        sparklerSystem_->stopSystem();
    } else {
        QKLogLine("HXSemtexController: no \"Sparkler_default.plist\"; short circuits do not spark");
        sparklerSystem_ = nullptr;
    }
    isExploded_ = false;
    contactDate_.reset();
    return true;
}

// A distance of exactly kSpacing is allowed. Charges without a sprite do not block a place, and an
// empty row accepts any point.
bool HXSemtexController::isAvailableLocation(Point p) const {
    for (const auto& s : semtexArray_)
        if (QKSprite* sprite = s->semtexSprite())
            if (sprite->position().distance(p) < kSpacing * HXPTMRatio) return false;
    return true;
}

// Picks the nearest of the top, left and bottom edges; the right one is not considered. With a
// height of 40 m, (12, 35) is 5 m from the top and starts there, (3, 20) starts at the left, and a
// tie such as (10, 10) falls through to the bottom.
Point HXSemtexController::edgeStartFor(Point p) {
    const float P = HXPTMRatio, H = HXWorldSize.y;
    const float x = p.x / P, y = p.y / P, a = H - y;
    if (a < x && a < y) return Point(p.x, (H + kEdgeStart) * P);
    if (x < a && x < y) return Point(-kEdgeStart * P, p.y);
    return Point(p.x, -kEdgeStart * P);
}

void HXSemtexController::touchesBegin(const QKTouchSet& touches) {
    const float P = HXPTMRatio;
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    const float W = world ? world->worldSize().x : HXWorldSize.x;
    for (const auto& touch : touches) {
        const Point p = HXGameLayer::touchLocation(touch.get());
        const b2Vec2 m(p.x / P, p.y / P);
        // No charge can be placed while a row is firing, near the right edge, where the wire ends
        // hang, or while another placing touch is down.
        if (!isExploded_ && semtexArray_.size() < kMaxCharges && m.x < W - kRightMargin && !semtexTouch_ &&
            isAvailableLocation(p)) {
            // Recorded before the charge is made, so one touch places one charge at most.
            semtexTouch_ = touch.get();
            Point start = edgeStartFor(p);
            if (!semtexArray_.empty())
                if (QKSprite* last = semtexArray_.back()->semtexSprite()) start = last->position();
            // The wire must be longer than kSpacing too, which for the first charge means staying
            // clear of the edge it starts from.
            if (b2Vec2(m.x - start.x / P, m.y - start.y / P).Length() > kSpacing) {
                Ptr<HXGameObject> made = HXObjectFactory::sharedFactory()->createNewObjectInPosition(kDefinition, m);
                // Only a real charge joins the row; a failed creation leaves the row unchanged.
                if (auto* charge = dynamic_cast<HXSemtex*>(made.get())) {
                    charge->initRopesWithStartPosition(start);
                    semtexArray_.push_back(charge);
                }
            }
        }
        if (blueContactRope_ && blueContactRope_->position().distance(p) < kGrabRadius * P) {
            touchMap_.emplace_back(touch.get(), blueContactRope_);
            break;
        }
    }
}

void HXSemtexController::touchesMoved(const QKTouchSet& touches) {
    const float P = HXPTMRatio;
    for (const auto& touch : touches) {
        // The lock-out has no timer of its own: it is lifted by the first finger movement after it
        // has run out.
        if (contactDate_ && now() - *contactDate_ > kLockOut) contactDate_.reset();
        auto held = std::find_if(touchMap_.begin(), touchMap_.end(), [&](const auto& e) { return e.first == touch.get(); });
        if (held == touchMap_.end()) continue;
        QKSprite* end = held->second.get();
        Point p = HXGameLayer::touchLocation(touch.get());
        // During the lock-out, or with the finger at or below the rest height, the end stays where
        // it is.
        if (contactDate_ || p.y <= restHeight()) {
            stopSparks();
            continue;
        }
        const float limit = contactHeight();
        // In the 40 m world a finger at 33 m counts as contact, and the end is held at 31 m.
        const bool contact = p.y > limit;
        if (contact) p.y = limit;
        // A slide or return still running would pull the end away from the finger.
        end->stopAllActions();
        end->setPosition(Point(end->position().x, p.y));
        if (!contact) {
            stopSparks();
            continue;
        }
        const Point red = redContactRope_ ? redContactRope_->position() : end->position();
        // Sparks fly 2 m left of the red end and midway in height: 32 m for ends at 33 m and 31 m.
        // While they are active no new contact is counted. Without the system, contacts still
        // sound and fire the row.
        if (sparklerSystem_) {
            sparklerSystem_->setPosition(Point(red.x - 2 * P, (red.y + end->position().y) / 2));
            if (sparklerSystem_->active()) continue;
        }
        contactDate_ = now();
        ++shortCircuits_;
        if (sparklerSystem_) sparklerSystem_->resetSystem();
        HXAudioPlayer::sharedPlayer()->playSingleSound("short_circuit.wav");
        // Takes the end from the finger, so the next contact needs a fresh grab.
        touchMap_.erase(held);
        // A further contact while the row is firing sparks again but does not restart the timer.
        if (!isExploded_) {
            isExploded_ = true;
            // Counted now, before the first charge leaves the row.
            if (semtexArray_.size() >= kRowForMessage) HXPostMissionMessageWithValue("Semtex_10_Explosions", 1);
            scheduleInterval(schedule_selector(HXSemtexController::explodeSemtex), kFireInterval);
        }
    }
}

void HXSemtexController::touchesEnded(const QKTouchSet& touches) {
    for (const auto& touch : touches) {
        if (touch.get() == semtexTouch_) {
            semtexTouch_ = nullptr;
            continue;
        }
        // Letting go only drops the hold; the end is not moved here.
        std::erase_if(touchMap_, [&](const auto& e) { return e.first == touch.get(); });
    }
}

void HXSemtexController::explodeSemtex(float) {
    Ptr<HXSemtexController> keep(this);
    // Each tick arms one delayed command while charges remain; the first tick that finds the row
    // empty ends the firing.
    if (!semtexArray_.empty()) {
        scheduleInterval(schedule_selector(HXSemtexController::explodeCommand), kCommandDelay);
        return;
    }
    unschedule(schedule_selector(HXSemtexController::explodeSemtex));
    isExploded_ = false;
    stopSparks();
    moveBlueRopeToInitialPosition();
}

void HXSemtexController::explodeCommand(float) {
    Ptr<HXSemtexController> keep(this);
    // A scheduled selector repeats, so it must remove itself to fire one charge per tick.
    unschedule(schedule_selector(HXSemtexController::explodeCommand));
    if (semtexArray_.empty()) return;
    // The local pointer keeps the charge alive once it is out of the row, and leaving the row
    // first means the explosion never finds it there.
    Ptr<HXSemtex> first = semtexArray_.front();
    semtexArray_.erase(semtexArray_.begin());
    first->explodeRequest();
}

void HXSemtexController::moveBlueRopeToInitialPosition() {
    if (!blueContactRope_) return;
    blueContactRope_->stopAllActions();
    blueContactRope_->runAction(
        QKMoveTo::actionWithDurationPosition(0.4f, Point((HXWorldSize.x - 1) * HXPTMRatio, restHeight())).get());
}

void HXSemtexController::stopSparks() {
    if (sparklerSystem_ && sparklerSystem_->active()) sparklerSystem_->stopSystem();
}

void HXSemtexController::removeCharges() {
    std::vector<Ptr<HXSemtex>> charges;
    // The row is emptied before anyone is notified, so a handler that reaches back into it cannot
    // upset the loop.
    charges.swap(semtexArray_);
    for (const auto& c : charges) c->postSuicideNotification();
}

void HXSemtexController::gameDidResetObjects() {
    removeCharges();
    // Stops a firing in progress; clearing the flag below then allows placing again.
    unscheduleAllSelectors();
    stopSparks();
    moveBlueRopeToInitialPosition();
    isExploded_ = false;
}

void HXSemtexController::controllerWillChangedTo(const std::string* itemID) {
    // Choosing this same item again leaves the ends in place; a null or different ID sends both
    // away.
    if (itemID && *itemID == kItemID) return;
    const float H = HXWorldSize.y, P = HXPTMRatio;
    slideOut(redContactRope_.get(), (H - 4.3f) * P);
    slideOut(blueContactRope_.get(), (H - 12) * P);
}

void HXSemtexController::removeRequested() {
    // The charges go before the base class handles the removal.
    removeCharges();
    HXGameItemController::removeRequested();
}
