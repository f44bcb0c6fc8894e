/*
 * Runs a big scorpion that walks in, grips the doll, stings it and makes it burst.
 * startAttackAnimation picks what a tap does and starts the figure's animations; their key-frame
 * messages come back through animatedNodeDidSendMessage and cause the catch, the sting and the
 * release. The release schedules vomiting, flight and burst, and the burst schedules the doll's
 * reset. Legs, tail and claws each have a state number, changed by timed sequences on the scorpion
 * itself that run beside the animations on the figure, so the durations of both must agree. update
 * keeps the body and the grip on the moving figure.
 */
#include "items/creatures/HXScorpions.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "audio/JQSource.h"
#include "character/HXFlagsHandler.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXParticleSystemsCache.h"
#include "core/HXPhysicsWorld.h"
#include "core/TzoShapeCache.h"
#include "damage/HXFreezeEffect.h"
#include "damage/HXPoisonEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKAnimationDataCallback.h"
#include "engine/QKBlendingCustomeAnimate.h"
#include "engine/QKCustomAnimate.h"
#include "engine/QKDirector.h"
#include "engine/QKSetPhaseFromTo.h"
#include "items/creatures/HXFearShake.h"
#include "items/weapons/HXGunBodies.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

GRUMBO_REGISTER_CLASS(HXScorpions, HXGameObject);

namespace {
constexpr const char* kGoing = "BigScorpionGoingAnimation";
constexpr const char* kIdleLeg = "BigScorpionIdleLeg";
constexpr const char* kTailAttack = "BigScorpionTailAttack";
constexpr const char* kTailThrust = "BigScorpionTailMissleAttackAnimation";
constexpr const char* kTailIdle = "BigScorpionTailIdle";
constexpr const char* kClawsUp = "BigScorpionClawsUp";
constexpr const char* kClawsDown = "BigScorpionClawsDown";
constexpr const char* kClawsIdle = "BigScorpionClawsIdle";
constexpr const char* kClawsReturn = "BigScorpionClawsReturn";

HXScorpions*& currentScorpions() {
    static HXScorpions* s = nullptr;
    return s;
}

Size scorpionsWinSize() {
    QKDirector* d = QKDirector::sharedDirector();
    return d ? d->winSize() : Size(480, 320);
}

// Four bones, two sides and four copies of each (the plain name and "(1)" to "(3)") make 32 names,
// such as "Scorpion_LEG_hand_flip.png (2)".
std::vector<std::string> legParts() {
    std::vector<std::string> out;
    for (const char* bone : {"clavicle", "shoulder", "forearm", "hand"})
        for (const char* side : {"", "_flip"}) {
            const std::string base = std::string("Scorpion_LEG_") + bone + side + ".png";
            out.push_back(base);
            for (int i = 1; i <= 3; ++i) out.push_back(base + " (" + std::to_string(i) + ")");
        }
    return out;
}

std::vector<std::string> clawParts() {
    std::vector<std::string> out;
    for (int i = 0; i <= 2; ++i) {
        const std::string base = "Scorpion_CLAW_" + std::to_string(i) + ".png";
        out.push_back(base);
        out.push_back(base + " (1)");
    }
    return out;
}

std::vector<std::string> numbered(const char* stem, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(std::string(stem) + std::to_string(i) + ".png");
    return out;
}

// Takes the name lists by pointer, so they must live until the call returns. A name in two groups
// keeps the weight of the later one.
Ptr<Dictionary> mask(std::initializer_list<std::pair<const std::vector<std::string>*, int>> groups) {
    Ptr<Dictionary> m = Dictionary::create();
    for (const auto& [names, weight] : groups)
        for (const std::string& n : *names) m->setObjectForKey(Value(weight), n);
    return m;
}

Ptr<QKFiniteTimeAction> scorpionsSequence(std::initializer_list<Ptr<QKFiniteTimeAction>> actions) {
    return QKSequence::actionsWithArray(std::vector<Ptr<QKFiniteTimeAction>>(actions));
}

// One walk cycle played from its end to its start.
class BackwardCycle : public QKCustomAnimate {
public:
    BackwardCycle(float d, const std::string& name) : QKCustomAnimate(d, name) {
        from_ = 1;
        to_ = 0;
    }
    QK_PLAIN_ACTION_COPY(BackwardCycle)
};

unsigned levelFor(const std::string& itemID) {
    return HXGlobalStatistic::sharedStatistic()->itemGradeManager().levelForItemID(itemID);
}
}  // namespace

HXScorpions* HXScorpions::liveScorpion() { return currentScorpions(); }

float HXScorpions::attackDurationForTaps(unsigned taps) {
    return std::clamp(kAttackDuration - 0.15f * static_cast<float>(taps), 0.55f, kAttackDuration);
}

// Keeps the target a margin of kEdge * c inside both sides: x = 0 gives kEdge * c and x = w gives
// w - kEdge * c. The width must be at least twice that margin, as std::clamp requires low <= high.
float HXScorpions::walkTarget(float x, float w, float c) { return std::clamp(x, kEdge * c, w - kEdge * c); }

// Counts whole steps: a distance of 3.7 steps gives 3, so the walk ends less than one step short
// of its target, and a distance under one step gives no walk.
int HXScorpions::stepsForWalk(float b, float t, float c) {
    if (std::fabs(b - t) < kStep * c) return 0;
    return static_cast<int>(std::floor(std::fabs(t - b) / (kStep * c)));
}

HXScorpions::HXScorpions() {
    static const bool dump = [] {
        StateDump::addSection("scorpion", [] {
            const HXScorpions* s = currentScorpions();
            if (!s) return nlohmann::json(nullptr);
            nlohmann::json e;
            e["item"] = s->getItemID();
            e["facesLeft"] = s->shouldMoveToLeft();
            e["control"] = s->control();
            e["legState"] = s->curLegState();
            e["tailState"] = s->curTailState();
            e["clawsState"] = s->curClawsState();
            e["centerX"] = s->scorpionCenterPositionX();
            const Point c = s->clawPoint();
            e["clawPoint"] = {c.x, c.y};
            e["clawsReachDoll"] = s->isClawCanCaptureGrumbo();
            e["holding"] = s->isGrumboInClaws();
            e["holdJoint"] = s->mouseJoint() != nullptr;
            e["stung"] = s->isGrumboBitten();
            e["attackDuration"] = s->attackDuration();
            e["lastStingDuration"] = s->lastStingDuration();
            e["stings"] = s->stings();
            e["thrusts"] = s->thrusts();
            e["catches"] = s->catches();
            e["bursts"] = s->bursts();
            e["resets"] = s->resets();
            e["updateCalls"] = s->updateCalls();
            if (const b2Body* b = s->scorpionBody()) {
                e["body"] = {b->GetPosition().x, b->GetPosition().y};
                e["bodyKinematic"] = b->GetType() == b2_kinematicBody;
                e["bodyFixtures"] = b->GetFixtureList() != nullptr;
            }
            return e;
        });
        return true;
    }();
    (void)dump;
    currentScorpions() = this;
}

HXScorpions::~HXScorpions() {
    if (currentScorpions() == this) currentScorpions() = nullptr;
    if (NewGrumbo* g = grumbo_.get(); g && g->actionManager()) g->actionManager()->disbanRandonAction(kBannedIdleAction);
    destroyMouseJoint();
    idleLoopedScorpionSound_ = nullptr;
    destroyObjBody();
}

// fx and fy are fractions of the front body sprite's size: (0.5, 0.5) is its centre. Going through
// the sprite's own space makes the point follow walking and animation. Without the sprite the
// figure's position stands in, and without the figure the origin.
Point HXScorpions::bodyPoint(float fx, float fy) const {
    QKSprite* b = scorpionBody_.get();
    if (!b) return bigScorpionAnimation_ ? bigScorpionAnimation_->position() : Point(0, 0);
    const Size s = b->contentSize();
    return b->convertToWorldSpace(Point(fx * s.width, fy * s.height));
}

Point HXScorpions::clawPoint() const {
    QKSprite* claw = scorpionClaw_.get();
    if (!claw) return bodyPoint(0, 0.5f);
    return claw->convertToWorldSpace(Point(0, claw->contentSize().height));
}

// The position is ignored: the scorpion enters from a side of the screen. Order matters here. The
// leg state must be 0 before the entrance, the sprite parts must be found before the walk and the
// body ask bodyPoint, and the flip comes before both so that they read the final points.
bool HXScorpions::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2&) {
    if (!init()) return false;
    // 1. The state.
    attackDuration_ = kAttackDuration;
    itemID_ = dict ? dict->stringValueForKeyDefaultValue("itemID", "") : "";
    NewGrumbo* g = HXCreatureMainCharacter();
    grumbo_ = g;
    // A doll at or left of the world's centre, or no doll, brings the scorpion in from the right,
    // facing left. The flip, the physics shape, the touch area and the walking direction depend on
    // this choice.
    shouldMoveToLeft_ = !g || !g->body() || g->body()->GetPosition().x <= HXWorldCenter.x;
    const float c = qkContentScaleFactor();
    const Size w = scorpionsWinSize();
    // 2. The figure.
    bigScorpionAnimation_ = QKAnimatedNode::nodeWithAnimationFileNames(
        {kGoing, kIdleLeg, kTailAttack, kTailThrust, kTailIdle, kClawsUp, kClawsDown, kClawsIdle, kClawsReturn});
    if (!bigScorpionAnimation_) {
        QKLogLine("HXScorpions: the scorpion's animation files are missing; no scorpion");
        return false;
    }
    QKAnimatedNode* f = bigScorpionAnimation_.get();
    f->setPosition(Point(shouldMoveToLeft_ ? w.width + kStartOff * c : -kStartOff * c, kStartY * c));
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(f, kFigureZ);
    addNode(f);
    // 3. The layers, the far side's shade, the delegate.
    const std::vector<std::string> legs = legParts(), claws = clawParts(), back = numbered("Scorpion_BODY_", 1, 3),
                                   tail = numbered("Scorpion_TAIL_", 0, 3), front = {"Scorpion_BODY_0.png"},
                                   mandible = {"Scorpion_BODY_mandible.png"}, stinger = {"Scorpion_TAIL_stinger.png"};
    // Three layers let the legs, the tail and the claws play different animations at once: a mask
    // gives weight 1 to the parts a layer moves and 0 to the others, so a walk leaves raised claws
    // alone.
    f->addBlendingLayerWithMaskAnimationNames(
        mask({{&legs, 1}, {&front, 1}, {&mandible, 1}, {&claws, 0}, {&back, 0}, {&tail, 0}, {&stinger, 0}}).get(), {kGoing, kIdleLeg});
    f->addBlendingLayerWithMaskAnimationNames(
        mask({{&legs, 0}, {&claws, 0}, {&front, 0}, {&back, 1}, {&tail, 1}, {&mandible, 1}, {&stinger, 1}}).get(),
        {kTailAttack, kTailThrust, kTailIdle});
    f->addBlendingLayerWithMaskAnimationNames(
        mask({{&legs, 0}, {&front, 0}, {&back, 0}, {&mandible, 0}, {&tail, 0}, {&stinger, 0}, {&claws, 1}}).get(),
        {kClawsUp, kClawsDown, kClawsIdle, kClawsReturn});
    for (const char* far : {"Scorpion_LEG_clavicle.png (2)", "Scorpion_LEG_clavicle.png (3)", "Scorpion_LEG_clavicle_flip.png (2)",
                            "Scorpion_LEG_clavicle_flip.png (3)", "Scorpion_CLAW_2.png (1)"})
        if (QKSprite* s = f->childByName(far)) s->setAmbientColor(qkColor4F{0.75f, 0.75f, 0.75f, 1.0f});
    f->setDelegate(this);
    // The catch, the sting and the release come from the animations' key frames.
    for (const auto& [animation, message] : {std::pair{kClawsUp, "CatchGrumbo"}, std::pair{kTailAttack, "ScorpionHitGrumbo"},
                                             std::pair{kClawsDown, "LeaveGrumbo"}}) {
        // A missing message is logged and no more: the scorpion is still made, but the step that
        // message would cause does not happen.
        bool sent = false;
        if (Array* calls = f->callbacksByAnimationName(animation))
            for (const Value& v : *calls)
                if (auto* cb = v.objectAs<QKAnimationDataCallback>(); cb && cb->message() == message) sent = true;
        if (!sent)
            QKLogOnce(std::string("HXScorpions: the animation ") + animation + " sends no \"" + message +
                      "\"; the scorpion cannot do what it starts");
    }
    curLegState_ = curTailState_ = curClawsState_ = 0;
    // 4. The idle cycles.
    for (const char* a : {kGoing, kTailIdle, kClawsIdle}) f->setWeightByAnimationName(1.0f, a);
    f->runAction(QKCustomAnimateForever::actionWithAction(QKCustomAnimate::actionWithDurationAnimationName(1.0f, kIdleLeg).get()).get());
    f->runAction(scorpionsSequence({QKDelayTime::actionWithDuration(0.2f), QKCallBlockN::actionWithBlock([](Object* t) {
                               auto* n = static_cast<QKNode*>(t);
                               for (const char* a : {kTailIdle, kClawsIdle})
                                   n->runAction(QKCustomAnimateForever::actionWithAction(
                                                    QKCustomAnimate::actionWithDurationAnimationName(1.0f, a).get())
                                                    .get());
                           })})
                     .get());
    // 5. The parts it reads.
    scorpionClaw_ = f->childByName("Scorpion_CLAW_0.png");
    scorpionBody_ = f->childByName("Scorpion_BODY_0.png");
    if (!scorpionClaw_ || !scorpionBody_) QKLogLine("HXScorpions: the figure lacks its claw or body part; it reaches nothing");
    // 7. Facing (before the walk reads its points).
    if (!shouldMoveToLeft_) f->setFlipRelativeX(true);
    // 6. The entrance.
    startScorpionDoingTo(shouldMoveToLeft_ ? w.width : 0);
    // 8. The splashes of the burst.
    explodeParticleBody_ = HXParticleSystemsCache::systemWithFileZOrder(kSplashFile, kSplashZ);
    explodeParticleHead_ = HXParticleSystemsCache::systemWithFileZOrder(kSplashFile, kSplashZ);
    for (QKParticleSystem* s : {explodeParticleBody_.get(), explodeParticleHead_.get()})
        if (s) s->stopSystem();
    // 9. The doll's sprites.
    if (g) {
        grumboBodySprite_ = g->getMainSpriteForPart(g->body());
        grumboHeadSprite_ = g->getMainSpriteForPart(g->head());
        // The scale to go back to after the swelling; the doll's head need not be at 1.
        grumboHeadCurScale_ = grumboHeadSprite_ ? grumboHeadSprite_->scale() : 1;
    }
    // 10. The body.
    createScorpionBody();
    // 11. The schedules.
    NSObjectScheduling::scheduleUpdate(this);
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXScorpions::setRandomVolumeForIdleSound), 1.0f);
    if (g && g->actionManager()) g->actionManager()->banRandomAction(kBannedIdleAction);
    return true;
}

// A kinematic body pushes the doll without being pushed back or falling; update moves it after the
// sprite.
void HXScorpions::createScorpionBody() {
    if (!HXWorld) return;
    const Point p = bodyPoint(0.5f, 0.5f);
    b2BodyDef def;
    def.type = b2_kinematicBody;
    def.allowSleep = true;
    def.awake = true;
    def.enabled = true;
    def.gravityScale = 1;
    def.position = b2Vec2(p.x / HXPTMRatio, p.y / HXPTMRatio);
    objBody_ = HXGunBodies::createBody(def, kKind, this, nullptr);
    // Fixtures do not turn over with the sprite, so a scorpion facing right needs its own mirrored
    // shape. If the shape is missing the body stays, but without fixtures it touches nothing.
    const char* shape = shouldMoveToLeft_ ? "ScorpionBig" : "ScorpionBigR";
    TzoShapeCache* shapes = TzoShapeCache::sharedShapeCache();
    if (!objBody_) return;
    if (!shapes || !shapes->shapeNamed(shape)) QKLogLine(std::string("HXScorpions: no shape \"") + shape + "\": the scorpion shoves nothing");
    else shapes->addFixturesToBodyForShapeName(objBody_, shape);
}

void HXScorpions::update(float dt) {
    ++updateCalls_;
    NewGrumbo* g = grumbo_.get();
    // 1. The sting's poison and fear.
    if (isGrumboBitten_ && g) {
        if (HXPoisonEffect* poison = g->poisonEffect()) poison->addPoisonAmount(static_cast<unsigned>(kPoisonPerCall));
        if (isNeedFaceModVerySad_ && g->face()) g->face()->setMood(0);
        if (!isGrumboInClaws_) updateGrumboFear(dt);
    }
    // 2. The claws' grip follows the claw.
    if (mouseJoint_ && mouseJointAlive()) {
        // The joint pulls the torso towards this target, so the doll is dragged along as the claw
        // moves. The alive check above matters because Box2D destroys a joint together with either
        // of its bodies, which would leave the pointer dangling.
        const Point c = clawPoint();
        mouseJoint_->SetTarget(b2Vec2(c.x / HXPTMRatio, c.y / HXPTMRatio));
    }
    // 3. The body follows the front body part.
    if (objBody_) {
        const Point p = bodyPoint(0.5f, 0.5f);
        HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
        const b2Vec2 to(p.x / HXPTMRatio, p.y / HXPTMRatio);
        if (world) world->setBodyTransform(objBody_, to, objBody_->GetAngle());
        else objBody_->SetTransform(to, objBody_->GetAngle());
    }
    // 4. A pending stop.
    if (needStopMoving_ && (curLegState_ == 1 || curLegState_ == 2)) stopMoving();
    // 5. The held doll is hurt a little all the time.
    if (isGrumboInClaws_ && g) g->applyDamageFromElementCategory(0.0000001f, "");
}

void HXScorpions::setRandomVolumeForIdleSound(float) {
    const float r = 100 * Random::unit();
    const float u = Random::unit();
    if (idleLoopedScorpionSound_) idleLoopedScorpionSound_->setMasterGain(0.1f * u + (r < 70 ? 0.05f : 0.2f));
}

// States: 0 stands, 1 walks left, 2 walks right, 3 blends between standing and walking. update
// acts on a pending stop in 1 or 2, so a request made during a blend waits; standing again clears
// it.
void HXScorpions::setLegState(int s) {
    // Without this, setting 0 twice would start the idle sound again.
    if (s == curLegState_) return;
    curLegState_ = s;
    if (s == 1 || s == 2) {
        idleLoopedScorpionSound_ = nullptr;
    } else if (s == 0) {
        needStopMoving_ = false;
        idleLoopedScorpionSound_ = HXAudioPlayer::sharedPlayer()->playLoopedSound(kIdleSound);
        if (objBody_) {
            objBody_->SetLinearVelocity(b2Vec2(0, 0));
            const Point p = bodyPoint(0.5f, 0.5f);
            HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
            const b2Vec2 to(p.x / HXPTMRatio, p.y / HXPTMRatio);
            if (world) world->setBodyTransform(objBody_, to, objBody_->GetAngle());
            else objBody_->SetTransform(to, objBody_->GetAngle());
        }
        control_ = true;
    }
}

// Runs the steps on the scorpion, not on the figure, so stopping an action by tag on one leaves
// the other's alone. A negative tag leaves the sequence untagged.
void HXScorpions::runOnSelf(std::initializer_list<Ptr<QKFiniteTimeAction>> steps, int tag) {
    Ptr<QKFiniteTimeAction> s = scorpionsSequence(steps);
    if (!s) return;
    if (tag >= 0) s->setTag(tag);
    NSObjectScheduling::runAction(this, s.get());
}

// The returned action starts the blend on the figure and finishes at once; a sequence that must
// wait for the blend needs its own delay of d. from and to are kept as bare pointers, so they must
// be lasting strings such as the constants above. The weak pointer lets the figure go while the
// sequence waits.
Ptr<QKFiniteTimeAction> HXScorpions::blend(float d, const char* from, const char* to, int tag) {
    WeakPtr<QKAnimatedNode> fig(bigScorpionAnimation_.get());
    return QKCallBlock::actionWithBlock([fig, d, from, to, tag] {
        QKAnimatedNode* f = fig.get();
        if (!f) return;
        Ptr<QKBlendingCustomeAnimate> b = QKBlendingCustomeAnimate::actionWithDurationCurAnimationNextAnimation(d, from, to);
        if (tag >= 0) b->setTag(tag);
        f->runAction(b.get());
    });
}

Ptr<QKFiniteTimeAction> HXScorpions::call(void (HXScorpions::*fn)()) {
    WeakPtr<HXScorpions> self(this);
    return QKCallBlock::actionWithBlock([self, fn] {
        if (HXScorpions* s = self.get()) (s->*fn)();
    });
}

// which is 0 for the legs, 1 for the tail and anything else for the claws. The state changes when
// the sequence gets here, not when it is built.
Ptr<QKFiniteTimeAction> HXScorpions::setState(int which, int value) {
    WeakPtr<HXScorpions> self(this);
    return QKCallBlock::actionWithBlock([self, which, value] {
        HXScorpions* s = self.get();
        if (!s) return;
        if (which == 0) s->setLegState(value);
        else if (which == 1) s->setTailState(value);
        else s->setClawsState(value);
    });
}

void HXScorpions::startScorpionDoingTo(float x) {
    if (curLegState_ != 0 || !bigScorpionAnimation_) return;
    const float c = qkContentScaleFactor();
    const float b = bodyPoint(0.5f, 0).x;
    const float t = walkTarget(x, scorpionsWinSize().width, c);
    const int n = stepsForWalk(b, t, c);
    if (n == 0) return;
    const Point step(b < t ? kStep * c : -kStep * c, 0);
    QKAnimatedNode* f = bigScorpionAnimation_.get();
    f->stopActionByTag(kTagWalkLeft);
    f->stopActionByTag(kTagWalkRight);
    // Facing left and going left, or facing right and going right, is head first; otherwise the
    // cycle runs backwards while the figure keeps its facing.
    const bool headFirst = (t < b) == shouldMoveToLeft_;
    Ptr<QKCustomAnimate> cycle = QKCustomAnimate::actionWithDurationAnimationName(kStepTime, kGoing);
    Ptr<QKCustomAnimateRepeat> walk;
    if (headFirst) walk = QKCustomAnimateRepeat::actionWithActionTimes(cycle.get(), static_cast<unsigned>(n));
    else {
        // Walking backwards: the cycle runs from its end to its start.
        auto back = make<BackwardCycle>(kStepTime, kGoing);
        walk = QKCustomAnimateRepeat::actionWithActionTimes(back.get(), static_cast<unsigned>(n));
    }
    walk->setTag(t < b ? kTagWalkLeft : kTagWalkRight);
    f->runAction(walk.get());
    // The states and blends are timed to last as long as the steps: 0.1 s of blending in, n *
    // kStepTime - 0.2 s of walking and 0.1 s of blending out make n * kStepTime. State 1 or 2 is
    // set after the first blend, and 0 at the end lets the next walk start.
    runOnSelf({blend(0.1f, kIdleLeg, kGoing, kTagLegBlend), setState(0, 3), QKDelayTime::actionWithDuration(0.1f),
               setState(0, t < b ? 1 : 2), QKDelayTime::actionWithDuration(std::max(0.0f, n * kStepTime - 0.2f)),
               blend(0.1f, kGoing, kIdleLeg, kTagLegBlend), setState(0, 3), QKDelayTime::actionWithDuration(0.1f), setState(0, 0)},
              kTagLegBlend);
    scorpionMoveByWithStepCountStep(n, step);
}

// Moves the figure n times by v, kStepTime each. The first step speeds up and the last slows down;
// n = 4 gives one eased in, two even and one eased out. A single step is just eased in.
void HXScorpions::scorpionMoveByWithStepCountStep(int n, Point v) {
    QKAnimatedNode* f = bigScorpionAnimation_.get();
    if (!f) return;
    f->stopActionByTag(kTagSteps);
    if (n <= 0) return;
    std::vector<Ptr<QKFiniteTimeAction>> steps;
    auto move = [&] { return QKMoveBy::actionWithDurationPosition(kStepTime, v); };
    if (n == 1) steps.push_back(QKEaseSineIn::actionWithAction(move().get()));
    else {
        steps.push_back(QKEaseSineIn::actionWithAction(move().get()));
        for (int i = 0; i < n - 2; ++i) steps.push_back(move());
        steps.push_back(QKEaseSineOut::actionWithAction(move().get()));
    }
    Ptr<QKFiniteTimeAction> all = QKSequence::actionsWithArray(steps);
    all->setTag(kTagSteps);
    f->runAction(all.get());
}

void HXScorpions::stopMoving() {
    needStopMoving_ = false;
    // Both halves carry the same tag: the blend runs on the figure and the timing sequence on the
    // scorpion. If the sequence stayed, it would go on to set leg states and blends of the walk
    // that was cut short.
    if (QKAnimatedNode* f = bigScorpionAnimation_.get()) f->stopActionByTag(kTagLegBlend);
    NSObjectScheduling::stopActionByTag(this, kTagLegBlend);
    // Has to come before the state changes to 3, as it reads the walking direction from
    // curLegState_.
    stopDoing();
    WeakPtr<QKAnimatedNode> fig(bigScorpionAnimation_.get());
    runOnSelf({blend(0.1f, kGoing, kIdleLeg, kTagLegBlend), setState(0, 3), QKDelayTime::actionWithDuration(0.1f),
               QKCallBlock::actionWithBlock([fig] {
                   if (QKAnimatedNode* f = fig.get()) {
                       f->stopActionByTag(kTagWalkLeft);
                       f->stopActionByTag(kTagWalkRight);
                   }
               }),
               setState(0, 0)},
              kTagLegBlend);
}

// Replaces the remaining steps by a glide of 5 points (times the scale) in 0.1 s in the walking
// direction, so the figure does not halt dead. It shares kTagSteps, so a new walk's steps cancel
// it.
void HXScorpions::stopDoing() {
    QKAnimatedNode* f = bigScorpionAnimation_.get();
    if (!f || curLegState_ == 0) return;
    const float c = qkContentScaleFactor();
    f->stopActionByTag(kTagSteps);
    Ptr<QKFiniteTimeAction> glide =
        QKEaseSineOut::actionWithAction(QKMoveBy::actionWithDurationPosition(0.1f, Point(curLegState_ == 1 ? -5 * c : 5 * c, 0)).get());
    glide->setTag(kTagSteps);
    f->runAction(glide.get());
}

// A box of 225 by 182 points at scale 1, edges included. With o = (300, 40) and the scorpion
// facing left it spans x 235 to 460 and y -10 to 172; facing right it is mirrored about o.x and
// spans x 140 to 365.
bool HXScorpions::touchAreaContains(Point o, bool facesLeft, float c, Point p) {
    const float x0 = facesLeft ? o.x - 65 * c : o.x + 65 * c - 225 * c;
    const float y0 = o.y - 50 * c;
    return p.x >= x0 && p.x <= x0 + 225 * c && p.y >= y0 && p.y <= y0 + 182 * c;
}

// g is the claw and t the torso, both in points. The reach is taller above the claw than below: at
// scale 1, with the claw at (200, 100), a torso at (220, 160) is in reach, dy being 60, and one at
// (220, 60) is not, dy being -40.
bool HXScorpions::clawsReach(Point g, Point t, float c) {
    const float dy = t.y - g.y;
    return std::fabs(g.x - t.x) < 35 * c && dy > -35 * c && dy < 70 * c;
}

bool HXScorpions::isScorpionContainWorldPoint(Point p) const {
    return touchAreaContains(bodyPoint(0, 0), shouldMoveToLeft_, qkContentScaleFactor(), p);
}

bool HXScorpions::isClawCanCaptureGrumbo() const {
    NewGrumbo* g = grumbo_.get();
    if (!g || !g->body()) return false;
    const b2Vec2 t = HXPTMRatio * g->body()->GetPosition();
    return clawsReach(clawPoint(), Point(t.x, t.y), qkContentScaleFactor());
}

bool HXScorpions::startAttackByLocation(Point p) {
    if (!isScorpionContainWorldPoint(p)) return false;
    startAttackAnimation();
    return true;
}

// A tap does one of three things. With an awake doll in reach that is not yet stung, the claws
// rise and the first sting starts. With a stung doll in reach and the claws still up, it stings
// again. Otherwise the tail makes a plain thrust. While the tail is in use a tap does nothing.
void HXScorpions::startAttackAnimation() {
    if (curTailState_ != 0) return;
    NewGrumbo* g = grumbo_.get();
    const bool reach = isClawCanCaptureGrumbo();
    const bool awake = g && !g->isKnockedOut();
    if (reach && awake && !isGrumboBitten_) {
        if (curClawsState_ != 0) return;
        if (QKAnimatedNode* f = bigScorpionAnimation_.get()) {
            f->runAction(QKBlendingCustomeAnimate::actionWithDurationCurAnimationNextAnimation(0.1f, kClawsIdle, kClawsUp).get());
            f->runAction(QKSetPhaseFromTo::actionWithDurationAnimationNameFromTo(0.45f, kClawsUp, 0, 1).get());
        }
        setClawsState(1);
        tailAttackAnimationWithDurationCheckLastAttack(kAttackDuration, true);
    } else if (reach && curClawsState_ == 1 && isGrumboBitten_) {
        // A new tap within the second's grace takes the pending last sting away; the sting it
        // starts arms it anew.
        stopSelector(this, &HXScorpions::checkLastAttack);
        tailAttackAnimationWithDurationCheckLastAttack(attackDuration_, true);
    } else {
        ++thrusts_;
        if (QKAnimatedNode* f = bigScorpionAnimation_.get())
            f->runAction(QKCustomAnimate::actionWithDurationAnimationName(0.5f, kTailThrust).get());
        runOnSelf({blend(0.1f, kTailIdle, kTailThrust), setState(1, 2), QKDelayTime::actionWithDuration(0.5f),
                   blend(0.1f, kTailThrust, kTailIdle), QKDelayTime::actionWithDuration(0.1f), setState(1, 0)});
    }
}

void HXScorpions::tailAttackAnimationWithDurationCheckLastAttack(float d, bool check) {
    const int old = curTailState_;
    setTailState(1);
    ++stings_;
    lastStingDuration_ = d;
    if (QKAnimatedNode* f = bigScorpionAnimation_.get()) {
        f->runAction(QKBlendingCustomeAnimate::actionWithDurationCurAnimationNextAnimation(0.1f, old != 0 ? kTailThrust : kTailIdle,
                                                                                           kTailAttack)
                         .get());
        f->runAction(QKCustomAnimate::actionWithDurationAnimationName(d, kTailAttack).get());
    }
    WeakPtr<HXScorpions> self(this);
    runOnSelf({QKDelayTime::actionWithDuration(std::max(0.0f, d - 0.2f)), blend(0.1f, kTailAttack, kTailIdle),
               QKDelayTime::actionWithDuration(0.1f), QKCallBlock::actionWithBlock([self, check] {
                   HXScorpions* s = self.get();
                   if (!s) return;
                   if (check) runSelectorAfterDelay(s, callfunc_selector(HXScorpions::checkLastAttack), 1.0f);
                   s->setTailState(0);
               })});
}

// Ends a hold when no repeat sting came for a second: one last sting, then the claws come down.
// The sting passes false, so it does not arm this check again.
void HXScorpions::checkLastAttack() {
    stopSelector(this, &HXScorpions::checkLastAttack);
    if (curClawsState_ != 1) return;
    tailAttackAnimationWithDurationCheckLastAttack(kAttackDuration, false);
    WeakPtr<QKAnimatedNode> fig(bigScorpionAnimation_.get());
    // Waits 1.05 s for that sting, then lowers the claws; the lowering animation is the one
    // expected to send "LeaveGrumbo", which releases the doll. State 2 keeps a tap from starting a
    // catch until the claws are at rest, 0.225 s later.
    runOnSelf({QKDelayTime::actionWithDuration(1.05f), blend(0.1f, kClawsUp, kClawsDown), QKCallBlock::actionWithBlock([fig] {
                   if (QKAnimatedNode* f = fig.get())
                       f->runAction(QKCustomAnimate::actionWithDurationAnimationName(0.225f, kClawsDown).get());
               }),
               setState(2, 2), QKDelayTime::actionWithDuration(0.225f), blend(0.1f, kClawsDown, kClawsIdle), setState(2, 0)});
    attackDuration_ = kAttackDuration;
}

// Moves the raised claws after a sting: 0.2 s of the return animation, then a blend back to the
// raised pose. The claws' state stays 1 throughout, so the next tap still counts as a repeat
// sting.
void HXScorpions::startReturnAnimation() {
    if (curClawsState_ != 1) return;
    WeakPtr<QKAnimatedNode> fig(bigScorpionAnimation_.get());
    runOnSelf({blend(0.1f, kClawsUp, kClawsReturn), QKCallBlock::actionWithBlock([fig] {
                   if (QKAnimatedNode* f = fig.get())
                       f->runAction(QKCustomAnimate::actionWithDurationAnimationName(0.3f, kClawsReturn).get());
               }),
               QKDelayTime::actionWithDuration(0.2f), blend(0.1f, kClawsReturn, kClawsUp)});
}

// The figure's key frames arrive here by name, so the moment of a catch, a sting or a release is
// set in the animation files and not by a timer.
void HXScorpions::animatedNodeDidSendMessage(QKAnimatedNode*, const std::string& m) {
    HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer();
    if (m == "ScorpionClipClop") {
        if (curLegState_ == 0) return;
        const Point p = bodyPoint(0.5f, 0);
        const float volume = 100 * Random::unit() < 75 ? 0.25f : 0;
        audio->playSingleSoundWithDelayAndVolumeAndPos("level_icons.wav", 0.05f, volume,
                                                       Point(p.x / HXPTMRatio, p.y / HXPTMRatio - 2.8f));
    } else if (m == "CatchGrumbo") {
        scorpionCatchGrumbo();
    } else if (m == "LeaveGrumbo") {
        scorpionLeaveGrumbo();
    } else if (m == "WhishTail") {
        audio->playSingleSound("harpoon_throw.wav");
    } else if (m == "ScorpionHitGrumbo") {
        scorpionHitGrumbo();
    } else if (m == "CloseClaws") {
        audio->playSingleSound("Egg.wav");
        if (NewGrumbo* g = grumbo_.get(); g && g->body())
            if (HXFreezeEffect* freeze = g->existingFreezeEffect()) freeze->breakPart(g->body());
    }
}

bool HXScorpions::mouseJointAlive() const { return HXCreatureJointAlive(mouseJoint_); }

// Leaves a live joint alone, so a repeated catch message does not make a second one; a pointer to
// a dead joint is just overwritten. The joint starts at the torso's centre, and update then moves
// its target to the claw.
void HXScorpions::createMouseJoint() {
    if (mouseJoint_ && mouseJointAlive()) return;
    NewGrumbo* g = grumbo_.get();
    b2Body* torso = g ? g->body() : nullptr;
    mouseJoint_ = torso ? HXCreatureMouseJoint(torso, torso->GetWorldCenter(), kHoldForcePerMass, kHoldFrequency, kHoldDamping, true)
                        : nullptr;
}

void HXScorpions::destroyMouseJoint() { HXCreatureDestroyJoint(mouseJoint_); }

void HXScorpions::scorpionCatchGrumbo() {
    createMouseJoint();
    isGrumboInClaws_ = true;
    ++catches_;
    if (NewGrumbo* g = grumbo_.get()) {
        if (g->speech()) g->speech()->playGeneralPainSound();
        if (g->face()) g->face()->setMood(1);
    }
}

// From here update poisons the doll and keeps its mood at 0, and a further tap in reach counts as
// a repeat sting while the claws are up. With the claws down startReturnAnimation does nothing.
void HXScorpions::scorpionHitGrumbo() {
    HXAudioPlayer::sharedPlayer()->playSingleSound("harpoon_hit_char.wav");
    if (NewGrumbo* g = grumbo_.get()) {
        if (g->speech()) g->speech()->playGeneralPainSound();
        if (g->face()) g->face()->setMood(0);
    }
    isNeedFaceModVerySad_ = true;
    isGrumboBitten_ = true;
    startReturnAnimation();
}

// Drops the doll and starts its end: body and head swell to scale 1.1 over 3 s while three delayed
// calls wait. isGrumboBitten_ stays true, so the poison goes on until the burst, and with the
// claws at rest a tap in the meantime gives a thrust, not a new catch.
void HXScorpions::scorpionLeaveGrumbo() {
    isGrumboInClaws_ = false;
    for (QKSprite* s : {grumboBodySprite_.get(), grumboHeadSprite_.get()})
        if (s) s->runAction(QKScaleTo::actionWithDurationScale(3.0f, 1.1f).get());
    destroyMouseJoint();
    runSelectorAfterDelay(this, callfunc_selector(HXScorpions::grumboStartVomit), kVomitAt);
    runSelectorAfterDelay(this, callfunc_selector(HXScorpions::grumboFly), kFlyAt);
    runSelectorAfterDelay(this, callfunc_selector(HXScorpions::grumboHasExplode), kBurstAt);
}

void HXScorpions::grumboStartVomit() {
    NewGrumbo* g = grumbo_.get();
    if (!g) return;
    if (HXPoisonEffect* p = g->poisonEffect()) {
        p->decreasePoisonAmount(500);
        p->isNeedVomit(true);
    }
}

void HXScorpions::grumboFly() {
    NewGrumbo* g = grumbo_.get();
    if (!g) return;
    if (g->face()) g->face()->startTalkingForTimeAnimationName(1.0, "OpenMouth");
    if (g->fart()) g->fart()->resetSystem();
    HXAudioPlayer::sharedPlayer()->playSingleSound("Fart1.wav");
    if (b2Body* t = g->body()) {
        const float a = t->GetAngle();
        // An upright torso, a = 0, is thrown straight up with (0, kFlyImpulse).
        t->ApplyLinearImpulse(b2Vec2(kFlyImpulse * std::sin(a), kFlyImpulse * std::cos(a)), t->GetWorldCenter(), true);
    }
}

// The sting ends and the money is paid before the doll is checked, so both happen even if it is
// gone; in that case no reset is scheduled.
void HXScorpions::grumboHasExplode() {
    NewGrumbo* g = grumbo_.get();
    isGrumboBitten_ = false;
    isNeedFaceModVerySad_ = false;
    ++bursts_;
    HXGlobalStatistic::sharedStatistic()->addMoneyWithLevel(kBurstMoney, levelFor(itemID_));
    if (!g || !g->body() || !g->head()) return;
    if (HXGrumboParticleEffect* effects = g->particleEffect()) effects->stopAllSystems();
    // The joints go first, or the limbs would stay tied to the torso and could not fly apart.
    g->destroyGrumboJoints();
    g->knockOut(kKnockOut);
    g->setShadowVisible(false);
    if (HXPoisonEffect* p = g->poisonEffect()) p->isNeedVomit(false);
    b2Body* torso = g->body();
    b2Body* head = g->head();
    const b2Vec2 tp = torso->GetPosition();
    // The push grows with the distance from the torso: a limb at (0.5, -1) m from it gets
    // kBurstImpulse * (0.5, -1).
    for (b2Body* limb : {g->leftArm(), g->rightArm(), g->leftLeg(), g->rightLeg()})
        if (limb) limb->ApplyLinearImpulse(kBurstImpulse * (limb->GetPosition() - tp), limb->GetPosition(), true);
    const float r = HXPTMRatio;
    struct Splash {
        Ptr<QKParticleSystem>* system;
        b2Vec2 at;
    };
    // Each splash is placed where its part was and removes itself when it has finished, so the
    // members need a fresh, stopped pair for the next burst.
    for (Splash s : {Splash{&explodeParticleBody_, tp}, Splash{&explodeParticleHead_, head->GetPosition()}}) {
        if (!*s.system) continue;
        (*s.system)->setPosition(Point(s.at.x * r, s.at.y * r));
        (*s.system)->setAutoRemoveOnFinish(true);
        (*s.system)->resetSystem();
    }
    explodeParticleBody_ = HXParticleSystemsCache::systemWithFileZOrder(kSplashFile, kSplashZ);
    explodeParticleHead_ = HXParticleSystemsCache::systemWithFileZOrder(kSplashFile, kSplashZ);
    for (QKParticleSystem* s : {explodeParticleBody_.get(), explodeParticleHead_.get()})
        if (s) s->stopSystem();
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    // Torso and head are hidden by moving them far off the stage; resetGrumbo brings the doll
    // back.
    for (b2Body* b : {torso, head}) {
        if (world) world->setBodyTransform(b, b2Vec2(-100, -100), b->GetAngle());
        else b->SetTransform(b2Vec2(-100, -100), b->GetAngle());
    }
    // groundFlag_ remembers that this scorpion has the flag set, so it is added once and taken off
    // once, by resetGrumbo or by the removal, whichever comes first.
    if (!groundFlag_) {
        groundFlag_ = true;
        flagsHandler()->addFlagForKey("DisableGroundCollisionReaction");
    }
    HXAudioPlayer::sharedPlayer()->playSingleSound("grumbo_tear.wav");
    runSelectorAfterDelay(this, callfunc_selector(HXScorpions::resetGrumbo), kResetAfter);
}

void HXScorpions::resetGrumbo() {
    stopSelector(this, &HXScorpions::resetGrumbo);
    ++resets_;
    NewGrumbo* g = grumbo_.get();
    if (g) {
        if (g->isKnockedOut()) g->wakeUp();
        // The doll comes back on the side away from the scorpion, 5 m from the edge: with the
        // scorpion in the right half, at x = 5.
        const bool scorpionRight = bodyPoint(0.5f, 0).x > scorpionsWinSize().width / 2;
        g->resetPositionAtPoint(b2Vec2(scorpionRight ? 5.0f : HXWorldSize.x - 5.0f, NewGrumbo::kStartY));
    }
    restoreGrumboExplodedParts();
    if (groundFlag_) {
        groundFlag_ = false;
        flagsHandler()->removeFlagForKey("DisableGroundCollisionReaction");
    }
}

// The swelling has to be stopped before the scale is set, or the running action would scale the
// sprite again.
void HXScorpions::restoreGrumboExplodedParts() {
    if (grumboHeadSprite_) {
        grumboHeadSprite_->stopAllActions();
        grumboHeadSprite_->setScale(grumboHeadCurScale_);
    }
    if (grumboBodySprite_) {
        grumboBodySprite_->stopAllActions();
        grumboBodySprite_->setScale(1.0f);
    }
}

void HXScorpions::updateGrumboFear(float dt) { fear_.update(grumbo_.get(), dt); }

void HXScorpions::removeScorpions() { postSuicideNotification(); }

// Puts the doll back to normal when the scorpion leaves partway through its attack. The delayed
// vomit, flight and burst are cancelled first, the joint goes before the doll is moved so that it
// does not pull it back, and the scorpion itself is given up 0.1 s later by removeScorpions.
void HXScorpions::objectWillRemoveFromCache() {
    for (auto sel : {&HXScorpions::grumboHasExplode, &HXScorpions::grumboStartVomit, &HXScorpions::grumboFly})
        stopSelector(this, sel);
    NSObjectScheduling::unschedule(this, schedule_selector(HXScorpions::setRandomVolumeForIdleSound));
    if (bigScorpionAnimation_) bigScorpionAnimation_->stopAllActions();
    destroyMouseJoint();
    isGrumboInClaws_ = false;
    isGrumboBitten_ = false;
    NewGrumbo* g = grumbo_.get();
    if (g) {
        if (HXPoisonEffect* p = g->poisonEffect()) p->isNeedVomit(false);
        if (g->face()) g->face()->setMood(2);
    }
    restoreGrumboExplodedParts();
    if (g) g->resetPosition();
    if (groundFlag_) {
        groundFlag_ = false;
        flagsHandler()->removeFlagForKey("DisableGroundCollisionReaction");
    }
    runSelectorAfterDelay(this, callfunc_selector(HXScorpions::removeScorpions), 0.1f);
}
