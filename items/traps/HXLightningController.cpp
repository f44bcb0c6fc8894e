/*
 * Lets one finger draw a path and turns it into a lightning strike. touchesMoved grows lVerts_ in
 * metres through addPoint, and showLightning fires when the finger lifts, the path is full or it
 * meets a character part. A strike on a part also pays, damages, shocks, pins and shakes the
 * character. stopLightning, run after a delay, takes the bolt away and undoes the shock, the pin
 * and the shaking. currentTouch_ marks a path being drawn and isLightningActive_ a strike in
 * progress; a new path needs both clear.
 */
#include "items/traps/HXLightningController.h"

#include <cmath>
#include <cstdio>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboDamageHandler.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGameScene.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXParticleSystemsCache.h"
#include "core/b2Additions.h"
#include "damage/HXElectroShockEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKParticleSystem.h"
#include "items/traps/HXElectricTraps.h"
#include "items/traps/HXLightning.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXLightningController, HXGameItemController);

namespace {
constexpr int kTrailZ = 1050, kControllerBoltZ = 1040;
constexpr float kCos60 = 0.5f, kSin60 = 0.86602540f;

b2Vec2 unitDirection(const b2Vec2& v) {
    const float l = v.Length();
    return l < 1.1920929e-7f ? b2Vec2(0, 0) : b2Vec2(v.x / l, v.y / l);
}

nlohmann::json boltPoints(const cppArray<b2Vec2>& v) {
    nlohmann::json a = nlohmann::json::array();
    for (const b2Vec2& p : v) a.push_back({p.x, p.y});
    return a;
}
}  // namespace

HXLightningController::HXLightningController() = default;

HXLightningController::~HXLightningController() {
    // Brings back the background that init dimmed to 0.3.
    if (HXGameScene* scene = HXGameScene::sharedGameScene()) scene->changeBackgroundBrightnessToWithDuration(1.0f, 0.3f);
    if (currentLightning_) currentLightning_->removeFromParentAndCleanup(true);
    currentLightning_ = nullptr;
    releaseShock();
    catchedPart_ = nullptr;
    HXElectricTraps::destroyJoint(grumboJoint_);
    if (sys_) sys_->removeFromParentAndCleanup(true);
}

bool HXLightningController::init() {
    if (!HXGameItemController::init()) return false;
    setIsInterceptTouches(true);  // a path may start on the doll
    sys_ = HXParticleSystemsCache::systemWithFileZOrder("lightning.plist", kTrailZ);
    // The trail is made once and kept stopped; each new path restarts it and clean stops it again.
    if (sys_) sys_->stopSystem();
    if (HXGameScene* scene = HXGameScene::sharedGameScene()) scene->changeBackgroundBrightnessToWithDuration(0.3f, 1.2f);
    dump_ = StateDumpEntry("traps", "fingerLightning", [this] {
        nlohmann::json j;
        j["drawing"] = static_cast<bool>(currentTouch_);
        j["path"] = boltPoints(lVerts_);
        j["firstTouch"] = {firstTouchPos_.x, firstTouchPos_.y};
        j["active"] = isLightningActive_;
        j["caught"] = isGrumboCatch_;
        j["caughtPart"] = nullptr;
        if (NewGrumbo* g = HXElectricTraps::grumbo())
            if (catchedPart_ && g->isGrumboPart(catchedPart_)) j["caughtPart"] = g->getSymbolicNameForPart(catchedPart_);
        j["pinned"] = HXElectricTraps::isLiveJoint(grumboJoint_);
        j["strikes"] = strikes_;
        j["catches"] = catches_;
        nlohmann::json bolt = nullptr;
        if (HXLightning* l = currentLightning_.get()) {
            bolt = {{"guide", l->guideVerts().count}, {"points", l->boltVerts().count},
                    {"bolts", l->boltsCount()}, {"opacity", l->opacity()}};
        }
        j["bolt"] = bolt;
        return j;
    });
    return true;
}

void HXLightningController::touchesBegin(const QKTouchSet& touches) {
    // Further fingers are ignored while one is drawing, and so are new ones until stopLightning
    // has ended the strike.
    if (currentTouch_ || isLightningActive_ || touches.empty()) return;
    currentTouch_ = touches.front();
    firstTouchPos_ = HXGameLayer::touchLocationInMetres(currentTouch_.get());
    if (sys_) {
        sys_->setPosition(Point(firstTouchPos_.x * HXPTMRatio, firstTouchPos_.y * HXPTMRatio));
        sys_->resetSystem();
    }
    isGrumboCatch_ = false;
    catchedPart_ = nullptr;
}

void HXLightningController::touchesMoved(const QKTouchSet& touches) {
    if (!currentTouch_) return;
    bool mine = false;
    // The set may hold only other fingers' moves, which must not extend this path.
    for (const auto& t : touches) mine |= t.get() == currentTouch_.get();
    if (!mine) return;
    // A full path strikes at once, without waiting for the finger to lift.
    if (lVerts_.count >= kMaxPoints) {
        showLightning();
        return;
    }
    const b2Vec2 finger = HXGameLayer::touchLocationInMetres(currentTouch_.get());
    if (sys_) sys_->setPosition(Point(finger.x * HXPTMRatio, finger.y * HXPTMRatio));
    b2Fixture* found = HXWorld ? b2WorldGetFixtureAtPoint(HXWorld, finger) : nullptr;
    // The end of the path, read afresh on each call because addPoint moves it. Before the first
    // point it is the spot where the finger came down.
    auto last = [this] { return lVerts_.count ? lVerts_[lVerts_.count - 1] : firstTouchPos_; };
    while ((finger - last()).Length() > kStep && lVerts_.count < kMaxPoints) addPoint(finger);
    GameObjectData* data = found ? HXBodyData(found->GetBody()) : nullptr;
    if (data && data->type == kGameObjectDataTypeCharacterPart) {
        isGrumboCatch_ = true;
        catchedPart_ = found->GetBody();
        const b2Vec2 centre = catchedPart_->GetWorldCenter();
        const b2Vec2 from = last();
        const b2Vec2 dir = unitDirection(centre - from);
        // The path is carried on into the middle of the part. At 2.5 steps from the centre q is 2
        // and the loop adds three points, enough to reach it when no turn is bent.
        const int q = static_cast<int>(std::floor((centre - from).Length() / kStep));
        for (int i = 0; i <= q; ++i) addPoint(last() + kStep * dir);
        if (lVerts_.count < 2) clean();
        else showLightning();
    }
}

void HXLightningController::touchesEnded(const QKTouchSet& touches) {
    if (!currentTouch_) return;
    for (const auto& t : touches) {
        if (t.get() != currentTouch_.get()) continue;
        // Fewer than two points make no segment to draw, so the path is dropped without a strike.
        if (lVerts_.count < 2) clean();
        else showLightning();
        // Both branches above clear currentTouch_, so the loop has to end here.
        return;
    }
}

b2Vec2 HXLightningController::returnPreviousDirection() const {
    if (lVerts_.count == 0) return {0, 0};
    const b2Vec2 before = lVerts_.count >= 2 ? lVerts_[lVerts_.count - 2] : firstTouchPos_;
    return lVerts_[lVerts_.count - 1] - before;
}

// Adds one step of length kStep towards the target rather than the target itself, so callers
// repeat it until they are close enough. The very first call differs: it places a point at the
// target and a lead-in before it.
void HXLightningController::addPoint(const b2Vec2& target) {
    const b2Vec2 from = lVerts_.count ? lVerts_[lVerts_.count - 1] : firstTouchPos_;
    b2Vec2 d = unitDirection(target - from);
    if (lVerts_.count) {
        const b2Vec2 p = unitDirection(returnPreviousDirection());
        // A turn that is too sharp is replaced by one of 60 degrees to the same side. Heading
        // along (1, 0), a refused turn to the left becomes (0.5, 0.866). A target straight behind
        // counts as right.
        if (b2Dot(d, p) < kTurnCos) {
            const bool left = b2Dot(d, b2Vec2(-p.y, p.x)) > 0;
            const float s = left ? kSin60 : -kSin60;
            d = b2Vec2(p.x * kCos60 - p.y * s, p.x * s + p.y * kCos60);
        }
        // Each point is shifted sideways by up to 0.2 m, so even a straight drag looks uneven.
        const float jitter = 0.2f * Random::minusOneToOne();
        lVerts_.append(from + kStep * d + jitter * b2Vec2(-d.y, d.x));
        return;
    }
    // The first point: the path is first laid backwards to beyond the screen's edge.
    const b2Vec2 j = (0.2f * Random::minusOneToOne()) * b2Vec2(-d.y, d.x);
    int steps = 0;
    // With a zero direction the walk back would never get anywhere, so the lead-in is left out.
    if (target.x > -4.6f && d.LengthSquared() > 0) {
        const float w = HXWorldSize.x + 4.6f, h = HXWorldSize.y + 4.6f;
        b2Vec2 p = target;
        while (steps < 200) {
            // Walks back from the target until the next step would leave the world by 4.6 m, with
            // 200 steps as the limit. Only steps still inside are counted.
            const b2Vec2 next = p - kStep * d;
            if (!(next.x < w && next.y > -4.6f && next.y < h && next.x > -4.6f)) break;
            p = next;
            ++steps;
        }
    }
    // The farthest point goes in first so that the path runs from the edge towards the finger: 3
    // steps give points 3, 2 and 1 steps back, then the target. They share one offset, so the
    // lead-in is straight.
    for (int i = steps; i >= 1; --i) lVerts_.append(target - (static_cast<float>(i) * kStep) * d + j);
    lVerts_.append(target + j);
}

// Forgets the drawing only. The catch flag and the caught part stay, because a strike that has
// just begun still needs them until stopLightning.
void HXLightningController::clean() {
    currentTouch_ = nullptr;
    if (sys_) sys_->stopSystem();
    lVerts_.clear();
}

void HXLightningController::showLightning() {
    if (isLightningActive_) {
        clean();
        return;
    }
    if (isGrumboCatch_) {
        HXElectricTraps::postMission("Lightning_thunderbolt", 1.0);
        startShakeGrumbo();
    }
    runSelectorAfterDelay(this, callfunc_selector(HXLightningController::playThunderSound), 0.25f);
    // The path is in metres while the bolt takes its guide in points.
    cppArray<b2Vec2> verts(lVerts_.count);
    for (const b2Vec2& p : lVerts_) verts.append(HXPTMRatio * p);
    currentLightning_ = HXLightning::lightningWithVerts(verts);
    if (currentLightning_)
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(currentLightning_.get(), kControllerBoltZ);
    // Set even if no bolt could be made, since the delayed stopLightning clears it either way.
    isLightningActive_ = true;
    ++strikes_;
    // A hit stays for 1.5 s so the shaking has time to show; a miss is gone after 0.5 s.
    runSelectorAfterDelay(this, callfunc_selector(HXLightningController::stopLightning), isGrumboCatch_ ? 1.5f : 0.5f);
    // Comes last because it empties lVerts_, which the bolt's guide was copied from.
    clean();
}

void HXLightningController::startShakeGrumbo() {
    NewGrumbo* g = HXElectricTraps::grumbo();
    // If the part no longer belongs to the character, nothing is paid or shaken, and
    // stopShakeGrumbo later finds no shock to release.
    if (!g || !catchedPart_ || !g->isGrumboPart(catchedPart_)) return;
    ++catches_;
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    const unsigned level = stats ? stats->itemGradeManager().levelForDefinitionName(itemName()) : 0;
    HXElectricTraps::payAndReport(30, level, catchedPart_->GetPosition(), 1.41f);
    g->applyDamageFromElementCategory(300, "Explosives");
    // shockHeld_ allows a single switchOn until releaseShock has made the matching switchOff.
    if (HXElectroShockEffect* shock = g->electroShock(); shock && !shockHeld_) {
        shock->switchOn();
        shockHeld_ = true;
    }
    if (HXGrumboDamageHandler* marks = g->grumboDamageHandler()) marks->applyBurnDamageToGrumboPart(catchedPart_);
    // Any earlier pin is removed first, as the new joint overwrites the only pointer to it.
    HXElectricTraps::destroyJoint(grumboJoint_);
    grumboJoint_ = HXElectricTraps::pinBody(catchedPart_, 10.0f);
    shakingRandomizeTime_ = 0;
    shakeImpulse_ = b2Vec2(10000.0f * Random::minusOneToOne(), 10000.0f * Random::minusOneToOne());
    scheduleInterval(schedule_selector(HXLightningController::applyShakeEffect), 0.04f);
}

void HXLightningController::applyShakeEffect(float) {
    NewGrumbo* g = HXElectricTraps::grumbo();
    if (!g) return;
    // Reversing the same impulse on each 0.04 s tick jolts the body back and forth instead of
    // driving it one way.
    shakeImpulse_ = -shakeImpulse_;
    for (int i = 0; i < 6; ++i) {
        b2Body* part = g->getPartBodyForType(i);
        if (!part || part->GetType() != b2_dynamicBody) continue;
        // Applied at the centre of mass, the impulse adds no spin by itself; the last argument
        // wakes a sleeping part.
        part->ApplyLinearImpulse(shakeImpulse_, part->GetWorldCenter(), true);
    }
}

void HXLightningController::stopShakeGrumbo() {
    unschedule(schedule_selector(HXLightningController::applyShakeEffect));
    releaseShock();
    catchedPart_ = nullptr;
    HXElectricTraps::destroyJoint(grumboJoint_);
}

void HXLightningController::releaseShock() {
    if (!shockHeld_) return;
    // The flag is cleared even when the character is gone, so a later call does not switch off a
    // shock this controller no longer holds.
    shockHeld_ = false;
    if (NewGrumbo* g = HXElectricTraps::grumbo())
        if (HXElectroShockEffect* shock = g->electroShock()) shock->switchOff();
}

void HXLightningController::stopLightning() {
    if (currentLightning_) currentLightning_->removeFromParentAndCleanup(true);
    currentLightning_ = nullptr;
    // The shake has to be stopped before the catch flag is cleared, since that flag is what tells
    // a hit from a miss.
    if (isGrumboCatch_) stopShakeGrumbo();
    isGrumboCatch_ = false;
    // From here a new touch can start a path again.
    isLightningActive_ = false;
}

void HXLightningController::playThunderSound() {
    char name[32];
    // Picks one of four sounds: a random value of 10 gives 10 % 4 + 1 = 3, so thunder_3.wav.
    std::snprintf(name, sizeof name, "thunder_%u.wav", Random::next32() % 4 + 1);
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound(name);
}
