/*
 * Drives a launcher that falls with the player's throw, plants itself, opens, aims at the doll,
 * fires one bomb and fades away. The state moves forward only: a contact callback marks the
 * landing, update() then plants the body, and from there delayed selectors and the aiming
 * countdown lead to the shot and the removal. Physics and picture are kept apart: extra bodies
 * feel the ground and stand in for the turret, while a tree of sprites hanging from the object's
 * sprite shows it. One hidden pivot sprite takes the turret's angle from the other once a frame,
 * and the support body and the struts follow.
 */
#include "items/gadgets/HXM93Hornet.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXParticleSystemsCache.h"
#include "core/HXPhysicsWorld.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKActionIntervalAdded.h"
#include "engine/QKDirector.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/gadgets/HXM93HornetBomb.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXM93Hornet, HXGameObject);

namespace {
// Degrees in a radian: multiply to get degrees, divide to get radians. Bodies turn
// counter-clockwise in radians and sprites clockwise in degrees, so code passing an angle between
// the two also flips its sign.
constexpr float kHornetDeg = 180.0f / b2_pi;
constexpr const char* kJointFrame = "M93Hornet_JOINT.png";
// The turret top's strut points, in texture units, for struts 1 to 4.
constexpr Point kStrutTops[4] = {Point(14, 2), Point(33, 2), Point(53, 2), Point(72, 2)};
// Where the sensors hang on the launcher (its own frame, metres): left, right, bottom.
const b2Vec2 kSensorAnchors[3] = {b2Vec2(-1.567f, 1.0f), b2Vec2(1.567f, 1.0f), b2Vec2(0, -1.35f)};
// The corners the launcher stands up about.
const b2Vec2 kLeftPivot(1.567f, -1.167f), kRightPivot(-1.567f, -1.167f);

// A point of a node in the game layer's space (where bodies and particles live).
Point layerPoint(QKNode* node, Point p) {
    // Goes through world space because the node may be several parents deep and turned. With no
    // game layer the world point is returned as it is. The result is in points; callers divide by
    // HXPTMRatio for metres.
    const Point world = node->convertToWorldSpace(p);
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    return layer ? layer->convertToNodeSpace(world) : world;
}

// Uses the wrapper that owns HXWorld when there is one, and plain Box2D otherwise. Callers test
// the result for null before adding fixtures.
b2Body* makeHornetBody(const b2BodyDef& bd) {
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    return world ? world->createBody(bd) : HXWorld->CreateBody(&bd);
}

// A box fixture of the launcher's extra bodies: light, frictionless, solid, every mask bit.
void addBox(b2Body* body, float hx, float hy) {
    b2PolygonShape box;
    // SetAsBox takes half sizes, so 0.2 by 0.2 gives a sensor box 0.4 m wide and 1.35 by 3.6 gives
    // a support box of 2.7 by 7.2 m.
    box.SetAsBox(hx, hy);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.density = 0.1f;
    fd.friction = 0;
    fd.restitution = 0;
    // Must stay false even for the launcher's landing sensors: Box2D makes no pre-solve call for
    // sensor fixtures, and the landing is noticed in that call.
    fd.isSensor = false;
    fd.filter.categoryBits = 1;
    fd.filter.maskBits = 0xFFFF;
    fd.filter.groupIndex = 0;
    if (HXPhysicsWorld* world = HXPhysicsWorld::owning(body->GetWorld())) world->createFixture(body, fd);
    else body->CreateFixture(&fd);
}
}  // namespace

// Turns a length measured on the scale-2 picture into points of the current content scale: u(44)
// is 44 at scale 2 and 22 at scale 1.
float HXM93Hornet::u(float v) { return v * qkContentScaleFactor() / 2; }

// Finds the nearest resting angle, in radians. asin(sin(a)) first folds any number of turns into
// -90 to 90 degrees, so the result is -90, 0 or 90: 100 degrees folds to 80 and gives 90, while
// 170 folds to 10 and gives 0.
float HXM93Hornet::snappedAngle(float a) {
    const float degrees = std::asin(std::sin(a)) * kHornetDeg;
    return 90.0f * std::round(degrees / 90.0f) / kHornetDeg;
}

// Gives the turret's turn in sprite degrees, 0 being straight up and positive to the right, from
// the doll's position t and the launcher's h. A doll 3 m right and 3 m up has an atan2 of 45
// degrees, which gives 45; one straight to the left has 180, which gives -90 before the clamp.
float HXM93Hornet::aimAngle(const b2Vec2& t, const b2Vec2& h) {
    float g = -std::atan2(t.y - h.y, t.x - h.x) * kHornetDeg + 90.0f;
    // Taken into (-180, 180]: a doll lower down on the left is to the left (the raw turn of
    // up to 270 degrees would clamp to the right).
    if (g > 180) g -= 360;
    // A doll below the launcher's reach leaves the turret at its limit on the doll's side. Lower
    // left at -135 degrees gives 225, wrapped to -135 and then clamped to -kAimLimit.
    return std::clamp(g, -kAimLimit, kAimLimit);
}

// Makes one sprite of the tree. A missing frame is logged and replaced by a blank sprite, so the
// result is never null and the set-up and animation code can use the parts without testing them.
// Parts made with `registered` false are not handed to addNode and have to be removed by hand.
Ptr<QKSprite> HXM93Hornet::part(const char* frame, QKNode* parent, int z, bool registered) {
    Ptr<QKSprite> s = QKSprite::spriteWithSpriteFrameName(frame);
    if (!s) {
        qkLogMissingResource(frame);
        s = make<QKSprite>();
        s->initWithTexture(nullptr);
    }
    if (parent) parent->addChildZ(s.get(), z);
    if (registered) addNode(s.get());
    return s;
}

bool HXM93Hornet::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(d, position)) return false;
    curState_ = kFalling;
    // The node tree: the base hangs from the object's sprite, the turret from the base.
    baseBodySprite_ = part("M93Hornet_BASE_bottom.png", sprite_.get(), 100);
    // The rest position of the base. The bounces end by moving back to one metre below the
    // sprite's origin, so both places must change together.
    baseBodySprite_->setPosition(HXPointFromMetres(0, -1));
    const float cw = baseBodySprite_->contentSize().width / 2, ch = baseBodySprite_->contentSize().height / 2;
    // This pivot is the one the aiming action turns. What the player sees turning hangs from
    // pivotSprite2_, which copies this angle in updatePivot, so a wobble can be played on the copy
    // without disturbing the aim.
    pivotSprite_ = part("M93Hornet_PIVOT.png", baseBodySprite_.get(), -50);
    pivotSprite_->setAnchorPoint(Point(0.5f, 0.24f));
    pivotSprite_->setPosition(Point(cw, ch + 0.3f * HXPTMRatio));
    // The struts' lower ends, in the same order as kStrutTops, since updatePivot pairs them by
    // index. The anchor near the bottom lets a strut turn about its foot and grow away from it.
    for (float x : {23.0f, 42.0f, 62.0f, 81.0f}) {
        Ptr<QKSprite> j = part(kJointFrame, baseBodySprite_.get(), -2, false);
        j->setAnchorPoint(Point(0.5f, 0.06f));
        j->setPosition(Point(u(x), ch + u(14)));
        jointSprites_.push_back(j);
    }
    rightFanSprite_ = part("M93Hornet_FAN_side-Right.png", baseBodySprite_.get(), -1);
    // The right fan is anchored at its lower left corner and the left one at its lower right, so
    // that each swings outwards about its inner edge when openFans turns it by 90 degrees.
    rightFanSprite_->setAnchorPoint(Point(0, 0));
    rightFanSprite_->setPosition(Point(cw + u(44), ch - 0.167f * HXPTMRatio));
    leftFanSprite_ = part("M93Hornet_FAN_side-Right.png", baseBodySprite_.get(), -1);
    leftFanSprite_->setAnchorPoint(Point(1, 0));
    leftFanSprite_->setPosition(Point(cw - u(44), ch - 0.167f * HXPTMRatio));
    leftFanSprite_->setFlipX(true);
    frontFanSprite_ = part("M93Hornet_FAN_front.png", baseBodySprite_.get(), 1);
    frontFanSprite_->setAnchorPoint(Point(0.5f, 0));
    frontFanSprite_->setPosition(Point(cw, ch - u(10)));
    // The folded fan's upper side: anchored at its top, squashed to nothing and transparent at the
    // front fan's upper edge. openFans grows it while the front fan shrinks, which reads as one
    // flap tipping over.
    frontFanTopSprite_ = part("M93Hornet_FAN_front-butt.png", baseBodySprite_.get(), 2);
    frontFanTopSprite_->setAnchorPoint(Point(0.5f, 1));
    frontFanTopSprite_->setPosition(
        Point(frontFanSprite_->position().x, frontFanSprite_->position().y + frontFanSprite_->contentSize().height));
    frontFanTopSprite_->setScaleY(0);
    frontFanTopSprite_->setOpacity(0);
    // Same anchor and position as pivotSprite_, so copying the rotation alone is enough to keep
    // them together. The turret top, its burned picture and the bomb hang from here.
    pivotSprite2_ = part("M93Hornet_PIVOT.png", baseBodySprite_.get(), -1);
    pivotSprite2_->setAnchorPoint(pivotSprite_->anchorPoint());
    pivotSprite2_->setPosition(pivotSprite_->position());
    pivotSprite2_->setOpacity(0);
    baseTopSprite_ = part("M93Hornet_BASE_top.png", pivotSprite2_.get(), 1);
    baseTopSprite_->setPosition(
        Point(pivotSprite2_->contentSize().width / 2, pivotSprite2_->contentSize().height + u(40)));
    baseTopBurnedSprite_ = part("M93Hornet_BASE_top_SmokeBlack.png", baseTopSprite_.get(), 0);
    baseTopBurnedSprite_->setPosition(
        Point(baseTopSprite_->contentSize().width / 2, baseTopSprite_->contentSize().height / 2));
    // The sooty picture lies over the clean top from the start and is faded in by emitSteam.
    baseTopBurnedSprite_->setOpacity(0);
    bombSprite_ = part("M93Hornet_BOMB.png", baseTopSprite_.get(), -1);
    bombSprite_->setPosition(Point(baseTopSprite_->contentSize().width / 2, u(64)));
    leftSensorSprite_ = part("M93Hornet_SENSOR.png", baseBodySprite_.get(), 1);
    leftSensorSprite_->setAnchorPoint(Point(0.96f, 0.46f));
    leftSensorSprite_->setPosition(Point(u(12), u(58)));
    // The sensors start folded out at -90 and 90 degrees; openFans turns both to 0.
    leftSensorSprite_->setRotation(-90);
    rightSensorSprite_ = part("M93Hornet_SENSOR.png", baseBodySprite_.get(), 1);
    rightSensorSprite_->setAnchorPoint(Point(0.96f, 0.46f));
    rightSensorSprite_->setPosition(Point(u(74), u(58)));
    rightSensorSprite_->setFlipRelativeX(true);
    rightSensorSprite_->setRotation(90);
    // The bomb's definition.
    if (const Dictionary* bomb = d->dictionaryForKey("BombData")) bombDictionary_ = Dictionary::create(bomb->map());
    else QKLogLine("HXM93Hornet: " + itemID_ + " has no \"BombData\"; it will fire nothing");
    aimingTime_ = kAimingTime;
    aimingDelay_ = kAimingDelay;
    // The launch's steam and the trail's smoke, stopped until the shot.
    steamSystem_ = HXParticleSystemsCache::systemWithFileZOrder("FX_PartyPopper_STEAM.plist", 500);
    // Either system may be null, so uses of both are guarded. They are stopped here and started
    // again by emitSteam once their place is known.
    if (steamSystem_) {
        steamSystem_->setDuration(-1);
        steamSystem_->setAutoRemoveOnFinish(true);
        steamSystem_->stopSystem();
    }
    smokeSystem_ = HXParticleSystemsCache::systemWithFileZOrder("M93Hornet_TRAIL.plist", 900);
    if (smokeSystem_) {
        smokeSystem_->setAutoRemoveOnFinish(true);
        smokeSystem_->stopSystem();
    }
    initSensorBodiesWithPosition(position);
    static unsigned made = 0;  // one entry a launcher, numbered in the order made
    // The entry holds a weak pointer so that the dump does not keep the launcher alive; once it is
    // gone an empty object is reported.
    dump_ = StateDumpEntry("blasts", "m93Hornet" + std::to_string(++made), [w = WeakPtr<HXM93Hornet>(this)] {
        nlohmann::json j = nlohmann::json::object();
        Ptr<HXM93Hornet> h = w.lock();
        if (!h) return j;
        static const char* names[] = {"falling", "landed", "planted", "opening", "aiming", "firing"};
        j["state"] = h->curState_;
        // The names follow the order of the states, and the clamp keeps the index inside the six
        // entries. A new state needs a name here too.
        j["stateName"] = names[std::clamp(h->curState_, 0, 5)];
        j["aimingTime"] = h->aimingTime_;
        j["aimingDelay"] = h->aimingDelay_;
        j["pivot"] = h->pivotSprite_ ? h->pivotSprite_->rotation() : 0.0f;
        j["aims"] = h->aims_;
        j["bombsFired"] = h->bombsFired_;
        j["sensors"] = static_cast<int>(std::count_if(std::begin(h->sensorBodies_), std::end(h->sensorBodies_),
                                                      [](b2Body* b) { return b != nullptr; }));
        j["support"] = h->supportBody_ != nullptr;
        j["sounds"] = h->soundsPlayed_;
        if (b2Body* b = h->objBody()) {
            j["position"] = {b->GetPosition().x, b->GetPosition().y};
            j["angle"] = b->GetAngle() * kHornetDeg;
            j["kinematic"] = b->GetType() == b2_kinematicBody;
        }
        return j;
    });
    return true;
}

void HXM93Hornet::play(const std::string& sound) {
    // Recorded before the player is looked up, so the dump lists the sound even when there is no
    // audio.
    soundsPlayed_.push_back(sound);
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound(sound);
}

// ---- bodies -----------------------------------------------------------------------------------

void HXM93Hornet::initSensorBodiesWithPosition(const b2Vec2& position) {
    // The sensors are welded to the main body, so there is nothing to hang them on without it.
    if (!objBody_) return;
    for (int i = 0; i < 3; ++i) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        // All three start at the same given position; the weld then draws each to its own anchor
        // on the launcher.
        bd.position = position;
        bd.angle = 0;
        bd.allowSleep = false;
        bd.gravityScale = 1;
        b2Body* s = makeHornetBody(bd);
        if (!s) continue;
        addBox(s, 0.2f, 0.2f);
        auto* data = new GameObjectData(kGameObjectDataTypeObject);
        // With the launcher as handler, it can tell in the pre-solve callback which of its bodies
        // was touched by comparing the body with its own pointers.
        data->setHandler(this);
        HXSetBodyData(s, data);
        b2WeldJointDef wd;
        wd.bodyA = s;
        wd.bodyB = objBody_;
        wd.localAnchorA = b2Vec2(0, 0);
        wd.localAnchorB = kSensorAnchors[i];
        // The weld holds the angle the two bodies have at this moment, so the sensor turns with
        // the launcher without being twisted first. For a launcher made at 0.5 rad the reference
        // is 0.5 - 0.
        wd.referenceAngle = objBody_->GetAngle() - s->GetAngle();
        wd.collideConnected = false;
        if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld)) world->createJoint(wd);
        else HXWorld->CreateJoint(&wd);
        sensorBodies_[i] = s;
    }
}

// Runs when the launcher is planted and again when it leaves the cache, so a second pass has to be
// harmless.
void HXM93Hornet::destroySensorBodies() {
    for (b2Body*& s : sensorBodies_) destroyBodyByProxy(&s);  // their welds go with them
}

// Makes the body that stands for the raised turret while aiming. It is kinematic: contacts cannot
// push it, and updatePivot places it directly. A second call does nothing.
void HXM93Hornet::initSupportBody() {
    if (supportBody_ || !objBody_) return;
    b2BodyDef bd;
    bd.type = b2_kinematicBody;
    bd.position = objBody_->GetPosition();
    bd.allowSleep = false;
    bd.fixedRotation = true;  // it only ever takes the turret's angle
    supportBody_ = makeHornetBody(bd);
    if (!supportBody_) return;
    addBox(supportBody_, 1.35f, 3.6f);
    auto* data = new GameObjectData(kGameObjectDataTypeObject);
    data->setHandler(this);
    HXSetBodyData(supportBody_, data);
}

// ---- contacts and frames ----------------------------------------------------------------------

void HXM93Hornet::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    if (!contact) return;
    b2Fixture* mine = getCollidingFixture(contact);
    b2Fixture* other = getCollidedFixture(contact);
    b2Body* own = mine ? mine->GetBody() : nullptr;
    // While aiming the main body stops colliding and the support body takes over; from firing on
    // neither collides, so the bomb, which starts inside them, is not held back. Box2D enables a
    // contact again at the next step, so this has to be repeated in each pre-solve call.
    if (own && ((curState_ == kFiring && (own == objBody_ || own == supportBody_)) || (curState_ == kAiming && own == objBody_)))
        contact->SetEnabled(false);
    const bool sensor = own && std::find(std::begin(sensorBodies_), std::end(sensorBodies_), own) != std::end(sensorBodies_);
    if (sensor) {
        // Only the ground's bottom edge counts as a landing, not the walls or another object. Just
        // the state is changed here, because Box2D forbids destroying bodies or changing their
        // type during a step; update() does that work afterwards.
        if (curState_ == kFalling && other && other->GetBody() == HXGroundBody)
            if (const EdgeFixtureData* edge = HXEdgeData(other); edge && edge->side == kEdgeSideBottom) curState_ = kLanded;
        contact->SetEnabled(false);  // the sensors never push anything
    }
    HXSimpleObject::handlePreSolveContactOldManifold(contact, oldManifold);
}

void HXM93Hornet::update(float dt) {
    // Holds the launcher for the whole call, since the base update may lead to its removal and the
    // members are read after it.
    Ptr<HXM93Hornet> keep(this);
    HXSimpleObject::update(dt);
    switch (curState_) {
    case kLanded:
        prepareToOpen();
        break;
    case kAiming:
        // The first aim comes one kAimingDelay after opening, and later ones at the same interval.
        // The pivot is updated after aiming and before the shot is called, so body, struts and
        // picture agree when firing begins.
        aimingDelay_ -= dt;
        if (aimingDelay_ < 0) aimGrumbo();
        updatePivot();
        aimingTime_ -= dt;
        if (aimingTime_ <= 0) {
            // Changing the state first makes this branch run once. The pivot goes on being updated
            // while firing, so a turn begun just before is still finished.
            curState_ = kFiring;
            preShot();
        }
        break;
    case kFiring:
        updatePivot();
        break;
    default:
        break;
    }
}

// ---- the launch -------------------------------------------------------------------------------

void HXM93Hornet::prepareToOpen() {
    setIsObjectTakeable(false);
    deattach();
    if (b2Body* b = objBody_) {
        // A kinematic body keeps moving at whatever velocity it has, so both velocities are
        // cleared before the type changes.
        b->SetLinearVelocity(b2Vec2(0, 0));
        b->SetAngularVelocity(0);
        if (HXPhysicsWorld* world = HXPhysicsWorld::owning(b->GetWorld())) world->setBodyType(b, b2_kinematicBody);
        else b->SetType(b2_kinematicBody);
        const float snapped = snappedAngle(b->GetAngle());
        // The snapped angle is -90, 0 or 90 degrees, so "below 5" means upright. The height is set
        // outright, which takes out any sinking or bounce left from the landing.
        const float y = std::fabs(snapped * kHornetDeg) < 5 ? kUprightHeight : kSideHeight;
        b->SetTransform(b2Vec2(b->GetPosition().x, y), snapped);
    }
    // The landing has been felt, so the sensors are no longer needed, and from here no contact can
    // set the state back to landed.
    destroySensorBodies();
    curState_ = kPlanted;
    runSelectorAfterDelay(this, callfunc_selector(HXM93Hornet::openFans), 0.05f);
}

void HXM93Hornet::openFans() {
    curState_ = kOpening;
    play("open_car.wav");
    // Four parts open together, each with a 0.15 s movement followed, for the sensors and side
    // fans, by a springy skew. Left and right get opposite signs so that the motion is mirrored.
    leftSensorSprite_->runAction(QKSequence::actionOneTwo(QKRotateTo::actionWithDurationAngle(0.15f, 0).get(),
                                                          bounceSpriteSkewYActionWithDirectionPositive(false).get())
                                     .get());
    rightSensorSprite_->runAction(QKSequence::actionOneTwo(QKRotateTo::actionWithDurationAngle(0.15f, 0).get(),
                                                           bounceSpriteSkewYActionWithDirectionPositive(true).get())
                                      .get());
    leftFanSprite_->runAction(QKSequence::actionOneTwo(QKRotateTo::actionWithDurationAngle(0.15f, -90).get(),
                                                       bounceSpriteSkewXActionWithDirectionPositive(false).get())
                                  .get());
    rightFanSprite_->runAction(QKSequence::actionOneTwo(QKRotateTo::actionWithDurationAngle(0.15f, 90).get(),
                                                        bounceSpriteSkewXActionWithDirectionPositive(true).get())
                                   .get());
    const Point p = frontFanSprite_->position();
    // The height of the front fan once squashed to 0.066, the scale used for it below. The upper
    // side, anchored at its top, moves to p.y + h and so meets the squashed fan's edge; a
    // different scale must be changed in both places. Both then drop by the same u(4).
    const float h = 0.066f * frontFanSprite_->contentSize().height;
    frontFanTopSprite_->runAction(
        QKSequence::actionOneTwo(QKSpawn::actions({QKScaleTo::actionWithDurationScale(0.135f, 1).get(),
                                                   QKMoveTo::actionWithDurationPosition(0.135f, Point(p.x, p.y + h)).get(),
                                                   QKFadeTo::actionWithDurationOpacity(0.135f, 255).get()})
                                     .get(),
                                 QKMoveBy::actionWithDurationPosition(0.015f, Point(0, -u(4))).get())
            .get());
    frontFanSprite_->runAction(
        QKSequence::actionOneTwo(
            QKSpawn::actions({QKScaleTo::actionWithDurationScaleXScaleY(0.135f, 1, 0.066f).get(),
                              QKTintAmbientTo::actionWithDurationColor3B(0.135f, qkColor3B{30, 30, 30}).get()})
                .get(),
            QKMoveBy::actionWithDurationPosition(0.015f, Point(0, -u(4))).get())
            .get());
    // Aiming starts 0.2 s later whatever the turn is doing; a turn still under way goes on until
    // turnTick finds it close enough to upright.
    runSelectorAfterDelay(this, callfunc_selector(HXM93Hornet::fansOpened), 0.2f);
    standUp();
}

// Rights a launcher lying on its side and picks the bounce. At about 90 degrees it is turned back
// clockwise, at about -90 counter-clockwise, and an upright one just bounces. The 85 degree limits
// leave room for rounding after the snap.
void HXM93Hornet::standUp() {
    if (!objBody_) return;
    const float a = objBody_->GetAngle() * kHornetDeg;
    const float x = objBody_->GetPosition().x;
    const float m = kEdgeMargin / HXPTMRatio;
    const float W = HXWorldSize.x;
    if (a > 85) {
        // Near the right wall the shift is negative: with a world 20 m wide, a margin of 2 m and x
        // at 19, it is 20 - (2 + 19) = -1. The turn itself carries the centre towards the wall, so
        // the launcher is moved away while it rises. The left wall mirrors this with m - x.
        if (x > W - m) rotateRightForAngleWithMoveByXWithDuration(-kStandUpAngle, W - (m + x), kStandUpTime);
        else rotateRightForAngleWithDuration(-kStandUpAngle, kStandUpTime);
        runSelectorAfterDelay(this, callfunc_selector(HXM93Hornet::bounceSpriteRight), 0.15f);
    } else if (a < -85) {
        if (x < m) rotateLeftForAngleWithMoveByXWithDuration(kStandUpAngle, m - x, kStandUpTime);
        else rotateLeftForAngleWithDuration(kStandUpAngle, kStandUpTime);
        runSelectorAfterDelay(this, callfunc_selector(HXM93Hornet::bounceSpriteLeft), 0.15f);
    } else {
        runSelectorAfterDelay(this, callfunc_selector(HXM93Hornet::bounceSpriteUp), 0.15f);
    }
}

void HXM93Hornet::fansOpened() {
    curState_ = kAiming;
    if (b2Body* b = objBody_) {
        b->SetAngularVelocity(0);
        b->SetLinearVelocity(b2Vec2(0, 0));
        // From here the main body no longer turns; the turret's angle lives in the sprites and the
        // support body.
        b->SetFixedRotation(true);  // the mass data is worked out again
    }
    initSupportBody();
}

void HXM93Hornet::aimGrumbo() {
    // Reset before the tests, so with no doll to aim at the next try still waits a full interval.
    aimingDelay_ = kAimingDelay;
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (!g || !g->body() || !objBody_ || !pivotSprite_) return;
    ++aims_;
    const float aim = aimAngle(g->body()->GetPosition(), objBody_->GetPosition());
    // Drops a turn still running together with the bounce queued behind it, so that one turn at a
    // time decides the angle.
    pivotSprite_->stopAllActions();
    // How far the visible turret still has to turn, with its sign. It sets the size of the wobble
    // on arrival and, beyond kLoudTurn degrees, adds a sound. From 40 to an aim of -10 it is 50.
    const float e = pivotSprite2_->rotation() - aim;
    pivotSprite_->runAction(
        QKSequence::actionOneTwo(QKRotateTo::actionWithDurationAngle(0.15f, aim).get(),
                                 QKCallBlock::actionWithBlock([w = WeakPtr<HXM93Hornet>(this), e] {
                                     if (Ptr<HXM93Hornet> h = w.lock()) h->bounceAfterAimingWithAmplitude(e);
                                 }).get())
            .get());
    if (std::fabs(e) > kLoudTurn) play("close_car.wav");
}

// Wobbles the turret in proportion to the turn just made. For e = 50, k is 0.5: the turret rocks
// by 3, -4.5, 2 and -0.5 degrees, which add up to 0, while the skew runs out to u(2.5) and back to
// 0. Both sequences last 0.2 s.
void HXM93Hornet::bounceAfterAimingWithAmplitude(float e) {
    const float k = e * 0.01f;
    pivotSprite2_->runAction(
        QKSpawn::actionOneTwo(
            QKSequence::actions({QKSkewXTo::actionWithDurationSkew(0.07f, u(5 * k)).get(),
                                 QKSkewXTo::actionWithDurationSkew(0.06f, -u(5 * k)).get(),
                                 QKSkewXTo::actionWithDurationSkew(0.04f, u(2 * k)).get(),
                                 QKSkewXTo::actionWithDurationSkew(0.03f, 0).get()})
                .get(),
            QKSequence::actions({QKRotateBy::actionWithDurationAngle(0.07f, 6 * k).get(),
                                 QKRotateBy::actionWithDurationAngle(0.06f, -9 * k).get(),
                                 QKRotateBy::actionWithDurationAngle(0.04f, 4 * k).get(),
                                 QKRotateBy::actionWithDurationAngle(0.03f, -k).get()})
                .get())
            .get());
}

void HXM93Hornet::updatePivot() {
    if (!pivotSprite_ || !pivotSprite2_) return;
    // Comes first, because the strut tops hang from this sprite and are measured below.
    pivotSprite2_->setRotation(pivotSprite_->rotation());
    if (supportBody_) {
        const Point p = layerPoint(baseBodySprite_.get(), pivotSprite_->position());
        // The support body is set on the pivot's point in metres, with the sign of the angle
        // flipped: a sprite turned 30 degrees to the right gives about -0.52 rad.
        supportBody_->SetTransform(b2Vec2(p.x / HXPTMRatio, p.y / HXPTMRatio), -pivotSprite_->rotation() / kHornetDeg);
    }
    for (size_t i = 0; i < jointSprites_.size() && i < 4; ++i) updateJointSpriteWithTopPoint(jointSprites_[i].get(), kStrutTops[i]);
}

// Stretches one strut between its foot on the base and point q on the turret top. Both ends are
// taken to world space because they have different parents. With the top straight above the foot,
// atan2 gives 90 degrees and the rotation comes out 0.
void HXM93Hornet::updateJointSpriteWithTopPoint(QKSprite* joint, Point q) {
    if (!joint || !baseTopSprite_ || !baseBodySprite_) return;
    const Point T = baseTopSprite_->convertToWorldSpace(Point(u(q.x), u(q.y)));
    const Point B = baseBodySprite_->convertToWorldSpace(joint->position());
    const Point d(T.x - B.x, T.y - B.y);
    joint->setRotation(-std::atan2(d.y, d.x) * kHornetDeg + 90);
    // The untouched frame is fetched again at each update, since the strut's own rectangle was
    // already cut last time and would otherwise be cut from a cut. If it is missing the strut is
    // turned but keeps its length.
    Ptr<QKSprite> fresh = QKSprite::spriteWithSpriteFrameName(kJointFrame);
    if (!fresh) return;
    Rect r = fresh->textureRect();
    const float height = std::sqrt(d.x * d.x + d.y * d.y) + u(4);
    // Texture rows count downwards, so moving the origin by the difference keeps the lower edge
    // still: a rectangle at 100 with height 60, cut to 40, starts at 120 and still ends at 160. In
    // a rotated frame the origin stays and only the length changes.
    if (!fresh->textureRectRotated()) r.origin.y += r.size.height - height;  // it grows from its anchored end
    r.size.height = height;
    joint->setTextureRectRotated(r, fresh->textureRectRotated());
}

void HXM93Hornet::preShot() {
    play("TargetPi.wav");
    // Half a second of warning between the sound and the shot.
    runSelectorAfterDelay(this, callfunc_selector(HXM93Hornet::shot), 0.5f);
}

void HXM93Hornet::shot() {
    // Scheduled first, so the launcher goes away after 3 s even when no bomb could be made.
    runSelectorAfterDelay(this, callfunc_selector(HXM93Hornet::removeBase), 3.0f);
    emitSteam();
    play("C4.wav");
    bombSprite_->setVisible(false);
    if (bombDictionary_) {
        // The real bomb starts exactly where its picture sat, turret angle included, so hiding the
        // one and making the other looks like a single object.
        const Point p = layerPoint(baseTopSprite_.get(), bombSprite_->position());
        auto bomb = make<HXM93HornetBomb>();
        if (bomb->initWithDictionaryPosition(bombDictionary_.get(), b2Vec2(p.x / HXPTMRatio, p.y / HXPTMRatio))) {
            bomb->setObjectDefinitionName(objectDefinitionName());
            if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache()) registry->addNewObject(bomb.get());
            // The support body already holds the turret's angle in radians; without it the angle
            // is worked out from the sprite.
            const float theta = supportBody_ ? supportBody_->GetAngle() : -pivotSprite_->rotation() / kHornetDeg;
            if (b2Body* b = bomb->objBody()) {
                b->SetTransform(b->GetPosition(), theta);
                // An angle of 0 points up, so the direction is (-sin, cos). With the turret 30
                // degrees to the right theta is -30 degrees, and the bomb leaves at (0.5, 0.87)
                // times kBombSpeed.
                b->SetLinearVelocity(b2Vec2(-kBombSpeed * std::sin(theta), kBombSpeed * std::cos(theta)));
            }
            ++bombsFired_;
        }
    } else {
        QKLogLine("HXM93Hornet: no bomb to fire");
    }
    baseTopSprite_->stopAllActions();
    // The recoil: a quick drop of u(10) and a slow return by the same amount, so the top ends
    // where it began.
    baseTopSprite_->runAction(QKSequence::actionOneTwo(QKMoveBy::actionWithDurationPosition(0.05f, Point(0, -u(10))).get(),
                                                       QKMoveBy::actionWithDurationPosition(0.5f, Point(0, u(10))).get())
                                  .get());
    // Any unfinished opening bounce is stopped so that two skews do not compete. The sensors are
    // then jerked in opposite directions and spring back at half strength.
    leftSensorSprite_->stopAllActions();
    leftSensorSprite_->runAction(QKSequence::actionOneTwo(QKSkewYTo::actionWithDurationSkew(0.05f, -u(15)).get(),
                                                          bounceSpriteSkewYActionWithDirectionPositiveAmplitude(true, 0.5f).get())
                                     .get());
    rightSensorSprite_->stopAllActions();
    rightSensorSprite_->runAction(QKSequence::actionOneTwo(QKSkewYTo::actionWithDurationSkew(0.05f, u(15)).get(),
                                                           bounceSpriteSkewYActionWithDirectionPositiveAmplitude(false, 0.5f).get())
                                      .get());
}

void HXM93Hornet::emitSteam() {
    // A point u(35) above the turret top's position, given in the pivot's space so that it leans
    // with the turret. Steam and smoke both start there, and the smoke also takes the turret's
    // rotation.
    const Point P = layerPoint(pivotSprite2_.get(), Point(baseTopSprite_->position().x, baseTopSprite_->position().y + u(35)));
    baseTopBurnedSprite_->runAction(QKFadeTo::actionWithDurationOpacity(0.1f, 255).get());
    if (steamSystem_) {
        steamSystem_->setPosition(P);
        steamSystem_->resetSystem();
    }
    if (smokeSystem_) {
        smokeSystem_->setPosition(P);
        smokeSystem_->setRotation(pivotSprite2_->rotation());
        smokeSystem_->resetSystem();
    }
}

void HXM93Hornet::removeBase() {
    // With no sprite to fade there is no action to call remove() at its end, so it is called at
    // once.
    if (!sprite_) {
        remove();
        return;
    }
    sprite_->runAction(QKSequence::actionOneTwo(QKTintAmbientTo::actionWithDurationOpacity(0.3f, 0).get(),
                                                QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXSimpleObject::remove)).get())
                           .get());
}

// ---- turning in place -------------------------------------------------------------------------

void HXM93Hornet::rotateBodyByAngleAroundLocalPointWithMoveByX(b2Body* body, float da, const b2Vec2& q, float dx) {
    if (!body) return;
    // Notes where q lies before the turn, then places the body so that q lands there again, plus
    // dx. A body at (10, 2) turned 90 degrees has kRightPivot at (11.167, 0.433); turned back to 0
    // about it, the body ends at (12.734, 1.6).
    const b2Vec2 fixed = body->GetWorldPoint(q);
    const float angle = body->GetAngle() + da;
    const b2Rot r(angle);
    b2Vec2 position = fixed - b2Mul(r, q);
    position.x += dx;
    body->SetTransform(position, angle);
}

void HXM93Hornet::startTurn(float angle, const float* dx, float duration, SEL_SCHEDULE tick) {
    // Splits the turn into even steps: 1.8 rad in 0.15 s makes 9 ticks of 0.2 rad. The duration
    // must be above 0. Ticks are not counted; turnTick ends the turn by angle, so a step must stay
    // under 10 degrees to be sure of not jumping over its window.
    const float ticks = duration * 60;  // one tick every 1/60 s
    deltaAngle_ = angle / ticks;
    // Left as it was when there is no shift; the ticks without a shift pass 0 and do not read it.
    if (dx) deltaShiftX_ = *dx / ticks;
    NSObjectScheduling::scheduleInterval(this, tick, 1.0f / 60);
}

void HXM93Hornet::rotateLeftForAngleWithDuration(float angle, float duration) {
    startTurn(angle, nullptr, duration, schedule_selector(HXM93Hornet::rotateLeft));
}

void HXM93Hornet::rotateLeftForAngleWithMoveByXWithDuration(float angle, float dx, float duration) {
    startTurn(angle, &dx, duration, schedule_selector(HXM93Hornet::rotateLeftWithShiftX));
}

void HXM93Hornet::rotateRightForAngleWithDuration(float angle, float duration) {
    startTurn(angle, nullptr, duration, schedule_selector(HXM93Hornet::rotateRight));
}

void HXM93Hornet::rotateRightForAngleWithMoveByXWithDuration(float angle, float dx, float duration) {
    startTurn(angle, &dx, duration, schedule_selector(HXM93Hornet::rotateRightWithShiftX));
}

namespace {
// One tick of standing up: snapped to 0 (and done) once within 5 degrees of it.
bool turnTick(HXM93Hornet* h, const b2Vec2& pivot, float da, float dx) {
    b2Body* b = h->objBody();
    // Reports the turn as done when the body is gone, so that the tick is unscheduled.
    if (!b) return true;
    if (std::fabs(b->GetAngle() * kHornetDeg) < 5) {
        // Turns by exactly what is left, so the launcher ends at 0 without the rounding of the
        // steps, and without a further shift.
        h->rotateByAngleAroundLocalPointWithMoveByX(-b->GetAngle(), pivot, 0);
        return true;
    }
    h->rotateByAngleAroundLocalPointWithMoveByX(da, pivot, dx);
    return false;
}
}  // namespace

// For a launcher lying at -90 degrees. There kLeftPivot, on the right in the body's own frame, is
// the lower left corner in the world, and the body rolls over it to the left.
void HXM93Hornet::rotateLeft(float) {
    if (turnTick(this, kLeftPivot, deltaAngle_, 0)) NSObjectScheduling::unschedule(this, schedule_selector(HXM93Hornet::rotateLeft));
}

void HXM93Hornet::rotateLeftWithShiftX(float) {
    if (turnTick(this, kLeftPivot, deltaAngle_, deltaShiftX_))
        NSObjectScheduling::unschedule(this, schedule_selector(HXM93Hornet::rotateLeftWithShiftX));
}

// The mirror case, lying at 90 degrees, where kRightPivot is the lower right corner in the world.
void HXM93Hornet::rotateRight(float) {
    if (turnTick(this, kRightPivot, deltaAngle_, 0)) NSObjectScheduling::unschedule(this, schedule_selector(HXM93Hornet::rotateRight));
}

void HXM93Hornet::rotateRightWithShiftX(float) {
    if (turnTick(this, kRightPivot, deltaAngle_, deltaShiftX_))
        NSObjectScheduling::unschedule(this, schedule_selector(HXM93Hornet::rotateRightWithShiftX));
}

// ---- bounces ----------------------------------------------------------------------------------

void HXM93Hornet::bounceBaseSpriteWithTopPositionMiddlePositionAngle(Point top, Point middle, float a) {
    // Both sequences use absolute targets and end at the rest position and at angle 0, so a bounce
    // leaves no offset behind. The move lasts 0.24 s and the rocking about the same.
    const Point rest(0, -HXPTMRatio);
    baseBodySprite_->runAction(
        QKSpawn::actionOneTwo(QKSequence::actions({QKMoveTo::actionWithDurationPosition(0.075f, top).get(),
                                                   QKMoveTo::actionWithDurationPosition(0.075f, rest).get(),
                                                   QKMoveTo::actionWithDurationPosition(0.045f, middle).get(),
                                                   QKMoveTo::actionWithDurationPosition(0.045f, rest).get()})
                                  .get(),
                              QKSequence::actions({QKRotateTo::actionWithDurationAngle(0.0501f, a).get(),
                                                   QKRotateTo::actionWithDurationAngle(0.0501f, -a).get(),
                                                   QKRotateTo::actionWithDurationAngle(0.0501f, 0).get(),
                                                   QKRotateTo::actionWithDurationAngle(0.03f, a / 2).get(),
                                                   QKRotateTo::actionWithDurationAngle(0.03f, -a / 2).get(),
                                                   QKRotateTo::actionWithDurationAngle(0.03f, 0).get()})
                                  .get())
            .get());
}

// From rest at -1 m, an upright landing hops 0.4 m with a 4 degree tilt; a launcher that stood up
// from its side hops 0.8 m and tilts 8 degrees, with the sign given by the side.
void HXM93Hornet::bounceSpriteUp() { bounceBaseSpriteWithTopPositionMiddlePositionAngle(HXPointFromMetres(0, -0.6f), HXPointFromMetres(0, -0.8f), -4); }
void HXM93Hornet::bounceSpriteLeft() { bounceBaseSpriteWithTopPositionMiddlePositionAngle(HXPointFromMetres(0, -0.2f), HXPointFromMetres(0, -0.7f), -8); }
void HXM93Hornet::bounceSpriteRight() { bounceBaseSpriteWithTopPositionMiddlePositionAngle(HXPointFromMetres(0, -0.2f), HXPointFromMetres(0, -0.7f), 8); }

namespace {
// A sprung skew: out to s times 8, 5 and 2 texture units each way, then straight.
template <class Skew>
Ptr<QKFiniteTimeAction> skewBounce(float s, float (*u)(float)) {
    const float durations[] = {0.13f, 0.1f, 0.07f, 0.06f, 0.04f, 0.03f};
    // Paired with the durations by index, 0.43 s in all. The last amount is 0, so the sprite ends
    // unskewed. With s at 0.5 and scale 2 the steps are 4, -4, 2.5, -2.5, 1 and 0.
    const float amounts[] = {8, -8, 5, -5, 2, 0};
    std::vector<Ptr<QKFiniteTimeAction>> steps;
    for (int i = 0; i < 6; ++i) steps.push_back(Skew::actionWithDurationSkew(durations[i], s * u(amounts[i])));
    return QKSequence::actionsWithArray(steps);
}
}  // namespace

Ptr<QKFiniteTimeAction> HXM93Hornet::bounceSpriteSkewXActionWithDirectionPositive(bool positive) {
    return skewBounce<QKSkewXTo>(positive ? 1.0f : -1.0f, &HXM93Hornet::u);
}

Ptr<QKFiniteTimeAction> HXM93Hornet::bounceSpriteSkewYActionWithDirectionPositiveAmplitude(bool positive, float k) {
    return skewBounce<QKSkewYTo>((positive ? 1.0f : -1.0f) * k, &HXM93Hornet::u);
}

// ---- leaving ----------------------------------------------------------------------------------

void HXM93Hornet::objectWillRemoveFromCache() {
    bombDictionary_ = nullptr;
    // The struts were made without addNode, so they are taken off their parent here.
    for (auto& j : jointSprites_)
        if (j) j->removeFromParentAndCleanup(true);
    jointSprites_.clear();
    for (Ptr<QKParticleSystem>* s : {&steamSystem_, &smokeSystem_})
        if (*s) {
            (*s)->removeInactiveSystem();
            *s = nullptr;
        }
    // The extra bodies name this launcher as their handler, so they are destroyed before the base
    // class finishes the removal.
    destroyBodyByProxy(&supportBody_);
    destroySensorBodies();
    HXSimpleObject::objectWillRemoveFromCache();
}
