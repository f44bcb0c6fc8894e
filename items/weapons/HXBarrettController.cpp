/*
 * Drives the rifle from update(), which advances the clock, ages the bullets and moves the
 * crosshair. Tilt places the crosshair directly, a finger outside the button area takes over
 * through target_, and lifting that finger starts a glide back to the tilt position. fire() only
 * launches the bullet sprite with its sounds; what was hit is worked out in createHole() once the
 * bullet's life has run out. The crosshair and the lens share one position, kept equal by
 * setAimPosition(), and the fire button's menu can pass from one rifle to the next.
 */
#include "items/weapons/HXBarrettController.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXAcceleration.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXModHandler.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/HXWorldGlobals.h"
#include "core/QueryCallback.h"
#include "damage/HXFreezeEffect.h"
#include "damage/HXStingHelper.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/framework/HXExplosiveObject.h"
#include "items/framework/HXGasolineHelper.h"
#include "items/weapons/HXFireButton.h"
#include "items/weapons/HXGunSprites.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

GRUMBO_REGISTER_CLASS(HXBarrettController, HXGameItemController);

namespace {
// World size converted from physics units to points, the unit used for the aim.
Point stageSize() { return Point(HXWorldSize.x * HXPTMRatio, HXWorldSize.y * HXPTMRatio); }

// The step toward delta on one axis, never beyond it (compared in whole points).
float capped(float step, float delta) {
    // A step of 6.7 with 5.0 left to go returns 5.0 and lands exactly, while a step of 5.2 with
    // 5.9 left stays 5.2. Without the cap a long frame would carry the aim past its goal and make
    // it swing back.
    if (std::fabs(std::floor(step)) > std::fabs(std::floor(delta)) || std::fabs(step) > std::fabs(delta)) return delta;
    return step;
}

// The reference is weak because the dump section outlives any single rifle: once the rifle is
// destroyed the section reads null instead of a dangling pointer. The rifle initialised last is
// the one reported.
WeakPtr<HXBarrettController>& liveRifle() {
    static WeakPtr<HXBarrettController> rifle;
    return rifle;
}
}  // namespace

HXBarrettController::HXBarrettController() = default;

// Bullets, lens and crosshair were added to the game layer, so they are taken out of it here.
// Bullets still in flight vanish without hitting anything. The menu is left alone, since
// controllerWillChangedTo() decides whether it stays.
HXBarrettController::~HXBarrettController() {
    for (auto& b : bullets_) {
        b->stopAllActions();
        b->removeFromParentAndCleanup(true);
    }
    bullets_.clear();
    if (lensDrawer_) lensDrawer_->removeFromParentAndCleanup(true);
    if (aim_) aim_->removeFromParentAndCleanup(true);
}

bool HXBarrettController::init() {
    if (!HXGameItemController::init()) return false;
    // Counting from the start of the clock makes the first shot wait out kFireInterval as well.
    lastShootTime_ = now_;
    target_ = Point(0, 0);
    initAim();
    initFireButton();
    // The filter takes in only 4% of a new sample per frame, so it is seeded with the latest one
    // instead of creeping up from zero.
    if (HXAcceleration* a = HXModHandler::sharedHandler()->previosAcceleration()) prevAcceleration_ = b2Vec2(a->x(), a->y());
    damage_ = kDamage;
    money_ = kMoney;
    scheduleUpdate();
    accelOffset_ = Point(HXWorldCenter.x * HXPTMRatio, HXWorldCenter.y * HXPTMRatio);
    liveRifle() = this;
    // The static initialiser adds the section once, however many rifles are created. The lambda
    // looks up the live rifle at each dump and captures none.
    static const bool dump = [] {
        StateDump::addSection("sniper", [] {
            HXBarrettController* r = liveRifle().get();
            if (!r) return nlohmann::json(nullptr);
            nlohmann::json j;
            const Point a = r->aim() ? r->aim()->position() : Point();
            j["aim"] = {a.x, a.y};
            j["tilt"] = {r->tilt().x, r->tilt().y};
            j["byTouch"] = r->isMoveByTouch();
            j["shots"] = r->shotsFired();
            j["bulletsInFlight"] = r->bullets().size();
            j["holesOnBody"] = r->holesOnBody();
            j["holesOnGround"] = r->holesOnGround();
            j["lensFrames"] = r->lensDrawer() ? r->lensDrawer()->framesDrawn() : 0;
            return j;
        });
        return true;
    }();
    (void)dump;
    return true;
}

void HXBarrettController::initAim() {
    const float k = qkContentScaleFactor();
    const bool tablet = QKDevice::currentDevice() && QKDevice::currentDevice()->isIPad();
    aim_ = QKNode::node();
    aimPart1_ = HXGunSprites::looseSprite("AimLinza.png");
    aimPart2_ = HXGunSprites::looseSprite("Aim.png");
    if (aimPart1_) aim_->addChildZ(aimPart1_.get(), 1);
    if (aimPart2_) aim_->addChildZ(aimPart2_.get(), 2);
    aim_->setPosition(tablet ? Point(512, 384) : Point(240 * k, 160 * k));
    HXGunSprites::addToGameLayer(aim_.get(), kAimZ);
    lensDrawer_ = make<HXLensDrawer>();
    lensDrawer_->init();
    HXGunSprites::addToGameLayer(lensDrawer_.get(), kDrawerZ);
    // This also moves the lens sprite, which did not exist yet when the crosshair got its position
    // above.
    setAimPosition(aim_->position());
}

void HXBarrettController::initFireButton() {
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    const float k = qkContentScaleFactor();
    if (layer)
        if (auto* kept = dynamic_cast<QKMenu*>(layer->getChildByTag(kMenuTag))) {
            // A menu left on the layer by the previous rifle is reused. Its touches were switched
            // off and its buttons still point at the old controller, so both have to be set again
            // here.
            menu_ = kept;
            kept->setIsTouchEnabled(true);
            for (const auto& c : kept->children())
                if (auto* button = dynamic_cast<QKMenuItem*>(c.get()))
                    button->setTargetSelector(this, callfuncO_selector(HXBarrettController::fire));
            // Covers x from 22.6 to 32.6 and y from 10.6 to 18.6 in world units. touchesBegin()
            // ignores a finger that lands inside, so pressing the button does not drag the aim
            // along.
            untouchRect_ = Rect(22.6f * HXPTMRatio, 10.6f * HXPTMRatio, 10 * HXPTMRatio, 8 * HXPTMRatio);
            return;
        }
    Ptr<HXFireButton> button = HXFireButton::buttonWithTargetSelector(this, callfuncO_selector(HXBarrettController::fire));
    if (button) {
        QKSpriteFrame* back = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("BarrettM99_butt_0.png");
        // If the frame is not in the cache the height counts as 0, and the button sits just 60
        // scaled points below the top.
        const float backHeight = back ? back->rect().size.height : 0;
        const float winHeight = QKDirector::sharedDirector()->winSize().height;
        button->setPosition(Point((HXWorldSize.x - 1.3f) * HXPTMRatio, winHeight - backHeight - 60 * k));
        Ptr<QKMenu> menu = QKMenu::menuWithItems({button.get()});
        // The menu starts 1.2 button widths to the right, slides in 0.3 s to 0.8 world units left
        // of its place, then springs back to 0 in 0.7 s.
        menu->setPosition(Point(1.2f * button->contentSize().width, 0));
        if (layer) layer->addChildZTag(menu.get(), kMenuZ, kMenuTag);
        menu->runAction(QKSequence::actions(
                            {QKMoveTo::actionWithDurationPosition(0.3f, Point(-0.8f * HXPTMRatio, 0)).get(),
                             QKEaseElasticOut::actionWithActionPeriod(
                                 QKMoveTo::actionWithDurationPosition(0.7f, Point(0, 0)).get(), 0.3f)
                                 .get()})
                            .get());
        // The member is a weak reference, so the layer is what keeps the menu alive.
        menu_ = menu.get();
    }
    untouchRect_ = Rect(22.6f * HXPTMRatio, 10.6f * HXPTMRatio, 10 * HXPTMRatio, 8 * HXPTMRatio);
}

void HXBarrettController::setAimPosition(Point p) {
    if (aim_) aim_->setPosition(p);
    if (lensDrawer_ && lensDrawer_->lensSprite()) lensDrawer_->lensSprite()->setPosition(p);
}

void HXBarrettController::fire(Object*) {
    // Time is the sum of the dt values given to update(), so it stands still when updates do.
    // After a shot at 1.0 s, a press at 1.4 s is dropped rather than queued, and one at 1.5 s
    // fires.
    if (now_ - lastShootTime_ < kFireInterval) return;
    lastShootTime_ = now_;
    shotsFired_ += 1;
    Ptr<HXBulletSprite> bullet = HXBulletSprite::bulletWithFrameName("BarrettBullet.png");
    const Point at = aim_ ? aim_->position() : Point();
    if (bullet) {
        // The bullet starts three world units below the crosshair and its end point is fixed now,
        // so moving the scope afterwards does not bend the shot. The 0.15 s flight fits within the
        // bullet's life, and createHole() reads the sprite's position at the end of it.
        bullet->setPosition(Point(at.x, at.y - 3 * HXPTMRatio));
        HXGunSprites::addToGameLayer(bullet.get(), kBulletZ);
        bullet->runAction(QKSpawn::actionOneTwo(QKMoveTo::actionWithDurationPosition(0.15f, at).get(),
                                                QKScaleTo::actionWithDurationScale(0.15f, 0.3f).get())
                              .get());
        bullets_.push_back(bullet);
    }
    // The shell is heard 0.3 s after the shot, separately from the bullet's own timing.
    runSelectorAfterDelay(this, callfunc_selector(HXBarrettController::hilzDrop), 0.3f);
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound("Barrett.wav");
    HXGlobalStatistic::sharedStatistic()->reachAchievementForKey("Barrett");
}

void HXBarrettController::hilzDrop() {
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer())
        audio->playSingleSound("ShellDrop" + std::to_string(Random::range(1, 3)) + ".wav");
}

void HXBarrettController::createHole(HXBulletSprite* bullet) {
    if (!bullet) return;
    const Point P = bullet->position();
    const b2Vec2 p(P.x / HXPTMRatio, P.y / HXPTMRatio);
    b2Fixture* found = QueryCallback::fixtureAt(HXWorld, p, 0.1f);
    // Nothing within reach of the point means the background was hit. A body without a data record
    // gets no mark at all, though the bullet is still removed.
    if (!found) {
        HXStingHelper::sharedHelper()->placeHoleOnGroundInPosition(P);
        holesOnGround_ += 1;
    } else if (const GameObjectData* data = HXBodyData(found->GetBody())) {
        b2Body* body = found->GetBody();
        if (data->type == kGameObjectDataTypeCharacterPart) {
            if (NewGrumbo* grumbo = NewGrumbo::grumboForPart(body)) {
                // A knocked-out character takes no damage and earns no money, but the shot still
                // breaks frozen parts, sets fire, leaves a hole and pushes the body.
                if (!grumbo->isKnockedOut()) {
                    if (body == grumbo->head()) HXPostMissionMessage("Barrett_Headshot");
                    grumbo->applyDamageFromElementCategory(damage_, "Firearms");
                    HXPayForHit(money_, 0, damage_, body->GetPosition());
                }
                if (HXFreezeEffect* freeze = grumbo->existingFreezeEffect();
                    freeze && freeze->isPartFrozen(grumbo->getPartTypeForBodyPart(body)))
                    freeze->breakPart(body);
                if (HXGasolineHelper* gas = HXGasolineHelper::sharedHelper()) gas->setFireInPosition(P);
                grumbo->resetInactivity();
            }
            if (HXStingHelper::sharedHelper()->placeHoleOnBodyInPosition(body, P)) holesOnBody_ += 1;
            // The push points from the hit toward the body's origin and grows with the distance
            // between them: a hit 0.2 units away gives an impulse of 1000, and one exactly on the
            // origin gives none.
            body->ApplyLinearImpulse(5000 * (body->GetPosition() - p), body->GetPosition(), true);
        }
        // The cast yields null for a missing handler or one of another class, so only explosives
        // receive the request.
        if (auto* explosive = dynamic_cast<HXExplosiveObject*>(data->handler)) explosive->explodeRequest();
    }
    bullet->removeFromParentAndCleanup(true);
}

b2Vec2 HXBarrettController::filteredTilt(b2Vec2 previous, b2Vec2 a, int groundSide) {
    const float s = groundSide == 1 ? -1.0f : 1.0f;
    // With a previous value of 0.5 and a sample of 1.0 the result is 0.04 + 0.48 = 0.52, or 0.44
    // when ground side 1 flips the sample. The weights apply per call and do not depend on dt.
    return 0.04f * s * a + 0.96f * previous;
}

Point HXBarrettController::aimPointForTilt(b2Vec2 t) {
    const Point offset(HXWorldCenter.x * HXPTMRatio, HXWorldCenter.y * HXPTMRatio);
    const Point stage = stageSize();
    // The axes are crossed: tilt y moves the aim sideways and tilt x moves it up and down, with
    // -0.5 as the level position. A tilt y of 0.25 gives x = 0, and a tilt x of -0.25 raises the
    // aim by half the stage height.
    const float x = offset.x - 4 * t.y * (HXWorldCenter.x * HXPTMRatio);
    const float y = offset.y + 4 * (t.x + 0.5f) * stage.y / 2;
    return Point(std::clamp(x, 0.0f, stage.x), std::clamp(y, 0.0f, stage.y));
}

void HXBarrettController::update(float dt) {
    now_ += dt;
    for (size_t i = 0; i < bullets_.size();) {
        HXBulletSprite* b = bullets_[i].get();
        b->setLifeTime(b->lifeTime() - dt);
        if (b->lifeTime() < 0) {
            // The local reference keeps the bullet alive after it leaves the list, because
            // createHole() still needs its position. The index is not advanced here, as the next
            // bullet has moved into this slot.
            Ptr<HXBulletSprite> keep = bullets_[i];
            bullets_.erase(bullets_.begin() + static_cast<std::ptrdiff_t>(i));
            createHole(keep.get());
        } else {
            ++i;
        }
    }
    // While a finger leads, the filter is not fed, so prevAcceleration_ keeps its last value and
    // smoothing resumes from there.
    if (isMoveByTouch_) {
        moveToTarget(dt);
        return;
    }
    HXModHandler* motion = HXModHandler::sharedHandler();
    const HXAcceleration* a = motion->previosAcceleration();
    const b2Vec2 sample = a ? b2Vec2(a->x(), a->y()) : b2Vec2(0, 0);
    newAcceleration_ = filteredTilt(prevAcceleration_, sample, motion->groundSide());
    const Point goal = aimPointForTilt(newAcceleration_);
    // During the glide the target is refreshed each frame, so the aim chases the current tilt.
    // Within 0.3 world units the glide ends and later frames place the aim directly.
    if (isAnimating_) {
        target_ = goal;
        moveToTarget(dt);
        const Point at = aim_ ? aim_->position() : Point();
        if (std::hypot(at.x - goal.x, at.y - goal.y) < 0.3f * HXPTMRatio) isAnimating_ = false;
    } else {
        setAimPosition(goal);
    }
    prevAcceleration_ = newAcceleration_;
}

void HXBarrettController::moveToTarget(float dt) {
    if (!aim_) return;
    const float k = qkContentScaleFactor();
    // Under a finger the goal lies 60 scaled points higher, so the crosshair stays visible. A
    // glide heads for the exact tilt position.
    const Point goal = isAnimating_ ? target_ : Point(target_.x, target_.y + 60 * k);
    const Point at = aim_->position();
    const Point delta(goal.x - at.x, goal.y - at.y);
    const float e = std::hypot(delta.x, delta.y);
    if (e > 5 && !isHoldingByTouch_) {
        // Far from the goal the speed is constant at 400 scaled points per second. With dt 0.05,
        // scale 1 and a delta of (30, 40), e is 50 and the step is (12, 16). The e > 5 test also
        // keeps the division away from zero.
        const Point step(capped(dt * delta.x / e * 400 * k, delta.x), capped(dt * delta.y / e * 400 * k, delta.y));
        const Point next(at.x + step.x, at.y + step.y);
        const Point stage = stageSize();
        // A step that would leave the stage is not taken. It also ends a glide, which hands the
        // aim back to tilt.
        if (next.x >= 0 && next.x <= stage.x && next.y >= 0 && next.y <= stage.y)
            setAimPosition(next);
        else
            isAnimating_ = false;
    } else {
        // Once close, the aim keeps following in this mode until touchesEnded() clears the flag.
        // Each step covers a share of the remaining distance: with dt 0.02 and scale 1 that is
        // 24%.
        isHoldingByTouch_ = true;
        const Point step(capped(dt * delta.x * 12 * k, delta.x), capped(dt * delta.y * 12 * k, delta.y));
        const float height = QKDirector::sharedDirector()->winSize().height;
        // The goal sits above the finger, so near the top edge it can lie beyond the screen; the
        // height is capped for that case.
        setAimPosition(Point(at.x + step.x, std::min(at.y + step.y, height)));
    }
}

void HXBarrettController::touchesBegin(const QKTouchSet& touches) {
    // One finger leads at a time, and later ones are ignored until it lifts.
    if (isMoveByTouch_ || touches.empty()) return;
    QKTouch* touch = touches.front().get();
    const Point p = HXGameLayer::touchLocation(touch);
    if (untouchRect_.containsPoint(p)) return;
    target_ = p;
    isMoveByTouch_ = true;
    currentTouch_ = touch;
}

void HXBarrettController::touchesMoved(const QKTouchSet& touches) {
    QKTouch* current = currentTouch_.get();
    for (const auto& t : touches)
        if (t.get() == current) target_ = HXGameLayer::touchLocation(t.get());
}

void HXBarrettController::touchesEnded(const QKTouchSet& touches) {
    QKTouch* current = currentTouch_.get();
    if (!current) return;
    for (const auto& t : touches)
        if (t.get() == current) {
            if (isMoveByTouch_) {
                // The crosshair is now away from where tilt would put it, so it glides back
                // instead of jumping.
                isAnimating_ = true;
                isMoveByTouch_ = false;
            }
            isHoldingByTouch_ = false;
            currentTouch_ = nullptr;
            return;
        }
}

void HXBarrettController::controllerWillChangedTo(const std::string* itemID) {
    QKMenu* menu = menu_.get();
    if (!menu) return;
    menu->setIsTouchEnabled(false);
    // When the next item is a Barrett too, the menu stays on the layer under kMenuTag for
    // initFireButton() to find. A null itemID counts as another item.
    if (itemID && *itemID == "Barrett") return;
    // The new tag comes before the slide-out, so a rifle created during those 0.3 s does not pick
    // up the departing menu.
    menu->setTag(kLeavingMenuTag);
    menu->runAction(QKSequence::actions({QKEaseBackIn::actionWithAction(
                                             QKMoveTo::actionWithDurationPosition(0.3f, Point(250, 0)).get())
                                             .get(),
                                         HXGunSprites::removeSelf().get()})
                        .get());
}
