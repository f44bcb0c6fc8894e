/*
 * Runs a robot that comes down from the world's top, is switched on by a touch and then fires
 * rockets, a minigun or a laser, or flies toward the finger. attachToPoint picks the state in
 * cState_, moveAttachPointTo moves the targets, updateInner acts on both 60 times a second, and
 * deattach ends the action and returns to kOn. Physics is a torso and two jointed arm bodies; the
 * look is a node tree moved by actions, and update turns the arm sprites to match the arm bodies.
 * Scheduled selectors run the timed parts, so initInPos builds everything before it starts them
 * and objectWillRemoveFromCache cancels them.
 */
#include "items/creatures/HXDroid.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionRunning.h"
#include "character/HXGrumboDamageHandler.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXObjectFactory.h"
#include "core/HXParticleSystemsCache.h"
#include "core/HXPhysicsWorld.h"
#include "core/TzoShapeCache.h"
#include "core/b2Additions.h"
#include "damage/HXFreezeEffect.h"
#include "damage/HXOldSnowEffect.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKAction.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKActionIntervalAdded.h"
#include "engine/QKBlend.h"
#include "engine/QKDirector.h"
#include "engine/QKSpriteFrame.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/creatures/HXDroidFlyParticleSystem.h"
#include "items/creatures/HXDroidRocket.h"
#include "items/framework/HXGasolineHelper.h"
#include "items/framework/HXLaserParticleSystem.h"
#include "items/weapons/MyRayCastCallback.h"
#include "items/weapons/Pistol.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

GRUMBO_REGISTER_CLASS(HXDroid, HXGameObject);

namespace {
// Shoulders in the torso's own frame. They place the arm bodies, give the origin for aiming, and
// split touches into left, middle and right in attachToPoint, so a change here shifts all three.
const b2Vec2 kLeftShoulder(-2.67f, 3.33f), kRightShoulder(2.67f, 3.33f);
// The middle of the torso box's lower edge. updateInner compares its world height with
// kLandedFootY to tell ground from air.
const b2Vec2 kFootPoint(0, -5);
// In the left arm's own frame the gun sits toward negative x, which is why aimMinigun adds half a
// turn and aimLaser does not.
const b2Vec2 kMinigunPoint(-6.7f, 0.33f);
constexpr const char* kBeamFrame = "FX_Grumbobot_LAZER_0.png";
// The rockets' rest places (x, y at scale 2), first the front four, then the back four.
constexpr float kRocketX[HXDroid::kRockets] = {-43, -15, 15, 43, -40, -14, 14, 40};
// Both tables are multiplied by s_. At content scale 2 (s_ = 1) they hold as written; at content
// scale 1 the first rocket rests at (-21.5, -24).
constexpr float kRocketY[HXDroid::kRockets] = {-48, -48, -48, -48, -30, -30, -30, -30};

// A static inside the function is built on first use, so the order in which other statics start up
// does not matter. The pointers own nothing: the constructor adds and the destructor removes.
std::vector<HXDroid*>& droids() {
    static std::vector<HXDroid*> list;
    return list;
}

void publishDroidSection() {
    // The static's initialiser runs once per process, so later droids calling this add no second
    // section. The lambda captures nothing and reads the live list when the dump is taken.
    static const bool published = [] {
        StateDump::addSection("droid", [] {
            nlohmann::json all = nlohmann::json::array();
            for (HXDroid* d : droids()) {
                nlohmann::json j;
                j["state"] = d->cState();
                j["enabled"] = d->droidEnabled();
                j["onAir"] = d->onAir();
                j["held"] = d->isObjectTaken();
                j["flyTime"] = d->flyTime();
                // Position and velocity are left out for a droid with no body, for instance one
                // whose init failed, so a reader has to treat these two keys as optional.
                if (b2Body* b = d->objBody()) {
                    j["position"] = jsonFromPoint(b->GetPosition());
                    j["velocity"] = jsonFromPoint(b->GetLinearVelocity());
                }
                j["leftTarget"] = jsonFromPoint(d->leftTarget());
                j["rightTarget"] = jsonFromPoint(d->rightTarget());
                j["flyTarget"] = jsonFromPoint(d->flyTarget());
                j["leftArmAngle"] = d->lHand() ? d->lHand()->GetAngle() : 0.0f;
                j["rightArmAngle"] = d->rHand() ? d->rHand()->GetAngle() : 0.0f;
                j["leftArmTargetAngle"] = d->leftArmTargetAngle();
                j["rightArmTargetAngle"] = d->rightArmTargetAngle();
                j["rocketsLoaded"] = d->rocketsLoaded();
                j["rocketsFired"] = d->rocketsFired();
                j["gun"] = d->leftArmGun() != nullptr;
                j["gunName"] = d->leftArmGunName();
                j["beamVisible"] = d->beam() && d->beam()->visible();
                j["beamLength"] = d->beamLength();
                j["laserHits"] = d->laserHits();
                j["jetBurns"] = d->jetBurns();
                j["landings"] = d->landings();
                j["lastShake"] = d->lastShake();
                j["fidgets"] = d->fidgets();
                j["steamPuffs"] = d->steamPuffs();
                j["inactivityTime"] = d->inactivityTime();
                nlohmann::json jets = nlohmann::json::array();
                // There are four entries in any case; a jet whose particle system did not load
                // reports 0.
                for (unsigned i = 0; i < 4; ++i) jets.push_back(d->flySystem(i) ? d->flySystem(i)->emissionRate() : 0.0f);
                j["jetRates"] = jets;
                nlohmann::json dust = nlohmann::json::array();
                for (unsigned i = 0; i < 4; ++i) dust.push_back(d->dustSystem(i) && d->dustSystem(i)->active());
                j["dustActive"] = dust;
                all.push_back(j);
            }
            nlohmann::json out;
            out["droids"] = all;
            nlohmann::json rockets = nlohmann::json::array();
            // Rockets are listed beside the droids rather than under one, since a fired rocket is
            // an object of its own and the droid keeps no pointer to it.
            for (HXDroidRocket* r : HXDroidRocket::liveRockets()) {
                nlohmann::json k;
                if (b2Body* b = r->objBody()) {
                    k["position"] = jsonFromPoint(b->GetPosition());
                    k["velocity"] = jsonFromPoint(b->GetLinearVelocity());
                }
                k["flyTime"] = r->flyTime();
                k["outOfScreen"] = r->outOfScreen();
                k["exploded"] = r->isExploded();
                k["trail"] = r->tail() && r->tail()->active();
                rockets.push_back(k);
            }
            out["rockets"] = rockets;
            unsigned blasts = 0;
            // Counts history entries by item ID, so the figure covers the rockets of every droid
            // together.
            for (const auto& e : HXExplosiveObject::explosionsHistory())
                if (e.itemID == HXDroid::kRocketDefinition) ++blasts;
            out["rocketExplosions"] = blasts;
            return out;
        });
        return true;
    }();
    (void)published;
}

// The action after a delay (none when the delay is 0).
Ptr<QKFiniteTimeAction> droidAfter(float delay, QKFiniteTimeAction* action) {
    // The callers pass the raw pointer of a temporary, which dies at the end of their full
    // expression, so the result has to be used within that expression or kept in a Ptr.
    if (delay <= 0) return Ptr<QKFiniteTimeAction>(action);
    return QKSequence::actionOneTwo(QKDelayTime::actionWithDuration(delay).get(), action);
}

Ptr<QKFiniteTimeAction> moveToXY(float d, float x, float y) { return QKMoveTo::actionWithDurationPosition(d, Point(x, y)); }
Ptr<QKFiniteTimeAction> moveByXY(float d, float x, float y) { return QKMoveBy::actionWithDurationPosition(d, Point(x, y)); }
// Moving the anchor slides a sprite along its own length whatever its rotation, while its position
// stays on the shoulder. For the left arm, going from 0.9 to 1 pushes it outward by a tenth of its
// width; the right arm mirrors this with 0.1 and 0.
Ptr<QKFiniteTimeAction> anchorTo(float d, float x, float y) { return QKMoveAnchorTo::actionWithDurationAnchor(d, Point(x, y)); }

// A null node or action is skipped, so the animation code can name parts without checking each
// one.
void runOnNode(QKNode* node, const Ptr<QKFiniteTimeAction>& action) {
    if (node && action) node->runAction(action.get());
}
void stop(std::initializer_list<QKNode*> nodes) {
    for (QKNode* n : nodes)
        if (n) n->stopAllActions();
}
}  // namespace

const std::vector<HXDroid*>& HXDroid::liveDroids() { return droids(); }

// The droid is listed before any init has run, so code walking the list can meet one without
// bodies, sprites or particle systems.
HXDroid::HXDroid() { droids().push_back(this); }

HXDroid::~HXDroid() {
    auto& list = droids();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The doll may still be acting on what the droid queued, so its queue is reset before the
    // droid lets go of its own running action.
    if (NewGrumbo* g = NewGrumbo::mainCharacter())
        if (HXGrumboActionManager* actions = g->actionManager()) actions->resetQueue();
    dropRunningAction();
    stopLeftGun();
    for (b2Body** arm : {&lHand_, &rHand_}) {
        destroyBody(*arm);  // its joint goes with it
        *arm = nullptr;
    }
    // Box2D destroys a body's joints along with the body, so these pointers are already dead and
    // are cleared, not destroyed.
    leftArmJoint_ = rightArmJoint_ = nullptr;
    // The torso is not destroyed here, unlike the arms. Its record points at root_, which this
    // object may be the last to hold, so the link is cut.
    if (objBody_)
        if (GameObjectData* d = HXBodyData(objBody_)) d->sprite = nullptr;
}

// ---- building -------------------------------------------------------------------------------

bool HXDroid::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXGameObject::init()) return false;
    // Every body is made in HXWorld, so without one nothing below could be built.
    if (!HXWorld) {
        QKLogLine("HXDroid: no world, no droid");
        return false;
    }
    itemID_ = dict ? dict->stringValueForKeyDefaultValue("itemID", "") : "";
    // With no dictionary or no entry the name is empty, and initLeftGun then makes no gun.
    leftArmGunName_ = dict ? dict->stringValueForKeyDefaultValue("LeftArmGun", "") : "";
    const QKDirector* director = QKDirector::sharedDirector();
    // Layout offsets are written for content scale 2, so s_ is half the factor: 1 at scale 2, 0.5
    // at scale 1 or when there is no director.
    s_ = (director ? director->contentScaleFactor() : 1.0f) * 0.5f;
    cState_ = kArriving;
    inactivityTime_ = 0;
    soundDelay_ = 3 + 3 * Random::unit();
    // Stays false until enableComplete. Until then weapons, flight and idle moves are locked even
    // if cState_ is already kOn.
    droidEnabled_ = false;
    // Only x of the requested position counts; the height is set from the world's top. The sound
    // and the dump section come after this, so a failed build starts neither.
    if (!initInPos(b2Vec2(position.x, HXWorldSize.y + kStartHeight))) return false;
    playLoopedSound(kFlySound);
    publishDroidSection();
    return true;
}

void HXDroid::setObjectDefinitionName(const std::string& name) {
    HXGameObject::setObjectDefinitionName(name);
    // The grade follows from the definition name and later sets the level at which laser hits earn
    // money.
    gradeLevel_ = HXGradeLevelForDefinitionName(name);
}

// With a null parent the node is still made and returned, just not attached, so the rig can be
// built when there is no game layer.
Ptr<QKNode> HXDroid::groupNode(QKNode* parent, int z) {
    Ptr<QKNode> n = QKNode::node();
    n->setIsRenderInSubPixel(true);
    if (parent) parent->addChildZ(n.get(), z);
    return n;
}

// A missing frame gives an empty sprite instead of null. initInPos relies on this, as it reads
// sizes and sets anchors on the result without checks.
Ptr<QKSprite> HXDroid::partSprite(const char* frame, QKNode* parent, int z, Point at) {
    Ptr<QKSprite> sprite = QKSprite::spriteWithSpriteFrameName(frame);
    if (!sprite) {
        QKLogLine(std::string("HXDroid: no sprite frame ") + frame);
        sprite = make<QKSprite>();
    }
    sprite->setPosition(at);
    if (parent) parent->addChildZ(sprite.get(), z);
    return sprite;
}

// Unlike partSprite this can return null, so each user of the steam, dust and burn systems has to
// check.
Ptr<QKParticleSystem> HXDroid::systemOrNull(const char* file) {
    Ptr<QKParticleSystem> system = QKParticleSystem::systemWithFile(file);
    if (!system) QKLogLine(std::string("HXDroid: no particle system ") + file);
    return system;
}

// Ties a body to this droid: the handler leads from the body back here. The arms pass a null
// sprite because their pictures hang in the rig and are turned by update.
GameObjectData* HXDroid::recordFor(b2Body* body, QKNode* sprite) {
    auto* data = new GameObjectData(kGameObjectDataTypeObject, kKind);
    data->setHandler(this);
    data->sprite = sprite;
    HXSetBodyData(body, data);
    return data;
}

b2Body* HXDroid::makeArm(const b2Vec2& at, float angle, const char* shape) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = at;
    def.angle = angle;
    // Rotation is fixed so that collisions cannot turn the arm; its angle changes only through
    // setArmAngle. World gravity is off too, since update applies a pull of its own.
    def.fixedRotation = true;
    def.allowSleep = false;
    def.gravityScale = 0;
    b2Body* arm = HXWorld->CreateBody(&def);
    recordFor(arm, nullptr);
    TzoShapeCache* shapes = TzoShapeCache::sharedShapeCache();
    // Without the shape the arm is still created and can aim and carry its weapon, but it has no
    // fixtures to collide with.
    if (shapes && shapes->shapeNamed(shape)) shapes->addFixturesToBodyForShapeNameWithScaleVector(arm, shape, b2Vec2(1, 1));
    else QKLogLine(std::string("HXDroid: no shape ") + shape + ": that arm touches nothing");
    return arm;
}

// The joint sits at the arm's own origin, the shoulder, so turning the arm leaves the joint
// satisfied. It has no motor or limit; it only holds the arm on. The torso must exist first.
b2RevoluteJoint* HXDroid::joinArm(b2Body* arm) {
    b2RevoluteJointDef jd;
    jd.Initialize(objBody_, arm, arm->GetPosition());
    return static_cast<b2RevoluteJoint*>(HXWorld->CreateJoint(&jd));
}

// Builds the rig, then the particle systems, then the bodies, and starts the timers last. Missing
// art is logged and worked around, so this returns true even with parts absent.
bool HXDroid::initInPos(const b2Vec2& p) {
    const float s = s_;
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    // The rig.
    root_ = groupNode(layer, kRootZ);
    addNode(root_.get());
    footNode_ = groupNode(root_.get(), 0);
    legNode_ = groupNode(footNode_.get(), 1);
    leftFoot_ = partSprite("GrumboBot_foot.png", footNode_.get(), 2, Point(-100 * s, -110 * s));
    rightFoot_ = partSprite("GrumboBot_foot.png", footNode_.get(), 2, Point(100 * s, -110 * s));
    rightFoot_->setFlipX(true);
    // The hips are two nodes so that the legs draw behind the feet (z 1 against 2) and the chest
    // in front (z 3). Animations give legNode_ and legNodeUp_ the same moves, or the chest would
    // come away from the legs.
    legNodeUp_ = groupNode(footNode_.get(), 3);
    leftLeg_ = partSprite("GrumboBot_leg.png", legNode_.get(), 2, Point(-80 * s, -20 * s));
    rightLeg_ = partSprite("GrumboBot_leg.png", legNode_.get(), 2, Point(80 * s, -20 * s));
    rightLeg_->setFlipX(true);
    pelvis_ = partSprite("GrumboBot_pelvis.png", legNode_.get(), 1, Point());
    pelvis_->setAnchorPoint(Point(0.5f, 0.6f));
    chestNode_ = groupNode(legNodeUp_.get(), 0);
    armNode_ = groupNode(chestNode_.get(), 0);
    sBody_ = partSprite("GrumboBot_chest.png", chestNode_.get(), 1, Point());
    sBody_->setAnchorPoint(Point(0.5f, 0));
    const Size chest = sBody_->contentSize();
    bodyButton_ = partSprite("GrumboBot_buttonON.png", sBody_.get(), 1, Point(chest.width / 2, chest.height / 2 - 40 * s));
    bodyButton_->setOpacity(0);
    bodyButton_->setBlendType(QKBlendAdditive);
    // The button pulses once a second from the start, on a droid that is still off, until
    // enableAnimation stops the loop and fades it in for good.
    bodyButton_->runAction(QKRepeatForever::actionWithAction(
                               QKSequence::actionOneTwo(QKFadeIn::actionWithDuration(0.5f).get(),
                                                        QKFadeOut::actionWithDuration(0.5f).get())
                                   .get())
                               .get());
    headNode_ = groupNode(chestNode_.get(), 2);
    sHead_ = partSprite("GrumboBot_head.png", headNode_.get(), 0, Point(0, 114 * s));
    const Size headSize = sHead_->contentSize();
    // The eyes lie 20 units, times s_, either side of the head's middle and start unseen.
    // enableAnimation blinks them five times and ends on a fade-in, which leaves them lit.
    for (auto [eye, dx] : {std::pair{&leftEye_, -20.0f}, std::pair{&rightEye_, 20.0f}}) {
        *eye = partSprite("GrumboBot_eye.png", sHead_.get(), 1,
                          Point(headSize.width / 2 + dx * s, headSize.height / 2 + 5 * s));
        (*eye)->setOpacity(0);
        (*eye)->setBlendType(QKBlendAdditive);
    }
    leftPlecho_ = partSprite("GrumboBot_shoulder.png", armNode_.get(), 1, Point(-80 * s, 100 * s));
    rightPlecho_ = partSprite("GrumboBot_shoulder.png", armNode_.get(), 1, Point(80 * s, 100 * s));
    rightPlecho_->setFlipX(true);
    const Size shoulder = leftPlecho_->contentSize();
    lHandSprite_ = partSprite("GrumboBot_minigun.png", leftPlecho_.get(), -1, Point(shoulder.width / 2, shoulder.height / 2));
    // The anchor is close to the inner end, so the arm turns about the shoulder. The laser arm
    // mirrors it with 0.1.
    lHandSprite_->setAnchorPoint(Point(0.9f, 0.5f));
    rHandSprite_ = partSprite("GrumboBot_laser.png", rightPlecho_.get(), -1, Point(shoulder.width / 2, shoulder.height / 2));
    rHandSprite_->setAnchorPoint(Point(0.1f, 0.5f));
    rocketNode_ = groupNode(armNode_.get(), 0);
    rocketNode_->setPosition(Point(0, 110 * s));
    // The launcher is layered by z: back plate 1, back rockets 2, middle plate 3, front rockets 4,
    // front plate 5. Each row of rockets therefore shows between two plates.
    rocketPart2_ = partSprite("GrumboBot_rocketlauncher-middle.png", rocketNode_.get(), 3, Point());
    const float middle = rocketPart2_->contentSize().height;
    rocketPart1_ = partSprite("GrumboBot_rocketlauncher-back.png", rocketNode_.get(), 1, Point());
    // Set after creation because it needs the sprite's own height. With a middle plate 40 high and
    // a back plate 20 high, y is 4 + 20 = 24, so the two overlap.
    rocketPart1_->setPosition(Point(0, rocketPart1_->contentSize().height * 0.2f + middle * 0.5f));
    rocketPart3_ = partSprite("GrumboBot_rocketlauncher-front.png", rocketNode_.get(), 5, Point());
    rocketPart3_->setPosition(Point(0, -rocketPart3_->contentSize().height * 0.3f - middle * 0.5f));
    for (unsigned i = 0; i < kRockets; ++i) {
        // The index order is front four, then back four. fireMissile and the raising delays depend
        // on it.
        Ptr<QKSprite> rocket = partSprite("GrumboBot_rocket.png", rocketNode_.get(), i < 4 ? 4 : 2, Point());
        rocket->setRotation(-90);
        rockets_.push_back(rocket);
    }
    placeRocketsAtRest();
    // The jets: two under each foot, one of them spreading left.
    for (unsigned i = 0; i < 4; ++i) {
        // Jets 0 and 1 hang on the left foot, 2 and 3 on the right, and the odd one of each pair
        // spreads left.
        QKSprite* foot = i < 2 ? leftFoot_.get() : rightFoot_.get();
        fly_[i] = HXDroidFlyParticleSystem::systemWithFile("droidFire_0.plist");
        if (!fly_[i]) {
            QKLogLine("HXDroid: no particle system droidFire_0.plist");
            continue;
        }
        // The jets stay attached and running but emit nothing at rate 0. Flight raises the rate in
        // updateInner and deattach brings it back to 0.
        fly_[i]->setEmissionRate(0);
        fly_[i]->setSpreadLeft(i % 2 == 1);
        const Size f = foot->contentSize();
        fly_[i]->setPosition(Point(f.width / 2, f.height * 0.05f));
        foot->addChildZ(fly_[i].get(), -1);
    }
    for (unsigned i = 0; i < 2; ++i) {
        steam_[i] = systemOrNull("droidSteam.plist");
        if (!steam_[i]) continue;
        steam_[i]->setPosition(Point(chest.width * (i == 0 ? 0.2f : 0.8f), chest.height / 2 - 40 * s));
        // Only the left vent gets its direction here; the right one keeps the angle from its
        // particle file.
        if (i == 0) steam_[i]->setAngle(240);
        steam_[i]->stopSystem();
        sBody_->addChildZ(steam_[i].get(), -1);
    }
    const char* dustFiles[4] = {"droidDustRight.plist", "droidDustLeft.plist", "droidDustRight.plist", "droidDustLeft.plist"};
    for (unsigned i = 0; i < 4; ++i) {
        dust_[i] = systemOrNull(dustFiles[i]);
        if (!dust_[i]) continue;
        dust_[i]->stopSystem();
        // Dust goes on the game layer, not under root_, so it stays at the ground when the droid
        // lifts off.
        if (layer) layer->addChildZ(dust_[i].get(), kDustZ);
        addNode(dust_[i].get());
    }
    // The laser's beam, stream, burn and muzzle flash.
    const Size arm = rHandSprite_->contentSize();
    cppArray<Point> tex(6);
    if (QKSpriteFrame* beamFrame = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(kBeamFrame)) {
        const float h = beamFrame->originalSize().height;
        // Three pairs of points, at the left end, middle and right end of the frame: x is a share
        // of the width, y is in pixels. The order must match beamVertices and the colours below.
        for (Point t : {Point(0, 0), Point(0, h), Point(0.5f, 0), Point(0.5f, h), Point(1, 0), Point(1, h)}) tex.append(t);
        rightArmLaser_ = HXStretchableSprite::spriteWithSpriteFrameNameTexPointsDrawType(kBeamFrame, tex, GL_TRIANGLE_STRIP);
    }
    if (rightArmLaser_) {
        cppArray<qkColor4B> colours(6);
        // The first four corners are opaque and the last two transparent, so the beam is solid up
        // to its second column and fades out over the last stretch.
        for (int i = 0; i < 6; ++i) colours.append(i < 4 ? qkColor4B{255, 255, 255, 255} : qkColor4B{0, 0, 0, 0});
        rightArmLaser_->setColors(colours);
        rightArmLaser_->setAnchorPoint(Point(0, 0.5f));
        // The beam starts at the outer end of the laser arm and is its child, so it turns with the
        // arm and only its length has to be worked out.
        rightArmLaser_->setPosition(Point(arm.width, arm.height / 2));
        rightArmLaser_->setVisible(false);
        rHandSprite_->addChildZ(rightArmLaser_.get(), 1);
        // The stream is a child of the beam, so it is created only when the beam exists; users
        // check the two separately.
        laserSystem_ = HXLaserParticleSystem::systemWithFile("droidLaser.plist");
        if (laserSystem_) {
            laserSystem_->setPosition(Point(0, rightArmLaser_->contentSize().height / 2));
            laserSystem_->stopSystem();
            rightArmLaser_->addChildZ(laserSystem_.get(), 1);
        } else {
            QKLogLine("HXDroid: no particle system droidLaser.plist");
        }
    } else {
        QKLogLine(std::string("HXDroid: no beam frame ") + kBeamFrame);
    }
    fireLaser_ = systemOrNull("droidLaserFire.plist");
    if (fireLaser_) {
        fireLaser_->stopSystem();
        // The burn belongs to the game layer because it is placed at the hit point in layer
        // coordinates, not relative to the arm.
        if (layer) layer->addChildZ(fireLaser_.get(), kLaserFireZ);
        addNode(fireLaser_.get());
    }
    rightArmShot_ = partSprite("FX_Grumbobot_LAZER-muzzleflash_0.png", rHandSprite_.get(), 2,
                               Point(arm.width * 0.9f, arm.height * 0.5f));
    rightArmShot_->setAnchorPoint(Point(0, 0.5f));
    rightArmShot_->setBlendType(QKBlendAdditive);
    rightArmShot_->setVisible(false);
    // The bodies.
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = p;
    // Keeps the droid upright, so the torso's local axes stay parallel to the world's.
    def.fixedRotation = true;
    def.allowSleep = true;
    // World gravity is off for the torso as well; update supplies the weaker pull.
    def.gravityScale = 0;
    objBody_ = HXWorld->CreateBody(&def);
    recordFor(objBody_, root_.get());
    auto fixture = [this](const b2Shape& shape, float friction, float restitution, float density, uint16 mask,
                          int16 group, bool sensor) {
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.friction = friction;
        fd.restitution = restitution;
        fd.density = density;
        fd.filter.categoryBits = 1;
        fd.filter.maskBits = mask;
        fd.filter.groupIndex = group;
        fd.isSensor = sensor;
        objBody_->CreateFixture(&fd);
    };
    b2PolygonShape box;
    box.SetAsBox(4, 5);
    // Half sizes of 4 and 5 make a box 8 by 10. Box2D takes mass as area times density, so this
    // fixture alone weighs 80 x 400000 = 32 million, and forces on the droid have to be scaled by
    // mass to have any effect.
    fixture(box, 0.8f, 0, 400000, 0xFFFF, kGroup, false);
    b2CircleShape wheel;
    wheel.m_radius = 3;
    wheel.m_p.Set(0, -5);
    // Radius 3 around (0, -5) reaches down to y = -8, three below the box. The mask drops the four
    // lowest categories, except where two fixtures share a non-zero group: there Box2D lets the
    // group decide.
    fixture(wheel, 0.8f, 4, 400000, 0xFFF0, kGroup, false);
    b2PolygonShape bottom;
    // A sensor across the feet, from y = -6.5 to -3.5 and wider than the box. It reports touches
    // without pushing, and its zero density adds no mass. The one at the head works the same way.
    bottom.SetAsBox(5.5f, 1.5f, b2Vec2(0, -5), 0);
    bottom.m_radius = 0.01f;
    fixture(bottom, 0.2f, 0, 0, 0xFFFF, 0, true);
    b2PolygonShape top;
    top.SetAsBox(2, 1, b2Vec2(0, 5), 0);
    top.m_radius = 0.01f;
    fixture(top, 0.2f, 0, 0, 0xFFFF, 0, true);
    // The arms start at mirrored angles. Both must exist before they are joined, and so must the
    // torso.
    lHand_ = makeArm(p + kLeftShoulder, kArmAngle, "GrumboBot_minigun");
    rHand_ = makeArm(p + kRightShoulder, -kArmAngle, "GrumboBot_laser");
    leftArmJoint_ = joinArm(lHand_);
    rightArmJoint_ = joinArm(rHand_);
    root_->setPosition(Point(p.x * HXPTMRatio, p.y * HXPTMRatio));
    // The rest.
    setArmTargets(kArmAngle, -kArmAngle);
    enableHandsAnimation_ = false;
    enableHandsAnimationTime_ = 0;
    enableHandsAnimationDelay_ = 0.5f;
    startFly_ = false;
    handsTremorAngle_ = 0;
    // Scheduled once the bodies and targets are set, because updateInner reads them from its first
    // run.
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXDroid::updateInner), 1.0f / 60);
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXDroid::steam), 5 + 5 * Random::unit());
    return true;
}

// Also used before a reload: raiseRocket moves by offsets, so rockets have to start from these
// places to end at the right height.
void HXDroid::placeRocketsAtRest() {
    for (unsigned i = 0; i < rockets_.size(); ++i) rockets_[i]->setPosition(Point(kRocketX[i] * s_, kRocketY[i] * s_));
}

// ---- small helpers --------------------------------------------------------------------------

b2Vec2 HXDroid::worldPoint(const b2Vec2& local) const { return objBody_ ? objBody_->GetWorldPoint(local) : local; }

// Restarts the wait before the arms begin to ease toward the targets from setArmTargets. With 0
// they start on the next updateInner that has a positive dt.
void HXDroid::handsEasing(float delay) {
    enableHandsAnimation_ = true;
    enableHandsAnimationTime_ = 0;
    enableHandsAnimationDelay_ = delay;
}

void HXDroid::setArmTargets(float left, float right) {
    leftArmTargetAngle_ = left;
    rightArmTargetAngle_ = right;
}

// Writes the angle straight into the body, which works although its rotation is fixed. Box2D does
// not allow SetTransform during a step, so call this from timers and not from contact handlers.
void HXDroid::setArmAngle(b2Body* arm, float angle) {
    if (arm) arm->SetTransform(arm->GetPosition(), angle);
}

void HXDroid::playMoveSound() { HXAudioPlayer::sharedPlayer()->playSingleSound("robot_move" + std::to_string(Random::range(1, 6)) + ".wav"); }

void HXDroid::stopDust() {
    for (auto& d : dust_)
        if (d) {
            // Take-off gives the dust an endless duration; the short one is put back here along
            // with the stop.
            d->setDuration(0.05f);
            d->stopSystem();
        }
}

QKNode* HXDroid::node(const std::string& name) const {
    const std::pair<const char*, QKNode*> nodes[] = {
        {"footNode", footNode_.get()},   {"legNode", legNode_.get()},       {"legNodeUp", legNodeUp_.get()},
        {"chestNode", chestNode_.get()}, {"armNode", armNode_.get()},       {"headNode", headNode_.get()},
        {"sHead", sHead_.get()},         {"leftPlecho", leftPlecho_.get()}, {"rightPlecho", rightPlecho_.get()},
        {"rocketNode", rocketNode_.get()}, {"lHandSprite", lHandSprite_.get()}, {"rHandSprite", rHandSprite_.get()},
        {"bodyButton", bodyButton_.get()}, {"leftEye", leftEye_.get()},     {"rightEye", rightEye_.get()}};
    for (const auto& [n, p] : nodes)
        if (name == n) return p;
    // An unknown name gives null. A known one can too, before the rig is built.
    return nullptr;
}

// Visibility is the only record of what is loaded: fireMissile takes a visible rocket and
// reloadRockets shows them all again.
unsigned HXDroid::rocketsLoaded() const {
    return static_cast<unsigned>(std::count_if(rockets_.begin(), rockets_.end(), [](const Ptr<QKSprite>& r) { return r->visible(); }));
}

// Null both when no gun is mounted and when the held object is not a Pistol, so callers need one
// check.
Pistol* HXDroid::leftArmGun() const { return dynamic_cast<Pistol*>(leftArmGun_.get()); }

// ---- rules ----------------------------------------------------------------------------------

bool HXDroid::inLauncher(const b2Vec2& l) { return l.x >= -3 && l.x <= 3 && l.y >= 2.5f && l.y <= 8; }

float HXDroid::aimLaser(float a, const b2Vec2& d) {
    // Each call closes a fifth of the gap, then clamps. From angle 0 with the target at 45 degrees
    // (0.785), the first call gives 0.157 and the next 0.283. The step ignores dt, so the turning
    // speed depends on how often updateInner runs.
    const float theta = std::atan2(d.y, d.x);
    return std::clamp(a + (theta - a) * 0.2f, -kAimLimit, kAimLimit);
}

float HXDroid::aimMinigun(float a, const b2Vec2& d) {
    // The minigun points along the arm's negative x, so the wanted angle is the target's direction
    // plus half a turn, wrapped into -pi to pi. A target at (-1, 1) gives 2.356 + 3.142 = 5.498,
    // which wraps to -0.785. Unwrapped, the arm would swing to the opposite limit.
    float theta = std::atan2(d.y, d.x) + b2_pi;
    if (theta > b2_pi) theta -= 2 * b2_pi;
    return std::clamp(a + (theta - a) * 0.2f, -kAimLimit, kAimLimit);
}

b2Vec2 HXDroid::flightVelocity(const b2Vec2& v, const b2Vec2& d, float dt, const b2Vec2& gravity) {
    // Speed builds up with distance and is damped by 15 percent a call within 5 units, so the
    // droid settles instead of circling the finger. At v = (4, 0), d = (3, 0) and dt = 1/60, x
    // becomes 3.4 + 0.25 = 3.65.
    const float k = d.Length() < 5 ? 0.85f : 1.0f;
    b2Vec2 out = k * v + 5 * dt * d;
    // Adds the speed that one step of world gravity would take away. With gravity -10 and dt =
    // 1/60 that is about 0.17 upward.
    out.y -= dt * gravity.y;
    return out;
}

std::array<Point, 6> HXDroid::beamVertices(float A, float H) {
    // B is where the fade begins. If the fade were 64 pixels, a beam of 200 would be solid to 136,
    // while one of 40 would give B = 0 and fade along its whole length. The maximum keeps B from
    // falling behind the start.
    const float B = std::max(A - kBeamFade * HXPTMRatio, 0.0f);
    return {Point(0, 0), Point(0, H), Point(B, 0), Point(B, H), Point(A, 0), Point(A, H)};
}

// ---- touches --------------------------------------------------------------------------------

void HXDroid::attachToPoint(const b2Vec2& t) {
    // Holds a reference so that the droid lasts to the end of the call even if something called
    // below lets go of it.
    Ptr<HXDroid> keep(this);
    setIsObjectTaken(true);
    inactivityTime_ = 0;
    switch (cState_) {
        case kArriving:
            // The first touch only moves an arriving droid on to kOff. It returns before the
            // targets are set, and no weapon can start from it.
            cState_ = kOff;
            return;
        case kOff:
            // A droid that is off reacts only to touches close to the torso's centre; others just
            // move the targets.
            if (objBody_ && (t - objBody_->GetPosition()).Length() < kSwitchOnReach) enableDroid();
            break;
        case kOn:
            // enableDroid sets kOn at once, but touches during the start-up animation end here
            // until enableComplete has run.
            if (!droidEnabled_) break;
            resetAnimation();
            // The arms must stop easing to their old pose, or step 3 of updateInner would pull
            // against the aiming.
            enableHandsAnimation_ = false;
            // With the torso at (20, 10) the shoulders are at x = 17.33 and 22.67. A touch at (20,
            // 15) is in the launcher, x = 12 means minigun, x = 30 laser, and (20, 4) flight. The
            // launcher is tested first because its box, 3 to each side, reaches past the
            // shoulders.
            if (inLauncher(objBody_->GetLocalPoint(t))) {
                // Firing leaves cState_ at kOn, so holding the finger down launches one rocket per
                // touch.
                fireMissile();
            } else if (t.x < worldPoint(kLeftShoulder).x) {
                cState_ = kMinigun;
                initLeftGun();
            } else if (t.x > worldPoint(kRightShoulder).x) {
                cState_ = kLaser;
                initLaser();
            } else {
                cState_ = kFlying;
                startFly();
            }
            break;
        default: break;
    }
    // All three targets follow the one finger; the current state decides which of them is read.
    leftTarget_ = rightTarget_ = flyTarget_ = t;
}

void HXDroid::moveAttachPointTo(const b2Vec2& t) { leftTarget_ = rightTarget_ = flyTarget_ = t; }

void HXDroid::deattach() {
    Ptr<HXDroid> keep(this);
    setIsObjectTaken(false);
    // Before the droid is enabled no weapon or flight can have started, so there is nothing to
    // stop.
    if (cState_ == kOff || !droidEnabled_) return;
    for (auto& f : fly_)
        if (f) f->setEmissionRate(0);
    // The finger can lift during take-off, while the dust is still set to run endlessly.
    stopDust();
    switch (cState_) {
        case kMinigun: stopLeftGun(); break;
        case kFlying: stopFly(); break;
        case kLaser: stopLaser(); break;
        default: break;
    }
    // Set last, since the switch above needs the old state to know what to stop.
    cState_ = kOn;
}

// ---- states -----------------------------------------------------------------------------------

void HXDroid::enableDroid() {
    enableAnimation();
    HXAudioPlayer::sharedPlayer()->playSingleSound("robot_panel_open2.wav");
    setArmTargets(kArmAngle, -kArmAngle);
    handsEasing(0.5f);
    // The state changes now, but droidEnabled_ only after kEnableDelay, which gives the animation
    // time to play.
    cState_ = kOn;
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXDroid::enableComplete), kEnableDelay);
}

void HXDroid::enableComplete(float) {
    // The schedule repeats, so the callback removes itself to run just once.
    NSObjectScheduling::unschedule(this, schedule_selector(HXDroid::enableComplete));
    droidEnabled_ = true;
}

void HXDroid::startFly() {
    flyAnimation();
    playLoopedSound(kJetsSound);
    // Exactly 0 marks the first frame of a flight; updateInner starts the take-off dust on it.
    flyTime_ = 0;
}

void HXDroid::stopFly() {
    stopLoopedSound(kJetsSound);
    // In the air the arms and startFly_ are left alone, because the landing code in updateInner
    // resets them. The rest serves a flight that ended before the droid left the ground.
    if (onAir_) return;
    runOnNode(lHandSprite_.get(), anchorTo(0.3f, 1, 0.5f));
    runOnNode(rHandSprite_.get(), anchorTo(0.3f, 0, 0.5f));
    startFly_ = true;
    setArmTargets(kArmAngle, -kArmAngle);
    handsEasing(0);
}

// Two clouds go 3 units right of the torso and two 3 units left, at a fixed height of 1.6 units.
// They follow the droid sideways but not upward.
void HXDroid::dustUpdatePosition() {
    if (!objBody_) return;
    const float x = objBody_->GetPosition().x, r = HXPTMRatio;
    for (unsigned i = 0; i < 4; ++i)
        if (dust_[i]) dust_[i]->setPosition(Point((i < 2 ? x + 3 : x - 3) * r, 1.6f * r));
}

void HXDroid::dust() {
    dustUpdatePosition();
    for (auto& d : dust_)
        if (d) {
            // The short duration is set before each restart, so the puff ends by itself.
            d->setDuration(0.05f);
            d->resetSystem();
        }
}

void HXDroid::steam(float) {
    // Each run picks its next interval, so puffs come unevenly, 5 seconds plus a random part of
    // another 5. A droid that is off still steams, but without the sound.
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXDroid::steam), 5 + 5 * Random::unit());
    for (auto& st : steam_)
        if (st) st->resetSystem();
    ++steamPuffs_;
    if (droidEnabled_) HXAudioPlayer::sharedPlayer()->playSingleSound("robot_steam" + std::to_string(Random::range(1, 3)) + ".wav");
}

// ---- the frames -------------------------------------------------------------------------------

void HXDroid::update(float) {
    // Each of the three bodies names the droid: the frame's work is done once a step.
    if (HXPhysicsWorld* w = HXPhysicsWorld::owning(HXWorld)) {
        // Without this check the pull would be applied, and the tremor damped, up to three times
        // in one step.
        if (lastFrameStep_ == w->stepCount()) return;
        lastFrameStep_ = w->stepCount();
    }
    // The force is scaled by each body's mass, so torso and arms all accelerate by kHalfGravity
    // and the joints carry no extra load from it.
    for (b2Body* b : {objBody_, lHand_, rHand_})
        if (b && b->GetType() == b2_dynamicBody) b->ApplyForceToCenter(b2Vec2(0, -kHalfGravity * b->GetMass()), true);
    // Bodies measure counter-clockwise in radians and sprites clockwise in degrees, hence the
    // minus: 0.5 rad becomes about -28.6 degrees. The tremor is added to the picture only and
    // never reaches the body.
    if (rHandSprite_ && rHand_) rHandSprite_->setRotation(handsTremorAngle_ - rHand_->GetAngle() * kAngleRadToDeg);
    if (lHandSprite_ && lHand_) lHandSprite_->setRotation(handsTremorAngle_ - lHand_->GetAngle() * kAngleRadToDeg);
    // The shake loses 5 percent a step, so about half is left after 14 steps. In flight
    // updateInner keeps setting it anew, so it dies away once the flight ends.
    handsTremorAngle_ *= 0.95f;
    // The mounted gun is an object of its own, not part of the arm, so it has to be put back in
    // place each step.
    if (Pistol* gun = leftArmGun(); gun && lHand_) gun->setPositionAndAngle(lHand_->GetWorldPoint(kMinigunPoint), lHand_->GetAngle());
}

void HXDroid::updateInner(float dt) {
    if (!objBody_) return;
    Ptr<HXDroid> keep(this);
    // 1. The ground.
    const float footY = worldPoint(kFootPoint).y;
    if (footY >= kLandedFootY) {
        onAir_ = true;
    } else if (onAir_) {
        // Reached only on the change from air to ground, so puff, sound and count come once per
        // landing.
        dust();
        onAir_ = false;
        // The next flight starts with the take-off stage again. If the droid merely brushes the
        // ground late in a flight, step 6 clears this in the same frame.
        startFly_ = true;
        // Landing while off is the arrival, which ends in a slump with folded arms; any other
        // landing springs back with the arms open.
        if (cState_ == kOff) disableAnimation();
        else groundAnimation();
        HXAudioPlayer::sharedPlayer()->playSingleSound("robot_land2.wav");
        const float a = cState_ == kOff ? kFoldedArmAngle : kArmAngle;
        setArmTargets(a, -a);
        handsEasing(0);
        ++landings_;
    }
    // 2. The jets burn what lies under the feet.
    if (onAir_ && cState_ == kFlying) {
        if (NewGrumbo* g = NewGrumbo::mainCharacter()) {
            bool hit = false;
            // Two boxes, 2 wide and 3 high, one under each foot: x from -4 to -2 and from 2 to 4,
            // y from -8 to -5 in the torso's frame.
            for (const b2Vec2& corner : {worldPoint(b2Vec2(-4, -8)), worldPoint(b2Vec2(2, -8))}) {
                b2AABB box;
                box.lowerBound = corner;
                box.upperBound = corner + b2Vec2(2, 3);
                hit = hit || g->queryAABB(box);
            }
            if (hit) {
                // Both feet are merged into one hit, so a frame counts as one burn at most.
                ++jetBurns_;
                if (HXGrumboParticleEffect* fx = g->particleEffect()) fx->setFireGrumbo(true);
                if (HXGasolineHelper* gas = HXGasolineHelper::sharedHelper()) gas->setGrumboOnFire(true);
                if (HXFreezeEffect* freeze = g->freezeEffect(); freeze && freeze->isGrumboHasEffectedParts()) freeze->breakGlaze();
            }
        }
    }
    // 3. The arms ease to their targets.
    if (enableHandsAnimation_) {
        enableHandsAnimationTime_ += dt;
        // Easing stays on after the arms arrive and so holds them at their targets until
        // attachToPoint turns it off.
        if (enableHandsAnimationTime_ > enableHandsAnimationDelay_) {
            if (rHand_) setArmAngle(rHand_, easeArm(rHand_->GetAngle(), rightArmTargetAngle_));
            if (lHand_) setArmAngle(lHand_, easeArm(lHand_->GetAngle(), leftArmTargetAngle_));
        }
    }
    // 4., 5. The weapon arms follow the finger.
    if (cState_ == kLaser && rHand_) setArmAngle(rHand_, aimLaser(rHand_->GetAngle(), rightTarget_ - worldPoint(kRightShoulder)));
    if (cState_ == kMinigun && lHand_) {
        setArmAngle(lHand_, aimMinigun(lHand_->GetAngle(), leftTarget_ - worldPoint(kLeftShoulder)));
        // The recoil shake pauses while the gun reloads.
        if (Pistol* gun = leftArmGun()) {
            // didFireGun_ is a latch: each branch runs once per change of didReload(), so the
            // endless shake is not started afresh every frame. initLeftGun clears it, which means
            // the first change to act is the gun needing a reload.
            if (!gun->didReload() && !didFireGun_) {
                didFireGun_ = true;
                if (lHandSprite_) lHandSprite_->stopAllActions();
            } else if (gun->didReload() && didFireGun_) {
                didFireGun_ = false;
                if (lHandSprite_)
                    lHandSprite_->runAction(QKRepeatForever::actionWithAction(
                                                QKSequence::actionOneTwo(anchorTo(0.05f, 0.95f, 0.5f).get(),
                                                                         anchorTo(0.05f, 1, 0.5f).get())
                                                    .get())
                                                .get());
            }
        }
    }
    // 6. The flight.
    if (cState_ == kFlying) {
        // Take-off from the ground is moved by position. Each frame closes 5 * dt of the gap to
        // kTakeOffFootY, a twelfth at 60 frames a second: a gap of 2 lifts the droid by 0.17
        // first, then by less.
        if (flyTime_ < kTakeOffTime && startFly_) {
            if (flyTime_ == 0)
                for (auto& d : dust_)
                    if (d) {
                        d->setDuration(kQKParticleDurationInfinity);
                        d->resetSystem();
                    }
            dustUpdatePosition();
            b2Vec2 pos = objBody_->GetPosition();
            pos.y += 5 * dt * (kTakeOffFootY - footY);
            objBody_->SetTransform(pos, objBody_->GetAngle());
            // The speed is zeroed so that the pull from update cannot build up during the lift and
            // come out when free flight begins.
            objBody_->SetLinearVelocity(b2Vec2(0, 0));
        } else {
            // Runs on the first frame of free flight, whether the take-off time has run out or the
            // flight began in the air after a landing cleared nothing.
            if (startFly_) {
                setArmTargets(kFoldedArmAngle, -kFoldedArmAngle);
                handsEasing(0);
                startFly_ = false;
                stopDust();
            }
            for (auto& f : fly_)
                if (f && f->life() > 0) f->setEmissionRate(static_cast<float>(f->totalParticles()) / f->life());
            // The rate is set to the count of particles over their life, so 100 particles living
            // 0.5 seconds give 200 a second and keep the system full. The check on life avoids
            // dividing by zero.
            const b2Vec2 v = flightVelocity(objBody_->GetLinearVelocity(), flyTarget_ - objBody_->GetPosition(), dt,
                                            HXWorld ? HXWorld->GetGravity() : b2Vec2(0, 0));
            // All three bodies get the same velocity; if the torso alone were driven, the joints
            // would have to drag the arms along.
            for (b2Body* b : {objBody_, lHand_, rHand_}) {
                if (!b || b->GetType() == b2_staticBody) continue;
                if (v.LengthSquared() > 0) b->SetAwake(true);
                b->SetLinearVelocity(v);
            }
            // The arm pictures lean with sideways speed: 20 units a second gives 4 degrees.
            handsTremorAngle_ = v.x / 5;
        }
        // Advanced at the end, so the first frame of a flight still sees 0.
        flyTime_ += dt;
    }
    // 7. Idleness.
    if (droidEnabled_ && !isObjectTaken()) updateInactivity(dt);
}

void HXDroid::updateInactivity(float dt) {
    inactivityTime_ += dt;
    if (inactivityTime_ > kIdleTime) {
        inactivityTime_ = 0;
        // Brings the parts back to rest 0.6 seconds later, so fidgets do not add up into an odd
        // pose.
        NSObjectScheduling::scheduleInterval(this, schedule_selector(HXDroid::resetAnimationOnce), 0.6f);
        const int count = Random::range(1, 3);
        for (int i = 0; i < count; ++i) {
            playMoveSound();
            // The same number can come up twice; the later call stops the earlier one's action on
            // that part.
            runFidget(Random::range(0, 10));
        }
    }
    // This delay runs down only while the droid is enabled and not held, because the method is
    // called only then.
    soundDelay_ -= dt;
    if (soundDelay_ < 0) {
        soundDelay_ = 3 + 3 * Random::unit();
        HXAudioPlayer::sharedPlayer()->playSingleSound("robot00" + std::to_string(Random::range(1, 13)) + ".wav");
    }
}

void HXDroid::runFidget(int move) {
    // Each move is a toggle: a part at rest is shifted and a shifted one goes back. With the head
    // at 0, move 2 turns it to 15 degrees, and a later 2 or 3 returns it to 0. Positions are
    // compared with a small tolerance, as actions may end a little off.
    const float s = s_, d = 0.2f * Random::unit();
    auto go = [d](QKNode* n, const Ptr<QKFiniteTimeAction>& a) {
        if (!n) return;
        n->stopAllActions();
        runOnNode(n, droidAfter(d, a.get()));
    };
    ++fidgets_;
    switch (move) {
        case 0: go(lHandSprite_.get(), anchorTo(0.6f, lHandSprite_->anchorPoint().x < 1 ? 1.0f : 0.9f, 0.5f)); break;
        case 1: go(rHandSprite_.get(), anchorTo(0.6f, rHandSprite_->anchorPoint().x > 0 ? 0.0f : 0.1f, 0.5f)); break;
        case 2:
        case 3: {
            const float turn = std::fabs(sHead_->rotation()) <= 0.1f ? (move == 2 ? 15.0f : -15.0f) : 0.0f;
            go(sHead_.get(), QKRotateTo::actionWithDurationAngle(0.3f, turn));
            break;
        }
        case 4: {
            const bool off = std::fabs(leftPlecho_->position().y - 100 * s) > 2;
            go(leftPlecho_.get(), moveToXY(0.1f, -80 * s, off ? 100 * s : 90 * s));
            break;
        }
        case 5:
        case 6: {
            QKSprite* sh = move == 5 ? leftPlecho_.get() : rightPlecho_.get();
            const float x = move == 5 ? -80 * s : 80 * s;
            const bool off = std::fabs(sh->position().y - 100 * s) > 1;
            go(sh, moveToXY(0.4f, x, off ? 100 * s : 110 * s));
            break;
        }
        case 7: {
            const bool off = std::fabs(rightPlecho_->position().y - 100 * s) > 1;
            go(rightPlecho_.get(), moveToXY(0.4f, 80 * s, off ? 100 * s : 90 * s));
            break;
        }
        case 8: {
            // Rest height here is 160, the raised place that enableAnimation gives the launcher,
            // not the 110 it is built at.
            const bool off = std::fabs(rocketNode_->position().y - 160 * s) > 1;
            go(rocketNode_.get(), moveToXY(0.4f, 0, off ? 160 * s : 150 * s));
            break;
        }
        case 9: {
            // Both leg nodes get the same y so that the chest moves with the legs.
            const float y = std::fabs(legNode_->position().y) > 1 ? 0 : -10 * s;
            go(legNode_.get(), moveToXY(0.4f, 0, y));
            go(legNodeUp_.get(), moveToXY(0.4f, 0, y));
            break;
        }
        case 10: {
            const float y = std::fabs(chestNode_->position().y) > 1 ? 0 : -10 * s;
            go(chestNode_.get(), moveToXY(0.4f, 0, y));
            break;
        }
        default: break;
    }
}

// ---- animations ---------------------------------------------------------------------------------

void HXDroid::raiseRocket(QKSprite* rocket, float delay) {
    const float s = s_;
    // Overshoots and settles: up 45, down 5, 40 in all. A front rocket at -48 ends at -8 when s_
    // is 1. The moves are relative, so a rocket that has already been raised would climb further.
    runOnNode(rocket, droidAfter(delay, QKSequence::actionOneTwo(moveByXY(0.2f, 0, 45 * s).get(), moveByXY(0.1f, 0, -5 * s).get()).get()));
}

void HXDroid::enableAnimation() {
    const float s = s_;
    // The button's endless pulse and any unfinished slump must stop first, or they would go on
    // changing the same parts.
    stop({leftEye_.get(), rightEye_.get(), bodyButton_.get(), legNode_.get(), legNodeUp_.get(), chestNode_.get(),
          armNode_.get(), headNode_.get(), lHandSprite_.get(), rHandSprite_.get(), rocketNode_.get()});
    for (auto& r : rockets_) r->stopAllActions();
    for (QKSprite* eye : {leftEye_.get(), rightEye_.get()})
        runOnNode(eye, QKRepeat::actionWithActionTimes(QKSequence::actionOneTwo(QKFadeOut::actionWithDuration(0.05f).get(),
                                                                          QKFadeIn::actionWithDuration(0.05f).get())
                                                     .get(),
                                                 5));
    runOnNode(bodyButton_.get(), QKFadeIn::actionWithDuration(0.2f));
    // The delays stage the waking: legs, then arms' node and head, arm sprites at 1.3 seconds,
    // launcher at 1.6, front rockets at 1.8 as it arrives, back rockets at 2. The moves go to
    // fixed places, so they undo the slump of disableAnimation however far it got.
    runOnNode(legNode_.get(), droidAfter(0.1f, moveToXY(0.2f, 0, 0).get()));
    runOnNode(legNodeUp_.get(), droidAfter(0.1f, moveToXY(0.2f, 0, 0).get()));
    runOnNode(chestNode_.get(), moveToXY(0.2f, 0, 0));
    runOnNode(armNode_.get(), droidAfter(0.2f, moveToXY(0.2f, 0, 0).get()));
    runOnNode(headNode_.get(), droidAfter(0.3f, moveToXY(0.2f, 0, 0).get()));
    runOnNode(lHandSprite_.get(), droidAfter(1.3f, anchorTo(0.3f, 1, 0.5f).get()));
    runOnNode(rHandSprite_.get(), droidAfter(1.3f, anchorTo(0.3f, 0, 0.5f).get()));
    runOnNode(rocketNode_.get(), droidAfter(1.6f, moveToXY(0.2f, 0, 160 * s).get()));
    for (unsigned i = 0; i < rockets_.size(); ++i) raiseRocket(rockets_[i].get(), i < 4 ? 1.8f : 2.0f);
    // Replaces the random wait with 2 seconds, so the first steam comes as the last rockets rise.
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXDroid::steam), 2.0f);
}

void HXDroid::disableAnimation() {
    const float s = s_;
    stopLoopedSound(kFlySound);
    const std::pair<QKNode*, float> nodes[] = {
        {legNode_.get(), 0}, {legNodeUp_.get(), 0}, {chestNode_.get(), 0.1f}, {armNode_.get(), 0.2f}, {headNode_.get(), 0.2f}};
    // Each part drops, waits, rises part of the way and settles lower. In units of s_ the legs end
    // at -12 + 8 - 3 = -7, the chest at -10 and the head at -9. As the nodes are nested, the head
    // sinks by 26 in all.
    for (unsigned i = 0; i < 5; ++i) {
        const bool legs = i < 2;
        const float up = legs ? 8 * s : 5 * s;
        const float settle = i < 3 ? -3 * s : -2 * s;
        runOnNode(nodes[i].first,
            droidAfter(nodes[i].second, QKSequence::actions({moveByXY(0.1f, 0, -12 * s).get(), QKDelayTime::actionWithDuration(0.3f).get(),
                                                        moveByXY(0.3f, 0, up).get(), QKDelayTime::actionWithDuration(0.6f).get(),
                                                        moveByXY(0.2f, 0, settle).get()})
                                       .get()));
    }
}

void HXDroid::groundAnimation() {
    const float s = s_;
    stop({footNode_.get(), legNode_.get(), chestNode_.get()});
    runOnNode(footNode_.get(), moveToXY(0.1f, 0, 0));
    for (QKNode* n : {legNode_.get(), legNodeUp_.get()})
        runOnNode(n, QKSequence::actions({moveToXY(0.1f, 0, -10 * s).get(), moveToXY(0.1f, 0, 5 * s).get(), moveToXY(0.1f, 0, 0).get()}));
    runOnNode(chestNode_.get(), QKSequence::actions({moveToXY(0.1f, 0, -5 * s).get(), moveToXY(0.1f, 0, 3 * s).get(), moveToXY(0.1f, 0, 0).get()}));
    // If the feet touch ground in mid-flight, the arm sprites keep the pose flyAnimation gave
    // them.
    if (cState_ != kFlying) {
        stop({lHandSprite_.get(), rHandSprite_.get()});
        runOnNode(lHandSprite_.get(), anchorTo(0.3f, 1, 0.5f));
        runOnNode(rHandSprite_.get(), anchorTo(0.3f, 0, 0.5f));
    }
}

void HXDroid::flyAnimation() {
    const float s = s_;
    playMoveSound();
    stop({footNode_.get(), legNode_.get(), chestNode_.get(), lHandSprite_.get(), rHandSprite_.get()});
    // From the ground the feet hop twice, in 0.6 seconds, to go with the take-off stage; in the
    // air one 0.4-second swing is enough.
    if (startFly_)
        runOnNode(footNode_.get(), QKSequence::actions({moveToXY(0.1f, 0, 15 * s).get(), moveToXY(0.2f, 0, 0).get(),
                                                  moveToXY(0.2f, 0, 10 * s).get(), moveToXY(0.1f, 0, 0).get()}));
    else
        runOnNode(footNode_.get(), QKSequence::actions({moveToXY(0.1f, 0, 15 * s).get(), moveToXY(0.3f, 0, 0).get()}));
    for (QKNode* n : {legNode_.get(), legNodeUp_.get()})
        runOnNode(n, QKSequence::actions({moveToXY(0.1f, 0, -10 * s).get(), moveToXY(0.3f, 0, 0).get()}));
    runOnNode(chestNode_.get(), QKSequence::actions({moveToXY(0.1f, 0, -5 * s).get(), moveToXY(0.3f, 0, 0).get()}));
    runOnNode(lHandSprite_.get(), anchorTo(0.3f, 0.9f, 0.5f));
    runOnNode(rHandSprite_.get(), anchorTo(0.3f, 0.1f, 0.5f));
}

void HXDroid::resetAnimation() {
    const float s = s_;
    playMoveSound();
    stop({lHandSprite_.get(), rHandSprite_.get(), sHead_.get(), leftPlecho_.get(), rightPlecho_.get(), rocketNode_.get(),
          legNode_.get(), legNodeUp_.get(), chestNode_.get()});
    // Each part gets its own random delay, so they do not all snap back together.
    auto later = [](QKNode* n, const Ptr<QKFiniteTimeAction>& a) { runOnNode(n, droidAfter(0.2f * Random::unit(), a.get())); };
    later(lHandSprite_.get(), anchorTo(0.3f, 1, 0.5f));
    later(rHandSprite_.get(), anchorTo(0.2f, 0, 0.5f));
    later(sHead_.get(), QKRotateTo::actionWithDurationAngle(0.15f, 0));
    later(leftPlecho_.get(), moveToXY(0.2f, -80 * s, 100 * s));
    later(rightPlecho_.get(), moveToXY(0.2f, 80 * s, 100 * s));
    // The launcher returns to its raised height, so this pose fits a droid that has been switched
    // on.
    later(rocketNode_.get(), moveToXY(0.2f, 0, 160 * s));
    for (QKNode* n : {legNode_.get(), legNodeUp_.get(), chestNode_.get()}) later(n, moveToXY(0.2f, 0, 0));
}

void HXDroid::resetAnimationOnce(float) {
    // Taken off the schedule first, so it runs once for each bout of idling.
    NSObjectScheduling::unschedule(this, schedule_selector(HXDroid::resetAnimationOnce));
    resetAnimation();
}

// ---- the laser ------------------------------------------------------------------------------------

void HXDroid::initLaser() {
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXDroid::fireLaser), 0.02f);
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXDroid::caclulateLaserTarget), 0.01f);
    // Sets the beam's length before it is shown, so no stale beam appears. Damage and money are
    // scaled by dt, so this call with 0 adds none.
    caclulateLaserTarget(0);
    playLoopedSound(kLaserSound);
    if (rightArmShot_) rightArmShot_->setVisible(true);
    if (rightArmLaser_) rightArmLaser_->setVisible(true);
    if (laserSystem_) laserSystem_->resetSystem();
    if (fireLaser_) fireLaser_->resetSystem();
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (!g) return;
    // An action left from an earlier burst is taken out of the doll's queue before its pointer is
    // replaced.
    dropRunningAction();
    runningAction_ = make<HXGrumboActionRunning>();
    if (!runningAction_->initDefaultWithGrumbo(g)) {
        runningAction_ = nullptr;
        return;
    }
    // Positive when the doll is to the right of the droid: a doll at x = 30 and a droid at 20 give
    // 10.
    if (g->body() && objBody_) runningAction_->setFirstMoveActionDirection(g->body()->GetPosition().x - objBody_->GetPosition().x);
    if (HXGrumboActionManager* actions = g->actionManager()) {
        actions->cleanInactivityActions();
        actions->enqueueAction(runningAction_.get());
    }
}

// Clears the pointer after dequeuing, so a second call, such as from the destructor after
// stopLaser, does nothing.
void HXDroid::dropRunningAction() {
    if (!runningAction_) return;
    if (NewGrumbo* g = NewGrumbo::mainCharacter())
        if (HXGrumboActionManager* actions = g->actionManager()) actions->dequeueAction(runningAction_.get());
    runningAction_ = nullptr;
}

void HXDroid::stopLaser() {
    NSObjectScheduling::unschedule(this, schedule_selector(HXDroid::fireLaser));
    NSObjectScheduling::unschedule(this, schedule_selector(HXDroid::caclulateLaserTarget));
    stopLoopedSound(kLaserSound);
    if (rightArmShot_) rightArmShot_->setVisible(false);
    if (rightArmLaser_) rightArmLaser_->setVisible(false);
    if (laserSystem_) laserSystem_->stopSystem();
    if (fireLaser_) fireLaser_->stopSystem();
    dropRunningAction();
}

void HXDroid::fireLaser(float) {
    int i = Random::range(0, 2);
    // Never shows the same flash twice in a row: a repeat moves on by one or two places of three.
    // After 2, another 2 becomes 0 or 1.
    if (i == lastMuzzleIndex_) i = (i + 1 + Random::range(0, 1)) % 3;
    lastMuzzleIndex_ = i;
    if (rightArmShot_) rightArmShot_->setDisplayFrameByName("FX_Grumbobot_LAZER-muzzleflash_" + std::to_string(i) + ".png");
}

void HXDroid::caclulateLaserTarget(float dt) {
    if (!rHand_ || !HXWorld) return;
    MyRayCastCallback ray;
    // The ray follows the arm body's own positive x, so it hits where the arm points now and not
    // where the finger is.
    b2WorldRayCast(HXWorld, &ray, rHand_->GetWorldPoint(b2Vec2(kLaserStart, 0)), rHand_->GetWorldPoint(b2Vec2(kLaserReach, 0)));
    // When nothing is hit the beam and burn keep their last shape, and nothing is damaged or lit.
    if (!ray.m_fixture) return;
    const float r = HXPTMRatio;
    const Point P(ray.m_point.x * r, ray.m_point.y * r);
    Point S = P;
    float H = 0;
    if (rightArmLaser_) {
        H = rightArmLaser_->contentSize().height;
        // The beam's start in layer coordinates, the same space as P. With no beam sprite S stays
        // equal to P and the length is 0.
        S = rightArmLaser_->convertToWorldSpace(Point(0, H / 2));
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) S = layer->convertToNodeSpace(S);
    }
    // A hit behind the drawn start would turn the beam backward. With S at x = 300 and P at 280, E
    // becomes S and the length 0.
    const Point E = P.x < S.x ? S : P;
    const float A = std::hypot(E.x - S.x, E.y - S.y);
    beamLength_ = A;
    if (rightArmLaser_) {
        const std::array<Point, 6> v = beamVertices(A, H);
        cppArray<Point> points(6);
        for (const Point& p : v) points.append(p);
        rightArmLaser_->setVertices(points);
    }
    if (laserSystem_) laserSystem_->setLimitX(A - 2 * r);
    if (fireLaser_) fireLaser_->setCenterOfGravity(E);
    b2Body* part = ray.m_fixture->GetBody();
    const GameObjectData* d = HXBodyData(part);
    // userInfo is cast without a run-time check further down, so this type test has to come first.
    if (d && d->type == kGameObjectDataTypeCharacterPart)
        if (auto* g = dynamic_cast<NewGrumbo*>(d->handler)) {
            ++laserHits_;
            if (const auto* info = static_cast<const GrumboPartInfo*>(d->userInfo); info && info->oldSnow) info->oldSnow->meltAll();
            if (HXFreezeEffect* freeze = g->freezeEffect(); freeze && freeze->isGrumboHasEffectedParts())
                freeze->removeGlazeWithAnimationDuration(1.0f);
            // Money and damage are rates per second: a hundred calls of 0.01 add up to kLaserMoney
            // and kLaserDamage once, whatever the timer's interval.
            if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) stats->addMoneyWithLevel(dt * kLaserMoney, gradeLevel_);
            g->applyDamageFromElementCategory(dt * kLaserDamage, "Fire");
            if (HXGrumboDamageHandler* damage = g->grumboDamageHandler()) {
                // The offset from the part's origin is in world axes and is turned into pixels;
                // the part's own rotation is not taken out.
                const b2Vec2 rel = ray.m_point - part->GetPosition();
                damage->applyBurnDamageToGrumboPartWithPositionWithAngle(part, Point(rel.x * r, rel.y * r), 360 * Random::unit());
            }
        }
    // Done for any surface the ray hits, not just the doll, so the beam can light gasoline on the
    // ground.
    if (HXGasolineHelper* gas = HXGasolineHelper::sharedHelper()) gas->setFireInPosition(E);
}

// ---- the minigun ------------------------------------------------------------------------------------

void HXDroid::initLeftGun() {
    if (!lHand_) return;
    const b2Vec2 at = lHand_->GetWorldPoint(kMinigunPoint);
    HXObjectFactory* factory = HXObjectFactory::sharedFactory();
    Ptr<HXGameObject> gun = factory && !leftArmGunName_.empty() ? factory->createPistolObjectPositionTarget(leftArmGunName_, at, lHand_)
                                                                : Ptr<HXGameObject>();
    auto* pistol = dynamic_cast<Pistol*>(gun.get());
    // The state is already kMinigun by now, so without a gun the arm still follows the finger but
    // nothing shoots. stopLeftGun copes with the empty slot.
    if (!pistol) {
        QKLogLine("HXDroid: the gun \"" + leftArmGunName_ + "\" makes no minigun");
        return;
    }
    leftArmGun_ = gun;
    didFireGun_ = false;
    pistol->setPositionAndAngle(at, lHand_->GetAngle());
    // Switched off while the gun is mounted; stopLeftGun turns it on again before letting the gun
    // go.
    pistol->setTrajectoryAnimated(false);
}

void HXDroid::stopLeftGun() {
    if (lHandSprite_) {
        lHandSprite_->stopAllActions();
        runOnNode(lHandSprite_.get(), anchorTo(0.1f, 1, 0.5f));
    }
    Ptr<Object> held = leftArmGun_;
    // The member is cleared first while a local reference keeps the gun alive, so code run by its
    // removal finds no mounted gun here.
    leftArmGun_ = nullptr;
    if (auto* gun = dynamic_cast<Pistol*>(held.get())) {
        gun->setTrajectoryAnimated(true);
        gun->objectWillRemoveFromCache();
    }
}

// ---- the rockets ------------------------------------------------------------------------------------

void HXDroid::fireMissile() {
    // Takes the first visible rocket, so the front row empties before the back row.
    auto it = std::find_if(rockets_.begin(), rockets_.end(), [](const Ptr<QKSprite>& r) { return r->visible(); });
    if (it == rockets_.end()) return;
    HXObjectFactory* factory = HXObjectFactory::sharedFactory();
    // Checked before the rocket is hidden, so a missing definition costs no rocket.
    if (!factory || !factory->isDefinitionExistsWithName(kRocketDefinition)) {
        QKLogLine(std::string("HXDroid: no rocket definition \"") + kRocketDefinition + "\": the launcher keeps its rockets");
        return;
    }
    QKSprite* rocket = it->get();
    rocket->disappear();
    // The rocket's anchor point in its own pixels, taken through world to layer space and divided
    // by HXPTMRatio, so the new object appears where the picture was.
    Point at = rocket->convertToWorldSpace(Point(rocket->contentSize().width * rocket->anchorPoint().x,
                                                 rocket->contentSize().height * rocket->anchorPoint().y));
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) at = layer->convertToNodeSpace(at);
    if (factory->createNewObjectInPosition(kRocketDefinition, b2Vec2(at.x / HXPTMRatio, at.y / HXPTMRatio))) ++rocketsFired_;
    // Reloading waits until the launcher is empty; there is no topping up after single shots.
    if (rocketsLoaded() == 0) NSObjectScheduling::scheduleInterval(this, schedule_selector(HXDroid::reloadRockets), kReloadDelay);
    const float s = s_;
    rocketNode_->stopAllActions();
    runOnNode(rocketNode_.get(), QKSequence::actionOneTwo(moveToXY(0.1f, 0, 150 * s).get(), moveToXY(0.15f, 0, 160 * s).get()));
}

void HXDroid::reloadRockets(float) {
    NSObjectScheduling::unschedule(this, schedule_selector(HXDroid::reloadRockets));
    // The rockets were left 40 * s_ above rest by the last raise, so they go back down before
    // being raised again. The back row follows 0.2 seconds after the front.
    placeRocketsAtRest();
    for (unsigned i = 0; i < rockets_.size(); ++i) {
        rockets_[i]->stopAllActions();
        rockets_[i]->setVisible(true);
        raiseRocket(rockets_[i].get(), i < 4 ? 0 : 0.2f);
    }
}

// ---- contacts and the registry -------------------------------------------------------------------------

void HXDroid::handleBeginContact(b2Contact* contact) {
    HXPhysicsWorld* w = HXPhysicsWorld::owning(HXWorld);
    // Only the bottom edge of the world shakes the screen, not the doll or other objects.
    if (!contact || !w || !objBody_ || getCollidedFixture(contact) != w->groundEdge(kEdgeSideBottom)) return;
    const float vy = objBody_->GetLinearVelocity().y;
    float amplitude = 0;
    // A droid that is off gives a fixed shake of 0.3 units. Otherwise only a fall faster than 10
    // counts: vy = -20 gives 0.2 units, and -10 or slower gives none.
    if (cState_ == kOff) amplitude = 0.3f * HXPTMRatio;
    else if (vy < -10) amplitude = -0.01f * vy * HXPTMRatio;
    if (amplitude <= 0) return;
    lastShake_ = amplitude;
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addShakeWithAmplitudeAndDampTime(Point(amplitude, 0), 1);
}

void HXDroid::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold*) {
    if (!contact) return;
    b2Fixture* other = getCollidedFixture(contact);
    if (!other) return;
    HXPhysicsWorld* w = HXPhysicsWorld::owning(HXWorld);
    // Lets the arriving droid, which starts outside the world, pass the top edge; in its other
    // states that edge stops it.
    const bool throughTop = cState_ == kOff && w && other == w->groundEdge(kEdgeSideTop);
    NewGrumbo* g = NewGrumbo::mainCharacter();
    b2Body* body = other->GetBody();
    // In the air it flies through loose dynamic bodies but still collides with the doll's main
    // body. With no main character every dynamic body lets it through.
    const bool throughLoose = onAir_ && body->GetType() == b2_dynamicBody && !(g && body == g->body());
    // Box2D switches the contact back on for the next step, so the choice is made afresh each time
    // and ends when the condition does.
    if (throughTop || throughLoose) contact->SetEnabled(false);
}

void HXDroid::controllerWillChangeTo(const std::string*) {
    // The registry may drop its reference during the removal, so one is held until the method
    // returns.
    Ptr<HXDroid> keep(this);
    // All it started stops with it.
    if (cState_ == kMinigun) stopLeftGun();
    else if (cState_ == kLaser) stopLaser();
    else if (cState_ == kFlying) stopLoopedSound(kJetsSound);
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache()) registry->removeObjectAnimated(this, true);
}

void HXDroid::objectWillRemoveFromCache() {
    // The timers call back into this object, so they have to be gone before it leaves the game.
    // The three loops are stopped whatever the state, since removal can come at any moment.
    NSObjectScheduling::unscheduleAllSelectors(this);
    NSObjectScheduling::stopAllActions(this);
    stopLoopedSound(kLaserSound);
    stopLoopedSound(kJetsSound);
    stopLoopedSound(kFlySound);
}
