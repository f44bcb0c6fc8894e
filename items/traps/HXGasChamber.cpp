/*
 * Runs the gas chamber from arrival to departure. Actions on the front sprite drive the motion,
 * and while isChamberMoving_ is set, update copies its pose to the back, the hatch and the two
 * kinematic bodies. Callbacks at the end of those actions clear the moving flags and, after
 * landing, turn the walls solid. The valve reports its rotation, which becomes one gas amount that
 * sets emission, colours and loudness. Departure must release the walls before the box moves, and
 * its last callback posts the notification that ends the object's stay.
 */
#include "items/traps/HXGasChamber.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "audio/JQSource.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXParticleSystemsCache.h"
#include "core/TzoShapeCache.h"
#include "damage/HXGrumboBubbleEffect.h"
#include "damage/HXStinkyGasEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInterval.h"
#include "engine/QKActionIntervalAdded.h"
#include "items/traps/HXChamberGasParticleSystem.h"
#include "items/weapons/HXGunBodies.h"
#include "items/weapons/HXGunSprites.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXGasChamber, HXGameObject);

namespace {
// Drawing order from back to front: back wall, gas, hatch, front wall, dust. The gas therefore
// shows behind the front pane but over the back one.
constexpr int kFrontZ = 700, kBackZ = 200, kCoverZ = 600, kGasZ = 500, kChamberDustZ = 750;
const b2Vec2 kHinge(3.03f, 12.2f);  // metres in the front sprite's own space

Point pts(float x, float y) { return Point(x * HXPTMRatio, y * HXPTMRatio); }

// Kinematic bodies ignore gravity and collisions' push, so the box and hatch go just where the
// sprites and the set velocities put them.
b2BodyDef kinematicAt(const b2Vec2& p) {
    b2BodyDef def;
    def.type = b2_kinematicBody;
    def.position = p;
    def.angle = 0;
    def.allowSleep = true;
    def.awake = true;
    def.enabled = true;
    def.gravityScale = 1;
    return def;
}
}  // namespace

HXGasChamber::HXGasChamber() = default;

HXGasChamber::~HXGasChamber() {
    destroyBodyByProxy(&coverBody_);
    destroyObjBody();
    // Systems still on the stage are let go with auto-removal switched on, because after this
    // nobody holds them to take them off.
    for (auto& g : gasSystems_)
        if (g) {
            g->setAutoRemoveOnFinish(true);
            g->stopSystem();
        }
    gasSound_ = nullptr;
}

// Capped at 1 but not at 0: half of kOpenRotation gives 0.5 and twice gives 1, while a turn the
// other way gives a negative amount that updateGasEmitters lifts to 0.
float HXGasChamber::gasAmountForRotation(float r) { return std::min(r / HXValve::kOpenRotation, 1.0f); }

// The position passed in is ignored, since the box has fixed start and rest places. Returns false
// when a sprite frame is missing, which is before the gas, the hatch body and the slide are set
// up.
bool HXGasChamber::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2&) {
    if (!init()) return false;
    itemID_ = dict ? dict->stringValueForKeyDefaultValue("itemID", "") : "";
    setIsObjectTakeable(false);
    const b2Vec2 c = gasChamberInnerCenter();
    // The chamber body and its walls.
    objBody_ = HXGunBodies::createBody(kinematicAt(b2Vec2(-1.6f, 0.6f)), kKind, this, nullptr);
    TzoShapeCache* shapes = TzoShapeCache::sharedShapeCache();
    // The body's origin is the box's lower right corner, as is the front sprite's anchor, so the
    // shape is shifted by half the box: -8 + 6.4 = -1.6 and 6.9 - 6.3 = 0.6 give the body's
    // starting position.
    if (objBody_ && shapes) shapes->addFixturesToBodyForShapeNameWithShiftVector(objBody_, "GasChamber_FRONT", b2Vec2(-6.4f, 6.3f));
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    frontSprite_ = HXGunSprites::looseSprite("GasChamber_FRONT.png");
    backSprite_ = HXGunSprites::looseSprite("GasChamber_BACK.png");
    coverSprite_ = HXGunSprites::looseSprite("GasChamber_CAP.png");
    if (!frontSprite_ || !backSprite_ || !coverSprite_) {
        QKLogLine("HXGasChamber: the chamber's sprite frames are missing");
        return false;
    }
    frontSprite_->setAnchorPoint(Point(1, 0));
    HXGunSprites::addToGameLayer(frontSprite_.get(), kFrontZ);
    addNode(frontSprite_.get());
    frontSprite_->setCenterPosition(pts(kStartX, kCenterY));
    HXGunSprites::addToGameLayer(backSprite_.get(), kBackZ);
    addNode(backSprite_.get());
    backSprite_->setAnchorPoint(Point(1, 0));
    // Copying the position is enough because both sprites are anchored at the same corner; change
    // one anchor and the other must follow.
    backSprite_->setPosition(frontSprite_->position());
    // The gas, stopped until the valve opens.
    const float angles[2] = {5156.62f, 3724.23f};
    for (int i = 0; i < 2; ++i) {
        gasSystems_[i] = HXParticleSystemsCache::systemWithFileZOrder(kGasFile, kGasZ);
        if (!gasSystems_[i]) continue;
        if (!dynamic_cast<HXChamberGasParticleSystem*>(gasSystems_[i].get()) && i == 0)
            QKLogLine(std::string("HXGasChamber: ") + kGasFile +
                      " does not name HXChamberGasParticleSystem as its ClassName; the gas is a plain system");
        // Without this a stopped system could leave the stage once empty, and setGasOn would have
        // nothing to restart.
        gasSystems_[i]->setAutoRemoveOnFinish(false);
        gasSystems_[i]->setPosition(pts(c.x + (i == 0 ? -2.33f : 2.33f), 2.17f));
        gasSystems_[i]->setAngle(angles[i]);
        gasSystems_[i]->stopSystem();
    }
    // The right system serves as the pattern for both. Its untouched colours and rate are kept
    // here because updateGasEmitters overwrites the live ones and must scale from the originals
    // each time. With 200 particles living 4 s the full rate is 200 / 8 = 25 a second, which fills
    // half the pool. A life of 0 gives rate 0 instead of a division by zero.
    if (QKParticleSystem* right = gasSystems_[1].get()) {
        initialStartColor_ = right->startColor();
        initialEndColor_ = right->endColor();
        maxEmittionSpeed_ = right->life() > 0 ? right->totalParticles() / (right->life() * 2) : 0;
    }
    sparkles_ = QKParticleSystem::systemWithFile("GasChamberSparkles.plist");
    if (sparkles_) {
        // Lower right corner of the front in its own space; as a child, the sparkles travel with
        // the corner the box slides on.
        sparkles_->setPosition(Point(frontSprite_->contentSize().width, 0));
        frontSprite_->addChildZ(sparkles_.get(), 1);
    }
    // The anchor is the hinge point inside the hatch picture, so rotating the sprite swings it
    // about the hinge.
    coverSprite_->setAnchorPoint(Point(0.054f, 0.481f));
    HXGunSprites::addToGameLayer(coverSprite_.get(), kCoverZ);
    addNode(coverSprite_.get());
    const b2Vec2 hinge = coverHingeWorld();
    coverSprite_->setPosition(Point(hinge.x, hinge.y));
    // The position given here is provisional: updateChamberPosition sets the body on the hinge as
    // soon as the box moves.
    coverBody_ = HXGunBodies::createBody(kinematicAt(b2Vec2(-4.97f, 19.1f)), kKind, nullptr, nullptr);
    if (coverBody_ && shapes) shapes->addFixturesToBodyForShapeNameWithShiftVector(coverBody_, "GasChamber_CAP", b2Vec2(-0.36f, -0.43f));
    (void)layer;
    dump_ = StateDumpEntry("traps", "gasChamber", [this] { return dumpState(); });
    appear();
    return true;
}

nlohmann::json HXGasChamber::dumpState() const {
    nlohmann::json e;
    e["item"] = itemID_;
    e["sliding"] = isChamberMoving_;
    e["leaving"] = leaving_;
    e["coverOpen"] = isOpen_;
    e["coverMoving"] = isCoverMoving_;
    e["gasOn"] = isEmittingGas_;
    e["gasAmount"] = gasAmount_;
    e["valveAngle"] = lastValveRotation_;
    e["grumboInside"] = isGrumboInside();
    e["wallsHold"] = wallsHold();
    unsigned particles = 0, hits = 0;
    for (const auto& g : gasSystems_)
        if (g && g->parent()) {  // on the stage
            particles += g->particleCount();
            if (auto* gas = dynamic_cast<HXChamberGasParticleSystem*>(g.get())) hits += gas->hitsTotal();
        }
    e["gasParticles"] = particles;
    e["gasHits"] = hits;
    if (frontSprite_) {
        const Point p = frontSprite_->position();
        e["corner"] = {p.x / HXPTMRatio, p.y / HXPTMRatio};
        e["rotation"] = frontSprite_->rotation();
    }
    if (coverSprite_) e["coverRotation"] = coverSprite_->rotation();
    if (objBody_) e["body"] = {objBody_->GetPosition().x, objBody_->GetPosition().y};
    return e;
}

// Converts the hinge from the front sprite's space to that of its parent, so it follows the box's
// slide and tilt. The result is in points despite the b2Vec2 type; divide by HXPTMRatio before
// giving it to a body.
b2Vec2 HXGasChamber::coverHingeWorld() const {
    if (!frontSprite_) return b2Vec2(0, 0);
    Point p = frontSprite_->convertToWorldSpace(pts(kHinge.x, kHinge.y));
    if (QKNode* parent = frontSprite_->parent()) p = parent->convertToNodeSpace(p);
    return b2Vec2(p.x, p.y);
}

void HXGasChamber::appear() {
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound("chamber_slide.wav");
    const b2Vec2 c = gasChamberInnerCenter();
    // The move goes by the centre: the front's anchor is its lower right corner.
    const Size size = frontSprite_->contentSize();
    // The anchor is the lower right corner, so half the width is added to the wanted centre and
    // half the height taken off.
    const Point target(c.x * HXPTMRatio + size.width / 2, kCenterY * HXPTMRatio - size.height / 2);
    auto move = QKEaseOut::actionWithActionRate(QKMoveTo::actionWithDurationPosition(0.3f, target).get(), 2);
    auto moved = QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXGasChamber::appearMoveFinished));
    // The turns add up to zero (40 - 0.7 + 0.7 - 40), so the box lands flat. Together they last
    // 1.3 s, a second longer than the slide, so appearFinished comes well after
    // appearMoveFinished.
    auto tilt = QKSequence::actions(
        {QKDelayTime::actionWithDuration(0.1f).get(),
         QKEaseOut::actionWithActionRate(QKRotateBy::actionWithDurationAngle(0.4f, 40).get(), 3).get(),
         QKRotateBy::actionWithDurationAngle(0.2f, -0.7f).get(), QKRotateBy::actionWithDurationAngle(0.2f, 0.7f).get(),
         QKEaseIn::actionWithActionRate(QKRotateBy::actionWithDurationAngle(0.4f, -40).get(), 5).get(),
         QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXGasChamber::appearFinished)).get()});
    frontSprite_->runAction(QKSequence::actions({move.get(), moved.get()}).get());
    frontSprite_->runAction(tilt.get());
    if (objBody_) {
        objBody_->SetAwake(true);
        // The place comes from the sprite every update; the velocity is there because SetTransform
        // alone gives contacts no speed to react to.
        objBody_->SetLinearVelocity(b2Vec2(80, 0));
    }
    isChamberMoving_ = true;
    if (sparkles_) sparkles_->resetSystem();
}

// Runs at the end of the slide and again from disappear; the null check makes the second call
// harmless.
void HXGasChamber::appearMoveFinished() {
    if (!sparkles_) return;
    sparkles_->stopSystem();
    sparkles_->removeFromParentAndCleanup(true);
    sparkles_ = nullptr;
}

void HXGasChamber::appearFinished() {
    if (objBody_) objBody_->SetLinearVelocity(b2Vec2(0, 0));
    isChamberMoving_ = false;
    // With the flag cleared update no longer follows the sprite, so this last copy puts the bodies
    // at the exact final pose before the walls turn solid.
    updateChamberPosition();
    holdWalls(true);
    showDustEffect();
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound("chamber_fall.wav");
}

// Holding collects the fixtures of the passing category and then changes them to category 1. The
// list is needed for the way back, because by then the category no longer tells the walls from the
// top rim. Repeated holds change nothing, and releasing with an empty list does nothing.
void HXGasChamber::holdWalls(bool hold) {
    if (!objBody_) return;
    if (hold) {
        if (!walls_.empty()) return;
        for (b2Fixture* f = objBody_->GetFixtureList(); f; f = f->GetNext())
            if (f->GetFilterData().categoryBits == kPassingCategory) walls_.push_back(f);
    }
    for (b2Fixture* f : walls_) {
        b2Filter filter = f->GetFilterData();
        filter.categoryBits = hold ? 1 : kPassingCategory;
        f->SetFilterData(filter);
    }
    if (!hold) walls_.clear();
}

void HXGasChamber::showDustEffect() {
    const float cx = gasChamberInnerCenter().x * HXPTMRatio;
    const Size size = frontSprite_->contentSize();
    // One a quarter of the width left of the centre, one a quarter of the height right of it.
    for (float x : {cx - size.width / 4, cx + size.height / 4}) {
        Ptr<QKParticleSystem> dust = HXParticleSystemsCache::systemWithFileZOrder("GasChamberDustLeft.plist", kChamberDustZ);
        if (!dust) continue;
        dust->setPosition(Point(x, 0.6f * HXPTMRatio));
        // No reference to the puffs is kept, so they have to remove themselves when done.
        dust->setAutoRemoveOnFinish(true);
        dust->resetSystem();
    }
}

void HXGasChamber::updateChamberPosition() {
    if (!frontSprite_) return;
    const Point p = frontSprite_->position();
    // Sprites turn clockwise in degrees, Box2D counterclockwise in radians: a tilt of 40 becomes
    // about -0.70.
    const float angle = -frontSprite_->rotation() * kAngleDegToRad;
    if (objBody_) objBody_->SetTransform(b2Vec2(p.x / HXPTMRatio, p.y / HXPTMRatio), angle);
    if (backSprite_) {
        backSprite_->setPosition(p);
        backSprite_->setRotation(frontSprite_->rotation());
    }
    if (coverSprite_) {
        // Taken after the front's pose is known, since the hinge depends on both its position and
        // its rotation.
        const b2Vec2 hinge = coverHingeWorld();
        coverSprite_->setPosition(Point(hinge.x, hinge.y));
        coverSprite_->setRotation(frontSprite_->rotation());
        if (coverBody_)
            coverBody_->SetTransform(b2Vec2(hinge.x / HXPTMRatio, hinge.y / HXPTMRatio), coverBody_->GetAngle());
    }
}

void HXGasChamber::update(float) {
    // The box's own motion comes first; the hatch body follows its sprite's swing only while the
    // box stands still.
    if (isChamberMoving_) {
        updateChamberPosition();
    } else if (isCoverMoving_ && coverBody_ && coverSprite_) {
        coverBody_->SetTransform(coverBody_->GetPosition(), -coverSprite_->rotation() * kAngleDegToRad);
    }
}

void HXGasChamber::open() {
    if (isCoverMoving_ || isOpen_ || !coverSprite_) return;
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound("open_car.wav");
    // Set at the start of the swing, so valveCanOpen refuses from the first moment of opening.
    isOpen_ = true;
    isCoverMoving_ = true;
    // Overshoots to -130 and settles back by 10, leaving the hatch at -120.
    coverSprite_->runAction(QKSequence::actions(
        {QKEaseInOut::actionWithActionRate(QKRotateBy::actionWithDurationAngle(0.3f, -130).get(), 2).get(),
         QKEaseInOut::actionWithActionRate(QKRotateBy::actionWithDurationAngle(0.06f, 10).get(), 2).get(),
         QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXGasChamber::coverFinishedMoving)).get()})
                                .get());
}

void HXGasChamber::close() {
    if (isCoverMoving_ || !isOpen_ || !coverSprite_) return;
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound("close_car.wav");
    isOpen_ = false;
    isCoverMoving_ = true;
    // Winds up by another 10 to -130, then turns to the absolute angle 0, so no error from earlier
    // relative turns remains.
    coverSprite_->runAction(QKSequence::actions(
        {QKEaseInOut::actionWithActionRate(QKRotateBy::actionWithDurationAngle(0.06f, -10).get(), 2).get(),
         QKEaseInOut::actionWithActionRate(QKRotateTo::actionWithDurationAngle(0.3f, 0).get(), 2).get(),
         QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXGasChamber::coverFinishedMoving)).get()})
                                .get());
    if (NewGrumbo* grumbo = NewGrumbo::mainCharacter())
        if (HXGrumboBubbleEffect* bubbles = grumbo->bubbleEffect())
            if (bubbles->isActive()) bubbles->stopEffect();
}

void HXGasChamber::coverFinishedMoving() {
    isCoverMoving_ = false;
    // Update stops tracking once the flag is down, so the final angle is copied here.
    if (coverBody_ && coverSprite_) coverBody_->SetTransform(coverBody_->GetPosition(), -coverSprite_->rotation() * kAngleDegToRad);
}

bool HXGasChamber::queryTouchPoint(const b2Vec2& point) {
    if (!frontSprite_ || !coverSprite_ || leaving_) return false;
    const Point world(point.x * HXPTMRatio, point.y * HXPTMRatio);
    QKNode* parent = frontSprite_->parent();
    // The point goes from metres to layer points to the screen and then into each sprite's own
    // space, so the test still fits a hatch that is swung open.
    const Point screen = parent ? parent->convertToWorldSpace(world) : world;
    const Point f = frontSprite_->convertToNodeSpace(screen);
    const Point k = coverSprite_->convertToNodeSpace(screen);
    const Size fs = frontSprite_->contentSize(), ks = coverSprite_->contentSize();
    const float m2 = 2 * HXPTMRatio;
    const bool onFront = f.x >= 0 && f.y >= 0 && f.x <= fs.width && f.y <= fs.height;
    // The hatch accepts taps up to 2 metres beyond its left and lower edges, but not beyond the
    // right and upper ones.
    const bool onCover = k.x >= -m2 && k.y >= -m2 && k.x <= ks.width && k.y <= ks.height;
    if ((onFront || onCover) && !isChamberMoving_ && !isCoverMoving_) {
        if (isOpen_)
            close();
        else if (!isEmittingGas_)
            open();
    }
    // The answer is false even when the tap has just moved the hatch.
    return false;
}

// Tests the position of each named part against the box's resting place, 6.4 m to either side and
// 6.3 m up and down, not against where the box is now. One missing part, or one part 6.5 m off
// centre, makes the answer false.
bool HXGasChamber::isGrumboInside() const {
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    if (!grumbo) return false;
    const b2Vec2 c = gasChamberInnerCenter();
    for (const std::string& name : HXGrumboPartSymbolicNames()) {
        b2Body* b = grumbo->getPartForSymbolicName(name);
        if (!b) return false;
        const b2Vec2 p = b->GetPosition();
        if (std::fabs(p.x - c.x) > 6.4f || std::fabs(p.y - kCenterY) > 6.3f) return false;
    }
    return true;
}

bool HXGasChamber::valveCanOpen() { return !isOpen_ && !leaving_ && isGrumboInside(); }

// The valve opens towards negative angles: at -10 the gas is still off, at -11 it is on. The
// amount is stored first so that setGasOn starts with the current value.
void HXGasChamber::valveDidRotateTo(float r) {
    lastValveRotation_ = r;
    gasAmount_ = gasAmountForRotation(r);
    updateGasEmitters();
    setGasOn(r < -10);
}

void HXGasChamber::setGasOn(bool on) {
    // The valve reports many rotations while it turns; without this check each one would restart
    // the systems and the sound.
    if (on == isEmittingGas_) return;
    isEmittingGas_ = on;
    if (on) {
        for (auto& g : gasSystems_)
            if (g) g->resetSystem();
        if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) gasSound_ = audio->playLoopedSound("sm_bomb_smoke.wav");
        // The loop starts silent and gets its real loudness from updateGasEmitters just below,
        // which could not set it before the sound existed.
        if (gasSound_) gasSound_->setMasterGain(0);
        updateGasEmitters();
    } else {
        for (auto& g : gasSystems_)
            if (g) g->stopSystem();
        gasSound_ = nullptr;
    }
}

void HXGasChamber::updateGasEmitters() {
    const float a = std::max(0.0f, gasAmount_);
    // Scales alpha along with the colour, so thin gas is also fainter. At amount 0.5 the rate is
    // halved, an alpha of 0.8 becomes 0.4 and the sound's gain is 0.25.
    const auto scaled = [a](const qkColor4F& c) { return qkColor4F{c.r * a, c.g * a, c.b * a, c.a * a}; };
    for (auto& g : gasSystems_) {
        if (!g) continue;
        g->setEmissionRate(a * maxEmittionSpeed_);
        g->setStartColor(scaled(initialStartColor_));
        g->setEndColor(scaled(initialEndColor_));
    }
    if (gasSound_) gasSound_->setMasterGain(a * 0.5f);
}

// Removal starts the departure animation; the notification follows from disappearFinished once the
// box is out.
void HXGasChamber::objectWillRemoveFromCache() { disappear(); }

void HXGasChamber::disappear() {
    if (leaving_ || !frontSprite_) return;
    leaving_ = true;
    // Must come before the box moves, or the walls would drag the character along to the left.
    holdWalls(false);
    // Leaving during the arrival must cancel its pending appearFinished, which would make the
    // walls solid again and stop the bodies from following the sprite.
    if (isChamberMoving_) frontSprite_->stopAllActions();
    appearMoveFinished();
    for (auto& g : gasSystems_)
        if (g) {
            g->removeFromParentAndCleanup(true);
        }
    isEmittingGas_ = false;
    if (NewGrumbo* grumbo = NewGrumbo::mainCharacter())
        if (HXStinkyGasEffect* gas = grumbo->stinkyGasEffect()) gas->resetGasAmount();
    FlyData fly;
    fly.duration = 0.5f;
    fly.destination = pts(kStartX, kCenterY);
    fly.skew = 5;
    // The destination is given as a centre, unlike the target in appear, which is worked out for
    // the corner.
    fly.moveByCenter = true;
    Ptr<QKFiniteTimeAction> leave = largeObjectDissapearAnimationWithData(fly);
    std::vector<Ptr<QKFiniteTimeAction>> steps;
    // A box caught in mid-tilt is straightened in 0.2 s while it flies out; if no flight action is
    // returned, the final callback still runs by itself.
    if (frontSprite_->rotation() != 0 && leave)
        steps.push_back(QKSpawn::actionOneTwo(
            leave.get(), QKEaseIn::actionWithActionRate(QKRotateTo::actionWithDurationAngle(0.2f, 0).get(), 2).get()));
    else if (leave)
        steps.push_back(leave);
    steps.push_back(QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXGasChamber::disappearFinished)));
    frontSprite_->runAction(QKSequence::actionsWithArray(steps).get());
    if (objBody_) {
        objBody_->SetAwake(true);
        objBody_->SetLinearVelocity(b2Vec2(-40, 0));
    }
    // Makes update carry the back, hatch and bodies along until disappearFinished.
    isChamberMoving_ = true;
}

void HXGasChamber::disappearFinished() {
    isChamberMoving_ = false;
    if (objBody_) objBody_->SetLinearVelocity(b2Vec2(0, 0));
    postSuicideNotification();
}
