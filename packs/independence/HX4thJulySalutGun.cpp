/*
 * Drives a gun sprite through a cycle: it climbs to its place, fires a volley, recoils and climbs
 * back. install() and the end of the recoil both go through moveGunToPosCallBack(), and the gun's
 * movements share its one install slot, so a shot fired during a climb replaces that climb. The
 * sprites are null when their frame is missing and after deinstall(), so the methods check them
 * first.
 */
#include "packs/independence/HX4thJulySalutGun.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "packs/independence/HXFireWorkGunMissile.h"
#include "packs/independence/HXFireWorkUSA.h"

namespace {
const std::vector<std::string> kShotSounds = {"firework_fire_1.wav", "firework_fire_2.wav", "firework_fire_3.wav",
                                              "firework_fire_5.wav"};
}

unsigned HX4thJulySalutGun::volleySize() {
    static const unsigned n = volleySizeForScale(qkContentScaleFactor());
    return n;
}

float HX4thJulySalutGun::verticalSpeedBound() {
    // The bound is fixed by the first call; if there is no current device at that moment, 40 stays
    // for the rest of the run.
    static const float m = QKDevice::currentDevice() && QKDevice::currentDevice()->isIPad() ? 50.0f : 40.0f;
    return m;
}

bool HX4thJulySalutGun::initWithPos(Point p) {
    if (!HX4thJulyGun::initWithPos(p)) return false;
    // The offset is negative, so the first rail stands left of the gun and the second right of it.
    const float offset = designX(-15);
    rails_[0] = hiddenSprite(kRailFrame, Point(p.x + offset, p.y));
    rails_[1] = hiddenSprite(kRailFrame, Point(p.x - offset, p.y));
    gunSprite_ = hiddenSprite(kGunFrame, p);
    return true;
}

void HX4thJulySalutGun::install() {
    for (auto& rail : rails_)
        if (rail)
            runInstallAction(rail.get(), QKEaseBackOut::actionWithAction(
                                             QKMoveTo::actionWithDurationPosition(0.5f, Point(rail->position().x, initPos_.y)).get())
                                             .get());
    moveGunToInitialPos();
}

// Moves the gun slightly past the target and settles it back in 0.1 s, then runs the optional
// callback. At 32 points per metre, a climb from y 100 to 164 takes 1 s, reaches 170.4 and drops
// back 6.4. A downward move, or one at equal height, overshoots below the target.
void HX4thJulySalutGun::moveGunToPosCallBack(Point p, QKFiniteTimeAction* callBack) {
    if (!gunSprite_) return;
    const Point from = gunSprite_->position();
    const float d = std::hypot(p.x - from.x, p.y - from.y);
    const float g = p.y > from.y ? 1.0f : -1.0f;
    const float over = 0.2f * HXPTMRatio * g;
    // The gun owns the sprite, which holds the action and its blocks, so a strong capture would
    // close a reference cycle while the action runs.
    WeakPtr<HX4thJulySalutGun> weak(this);
    std::vector<Ptr<QKFiniteTimeAction>> steps;
    steps.push_back(QKSpawn::actions({QKCallBlock::actionWithBlock([weak] {
                                          if (auto self = weak.lock()) self->playLoopedSound(kMoveSound);
                                      }).get(),
                                      QKMoveTo::actionWithDurationPosition(d / (2 * HXPTMRatio), Point(p.x, p.y + over)).get()}));
    steps.push_back(QKSpawn::actions({QKCallBlock::actionWithBlock([weak] {
                                          if (auto self = weak.lock()) self->stopLoopedSound(kMoveSound);
                                          if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound(kStopSound);
                                      }).get(),
                                      QKMoveBy::actionWithDurationPosition(0.1f, Point(0, -over)).get()}));
    if (callBack) steps.push_back(callBack);
    runInstallAction(gunSprite_.get(), QKSequence::actionsWithArray(steps).get());
}

void HX4thJulySalutGun::saluteBurst(HXFireWorkMissile* rocket) {
    b2Body* body = rocket ? rocket->objBody() : nullptr;
    if (!body) return;
    const b2Vec2 at = body->GetPosition();
    HXFireWorkMissile::createCircleAtPointWithColorAfterDelayWithDurationRadius(at, rocket->color(), 0.2f, 0.5f, 3.0f);
    HXFireWorkMissile::createFlashWithFileNameAtPointWithColorRadius("Flare.png", at, rocket->color(), 6.0f);
    HXFireWorkPlayRandomSound(HXFireWorkExplosionSounds);
}

void HX4thJulySalutGun::shoot() {
    if (!gunSprite_) return;
    ++volleys_;
    const Point g = gunSprite_->position();
    // The sprite is anchored at its bottom, so its height leads to the top edge, and the muzzle
    // lies 0.5 m below that. At 32 points per metre, y 64 and height 96 give 5 − 0.5 = 4.5 m.
    const b2Vec2 m(g.x / HXPTMRatio, (g.y + gunSprite_->contentSize().height) / HXPTMRatio - 0.5f);
    MissileDef def;
    // One definition serves the whole volley; the loop changes just its colour and lifetime before
    // each rocket is made.
    def.systems = {HXFireWorkMissile::kTailFile};
    def.onExlode = &HX4thJulySalutGun::saluteBurst;
    def.linearDamping = 2.0f;
    def.gravityScale = 0.1f;
    const float M = verticalSpeedBound();
    const unsigned n = volleySize();
    for (unsigned i = 0; i < n; ++i) {
        // The listed colours are used in order, one per rocket; a volley longer than the list goes
        // on with random ones.
        def.color = i < HXFireWorkColors.size() ? HXFireWorkColors[i] : HXFireWorkRandomColor();
        // Lifetimes spread from 0.1 to 0.7 s, so the bursts do not come all at once.
        def.lifeTime = 0.4f + 0.3f * Random::minusOneToOne();
        const b2Vec2 v(xVelocityBase_ + 20 * Random::minusOneToOne(), 30 + (M - 30) * Random::unit());
        auto rocket = make<HXFireWorkGunMissile>();
        if (rocket->initWithDefinitionPositionVelocityAngleAngularVelocity(def, m, v, 0, 0))
            rocket->setDisableCollision(true);
    }
    HXFireWorkUSA::createMuzzleFlashAtPoint(m);
    HXFireWorkPlayRandomSound(kShotSounds);
    WeakPtr<HX4thJulySalutGun> weak(this);
    // The recoil is relative to where the gun stands now, while the return aims at the fixed
    // initial position. From rest, the 3 m climb at 2 m/s takes 1.5 s.
    runInstallAction(gunSprite_.get(), QKSequence::actions({QKMoveBy::actionWithDurationPosition(0.1f, Point(0, -3 * HXPTMRatio)).get(),
                                                            QKCallBlock::actionWithBlock([weak] {
                                                                if (auto self = weak.lock()) self->moveGunToInitialPos();
                                                            }).get()})
                                           .get());
}

void HX4thJulySalutGun::deinstall() {
    // The slide down replaces a running climb, whose step that ends the rolling sound then does
    // not run, so the loops are stopped here.
    stopAllLoopedSounds();
    for (auto& rail : rails_) {
        removeSprite(rail.get());
        rail = nullptr;
    }
    removeSprite(gunSprite_.get());
    // Clearing the pointer turns a later shoot() or move into a no-op, while the sprite finishes
    // its slide and removes itself.
    gunSprite_ = nullptr;
}
