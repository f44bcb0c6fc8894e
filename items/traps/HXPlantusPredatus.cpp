/*
 * Grows a plant at the right edge that seizes the doll, swallows it part by part, sleeps and then
 * gives it back. init builds the bodies, springs and pictures; the growing timer draws the stem
 * and then hands control to update, which steers the head, seizes a part and welds it to the head.
 * A delayed eatGrumbo picks the next part, so the two alternate until no part is left and the nap
 * begins. The flags isStartEating_ (the whole meal), isEating_ (a part being pulled in),
 * isSleeping_, isReverse_ and isJawAnimated_ decide which steps of update act. reanimateGrumbo
 * undoes what was done to the doll and must run on any way out, including removal and destruction.
 */
#include "items/traps/HXPlantusPredatus.h"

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
#include "core/HXGlobalStatistic.h"
#include "core/HXParticleSystemsCache.h"
#include "core/TzoShapeCache.h"
#include "damage/HXFreezeEffect.h"
#include "damage/HXGrumboRopes.h"
#include "economy/progression/HXProgressionHooks.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKBindBody.h"
#include "engine/QKBindToBody.h"
#include "engine/QKParticleSystemQuad.h"
#include "engine/QKSprite.h"
#include "items/framework/HXBezierCurve.h"
#include "items/framework/HXStrokeNode.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"

GRUMBO_REGISTER_CLASS(HXPlantusPredatus, HXGameObject);

// Joints are recognised by the address of this object, not by its contents, so there must be
// exactly one instance.
const HXEatingJointTag kHXEatingJointTag{"eatingJoint", 0};

namespace {
// The record the head's two fixtures share: the contact filter knows the head by it.
struct HeadFixtureData {
    int kind;
    const char* name;
};
// As with the joint tag, the address is what isHeadFixture compares; a copy with equal contents
// would not be taken for the head.
const HeadFixtureData kHeadFixtureData{1, "Head"};
// Marks the long drooping action of the nap, so that startJawAnimation can stop it without
// touching other actions on the jaws.
constexpr int kJawSwayTag = 213;
const char* kWakeUpNotification = "kPowerUpImmortalityCallWakeUp";

bool isHeadFixture(const b2Fixture* f) { return b2GetUserData<HeadFixtureData>(f) == &kHeadFixtureData; }
bool isDollPart(const b2Body* b) {
    const GameObjectData* d = HXBodyData(b);
    return d && d->type == kGameObjectDataTypeCharacterPart;
}
// Brings an angle from 0..360 into -180..180, so that blending two angles doesn't go the long way
// round zero: 270 becomes -90, while 180 stays 180.
float signedDegrees(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }
}  // namespace

// In a world 48 m wide, home is (40, 16) and the sleeping point (38.5, 13), a little lower and
// further from the edge.
b2Vec2 HXPlantusPredatus::home() { return b2Vec2(HXWorldSize.x - 8, 16); }
b2Vec2 HXPlantusPredatus::sleepPoint() { return b2Vec2(HXWorldSize.x - 9.5f, 13); }

// Looked up on each call instead of being stored, so callers must allow for null.
NewGrumbo* HXPlantusPredatus::grumbo() const { return NewGrumbo::mainCharacter(); }

HXPlantusPredatus::HXPlantusPredatus() = default;

HXPlantusPredatus::~HXPlantusPredatus() {
    // The observer's callback holds a raw this, so it has to go before anything else is taken
    // apart. observing_ stays false when init gave up early.
    if (observing_) NotificationCenter::defaultCenter().removeObserver(this);
    for (b2Body*& b : bodies_) destroyBodyByProxy(&b);
    destroyBodyByProxy(&upJawBody_);
    destroyBodyByProxy(&lowJawBody_);
    destroyBodyByProxy(&headBody_);
    // Comes after the head's body has been handed over for destruction, because reanimateGrumbo
    // chooses its way of rebuilding the doll's joints by headBody_.
    reanimateGrumbo();
    for (QKParticleSystem* s : {zEffect_.get(), sipSystem_.get()})
        if (s) {
            // init turned automatic removal off for the sleep effect so that it could be
            // restarted; here it is turned on, so that the effect leaves by itself once its last
            // particles have died.
            s->setAutoRemoveOnFinish(true);
            s->stopSystem();
        }
}

QKNode* HXPlantusPredatus::jaws() const { return jaws_.get(); }

// One heavy bead of the stem, about 400 kg (density 200 times the area of a 0.8 m circle). It
// collides with nothing and feels no gravity, so its place comes from the joints and from the
// forces in update.
b2Body* HXPlantusPredatus::makeStemBody(const b2Vec2& at) {
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position = at;
    b2Body* b = HXWorld->CreateBody(&bd);
    b2CircleShape c;
    c.m_radius = 0.8f;
    b2FixtureDef fd;
    fd.shape = &c;
    fd.density = 200;
    fd.friction = 0.5f;
    fd.restitution = 0.2f;
    fd.filter.maskBits = 0;
    b->CreateFixture(&fd);
    HXSetBodyData(b, new GameObjectData(kGameObjectDataTypeObject, kKind));
    b->SetGravityScale(0);
    return b;
}

void HXPlantusPredatus::addDistance(b2Body* a, b2Body* b, const b2Vec2& anchorA, const b2Vec2& anchorB, float hz) {
    b2DistanceJointDef d;
    // The rest length is the distance between the anchors at this moment, so the bodies must
    // already stand in the wanted pose.
    d.Initialize(a, b, anchorA, anchorB);
    d.collideConnected = false;
    // Initialize alone makes the joint rigid: the springs take their frequency here.
    b2SetFrequencyAndDampingRatio(d, hz, 0);
    HXWorld->CreateJoint(&d);
}

// The weld also keeps the present relative position and angle, so both bodies must be in place
// before the call.
void HXPlantusPredatus::addWeld(b2Body* a, b2Body* b, const b2Vec2& anchor) {
    b2WeldJointDef w;
    w.Initialize(a, b, anchor);
    w.collideConnected = false;
    HXWorld->CreateJoint(&w);
}

bool HXPlantusPredatus::init() {
    // Without a physics world there is nothing to build on, so init fails before it has made a
    // body or registered the observer.
    if (!HXGameObject::init() || !HXWorld) return false;
    const float ptm = HXPTMRatio;
    const b2Vec2 homePoint = home();
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    TzoShapeCache* shapes = TzoShapeCache::sharedShapeCache();

    // 1: the head.
    b2BodyDef hd;
    hd.type = b2_dynamicBody;
    // Contacts and springs must not turn the head: update sets its angle from the rotation of the
    // jaws.
    hd.fixedRotation = true;
    hd.position = homePoint;
    headBody_ = HXWorld->CreateBody(&hd);
    // The large circle reaches forward, to the left, but is light: about 28 kg against 1257 kg for
    // the small one. The centre of mass therefore stays within 0.07 m of the body's origin, and
    // forces applied there hardly try to turn it.
    for (const auto& [r, x, density] : {std::tuple{2.0f, 0.0f, 100.0f}, std::tuple{3.0f, -3.0f, 1.0f}}) {
        b2CircleShape c;
        c.m_radius = r;
        c.m_p.Set(x, 0);
        b2FixtureDef fd;
        fd.shape = &c;
        fd.density = density;
        fd.friction = 0.5f;
        fd.restitution = 0.2f;
        // Fixtures that share a negative group never collide with one another.
        fd.filter.groupIndex = -5;
        b2SetUserData(headBody_->CreateFixture(&fd), &kHeadFixtureData);
    }
    auto* headData = new GameObjectData(kGameObjectDataTypeObject, kKind);
    headData->setHandler(this);
    HXSetBodyData(headBody_, headData);
    headBody_->SetGravityScale(0);

    // 2: the head's pictures.
    jaws_ = make<QKNode>();
    if (layer) layer->addChildZ(jaws_.get(), 680);
    addNode(jaws_.get());
    jawDawnSprite_ = QKSprite::spriteWithSpriteFrameName("Jaw_DOWN.png");
    jawUpSprite_ = QKSprite::spriteWithSpriteFrameName("Jaw_UP.png");
    headLeafsSprite_ = QKSprite::spriteWithSpriteFrameName("HeadLeafs.png");
    // The jaws are hinged at the middle of their right edge, the throat, so turning them in
    // opposite directions opens the mouth toward the left.
    jawDawnSprite_->setAnchorPoint(Point(1, 0.5f));
    jawUpSprite_->setAnchorPoint(Point(1, 0.5f));
    headLeafsSprite_->setAnchorPoint(Point(0.3f, 0.5f));
    jaws_->addChildZ(jawDawnSprite_.get(), 1);
    jaws_->addChildZ(jawUpSprite_.get(), 1);
    jaws_->addChildZ(headLeafsSprite_.get(), 0);
    jaws_->setScale(0.01f);
    jaws_->setPosition(Point(homePoint.x * ptm, homePoint.y * ptm));

    // 3: the jaws' bodies follow their pictures.
    for (auto [body, sprite, shape] : {std::tuple{&upJawBody_, jawUpSprite_.get(), "Plantus_Jaw_UP"},
                                       std::tuple{&lowJawBody_, jawDawnSprite_.get(), "Plantus_Jaw_DOWN"}}) {
        b2BodyDef jd;
        // Kinematic, because the picture leads here: the bodies are placed by the bound action and
        // must not be pushed back by what they touch.
        jd.type = b2_kinematicBody;
        jd.position = homePoint;
        *body = HXWorld->CreateBody(&jd);
        if (!shapes->shapeNamed(shape)) QKLog("HXPlantusPredatus: no shape %s; that jaw bites nothing", shape);
        shapes->addFixturesToBodyForShapeName(*body, shape);
        HXSetBodyData(*body, new GameObjectData(0, 0));
        sprite->runAction(QKBindBody::actionWithSourceBody(*body).get());
    }

    // 4: the leaves at the foot and the foot's body.
    const b2Vec2 foot(HXWorldSize.x - 7, 2.7f);
    backBaseLeafs_ = QKSprite::spriteWithSpriteFrameName("BaseLeafs_BACK.png");
    frontBaseLeafs_ = QKSprite::spriteWithSpriteFrameName("BaseLeafs_FRONT.png");
    for (auto [s, z] : {std::pair{backBaseLeafs_.get(), 400}, std::pair{frontBaseLeafs_.get(), 600}}) {
        s->setPosition(Point(foot.x * ptm, foot.y * ptm));
        s->setScale(0.01f);
        if (layer) layer->addChildZ(s, z);
        addNode(s);
    }
    b2BodyDef bd;
    // The fixed point of the whole stem: a kinematic body isn't moved by forces or joints, so the
    // springs pull against it without shifting it.
    bd.type = b2_kinematicBody;
    bd.position = foot;
    objBody_ = HXWorld->CreateBody(&bd);
    if (!shapes->shapeNamed("BaseLeafs_FRONT")) QKLog("HXPlantusPredatus: no shape BaseLeafs_FRONT; the foot is a ghost");
    shapes->addFixturesToBodyForShapeName(objBody_, "BaseLeafs_FRONT");
    HXSetBodyData(objBody_, new GameObjectData(kGameObjectDataTypeObject, kKind));
    frontBaseLeafs_->runAction(QKBindBody::actionWithSourceBody(objBody_).get());

    // 5: the stem's bodies and their springs.
    const b2Vec2 offsets[5] = {{0, 5}, {5, 8}, {6, 12}, {6, 15}, {2, 17}};
    for (int i = 0; i < 5; ++i) bodies_[i] = makeStemBody(b2Vec2(foot.x + offsets[i].x, offsets[i].y));
    addWeld(objBody_, bodies_[0], objBody_->GetPosition());
    // Neighbours are joined by stiff 60 Hz springs, which keep the length of the stem.
    for (int i = 0; i < 4; ++i) addDistance(bodies_[i], bodies_[i + 1], bodies_[i]->GetPosition(), bodies_[i + 1]->GetPosition(), 60);
    addDistance(objBody_, bodies_[1], objBody_->GetPosition() + b2Vec2(6, 3), bodies_[1]->GetPosition(), 1);
    // Springs that skip one bead hold the curve: with the neighbours' springs alone the chain
    // could fold at any bead. At 10 Hz they are softer, so the stem can bend and come back.
    addDistance(bodies_[0], bodies_[2], bodies_[0]->GetPosition(), bodies_[2]->GetPosition(), 10);
    addDistance(bodies_[1], bodies_[3], bodies_[1]->GetPosition(), bodies_[3]->GetPosition(), 10);
    addDistance(bodies_[2], bodies_[4], bodies_[2]->GetPosition(), bodies_[4]->GetPosition(), 10);
    addDistance(bodies_[3], headBody_, bodies_[3]->GetPosition(), headBody_->GetPosition(), 10);
    addWeld(bodies_[4], headBody_, headBody_->GetPosition());
    // While the stem grows its drawing is taken from these bodies: they stand still until
    // the growth ends and makes them dynamic.
    headBody_->SetType(b2_staticBody);
    for (b2Body* b : bodies_) b->SetType(b2_staticBody);

    // 6: the stem.
    caulis_ = HXStrokeNode::strokeNodeWithTextureNameAndSegmentsCount("Stem.png", kStemSamples);
    if (caulis_) {
        if (layer) layer->addChildZ(caulis_.get(), 500);
        addNode(caulis_.get());
    }
    // 7, 8
    setIsObjectTakeable(false);
    eatenParts_.fill(false);
    // Even with no delay this goes through the scheduler, so the doll's walk is set up outside
    // init.
    runSelectorAfterDelay(this, callfunc_selector(HXPlantusPredatus::moveGrumboToLeftCorner), 0);
    isIdleAnimationRunning_ = false;
    idleVelocity_.Set(0, 1);
    headBody_->SetLinearVelocity(idleVelocity_);
    // 9, 10: spit and sleep.
    sipSystem_ = QKParticleSystem::systemWithFile("PlantusSpitSystem.plist");
    if (sipSystem_) {
        jaws_->addChildZ(sipSystem_.get(), 4);
        sipSystem_->setPosition(Point(-1.8f * ptm, -0.5f * ptm));
        sipSystem_->stopSystem();
    }
    zEffect_ = HXParticleSystemsCache::systemWithFile("PlantusPredatusSleep.plist");
    if (zEffect_) {
        // The effect is stopped and restarted for each nap, so it must survive running out of
        // particles.
        zEffect_->setAutoRemoveOnFinish(false);
        zEffect_->setStartSize(zEffect_->startSize() * 2);
        zEffect_->setEndSize(zEffect_->endSize() * 2);
        zEffect_->setSpeed(zEffect_->speed() * 1.5f);
        zEffect_->stopSystem();
        bindToBodyRelativePositionUpdateAngle(zEffect_.get(), headBody_, b2Vec2(-6, 0), false);
    }
    // 11, 12
    isReverse_ = true;
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXPlantusPredatus::playRandomSound), 1.5f);
    // The leaves shoot up from a hundredth of their size to 1.1 and settle at 1. That takes 0.8 s,
    // and startGrowing follows at 0.9 s, so the stem rises out of finished leaves.
    for (QKSprite* s : {backBaseLeafs_.get(), frontBaseLeafs_.get()})
        s->runAction(QKSequence::actions({QKScaleTo::actionWithDurationScale(0.7f, 1.1f).get(),
                                          QKScaleTo::actionWithDurationScale(0.1f, 1.0f).get()})
                         .get());
    // 13
    growIndex_ = 1;
    growScale_ = 0.1f;
    kPos_.SetZero();
    // State 1 means growing: while it holds, update leaves the jaws and the stem's drawing to the
    // growing timer and doesn't seize.
    setState(1);
    if (HXAudioPlayer::sharedPlayer()) HXAudioPlayer::sharedPlayer()->playSingleSound("plant_appear.wav");
    runSelectorAfterDelay(this, callfunc_selector(HXPlantusPredatus::startGrowing), 0.9f);
    // 14
    isSleeping_ = false;
    if (NewGrumbo* g = grumbo()) g->resetGrumbo();
    flagsHandler()->addFlagForKey("Idle");
    NotificationCenter::defaultCenter().addObserver(this, kWakeUpNotification, [this](Notification* n) { immortalResetGrumbo(n); });
    observing_ = true;

    // A weak pointer, so that a dump taken after the plant is gone yields an empty object.
    dump_ = StateDumpEntry("traps", "plant", [w = WeakPtr<HXPlantusPredatus>(this)] {
        nlohmann::json j = nlohmann::json::object();
        Ptr<HXPlantusPredatus> p = w.lock();
        if (!p) return j;
        j["phase"] = p->phase();
        j["cState"] = p->cState();
        j["growIndex"] = p->growIndex();
        j["growScale"] = p->growScale();
        j["sleeping"] = p->isSleeping();
        j["seizing"] = p->isStartEating();
        j["eating"] = p->isEating();
        j["jawsOpen"] = p->jawsIsOpened();
        j["kills"] = p->kills();
        nlohmann::json eaten = nlohmann::json::array();
        for (bool e : p->eatenParts()) eaten.push_back(e);
        j["eatenParts"] = eaten;
        if (b2Body* h = p->headBody()) j["head"] = {h->GetPosition().x, h->GetPosition().y};
        if (QKNode* jw = p->jaws()) j["jawsRotation"] = jw->rotation(), j["jawsScale"] = jw->scale();
        return j;
    });
    return true;
}

// The order of the tests matters, since several flags can be set together. In state 1 the plant
// counts as growing as soon as startGrowing is no longer pending, even though the index is still
// 1. During a meal, seizing means a part is being pulled in, and chewing is the pause between a
// bite and the next part.
std::string HXPlantusPredatus::phase() const {
    if (cState_ == 1) return growIndex_ > 1 || isSelectorRun(const_cast<HXPlantusPredatus*>(this), callfunc_selector(HXPlantusPredatus::startGrowing)) == false
                                 ? "growing"
                                 : "appearing";
    if (dragged_) return "dragged";
    if (isSleeping_) return "asleep";
    if (isStartEating_) return isEating_ ? "seizing" : "chewing";
    return "idle";
}

void HXPlantusPredatus::startGrowing() {
    stopSelector(this, callfunc_selector(HXPlantusPredatus::startGrowing));
    const float ptm = HXPTMRatio;
    jaws_->runAction(QKSequence::actions({QKScaleTo::actionWithDurationScale(0.6f, 1.1f).get(),
                                          QKScaleTo::actionWithDurationScale(0.15f, 1.0f).get()})
                         .get());
    // The head reaches full size after 0.75 s. At 0.85 s its three pictures jerk one metre to the
    // left and back, moving inside the jaws' node, so the node's own position is not disturbed.
    for (QKSprite* s : {jawDawnSprite_.get(), jawUpSprite_.get(), headLeafsSprite_.get()})
        s->runAction(QKSequence::actions({QKDelayTime::actionWithDuration(0.85f).get(),
                                          QKMoveBy::actionWithDurationPosition(0.15f, Point(-ptm, 0)).get(),
                                          QKMoveBy::actionWithDurationPosition(0.15f, Point(ptm, 0)).get()})
                         .get());
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXPlantusPredatus::growing), 0.01f);
}

// Draws the stem up to a tip that creeps along the finished curve. growIndex_ is the sample being
// approached, and kPos_ is how far the tip has moved from the sample before it. The curve is
// sampled afresh on each call from bodies that stand still, so these two values are all the
// progress that is kept.
void HXPlantusPredatus::growing(float dt) {
    if (!headBody_ || !objBody_) return;
    growScale_ += dt;
    cppArray<b2Vec2> control(7);
    control.append(objBody_->GetPosition());
    for (b2Body* b : bodies_) control.append(b->GetPosition());
    control.append(headBody_->GetPosition());
    cppArray<b2Vec2> p;
    HXBezierCurve(control).sample(kStemSamples, p);
    const int i = growIndex_;
    // What remains of the current segment. It uses the original sample, so it must be computed
    // before the tip overwrites that sample below.
    b2Vec2 v = p[i] - p[i - 1] - kPos_;
    const float a = v.Length();
    // A remainder of almost no length is left as it is, which avoids dividing by zero.
    const b2Vec2 u = a < 1.0f / (1 << 23) ? v : (1 / a) * v;
    const b2Vec2 n = i < kStemSamples - 1 ? p[i + 1] - p[i] : v;
    // The tip advances 0.3 m a call, whatever dt is; dt only feeds the thickness.
    kPos_ += 0.3f * u;
    const b2Vec2 tip = p[i - 1] + kPos_;
    p[i - 1] = tip;
    const float along = kPos_.Length();
    // Compares the rest before this step with the way covered after it. On a 1 m segment the pairs
    // are 1 and 0.3, 0.7 and 0.6, 0.4 and 0.9, so the third call moves on to the next sample.
    if (a < along) {
        ++growIndex_;
        kPos_.SetZero();
    }
    // The stroke always takes the full number of points, so the part that hasn't grown yet is
    // folded onto the tip, where it can't be seen.
    for (int k = growIndex_; k < kStemSamples; ++k) p[k] = tip;
    const float ptm = HXPTMRatio;
    jaws_->setPosition(Point(tip.x * ptm, tip.y * ptm));
    // The head's picture faces left at rotation 0: a segment leading left (180°) gives 0, and one
    // leading straight up (90°) gives 90.
    const float r1 = signedDegrees(180 - std::atan2(v.y, v.x) * 180 / b2_pi);
    const float r2 = signedDegrees(180 - std::atan2(n.y, n.x) * 180 / b2_pi);
    const float f = a > 0 ? 1 - along / a : 1;
    jaws_->setRotation(r1 + (r2 - r1) * f);
    if (caulis_) {
        cppArray<b2Vec2> points(kStemSamples);
        for (uint32_t k = 0; k < p.count; ++k) points.append(ptm * p[k]);
        caulis_->updateVertices(points);
        caulis_->setPathScaleWithFloatValue(growScale_);
    }
    if (growIndex_ >= kStemSamples) {
        NSObjectScheduling::unschedule(this, schedule_selector(HXPlantusPredatus::growing));
        // From here the springs and the forces in update move the stem. State 0 is set in the same
        // call, so update takes over jaws and stem at its next run.
        headBody_->SetType(b2_dynamicBody);
        for (b2Body* b : bodies_) b->SetType(b2_dynamicBody);
        growScale_ = 1.0f;
        if (caulis_) caulis_->setPathScaleWithFloatValue(growScale_);
        setState(0);
        auto sway = [](QKSprite* s, float sx, float sy, float r) {
            s->runAction(QKRepeatForever::actionWithAction(
                             static_cast<QKActionInterval*>(QKSequence::actions({QKScaleTo::actionWithDurationScaleXScaleY(0.5f, sx, sy).get(),
                                                                                  QKScaleTo::actionWithDurationScaleXScaleY(0.5f, 1.97f - sx, 1.92f - sy).get()})
                                                                .get()))
                             .get());
            s->runAction(QKRepeatForever::actionWithAction(
                             static_cast<QKActionInterval*>(QKSequence::actions({QKRotateBy::actionWithDurationAngle(1, r).get(),
                                                                                  QKRotateBy::actionWithDurationAngle(2, -2 * r).get(),
                                                                                  QKRotateBy::actionWithDurationAngle(1, r).get()})
                                                                .get()))
                             .get());
        };
        sway(backBaseLeafs_.get(), 0.97f, 0.92f, -2.5f);
        sway(frontBaseLeafs_.get(), 1.0f, 1.0f, 2.5f);
    }
}

void HXPlantusPredatus::openJaws() {
    // Set at once, not when the jaws have finished turning, so update doesn't start the 0.3 s turn
    // anew on each call.
    jawsIsOpened_ = true;
    jawDawnSprite_->runAction(QKRotateTo::actionWithDurationAngle(0.3f, -40).get());
    jawUpSprite_->runAction(QKRotateTo::actionWithDurationAngle(0.3f, 40).get());
}

void HXPlantusPredatus::closeJaws() {
    jawsIsOpened_ = false;
    jawDawnSprite_->runAction(QKRotateTo::actionWithDurationAngle(0.3f, 0).get());
    jawUpSprite_->runAction(QKRotateTo::actionWithDurationAngle(0.3f, 0).get());
}

void HXPlantusPredatus::reversePlantus() {
    dragged_ = false;
    // During a meal the head must stay with the part it pulls; sending it home here would fight
    // the velocities that update sets.
    if (isStartEating_) return;
    isReverse_ = true;
    isIdleAnimationRunning_ = false;
}

// Returns null when there is no doll or head, or when every part is eaten; eatGrumbo takes null as
// the end of the meal. As long as a part is left, some part is returned, however far away it is,
// so callers that care about reach must measure it themselves.
b2Body* HXPlantusPredatus::getNearestGrumboPart() const {
    NewGrumbo* g = grumbo();
    if (!g || !headBody_) return nullptr;
    std::vector<b2Body*> left;
    g->enumerateGrumboPartsUsingBlock([&](b2Body* part) {
        // The range check comes before the lookup, because the type is used as an index into
        // eatenParts_.
        const int type = g->getPartTypeForBodyPart(part);
        if (type >= 0 && type < kGrumboPartsCount && !eatenParts_[type]) left.push_back(part);
    });
    if (left.empty()) return nullptr;
    if (left.size() == 1) return left.front();
    b2Body* best = nullptr;
    // Parts beyond 20 m don't compete for nearest; if all of them are that far, the last one
    // listed is taken.
    float bestDistance = 20;
    for (b2Body* part : left) {
        const float d = (part->GetPosition() - headBody_->GetPosition()).Length();
        if (d < bestDistance) best = part, bestDistance = d;
    }
    return best ? best : left.back();
}

void HXPlantusPredatus::update(float dt) {
    // Holds the plant until the end of the call, in case something called from here drops the last
    // other reference.
    Ptr<HXPlantusPredatus> keep(this);
    if (!objBody_ || !headBody_) return;
    NewGrumbo* g = grumbo();
    const float ptm = HXPTMRatio;
    const bool growingNow = cState_ == 1;
    const b2Vec2 head = headBody_->GetPosition();
    // 1
    if (!growingNow) jaws_->setPosition(Point(head.x * ptm, head.y * ptm));
    // 2
    b2Vec2 ref = head + b2Vec2(15, 15);
    // Points from the doll's trunk to the head, so the doll lies in the opposite direction.
    // Without a doll on screen the fallback stands in for it; at home in a 48 m world it is (55,
    // 31), which makes the plant look down to the left at about -29°.
    if (g && g->body() && !g->isFlagRaised("OutOfScreen")) ref = head - g->body()->GetPosition();
    // 3
    if (headBody_->GetType() == b2_dynamicBody && isStartEating_)
        headBody_->ApplyForce(15000 * (home() - head), head, true);
    // 4
    float a = static_cast<float>(-std::atan2(ref.y, ref.x) * 180 / b2_pi);
    if (!isJawAnimated_ && !growingNow) {
        // Outside this range, with the doll behind or too high, the head keeps its present angle
        // instead of turning over.
        if (a > -90 && a < 30) {
            const double r = jaws_->rotation();
            // Each call closes a tenth of the gap to the doll's direction, while the second term
            // draws the head toward -50. The two balance at 0.9a - 5: for a doll at -20 the head
            // settles at -23.
            jaws_->setRotation(static_cast<float>(r + 0.1 * (a - r) + 0.01 * (-50.0 - a)));
        }
        a = jaws_->rotation();
    }
    // 5
    headBody_->SetTransform(head, -a * b2_pi / 180);
    // 6
    if (head.x > objBody_->GetPosition().x) {
        for (int i = 0; i < 5; ++i)
            bodies_[i]->ApplyForce(i < 2 ? b2Vec2(100000, -100000) : b2Vec2(-100000, 100000), bodies_[i]->GetPosition(), true);
    }
    // 7
    if (!isSleeping_ && !growingNow) {
        // Once a meal has begun the mouth closes over the part, and eatGrumbo does the chewing
        // movement from then on.
        if (ref.Length() < kOpenReach && !isStartEating_) {
            if (!jawsIsOpened_) openJaws();
        } else if (jawsIsOpened_) {
            closeJaws();
        }
    }
    // 8: seizing
    if (!isStartEating_ && !isSleeping_ && !growingNow && g) {
        b2Body* part = getNearestGrumboPart();
        if (part && (part->GetPosition() - head).Length() < kSeizeReach) {
            // Drops the player's hold on the doll, which would otherwise pull against the plant.
            g->resetGrumboTouches();
            eatingBody_ = part;
            isStartEating_ = isEating_ = true;
            isReverse_ = isIdleAnimationRunning_ = false;
            b2Vec2 toward = part->GetPosition() - head;
            toward.Normalize();
            if (headBody_->GetType() != b2_staticBody) headBody_->SetLinearVelocity(20 * toward);
            // The swallowed part's picture shrinks away in 0.5 s while its body stays in the
            // world; destroyEatingJointForPart brings the size back.
            if (const GameObjectData* d = HXBodyData(part); d && d->sprite) d->sprite->runAction(QKScaleTo::actionWithDurationScale(0.5f, 0).get());
            NSObjectScheduling::scheduleInterval(this, schedule_selector(HXPlantusPredatus::applyForcesToGrumbo), 0.2f);
        }
    }
    // 9: pulling in
    if (isEating_ && eatingBody_ && g) {
        // Normalize returns the length and leaves a unit vector, so distance and direction come
        // from the one call.
        b2Vec2 d = headBody_->GetPosition() - eatingBody_->GetPosition();
        const float distance = d.Normalize();
        // Part and head fly at each other with 40 m/s apiece. The velocities are set anew on each
        // call, so the springs and the random kicks can't stop the approach.
        if (eatingBody_->GetType() != b2_staticBody) eatingBody_->SetLinearVelocity(40 * d);
        if (headBody_->GetType() != b2_staticBody) headBody_->SetLinearVelocity(-40 * d);
        if (eatingBody_->GetType() == b2_dynamicBody)
            eatingBody_->ApplyForce(15000 * (home() - headBody_->GetPosition()), eatingBody_->GetPosition(), true);
        // Solid jaws would hold the part off before it came within biting reach.
        b2BodySetSensor(upJawBody_, true);
        b2BodySetSensor(lowJawBody_, true);
        if (distance < kBiteReach) {
            b2Vec2 unit = ref;
            // With the trunk exactly at the head there is no direction to normalise, so an
            // arbitrary one is used.
            if (unit.Normalize() == 0) unit.Set(1, 0);
            // The part is set half a metre from the head, on the side of the doll's trunk, before
            // the joint is made, because the weld fixes whatever pose it finds.
            eatingBody_->SetTransform(headBody_->GetPosition() - 0.5f * unit, eatingBody_->GetAngle());
            b2WeldJointDef w;
            w.Initialize(headBody_, eatingBody_, eatingBody_->GetWorldCenter());
            // The tag lets destroyEatingJointForPart cut this weld and spare the doll's own
            // joints.
            w.userData.pointer = reinterpret_cast<uintptr_t>(&kHXEatingJointTag);
            HXWorld->CreateJoint(&w);
            const int type = g->getPartTypeForBodyPart(eatingBody_);
            if (type >= 0 && type < kGrumboPartsCount) eatenParts_[type] = true;
            // Stops the pulling until eatGrumbo has chosen the next part, 0.4 s later.
            // isStartEating_ stays set, so the seizing step can't start a second meal meanwhile.
            isEating_ = false;
            if (eatingBody_ == g->getPartForSymbolicName("GrumboHead")) killGrumbo();
            runSelectorAfterDelay(this, callfunc_selector(HXPlantusPredatus::eatGrumbo), 0.4f);
        }
    }
    // 10: the stem follows its bodies.
    if (!growingNow && caulis_) {
        cppArray<b2Vec2> control(7);
        control.append(ptm * objBody_->GetPosition());
        for (b2Body* b : bodies_) control.append(ptm * b->GetPosition());
        // The stem ends at the picture of the head leaves, not at the head's body, so no gap shows
        // while that picture moves. This point is already in pixels and is not scaled like the
        // others.
        const Point tip = headLeafsSprite_->convertToWorldSpaceAR(Point(0, 0));
        control.append(b2Vec2(tip.x, tip.y));
        caulis_->updateVerticesBezier(control);
    }
    // 11: going home
    if (isReverse_) {
        const b2Vec2 target = isSleeping_ ? sleepPoint() : home();
        reverseDir_ = target - headBody_->GetPosition();
        const float away = reverseDir_.Normalize();
        // Moves at 3 m/s while drowsy and at 10 m/s when awake.
        if (headBody_->GetType() != b2_staticBody)
            headBody_->SetLinearVelocity((isSleeping_ || isJawAnimated_ ? 3.0f : 10.0f) * reverseDir_);
        // Within 2 m counts as arrived: the head then stops homing and starts to bob from where it
        // is.
        if (away < 2) {
            isIdleAnimationRunning_ = true;
            idleVelocity_.Set(0, 1);
            idleTime_ = 0;
            isReverse_ = false;
            // The sleep effect starts on arrival at the sleeping point, not at the moment the
            // plant dozes off.
            if (isSleeping_ && zEffect_) zEffect_->resetSystem();
        }
    }
    // 12: bobbing
    idleTime_ += dt;
    // Comes last, so bobbing replaces any velocity set above. A seizure clears the flag and keeps
    // its own speed.
    if (isIdleAnimationRunning_ && headBody_->GetType() != b2_staticBody) headBody_->SetLinearVelocity(idleVelocity_);
    // At 1 m/s for 3 s the head rises about 3 m, then sinks by the same amount.
    if (idleTime_ > 3) {
        idleVelocity_ = -idleVelocity_;
        idleTime_ = 0;
    }
}

// Shakes the doll during a meal, five times a second, by pushing each part in a direction of its
// own. It also restarts the spit each time, which keeps it flying until eatGrumbo stops it.
void HXPlantusPredatus::applyForcesToGrumbo(float) {
    NewGrumbo* g = grumbo();
    if (!g) return;
    for (b2Body* part : {g->body(), g->head(), g->leftArm(), g->rightArm(), g->leftLeg(), g->rightLeg()}) {
        if (!part) continue;
        const float phi = static_cast<float>((Random::next32() % 628) / 100);
        part->ApplyForce(500000 * b2Vec2(std::cos(phi), std::sin(phi)), part->GetPosition(), true);
    }
    if (sipSystem_) sipSystem_->resetSystem();
}

void HXPlantusPredatus::eatGrumbo() {
    stopSelector(this, callfunc_selector(HXPlantusPredatus::eatGrumbo));
    NewGrumbo* g = grumbo();
    // One chew lasts 0.4 s, the same as the delay before this method is called after a bite.
    jawDawnSprite_->runAction(QKSequence::actions({QKRotateTo::actionWithDurationAngle(0.2f, -40).get(),
                                                   QKRotateTo::actionWithDurationAngle(0.2f, 0).get()})
                                  .get());
    jawUpSprite_->runAction(QKSequence::actions({QKRotateTo::actionWithDurationAngle(0.2f, 40).get(),
                                                 QKRotateTo::actionWithDurationAngle(0.2f, 0).get()})
                                .get());
    // The part just bitten is already marked as eaten, so this finds another one or, at the end,
    // null.
    eatingBody_ = getNearestGrumboPart();
    if (HXAudioPlayer::sharedPlayer()) HXAudioPlayer::sharedPlayer()->playSingleSound("shark_claws.wav");
    if (eatingBody_ && g) {
        if (const GameObjectData* d = HXBodyData(eatingBody_); d && d->sprite)
            d->sprite->runAction(QKScaleTo::actionWithDurationScale(0.5f, 0).get());
        // Hands the new part to update, which pulls it in, welds it and schedules this method
        // again.
        isEating_ = true;
        if (HXFreezeEffect* freeze = g->existingFreezeEffect()) freeze->removeGlazeWithAnimationDuration(1.0f);
        if (eatingBody_ == g->getPartForSymbolicName("GrumboHead")) {
            killGrumbo();
        } else if (eatingBody_ == g->getPartForSymbolicName("GrumboBody")) {
            // With the trunk inside the plant, the ropes to the head and limbs would hang in the
            // air, so they are faded out.
            if (HXGrumboRopes* ropes = g->grumboRopes())
                for (b2Body* part : {g->head(), g->leftArm(), g->rightArm(), g->leftLeg(), g->rightLeg()})
                    ropes->setRopeForBodyVisibleWithDuration(part, false, 0.05f);
        }
        g->applyDamageFromElementCategory(1.0f, "FishBite");
        return;
    }
    // Nothing left: the plant dozes off.
    isReverse_ = true;
    isStartEating_ = false;
    if (sipSystem_) sipSystem_->stopSystem();
    NSObjectScheduling::unschedule(this, schedule_selector(HXPlantusPredatus::applyForcesToGrumbo));
    moveGrumboOutOfScreen();
    // The first flag keeps update from turning the jaws against the droop below; the second stops
    // seizing and makes the sleeping point the target.
    isJawAnimated_ = isSleeping_ = true;
    if (g) g->resetGrumboTouches();
    // Drooping takes 3 s and the ten nods 20 s more, longer than the nap, so the sway is still
    // running when startJawAnimation stops it at 9 s.
    std::vector<Ptr<QKFiniteTimeAction>> sway{QKRotateTo::actionWithDurationAngle(3.0f, -70)};
    for (int i = 0; i < 10; ++i) {
        sway.push_back(QKRotateBy::actionWithDurationAngle(1, 5));
        sway.push_back(QKRotateBy::actionWithDurationAngle(1, -5));
    }
    Ptr<QKFiniteTimeAction> droop = QKSequence::actionsWithArray(sway);
    droop->setTag(kJawSwayTag);
    jaws_->runAction(droop.get());
    // The order counts: the doll must be whole and back at 7 s before it walks off at 7.7 s, and
    // the plant wakes at 9 s, which gives the doll a head start of about 2 s.
    runSelectorAfterDelay(this, callfunc_selector(HXPlantusPredatus::reanimateGrumbo), 7.0f);
    runSelectorAfterDelay(this, callfunc_selector(HXPlantusPredatus::moveGrumboToLeftCorner), 7.7f);
    runSelectorAfterDelay(this, callfunc_selector(HXPlantusPredatus::startJawAnimation), 9.0f);
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) {
        stats->missionsManager().postMessageWithInfo("PlantusPredatus_used", nullptr);
        // Lifts the block that killGrumbo set for the time of the meal.
        stats->powerUpManager().setImmortalityDisable(false);
    }
}

// Pays the reward for the head and knocks the doll out for 15, unless it is out already.
// Immortality stays disabled from here until the meal ends or the plant is removed.
void HXPlantusPredatus::killGrumbo() {
    ++kills_;
    NewGrumbo* g = grumbo();
    // The reward is shown at the head; if its body is gone, at the home point.
    const b2Vec2 at = headBody_ ? headBody_->GetPosition() : home();
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) {
        const float earned = stats->addMoneyWithLevel(50, definitionGradeLevel());
        stats->addBlitzPoints(50);
        stats->powerUpManager().applyMoneyAtPosition(earned, at);
        stats->powerUpManager().addExperienceAtPosition(2, at);
        stats->experienceManager().increaseExperienceBy(2);
        stats->powerUpManager().setImmortalityDisable(true);
    }
    if (g && !g->isKnockedOut()) g->knockOut(15);
}

void HXPlantusPredatus::moveGrumboOutOfScreen() {
    NewGrumbo* g = grumbo();
    if (!g) return;
    // The welds must go before the doll is moved, or they would still tie it to the head across
    // the whole screen.
    for (b2Body* part : {g->head(), g->rightArm(), g->leftArm(), g->rightLeg(), g->leftLeg(), g->body()}) destroyEatingJointForPart(part);
    // Raised through the plant's own handler, so that reanimateGrumbo can drop it with the others.
    // update and startJawAnimation read this flag to aim the head at a point off screen.
    flagsHandler()->addFlagForKey("OutOfScreen");
    flagsHandler()->addFlagForKey("DisableSpeech");
    g->setNewPosition(b2Vec2(-20, 10));
    g->setShadowVisible(false);
}

// Counts the welds that hold the part to a head, each match adding 1; a null part gives 0.
int HXPlantusPredatus::eatingJoints(b2Body* part) {
    int n = 0;
    for (b2JointEdge* e = part ? part->GetJointList() : nullptr; e; e = e->next)
        n += b2GetUserData<HXEatingJointTag>(e->joint) == &kHXEatingJointTag;
    return n;
}

// Frees one part and restores its picture. The picture is reset even if the part had no weld,
// since a part may have begun to shrink without having been bitten yet.
void HXPlantusPredatus::destroyEatingJointForPart(b2Body* part) {
    if (!part || !HXWorld) return;
    for (b2JointEdge* e = part->GetJointList(); e;) {
        b2Joint* joint = e->joint;
        e = e->next;  // taken before the joint goes
        const auto* tag = b2GetUserData<HXEatingJointTag>(joint);
        if (tag == &kHXEatingJointTag) HXWorld->DestroyJoint(joint);
    }
    NewGrumbo* g = grumbo();
    if (const GameObjectData* d = HXBodyData(part); d && d->sprite) {
        // Stops the shrinking first, or it would go on overriding the scale set below.
        d->sprite->stopAllActions();
        const bool bigHead = g && part == g->head() && g->isBigHeadActive();
        d->sprite->setScale(bigHead ? 1.4f : 1.0f);
        d->sprite->setPosition(Point(-100, -100));
    }
}

// Gives the doll back whole and makes the plant ready for another meal. It is reached at the end
// of a nap, on the wake-up notification, on removal and from the destructor, so it must also work
// when nothing was eaten.
void HXPlantusPredatus::reanimateGrumbo() {
    stopSelector(this, callfunc_selector(HXPlantusPredatus::reanimateGrumbo));
    NewGrumbo* g = grumbo();
    // Done before the test for the doll: the plant's flags and its record of the meal must be
    // cleared even when there is no doll.
    flagsHandler()->removeAllFlags();
    isEating_ = isStartEating_ = jawsIsOpened_ = false;
    eatenParts_.fill(false);
    if (!g) return;
    g->wakeUp();
    if (HXGrumboFace* face = g->face()) face->setMood(2);
    for (b2Body* part : {g->head(), g->rightArm(), g->leftArm(), g->rightLeg(), g->leftLeg(), g->body()}) destroyEatingJointForPart(part);
    // Calls that would cut the doll's joints may still be pending from before; left in the queue,
    // they would tear off the joints rebuilt just below. The loop removes repeated ones too.
    for (auto sel : {callfunc_selector(NewGrumbo::destroyHeadJoints), callfunc_selector(NewGrumbo::destroyLARMJoint),
                     callfunc_selector(NewGrumbo::destroyRARMJoint), callfunc_selector(NewGrumbo::destroyLLEGJoint),
                     callfunc_selector(NewGrumbo::destroyRLEGJoint)})
        while (isSelectorRun(g, sel)) stopSelector(g, sel);
    // The destructor gets here after giving up the head's body and rebuilds arms, legs and head
    // one group at a time; the other callers still have the body.
    if (headBody_) {
        g->initGrumboJoints();
    } else {
        g->initArmJoints();
        g->initLegJoints();
        g->initHeadJoint();
    }
    g->setShadowVisible(true);
    g->resetPosition();
}

// Cancels the pending steps of a meal. The walk to the corner and startJawAnimation are left
// alone, so a plant that was asleep still wakes up.
void HXPlantusPredatus::unscheduleSeizure() {
    for (auto sel : {callfunc_selector(HXPlantusPredatus::reanimateGrumbo), callfunc_selector(HXPlantusPredatus::eatGrumbo)})
        while (isSelectorRun(this, sel)) stopSelector(this, sel);
    NSObjectScheduling::unschedule(this, schedule_selector(HXPlantusPredatus::applyForcesToGrumbo));
}

void HXPlantusPredatus::immortalResetGrumbo(Notification*) {
    // Must come first: a pending eatGrumbo would otherwise carry on with a doll that has just been
    // given back.
    unscheduleSeizure();
    reanimateGrumbo();
}

void HXPlantusPredatus::startJawAnimation() {
    while (isSelectorRun(this, callfunc_selector(HXPlantusPredatus::startJawAnimation)))
        stopSelector(this, callfunc_selector(HXPlantusPredatus::startJawAnimation));
    // Without this the droop and the turn below would both drive the rotation.
    jaws_->stopActionByTag(kJawSwayTag);
    isSleeping_ = false;
    // Homing ended at the sleeping point, so it is started again, now with home as the target.
    // isJawAnimated_ is still set, so the head goes slowly until the turn below is done.
    isReverse_ = true;
    isIdleAnimationRunning_ = false;
    NewGrumbo* g = grumbo();
    // The same direction that update computes for a doll off screen with the head at home, about
    // -29° in a 48 m world, so the head hardly jumps when update takes the jaws back.
    const float to = g && g->isFlagRaised("OutOfScreen") ? static_cast<float>(-std::atan2(31.0, HXWorldSize.x + 7) * 180 / b2_pi) : -20;
    jaws_->runAction(QKSequence::actions({QKRotateTo::actionWithDurationAngle(0.8f, to).get(),
                                          QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXPlantusPredatus::jawsAnimationStopped)).get()})
                         .get());
}

void HXPlantusPredatus::jawsAnimationStopped() {
    // Gives the rotation of the jaws back to update.
    isJawAnimated_ = false;
    if (zEffect_) zEffect_->stopSystem();
}

void HXPlantusPredatus::moveGrumboToLeftCorner() {
    stopSelector(this, callfunc_selector(HXPlantusPredatus::moveGrumboToLeftCorner));
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXPlantusPredatus::moveGrumbo), 0);
}

// Runs again and again until the doll has come within 3 m of the left edge. If another action
// replaces the walk on the way, the next call starts a new one from where the doll stands.
void HXPlantusPredatus::moveGrumbo(float) {
    NewGrumbo* g = grumbo();
    if (!g || !g->body() || !g->actionManager()) return;
    HXGrumboActionManager* m = g->actionManager();
    if (m->isCurrentAction<HXGrumboActionMove>()) {
        if (g->body()->GetPosition().x < 3) NSObjectScheduling::unschedule(this, schedule_selector(HXPlantusPredatus::moveGrumbo));
        return;
    }
    auto walk = make<HXGrumboActionMove>();
    // The offset is the doll's own x with the sign turned, so the walk aims at x = 0: from 20 m it
    // is -20.
    if (walk->initWithGrumboOffsetStepLengthSpeed(g, -g->body()->GetPosition().x, 2.0f, 2)) m->replaceCurrentAction(walk.get());
}

void HXPlantusPredatus::playRandomSound(float) {
    // Drawn before the test for the player, so the random sequence advances the same with or
    // without sound.
    const unsigned k = Random::next32() % 3;
    if (!HXAudioPlayer::sharedPlayer()) return;
    if (k == 0) HXAudioPlayer::sharedPlayer()->playSingleSound("plant_leaves1.wav");
    else if (k == 1) HXAudioPlayer::sharedPlayer()->playSingleSound("plant_leaves2.wav");
    else if (!isSleeping_ && !isStartEating_) HXAudioPlayer::sharedPlayer()->playSingleSound("plant_breathe.wav");
}

void HXPlantusPredatus::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold*) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    // The doll's parts pass through the head, otherwise they could never get close enough to be
    // welded. Box2D doesn't fix which fixture is A, so both orders are tested, and the contact has
    // to be disabled anew at each step.
    if ((isHeadFixture(b) && isDollPart(a->GetBody())) || (isHeadFixture(a) && isDollPart(b->GetBody()))) contact->SetEnabled(false);
}

void HXPlantusPredatus::objectWillRemoveFromCache() {
    Ptr<HXPlantusPredatus> keep(this);
    // The plant may go in the middle of a meal, after killGrumbo set this block and before
    // eatGrumbo would have lifted it.
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) stats->powerUpManager().setImmortalityDisable(false);
    NSObjectScheduling::unscheduleAllSelectors(this);
    NSObjectScheduling::stopAllActions(this);
    if (jaws_) jaws_->stopAllActions();
    // The doll is never left swallowed or off screen by a plant that goes.
    unscheduleSeizure();
    reanimateGrumbo();
}
