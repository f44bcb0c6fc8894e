/*
 * Runs a tank attack as a state machine over a body moved by velocity. update takes the speed for
 * tState_ from driveSpeedForState and changes state when a position is reached: the tank arrives,
 * stands, aims, recoils from its shot, rolls left over the doll and asks to be removed. Other
 * steps come from action callbacks and delayed selectors, so these have to be cancelled before the
 * tank goes. The hull, wheels and tracks hang from tankNode_, and their motion follows speed_.
 */
#include "items/gadgets/HXTank.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/HXFlagsHandler.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionMove.h"
#include "character/HXGrumboFace.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXParticleSystemsCache.h"
#include "core/HXPhysicParticleSystem.h"
#include "core/HXPhysicsWorld.h"
#include "core/TzoShapeCache.h"
#include "core/b2Additions.h"
#include "damage/HXPressEffect.h"
#include "engine/HXNodeDrawer.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKActionIntervalAdded.h"
#include "engine/QKBindToNode.h"
#include "items/gadgets/HXCrusherFixtures.h"
#include "items/gadgets/HXCrushersDump.h"
#include "items/gadgets/HXTankMissile.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXTank, HXGameObject);

// Wheel centres in metres in the tank's space, from left to right. Index 0 is the raised front
// wheel, which swings with the front, 1 to 6 stand on the ground and 7 is the smaller star wheel.
// The track outline and the hop code rely on this order.
const std::array<Point, HXTank::kWheels> HXTank::kWheelRest = {
    Point(-10.236f, -1.817f), Point(-6.186f, -4.417f), Point(-1.436f, -4.417f), Point(2.439f, -4.417f),
    Point(6.314f, -4.417f),   Point(10.189f, -4.417f), Point(14.064f, -4.417f), Point(17.164f, -2.317f)};

namespace {
constexpr const char* kComeSound = "tank_come.wav";
constexpr const char* kStopSound = "tank_stop.wav";
constexpr float kTankDeg = 180.0f / b2_pi;

float worldWidth() { return HXWorldSize.x; }

template <class Ease>
Ptr<QKActionInterval> eased(QKActionInterval* inner) {
    return Ease::actionWithAction(inner);
}
}  // namespace

HXTank::~HXTank() {
    wheelsArray_.clear();
    // This system was put on the layer without addNode, unlike the other effects, so the tank
    // takes it off itself.
    if (dirtBottomParticleSystem_) dirtBottomParticleSystem_->removeFromParentAndCleanup(true);
}

// Node rotation runs clockwise and atan2 runs counterclockwise, hence the change of sign. If the
// limit were 15, an angle of 10 would give -10, 40 would give -15 and -40 would give 15. Zero
// takes the second return, so nothing is divided by it.
float HXTank::gunAngleForAngle(float g) {
    if (std::fabs(g) > kGunLimit) return -kGunLimit * g / std::fabs(g);
    return -g;
}

// Negative speeds go left. Arriving from 4 m right of the stop gives 2 * -4 - 5 = -13, and at the
// stop itself still -5, so it is update that halts the tank. The run over the doll starts slowly
// near the recoil point and gains 1 m/s for each metre, up to kMaxRunSpeed.
float HXTank::driveSpeedForState(int state, float x, float w) {
    switch (state) {
    case kArriving: return 2 * (w + kStopOffsetX - x) - 5;
    case kRunningOver: return -std::min(std::fabs(w + kRecoilOffsetX - x), kMaxRunSpeed);
    case kRecoil: return 1 - 0.1f * (w + kRecoilOffsetX - x);
    case kLeavingRight: return 1.5f * std::fabs(w + kStopOffsetX - x) + 10;
    case kLeavingLeft: return -(1.5f * std::fabs(w + kStopOffsetX - x) + 15);
    default: return 0;
    }
}

// The position argument is ignored, because the tank always enters from beyond the right edge.
bool HXTank::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2&) {
    if (!HXGameObject::init() || !dict) return false;
    HXPublishCrushersSection();
    setTState(kArriving);
    // The sprites come before the physics, since initTankPhysics stores tankNode_ in the body data
    // and moves it to the body's start.
    initTankSprites();
    initTankPhysics();
    pressGrumboComponent_ = make<HXPressGrumboComponent>();
    pressGrumboComponent_->setPressDelegate(this, this);
    setIsObjectTakeable(false);
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    tankSmoke_ = HXParticleSystemsCache::systemWithFileZOrder("FX_PartyPopper_STEAM.plist", 500);
    if (tankSmoke_) {
        tankSmoke_->setDuration(tankSmoke_->duration() * 3);
        // The smoke stays off until fire resets it.
        tankSmoke_->stopSystem();
        addNode(tankSmoke_.get());
    }
    Ptr<QKParticleSystem> dirt = QKParticleSystem::systemWithFile("FX_Tank_DIRT_0.plist");
    if (dirt && layer) {
        dirtBottomParticleSystem_ = dirt;
        layer->addChildZ(dirt.get(), 700);
        dirt->runAction(QKBindToNode::actionWithSourceNodeRelativePositionRelativeAngle(tankNode_.get(), HXPointFromMetres(5, -4.3f), 0).get());
    }
    dirtBackParticleSystem_ = HXParticleSystemsCache::systemWithFile("FX_Tank_DIRT_1.plist");
    if (dirtBackParticleSystem_) {
        dirtBackParticleSystem_->runAction(
            QKBindToNode::actionWithSourceNodeRelativePositionRelativeAngle(tankNode_.get(), HXPointFromMetres(14.5f, -6.2f), -40).get());
        addNode(dirtBackParticleSystem_.get());
    }
    dustParticleSystem_ = HXParticleSystemsCache::systemWithFile("TankDust.plist");
    if (dustParticleSystem_) {
        dustParticleSystem_->runAction(QKBindToNode::actionWithSourceNodeRelativePosition(tankNode_.get(), HXPointFromMetres(5.5f, -5.8f)).get());
        addNode(dustParticleSystem_.get());
    }
    pressBody_ = nullptr;
    // Without a "Missile" entry the dictionary stays null. fire then launches no shell, but the
    // flash, the smoke and the recoil still play.
    if (const Dictionary* missile = dict->dictionaryForKey("Missile")) missileDictionary_ = Dictionary::create(missile->map());
    // Interval 0 means once per frame. moveGrumbo removes itself when the doll has walked far
    // enough to the left.
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXTank::moveGrumbo), 0);
    if (NewGrumbo* g = NewGrumbo::mainCharacter())
        if (g->face()) g->face()->setMood(HXGrumboFace::kMoodSad);
    return true;
}

void HXTank::initTankSprites() {
    tankNode_ = QKNode::node();
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(tankNode_.get(), 600);
    addNode(tankNode_.get());
    animNode_ = QKNode::node();
    tankNode_->addChildZ(animNode_.get(), 4);
    canonSprite_ = QKSprite::spriteWithSpriteFrameName("M1-Abrams_canon.png");
    // Later code uses the gun without a null test, so a missing picture is replaced by an empty
    // sprite.
    if (!canonSprite_) {
        canonSprite_ = make<QKSprite>();
        canonSprite_->initWithTexture(nullptr);
    }
    canonSprite_->setPosition(HXPointFromMetres(-4.353f, 3.33f));
    // The gun points left, so an anchor at its right end makes it turn about the turret.
    canonSprite_->setAnchorPoint(Point(1, 0.5f));
    animNode_->addChildZ(canonSprite_.get(), 0);
    if (Ptr<QKSprite> armour = QKSprite::spriteWithSpriteFrameName("M1-Abrams_armor.png")) {
        armour->setPosition(HXPointFromMetres(2.733f, -1.2f));
        animNode_->addChildZ(armour.get(), 0);
    }
    // The turret and the hull are children of tankNode_, which leaves them behind the front node
    // (z 0 against 4), yet the binding makes them swing with it.
    for (auto [frame, x, y] : {std::tuple{"M1-Abrams_tower.png", 2.9f, 3.667f}, std::tuple{"M1-Abrams_base.png", 2.833f, -1.0f}})
        if (Ptr<QKSprite> s = QKSprite::spriteWithSpriteFrameName(frame)) {
            tankNode_->addChildZ(s.get(), 0);
            s->setPosition(HXPointFromMetres(x, y));
            s->runAction(QKBindToNode::actionWithSourceNodeRelativePosition(animNode_.get(), HXPointFromMetres(x, y)).get());
        }
    wheelsNode_ = QKNode::node();
    tankNode_->addChildZ(wheelsNode_.get(), 2);
    for (unsigned i = 0; i < kWheels; ++i) {
        Ptr<HXWheelSprite> w = HXWheelSprite::spriteWithSpriteFrameName(i == 7 ? "M1-Abrams_wheel-star.png" : "M1-Abrams_wheel.png");
        // A skipped wheel shortens the array and shifts the indices after it. updateCaterpillars
        // therefore does nothing unless the full set is there.
        if (!w) continue;
        w->setPosition(HXPointFromMetres(kWheelRest[i].x, kWheelRest[i].y));
        // The first wheel belongs to the swinging front, while the others stay level in
        // wheelsNode_.
        if (i == 0) animNode_->addChildZ(w.get(), -1);
        else wheelsNode_->addChildZ(w.get(), 3);
        wheelsArray_.push_back(w);
    }
    caterpillars_ = initCaterpillars();
    if (caterpillars_) wheelsNode_->addChildZ(caterpillars_.get(), 2);
    // Draws the same wheels and tracks a second time, shifted, smaller and darker, behind the
    // tank. The far side thus follows each movement of the near side without wheels of its own.
    farSide_ = HXNodeDrawer::drawerWithNodeApplySelfTransformApplySelfDraw(wheelsNode_.get(), true, true);
    if (farSide_) {
        farSide_->setPosition(HXPointFromMetres(0.67f, 0));
        farSide_->setScale(0.95f);
        farSide_->setAmbientColor(qkColor4F{0.3f, 0.3f, 0.3f, 1});
        tankNode_->addChildZ(farSide_.get(), -1);
    }
    // Shapes the track once now, because its updates are not scheduled until the tank stops.
    updateCaterpillars();
    startRotateWheels();
}

Ptr<HXStrokeNode> HXTank::initCaterpillars() {
    return HXStrokeNode::strokeNodeWithTextureNameAndSegmentsCount("M1-Abrams_track.png", kTrackPoints);
}

void HXTank::initTankPhysics() {
    b2BodyDef def;
    // A kinematic body moves at the speed it is given and is not pushed back by the doll.
    def.type = b2_kinematicBody;
    def.position.Set(worldWidth() + kStartOffsetX, kStartY);
    def.angle = 0;
    def.allowSleep = false;
    def.gravityScale = 0;
    def.fixedRotation = true;
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    objBody_ = world ? world->createBody(def) : HXWorld->CreateBody(&def);
    if (!objBody_) return;
    objBody_->SetFixedRotation(true);
    objBody_->ResetMassData();
    auto* data = new GameObjectData(kGameObjectDataTypeObject, kKind);
    data->setHandler(this);
    data->sprite = tankNode_.get();
    HXSetBodyData(objBody_, data);
    TzoShapeCache* shapes = TzoShapeCache::sharedShapeCache();
    const b2Vec2 scale(kShapeScale, kShapeScale);
    if (!shapes->shapeNamed("MainTank") || !shapes->shapeNamed("PressTank"))
        QKLogLine("HXTank: the shapes MainTank and PressTank are needed; the tank presses nothing without them");
    shapes->addFixturesToBodyForShapeNameWithScaleVector(objBody_, "MainTank", scale);
    // The fixture data marks these shapes as the pressing ones. handlePreSolveContactOldManifold
    // recognises them by it, and contacts of the "MainTank" shapes press nothing.
    shapes->addFixturesToBodyForShapeNameWithScaleVectorWithShiftVectorAndFixtureData(objBody_, "PressTank", scale, b2Vec2(0, 0),
                                                                                      HXPressFixtureData());
    tankNode_->setPosition(HXPointFromMetres(def.position));
}

void HXTank::setSensor(bool sensor) {
    if (objBody_) b2BodySetSensor(objBody_, sensor);
}

void HXTank::setBodyType(b2BodyType type) {
    if (!objBody_) return;
    if (HXPhysicsWorld* world = HXPhysicsWorld::owning(objBody_->GetWorld())) world->setBodyType(objBody_, type);
    else objBody_->SetType(type);
}

// speed_ is stored even when the body is static and cannot move, because the wheels and the track
// read it. A caller that wants motion must make the body kinematic first.
void HXTank::driveAt(float v) {
    speed_ = v;
    if (!objBody_ || objBody_->GetType() == b2_staticBody) return;
    objBody_->SetLinearVelocity(b2Vec2(v, 0));
    if (v != 0) objBody_->SetAwake(true);
}

Point HXTank::muzzleInWorld() const {
    return canonSprite_ ? canonSprite_->convertToWorldSpace(HXPointFromMetres(0, 1)) : Point(0, 0);
}

// Sends the doll towards x = 0, so a doll at 12 m gets an offset of -12. If another action has
// replaced the walk, the next frame starts it again. The schedule ends once the doll is walking
// and is left of 3 m.
void HXTank::moveGrumbo(float) {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (!g || !g->body() || !g->actionManager()) return;
    if (dynamic_cast<HXGrumboActionMove*>(g->actionManager()->currentAction())) {
        if (g->body()->GetPosition().x < 3) NSObjectScheduling::unschedule(this, schedule_selector(HXTank::moveGrumbo));
        return;
    }
    auto walk = make<HXGrumboActionMove>();
    if (walk->initWithGrumboOffsetStepLengthSpeed(g, -g->body()->GetPosition().x, 2.0f, 2)) g->actionManager()->replaceCurrentAction(walk.get());
}

void HXTank::update(float dt) {
    // Holds the tank for the whole call, since posting its removal below may release the last
    // other reference.
    Ptr<HXTank> keep(this);
    time_ += dt;
    const float x = objBody_ ? objBody_->GetPosition().x : 0;
    const float w = worldWidth();
    if (tState_ == kArriving) {
        driveAt(driveSpeedForState(kArriving, x, w));
        if (std::fabs(w + kStopOffsetX - x) < 0.5f) {
            setTState(kStanding);
            if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound(kStopSound);
            // The callback holds the tank weakly, so a tank that is removed during the swing is
            // neither kept alive nor touched.
            WeakPtr<HXTank> weak(this);
            // The front dips by 2 degrees in 0.2 s and springs back in 1 s, after which the
            // callback starts the aiming. Aiming thus begins about 1.2 s after the stop.
            animNode_->runAction(QKSequence::actions({QKRotateBy::actionWithDurationAngle(0.2f, -2).get(),
                                                      eased<QKEaseElasticOut>(QKRotateBy::actionWithDurationAngle(1.0f, 2).get()).get(),
                                                      QKCallBlock::actionWithBlock([weak] {
                                                          if (HXTank* t = weak.get()) {
                                                              NSObjectScheduling::unschedule(t, schedule_selector(HXTank::updateCaterpillars));
                                                              t->setTState(kAiming);
                                                          }
                                                      }).get()})
                                     .get());
            animNode_->runAction(QKSequence::actionOneTwo(QKSkewXTo::actionWithDurationSkew(0.2f, -0.05f * HXPTMRatio).get(),
                                                          eased<QKEaseBackOut>(QKSkewXTo::actionWithDurationSkew(0.5f, 0).get()).get())
                                     .get());
            // The front wheel moves with the swinging front, so the track is reshaped on each
            // frame until the callback above ends the schedule.
            NSObjectScheduling::scheduleInterval(this, schedule_selector(HXTank::updateCaterpillars), 0);
        }
    }
    if (tState_ == kAiming) {
        NewGrumbo* g = NewGrumbo::mainCharacter();
        if (g && g->face()) g->face()->setMood(HXGrumboFace::kMoodVerySad);
        const Point gun = animNode_->convertToWorldSpace(canonSprite_->position());
        QKSprite* trunk = g ? g->getSpriteForPartName("GrumboBody") : nullptr;
        // Without a doll the target is the gun itself, which gives atan2(0, 0) = 0 and a level
        // barrel.
        const Point target = trunk ? trunk->position() : gun;
        // The difference runs from the target to the gun because the barrel points left. A target
        // straight to the left gives 0, and one 100 points left and 100 below gives 45 degrees.
        const float gAngle = std::atan2(gun.y - target.y, gun.x - target.x) * kTankDeg;
        const float a = gunAngleForAngle(gAngle);
        // Leaves kAiming at once, so that the aim is taken and the shot is scheduled a single
        // time.
        setTState(kStanding);
        // The turn takes a quarter of a second per degree and the shot goes off after 0.3 of that
        // time. For 8 degrees the turn lasts 2 s and fire runs after 0.6 s.
        const float turn = std::fabs(a) * 0.25f;
        canonSprite_->runAction(QKEaseElasticOut::actionWithActionPeriod(QKRotateTo::actionWithDurationAngle(turn, a).get(), 0.5f).get());
        runSelectorAfterDelay(this, callfunc_selector(HXTank::fire), turn * 0.3f);
    }
    if (tState_ == kRunningOver) {
        driveAt(driveSpeedForState(kRunningOver, x, w));
        // The contact callback noted this part during the physics step. The pressing starts here,
        // outside the step, and the note is then cleared.
        if (pressBody_ && pressGrumboComponent_) pressGrumboComponent_->startPressGrumboPartWithTankNode(pressBody_, tankNode_.get());
        pressBody_ = nullptr;
        if (x < kLeftEnd) {
            setTState(kStanding);
            // The doll is restored 2 s before the tank asks for removal, because removal cancels
            // the selectors that are still waiting.
            if (grumboIsPressed_) runSelectorAfterDelay(this, callfunc_selector(HXTank::aliveGrumbo), 2.0f);
            runSelectorAfterDelay(this, callfunc_selector(HXTank::postTankSuicide), 4.0f);
        }
        updateWheelPositions();
        updateCaterpillars();
    }
    if (tState_ == kRecoil) {
        driveAt(driveSpeedForState(kRecoil, x, w));
        if (std::fabs(w + kRecoilOffsetX - x) < 0.5f) setTState(kStanding);
    }
    if (tState_ == kLeavingRight) {
        driveAt(driveSpeedForState(kLeavingRight, x, w));
        if (x > w + kStartOffsetX) {
            setTState(kStanding);
            postTankSuicide();
        }
    }
    if (tState_ == kLeavingLeft) {
        driveAt(driveSpeedForState(kLeavingLeft, x, w));
        if (x < kLeftEnd) {
            setTState(kStanding);
            postTankSuicide();
        }
    }
    if (tankSmoke_ && canonSprite_) tankSmoke_->setPosition(muzzleInWorld());
    // The track picture slides against the motion. At 10 m/s a frame of 0.02 s shifts it by 0.2 m,
    // converted to points.
    if (tState_ != kStanding && caterpillars_) caterpillars_->setOffset(caterpillars_->offset() - HXPTMRatio * dt * speed_);
}

// Performs what goes with entering a state and stores the state last. kStanding makes the body
// static, and of the moving states only kRunningOver makes it kinematic again. Whoever leaves
// kStanding for another moving state has to call setBodyType, as fire and removeWithAnimation do.
void HXTank::setTState(int s) {
    switch (s) {
    case kStanding:
        if (objBody_ && objBody_->GetType() != b2_staticBody) objBody_->SetLinearVelocity(b2Vec2(0, 0));
        setBodyType(b2_staticBody);
        speed_ = 0;
        stopRotateWheels();
        stopLoopedSound(kComeSound);
        break;
    case kRunningOver:
        startRotateWheels();
        runSelectorAfterDelay(this, callfunc_selector(HXTank::startWheelsSystems), 1.0f);
        flagsHandler()->addFlagForKey("Idle");
        flagsHandler()->addFlagForKey("DisableInactivitySpeech");
        setBodyType(b2_kinematicBody);
        playLoopedSound(kComeSound);
        break;
    case kArriving:
    case kLeavingLeft:
    case kLeavingRight: playLoopedSound(kComeSound); break;
    default: break;
    }
    tState_ = s;
}

void HXTank::fire() {
    // kStanding stopped the wheels and made the body static, so both are undone here before update
    // can drive the recoil.
    setTState(kRecoil);
    setBodyType(b2_kinematicBody);
    startRotateWheels();
    ++shellsFired_;
    const std::string flashName = "MuzzleFlash_MACHINEGUN_" + std::to_string(Random::range(0, 2)) + ".png";
    if (Ptr<QKSprite> flash = QKSprite::spriteWithSpriteFrameName(flashName)) {
        flash->setPosition(HXPointFromMetres(-3.5f, 1));
        flash->setOpacity(0);
        canonSprite_->addChild(flash.get());
        flash->runAction(QKSequence::actions({QKFadeIn::actionWithDuration(0.1f).get(), QKFadeOut::actionWithDuration(0.1f).get(),
                                              HXRemoveNodeAction().get()})
                             .get());
    }
    if (tankSmoke_) {
        // The block keeps its own reference to the smoke and does not use the tank.
        Ptr<QKParticleSystem> smoke = tankSmoke_;
        NSObjectScheduling::runAction(this, QKSequence::actionOneTwo(QKDelayTime::actionWithDuration(0.5f).get(),
                                                                     QKCallBlock::actionWithBlock([smoke] { smoke->resetSystem(); }).get())
                                                .get());
    }
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addShakeWithAmplitudeAndDampTime(Point(0.3f * HXPTMRatio, 0), 1.0f);
    // The recoil: the gun and the front swing back along the barrel.
    const float theta = -canonSprite_->rotation() / kTankDeg;
    const Point d(20 * std::cos(theta), 20 * std::sin(theta));
    WeakPtr<HXTank> weak(this);
    // Back in 0.5 s, forward in 0.5 s and level in 1 s, so the run over the doll begins 2 s after
    // the shot.
    canonSprite_->runAction(QKSequence::actions(
                                {QKMoveBy::actionWithDurationPosition(0.5f, d).get(),
                                 eased<QKEaseElasticOut>(QKMoveBy::actionWithDurationPosition(0.5f, Point(-d.x, -d.y)).get()).get(),
                                 eased<QKEaseBackOut>(QKRotateTo::actionWithDurationAngle(1.0f, 0).get()).get(),
                                 QKCallBlock::actionWithBlock([weak] {
                                     HXTank* t = weak.get();
                                     if (!t) return;
                                     Ptr<QKSprite> gun = t->canonSprite_;
                                     gun->stopAllActions();
                                     gun->removeFromParentAndCleanup(false);
                                     // Moves the gun from the front node to the tank node, behind
                                     // the hull. startSwings later binds it to the front again.
                                     t->tankNode_->addChildZ(gun.get(), -1);
                                     t->startMovingForPress();
                                 }).get()})
                                .get());
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXTank::updateCaterpillars), 0);
    animNode_->runAction(QKSequence::actions(
                             {QKMoveBy::actionWithDurationPosition(0.5f, d).get(),
                              eased<QKEaseElasticOut>(QKMoveBy::actionWithDurationPosition(0.5f, Point(-d.x, -d.y)).get()).get(),
                              QKCallBlock::actionWithBlock([weak] {
                                  if (HXTank* t = weak.get()) NSObjectScheduling::unschedule(t, schedule_selector(HXTank::updateCaterpillars));
                              }).get()})
                             .get());
    // The shell, along the barrel.
    const Point muzzle = muzzleInWorld();
    const float alpha = -canonSprite_->rotation() / kTankDeg;
    // At alpha 0 the shell flies straight left. At 30 degrees its velocity is about (-0.87, -0.5)
    // times kShellSpeed, down along the barrel.
    if (missileDictionary_) {
        auto shell = make<HXTankMissile>();
        if (shell->initWithDictionaryPosition(missileDictionary_.get(), b2Vec2(muzzle.x / HXPTMRatio, muzzle.y / HXPTMRatio))) {
            if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache()) registry->addNewObject(shell.get());
            shell->setObjectDefinitionName(objectDefinitionName());
            if (b2Body* b = shell->objBody()) {
                b->SetTransform(b->GetPosition(), alpha);
                b->SetLinearVelocity(b2Vec2(-kShellSpeed * std::cos(alpha), -kShellSpeed * std::sin(alpha)));
            }
        }
    }
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (!g) return;
    // The player loses hold of the doll from the shot onwards. aliveGrumbo gives it back after the
    // press, and removeWithAnimation does so when the tank is sent away.
    g->setIsTakeable(false);
    g->resetGrumboTouches();
    flagsHandler()->addFlagForKey("DisableAccelerometr");
    // A sensor overlaps bodies without a collision response or a PreSolve call. The recoiling tank
    // therefore neither pushes nor presses until startMovingForPress makes it solid.
    setSensor(true);
    // The blast pushes the doll away when it stands near the right edge.
    if (g->body() && g->body()->GetPosition().x > worldWidth() - 10) {
        blastPushed_ = true;
        g->enumerateGrumboPartsUsingBlock([](b2Body* part) { part->ApplyForce(b2Vec2(kBlastForce, 0), part->GetPosition(), true); });
    }
}

void HXTank::startMovingForPress() {
    setTState(kRunningOver);
    runSelectorAfterDelay(this, callfunc_selector(HXTank::startSwings), 0.5f);
    setSensor(false);
}

// The turns of -2, 4 and -2 degrees add up to zero, so the endless swing of 3.2 s does not drift.
void HXTank::startSwings() {
    animNode_->runAction(QKRepeatForever::actionWithAction(
                             static_cast<QKActionInterval*>(QKSequence::actions({QKRotateBy::actionWithDurationAngle(0.8f, -2).get(),
                                                                                 QKRotateBy::actionWithDurationAngle(1.6f, 4).get(),
                                                                                 QKRotateBy::actionWithDurationAngle(0.8f, -2).get()})
                                                              .get()))
                             .get());
    canonSprite_->runAction(QKBindToNode::actionWithSourceNodeRelativePositionUpdateAngle(animNode_.get(), canonSprite_->position(), true).get());
    canonSprite_->setRotation(0);
}

// Only notes the part, because bodies and joints must not be changed during a physics step. If
// several parts touch in one step, the last one is kept for the next update.
void HXTank::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold*) {
    const sContactInfo c = getContactInfo(contact);
    if (tState_ == kRunningOver && HXIsPressFixture(c.own) && HXIsSolidCharacterFixture(c.other)) pressBody_ = c.other->GetBody();
}

// The wheels compare their own position with this x to decide where to start hopping.
void HXTank::pressedStartedAtPosition(Point p) {
    startPressPosX_ = p.x;
    grumboIsPressed_ = true;
}

unsigned HXTank::hoppingWheels() const {
    unsigned n = 0;
    for (const auto& w : wheelsArray_) n += w->isJumpAnimationRun() ? 1 : 0;
    return n;
}

void HXTank::updateWheelPositions() {
    if (wheelsArray_.size() <= 2) return;
    // Leaves out the first and the last wheel, which do not run on the ground.
    for (size_t i = 1; i + 1 < wheelsArray_.size(); ++i) {
        HXWheelSprite* wheel = wheelsArray_[i].get();
        const float wx = wheel->parent() ? wheel->parent()->convertToWorldSpace(wheel->position()).x : wheel->position().x;
        if (!wheel->isJumpAnimationRun() && std::fabs(wx - startPressPosX_) < kHopWindow) {
            wheel->setIsJumpAnimationRun(true);
            // With the random terms at zero the moves add up to 0.5 - 0.3 + 0.3 - 0.3 + 0.5 = 0.7
            // m. The wheel bounces but ends raised, and stays up until it reaches the finish
            // point.
            const float hs[5] = {0.5f, 0.2f * Random::minusOneToOne() - 0.3f, 0.2f * Random::minusOneToOne() + 0.3f, 0.2f * Random::minusOneToOne() - 0.3f, 0.5f};
            std::vector<Ptr<QKFiniteTimeAction>> moves;
            for (float h : hs) moves.push_back(QKMoveBy::actionWithDurationPosition(0.4f + 0.2f * Random::minusOneToOne(), Point(0, h * HXPTMRatio)));
            Ptr<QKAction> hop = QKEaseBackOut::actionWithAction(static_cast<QKActionInterval*>(QKSequence::actionsWithArray(moves).get()));
            hop->setTag(kHopTag);
            wheel->runAction(hop.get());
        }
        if (wheel->isJumpAnimationRun() && std::fabs(wx - finishPressPosX_) < kHopWindow) {
            wheel->setIsJumpAnimationRun(false);
            // Stopping by tag ends the hop alone and leaves the spin, which runs on the same
            // sprite.
            wheel->stopActionByTag(kHopTag);
            wheel->runAction(QKEaseSineOut::actionWithAction(
                                 QKMoveTo::actionWithDurationPosition(0.4f, HXPointFromMetres(kWheelRest[i].x, kWheelRest[i].y)).get())
                                 .get());
        }
    }
}

// Traces the lower outline of the track from the star wheel on the right to the front wheel on the
// left, in points. Angles run counterclockwise from the right, so -90 is the bottom of a wheel and
// 180 its left side. The list has 27 entries, including a repeat of the last point on wheels 7, 6
// and 1. The stroke node is created for kTrackPoints, so a change to the list has to be matched
// there.
std::vector<b2Vec2> HXTank::caterpillarPoints(const std::array<Point, kWheels>& c) {
    std::vector<b2Vec2> out;
    out.reserve(kTrackPoints);
    auto around = [&](unsigned wheel, float angle) {
        const float r = (wheel == 7 ? 1.3f : 1.6f) * HXPTMRatio;
        const float a = angle / kTankDeg;
        out.emplace_back(c[wheel].x + r * std::cos(a), c[wheel].y + r * std::sin(a));
    };
    for (float a : {45.0f, 22.5f, 0.0f, -22.5f, -45.0f}) around(7, a);
    around(7, -45);
    for (float a : {-45.0f, -56.25f, -67.5f, -78.75f, -90.0f}) around(6, a);
    around(6, -90);
    for (unsigned w : {5u, 4u, 3u, 2u}) around(w, -90);
    for (float a : {279.0f, 265.5f, 252.0f, 238.5f, 225.0f}) around(1, a);
    around(1, 225);
    for (float a : {252.0f, 234.0f, 216.0f, 198.0f, 180.0f}) around(0, a);
    return out;
}

void HXTank::updateCaterpillars(float) {
    if (!caterpillars_ || wheelsArray_.size() < kWheels) return;
    std::array<Point, kWheels> centres;
    // Takes the current positions and not the rest points, so the track rises with a hopping
    // wheel.
    for (unsigned i = 1; i < kWheels; ++i) centres[i] = wheelsArray_[i]->position();
    // The idler follows the swinging front: its rest point through the front node into the tank's space.
    const Point front = animNode_->convertToWorldSpace(HXPointFromMetres(kWheelRest[0].x, kWheelRest[0].y));
    centres[0] = tankNode_->convertToNodeSpace(front);
    const std::vector<b2Vec2> points = caterpillarPoints(centres);
    cppArray<b2Vec2> path(kTrackPoints);
    for (const b2Vec2& p : points) path.append(p);
    caterpillars_->updateVertices(path);
}

void HXTank::startRotateWheels() {
    // The wheels hold these actions and the tank holds the wheels, so a strong pointer here would
    // keep the tank alive through its own wheels.
    WeakPtr<HXTank> weak(this);
    for (const auto& w : wheelsArray_) {
        auto prev = std::make_shared<float>(time_);
        auto start = [prev](Object* target, float&) {
            if (auto* n = dynamic_cast<QKNode*>(target)) n->setRotation(0);
        };
        auto step = [weak, prev](Object* target, float t) {
            HXTank* tank = weak.get();
            auto* n = dynamic_cast<QKNode*>(target);
            if (!tank || !n) return;
            n->setRotation(n->rotation() + tank->speed() * HXPTMRatio / 1.6f * (t - *prev) * kTankDeg);
            *prev = t;
        };
        w->runAction(QKBlockAction::actionWithDurationUpdateActionStartAction(40, step, start).get());
    }
}

void HXTank::stopRotateWheels() {
    // This stops a hop as well as the spin.
    for (const auto& w : wheelsArray_) w->stopAllActions();
    for (QKParticleSystem* s : {dirtBottomParticleSystem_.get(), dirtBackParticleSystem_.get(), dustParticleSystem_.get()})
        if (s) s->stopSystem();
}

void HXTank::startWheelsSystems() {
    for (QKParticleSystem* s : {dirtBottomParticleSystem_.get(), dirtBackParticleSystem_.get(), dustParticleSystem_.get()})
        if (s) s->resetSystem();
}

void HXTank::stopTankActions() {
    if (tankSmoke_) tankSmoke_->stopSystem();
    stopRotateWheels();
    if (canonSprite_) canonSprite_->stopAllActions();
}

void HXTank::aliveGrumbo() {
    // The flags are removed before the doll is looked up, so they are cleared even when no doll
    // exists.
    flagsHandler()->removeFlagForKey("Idle");
    flagsHandler()->removeFlagForKey("DisableInactivitySpeech");
    flagsHandler()->removeFlagForKey("DisableAccelerometr");
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (!g) return;
    g->pressEffect()->restoreGrumboWithAnimation(true);
    g->setIsTakeable(true);
    if (g->face()) g->face()->setMood(HXGrumboFace::kMoodNeutral);
}

void HXTank::objectWillRemoveFromCache() {
    // The component has the tank as its delegate, so it is reset before the tank lets it go.
    if (pressGrumboComponent_) pressGrumboComponent_->reset();
    pressGrumboComponent_ = nullptr;
    stopTankActions();
    NSObjectScheduling::unscheduleAllSelectors(this);
    // Ends the delayed smoke too, since fire runs it as an action on the tank itself.
    NSObjectScheduling::stopAllActions(this);
    if (animNode_) animNode_->stopAllActions();
}

void HXTank::postTankSuicide() {
    stopTankActions();
    postSuicideNotification();
}

// Breaks off the attack at whatever point it has reached and, when animated, drives the tank off
// the field. The doll's mood and the player's hold on it are restored directly, because the
// delayed aliveGrumbo is cancelled along with the other selectors.
void HXTank::removeWithAnimation(bool animated) {
    Ptr<HXTank> keep(this);
    if (NewGrumbo* g = NewGrumbo::mainCharacter()) {
        if (g->face()) g->face()->setMood(HXGrumboFace::kMoodNeutral);
        g->setIsTakeable(true);
    }
    if (pressGrumboComponent_) pressGrumboComponent_->reset();
    pressGrumboComponent_ = nullptr;
    NSObjectScheduling::unscheduleAllSelectors(this);
    NSObjectScheduling::stopAllActions(this);
    if (animNode_) animNode_->stopAllActions();
    if (!animated) return;
    // Only a standing tank has had its wheels stopped.
    if (tState_ == kStanding) startRotateWheels();
    const float x = objBody_ ? objBody_->GetPosition().x : 0;
    // A tank that has not yet reached its stop turns back to the right, and one that has passed it
    // leaves on the left.
    setTState(x < worldWidth() + kStopOffsetX ? kLeavingLeft : kLeavingRight);
    // A tank that stood still has a static body, which driveAt would refuse to move.
    setBodyType(b2_kinematicBody);
    // As a sensor the tank passes through the doll on its way out.
    setSensor(true);
    if (HXGameLayer* layer = HXGameLayer::sharedLayer())
        if (tankNode_ && tankNode_->parent() == layer) layer->reorderChildZ(tankNode_.get(), 300);
    if (canonSprite_ && canonSprite_->rotation() != 0) {
        // Drops any turn, recoil or binding still running on the gun, so that it does not work
        // against the levelling.
        canonSprite_->stopAllActions();
        canonSprite_->runAction(QKRotateTo::actionWithDurationAngle(0.4f, 0).get());
    }
}
