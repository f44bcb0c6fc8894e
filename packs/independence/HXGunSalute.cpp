/*
 * Runs a cannon that rolls in, swallows the doll, burns a fuse, shoots the doll out and waits for
 * it to wake before loading again. cState_ drives it: 1 rolling in, 2 settling, 3 waiting for the
 * doll, 4 swallowing, 5 aiming with the fuse lit, 6 fired and recoiling, 7 rolling back, 8
 * leaving, 0 gone. init builds the bodies, joints, fuse and fields; update then moves the states
 * on, helped by delayed calls for the loading animation and the burst. The doll's part pointers
 * are gathered once in init and used in all later stages.
 */
#include "packs/independence/HXGunSalute.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboDamageHandler.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/NewGrumbo.h"
#include "core/HXPhysicsWorld.h"
#include "core/GameObjectData.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXModHandler.h"
#include "core/HXParticleSystemsCache.h"
#include "core/TzoShapeCache.h"
#include "core/b2Additions.h"
#include "damage/HXBruise.h"
#include "damage/HXFreezeEffect.h"
#include "damage/HXGrumboBubbleEffect.h"
#include "damage/HXStinkyGasEffect.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/HXWave.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKBlend.h"
#include "engine/QKDirector.h"
#include "engine/QKScheduler.h"
#include "items/framework/HXBezierCurve.h"
#include "items/framework/HXGasolineHelper.h"
#include "items/framework/HXStrokeNode.h"
#include "items/framework/HXTrajectoryCache.h"
#include "items/framework/HXTrajectoryDrawer.h"
#include "items/weapons/HXGunSprites.h"
#include "packs/independence/HXFireworksDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "wardrobe/HXWardrobeLoader.h"

GRUMBO_REGISTER_CLASS(HXGunSalute, HXGameObject);

namespace {
// The cannon's parts share a negative group, which in Box2D means they never collide with one
// another. The on category is 0x80 plus bit 0x01, and off drops that bit, so bodies whose mask
// holds just 0x01 stop touching the cannon. The mask 0x80 admits partners that carry 0x80 in their
// own category, as the cannon's floor does.
constexpr uint16 kCategoryOn = 0x81, kCategoryOff = 0x80, kMask = 0x80;
constexpr int16 kGroup = -16;
constexpr int kCannonZ = 600, kBehindZ = 300;
constexpr const char* kMoveLoop = "cannon_move.wav";
constexpr const char* kBurnLoop = "pitard_burn.wav";

// Holds the cannon made last. A new cannon can be built while an old one is still rolling off, so
// the pointer may change before the old one is destroyed.
HXGunSalute*& currentSalute() {
    static HXGunSalute* cannon = nullptr;
    return cannon;
}

void setFilter(b2Fixture* f, uint16 category) {
    if (!f) return;
    b2Filter filter;
    filter.categoryBits = category;
    filter.maskBits = kMask;
    filter.groupIndex = kGroup;
    f->SetFilterData(filter);
}

// The definition points at the caller's shape, and Box2D copies the shape in CreateFixture. One
// shape can therefore serve several boxes, provided each fixture is created before the next call
// here overwrites it.
b2FixtureDef boxFixture(b2PolygonShape& shape, float hx, float hy, b2Vec2 c, float angle, float density) {
    shape.SetAsBox(hx, hy, c, angle);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = density;
    fd.filter.categoryBits = kCategoryOn;
    fd.filter.maskBits = kMask;
    fd.filter.groupIndex = kGroup;
    return fd;
}

void playOnce(const char* name) {
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound(name);
}

QKScheduler* engineScheduler() { return QKScheduler::sharedScheduler(); }
}  // namespace

HXGunSalute* HXGunSalute::liveCannon() { return currentSalute(); }

// ---- rules -----------------------------------------------------------------------------------

float HXGunSalute::aimAngleFromPivotToTarget(const b2Vec2& pivot, const b2Vec2& target) {
    // This equals the angle from the positive x axis, but the jump in its range lies straight
    // down. An offset of (10, 10) gives pi / 4, and one to the left and slightly below gives a
    // little over pi where a plain atan2(dy, dx) would turn negative. The clamp then keeps the
    // result within the barrel's travel.
    const double dx = target.x - pivot.x, dy = target.y - pivot.y;
    const float a = static_cast<float>(std::numbers::pi / 2 - std::atan2(dx, dy));
    return std::clamp(a, kMinAim, kMaxAim);
}

b2Vec2 HXGunSalute::burstPointFromTorsoDirection(const b2Vec2& p, const b2Vec2& d, const b2Vec2& world, float floorY) {
    constexpr float eps = 1.1920929e-7f;
    // Measures how far the flight line runs to the right edge and to the top or floor, then takes
    // 80 percent of the shorter way. From (10, 6) along (0.6, 0.8) in a 40 by 30 world the
    // distances are 50 and 30, so k is 24 and the burst is at (24.4, 25.2). 10000 stands for an
    // edge the line does not reach.
    const float m = d.x > eps ? (world.x - p.x) / d.x : 10000.0f;
    const float y = d.y > 0 ? world.y : floorY;
    const float o = std::fabs(d.y) > eps ? (y - p.y) / d.y : 10000.0f;
    const double k = 0.8 * std::min(m, o);
    return b2Vec2(static_cast<float>(p.x + k * d.x), static_cast<float>(p.y + k * d.y));
}

float HXGunSalute::slowFactorAfter(float elapsed, float current) {
    // The factor is held for the first 0.1 s, then climbs by 0.02 a call to about 0.3 and jumps to
    // 1. From 0.1 that climb takes about ten calls. After 0.5 s the answer is 1 whatever the
    // current value.
    if (elapsed > 0.5f) return 1.0f;
    if (elapsed > 0.1f) return current < 0.3f ? current + 0.02f : 1.0f;
    return current;
}

// ---- building --------------------------------------------------------------------------------

HXGunSalute::HXGunSalute() { currentSalute() = this; }

// Turns barrel coordinates into world ones. The barrel body is built at an angle of pi, so its
// negative x axis points out of the muzzle: with a level barrel, (-8, -4) lies 8 m to the right of
// the hub and 4 m above it. The bore's axis is y = -4, and its mouth is at x = -9.
b2Vec2 HXGunSalute::gunPoint(float a, float b) const { return gun_ ? gun_->GetWorldPoint(b2Vec2(a, b)) : b2Vec2(0, 0); }

Ptr<QKSprite> HXGunSalute::cannonSprite(const char* frame, Point anchor, bool flipX) {
    HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache();
    Ptr<QKSprite> s = batches ? batches->createSpriteWithFrameZ(frame, kCannonZ) : nullptr;
    if (!s) {
        // A missing frame is logged and leaves a null sprite. The cannon still works without it,
        // which is why the code that uses these sprites tests them for null.
        qkLogMissingResource(frame);
        return nullptr;
    }
    s->setAnchorPoint(anchor);
    s->setFlipX(flipX);
    addNode(s.get());
    return s;
}

b2Body* HXGunSalute::makeBody(b2BodyType type, b2Vec2 at, float angle, float damping, bool sleep, QKSprite* sprite,
                              bool handler) {
    b2BodyDef bd;
    bd.type = type;
    bd.position = at;
    bd.angle = angle;
    bd.linearDamping = damping;
    bd.allowSleep = sleep;
    b2Body* body = HXWorld->CreateBody(&bd);
    // The sprite is attached through the body's data and may be null. Of the bodies made here,
    // only the wheel asks for the handler, so only its data points back to the cannon.
    auto* data = new GameObjectData(kGameObjectDataTypeObject, kBodyKind);
    data->sprite = sprite;
    if (handler) data->setHandler(this);
    HXSetBodyData(body, data);
    return body;
}

bool HXGunSalute::init() {
    // Nothing below works without a physics world, so init fails before it creates any body.
    if (!HXGameObject::init() || !HXWorld) return false;
    publishFireworksSection();
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    if (grumbo) {
        if (HXGrumboParticleEffect* effect = grumbo->particleEffect()) effect->stopAllSystems();
        if (HXFreezeEffect* freeze = grumbo->existingFreezeEffect(); freeze && freeze->frozenParts() > 0) freeze->removeGlaze();
    }
    // The cannon's own floor is the stage's floor and its wheel stands on it: the hub 3 m up.
    groundY_ = HXGroundHeight() > 0 ? HXGroundHeight() : 1.6f;
    // The hub starts half a world width left of x = 0 plus 3 m, with the base's origin 7.5 m
    // further left. State 1 drives the base in from there to x = 1.
    const float x = -HXWorldCenter.x, y = groundY_ + 2.0f;
    baseSprite_ = cannonSprite("Canon_base.png", Point(0.1f, 0.5f), true);
    gunSprite_ = cannonSprite("Canon_barrel.png", Point(0.63f, 1.32f), false);
    shieldSprite_ = cannonSprite("Canon_shield.png", Point(-0.55f, 0.2f), false);
    wheelSprite_ = cannonSprite("Canon_wheel.png", Point(0.5f, 0.5f), false);

    base_ = makeBody(b2_dynamicBody, b2Vec2(x - 4.5f, y), 0, 5, true, baseSprite_.get(), false);
    TzoShapeCache* shapes = TzoShapeCache::sharedShapeCache();
    if (shapes) shapes->addFixturesToBodyForShapeName(base_, "Canon_base");
    // The fallback keeps the base from being a body with no fixture. Its box covers x from -1 to 6
    // and is 1.6 m high, so at a density of 5 it weighs 56 kg.
    if (!base_->GetFixtureList()) {
        QKLogOnce("salute cannon: no shape Canon_base; its base takes a plain box");
        b2PolygonShape box;
        b2FixtureDef fd = boxFixture(box, 3.5f, 0.8f, b2Vec2(2.5f, 0), 0, 5);
        fd.friction = 0.8f;
        base_->CreateFixture(&fd);
    }
    gun_ = makeBody(b2_dynamicBody, b2Vec2(x + 3, y + 1), kAnglePi, 2, false, gunSprite_.get(), false);
    // Bullet mode makes Box2D sweep the barrel against moving bodies too, so fast doll parts are
    // less likely to pass through its thin walls within one step.
    gun_->SetBullet(true);
    {
        // Two walls 14 m long, a plate closing the breech at x = 4.8 and a sensor filling the
        // bore. The walls are 0.3 m thick and leave 3.9 m between them. The sensor covers x from
        // -9 to 5 and y from -6 to -2; it blocks nothing but still adds its density to the
        // barrel's mass.
        b2PolygonShape s;
        b2FixtureDef wall1 = boxFixture(s, 7, 0.15f, b2Vec2(-2, -1.9f), 0, 40000);
        gun_->CreateFixture(&wall1);
        b2FixtureDef wall2 = boxFixture(s, 7, 0.15f, b2Vec2(-2, -6.1f), 0, 40000);
        gun_->CreateFixture(&wall2);
        b2FixtureDef back = boxFixture(s, 0.3f, 2, b2Vec2(4.8f, -4), 0, 0);
        gun_->CreateFixture(&back);
        b2FixtureDef bore = boxFixture(s, 7, 2, b2Vec2(-2, -4), 0, 5);
        bore.isSensor = true;
        gun_->CreateFixture(&bore);
    }
    shield_ = makeBody(b2_dynamicBody, b2Vec2(x + 3, y + 1), kAnglePi / 4, 2, false, shieldSprite_.get(), false);
    {
        b2PolygonShape s;
        b2FixtureDef plate = boxFixture(s, 0.3f, 0.8f, b2Vec2(4.5f, 5.3f), -0.3769911f, 40000);
        shield_->CreateFixture(&plate);
    }
    wheel_ = makeBody(b2_dynamicBody, b2Vec2(x + 3, y + 1), 0, 5, false, wheelSprite_.get(), true);
    {
        b2CircleShape c;
        c.m_radius = 3.0f;
        b2FixtureDef fd;
        fd.shape = &c;
        fd.density = 3000000;
        fd.filter.categoryBits = kCategoryOn;
        fd.filter.maskBits = kMask;
        fd.filter.groupIndex = kGroup;
        wheel_->CreateFixture(&fd);
    }
    groundBody_ = makeBody(b2_staticBody, b2Vec2(0, 0), 0, 0, true, nullptr, false);
    {
        b2PolygonShape s;
        // The box is centred on the world's origin, so its top is at groundY_ and it reaches from
        // x = -30 to 30. Its group differs from the cannon's, which leaves the decision to the
        // category and mask bits.
        s.SetAsBox(30, groundY_, b2Vec2(0, 0), 0);
        b2FixtureDef fd;
        fd.shape = &s;
        fd.filter.categoryBits = kCategoryOff;  // the cannon's own parts stand on it
        fd.filter.groupIndex = 16;
        groundBody_->CreateFixture(&fd);
    }
    // The barrel, shield and wheel all turn about this one point on the base. A joint's angle
    // counts from the pose at creation, so the bodies must already be placed and turned when
    // Initialize runs. With the barrel as body A and the base as body B, turning the barrel
    // counterclockwise lowers the joint's angle; followBarrel relies on that sign.
    const b2Vec2 hub = wheel_->GetPosition();
    b2RevoluteJointDef wj;
    wj.Initialize(wheel_, base_, hub);
    HXWorld->CreateJoint(&wj);
    b2RevoluteJointDef gj;
    gj.Initialize(gun_, base_, hub);
    gj.enableLimit = true;
    gj.lowerAngle = currentGunRef_ - 0.1f;
    gj.upperAngle = currentGunRef_;
    gunJoint_ = static_cast<b2RevoluteJoint*>(HXWorld->CreateJoint(&gj));
    b2RevoluteJointDef sj;
    sj.Initialize(shield_, base_, hub);
    sj.enableLimit = true;
    sj.lowerAngle = 0;
    sj.upperAngle = 0;
    shieldJoint_ = static_cast<b2RevoluteJoint*>(HXWorld->CreateJoint(&sj));
    // World gravity is switched off for the cannon because update pulls these bodies down with a
    // force of its own.
    for (b2Body* b : {gun_, shield_, base_, wheel_}) b->SetGravityScale(0);

    // The fuse is laid out in barrel coordinates, so this has to follow the creation of the
    // barrel.
    buildFuse();
    gunSmoke_ = HXParticleSystemsCache::systemWithFileZOrder("GunSaluteSmoke.plist", kBehindZ);
    if (gunSmoke_) addNode(gunSmoke_.get());
    setIsObjectTakeable(false);
    cState_ = 1;
    // Keeps the base level while it is driven in by its velocity; the lock is lifted on arrival.
    base_->SetFixedRotation(true);
    playLoopedSound(kMoveLoop);
    for (const char* file : {"GunSaluteMissileExplosion.plist", "GunSaluteMissileExplosionSmoke.plist"})
        if (Ptr<QKParticleSystem> s = HXParticleSystemsCache::systemWithFile(file)) {
            // Without automatic removal the two burst effects survive their first run and can be
            // restarted for each shot. The destructor takes them off the stage.
            s->setAutoRemoveOnFinish(false);
            explosionParticleSystems_.push_back(s);
        }
    if (grumbo)
        for (b2Body* part : {grumbo->body(), grumbo->head(), grumbo->leftArm(), grumbo->rightArm(), grumbo->leftLeg(),
                             grumbo->rightLeg()})
            if (part) grumboParts_.append(part);
    // Rectangles measured from the hub with the barrel level, where the bore lies between y = 2
    // and 6 and ends at x = 9. The first two push a doll above or below the barrel forward, the
    // next two push it down or up across the mouth, and the last pushes it back into the bore.
    // Where they overlap the forces add up: at (9, 7) a part is driven forward and down together.
    const struct {
        float minX, minY, maxX, maxY, angle;
    } rects[5] = {{0.8f, 6.0f, 11.8f, 9.0f, 0},
                  {2.8f, -1.0f, 11.8f, 2.0f, 0},
                  {7.8f, 5.0f, 11.8f, 9.0f, -kAnglePi / 2},
                  {7.8f, -1.0f, 11.8f, 3.0f, kAnglePi / 2},
                  {0.8f, 2.0f, 13.8f, 6.0f, kAnglePi}};
    for (const auto& r : rects) {
        auto f = make<HXGravityField>();
        f->init();
        f->setInfluenceScaleTypePowerAngle(1, 0, 100000, r.angle);
        f->setSquareFormMinXMinYMaxXMaxY(r.minX, r.minY, r.maxX, r.maxY);
        // A starting place near the parked hub. From state 3 on, update moves the fields to the
        // wheel's real position.
        f->setPosition(Point(8.2f, 5.0f));
        f->addBodies(grumboParts_);
        fields_.push_back(f);
    }
    if (HXTrajectoryCache* cache = HXTrajectoryCache::sharedCache())
        if (HXTrajectoryDrawer* drawer = cache->getTrajectoryDrawer()) {
            trajectoryDrawer_ = drawer;
            // The drawer is borrowed from a shared cache. It stays marked as taken for the
            // cannon's whole life, and the destructor hands it back.
            drawer->setIsOccupated(true);
            drawer->setFixedDotsCount(7);
            drawer->setScaleRatio(0.8f);
            drawer->setFadeDelay(3.0f);
            drawer->setFadeTime(2.0f);
            drawer->setEndOpacity(0.4f);
            updateTrajectory();
        }
    setObjectDefinitionName("GunSalute");
    return true;
}

void HXGunSalute::buildFuse() {
    // Four beads on the breech side of the barrel carry the fuse. Their zero mask keeps them from
    // colliding with anything, and the very high damping stops them from swinging freely.
    const b2Vec2 rest[4] = {gunPoint(3.1f, -7.2f), gunPoint(3.9f, -7.5f), gunPoint(5.2f, -8.2f), gunPoint(4.8f, -8.9f)};
    for (const b2Vec2& p : rest) {
        b2Body* bead = makeBody(b2_dynamicBody, p, 0, 1000, true, nullptr, false);
        b2CircleShape c;
        c.m_radius = 0.2f;
        b2FixtureDef fd;
        fd.shape = &c;
        fd.density = 400;
        fd.restitution = 0.25f;
        fd.friction = 0;
        fd.filter.categoryBits = kCategoryOn;
        fd.filter.maskBits = 0;
        fd.filter.groupIndex = kGroup;
        bead->CreateFixture(&fd);
        fitilBodies_.append(bead);
    }
    auto distance = [&](b2Body* a, b2Body* b, b2Vec2 pa, b2Vec2 pb, float hz) {
        b2DistanceJointDef d;
        d.Initialize(a, b, pa, pb);
        b2SetFrequencyAndDampingRatio(d, hz, 0);
        d.collideConnected = false;
        fitilJoints_.append(HXWorld->CreateJoint(&d));
    };
    // A soft 4 Hz spring ties each bead to the spot on the barrel where it was made, so the fuse
    // follows the barrel with a little give. The beads are then linked to each other at 60 Hz,
    // which keeps their spacing nearly fixed.
    for (uint32_t i = 0; i < fitilBodies_.count; ++i) {
        b2Body* bead = fitilBodies_.arr[i];
        distance(bead, gun_, bead->GetPosition(), bead->GetPosition(), 4);
    }
    distance(gun_, fitilBodies_.arr[0], gunPoint(3.1f, -7.2f), fitilBodies_.arr[0]->GetPosition(), 4);
    for (uint32_t i = 0; i + 1 < fitilBodies_.count; ++i)
        distance(fitilBodies_.arr[i], fitilBodies_.arr[i + 1], fitilBodies_.arr[i]->GetPosition(),
                 fitilBodies_.arr[i + 1]->GetPosition(), 60);
    // The segment count matches the 20 samples that drawFuse hands over each frame; change the two
    // together.
    fitil_ = HXStrokeNode::strokeNodeWithTextureNameAndSegmentsCount("Firecracker_match.png", 20);
    if (fitil_) {
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(fitil_.get(), 500);
        addNode(fitil_.get());
    }
    flameTime_ = 0;
    flameWick_ = HXParticleSystemsCache::systemWithFile("RoundedBombSparkles.plist");
    if (flameWick_) flameWick_->setAutoRemoveOnFinish(false);
}

HXGunSalute::~HXGunSalute() {
    // An old cannon can be destroyed after a new one has registered, so it clears the shared
    // pointer only when that still names itself.
    if (currentSalute() == this) currentSalute() = nullptr;
    // A cannon can go while the world is slowed by its burst, so normal speed is put back here.
    engineScheduler()->setTimeScale(1.0f);
    if (flameWick_) {
        // From here nobody will restart the flame, so it is allowed to finish and remove itself.
        flameWick_->setAutoRemoveOnFinish(true);
        flameWick_->stopSystem();
    }
    for (auto& s : explosionParticleSystems_) s->removeFromParentWithCleanup();
    explosionParticleSystems_.clear();
    fields_.clear();
    stopLoopedSound(kMoveLoop);
    stopLoopedSound(kBurnLoop);
    if (trajectoryDrawer_) {
        trajectoryDrawer_->stopDrawingAnimated(true);
        trajectoryDrawer_->setIsOccupated(false);
    }
    trajectoryDrawer_ = nullptr;
    restoreGrumbo();
    if (NewGrumbo* grumbo = NewGrumbo::mainCharacter()) grumbo->setIsTakeable(true);
    // Bodies and joints are freed only while the world exists. The fuse joints go first because
    // Box2D destroys a body's joints with the body, which would leave the pointers in fitilJoints_
    // dangling.
    if (HXWorld) {
        for (uint32_t i = 0; i < fitilJoints_.count; ++i) HXWorld->DestroyJoint(fitilJoints_.arr[i]);
        fitilJoints_.count = 0;
        for (uint32_t i = 0; i < fitilBodies_.count; ++i) destroyBody(fitilBodies_.arr[i]);
        fitilBodies_.count = 0;
        destroyBodyForAdrenaline();
        for (b2Body** b : {&base_, &gun_, &shield_, &wheel_, &groundBody_}) {
            destroyBody(*b);
            *b = nullptr;
        }
    }
}

// ---- the frame ---------------------------------------------------------------------------------

void HXGunSalute::update(float dt) {
    if (!gun_ || !base_) return;
    // Releasing the cannon in state 8 can drop the last outside reference, so this one keeps the
    // object alive until update returns.
    Ptr<HXGunSalute> keep(this);
    // A downward pull of 30 m/s2 on the moving parts, replacing world gravity. A static wheel is
    // left out.
    for (b2Body* b : {gun_, shield_, base_, wheel_})
        if (b && b->GetType() == b2_dynamicBody) b->ApplyForceToCenter(b2Vec2(0, -30 * b->GetMass()), true);
    // This can fire the shot and change cState_ from 5 to 6, so the state tests further down
    // already see the new state in the same frame.
    drawFuse(dt);
    if (gunSmoke_) {
        const b2Vec2 m = gunPoint(-8.5f, -4.7f);
        gunSmoke_->setPosition(Point(m.x * HXPTMRatio, m.y * HXPTMRatio));
    }
    const float x = base_->GetPosition().x;
    if (cState_ == 1) {
        // The speed is 40 m/s plus the distance left, so from x = -24.5 it starts at 65.5. Near
        // the stop a sixtieth of a second covers about 0.67 m, less than the 1 m window around x =
        // 1.
        base_->SetLinearVelocity(b2Vec2((1 - x) + 40, 0));
        if (std::fabs(x - 1) < 0.5f) {
            base_->SetFixedRotation(false);
            setWheelStatic(true);
            cState_ = 2;
            // Starts the rocking of the halt. State 2 flips and halves this angle at intervals of
            // just over 0.2 s: -0.3, 0.15, -0.075, 0.0375, -0.01875, 0.009375. The last is under
            // 0.01, so the cannon is ready after about a second.
            targetAngle_ = -0.3f;
            stopLoopedSound(kMoveLoop);
            playOnce("cannon_stop.wav");
        }
    } else if (cState_ == 2) {
        shakeTime_ += dt;
        if (shakeTime_ > 0.2f) {
            shakeTime_ = 0;
            targetAngle_ *= -0.5f;
        }
        if (std::fabs(targetAngle_) < 0.01f) {
            shakeTime_ = targetAngle_ = 0;
            cState_ = 3;
        }
    } else if (cState_ == 8) {
        // Leaving speeds up as the cannon goes: -60 m/s at x = 1 and -80 at x = -9. It ends once
        // the base is past the left edge, has dropped below -5 or is more than 30 m from the
        // origin, where its floor stops.
        base_->SetLinearVelocity(b2Vec2(2 * ((x - 1) - 30), 0));
        if (x < -HXWorldCenter.x || base_->GetPosition().y < -5 || std::fabs(x) > 30) {
            cState_ = 0;
            if (HXPhysicsWorld* world = HXPhysicsWorld::owning(base_->GetWorld())) world->releaseObject(this);
            return;
        }
    } else if (cState_ == 7) {
        // Rolls back after the recoil at 15 m/s plus a fifth of the distance, which is 18 m/s from
        // x = -14. State 7 then lasts until reloadCheck finds the doll awake.
        base_->SetLinearVelocity(b2Vec2(static_cast<float>(15 + 0.2 * (1.0 - x)), 0));
        if (std::fabs(x - 1) < 0.5f) {
            base_->SetFixedRotation(false);
            setWheelStatic(true);
        }
    }
    if (cState_ >= 3 && cState_ <= 5)
        for (auto& f : fields_) {
            // The push comes before the move, so a field acts with the pose it was given in the
            // previous frame. currentGunRef_ falls as the barrel rises, and a field turns
            // clockwise for positive values, so the rectangles tilt with the barrel.
            f->update(dt);
            f->setRotation(currentGunRef_);
            f->setPosition(Point(wheel_->GetPosition().x, wheel_->GetPosition().y));
        }
    if (cState_ == 3) loadGrumbo();
    // A leaving cannon is skipped because its barrel joint has been loosened, and followBarrel
    // would lock it again.
    if (cState_ != 8) followBarrel(dt);
    if (cState_ == 6 || cState_ == 7) reloadCheck();
}

void HXGunSalute::drawFuse(float dt) {
    if (!fitil_) return;
    // The curve's control points are a spot on the barrel and the four beads, scaled from metres
    // to points. Fewer than 20 samples would break the indexing below, so such a frame is not
    // drawn.
    cppArray<b2Vec2> control(5);
    const b2Vec2 top = gunPoint(3.1f, -6.1f);
    control.append(HXPTMRatio * top);
    for (uint32_t i = 0; i < fitilBodies_.count; ++i) control.append(HXPTMRatio * fitilBodies_.arr[i]->GetPosition());
    cppArray<b2Vec2> s(20);
    HXBezierCurve(control).sample(20, s);
    if (s.count < 20) return;
    if (cState_ == 5) flameTime_ += dt;
    // The fuse burns ten samples a second from sample 19 down. After 0.55 s k is 13.5, so the tip
    // is moved half a step past sample 13 and the samples behind it collapse to one point close
    // by. The max in the step below stops index -1 at the very end.
    const float k = std::min(std::max(0.0f, 19 - 10 * flameTime_), 19.0f);
    const int i = static_cast<int>(k);
    const float f = k - static_cast<float>(i);
    const b2Vec2 d = s.arr[i] - s.arr[std::max(i - 1, 0)];
    s.arr[i] += f * d;
    for (uint32_t j = static_cast<uint32_t>(i) + 1; j < s.count; ++j) s.arr[j] = s.arr[i] + f * d;
    if (flameWick_) flameWick_->setPosition(Point(s.arr[i].x, s.arr[i].y));
    fitil_->updateVertices(s);
    // i reaches 0 once more than 1.8 s have burnt. The shot also needs a running flame, which
    // animationFinished starts and fire stops.
    if (i == 0 && flameWick_ && flameWick_->active()) fire();
}

void HXGunSalute::followBarrel(float dt) {
    // Closes the gap to the target at a rate of 2 a second, so the turn starts fast and eases out.
    // currentGunRef_ has the opposite sign to the aim: with a target of 0.8, a reference of 0 and
    // dt 0.02, delta is -0.032 and the barrel turns up by 0.032. Body and joint limits must move
    // together, or the solver would pull the barrel back. The shield follows at half the angle.
    const float delta = 2 * (-targetAngle_ - currentGunRef_) * dt;
    currentGunRef_ += delta;
    gun_->SetTransform(gun_->GetPosition(), gun_->GetAngle() - delta);
    gunJoint_->SetLimits(currentGunRef_, currentGunRef_);
    shield_->SetTransform(shield_->GetPosition(), shield_->GetAngle() - 0.5f * delta);
    shieldJoint_->SetLimits(0.5f * currentGunRef_, 0.5f * currentGunRef_);
    if (cState_ == 5) updateTrajectory();
}

void HXGunSalute::setWheelStatic(bool on) {
    // A static wheel pins the whole cannon, since the base hangs on it and the barrel and shield
    // hang on the base. It must be dynamic again before the cannon can recoil or roll.
    if (wheel_) wheel_->SetType(on ? b2_staticBody : b2_dynamicBody);
}

void HXGunSalute::updateTrajectory() {
    if (!trajectoryDrawer_ || !gun_) return;
    const b2Vec2 m = HXPTMRatio * gunPoint(-8, -4);
    trajectoryDrawer_->setStartPoint(Point(m.x, m.y));
    trajectoryDrawer_->setStartSpeed(30);
    // The signs are reversed because the muzzle lies along the barrel's negative x axis.
    trajectoryDrawer_->setSinA(-std::sin(gun_->GetAngle()));
    trajectoryDrawer_->setCosA(-std::cos(gun_->GetAngle()));
    trajectoryDrawer_->setGravityFactor(0.0001f);
}

void HXGunSalute::setTarget(const b2Vec2& target) {
    // Aiming counts only while the fuse burns. It sets a goal and leaves the turning to
    // followBarrel; the pivot is the point on the bore's axis level with the hub.
    if (cState_ != 5) return;
    targetAngle_ = aimAngleFromPivotToTarget(gunPoint(0, -4), target);
}

bool HXGunSalute::isGrumboPartInGun(const b2Body* part) const {
    if (!part || !gun_) return false;
    // Turns the offset back by the barrel's angle and tests it strictly against the bore. The box
    // stops at x = -8, a metre short of the mouth, so a part in the last metre does not count as
    // inside.
    const b2Vec2 d = part->GetPosition() - gun_->GetPosition();
    const float c = gun_->GetTransform().q.c, s = gun_->GetTransform().q.s;
    const float lx = d.x * c + d.y * s, ly = d.y * c - d.x * s;
    return -8 < lx && lx < 5 && -6 < ly && ly < -2;
}

void HXGunSalute::gunIteractionWithGrumbo(bool on) {
    // Only the category changes. Mask and group are written again with the same values, so the
    // cannon still stands on its floor while it lets the doll through.
    const uint16 category = on ? kCategoryOn : kCategoryOff;
    if (gun_)
        for (b2Fixture* f = gun_->GetFixtureList(); f; f = f->GetNext()) setFilter(f, category);
    for (b2Body* b : {wheel_, shield_, base_})
        if (b) setFilter(b->GetFixtureList(), category);
}

void HXGunSalute::reorderGun(int z) {
    for (QKSprite* s : {baseSprite_.get(), gunSprite_.get(), shieldSprite_.get(), wheelSprite_.get()})
        if (s && s->parent()) s->parent()->reorderChildZ(s, z);
    if (fitil_ && fitil_->parent()) fitil_->parent()->reorderChildZ(fitil_.get(), z);
}

void HXGunSalute::reorderGunBehindGrumbo() { reorderGun(kBehindZ); }

// ---- loading ----------------------------------------------------------------------------------

void HXGunSalute::loadGrumbo() {
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    if (!grumbo || !grumbo->body() || !isCanSetGrumboInGun_) return;
    const b2Vec2 a = gunPoint(-4, -4), b = gunPoint(-8, -4);
    // The doll is caught when its torso is within 5 m of a point 1 m inside the mouth.
    // isCanSetGrumboInGun_ is false from the shot until the reload, so a doll falling back is not
    // swallowed at once.
    if ((grumbo->body()->GetPosition() - b).Length() >= 5) return;
    // Ends any drag in progress and forbids new ones; the player could otherwise pull hidden parts
    // out of the barrel.
    grumbo->resetGrumboTouches();
    grumbo->setIsTakeable(false);
    cState_ = 4;
    // The animation copies the doll's sprites, so it has to run before the parts are moved into
    // the bore and hidden.
    makeAnimation();
    for (uint32_t i = 0; i < grumboParts_.count; ++i) grumboParts_.arr[i]->SetTransform(a, grumboParts_.arr[i]->GetAngle());
    setVisibleGrumbo(false);
    if (HXGasolineHelper* gas = HXGasolineHelper::sharedHelper()) gas->setGrumboOnFire(false);
    // A burning doll is put out while it is in the barrel. The flag makes fire light it again on
    // the way out.
    if (HXGrumboParticleEffect* effect = grumbo->particleEffect(); effect && effect->currentState() == 2) {
        if (QKParticleSystem* fireSystem = effect->fire()) fireSystem->stopSystem();
        isOnFire_ = true;
    }
    if (HXGrumboBubbleEffect* bubbles = grumbo->bubbleEffect()) bubbles->stopEffect();
}

void HXGunSalute::makeAnimation() {
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    if (!grumbo || !layer) return;
    if (HXStinkyGasEffect* gas = grumbo->stinkyGasEffect()) gas->resetGasAmount();
    // The end and both control points lie on the bore's axis. The second control point is far in
    // front of the muzzle, so a copy finishes its curve travelling straight into the barrel.
    const b2Vec2 end = HXPTMRatio * gunPoint(-4, -4), c1 = HXPTMRatio * gunPoint(-9, -4),
                 c2 = HXPTMRatio * gunPoint(-HXWorldCenter.x, -4);
    for (uint32_t i = 0; i < grumboParts_.count; ++i) {
        Ptr<QKSprite> copy = grumbo->prepareSpriteForGrumboPart(grumboParts_.arr[i]);
        if (!copy) continue;
        layer->addChildZ(copy.get(), 400);
        animationSprite_.push_back(copy);
        qkBezierConfig cfg;
        cfg.endPosition = Point(end.x, end.y);
        cfg.controlPoint_1 = Point(c1.x, c1.y);
        cfg.controlPoint_2 = Point(c2.x, c2.y);
        // The flight takes 0.25 s and the copies shrink to nothing in its last 0.1 s. The delayed
        // call below uses the same 0.25 s, so keep these times in step.
        copy->runAction(QKSpawn::actions({QKBezierTo::actionWithDurationBezier(0.25f, cfg).get(),
                                          QKSequence::actions({QKDelayTime::actionWithDuration(0.15f).get(),
                                                               QKScaleTo::actionWithDurationScale(0.1f, 0).get()})
                                              .get()})
                            .get());
    }
    runSelectorAfterDelay(this, callfunc_selector(HXGunSalute::animationFinished), 0.25f);
}

void HXGunSalute::animationFinished() {
    for (auto& s : animationSprite_) s->removeFromParentWithCleanup();
    animationSprite_.clear();
    cState_ = 5;
    updateTrajectory();
    if (trajectoryDrawer_) {
        trajectoryDrawer_->startDrawing();
        // A zero step brings the preview up to date now, without waiting for the next frame.
        trajectoryDrawer_->update(0);
    }
    // Restarting the flame also arms the shot, because drawFuse fires only while it is active.
    if (flameWick_) flameWick_->resetSystem();
    playLoopedSound(kBurnLoop);
}

// ---- the shot ----------------------------------------------------------------------------------

void HXGunSalute::fire() {
    // Leaving state 5 at once ensures a single shot per loading.
    if (cState_ != 5) return;
    Ptr<HXGunSalute> keep(this);
    cState_ = 6;
    ++shots_;
    playOnce("firework_fire_4.wav");
    if (trajectoryDrawer_) trajectoryDrawer_->stopDrawingAnimated(true);
    // Sends the barrel back to level. setTarget has no effect from here until the next loading is
    // finished.
    targetAngle_ = 0;
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) {
        stats->addMoneyWithLevel(kPayout, HXGradeLevelForDefinitionName(objectDefinitionName()));
        stats->increaseStatisticsForKey("gunSalutesUsedCount");
        stats->increaseStatisticsForKey("fireworksUsedCount");
    }
    setVisibleGrumbo(true);
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    if (grumbo) {
        if (isOnFire_)
            if (HXGrumboParticleEffect* effect = grumbo->particleEffect())
                if (QKParticleSystem* fireSystem = effect->fire()) fireSystem->resetSystem();
        isOnFire_ = false;
        // The parts have been stacked on one point inside the barrel; without joints they fly out
        // separately.
        grumbo->destroyGrumboJoints();
        // Either way the doll sleeps for 10 s from the shot. If it was already out, the old
        // wake-up call is cancelled first, as it could come too soon. Waking is what lets
        // reloadCheck reload the cannon.
        if (grumbo->isKnockedOut()) {
            stopSelector(grumbo, callfunc_selector(NewGrumbo::wakeUp));
            runSelectorAfterDelay(grumbo, callfunc_selector(NewGrumbo::wakeUp), 10);
        } else {
            grumbo->knockOut(10);
        }
    }
    isCanSetGrumboInGun_ = false;
    const float angle = gun_->GetAngle();
    const b2Vec2 out(std::cos(angle), std::sin(angle));
    for (uint32_t i = 0; i < grumboParts_.count; ++i) {
        b2Body* part = grumboParts_.arr[i];
        // Far above what Box2D allows in one step, so the parts leave at the engine's top speed.
        // out points to the breech, hence the minus. High bounce and no angular damping keep them
        // tumbling until reloadCheck restores them.
        part->SetLinearVelocity(-1000000.0f * out);
        part->SetAngularVelocity(100 * Random::minusOneToOne());
        if (b2Fixture* f = part->GetFixtureList()) f->SetRestitution(0.85f);
        part->SetAngularDamping(0);
    }
    if (gunSprite_)
        if (HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache())
            if (Ptr<QKSprite> flash = batches->createSpriteWithFrame("Canon_muzzleflash.png")) {
                // The flash comes from a batch node and is moved under the barrel's sprite, so
                // that it turns and recoils with it.
                flash->removeFromParentAndCleanup(false);
                flash->setFlipX(true);
                flash->setAnchorPoint(Point(0.95f, 0.16f));
                flash->setOpacity(0);
                gunSprite_->addChild(flash.get());
                flash->runAction(QKSequence::actions({QKFadeIn::actionWithDuration(0.1f).get(),
                                                      QKFadeOut::actionWithDuration(0.1f).get(),
                                                      HXGunSprites::removeSelf().get()})
                                     .get());
            }
    if (gunSmoke_) gunSmoke_->resetSystem();
    if (flameWick_) flameWick_->stopSystem();
    stopLoopedSound(kBurnLoop);
    if (grumbo && grumbo->body())
        fireWorkPos_ = burstPointFromTorsoDirection(grumbo->body()->GetPosition(), -1.0f * out,
                                                    b2Vec2(HXWorldSize.x, HXWorldSize.y), groundY_);
    engineScheduler()->setTimeScale(1.0f);
    runSelectorAfterDelay(this, callfunc_selector(HXGunSalute::explode), 0.2f);
    if (HXGameLayer* layer = HXGameLayer::sharedLayer())
        layer->addShakeWithAmplitudeAndDampTime(Point(HXPTMRatio * 0.15f, 0), 1.0f);
    // The wheel has to be dynamic before the recoil velocities are set, because Box2D ignores a
    // velocity given to a static body.
    setWheelStatic(false);
    gun_->SetLinearVelocity(b2Vec2(-40, -5));
    gun_->SetTransform(gun_->GetPosition() + b2Vec2(2, 1), gun_->GetAngle());
    wheel_->SetLinearVelocity(b2Vec2(-40, 5));
    gunIteractionWithGrumbo(false);
    // Both calls wait 0.2 s after the shot: a solid block replaces the cannon's switched-off
    // shape, and the sprites move to a lower layer.
    runSelectorAfterDelay(this, callfunc_selector(HXGunSalute::createBodyForAdrenaline), 0.2f);
    runSelectorAfterDelay(this, callfunc_selector(HXGunSalute::reorderGunBehindGrumbo), 0.2f);
}

void HXGunSalute::explode() {
    playOnce("tomahawk_explosion.wav");
    const Point at(fireWorkPos_.x * HXPTMRatio, fireWorkPos_.y * HXPTMRatio);
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    if (layer)
        if (Ptr<QKSprite> flare = QKSprite::spriteWithFile("Flare.png")) {
            flare->setScale(5.0f);
            flare->setBlendType(QKBlendAdditive);
            flare->setPosition(Point(at.x + 20, at.y));
            layer->addChildZ(flare.get(), 800);
            flare->runActionAndAutoremove(QKSpawn::actions({QKScaleTo::actionWithDurationScale(0.3f, 30.0f).get(),
                                                            QKFadeOut::actionWithDuration(0.5f).get()})
                                              .get());
        }
    for (auto& s : explosionParticleSystems_) {
        s->setPosition(at);
        s->resetSystem();
    }
    if (layer) {
        layer->runAction(HXWave::actionWithPositionWaveHeightWavesSpeedWaveWidthStartRadiusGridDuration(
                             at, 0.9f, 1, 0, HXPTMRatio * 10, 0, qkGridSize{20, 20}, 1.5f)
                             .get());
        layer->runAction(HXWave::actionWithPositionWaveHeightWavesSpeedWaveWidthStartRadiusGridDuration(
                             at, 0.8f, 1, HXPTMRatio * 33, HXPTMRatio * 10, HXPTMRatio * 10, qkGridSize{20, 20}, 2.0f)
                             .get());
    }
    // Restarts the clock for the slow motion. resetSlowFactor then brings the speed back to normal
    // and unschedules itself.
    explosionDuration_ = 0;
    if (HXModHandler* motion = HXModHandler::sharedHandler()) motion->setSlowSoundSlowActionSlow(0.1f, true, true);
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXGunSalute::resetSlowFactor), 0.01f);
    if (NewGrumbo* grumbo = NewGrumbo::mainCharacter())
        if (HXGrumboDamageHandler* damage = grumbo->grumboDamageHandler())
            for (uint32_t i = 0; i < grumboParts_.count; ++i) damage->applyBurnDamageToGrumboPart(grumboParts_.arr[i]);
}

void HXGunSalute::resetSlowFactor(float dt) {
    // dt arrives scaled by the slow motion, so dividing by the scale gives real time: 0.001 at a
    // scale of 0.1 counts as 0.01 s. A scale of zero is treated as 1.
    const float scale = engineScheduler()->timeScale();
    explosionDuration_ += dt / (scale > 0 ? scale : 1.0f);
    HXModHandler* motion = HXModHandler::sharedHandler();
    if (!motion) return;
    const float next = slowFactorAfter(explosionDuration_, motion->slowTimeFactor());
    if (next != motion->slowTimeFactor()) motion->setSlowSoundSlowActionSlow(next, true, true);
    if (explosionDuration_ > 0.5f) NSObjectScheduling::unschedule(this, schedule_selector(HXGunSalute::resetSlowFactor));
}

void HXGunSalute::createBodyForAdrenaline() {
    // One block at most exists at a time; gunReloaded removes it, so the next shot can make
    // another.
    if (bodyForAdrenalin_ || !base_) return;
    bodyForAdrenalin_ = makeBody(b2_dynamicBody, base_->GetPosition() + b2Vec2(4.8f, 3.4f), 0, 0, true, nullptr, false);
    bodyForAdrenalin_->SetBullet(true);
    b2PolygonShape s;
    // Two boxes roughly cover the cannon, one over the carriage and a longer-reaching one to its
    // right. boxFixture gives them the on category, so they stay solid for bodies that now pass
    // through the cannon itself, and the shared group keeps them from pushing the cannon.
    for (const auto& [hx, hy, c] : {std::tuple{5.0f, 3.9f, b2Vec2(0, 0)}, std::tuple{3.6f, 2.0f, b2Vec2(7.9f, 2.4f)}}) {
        b2FixtureDef fd = boxFixture(s, hx, hy, c, base_->GetAngle(), 1000);
        fd.friction = 0.8f;
        fd.restitution = 0.7f;
        bodyForAdrenalin_->CreateFixture(&fd);
    }
    b2WeldJointDef w;
    w.bodyA = base_;
    w.bodyB = bodyForAdrenalin_;
    // Both anchors are the world's origin seen from their own body, so they coincide and the weld
    // keeps the block at its present offset from the base.
    w.localAnchorA = base_->GetLocalPoint(b2Vec2(0, 0));
    w.localAnchorB = bodyForAdrenalin_->GetLocalPoint(b2Vec2(0, 0));
    w.referenceAngle = base_->GetAngle() - bodyForAdrenalin_->GetAngle();
    HXWorld->CreateJoint(&w);
}

void HXGunSalute::destroyBodyForAdrenaline() {
    if (!bodyForAdrenalin_) return;
    // Box2D removes the weld along with the body. The early return lets the destructor and the
    // reload both call this.
    destroyBody(bodyForAdrenalin_);
    bodyForAdrenalin_ = nullptr;
}

// ---- reload -----------------------------------------------------------------------------------

void HXGunSalute::reloadCheck() {
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    bool awake = false;
    for (uint32_t i = 0; i < grumboParts_.count; ++i) {
        b2Body* part = grumboParts_.arr[i];
        // A part below 50 m/s has finished its flight and loses its bounce and free spin, even
        // while the doll is still out.
        if (part->GetLinearVelocity().Length() < 50) restoreGrumboPart(part);
        if (grumbo && !grumbo->isKnockedOut()) awake = true;
    }
    // The doll found awake reloads the cannon once in that frame.
    if (awake) {
        grumboReloaded();
        gunReloaded();
        return;
    }
    // The recoil is over when the wheel creeps left at under 0.5 m/s: (-0.3, 0) qualifies and (0,
    // 0) does not. Clearing flameTime_ lets drawFuse show the fuse at full length again during the
    // way back.
    if (cState_ == 6 && wheel_->GetLinearVelocity().Length() < 0.5f && wheel_->GetLinearVelocity().x < 0) {
        cState_ = 7;
        flameTime_ = 0;
    }
}

void HXGunSalute::grumboReloaded() {
    ++reloads_;
    if (NewGrumbo* grumbo = NewGrumbo::mainCharacter()) {
        grumbo->setIsTakeable(true);
        // Clear of the muzzle, so the doll is not swallowed again at once. With the base at x = 1,
        // a level barrel and a floor at 1.6 m, the catching point is about (16.5, 8.6), some 10.5
        // m away against a limit of 5.
        grumbo->setNewPosition(b2Vec2(24, 16));
    }
    if (HXWardrobeLoader* wardrobe = HXWardrobeLoader::sharedLoader()) wardrobe->startWardrobeEffect();
    isCanSetGrumboInGun_ = true;
    restoreGrumbo();
}

void HXGunSalute::gunReloaded() {
    // Undoes what fire changed: the cannon is solid again, the block standing in for it goes, the
    // fuse is whole and the sprites return to the front. State 3 starts the fields and the search
    // for the doll.
    gunIteractionWithGrumbo(true);
    destroyBodyForAdrenaline();
    cState_ = 3;
    flameTime_ = 0;
    reorderGun(kCannonZ);
}

void HXGunSalute::restoreGrumboPart(b2Body* part) {
    if (!part) return;
    if (b2Fixture* f = part->GetFixtureList()) f->SetRestitution(0);
    part->SetAngularDamping(1.7f);
}

void HXGunSalute::restoreGrumbo() {
    // The loop sets an angular damping of 1.7 on the parts, torso included, so the torso's own 2.4
    // has to be written after it.
    for (uint32_t i = 0; i < grumboParts_.count; ++i) restoreGrumboPart(grumboParts_.arr[i]);
    if (NewGrumbo* grumbo = NewGrumbo::mainCharacter())
        if (grumbo->body()) grumbo->body()->SetAngularDamping(2.4f);
}

void HXGunSalute::setVisibleGrumbo(bool visible) {
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    if (!grumbo) return;
    grumbo->setVisible(visible);
    grumbo->setShadowVisible(visible);
    // isOutOfScreen_ pairs the flags: hiding twice adds them once, and showing a doll that was not
    // hidden removes nothing. This matters because objectWillRemoveFromCache shows the doll in any
    // state.
    if (!visible && !isOutOfScreen_) {
        flagsHandler()->addFlagForKey("OutOfScreen");
        flagsHandler()->addFlagForKey("DisableSpeech");
        isOutOfScreen_ = true;
    } else if (visible && isOutOfScreen_) {
        flagsHandler()->removeFlagForKey("OutOfScreen");
        flagsHandler()->removeFlagForKey("DisableSpeech");
        isOutOfScreen_ = false;
    }
}

// ---- contacts and leaving ----------------------------------------------------------------------

void HXGunSalute::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold*) {
    if (!contact) return;
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    for (b2Body* b : {contact->GetFixtureA()->GetBody(), contact->GetFixtureB()->GetBody()}) {
        const GameObjectData* d = HXBodyData(b);
        if (!d || !grumbo || d->handler != grumbo) continue;
        if (isGrumboPartInGun(b)) {
            // Box2D keeps a contact disabled for the current step only, so this is repeated while
            // the part stays in the bore. It lets the stacked parts lie in the barrel without
            // being pushed out. Outside it, a part moving faster than 25 m/s is bruised according
            // to its speed.
            contact->SetEnabled(false);
        } else if (const float speed = b->GetLinearVelocity().Length(); speed > 25) {
            HXBruise::placeSpotOnGrumboPartGrumboDamage(d, grumbo, speed);
        }
    }
}

void HXGunSalute::objectWillRemoveFromCache() {
    // This also cancels a pending burst and the return from slow motion, which is why normal speed
    // and the doll's visibility are restored by hand below.
    NSObjectScheduling::unscheduleAllSelectors(this);
    NSObjectScheduling::stopAllActions(this);
    playLoopedSound(kMoveLoop);
    // Rolling off, the cannon lives on its world until it is off the stage or the stage ends.
    if (HXPhysicsWorld* world = base_ ? HXPhysicsWorld::owning(base_->GetWorld()) : nullptr) world->holdObject(Ptr<Object>(this));
    if (trajectoryDrawer_) trajectoryDrawer_->stopDrawingAnimated(true);
    cState_ = 8;
    setWheelStatic(false);
    // Gives the barrel 0.2 rad of play so that it can swing as the cannon rolls away.
    if (gunJoint_) gunJoint_->SetLimits(currentGunRef_ - 0.2f, currentGunRef_);
    setVisibleGrumbo(true);
    if (gunSmoke_) gunSmoke_->stopSystem();
    if (HXModHandler* motion = HXModHandler::sharedHandler()) motion->setSlowSoundSlowActionSlow(1.0f, true, true);
    if (NewGrumbo* grumbo = NewGrumbo::mainCharacter()) {
        // fire tears the doll's joints, and the cannon may leave before the doll has recovered.
        // One torn part is enough to have the joints built again.
        bool torn = false;
        for (uint32_t i = 0; i < grumboParts_.count; ++i) torn = torn || grumbo->isJointDestroyedForPart(grumboParts_.arr[i]);
        if (torn) grumbo->initGrumboJoints();
    }
}
