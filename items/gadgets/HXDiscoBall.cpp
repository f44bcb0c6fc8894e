/*
 * Builds a chain of Box2D circles with a heavy ball at its end, decorates it with beams, a glow
 * and stars, and turns its motion into sounds, damage and pay. Initialisation makes the top, the
 * links and the ball in that order, since each joint needs the body above it, and adds the lights
 * last because they are bound to the ball. A timer then moves the stars' centre and plays whooshes
 * while a mouse joint is set, and the contact handlers deal with hits and drops. The owner calls
 * destroyObj before letting go of the object, as the destructor ends neither the timer nor the
 * dance.
 */
#include "items/gadgets/HXDiscoBall.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboActionDance.h"
#include "character/HXGrumboActionManager.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "core/b2Additions.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKAction.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

namespace {
// One shared slot for the ball the state dump reports. It holds a plain pointer and owns nothing:
// initialisation sets it and the destructor clears it.
HXDiscoBall*& currentDiscoBall() {
    static HXDiscoBall* b = nullptr;
    return b;
}
}  // namespace

HXDiscoBall* HXDiscoBall::liveBall() { return currentDiscoBall(); }

HXDiscoBall::~HXDiscoBall() {
    // Cleared only if the slot still points here. If a second ball was initialised before this one
    // died, the slot is the second one's and must stay.
    if (currentDiscoBall() == this) currentDiscoBall() = nullptr;
    stopLoopedSound(kMusic);
    for (auto& b : beams_)
        if (b) b->removeFromParentWithCleanup();
    beams_.clear();
    // The holder was never passed to addNode, unlike the glow node and the stars, so it is taken
    // off its parent here.
    if (beamHolder_) beamHolder_->removeFromParentWithCleanup();
    links_.clear();
    if (firstCircle_) destroyBodyByProxy(&firstCircle_);
}

// Makes a dynamic circle, its sprite and its data record, and ties all three to the handler. The
// position and radius are in metres. Without a batch cache the body still works but has no
// picture, so users of the record's sprite must check it for null.
b2Body* HXDiscoBall::makeCircle(b2Vec2 at, float radius, float density, float restitution, const char* frame, int z,
                                HXGameObject* handler) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = at;
    def.awake = true;
    def.allowSleep = false;
    b2Body* b = HXWorld->CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = radius;
    b2FixtureDef f;
    f.shape = &circle;
    f.density = density;
    f.friction = 0.2f;
    f.restitution = restitution;
    f.filter.categoryBits = 1;
    f.filter.maskBits = 0xFFFF;
    // CreateFixture clones the shape, so the circle may live on the stack.
    b->CreateFixture(&f);
    Ptr<QKSprite> sprite;
    if (HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache())
        sprite = batches->createSpriteWithFrameZ(frame, z);
    auto* data = new GameObjectData(kGameObjectDataTypeObject, kKind);
    if (sprite) {
        handler->addNode(sprite.get());
        data->sprite = sprite.get();
    }
    data->setHandlerObject(handler);
    HXSetBodyData(b, data);
    return b;
}

// Takes the top's place in points and converts it to metres. It returns false without a world,
// before the shared slot is set, so a ball that failed this way is never reported as live.
bool HXDiscoBall::initWithBodyPosition(Point p) {
    if (!HXGameObject::init()) return false;
    if (!HXWorld) {
        QKLogLine("HXDiscoBall: no world, no ball");
        return false;
    }
    currentDiscoBall() = this;
    // The section is added once per run, not once per ball. Its callback looks the ball up in the
    // shared slot at each dump and writes null when there is none.
    static const bool dump = [] {
        StateDump::addSection("discoBall", [] {
            const HXDiscoBall* d = currentDiscoBall();
            if (!d) return nlohmann::json(nullptr);
            nlohmann::json e;
            const b2Body* top = d->firstCircle();
            const b2Body* ball = d->objBody();
            e["held"] = d->joint() != nullptr;
            e["freed"] = d->isMaceFreed();
            e["topStatic"] = top && top->GetType() == b2_staticBody;
            e["top"] = top ? nlohmann::json{top->GetPosition().x, top->GetPosition().y} : nlohmann::json(nullptr);
            e["ball"] = ball ? nlohmann::json{ball->GetPosition().x, ball->GetPosition().y} : nlohmann::json(nullptr);
            e["links"] = d->links().size();
            e["beams"] = d->beams().size();
            unsigned drawn = 0;
            for (const auto& b : d->beams()) drawn += b ? b->draws() : 0;
            e["beamDraws"] = drawn;
            e["stars"] = d->discoStar() ? d->discoStar()->particleCount() : 0u;
            e["dance"] = d->dancing();
            e["whooshes"] = d->whooshes();
            e["hits"] = d->hits();
            e["drops"] = d->drops();
            return e;
        });
        return true;
    }();
    (void)dump;
    setObjectDefinitionName("DiscoBall");
    const float ptm = HXPTMRatio;
    const b2Vec2 at(p.x / ptm, p.y / ptm);
    // At density 2000 and radius 0.2 the top weighs about 251 kg, against about 6.3 kg for a link
    // and 842 kg for the ball.
    firstCircle_ = makeCircle(at, kLinkRadius, 2000, 0, "DiscoBall3.png", 0, this);
    b2Body* upper = firstCircle_;
    for (int g = 1; g <= kLinks; ++g) {
        auto link = make<HXGameObject>();
        link->init();
        link->setIsObjectTakeable(false);  // a touch on the chain is the controller's grab
        // Link 1 starts level with the top, 0.4 m to its left; link 2 starts 0.8 m below the top
        // and link 9 3.6 m below. The joints pull the first links into line.
        const b2Vec2 place = g == 1 ? at - b2Vec2(kLinkGap, 0) : at - b2Vec2(0, kLinkGap * static_cast<float>(g));
        b2Body* b = makeCircle(place, kLinkRadius, 50, 0, g % 2 ? "DiscoBall2.png" : "DiscoBall3.png", 1, link.get());
        link->setObjBody(b);
        b2RevoluteJointDef rj;
        rj.bodyA = upper;
        rj.bodyB = b;
        // The pin sits on the lower rim of the upper circle and the upper rim of the lower one, so
        // two centres in line are 0.2 + 0.2 = 0.4 m apart, which matches kLinkGap.
        rj.localAnchorA.Set(0, -kLinkRadius);
        rj.localAnchorB.Set(0, kLinkRadius);
        rj.collideConnected = true;
        HXWorld->CreateJoint(&rj);
        b2DistanceJointDef dj;
        dj.Initialize(upper, b, upper->GetWorldCenter(), b->GetWorldCenter());
        // Initialize measures the starting distance, which is about 0.89 m between links 1 and 2,
        // so the length and both limits are overwritten. With equal limits the joint is a rigid
        // 0.4 m rod.
        dj.length = kLinkGap;
        dj.minLength = dj.maxLength = kLinkGap;
        b2SetFrequencyAndDampingRatio(dj, 0, 0);
        dj.collideConnected = true;
        HXWorld->CreateJoint(&dj);
        links_.push_back(link);
        upper = b;
    }
    // The ball's upper rim starts at the last link's centre, which puts its own centre 3.6 +
    // 1.6375 = 5.2375 m below the top.
    objBody_ = makeCircle(upper->GetPosition() - b2Vec2(0, kBallRadius), kBallRadius, 100, 0.2f, "DiscoBall1.png", 2, this);
    objBody_->SetAngularDamping(1);
    // makeCircle forbids sleep for its bodies; the ball alone gets it back.
    objBody_->SetSleepingAllowed(true);
    // Puts the batch that draws the ball at 750, in front of the beams at 740 and behind the glow
    // at 760. The whole batch moves, with every sprite in it.
    if (QKNode* sprite = HXBodyData(objBody_)->sprite)
        if (QKNode* batch = sprite->parent(); batch && batch->parent()) batch->parent()->reorderChildZ(batch, 750);
    b2RevoluteJointDef toBall;
    toBall.bodyA = upper;
    toBall.bodyB = objBody_;
    toBall.localAnchorA.Set(0, 0);
    toBall.localAnchorB.Set(0, kBallRadius);
    // The last link lies on the ball's rim and overlaps it, so the two must not collide or the
    // contact would fight the pin.
    toBall.collideConnected = false;
    HXWorld->CreateJoint(&toBall);
    b2RopeJointDef rope;
    rope.bodyA = objBody_;
    rope.bodyB = firstCircle_;
    rope.localAnchorA.Set(0, kBallRadius);
    rope.localAnchorB.Set(0, 0);
    // A limit on stretch between the top's centre and the ball's upper rim. With the chain
    // straight these are 3.6 m apart, so the limit of 5.2375 m acts only when the chain is pulled
    // well out of shape.
    rope.maxLength = kRope;
    b2DistanceJointDef ropeDef = b2DistanceJointDefFromRope(rope);
    HXWorld->CreateJoint(&ropeDef);
    setIsObjectTakeable(false);
    if (NewGrumbo* g = HXGlobalStatistic::sharedStatistic() ? HXGlobalStatistic::sharedStatistic()->grumbo() : nullptr) {
        // The action is kept so that destroyObj can end the dance. If it can't be initialised or
        // the doll has no action manager, the pointer goes back to null and dancing() reports
        // false.
        danceAction_ = make<HXGrumboActionDance>();
        if (danceAction_->initDefaultWithGrumbo(g) && g->actionManager()) g->actionManager()->replaceCurrentAction(danceAction_.get());
        else danceAction_ = nullptr;
    }
    initDiscoBeam();
    return true;
}

void HXDiscoBall::initDiscoBeam() {
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    beamHolder_ = make<HXDiscoNode>();
    if (layer) layer->addChildZ(beamHolder_.get(), 740);
    binder_ = new CBodyNodeBinder(beamHolder_.get(), objBody_);
    addEntity(binder_);
    const float scale = QKDirector::sharedDirector()->contentScaleFactor();
    // Eighteen beams at steps of 20 degrees fill the circle. The nine colours go round twice, so
    // beams 0 and 9 share one and start opposite each other.
    for (int i = 0; i < 18; ++i) {
        Ptr<HXDiscoBeam> beam = HXDiscoBeam::spriteWithFile(HXDiscoBeam::kFile);
        if (!beam) break;
        // Anchored at the middle of the left edge, a beam turns about the ball's centre and not
        // about its own.
        beam->setAnchorPoint(Point(0, 0.5f));
        beam->setRotation(20.0f * static_cast<float>(i));
        beam->setColor(HXDiscoSystem::palette()[i % 9]);
        beam->setScaleY(0.3f * scale);
        beamHolder_->addChild(beam.get());
        beams_.push_back(beam);
        // Each beam gets its own speed, so the fan drifts out of its even spacing. A random value
        // of 0.5 gives 600 degrees in 10 seconds, or 60 a second.
        beam->runAction(QKRepeatForever::actionWithAction(
                            QKRotateBy::actionWithDurationAngle(10, 200 + 800 * Random::unit()).get())
                            .get());
    }
    light_ = QKNode::node();
    if (layer) layer->addChildZ(light_.get(), 760);
    addNode(light_.get());
    lightBinder_ = new CBodyNodeBinder(light_.get(), objBody_);
    addEntity(lightBinder_);
    if (Ptr<QKSprite> glow = QKSprite::spriteWithFile("Discoball_light.png")) {
        light_->addChild(glow.get());
        glow->runAction(QKRepeatForever::actionWithAction(
                            QKRotateBy::actionWithDurationAngle(10, 100 + 300 * Random::unit()).get())
                            .get());
    }
    discoStar_ = ptr_cast<HXDiscoSystem>(QKParticleSystem::systemWithFile("DiscoStar.plist"));
    if (discoStar_) {
        discoStar_->setPosition(Point(0, 0));
        const b2Vec2 c = objBody_->GetPosition();
        // The stars' centre is in points while the body is in metres, hence the factor;
        // updatePosition repeats this as the ball moves.
        discoStar_->setCenterOfGravity(Point(c.x * HXPTMRatio, c.y * HXPTMRatio));
        if (layer) layer->addChildZ(discoStar_.get(), 740);
        addNode(discoStar_.get());
        discoStar_->resetSystem();
    } else {
        QKLogLine("HXDiscoBall: no stars from DiscoStar.plist");
    }
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXDiscoBall::updatePosition), 0.05f);
    updating_ = true;
    playLoopedSound(kMusic);
}

bool HXDiscoBall::dancing() const { return danceAction_ != nullptr; }

// Divides the part of v that is at right angles to the line from t to c by the distance. With c 2
// m to the right of t and v 10 m/s upwards the result is 5; motion straight towards t gives 0, and
// so does c equal to t. The cast cuts towards zero, so 2.9 becomes 2.
int HXDiscoBall::angularSpeed(b2Vec2 c, b2Vec2 v, b2Vec2 t) {
    b2Vec2 r = c - t;
    const float len = r.Length();
    if (len >= 1.1920929e-7f) r *= 1.0f / len;
    const b2Vec2 perp(-r.y, r.x);
    const float w = len > 0 ? b2Dot(v, perp) / len : 0;
    return static_cast<int>(w);
}

// The direction of the swing doesn't matter. Speed 7 gives k = 0, so volume 0.5 and pitch 1; from
// 12 on k stays at 1, with volume 1 and pitch 1.3. The delay is the time of one full turn, at most
// 0.5 s: speed 20 gives about 0.31 s.
HXDiscoBall::Whoosh HXDiscoBall::whooshFor(int w) {
    const float a = static_cast<float>(std::abs(w));
    if (a <= 2) return {false, 0, 0, 1};
    const float k = std::clamp((a - 7) / 5, -1.0f, 1.0f);
    return {true, std::clamp(2 * static_cast<float>(M_PI) / a, 0.0f, 0.5f), 0.5f * k + 0.5f, std::pow(1.3f, k)};
}

void HXDiscoBall::updatePosition(float) {
    if (!objBody_) {
        NSObjectScheduling::unschedule(this, schedule_selector(HXDiscoBall::updatePosition));
        updating_ = false;
        return;
    }
    const b2Vec2 c = objBody_->GetPosition();
    if (discoStar_) discoStar_->setCenterOfGravity(Point(c.x * HXPTMRatio, c.y * HXPTMRatio));
    // The stars follow the ball at all times, but a whoosh needs the mouse joint, whose target is
    // the centre of the swing. The owner must therefore null joint_ whenever it destroys the
    // joint.
    if (!joint_) return;
    const int w = angularSpeed(c, objBody_->GetLinearVelocityFromWorldPoint(c), joint_->GetTarget());
    const Whoosh wh = whooshFor(w);
    if (!wh.plays) return;
    ++whooshes_;
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer())
        audio->playSingleSoundWithDelayAndVolumeAndPitchAndPos(kWhoosh, wh.delay, wh.volume, wh.pitch,
                                                               Point(c.x, c.y));
}

void HXDiscoBall::update(float) {
    // Box2D clears forces after a step, so the pull is applied again on each update. 500 N on
    // about 842 kg adds roughly 0.6 m/s² to gravity.
    if (isMaceFreed_ && objBody_) objBody_->ApplyForceToCenter(b2Vec2(0, -kFreedPull), objBody_->GetType() == b2_dynamicBody);
    if (discoStar_) discoStar_->setRotation(0);
}

void HXDiscoBall::handleBeginContact(b2Contact* contact) {
    if (!contact) return;
    b2Body* a = contact->GetFixtureA()->GetBody();
    b2Body* b = contact->GetFixtureB()->GetBody();
    const GameObjectData* da = HXBodyData(a);
    const GameObjectData* db = HXBodyData(b);
    if (!da || !db) return;
    // Either fixture may be the doll's, so both are tried; if both are, the first is taken as the
    // part.
    b2Body* part = da->type == kGameObjectDataTypeCharacterPart ? a : (db->type == kGameObjectDataTypeCharacterPart ? b : nullptr);
    if (!part) return;
    b2Body* other = part == a ? b : a;
    const GameObjectData* pd = HXBodyData(part);
    // Static bodies don't count as hits, however fast the doll runs into them.
    if (other->GetType() == b2_staticBody) return;
    // The speed is relative: a doll thrown at a resting ball counts like a ball swung at the doll.
    // It must be above 55; exactly 55 does nothing.
    const float v = (other->GetLinearVelocity() - part->GetLinearVelocity()).Length();
    if (!(v > kHitSpeed)) return;
    ++hits_;
    if (auto* g = dynamic_cast<NewGrumbo*>(pd->handler)) g->applyDamageFromElementCategory(kHitDamage, "Objects");
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) stats->addMoneyWithLevel(kHitPay, 0);
}

void HXDiscoBall::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    if (!contact) return;
    const GameObjectData* data = HXBodyData(getCollidedBody(contact));
    if (!data) return;
    // A starting value for the sound's position, in case the call below leaves it untouched.
    b2Vec2 at(HXWorldCenter.x, HXWorldCenter.y);
    const float s = getApproachVelocityOldManifoldPointOut(contact, oldManifold, &at);
    HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer();
    // Box2D calls this on each step while a contact lasts, so the thresholds keep a resting ball
    // silent. The volume grows with the logarithm: 150 gives about 0.69, and it is capped at 1
    // from about 258.
    if (data->type == kGameObjectDataTypeGround && s > 1) {
        ++drops_;
        if (audio)
            audio->playSingleSoundWithDelayAndVolumeAndPos(kDropSound, 0.15f, std::min(std::log(1 + s / 150), 1.0f),
                                                           Point(at.x, at.y));
    } else if (data->type == kGameObjectDataTypeCharacterPart && s > 25) {
        // Against the doll the volume is linear: 50 gives 0.5 and 75 gives 1.
        if (audio) audio->playSingleSoundWithDelayAndVolumeAndPos(kHitSound, 0.15f, (s - 25) / 50, Point(at.x, at.y));
    }
}

// Stops the timer and the dance but leaves bodies and nodes to the destructor. A second call does
// nothing, since the flag and the pointer are reset.
void HXDiscoBall::destroyObj() {
    if (updating_) NSObjectScheduling::unschedule(this, schedule_selector(HXDiscoBall::updatePosition));
    updating_ = false;
    if (danceAction_) danceAction_->suicide();
    danceAction_ = nullptr;
}
