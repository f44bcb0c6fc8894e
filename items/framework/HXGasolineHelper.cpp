/*
 * Keeps the list of gasoline spots and moves their fire along three clocks. updateFire, run by the
 * flame system, refreshes the world points, collects the burning spots as birthplaces for flames
 * and sets the burning state; updateSprites ages the spots and passes fire on; checkGrumboPosition
 * lets a burning spot catch the character. Lighting and extinguishing change only flags and the
 * list, and the next updateFire carries the result to the flames and the sound. Distance tests
 * read the world points last stored, so they depend on updateFire running steadily.
 */
#include "items/framework/HXGasolineHelper.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "audio/HXAudioPlayer.h"
#include "audio/JQSource.h"
#include "character/HXGrumboEffectSpritesHandler.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGameObject.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXParticleSystemsCache.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/HXWorldGlobals.h"
#include "damage/HXCutableSprite.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInterval.h"
#include "engine/QKParticleSystem.h"
#include "items/creatures/HXCreaturesCharacter.h"
#include "platform/Log.h"
#include "platform/StateDump.h"
#include "platform/Clock.h"

namespace {
Ptr<HXGasolineHelper> gGasolineHelper;
WeakPtr<QKScheduler> gScheduledOn;  // the private scheduler the timers run on

constexpr float kSpreadInterval = 0.5f;
constexpr float kCheckInterval = 0.1f;
constexpr float kOverlayFade = 1.0f;
constexpr int kOverlayZ = 1;
constexpr const char* kFireFile = "GasolineFire.plist";
constexpr const char* kPuddleFile = "GasolineSpot.png";

float halfMetre() { return HXPTMRatio * 0.5f; }

float distanceSquared(Point a, Point b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// The character a part body belongs to (the part's record names it), or null.
NewGrumbo* grumboOfPart(b2Body* body) {
    const GameObjectData* d = body ? HXBodyData(body) : nullptr;
    // The record's type is checked first, and the cast still gives null when the handler is of
    // another class.
    if (!d || d->type != kGameObjectDataTypeCharacterPart) return nullptr;
    return dynamic_cast<NewGrumbo*>(d->handler);
}

bool isBurning(NewGrumbo* g) {
    HXGrumboParticleEffect* effect = g ? g->particleEffect() : nullptr;
    return effect && effect->currentState() == HXGrumboParticleEffect::kStateBurning;
}
}  // namespace

HXGasolineHelper* HXGasolineHelper::sharedHelper() {
    if (!gGasolineHelper) gGasolineHelper = make<HXGasolineHelper>();
    return gGasolineHelper.get();
}

void HXGasolineHelper::purgeSharedHelper() {
    if (!gGasolineHelper) return;
    // This pointer keeps the helper alive to the end of the function, after the global has let go
    // of it.
    Ptr<HXGasolineHelper> helper = gGasolineHelper;
    helper->removeGasoline();
    // removeGasoline leaves the state to the next updateFire, which may not come any more, so the
    // burning loop is let go here.
    helper->setState(kStateNotBurning);
    NSObjectScheduling::unscheduleAllSelectors(helper.get());
    if (helper->fireSystem_) helper->fireSystem_->removeFromParentAndCleanup(true);
    helper->fireSystem_ = nullptr;
    // The next helper compares this with the current scheduler; left set, it would make that
    // helper take its timers as already running on the same scheduler.
    gScheduledOn = nullptr;
    gGasolineHelper = nullptr;
}

HXGasolineHelper::HXGasolineHelper() {
    ensureFireSystem();
    // The section reads the global and not this object, so a dump after the purge gives null
    // instead of reaching a destroyed helper.
    StateDump::addSection("gasoline", [] { return gGasolineHelper ? gGasolineHelper->dumpState() : nlohmann::json(nullptr); });
}

nlohmann::json HXGasolineHelper::dumpState() const {
    nlohmann::json spots = nlohmann::json::array();
    for (const Ptr<HXGas>& s : gasoline_) {
        if (spots.size() >= 100) break;  // enough to follow a spreading fire
        spots.push_back({{"x", s->worldPoint().x}, {"y", s->worldPoint().y}, {"burning", s->isFlaming()},
                         {"static", s->isStatic()}, {"part", s->isGrumboPart() ? s->partType() : -1},
                         {"life", s->lifeTime()}});
    }
    return {{"spotCount", gasoline_.size()}, {"burningCount", burningSpotCount()}, {"fireCount", fireCount_},
            {"state", currentState_}, {"grumboFlaming", isGrumboFlaming_},
            {"partSpots", kPartHas_}, {"flames", fireSystem_ ? fireSystem_->particleCount() : 0u},
            {"spots", spots}};
}

HXGasolineHelper::~HXGasolineHelper() = default;

void HXGasolineHelper::ensureFireSystem() {
    // The timers run on the game scene's private scheduler; a new scene brings a new one.
    QKScheduler* scheduler = NSObjectScheduling::scheduler();
    // Each placement that gets this far passes through here, so the timers are set up only when
    // the scheduler differs from the one last used.
    if (scheduler && gScheduledOn.get() != scheduler) {
        NSObjectScheduling::scheduleInterval(this, schedule_selector(HXGasolineHelper::updateSprites), kSpreadInterval);
        NSObjectScheduling::scheduleInterval(this, schedule_selector(HXGasolineHelper::checkGrumboPosition),
                                             kCheckInterval);
        gScheduledOn = scheduler;
    }
    // A system on the current layer is kept; one that is detached or sits on an earlier layer is
    // replaced below. The parent test comes first because a detached system and a missing layer
    // would otherwise match as two nulls.
    if (fireSystem_ && fireSystem_->parent() && fireSystem_->parent() == HXGameLayer::sharedLayer()) return;
    if (fireSystem_) fireSystem_->removeFromParentAndCleanup(true);
    fireSystem_ = HXParticleSystemsCache::systemWithFileZOrder(kFireFile, kFireZ);
    if (fireSystem_) fireSystem_->resetSystem();
}

// ---- placing -----------------------------------------------------------------------------

void HXGasolineHelper::addSpot(const Ptr<HXGas>& spot, QKNode* parent) {
    // The parent gives the spot its place in the node tree, the list gives it its fire; removing a
    // spot has to undo both.
    parent->addChild(spot.get());
    gasoline_.push_back(spot);
}

bool HXGasolineHelper::checkStaticBodyWithPosition(Point p) const {
    // Squared distances are compared, which spares the square root; a spot at exactly half a metre
    // does not block a new one.
    const float r2 = halfMetre() * halfMetre();
    for (const Ptr<HXGas>& spot : gasoline_)
        if (spot->isStatic() && distanceSquared(spot->worldPoint(), p) < r2) return false;
    return true;
}

bool HXGasolineHelper::checkNearGasolineWithPositionForSprite(Point p, const QKNode* sprite) const {
    const float r2 = halfMetre() * halfMetre();
    // Both points are in the sprite's own space, so the answer stays the same however the body has
    // moved since the earlier spot was placed.
    for (const Ptr<HXGas>& spot : gasoline_)
        if (spot->parent() == sprite && distanceSquared(spot->position(), p) < r2) return false;
    return true;
}

void HXGasolineHelper::placeGasolineOnStaticBodyInPositionWithLifeTime(Point p, float lifeTime) {
    ensureFireSystem();
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    if (!layer) return;
    const Point at(p.x, std::max(p.y, HXPTMRatio));
    // The raised point is tested, so two points below one metre with the same x count as the same
    // place and the second is dropped.
    if (!checkStaticBodyWithPosition(at)) return;
    Ptr<HXGas> spot = HXGas::spotWithTexture(nullptr);
    spot->setLifeTime(lifeTime);
    spot->setPosition(at);
    // The world point is filled at once because fire may be set here before the next updateFire
    // runs.
    spot->setWorldPoint(at);
    spot->setIsStatic(true);
    // A puddle shows where gasoline lies on the ground; the spot itself has no image.
    if (Ptr<QKSprite> puddle = QKSprite::spriteWithFile(kPuddleFile)) spot->addChild(puddle.get());
    addSpot(spot, layer);
}

void HXGasolineHelper::placeGasolineOnBodyInPositionWithLifeTime(b2Body* body, Point p, float lifeTime) {
    if (!body || body->GetType() != b2_dynamicBody) return;
    ensureFireSystem();
    const GameObjectData* d = HXBodyData(body);
    QKNode* sprite = d ? d->sprite : nullptr;
    if (!sprite) return;
    // The conversion below uses the node's position, so the sprite is first moved to where the
    // body is now; a sprite lagging behind would shift the spot on it.
    sprite->setPosition(Point(body->GetPosition().x * HXPTMRatio, body->GetPosition().y * HXPTMRatio));
    const Point q = sprite->convertToNodeSpace(p);
    if (!checkNearGasolineWithPositionForSprite(q, sprite)) return;
    auto* textured = dynamic_cast<QKSprite*>(sprite);
    Ptr<HXGas> spot = HXGas::spotWithTexture(textured ? textured->texture() : nullptr);
    spot->setLifeTime(lifeTime);
    spot->setPosition(q);
    spot->setBody(body);
    spot->setWorldPoint(q);
    sprite->addChild(spot.get());
    NewGrumbo* grumbo = grumboOfPart(body);
    if (grumbo) {
        spot->setIsGrumboPart(true);
        // The cast of userInfo holds only for character parts, which a non-null grumbo has already
        // established.
        if (const auto* info = static_cast<const GrumboPartInfo*>(d->userInfo)) spot->setPartType(info->partIndex);
        placeGasolineOnGrumboPart(body);
    }
    gasoline_.push_back(spot);
    if (grumbo && isBurning(grumbo)) spot->setIsFlaming(true);
}

void HXGasolineHelper::placeGasolineOnGrumboPart(b2Body* part) {
    NewGrumbo* grumbo = grumboOfPart(part);
    QKSprite* sprite = grumbo ? grumbo->getSpriteForPart(part) : nullptr;
    if (!sprite) return;
    // The overlay is found by its tag under the part's sprite, so further spots on the same part
    // reuse it instead of stacking new ones.
    QKNode* overlay = sprite->getChildByTag(kGasolineOverlayTag);
    if (!overlay) {
        HXGrumboEffectSpritesHandler* handler = grumbo->effectSpritesHandler();
        Ptr<HXCutableSprite> made = handler ? handler->createSpriteByEffectNameForGrumboPart("Gasoline", part) : nullptr;
        if (!made) return;  // logged by the handler
        made->setOpacity(0);
        sprite->addChildZTag(made.get(), kOverlayZ, kGasolineOverlayTag);
        overlay = made.get();
    } else {
        overlay->stopAllActions();  // a fade-out under way (and its removal) ends here
    }
    overlay->runAction(QKFadeTo::actionWithDurationOpacity(kOverlayFade, 255));
}

void HXGasolineHelper::removeGasolineFromGrumboPart(b2Body* part) {
    // Static spots have a null body, so a null part would match all of them in the erase below and
    // clear the ground.
    if (!part) return;
    if (NewGrumbo* grumbo = grumboOfPart(part))
        if (QKSprite* sprite = grumbo->getSpriteForPart(part))
            if (QKNode* overlay = sprite->getChildByTag(kGasolineOverlayTag)) {
                overlay->stopAllActions();
                // The overlay keeps its tag while it fades, so gasoline placed during that second
                // finds it and brings it back to full opacity.
                overlay->runActionAndAutoremove(QKFadeTo::actionWithDurationOpacity(kOverlayFade, 0));
            }
    // The spots go at once, though the overlay still takes a second to fade. The predicate may
    // detach nodes because it is applied exactly once to each element.
    std::erase_if(gasoline_, [part](const Ptr<HXGas>& spot) {
        if (spot->body() != part) return false;
        spot->removeFromParentAndCleanup(true);
        return true;
    });
}

void HXGasolineHelper::removeGasolineFromGrumbo() {
    NewGrumbo* grumbo = HXCreaturesMainCharacter();
    // Without a main character there are no parts to look up by name, so the spots' own flag picks
    // them. The counts are cleared here too; in the other case updateSprites brings them to zero
    // at its next run.
    if (!grumbo) {
        std::erase_if(gasoline_, [](const Ptr<HXGas>& spot) {
            if (!spot->isGrumboPart()) return false;
            spot->removeFromParentAndCleanup(true);
            return true;
        });
        kPartHas_.fill(0);
        return;
    }
    // A name that yields a null part is passed over by the guard in removeGasolineFromGrumboPart.
    for (const char* name : {"GrumboHead", "GrumboBody", "GrumboLArm", "GrumboRArm", "GrumboLLeg", "GrumboRLeg"})
        removeGasolineFromGrumboPart(grumbo->getPartForSymbolicName(name));
}

unsigned HXGasolineHelper::getGasCountForPart(b2Body* body) const {
    return static_cast<unsigned>(
        std::count_if(gasoline_.begin(), gasoline_.end(), [body](const Ptr<HXGas>& s) { return s->body() == body; }));
}

// Counts the flags as they are now and without a limit, unlike fireCount_, which dates from the
// last updateFire and stops at kMaxFirePoints.
size_t HXGasolineHelper::burningSpotCount() const {
    return static_cast<size_t>(
        std::count_if(gasoline_.begin(), gasoline_.end(), [](const Ptr<HXGas>& s) { return s->isFlaming(); }));
}

// ---- fire --------------------------------------------------------------------------------

void HXGasolineHelper::setFireInPosition(Point p) { setFireInPositionForRadius(p, halfMetre()); }

void HXGasolineHelper::setFireInPositionForRadius(Point p, float radius) {
    const float r2 = radius * radius;
    // Spots already burning are skipped, so the mission message goes out once for each spot lit
    // here and not again for each hit on a flame.
    for (const Ptr<HXGas>& spot : gasoline_)
        if (!spot->isFlaming() && distanceSquared(spot->worldPoint(), p) < r2) {
            spot->setIsFlaming(true);
            // Where the fire caught: on the doll, on the ground (within half a metre of its
            // line) or on a wall.
            const bool onGround = spot->worldPoint().y <= (HXGroundHeight() + 0.5f) * HXPTMRatio;
            // The character is tested first: a spot on a part close to the ground counts for the
            // character, not for the ground.
            HXPostMissionMessageWithValue(spot->isGrumboPart() ? "Gasoline_Fire_Grumbo"
                                          : onGround             ? "Gasoline_Fire_Ground"
                                                                 : "Gasoline_Fire_Wall",
                                          1);
        }
}

void HXGasolineHelper::removeFireInPosition(Point p) {
    const float r2 = halfMetre() * halfMetre();
    std::erase_if(gasoline_, [&](const Ptr<HXGas>& spot) {
        if (!spot->isFlaming() || distanceSquared(spot->worldPoint(), p) >= r2) return false;
        spot->setIsFlaming(false);
        spot->removeFromParentAndCleanup(true);
        return true;
    });
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache()) {
        const std::vector<Ptr<HXGameObject>> burning = registry->burningObjects();  // they may leave the list
        for (const Ptr<HXGameObject>& object : burning) object->removeFireInPosition(p);
    }
}

void HXGasolineHelper::removeFireByWaterHeight(float height) {
    std::erase_if(gasoline_, [height](const Ptr<HXGas>& spot) {
        if (!spot->isFlaming() || spot->worldPoint().y > height) return false;
        spot->setIsFlaming(false);
        spot->removeFromParentAndCleanup(true);
        return true;
    });
}

void HXGasolineHelper::setGrumboOnFire(bool on) {
    for (const Ptr<HXGas>& spot : gasoline_) {
        if (!spot->isGrumboPart()) continue;
        if (on) {
            // A spot that has lost its parent is not lit; the next updateSprites drops it.
            if (spot->parent()) spot->setIsFlaming(true);
        } else {
            spot->setIsFlaming(false);
            // Any value below zero marks the spot as expired. The list itself is left alone here;
            // updateSprites removes the spot at its next run and then fades the overlay of a part
            // left without spots.
            spot->setLifeTime(-2);
        }
    }
}

void HXGasolineHelper::removeGasoline() {
    // This goes first because it also fades the overlays on the parts, which the plain removal
    // below does not touch.
    removeGasolineFromGrumbo();
    for (const Ptr<HXGas>& spot : gasoline_) spot->removeFromParentAndCleanup(true);
    gasoline_.clear();
    fireCount_ = 0;
    isGrumboFlaming_ = false;
}

// ---- timers ------------------------------------------------------------------------------

void HXGasolineHelper::updateSprites(float) {
    std::array<unsigned, 6> counts{};
    // Spots to light are gathered and lit after the loop, so fire moves one link a run. With a
    // burning spot at 0 m and others at 1.5 m and 3 m, the first run lights the one at 1.5 m and
    // the second run the one at 3 m, whatever their order in the list.
    std::vector<HXGas*> toLight;
    // Four half metres make the 2 m reach of the fire, squared for the comparison.
    const float spread2 = (4 * halfMetre()) * (4 * halfMetre());
    std::vector<Ptr<HXGas>> kept;
    kept.reserve(gasoline_.size());
    for (const Ptr<HXGas>& spot : gasoline_) {
        // A lifetime of 40 reaches exactly 0 after 80 runs, which still counts as alive; run 81
        // makes it -0.5 and the spot goes.
        spot->setLifeTime(spot->lifeTime() - kSpreadInterval);
        // A missing parent means the sprite the spot lay on has let go of it. Such spots and
        // expired ones leave before they are counted or can pass on fire.
        if (spot->lifeTime() < 0 || !spot->parent()) {
            spot->removeFromParentAndCleanup(true);
            continue;
        }
        kept.push_back(spot);
        if (spot->isGrumboPart() && spot->partType() >= 0 && spot->partType() < 6)
            counts[static_cast<size_t>(spot->partType())] += 1;
        if (!spot->isFlaming()) continue;
        for (const Ptr<HXGas>& other : gasoline_) {
            if (other->isFlaming()) continue;
            if (distanceSquared(other->worldPoint(), spot->worldPoint()) < spread2) {
                toLight.push_back(other.get());
                // One burning spot lights at most one other a run: the first in list order within
                // reach, not the nearest.
                break;
            }
        }
    }
    // These are plain pointers, kept valid by the old list, so the lighting must come before the
    // list is replaced. A spot chosen by two neighbours appears twice, which does no harm as only
    // a flag is set.
    for (HXGas* spot : toLight) spot->setIsFlaming(true);
    gasoline_ = std::move(kept);

    NewGrumbo* grumbo = HXCreaturesMainCharacter();
    for (size_t k = 0; k < counts.size(); ++k) {
        // Only the change from some spots to none starts the fade: counts of 3, 0, 0 over three
        // runs trigger it once, at the second. The loop has to follow the replacement of the list,
        // since the removal edits gasoline_.
        if (kPartHas_[k] != 0 && counts[k] == 0) {
            if (grumbo) removeGasolineFromGrumboPart(grumbo->getPartBodyForType(static_cast<int>(k)));
            kPartHas_[k] = 0;
        } else {
            kPartHas_[k] = counts[k];
        }
    }
}

void HXGasolineHelper::checkGrumboPosition(float) {
    NewGrumbo* grumbo = HXCreaturesMainCharacter();
    // A character already burning needs no search; while it burns this timer does nothing.
    if (!grumbo || isBurning(grumbo)) return;
    HXGrumboParticleEffect* effect = grumbo->particleEffect();
    if (!effect) return;
    for (const Ptr<HXGas>& spot : gasoline_) {
        if (!spot->isFlaming()) continue;
        const Point w = spot->worldPoint();
        b2AABB box;
        // The box is in metres and stands on the spot, half a metre wide and one metre high: a
        // spot at (5, 2) covers x from 4.75 to 5.25 and y from 2 to 3.
        box.lowerBound.Set(w.x / HXPTMRatio - 0.25f, w.y / HXPTMRatio);
        box.upperBound.Set(w.x / HXPTMRatio + 0.25f, w.y / HXPTMRatio + 1.0f);
        if (grumbo->queryAABB(box)) {
            effect->setFireGrumbo(true);
            return;
        }
    }
}

void HXGasolineHelper::updateFire() {
    fireCount_ = 0;
    isGrumboFlaming_ = false;
    for (const Ptr<HXGas>& spot : gasoline_) {
        if (spot->isStatic()) {
            spot->setWorldPoint(spot->position());
        } else if (QKNode* parent = spot->parent()) {
            // The spot moves with its sprite, so its world point is worked out anew each step. One
            // without a parent keeps its last point until updateSprites drops it.
            spot->setWorldPoint(parent->convertToWorldSpace(spot->position()));
        }
        if (!spot->isFlaming()) continue;
        // Spots beyond the 500th still burn and spread, but give no birthplace to flames and do
        // not raise the count that sets the emission.
        if (fireCount_ < kMaxFirePoints) points_[fireCount_++] = spot->worldPoint();
        if (spot->isGrumboPart()) isGrumboFlaming_ = true;
    }
    if (isGrumboFlaming_) {
        if (NewGrumbo* grumbo = HXCreaturesMainCharacter()) {
            if (HXGrumboParticleEffect* effect = grumbo->particleEffect()) effect->setFireGrumbo(true);
            // The money and the damage are passed once a step and not scaled by time: 60 steps
            // pass 1.2 and 0.6 in all, however many spots on the character burn.
            HXGlobalStatistic::sharedStatistic()->addMoneyWithLevelAtPosition(0.02f, 1, grumbo->body() ? grumbo->body()->GetPosition() : b2Vec2_zero);
            grumbo->applyDamageFromElementCategory(0.01f, "Fire");
        }
    }
    setState(fireCount_ > 0 ? kStateBurning : kStateNotBurning);
}

void HXGasolineHelper::setState(int state) {
    // updateFire calls this each step, so without this test the start sound and the loop would
    // begin anew all the time.
    if (state == currentState_) return;
    if (state == kStateBurning) {
        if (HXAudioPlayer* player = HXAudioPlayer::sharedPlayer()) {
            player->playNoninterruptableSingleSound("Start_Hero_Burns.wav");
            heroBurnsSound_ = player->playLoopedSound("Hero_Burns_Loop.wav");
        }
    } else {
        heroBurnsSound_ = nullptr;  // the loop fades out once nothing holds it
    }
    currentState_ = state;
}

Point HXGasolineHelper::getRandomPos() const {
    // With no fire there is no point to choose, and the remainder below would divide by zero.
    if (fireCount_ == 0) return Point(-100, -100);
    return points_[Random::next32() % fireCount_];
}
