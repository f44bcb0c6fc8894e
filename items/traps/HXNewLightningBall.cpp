/*
 * Runs a wandering ball of lightning that has no physics body: the main sprite's position is the
 * ball's position, moved by timed actions, and update reads it back to place the halo, check the
 * screen bounds and cast rays for a character. A hit or old age sets needToDestroy_, which starts
 * the closing animation and, a little over 0.3 s later, the removal from the registry. The flags
 * contactWithGrumbo_, shockStarted_, removeAnimated_ and ballDestroyed_ go from false to true once
 * and keep damage, shock, animation and removal from happening twice.
 */
#include "items/traps/HXNewLightningBall.h"

#include <cmath>

#include "character/HXGrumboDamageHandler.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXPhysicsWorld.h"
#include "core/b2Additions.h"
#include "damage/HXElectroShockEffect.h"
#include "damage/HXHittingUpEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInterval.h"
#include "engine/QKBlend.h"
#include "engine/QKDirector.h"
#include "items/traps/HXElectricTraps.h"
#include "platform/Clock.h"

namespace {
constexpr int kBallZ = 750, kHaloZ = 760, kFlashZ = 900;

// Keeps the closest fixture a ray meets.
class ClosestRay : public b2RayCastCallback {
public:
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&, float fraction) override {
        found = fixture;
        hit = point;
        // Box2D cuts the ray at the returned fraction, so a later report can only be nearer.
        // Fixtures come in no fixed order; the last one stored is the closest.
        return fraction;
    }
    b2Fixture* found = nullptr;
    b2Vec2 hit{0, 0};
};

}  // namespace

HXNewLightningBall::HXNewLightningBall() = default;
HXNewLightningBall::~HXNewLightningBall() = default;

bool HXNewLightningBall::initAtPosition(const b2Vec2& metres) {
    if (!HXGameObject::init()) return false;
    // A position that is not a number would spread into the sprites and the rays, so it is refused
    // before anything is built or scheduled.
    if (!std::isfinite(metres.x) || !std::isfinite(metres.y)) return false;
    startPosition_ = metres;
    lastDirection_ = static_cast<float>(Random::range(0, 359)) * kAngleDegToRad;
    initGraphyc();
    playingSound();
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXNewLightningBall::tick), kTick);
    return true;
}

b2Vec2 HXNewLightningBall::position() const {
    // Until there is a sprite, or if its frame was missing, the ball counts as standing at its
    // start. Sprites live in points, so the result is divided back to metres.
    if (!mainSprite_) return startPosition_;
    const Point p = mainSprite_->position();
    return {p.x / HXPTMRatio, p.y / HXPTMRatio};
}

bool HXNewLightningBall::physicsPosition(b2Vec2& out) const {
    out = position();
    return true;
}

void HXNewLightningBall::initGraphyc() {
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    const Point at(startPosition_.x * HXPTMRatio, startPosition_.y * HXPTMRatio);
    mainSprite_ = QKSprite::spriteWithSpriteFrameName("LightningBall_1.png");
    galoSprite_ = QKSprite::spriteWithSpriteFrameName("LightningBall_0.png");
    // With either frame missing, graphicInited_ stays false: the halo code in update is skipped
    // and the pulse isn't scheduled.
    if (!mainSprite_ || !galoSprite_) return;
    mainSprite_->setOpacity(0);
    mainSprite_->setScale(0);
    mainSprite_->setPosition(at);
    galoSprite_->setVisible(false);
    galoSprite_->setPosition(at);
    if (layer) {
        layer->addChildZ(mainSprite_.get(), kBallZ);
        layer->addChildZ(galoSprite_.get(), kHaloZ);
    }
    addNode(mainSprite_.get());
    addNode(galoSprite_.get());
    mainSprite_->runAction(QKFadeIn::actionWithDuration(0.1f).get());
    mainSprite_->runAction(QKSequence::actionOneTwo(QKScaleTo::actionWithDurationScale(0.2f, 1.5f).get(),
                                                    QKScaleTo::actionWithDurationScale(0.1f, 1.0f).get())
                               .get());
    graphicInited_ = true;
    // The pop-in takes 0.2 + 0.1 = 0.3 s. The endless pulse also drives the scale, so it starts
    // just after that, at 0.31 s.
    runSelectorAfterDelay(this, callfunc_selector(HXNewLightningBall::startAnimation), 0.31f);
}

void HXNewLightningBall::startAnimation() {
    if (!mainSprite_) return;
    auto pulse = QKSequence::actionOneTwo(QKScaleTo::actionWithDurationScale(0.1f, 1.1f).get(),
                                          QKScaleTo::actionWithDurationScale(0.1f, 1.0f).get());
    mainSprite_->runAction(QKRepeatForever::actionWithAction(pulse.get()).get());
    splash();
}

void HXNewLightningBall::splash() {
    const b2Vec2 p = position();
    Ptr<QKSprite> s = HXElectricTraps::flashAt(p.x * HXPTMRatio, p.y * HXPTMRatio, 12);
    if (!s) return;
    addNode(s.get());
    // The new flash is already tracked when the former one is let go, so the ball keeps one flash
    // at most.
    if (splashSprite_) removeNode(splashSprite_.get());
    splashSprite_ = s;
}

void HXNewLightningBall::destroyEffect() {
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    Ptr<QKSprite> s = QKSprite::spriteWithFile("Flare.png");
    if (!layer || !s) return;
    const b2Vec2 p = position();
    s->setOpacity(255);
    s->setScale(5);
    s->setBlendType(QKBlendAdditive);
    s->setPosition(Point(p.x * HXPTMRatio, p.y * HXPTMRatio));
    layer->addChildZ(s.get(), kFlashZ);
    addNode(s.get());
    s->runAction(QKSequence::actionOneTwo(QKScaleTo::actionWithDurationScale(0.05f, 30).get(),
                                          QKFadeOut::actionWithDuration(0.05f).get())
                     .get());
    // Kept so that update can take the flare away once it has faded.
    whiteCenter_ = s;
}

void HXNewLightningBall::setRandomDirection() {
    if (!mainSprite_) return;
    // Turns up to 45 degrees either way from the last heading, so the path bends without doubling
    // back at once. 12 to 14 m in 3 s is 4 m/s or a little more; update picks a new heading after
    // about 0.3 s, long before the move ends.
    const float heading = lastDirection_ + static_cast<float>(Random::range(-45, 44)) * kAngleDegToRad;
    const float length = static_cast<float>(Random::range(12, 14));
    const Point at = mainSprite_->position();
    const Point to(at.x + length * HXPTMRatio * std::cos(heading), at.y + length * HXPTMRatio * std::sin(heading));
    // Tag 1 marks the current move. Stopping by tag ends that move and lets the pulse run on.
    mainSprite_->stopActionByTag(1);
    QKAction* move = mainSprite_->runAction(QKMoveTo::actionWithDurationPosition(3.0f, to).get());
    if (move) move->setTag(1);
    lastDirection_ = heading;
}

void HXNewLightningBall::setOppositeDirection() {
    if (!mainSprite_) return;
    QKDirector* d = QKDirector::sharedDirector();
    const Size win = d ? d->winSize() : Size(HXWorldSize.x * HXPTMRatio, HXWorldSize.y * HXPTMRatio);
    const Point middle(win.width * 0.5f, win.height * 0.5f);
    const Point at = mainSprite_->position();
    // Heads for the middle of the screen, whatever the heading was. Storing the angle makes the
    // next random turn bend from the inward course and not from the one that led out.
    lastDirection_ = std::atan2(middle.y - at.y, middle.x - at.x);
    mainSprite_->stopActionByTag(1);
    QKAction* move = mainSprite_->runAction(QKMoveTo::actionWithDurationPosition(2.0f, middle).get());
    if (move) move->setTag(1);
}

bool HXNewLightningBall::intoScreenBounds() const {
    const b2Vec2 p = position();
    // The margin is 1.5 m on each side: in a world 15 m wide, x has to lie between 1.5 and 13.5.
    return p.x > 1.5f && p.x < HXWorldSize.x - 1.5f && p.y > 1.5f && p.y < HXWorldSize.y - 1.5f;
}

b2Body* HXNewLightningBall::probe(const b2Vec2& from, b2Vec2* hitPoint) {
    if (!HXWorld) return nullptr;
    HXPhysicsWorld* physics = HXElectricTraps::physics();
    const float reach = 35.0f * qkDirectorContentScaleFactor() / HXPTMRatio;
    std::vector<uint64_t> seen;
    // Rays go out at 10, 20, 30 degrees and so on. The first to meet a character part decides,
    // even if a later one would meet a nearer part.
    for (int i = 1; i <= kRays; ++i) {
        const float a = static_cast<float>(10 * i) * kAngleDegToRad;
        ClosestRay ray;
        b2WorldRayCast(HXWorld, &ray, from, from + reach * b2Vec2(std::cos(a), std::sin(a)));
        if (!ray.found) continue;
        b2Body* body = ray.found->GetBody();
        // The serial number identifies the body across rays; without the physics object its
        // address does. A body already looked at is skipped, as its answer would be the same.
        const uint64_t serial = physics ? physics->serialNumberOfBody(body) : reinterpret_cast<uintptr_t>(body);
        bool looked = false;
        for (uint64_t s : seen) looked |= s == serial;
        if (looked) continue;
        seen.push_back(serial);
        // Whatever else the ray meets ends it without a hit, so a part standing behind scenery
        // isn't found by this ray.
        if (body->GetType() != b2_dynamicBody) continue;
        GameObjectData* data = HXBodyData(body);
        if (!data || data->type != kGameObjectDataTypeCharacterPart) continue;
        if (hitPoint) *hitPoint = ray.hit;
        return body;
    }
    return nullptr;
}

void HXNewLightningBall::update(float) {
    // Removal from the registry may drop the last reference while this method is still running, so
    // one is held until it returns.
    Ptr<HXNewLightningBall> keep(this);  // the registry may let the ball go below
    ++calls_;
    const b2Vec2 p = position();
    // The flare counts as faded at 9 of 255 and needn't reach exactly zero.
    if (whiteCenter_ && whiteCenter_->opacity() <= 9) {
        removeNode(whiteCenter_.get());
        whiteCenter_ = nullptr;
    }
    if (graphicInited_ && galoSprite_) {
        animatingGaloTime_ += kTick;
        galoSprite_->setPosition(Point(p.x * HXPTMRatio, p.y * HXPTMRatio));
        if (animatingGaloTime_ > 0.05f) {
            animatingGaloTime_ = 0;
            // The halo flickers: shown for one phase, hidden for the next. A new angle and size
            // are drawn as it comes on, so no change is seen while it is lit.
            animatingGaloPhase_ = !animatingGaloPhase_;
            if (animatingGaloPhase_) {
                static const float scales[] = {0.7f, 0.8f, 0.9f, 1.0f, 1.1f, 1.2f};
                galoSprite_->setRotation(static_cast<float>(Random::range(0, 359)));
                galoSprite_->setScale(scales[Random::range(0, 5)]);
            }
        }
        galoSprite_->setVisible(animatingGaloPhase_ && !removeAnimated_);
    }
    // Time is counted as kTick per call; the dt passed in is not used.
    directionChangeTime_ += kTick;
    outOfScreenCheckTime_ += kTick;
    if (outOfScreenCheckTime_ > 0.15f) {
        // Comes before the random turn below. When both fall in the same update, the turn replaces
        // the move to the middle but stays within 45 degrees of it.
        if (!intoScreenBounds()) setOppositeDirection();
        outOfScreenCheckTime_ = 0;
    }
    if (directionChangeTime_ >= 0.3f) {
        directionChangeTime_ = 0;
        setRandomDirection();
    }
    // Once the ball has hit or is due to go it looks for no one else, so it hurts and pays at most
    // once.
    if (!contactWithGrumbo_ && !needToDestroy_) {
        b2Vec2 hit(0, 0);
        if (b2Body* part = probe(p, &hit)) {
            NewGrumbo* g = NewGrumbo::grumboForPart(part);
            // If the part can't be matched to its character, the current one takes the damage.
            // Payment below doesn't depend on finding either.
            if (!g) g = HXElectricTraps::grumbo();
            ++hits_;
            if (g) g->applyDamageFromElementCategory(damage_, "");
            HXElectricTraps::payAndReport(money_, definitionGradeLevel(), hit, 0.0047f * damage_);
            (void)blitzPoints_;
            if (g) {
                g->resetInactivity();
                if (HXGrumboDamageHandler* marks = g->grumboDamageHandler()) {
                    const b2Vec2 local = hit - part->GetPosition();
                    marks->applyBurnDamageToGrumboPartWithPositionWithAngle(
                        part, Point(local.x * HXPTMRatio, local.y * HXPTMRatio), Random::between(0, 360));
                }
            }
            contactWithGrumbo_ = true;
            needToDestroy_ = true;
        }
    }
    if (contactWithGrumbo_ && !shockStarted_) {
        if (NewGrumbo* g = HXElectricTraps::grumbo()) {
            // The hitting effect is stopped before the 3 s shock is switched on.
            if (HXHittingUpEffect* hitting = g->existingHittingEffect()) hitting->stopHittingEffect();
            if (HXElectroShockEffect* shock = g->electroShock()) shock->switchOnWithAnimationWithInterval(3.0f);
        }
        shockStarted_ = true;
    }
    if (needToDestroy_) {
        timeToDestroy_ += kTick;
        if (!removeAnimated_) {
            removeAnimated_ = true;
            if (contactWithGrumbo_) destroyEffect();
            if (mainSprite_) {
                // The pulse runs for ever and drives the scale, and a move may still be under way;
                // both must end before the closing animation. That one grows for 0.1 s and shrinks
                // for 0.2 s, as long as the 0.3 s fade.
                mainSprite_->stopAllActions();
                mainSprite_->runAction(QKFadeOut::actionWithDuration(0.3f).get());
                mainSprite_->runAction(QKSequence::actionOneTwo(QKScaleTo::actionWithDurationScale(0.1f, 1.5f).get(),
                                                                QKScaleTo::actionWithDurationScale(0.2f, 0).get())
                                           .get());
            }
        }
        // Waits until the fade has had its 0.3 s. The flag is set and the timer stopped before the
        // registry is called, so a further call can't remove the ball again.
        if (timeToDestroy_ > 0.3f && !ballDestroyed_) {
            ballDestroyed_ = true;
            NSObjectScheduling::unscheduleAllSelectors(this);
            if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
                registry->removeObjectAnimated(this, false);
            return;
        }
    }
    livingTime_ += kTick;
    // Set after the closing code, so an aged ball starts to fade on the next call. If it touched
    // no one, it goes without the flare.
    if (livingTime_ > 20.0f && !ballDestroyed_) needToDestroy_ = true;
}

void HXNewLightningBall::playingSound() {
    // The looped sound is cut to a short burst, from 0.01 to 0.25 s after the start.
    runSelectorAfterDelay(this, callfunc_selector(HXNewLightningBall::startSound), 0.01f);
    runSelectorAfterDelay(this, callfunc_selector(HXNewLightningBall::endSound), 0.25f);
}

void HXNewLightningBall::startSound() { playLoopedSound(HXNewLightningBall::kElectrocuteSound); }
void HXNewLightningBall::endSound() { stopLoopedSound(HXNewLightningBall::kElectrocuteSound); }

// The ball may be removed at any age, so whatever is still pending is cancelled. A startSound left
// waiting would begin a loop with no endSound to stop it, and a loop already playing has lost its
// endSound too, hence the stop at the end.
void HXNewLightningBall::objectWillRemoveFromCache() {
    NSObjectScheduling::unscheduleAllSelectors(this);
    stopSelector(this, callfunc_selector(HXNewLightningBall::startSound));
    stopSelector(this, callfunc_selector(HXNewLightningBall::endSound));
    stopSelector(this, callfunc_selector(HXNewLightningBall::startAnimation));
    stopLoopedSound(HXNewLightningBall::kElectrocuteSound);
}
