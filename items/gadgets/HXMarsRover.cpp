/*
 * Builds a wheeled vehicle from eleven Box2D bodies held by free, sprung and servo joints, and
 * lets fingers drag it, launch rockets, sweep a laser or aim a gun. attachToPoint chooses the work
 * from the place touched and records it in curState_, moveAttachPointTo feeds it, and endWork
 * undoes it after the last finger lifts. Aiming turns hidden twin sprites and copies their
 * rotation into joint limits; the visible sprites then follow the bodies. Sprites must exist
 * before bodies, and bodies before joints. The destruction callbacks clear pointers to lost bodies
 * and joints, so later calls test for null.
 */
#include "items/gadgets/HXMarsRover.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboActionJumpToSide.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboDamageHandler.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXObjectFactory.h"
#include "core/HXPhysicsWorld.h"
#include "core/TzoShapeCache.h"
#include "core/b2Additions.h"
#include "damage/HXBruise.h"
#include "damage/HXFreezeEffect.h"
#include "damage/HXOldSnowEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKBlend.h"
#include "engine/QKDirector.h"
#include "engine/QKSpriteFrame.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/framework/HXGasolineHelper.h"
#include "items/framework/HXLaserParticleSystem.h"
#include "items/gadgets/HXRideSupport.h"
#include "items/weapons/MyRayCastCallback.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

GRUMBO_REGISTER_CLASS(HXMarsRover, HXGameObject);

namespace {
// Metres in the frame of the body that each point is used with: the hull for the handle and both
// launch points, pistol_ for kGunPoint and laser_ for kLaserStart. They turn with that body, so
// they go through GetWorldPoint before use.
const b2Vec2 kHandle(-1.3f, -0.8f);
const b2Vec2 kGunPoint(-0.8f, 1.0f);
const b2Vec2 kLaserStart(-1.95f, 1.3f);
const b2Vec2 kLaunchEven(2.03f, 1.2f), kLaunchOdd(1.2f, 0.9f);
const b2Vec2 kRecoilPoint(2.2f, -0.2f);  // where each rocket kicks the hull, in its own frame
const char* const kMoveSounds[] = {"robot_move1.wav", "robot_move2.wav", "robot_move3.wav",
                                   "robot_move4.wav", "robot_move5.wav", "robot_move6.wav"};
// Bands of aiming error in degrees, low end first. While the error lies inside its band
// aimRotation leaves the head as it is, so a head that follows the character holds still there.
constexpr float kLaserWindow[2] = {-90, -60};
constexpr float kGunWindow[2] = {-75, -50};

// Plain pointers in order of construction, owned elsewhere. The constructor appends and the
// destructor erases, so liveRover gives the newest rover that still exists, or null when there is
// none.
std::vector<HXMarsRover*>& rovers() {
    static std::vector<HXMarsRover*> list;
    return list;
}
std::string randomMoveSound() { return kMoveSounds[Random::range(0, 5)]; }
// One correction is enough, because the input is the difference of two atan2 results and lies
// within -360 to 360. For example 170 - (-170) = 340 becomes -20, the short way round.
float wrap180(float m) {
    if (m > 180) m -= 360;
    else if (m < -180) m += 360;
    return m;
}
}  // namespace

HXMarsRover* HXMarsRover::liveRover() { return rovers().empty() ? nullptr : rovers().back(); }

HXMarsRover::HXMarsRover() { rovers().push_back(this); }

HXMarsRover::~HXMarsRover() {
    auto& list = rovers();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The listener goes before the bodies do, so the world does not call back into a rover that is
    // being destroyed. destroyedAllBodies then clears the pointers itself.
    if (listening_)
        if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld)) world->removeDestructionListener(this);
    stopPistolShoting();
    destroyedAllBodies();
}

// ---- building ----------------------------------------------------------------------------------

bool HXMarsRover::initWithDictionaryPosition(const Dictionary*, const b2Vec2&) {
    // The dictionary and the position passed in are both ignored: the rover starts at 0.7 of the
    // world's width and at the height of the world's centre. Without a world it fails before it
    // has made any sprite or body.
    if (!HXGameObject::init()) return false;
    if (!HXWorld) {
        QKLogLine("HXMarsRover: no world, no rover");
        return false;
    }
    isShouldPlayNewSound_ = true;
    laserMovingSoundName_ = randomMoveSound();
    curState_ = kIdle;
    rocketCount_ = 0;
    const QKDirector* director = QKDirector::sharedDirector();
    s_ = director ? director->contentScaleFactor() : 1.0f;
    // A character at or beyond 0.7 of the centre's x has its current action replaced by a jump to
    // the side. With the centre at x = 20 the limit is 14. A character without a body or an action
    // manager is left alone.
    if (NewGrumbo* g = NewGrumbo::mainCharacter())
        if (g->body() && g->body()->GetPosition().x >= 0.7f * HXWorldCenter.x)
            if (HXGrumboActionManager* actions = g->actionManager()) {
                auto jump = make<HXGrumboActionJumpToSide>();
                if (jump->initWithGrumboAndDirection(g, -5.0f, 4.0f)) actions->replaceCurrentAction(jump.get());
            }
    // This order matters: makeBody stores sprite pointers in the body data, createJoints needs
    // every body, and setGravScale reaches only bodies that already exist.
    createSprites();
    initMarsRoverInPosition(b2Vec2(0.7f * HXWorldSize.x, HXWorldCenter.y));
    createJoints();
    setGravScale(kGravityScale);
    if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld)) {
        world->addDestructionListener(this);
        // Remembers that the listener was really added, so the destructor removes it only in that
        // case.
        listening_ = true;
    }
    // The lambda holds a bare this, so the entry must not outlive the rover.
    dumpEntry_ = StateDumpEntry("vehicles", "rover", [this] { return dumpJson(); });
    return true;
}

Ptr<QKSprite> HXMarsRover::sprite(const char* frame, QKNode* parent, int z, Point at, Point anchor) {
    Ptr<QKSprite> s = QKSprite::spriteWithSpriteFrameName(frame);
    if (!s) {
        // An empty sprite stands in for a missing frame, so the result is not null and callers can
        // use it as a parent or hide it without a test. With a null parent the sprite is made but
        // hangs in no tree.
        QKLogLine(std::string("HXMarsRover: no sprite frame ") + frame);
        s = make<QKSprite>();
    }
    s->setAnchorPoint(anchor);
    s->setPosition(at);
    if (parent) parent->addChildZ(s.get(), z);
    return s;
}

void HXMarsRover::createSprites() {
    const float s = s_;
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    const Point mid(0.5f, 0.5f);
    bodySprite_ = sprite("MarsRoverBody.png", layer, 600, Point(), mid);
    leftWheelSprite_ = sprite("MarsRoverWheel.png", layer, 630, Point(), mid);
    centrWheelSprite_ = sprite("MarsRoverWheel.png", layer, 630, Point(), mid);
    rightWheelSprite_ = sprite("MarsRoverWheel.png", layer, 630, Point(), mid);
    suspensionBigSprite_ = sprite("MarsRoverBodyBIgJoint.png", layer, 620, Point(), mid);
    suspensionSmallSprite_ = sprite("MarsRoverBodySmallJoint.png", layer, 610, Point(), mid);
    pistolJointSprite_ = sprite("MarsRoverLaserJoint.png", layer, 595, Point(), mid);
    laserJointSprite1_ = sprite("MarsRoverPistolJoint1.png", bodySprite_.get(), -1, Point(0, 23 * s), Point(0.84375f, 0.70588f));
    laserJointSprite2_ = sprite("MarsRoverPistolJoint2.png", laserJointSprite1_.get(), -1, Point(5.5f * s, 6.0f * s), Point(0.5f, 0.1f));
    // Frame names and member names are crossed: laserSprite_ draws MarsRoverPistol.png and
    // pistolSprite_ draws MarsRoverLaser.png. The joint frames and the shape names given to
    // makeBody are paired the same way, so go by the member when changing one.
    laserSprite_ = sprite("MarsRoverPistol.png", laserJointSprite2_.get(), -1, Point(7 * s, 25 * s), Point(0.73f, 0.086f));
    // A hidden twin with the same parent, place and anchor as the visible head. aimHead turns the
    // twin at once to the wanted angle and measures on it, while the visible head shows where the
    // physical body has got to.
    laserSpriteFake_ = sprite("MarsRoverPistol.png", laserJointSprite2_.get(), -1, Point(7 * s, 25 * s), Point(0.73f, 0.086f));
    laserSpriteFake_->setVisible(false);
    pistolSprite_ = sprite("MarsRoverLaser.png", pistolJointSprite_.get(), -1, Point(7 * s, 37 * s), Point(0.7133f, 0.146f));
    pistolSpriteFake_ = sprite("MarsRoverLaser.png", pistolJointSprite_.get(), -1, Point(7 * s, 37 * s), Point(0.7133f, 0.146f));
    pistolSpriteFake_->setVisible(false);
    for (const Ptr<QKSprite>& n : {bodySprite_, leftWheelSprite_, centrWheelSprite_, rightWheelSprite_, suspensionBigSprite_,
                                   suspensionSmallSprite_, laserJointSprite2_, laserJointSprite1_, pistolJointSprite_})
        addNode(n.get());
    // The laser: muzzle flash, beam, stream and burn.
    const Size head = laserSprite_->contentSize();
    laserShot_ = sprite("FX_Grumbobot_LAZER-muzzleflash_0.png", laserSprite_.get(), 2, Point(), Point(1.0f, 0.5f));
    laserShot_->setFlipX(true);
    laserShot_->setPosition(Point(laserShot_->contentSize().width * 0.25f, head.height * 0.77f));
    laserShot_->setBlendType(QKBlendAdditive);
    laserShot_->setVisible(false);
    const char* beamFrame = "FX_Grumbobot_LAZER_0.png";
    if (QKSpriteFrame* frame = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(beamFrame)) {
        const float h = frame->originalSize().height;
        cppArray<Point> tex(6);
        // Three pairs of points along the beam, at its start, middle and end, in triangle strip
        // order. The vertices set in caclulateLaserTarget and the colours below must keep this
        // same order.
        for (Point t : {Point(0, 0), Point(0, h), Point(0.5f, 0), Point(0.5f, h), Point(1, 0), Point(1, h)}) tex.append(t);
        laserRay_ = HXStretchableSprite::spriteWithSpriteFrameNameTexPointsDrawType(beamFrame, tex, GL_TRIANGLE_STRIP);
    }
    if (laserRay_) {
        cppArray<qkColor4B> colours(6);
        // The first two pairs are opaque white and the last pair is fully transparent, so the beam
        // fades out over its last stretch before the hit.
        for (int i = 0; i < 6; ++i) colours.append(i < 4 ? qkColor4B{255, 255, 255, 255} : qkColor4B{0, 0, 0, 0});
        laserRay_->setColors(colours);
        // The beam's vertices run to the left of its origin: the origin is the muzzle.
        laserRay_->setAnchorPoint(Point(0, 0.5f));
        laserRay_->setPosition(Point(0, head.height * 0.77f));
        laserRay_->setVisible(false);
        laserSprite_->addChildZ(laserRay_.get(), 1);
        laserSystem_ = HXLaserParticleSystem::systemWithFile("droidLaser.plist");
        if (laserSystem_) {
            // The stream is kept stopped until startLaserShoting resets it; otherwise it would
            // already run while the beam is hidden.
            laserSystem_->stopSystem();
            laserSystem_->setAnchorPoint(Point(0, 0.5f));
            laserSystem_->setRotation(180);
            laserSystem_->setPosition(Point(0, laserRay_->contentSize().height * 0.5f));
            laserRay_->addChildZ(laserSystem_.get(), 2);
        } else {
            QKLogLine("HXMarsRover: no particle system droidLaser.plist");
        }
    } else {
        QKLogLine(std::string("HXMarsRover: no beam frame ") + beamFrame);
    }
    fireLaser_ = QKParticleSystem::systemWithFile("droidLaserFire.plist");
    if (fireLaser_) {
        fireLaser_->stopSystem();
        // The burn is a child of the layer and not of the beam, because its place is given in
        // layer points at the spot the ray hits.
        if (layer) layer->addChildZ(fireLaser_.get(), 600);
        addNode(fireLaser_.get());
    }
}

b2Body* HXMarsRover::makeBody(const b2Vec2& at, const char* shape, QKSprite* node) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = at;
    b2Body* b = HXWorld->CreateBody(&def);
    // Each body names the rover as its handler, so a contact on any part leads back to this one
    // object. The node is null for parts whose sprites hang under another sprite; those are turned
    // by hand in the update code.
    auto* data = new GameObjectData(kGameObjectDataTypeObject, kKind);
    data->setHandler(this);
    data->sprite = node;
    HXSetBodyData(b, data);
    TzoShapeCache* shapes = TzoShapeCache::sharedShapeCache();
    if (shapes && shapes->shapeNamed(shape)) {
        shapes->addFixturesToBodyForShapeNameWithScaleVector(b, shape, b2Vec2(1, 1));
    } else {
        // A part without its shape is a small box, so the rover still stands and rolls.
        QKLogLine(std::string("HXMarsRover: no shape ") + shape + ": that part is a small box");
        b2PolygonShape box;
        // SetAsBox takes half sizes, so this is a box of 0.8 by 0.8 m; at this density it weighs
        // 0.64 * 20000 = 12800 kg.
        box.SetAsBox(0.4f, 0.4f);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.density = 20000;
        fd.filter.groupIndex = kGroup;
        b->CreateFixture(&fd);
    }
    return b;
}

void HXMarsRover::initMarsRoverInPosition(const b2Vec2& p) {
    // The parts are made at these places and the joints pull them together on the first steps.
    objBody_ = makeBody(p, "MarsRoverBody", bodySprite_.get());
    wheelLeft_ = makeBody(p + b2Vec2(-3, -3), "MarsRoverWheel", leftWheelSprite_.get());
    wheelCentr_ = makeBody(p + b2Vec2(0, -3), "MarsRoverWheel", centrWheelSprite_.get());
    wheelRight_ = makeBody(p + b2Vec2(3, -3), "MarsRoverWheel", rightWheelSprite_.get());
    suspensionBig_ = makeBody(p, "MarsRoverBodyBIgJoint", suspensionBigSprite_.get());
    suspensionSmall_ = makeBody(p, "MarsRoverBodySmallJoint", suspensionSmallSprite_.get());
    // The laser head, both arm links and the gun head get no sprite here, since their sprites are
    // children of other sprites and take relative rotations.
    laser_ = makeBody(p, "MarsRoverPistol", nullptr);
    laserJoint2_ = makeBody(p + b2Vec2(-6, 5), "MarsRoverPistolJoint2", nullptr);
    laserJoint1_ = makeBody(p + b2Vec2(-5, 5), "MarsRoverPistolJoint1", nullptr);
    pistolJoint_ = makeBody(p + b2Vec2(-3, 5), "MarsRoverLaserJoint", pistolJointSprite_.get());
    pistol_ = makeBody(p + b2Vec2(-3, 5), "MarsRoverLaser", nullptr);
    // The parts are joined at these places and snap together while it falls; it lands on its
    // wheels and stands. Each rocket pushes the hull right by 2.5 MN s (about 1 m/s for the
    // whole rover): on free wheels a salvo sends it into the right wall, its wheel climbs the
    // wall and it rolls back across the stage without end. The wheels are damped, so that a
    // push rolls it and it comes to rest within a second or two.
    for (b2Body* w : {wheelLeft_, wheelCentr_, wheelRight_}) w->SetAngularDamping(kWheelDamping);
    // The hull is not in this list. setGravScale and sayGoodByeToBody handle objBody_ separately,
    // and destroyedAllBodies leaves it alone.
    allBodies_ = {wheelRight_, wheelLeft_, wheelCentr_, suspensionBig_, suspensionSmall_,
                  laser_, laserJoint2_, laserJoint1_, pistol_, pistolJoint_};
}

void HXMarsRover::revolute(b2Body* a, const b2Vec2& anchorA, b2Body* b, const b2Vec2& anchorB) {
    HXCreateJointInWorld(HXJointDefBetween<b2RevoluteJointDef>(a, anchorA, b, anchorB));
}

// A revolute joint whose two limits are equal, so the solver holds it at that one angle. It starts
// at 0, and setServo moves both limits together to turn it. Without the limit the arm and heads
// would swing freely.
b2RevoluteJoint* HXMarsRover::servo(b2Body* a, const b2Vec2& anchorA, b2Body* b, const b2Vec2& anchorB) {
    auto rd = HXJointDefBetween<b2RevoluteJointDef>(a, anchorA, b, anchorB);
    rd.enableLimit = true;
    rd.lowerAngle = rd.upperAngle = 0;
    return static_cast<b2RevoluteJoint*>(HXCreateJointInWorld(rd));
}

// A weld with a frequency gives way and returns, unlike a rigid one. A higher hz makes it stiffer:
// the gun's mount uses 15, the suspension 10.
void HXMarsRover::spring(b2Body* a, const b2Vec2& anchorA, b2Body* b, const b2Vec2& anchorB, float hz) {
    auto wd = HXJointDefBetween<b2WeldJointDef>(a, anchorA, b, anchorB);
    b2SetFrequencyAndDampingRatio(wd, hz, 0.8f);
    HXCreateJointInWorld(wd);
}

void HXMarsRover::createJoints() {
    revolute(wheelCentr_, b2Vec2(0, 0), suspensionSmall_, b2Vec2(-1.58f, -0.8f));
    revolute(wheelRight_, b2Vec2(0, 0), suspensionSmall_, b2Vec2(1.58f, -0.8f));
    revolute(wheelLeft_, b2Vec2(0, 0), suspensionBig_, b2Vec2(-2.5f, -2.0f));
    spring(suspensionBig_, b2Vec2(2.72f, -0.78f), suspensionSmall_, b2Vec2(0, 0.5f), 10);
    spring(objBody_, b2Vec2(-0.34f, 0.16f), suspensionBig_, b2Vec2(0.55f, 1.8f), 10);
    // The part to be turned is body A in each servo, so the joint angle is the angle of B minus
    // that of A. That grows as the part turns clockwise, just as a sprite's rotation does, which
    // is why angles pass between sprites and joints without a change of sign. Swapping the bodies
    // would reverse the aim.
    revoluteJointLaserJointObjBody_ = servo(laserJoint1_, b2Vec2(0.7f, 0.2f), objBody_, b2Vec2(-3.5f, -0.34f));
    revoluteJointCentral_ = servo(laserJoint1_, b2Vec2(-0.7f, -0.2f), laserJoint2_, b2Vec2(0, -0.8f));
    laserRevoluteJoint_ = servo(laser_, b2Vec2(0, 0), laserJoint2_, b2Vec2(0, 0.6f));
    spring(pistolJoint_, b2Vec2(0, -1.0f), objBody_, b2Vec2(-2.0f, 0.08f), 15);
    pistolRevoluteJoint_ = servo(pistol_, b2Vec2(0, 0), pistolJoint_, b2Vec2(0, 1.0f));
}

void HXMarsRover::setGravScale(float scale) {
    if (objBody_) objBody_->SetGravityScale(scale);
    for (b2Body* b : allBodies_)
        if (b) b->SetGravityScale(scale);
}

// Looks a part up by the text of its name. The result is null for an unknown name and also for a
// part whose body is already gone.
b2Body* HXMarsRover::body(const char* name) const {
    const std::pair<const char*, b2Body*> all[] = {
        {"objBody", objBody_}, {"wheelLeft", wheelLeft_}, {"wheelCentr", wheelCentr_}, {"wheelRight", wheelRight_},
        {"suspensionBig", suspensionBig_}, {"suspensionSmall", suspensionSmall_}, {"laserJoint1", laserJoint1_},
        {"laserJoint2", laserJoint2_}, {"laser", laser_}, {"pistolJoint", pistolJoint_}, {"pistol", pistol_}};
    for (const auto& [n, b] : all)
        if (std::string(n) == name) return b;
    return nullptr;
}

// ---- points --------------------------------------------------------------------------------------

Point HXMarsRover::layerPointOf(QKNode* node, Point p) const {
    // Goes from node to world to layer space, so the rotations and places of all parent sprites
    // are included. Without a node the point comes back unchanged, and without a layer the world
    // point is used.
    if (!node) return p;
    Point w = node->convertToWorldSpace(p);
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) w = layer->convertToNodeSpace(w);
    return w;
}

b2Vec2 HXMarsRover::metresOf(QKNode* node, Point p) const {
    const Point q = layerPointOf(node, p);
    return b2Vec2(q.x / HXPTMRatio, q.y / HXPTMRatio);
}

// ---- rules ---------------------------------------------------------------------------------------

bool HXMarsRover::inRocketPod(const b2Vec2& l) { return l.x >= 0.2f && l.x <= 4.7f && l.y >= -1.3f && l.y <= 2.5f; }

// Keeps the drag target away from the walls, floor and ceiling. With W = 30 and H = 20, x is held
// within 4 to 24.3 and y within 5.8 to 16. The lower bound is applied last, so it wins in a world
// too small for both.
b2Vec2 HXMarsRover::clampDragTarget(const b2Vec2& P, float W, float H) {
    b2Vec2 t = P;
    t.x = std::max(std::min(t.x, W - 5.7f), 4.0f);
    t.y = std::max(std::min(t.y, H - 4.0f), 5.8f);
    return t;
}

// m is the aiming error and r the present rotation, in degrees. Without a window, as for a finger,
// the sum is simply clamped. With the gun's window of -75 to -50 and limits of -60 to 150, r = 20
// gives: m = -60 keeps 20, m = 30 gives 50, and m = 140 would give 160, which is out of range, so
// the head goes to rest. An error of 10 or less that would pass a limit keeps r.
float HXMarsRover::aimRotation(float m, float r, const float* window, float lo, float hi, float rest) {
    if (!window) return std::clamp(m + r, lo, hi);
    if (m >= window[0] && m <= window[1]) return r;
    if (m + r < lo || m + r > hi) return std::fabs(m) > 10 ? rest : r;
    return m + r;
}

unsigned HXMarsRover::nextMuzzleIndex(unsigned last, unsigned drawn, unsigned bit) {
    // A repeat is moved on by one or two places, so the same flash does not come twice running.
    // With last = 2 and drawn = 2, bit 0 gives 0 and bit 1 gives 1. The bit must be 0 or 1, since
    // 2 would lead back to the same index.
    return drawn == last ? (drawn + 1 + bit) % 3 : drawn;
}

// ---- fingers -------------------------------------------------------------------------------------

void HXMarsRover::setIsObjectTaken(bool taken) {
    // Never reported held, so that further fingers still reach it: they are counted here.
    (void)taken;
    HXGameObject::setIsObjectTaken(false);
}

void HXMarsRover::attachToPoint(const b2Vec2& P) {
    Ptr<HXMarsRover> keep(this);
    // Counted before any early return, because deattach takes one off for each finger, whatever
    // its touch did.
    ++fingers_;
    if (!objBody_) return;
    // The pod is tested before curState_, so a further finger can launch rockets while another one
    // drags or fires.
    if (inRocketPod(objBody_->GetLocalPoint(P))) {
        missleRocket();
        return;
    }
    // One work at a time: a finger that comes during a work is counted but starts nothing.
    if (curState_ != kIdle) return;
    const Point pts(P.x * HXPTMRatio, P.y * HXPTMRatio);
    // Both heads are touched within a circle, and where the circles overlap the laser wins because
    // it is tested first.
    if (isLaserContainWorldPoint(pts)) {
        startLaserShoting();
        curState_ = kLaser;
    } else if (isPistolContainWorldPoint(pts)) {
        // The state becomes kGun even if no gun could be made. The head then still follows the
        // finger, and stopPistolShoting accepts a null gun.
        startPistolShoting();
        curState_ = kGun;
        updatePistolRotationByTouchPosition(P);
    } else if ((P - objBody_->GetWorldPoint(kHandle)).Length() < kHandleReach && HXGroundBody) {
        b2MouseJointDef md;
        md.bodyA = HXGroundBody;
        md.bodyB = objBody_;
        // The joint takes hold at the handle and not at the finger, so it begins without a
        // stretch. moveAttachPointTo then pulls the target to the finger, within the clamped
        // range.
        md.target = objBody_->GetWorldPoint(kHandle);
        md.maxForce = 8000 * objBody_->GetMass();
        // Box2D turns off collision between joined bodies by default; with this the hull still
        // collides with the ground body while it is dragged.
        md.collideConnected = true;
        b2SetFrequencyAndDampingRatio(md, 20, 0.95f);
        HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
        mouseJoint_ = static_cast<b2MouseJoint*>(world ? world->createJoint(md) : nullptr);
        curState_ = kDrag;
        moveAttachPointTo(P);
    }
}

void HXMarsRover::moveAttachPointTo(const b2Vec2& P) {
    if (mouseJoint_) mouseJoint_->SetTarget(clampDragTarget(P, HXWorldSize.x, HXWorldSize.y));
    if (curState_ == kGun) {
        updatePistolRotationByTouchPosition(P);
    } else if (curState_ == kLaser) {
        // A movement sound is not restarted on each move of the finger. The flag drops when one
        // starts, and a timer of that sound's length raises it again and draws the next sound.
        if (isShouldPlayNewSound_) {
            if (HXAudioPlayer* a = HXAudioPlayer::sharedPlayer()) {
                a->playSingleSound(laserMovingSoundName_);
                runSelectorAfterDelay(this, callfunc_selector(HXMarsRover::resetIsShouldPlayNewSound),
                                      static_cast<float>(a->getSoundLength(laserMovingSoundName_)));
            }
            isShouldPlayNewSound_ = false;
        }
        updateLimitsBetweenLaserJointsByPosition(P);
    }
}

// Ends whatever work is going on and returns to idle; when already idle it changes nothing. Both
// the last finger and the removal of the rover come through here.
void HXMarsRover::endWork() {
    switch (curState_) {
        case kDrag:
            if (b2MouseJoint* j = mouseJoint_) {
                // The member is cleared before the joint is destroyed, so nothing called meanwhile
                // can reach a dead joint through it.
                mouseJoint_ = nullptr;
                if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld)) world->destroyJoint(j);
            }
            break;
        case kLaser:
            if (HXAudioPlayer* a = HXAudioPlayer::sharedPlayer()) a->stopSound(laserMovingSoundName_);
            stopLaserShoting();
            break;
        case kGun: stopPistolShoting(); break;
        default: break;
    }
    curState_ = kIdle;
}

void HXMarsRover::deattach() {
    Ptr<HXMarsRover> keep(this);
    // The work ends with the last finger on the rover.
    if (fingers_ > 0) --fingers_;
    if (fingers_ == 0) endWork();
}

// ---- the frame -------------------------------------------------------------------------------------

void HXMarsRover::update(float dt) {
    // Eleven bodies name the rover: its frame runs once a step.
    if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld)) {
        // The first call in a step does the work and the rest return. Without this the hit lock
        // would run down several times too fast and the righting torques would be added up
        // repeatedly.
        if (world->stepCount() == lastFrameStep_) return;
        lastFrameStep_ = world->stepCount();
    }
    Ptr<HXMarsRover> keep(this);
    if (!objBody_) return;
    updateLaserRotation();
    // Outside gun work the head follows the character. During it the finger sets the aim, and the
    // gun object is carried along with the head as the rover moves.
    if (curState_ != kGun) updatePistolRotation();
    else if (pistolGun_ && pistol_) pistolGun_->setPositionAndAngle(pistol_->GetWorldPoint(kGunPoint), pistol_->GetAngle());
    // A turning spring without damping: the torque grows with the tilt and acts against it. For
    // the hull a tilt of 0.1 rad gives 5.0e8 * 0.1 = 5.0e7 N m. Bodies that are not dynamic are
    // left out.
    auto right = [](b2Body* b, float k) {
        if (!b || b->GetType() != b2_dynamicBody) return;
        b->ApplyTorque(-k * HXFoldedAngle(b->GetAngle()), true);
    };
    right(objBody_, 5.0e8f);
    right(suspensionBig_, 7.0e6f);
    right(suspensionSmall_, 7.0e6f);
    if (laserJointSprite1_ && revoluteJointLaserJointObjBody_)
        laserJointSprite1_->setRotation(revoluteJointLaserJointObjBody_->GetJointAngle() * kAngleRadToDeg);
    if (laserJointSprite2_ && laserJoint2_ && laserJointSprite1_)
        laserJointSprite2_->setRotation(-laserJoint2_->GetAngle() * kAngleRadToDeg - laserJointSprite1_->rotation());
    if (pistolSprite_ && pistolJoint_ && pistol_) pistolSprite_->setRotation((pistolJoint_->GetAngle() - pistol_->GetAngle()) * kAngleRadToDeg);
    // The lock runs down only while a hit is held, and it is released once the time is used up.
    if (hitGrumbo_) grumboHitTime_ -= dt;
    if (grumboHitTime_ <= 0) hitGrumbo_ = false;
}

// Called for a touching contact in each step, so one collision can arrive many times and through
// several parts. The physics world is locked during this call, so bodies and joints must not be
// made or destroyed in it.
void HXMarsRover::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    if (!contact || !contact->IsEnabled()) return;
    b2Body* otherBody = getCollidedBody(contact);
    const GameObjectData* other = HXBodyData(otherBody);
    if (!other) return;
    b2Vec2 p(0, 0);
    if (other->type == kGameObjectDataTypeGround) {
        const float v = getApproachVelocityOldManifoldPointOut(contact, oldManifold, &p);
        if (v > 1)
            if (HXAudioPlayer* a = HXAudioPlayer::sharedPlayer())
                a->playSingleSoundWithDelayAndVolumeAndPos("mars_rover_land.wav", 0.15f, HXImpactVolume(v), Point(p.x, p.y));
    } else if (other->type == kGameObjectDataTypeCharacterPart) {
        b2Vec2 n(0, 0);
        const float v = getApproachVelocityOldManifoldPointOutNormalOut(contact, oldManifold, &p, &n);
        grumboHitPos_ = p;
        // Only an approach faster than 25 m/s counts as a hit. Place and strength are stored
        // before the lock is tested, and grumboWasHit reads them for its sound.
        if (v > 25) {
            grumboHitStrength_ = v;
            if (!hitGrumbo_) {
                hitGrumbo_ = true;
                ++grumboHits_;
                grumboWasHit();
                grumboHitTime_ = kHitLock;
                hitGrumbo(dynamic_cast<NewGrumbo*>(other->handler));
                hitGrumboWithFixture(otherBody, getCollidingFixture(contact));
            }
        }
    }
}

void HXMarsRover::grumboWasHit() {
    if (HXAudioPlayer* a = HXAudioPlayer::sharedPlayer())
        a->playSingleSoundWithDelayAndVolumeAndPos("bike_hit.wav", 0.15f, (grumboHitStrength_ - 25) / 50,
                                                   Point(grumboHitPos_.x, grumboHitPos_.y));
}

void HXMarsRover::hitGrumbo(NewGrumbo* grumbo) {
    // The money is added even when the part's handler is not a NewGrumbo; the damage needs one.
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) stats->addMoneyWithLevel(0.1f, 0);
    if (grumbo) grumbo->applyDamageFromElementCategory(2.0f, "");
}

void HXMarsRover::hitGrumboWithFixture(b2Body* part, b2Fixture* own) {
    const GameObjectData* d = HXBodyData(part);
    auto* g = d ? dynamic_cast<NewGrumbo*>(d->handler) : nullptr;
    if (!g || !own) return;
    // The marks depend on the speed of the rover's own part, not on the approach speed. A
    // character that falls onto a standing rover therefore gets marks for a speed near zero.
    const float speed = own->GetBody()->GetLinearVelocity().Length();
    HXBruise::placeSpotOnGrumboPartGrumboDamage(d, g, speed);
    HXBruise::placeWoundOnGrumboPartGrumboDamageDestroyable(d, g, speed, false);
}

// ---- rockets ---------------------------------------------------------------------------------------

void HXMarsRover::missleRocket() {
    // Four rockets to a load, counted 0 to 3. At 4 the pod refuses until the reload timer resets
    // the count. Even counts leave from one launch point and odd counts from the other.
    if (rocketCount_ > 3 || !objBody_) return;
    const b2Vec2 at = objBody_->GetWorldPoint(rocketCount_ % 2 == 0 ? kLaunchEven : kLaunchOdd);
    HXObjectFactory* factory = HXObjectFactory::sharedFactory();
    Ptr<HXGameObject> rocket = factory ? factory->createNewObjectInPosition(kRocketDefinition, at) : Ptr<HXGameObject>();
    b2Body* rb = rocket ? rocket->objBody() : nullptr;
    if (!rb) {
        // Nothing launched: no kick, no count.
        QKLogLine(std::string("HXMarsRover: the factory made no \"") + kRocketDefinition + "\": nothing is launched");
        return;
    }
    // The hull's angle plus a quarter turn plus 0.35 rad, about 20 degrees. On a level hull that
    // is 110 degrees, so the rocket leaves up and to the left at roughly (-13.7, 37.6) m/s.
    const float a = objBody_->GetAngle() + b2_pi / 2 + 0.35f;
    rb->SetTransform(rb->GetPosition(), a);
    if (rb->GetType() != b2_staticBody) {
        rb->SetLinearVelocity(b2Vec2(40 * std::cos(a), 40 * std::sin(a)));
        rb->SetAwake(true);
    }
    // The kick goes right and down, against the launch from a level hull. It is given in world
    // axes and so does not turn with the hull, but its point of attack does.
    if (objBody_->GetType() == b2_dynamicBody)
        objBody_->ApplyLinearImpulse(b2Vec2(2500000, -600000), objBody_->GetWorldPoint(kRecoilPoint), true);
    if (HXAudioPlayer* player = HXAudioPlayer::sharedPlayer()) player->playSingleSoundWithDelay("mars_rover_rocket.wav", 0.1f);
    lastLaunchPoint_ = at;
    ++rocketsLaunched_;
    // The test sees the count before it is raised, so the fourth rocket takes it from 3 to 4,
    // sounds the landing clip and starts the reload.
    if (rocketCount_++ == 3) {
        if (HXAudioPlayer* p = HXAudioPlayer::sharedPlayer()) p->playSystemSound("robot_land2.wav");
        runSelectorAfterDelay(this, callfunc_selector(HXMarsRover::resetRocketCount), kReloadDelay);
    }
}

// ---- the laser ---------------------------------------------------------------------------------------

void HXMarsRover::startLaserShoting() {
    // Two separate timers: the slower one only changes the muzzle flash, the faster one casts the
    // ray and deals the damage. stopLaserShoting has to take off both.
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXMarsRover::fireLaser), 0.02f);
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXMarsRover::caclulateLaserTarget), 0.01f);
    laserOn_ = true;
    // Fits the beam to its target before it is shown. With dt = 0 this call adds no money and no
    // damage.
    caclulateLaserTarget(0);
    playLoopedSound(kLaserSound);
    if (laserShot_) laserShot_->setVisible(true);
    if (laserRay_) laserRay_->setVisible(true);
    if (laserSystem_) laserSystem_->resetSystem();
    if (fireLaser_) fireLaser_->resetSystem();
}

void HXMarsRover::stopLaserShoting() {
    NSObjectScheduling::unschedule(this, schedule_selector(HXMarsRover::fireLaser));
    NSObjectScheduling::unschedule(this, schedule_selector(HXMarsRover::caclulateLaserTarget));
    laserOn_ = false;
    stopLoopedSound(kLaserSound);
    if (laserShot_) laserShot_->setVisible(false);
    if (laserRay_) laserRay_->setVisible(false);
    if (laserSystem_) laserSystem_->stopSystem();
    if (fireLaser_) fireLaser_->stopSystem();
}

void HXMarsRover::fireLaser(float) {
    curMuzzleIndex_ = nextMuzzleIndex(curMuzzleIndex_, Random::range(0, 2), Random::range(0, 1));
    const std::string name = "FX_Grumbobot_LAZER-muzzleflash_" + std::to_string(curMuzzleIndex_) + ".png";
    if (laserShot_)
        if (QKSpriteFrame* f = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name))
            laserShot_->setTextureRectRotated(f->rect(), f->rotated());
}

void HXMarsRover::caclulateLaserTarget(float dt) {
    if (!laser_ || !HXWorld) return;
    const b2Vec2 S = laser_->GetWorldPoint(kLaserStart);
    // The head fires along its own negative x axis. The ray is one world width long.
    const b2Vec2 E = S + HXWorldSize.x * laser_->GetWorldVector(b2Vec2(-1, 0));
    MyRayCastCallback ray;
    b2WorldRayCast(HXWorld, &ray, S, E);
    if (!ray.m_fixture) return;  // the beam stays as it was
    const float r = HXPTMRatio, s = s_;
    const b2Vec2 Q = ray.m_point;
    float h = 0;
    // O is where the drawn beam begins. Without a beam sprite it stays at the hit point, so the
    // length comes out as 0.
    Point O(Q.x * r, Q.y * r);
    if (laserRay_) {
        h = laserRay_->contentSize().height;
        O = layerPointOf(laserRay_.get(), Point(0, h / 2));
    }
    // Measured from the sprite's origin and not from the start of the ray, because the vertices
    // below are laid out from that origin.
    const float L = std::hypot(O.x - Q.x * r, O.y - Q.y * r);
    beamLength_ = L;
    if (laserRay_) {
        // The last 10 points, times the scale, are the fading part. At scale 1 a beam of 300 is
        // solid up to 290; one shorter than 10 fades from its very start.
        const float fade = std::max(L - 10 * s, 0.0f);
        cppArray<Point> v(6);
        for (Point p : {Point(0, 0), Point(0, h), Point(-fade, 0), Point(-fade, h), Point(-L, 0), Point(-L, h)}) v.append(p);
        laserRay_->setVertices(v);
    }
    if (fireLaser_) fireLaser_->setCenterOfGravity(Point(Q.x * r, Q.y * r));
    if (laserSystem_) laserSystem_->setLimitX(L - 30 * s);
    b2Body* part = ray.m_fixture->GetBody();
    const GameObjectData* d = HXBodyData(part);
    if (d && d->type == kGameObjectDataTypeCharacterPart)
        if (auto* g = dynamic_cast<NewGrumbo*>(d->handler)) {
            // The cast relies on the part type checked above. Snow and glaze are removed whether
            // or not the character is knocked out.
            if (const auto* info = static_cast<const GrumboPartInfo*>(d->userInfo); info && info->oldSnow) info->oldSnow->meltAll();
            if (HXFreezeEffect* freeze = g->existingFreezeEffect(); freeze && freeze->isGrumboHasEffectedParts())
                freeze->removeGlazeWithAnimationDuration(1.0f);
            // Money and damage are multiplied by dt, so they are rates per second and do not
            // depend on the timer's interval. A knocked-out character gives neither, but is still
            // burned below.
            if (!g->isKnockedOut()) {
                ++laserHits_;
                if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) stats->addMoneyWithLevel(dt * kLaserMoney, 0);
                g->applyDamageFromElementCategory(dt * kLaserDamage, "Fire");
            }
            if (HXGrumboDamageHandler* damage = g->grumboDamageHandler()) {
                // The burn's place is the offset from the part's position in points, along the
                // world's axes and not turned into the part's own frame.
                const b2Vec2 rel = Q - part->GetPosition();
                damage->applyBurnDamageToGrumboPartWithPositionWithAngle(part, Point(rel.x * r, rel.y * r), 360 * Random::unit());
            }
        }
    // Fire is set at the hit point whatever the ray struck, so gasoline on the ground can be lit
    // as well.
    if (HXGasolineHelper* gas = HXGasolineHelper::sharedHelper()) gas->setFireInPosition(Point(Q.x * r, Q.y * r));
}

bool HXMarsRover::isLaserContainWorldPoint(Point p) const {
    if (!laserSprite_) return false;
    const Size c = laserSprite_->contentSize();
    // Measured from the middle of the visible head in layer points, so the touch circle of 40
    // points, times the scale, moves with the arm.
    const Point m = layerPointOf(laserSprite_.get(), Point(c.width / 2, c.height / 2));
    return std::hypot(p.x - m.x, p.y - m.y) < 40 * s_;
}

bool HXMarsRover::isPistolContainWorldPoint(Point p) const {
    if (!pistolSprite_) return false;
    const Size c = pistolSprite_->contentSize();
    const Point m = layerPointOf(pistolSprite_.get(), Point(c.width / 2, c.height / 2));
    return std::hypot(p.x - m.x, p.y - m.y) < 40 * s_;
}

void HXMarsRover::setServo(b2RevoluteJoint* joint, float angle) {
    if (!joint) return;
    // Equal limits leave the joint one allowed angle, and the solver turns the bodies there over
    // the next steps; nothing moves in this call. Body A is woken so that the joint gets solved.
    joint->SetLimits(angle, angle);
    joint->GetBodyA()->SetAwake(true);
}

void HXMarsRover::aimHead(QKSprite* fake, Point sight0, Point sight1, const b2Vec2& C, const float* window, float lo,
                          float hi, float rest, b2RevoluteJoint* joint) {
    if (!fake || !joint) return;
    const b2Vec2 P0 = metresOf(fake, Point(sight0.x * s_, sight0.y * s_));
    const b2Vec2 P1 = metresOf(fake, Point(sight1.x * s_, sight1.y * s_));
    // The first direction runs from muzzle to rear sight, the second from the target to the rear
    // sight; they agree when the head points at the target. A level head with the second direction
    // at 30 degrees gives m = -30, and adding that turns the sprite 30 degrees counterclockwise,
    // so the left-facing muzzle dips towards the target.
    const float m = wrap180((std::atan2(P1.y - P0.y, P1.x - P0.x) - std::atan2(P1.y - C.y, P1.x - C.x)) * kAngleRadToDeg);
    fake->setRotation(aimRotation(m, fake->rotation(), window, lo, hi, rest));
    const float t = fake->rotation() / kAngleRadToDeg;
    // Differences up to 0.02 rad, a little over one degree, are ignored, so the limits are not
    // rewritten for tiny changes.
    if (std::fabs(joint->GetJointAngle() - t) > 0.02f) setServo(joint, t);
}

void HXMarsRover::updateLaserRotation() {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (g && g->body() && laserJoint2_) {
        // The head's range moves with the arm, because the rotation is relative to the second
        // link. With that link at 20 degrees the range is -70 to 80 and the rest is 20, which
        // cancels the link's tilt and brings the head back level.
        const float base = laserJoint2_->GetAngle() * kAngleRadToDeg;
        aimHead(laserSpriteFake_.get(), Point(0, 21), Point(29, 21), g->body()->GetPosition(), kLaserWindow, base - 90,
                base + 60, base, laserRevoluteJoint_);
    }
    // Runs even without a character, so the visible head keeps to its body when there is nothing
    // to aim at.
    if (laserSprite_ && laserJoint2_ && laser_) laserSprite_->setRotation((laserJoint2_->GetAngle() - laser_->GetAngle()) * kAngleRadToDeg);
}

void HXMarsRover::updatePistolRotation() {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (!g || !g->body()) return;
    aimHead(pistolSpriteFake_.get(), Point(0, 15), Point(27, 15), g->body()->GetPosition(), kGunWindow, -60, 150, 0,
            pistolRevoluteJoint_);
}

void HXMarsRover::updatePistolRotationByTouchPosition(const b2Vec2& F) {
    // No window is given, so the head follows the finger without a dead band and stops at -60 or
    // 150 degrees; the rest angle is not used in this case.
    aimHead(pistolSpriteFake_.get(), Point(0, 15), Point(27, 15), F, nullptr, -60, 150, 0, pistolRevoluteJoint_);
}

void HXMarsRover::updateLimitsBetweenLaserJointsByPosition(const b2Vec2& F) {
    if (!laserJoint1_ || !revoluteJointLaserJointObjBody_ || !revoluteJointCentral_) return;
    b2Vec2 A = laserJoint1_->GetWorldPoint(b2Vec2(1, 0));
    // The horizontal distance does not depend on the finger, so only its height steers the first
    // link. With that link level the distance is -6 m, and a finger 3 m above A gives atan(3 / 6),
    // about 0.46 rad. The asin of the sine folds the result into a quarter turn either way.
    // Outside -42 to 52 degrees the joint keeps its last angle.
    const float alpha = std::asin(std::sin(std::atan2(F.y - A.y, (laserJoint1_->GetPosition().x - 5) - A.x)));
    if (alpha >= -42 / kAngleRadToDeg && alpha <= 52 / kAngleRadToDeg) {
        setServo(revoluteJointLaserJointObjBody_, alpha);
        A = laserJoint1_->GetWorldPoint(b2Vec2(1, 0));
    }
    // beta is the angle between the direction to the finger and straight left, without a sign: 0
    // for a finger to the left, a quarter turn for one right above or below, a half turn for one
    // to the right. The second link gets the maximum minus beta, and beyond the maximum it keeps
    // its last angle.
    const float beta = b2_pi / 2 - std::asin(std::sin(std::atan2(F.y - A.y, F.x - A.x) - b2_pi / 2));
    if (beta >= 0 && beta <= kServoMaxRotation) setServo(revoluteJointCentral_, kServoMaxRotation - beta);
}

void HXMarsRover::resetIsShouldPlayNewSound() {
    isShouldPlayNewSound_ = true;
    laserMovingSoundName_ = randomMoveSound();
}

// ---- the gun ---------------------------------------------------------------------------------------

void HXMarsRover::startPistolShoting() {
    if (!pistol_) return;
    const b2Vec2 at = pistol_->GetWorldPoint(kGunPoint);
    HXObjectFactory* factory = HXObjectFactory::sharedFactory();
    Ptr<HXGameObject> gun = factory ? factory->createPistolObjectPositionTarget(kGunDefinition, at, pistol_) : Ptr<HXGameObject>();
    // The factory returns the general type, so the cast checks that this is really a rover gun. If
    // it is not, pistolGun_ is not set and no recoil is asked for.
    auto* pistol = dynamic_cast<HXMarsRoverPistol*>(gun.get());
    if (!pistol) {
        QKLogLine(std::string("HXMarsRover: the gun \"") + kGunDefinition + "\" makes no rover gun");
        return;
    }
    pistolGun_ = pistol;
    pistol->setDelegate(this);
    pistol->setTrajectoryAnimated(false);
}

void HXMarsRover::stopPistolShoting() {
    // The local pointer keeps the gun alive through its removal, and the member is cleared first
    // so that a call back finds no gun. A second call does nothing, so the destructor can call it
    // without a test.
    Ptr<HXMarsRoverPistol> gun = pistolGun_;
    pistolGun_ = nullptr;
    if (gun) gun->objectWillRemoveFromCache();
}

void HXMarsRover::applyImpulseFromRistol() {
    // Counts each call, even when the head has no body or is not dynamic and gets no push.
    ++recoils_;
    if (!pistol_ || pistol_->GetType() != b2_dynamicBody) return;
    pistol_->SetAwake(true);
    if (pistol_->GetMass() > 0)
        pistol_->SetLinearVelocity(pistol_->GetLinearVelocity() + (1.0f / pistol_->GetMass()) * b2Vec2(1000000, 0));
}

// ---- removal ---------------------------------------------------------------------------------------

void HXMarsRover::controllerWillChangeTo(const std::string*) {
    // Removal can let go of the last reference, so this one keeps the rover alive until the call
    // is over. An unregistered rover is not removed.
    Ptr<HXMarsRover> keep(this);
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
        if (registry->isRegistered(this)) registry->removeObjectAnimated(this, true);
}

void HXMarsRover::objectWillRemoveFromCache() {
    // A finger still on it lets go first.
    fingers_ = 0;
    endWork();
    if (HXAudioPlayer* a = HXAudioPlayer::sharedPlayer()) a->stopSound(laserMovingSoundName_);
    // Timers still waiting would call into a removed rover, so the two delayed calls and all
    // repeating ones are taken off here.
    stopSelector(this, callfunc_selector(HXMarsRover::resetRocketCount));
    stopSelector(this, callfunc_selector(HXMarsRover::resetIsShouldPlayNewSound));
    NSObjectScheduling::unscheduleAllSelectors(this);
    stopLoopedSound(kLaserSound);
}

void HXMarsRover::destroyedAllBodies() {
    for (b2Body*& b : allBodies_) {
        destroyBody(b);
        b = nullptr;
    }
    // These members point to the bodies just destroyed. Box2D destroys a body's joints together
    // with it, so the servo pointers are cleared as well.
    wheelLeft_ = wheelCentr_ = wheelRight_ = suspensionBig_ = suspensionSmall_ = nullptr;
    laserJoint1_ = laserJoint2_ = laser_ = pistolJoint_ = pistol_ = nullptr;
    revoluteJointLaserJointObjBody_ = revoluteJointCentral_ = laserRevoluteJoint_ = pistolRevoluteJoint_ = nullptr;
}

// Called for joints that go because one of their bodies went. Clearing the pointer lets setServo,
// aimHead and endWork skip the joint instead of using freed memory.
void HXMarsRover::sayGoodByeToJoint(b2Joint* joint) {
    for (b2RevoluteJoint** j : {&revoluteJointLaserJointObjBody_, &revoluteJointCentral_, &laserRevoluteJoint_, &pistolRevoluteJoint_})
        if (*j == joint) *j = nullptr;
    if (joint == mouseJoint_) mouseJoint_ = nullptr;
}

// A body is held both under its own name and in allBodies_, so both must be cleared; otherwise
// destroyedAllBodies would destroy it a second time.
void HXMarsRover::sayGoodByeToBody(b2Body* b) {
    for (b2Body** p : {&wheelLeft_, &wheelCentr_, &wheelRight_, &suspensionBig_, &suspensionSmall_, &laserJoint1_, &laserJoint2_,
                       &laser_, &pistolJoint_, &pistol_})
        if (*p == b) *p = nullptr;
    for (b2Body*& e : allBodies_)
        if (e == b) e = nullptr;
    if (b == objBody_) objBody_ = nullptr;
}

nlohmann::json HXMarsRover::dumpJson() const {
    nlohmann::json j;
    j["curState"] = curState_;
    j["rocketCount"] = rocketCount_;
    j["rocketsLaunched"] = rocketsLaunched_;
    j["laserOn"] = laserOn_;
    j["beamLength"] = beamLength_;
    j["laserHits"] = laserHits_;
    j["gun"] = pistolGun_ != nullptr;
    j["gunShots"] = pistolGun_ ? pistolGun_->shotsFired() : 0u;
    j["recoils"] = recoils_;
    j["dragged"] = mouseJoint_ != nullptr;
    j["hitLock"] = hitGrumbo_;
    j["grumboHitTime"] = grumboHitTime_;
    j["grumboHits"] = grumboHits_;
    // Entries that need a body, sprite or joint are left out when it is gone, so a reader must
    // allow for missing keys.
    if (objBody_) {
        j["position"] = jsonFromPoint(objBody_->GetPosition());
        j["angle"] = objBody_->GetAngle();
        j["handle"] = jsonFromPoint(objBody_->GetWorldPoint(kHandle));
        // The middle of the box that inRocketPod tests: (0.2 + 4.7) / 2 = 2.45 and (-1.3 + 2.5) /
        // 2 = 0.6. A touch there launches a rocket.
        j["pod"] = jsonFromPoint(objBody_->GetWorldPoint(b2Vec2(2.45f, 0.6f)));
    }
    // The same centre that the touch tests measure from, but in metres, the unit that
    // attachToPoint takes.
    auto centreOf = [this](QKSprite* sprite) {
        const Size c = sprite->contentSize();
        return jsonFromPoint(metresOf(sprite, Point(c.width / 2, c.height / 2)));
    };
    if (laserSprite_) j["laserHead"] = centreOf(laserSprite_.get());
    if (pistolSprite_) j["gunHead"] = centreOf(pistolSprite_.get());
    // For the arm the limit is given, which is the angle asked for; gunAngle is the angle the
    // joint has really reached.
    if (revoluteJointLaserJointObjBody_) j["armAngle1"] = revoluteJointLaserJointObjBody_->GetLowerLimit();
    if (revoluteJointCentral_) j["armAngle2"] = revoluteJointCentral_->GetLowerLimit();
    if (pistolRevoluteJoint_) j["gunAngle"] = pistolRevoluteJoint_->GetJointAngle();
    return j;
}
