/*
 * Runs a toilet that rides in from the side, draws the doll's legs and trunk onto its seat, and
 * flushes him when the chain is pulled while he sits. update() acts on cState_, which timed
 * selectors also advance: arriving, ready, flushing, waiting for the doll to wake, ready again,
 * and leaving. Pulling the handle lowers anchorPoint_, that drop tilts the hook, and the tilt sets
 * off the flush. During a flush the real doll is parked far above while copies of his parts swirl
 * down the bowl. In the rides the seat's picture leads and the bodies follow it; once ready, the
 * seat body stands still.
 */
#include "items/traps/HXWC.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/HXFlagsHandler.h"
#include "character/HXGrumboActionJumpToSide.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "core/TzoShapeCache.h"
#include "damage/HXBruise.h"
#include "damage/HXSnowEffect.h"
#include "damage/HXStinkyGasEffect.h"
#include "economy/progression/HXProgressionHooks.h"
#include "engine/HXNodeDrawer.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKActionIntervalAdded.h"
#include "engine/QKParticleSystemQuad.h"
#include "engine/QKSprite.h"
#include "items/framework/HXVerletNode.h"
#include "items/framework/HXVerletNodeConfig.h"
#include "items/traps/HXRandomMotionSystem.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXWC, HXGameObject);

// In metres from the seat body: where the rope hangs when nobody pulls. The hook's tilt is
// measured as the drop below this point.
const b2Vec2 HXWC::kRestAnchor(7, 11.8f);

namespace {
const char* kFliesLoop = "toilet_flies.wav";
}  // namespace

HXWC::HXWC() = default;

HXWC::~HXWC() {
    stopAllLoopedSounds();
    for (const auto& s : animationSprite_) s->removeFromParentAndCleanup(true);
    animationSprite_.clear();
    // Box2D destroys a body's joints along with the body, so both pointers are dropped here
    // instead of being destroyed a second time.
    handleJoint_ = nullptr;
    ropeJoint_ = nullptr;  // the bodies take their joints with them
    // objBody_ is a second pointer to the seat's body and would dangle once that body is
    // destroyed.
    if (seatBody_ == objBody_) objBody_ = nullptr;
    destroyBodyByProxy(&handle_);
    destroyBodyByProxy(&seatBody_);
}

b2Vec2 HXWC::seatPoint(const b2Vec2& local) const {
    return seatBody_ ? seatBody_->GetWorldPoint(local) : local;
}

// The position passed in is ignored: the toilet starts at kStartX and rides to kX. It fails
// without a dictionary or a physics world.
bool HXWC::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2&) {
    if (!init() || !dict || !HXWorld) return false;
    if (NewGrumbo* g = NewGrumbo::mainCharacter()) g->initGrumboJoints();
    itemID_ = dict->stringValueForKeyDefaultValue("itemID", "WC");
    boringTalkScheduled_ = false;
    cState_ = kCreated;
    if (!initInPos(b2Vec2(kStartX, kY))) return false;
    isPlayFlushSound_ = true;
    if (NewGrumbo* g = NewGrumbo::mainCharacter()) {
        if (HXGrumboParticleEffect* e = g->particleEffect()) e->stopAllSystems();
        // The order matters: copies are made in this order, and update() and scaleHeadSprite()
        // take index 1 for the head.
        grumboParts_ = {g->body(), g->head(), g->leftArm(), g->rightArm(), g->leftLeg(), g->rightLeg()};
        // Only a doll standing left of the toilet's stopping place is made to jump.
        if (g->body() && g->body()->GetPosition().x < kX)
            if (HXGrumboActionManager* m = g->actionManager()) {
                auto jump = make<HXGrumboActionJumpToSide>();
                if (jump->initWithGrumboAndDirection(g, 5, 4)) m->replaceCurrentAction(jump.get());
            }
    }
    appear();
    chainSpeed_ = 0;
    runSelectorAfterDelay(this, callfunc_selector(HXWC::playChainSound), 0.3f);

    // The entry is a member of the toilet, so a strong pointer in the block would make a cycle and
    // keep the toilet alive. With the toilet gone the dump is an empty object.
    dump_ = StateDumpEntry("traps", "toilet", [w = WeakPtr<HXWC>(this)] {
        nlohmann::json j = nlohmann::json::object();
        Ptr<HXWC> t = w.lock();
        if (!t) return j;
        j["cState"] = t->cState();
        j["anchor"] = {t->anchorPoint().x, t->anchorPoint().y};
        j["hook"] = t->hookRotation();
        j["seated"] = t->isGrumboHolded();
        j["flushArmed"] = t->isPlayFlushSound();
        j["complaining"] = t->boringTalkScheduled();
        j["copies"] = t->partCopies();
        j["flushes"] = t->flushes();
        j["handleHeld"] = t->handleJoint() != nullptr;
        j["taken"] = t->isObjectTaken();
        if (b2Body* s = t->seatBody()) j["seat"] = {s->GetPosition().x, s->GetPosition().y};
        if (b2Body* h = t->handle()) j["handle"] = {h->GetPosition().x, h->GetPosition().y};
        return j;
    });
    return true;
}

// Builds the pictures first, then the bodies, then the rope and chain that need both. The tank
// hangs on the seat and the hook on the tank, so moving the seat's picture carries them. The
// handle's picture sits on the layer by itself because it belongs to a separate body.
bool HXWC::initInPos(const b2Vec2& at) {
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    seat_ = QKSprite::spriteWithSpriteFrameName("WC_seat.png");
    seat_->setAnchorPoint(Point(0.5f, 0.5f));
    seat_->setPosition(Point(at.x * HXPTMRatio, at.y * HXPTMRatio));
    if (layer) layer->addChildZ(seat_.get(), 680);
    const Size s = seat_->contentSize();
    ba4ok_ = QKSprite::spriteWithSpriteFrameName("WC_tank.png");
    ba4ok_->setAnchorPoint(Point(0.45f, 0));
    ba4ok_->setPosition(Point(0.5f * s.width, 0.98f * s.height));
    seat_->addChildZ(ba4ok_.get(), -2);
    const Size ts = ba4ok_->contentSize();
    hook_ = QKSprite::spriteWithSpriteFrameName("WC_hook.png");
    hook_->setAnchorPoint(Point(0, 0.5f));
    hook_->setPosition(Point(0.95f * ts.width, 0.8f * ts.height));
    ba4ok_->addChildZ(hook_.get(), -1);
    rychka_ = QKSprite::spriteWithSpriteFrameName("WC_handle.png");
    if (layer) layer->addChildZ(rychka_.get(), 300);
    drawer_ = HXNodeDrawer::drawerWithNodeApplySelfTransformApplySelfDraw(ba4ok_.get(), false, false);
    if (layer && drawer_) layer->addChildZ(drawer_.get(), 200);
    if (drawer_) addNode(drawer_.get());
    addNode(seat_.get());
    addNode(rychka_.get());

    // The seat and its high tank.
    b2BodyDef bd;
    // Kinematic: the code moves the seat, and neither the doll's weight nor the chain's pull can
    // shift it.
    bd.type = b2_kinematicBody;
    bd.fixedRotation = true;
    bd.position = at;
    seatBody_ = HXWorld->CreateBody(&bd);
    objBody_ = seatBody_;
    TzoShapeCache* shapes = TzoShapeCache::sharedShapeCache();
    if (!shapes->shapeNamed("WC_seat") || !shapes->shapeNamed("WC_tank"))
        QKLog("HXWC: the shapes WC_seat and WC_tank are missing; the toilet has no seat to sit on");
    shapes->addFixturesToBodyForShapeName(seatBody_, "WC_seat");
    // The tank's shape is raised 11.3 m and put on the same body, so seat and tank move as one.
    shapes->addFixturesToBodyForShapeNameWithShiftVector(seatBody_, "WC_tank", b2Vec2(0, 11.3f));
    seatBody_->SetGravityScale(0);
    auto* seatData = new GameObjectData(kGameObjectDataTypeObject, kKind);
    seatData->setHandler(this);
    HXSetBodyData(seatBody_, seatData);

    // The chain's handle.
    b2BodyDef hd;
    hd.type = b2_dynamicBody;
    hd.allowSleep = false;
    hd.angularDamping = 0.5f;
    // The rope is held 1.3 m above the handle's centre, here at 8.1 m, which is 3.7 m below the
    // hook's 11.8 m. With a 5 m rope it starts slack; hanging straight down, the centre comes to
    // 11.8 - 5 - 1.3 = 5.5 m above the seat body's origin.
    hd.position = at + b2Vec2(7, 6.8f);
    handle_ = HXWorld->CreateBody(&hd);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 1.5f);
    box.m_radius = 0.01f;
    b2FixtureDef fd;
    fd.shape = &box;
    // The box is 1 by 3 m, so the handle weighs about 120000 kg. The force limits used on the
    // handle go with this mass; a change here needs them looked at too.
    fd.density = 40000;
    fd.friction = 0.2f;
    fd.restitution = 0;
    handle_->CreateFixture(&fd);
    // As sensors the fixtures push nothing away, yet they still count towards the body's mass.
    for (b2Fixture* f = handle_->GetFixtureList(); f; f = f->GetNext()) f->SetSensor(true);
    auto* handleData = new GameObjectData(kGameObjectDataTypeObject, kKind);
    handleData->sprite = rychka_.get();
    handleData->setHandler(this);
    HXSetBodyData(handle_, handleData);
    // Must be set before makeRope(), which hangs the rope from it and remembers it in ropeAnchor_.
    anchorPoint_ = kRestAnchor;
    makeRope();

    // The chain from the hook to the handle.
    const Size hs = hook_->contentSize(), rs = rychka_->contentSize();
    // This is the chain one sees. The hook's tilt is worked out from the handle and its joints,
    // not from this node.
    HXVerletNodeConfigSprite config(hook_.get(), rychka_.get(), nullptr, b2Vec2(0.88f * hs.width, -0.22f * hs.height),
                                    b2Vec2(0, 0.4f * rs.height));
    chain_ = HXVerletNode::verletNodeWithConfigPointsCountSegmentsCountAndLengthFileName(config, 10, 20, 4.5f, "WC_chain.png");
    if (chain_) {
        if (layer) layer->addChildZ(chain_.get(), 200);
        addNode(chain_.get());
    }

    flies_ = HXRandomMotionSystem::systemWithFile("flies.plist");
    if (flies_) {
        // The flies are stopped now and started in appearFinished(), so the system must not remove
        // itself while it has no particles.
        flies_->setAutoRemoveOnFinish(false);
        flies_->stopSystem();
        flies_->setPosition(Point(10 * HXPTMRatio, 5.1f * HXPTMRatio));
        if (layer) layer->addChildZ(flies_.get(), 900);
    }
    sink_ = QKParticleSystem::systemWithFile("wc.plist");
    if (sink_) {
        sink_->stopSystem();
        if (layer) layer->addChildZ(sink_.get(), 670);
        addNode(sink_.get());
    }
    return true;
}

// Needs an unlocked world, since Box2D creates and destroys joints only outside a step.
// ropeAnchor_ records the anchor in use, which lets update() rebuild the rope only after a change.
void HXWC::makeRope() {
    // A rope joint's anchor cannot be changed: a moved anchor makes a new rope.
    if (!seatBody_ || !handle_ || !HXWorld) return;
    if (ropeJoint_) HXWorld->DestroyJoint(ropeJoint_);
    b2RopeJointDef def;
    def.bodyA = seatBody_;
    def.bodyB = handle_;
    def.collideConnected = true;
    def.localAnchorA = anchorPoint_;
    def.localAnchorB = b2Vec2(0, 1.3f);
    def.maxLength = 5;
    const b2DistanceJointDef d = b2DistanceJointDefFromRope(def);
    ropeJoint_ = HXWorld->CreateJoint(&d);
    ropeAnchor_ = anchorPoint_;
}

float HXWC::hookRotation() const { return hook_ ? hook_->rotation() : 0; }

void HXWC::appear() {
    cState_ = kArriving;
    if (HXAudioPlayer::sharedPlayer()) HXAudioPlayer::sharedPlayer()->playSingleSound("toilet_ride.wav");
    const Size s = seat_->contentSize();
    const Point a = seat_->anchorPoint();
    FlyData data;
    data.duration = 0.7f;
    // The destination is for the anchor, so it is shifted to bring the picture's centre to (kX,
    // kY). With the anchor at 0.5, 0.5 the shift is zero; with a y anchor of 0 it would be half
    // the height down.
    data.destination = Point(kX * HXPTMRatio + s.width * (a.x - 0.5f), kY * HXPTMRatio + s.height * (a.y - 0.5f));
    data.skew = -3;
    data.moveByCenter = false;
    seat_->runAction(largeObjectAppearAnimationWithData(data).get());
    // The delay equals the ride's duration; until it fires, update() keeps the bodies tied to the
    // picture. Change both together.
    runSelectorAfterDelay(this, callfunc_selector(HXWC::appearFinished), 0.7f);
}

// Ends the ride in: from here update() no longer copies the picture's place to the seat, so the
// body is put exactly on its spot first.
void HXWC::appearFinished() {
    cState_ = kReady;
    if (seatBody_) {
        seatBody_->SetTransform(b2Vec2(kX, kY), 0);
        if (seatBody_->GetType() != b2_staticBody) {
            // update() gave the body 20 m/s for the ride, and a kinematic body would keep drifting
            // at that speed.
            seatBody_->SetLinearVelocity(b2Vec2(0, 0));
            seatBody_->SetAngularVelocity(0);
        }
    }
    const float x = seatBody_ ? seatBody_->GetPosition().x : kX;
    if (flies_) {
        flies_->setPosition(Point(x * HXPTMRatio, 10.6f * HXPTMRatio));
        flies_->resetSystem();
    }
    if (HXGameLayer* layer = HXGameLayer::sharedLayer())
        if (Ptr<QKParticleSystem> dust = QKParticleSystem::systemWithFile("droidDustLeft.plist")) {
            dust->setPosition(Point(x * HXPTMRatio, 1.6f * HXPTMRatio));
            dust->setPosVar(Point(3 * HXPTMRatio, dust->posVar().y));
            // No pointer to the dust is kept, so it has to take itself off the layer.
            dust->setAutoRemoveOnFinish(true);
            layer->addChildZ(dust.get(), 750);
            dust->resetSystem();
        }
    playLoopedSound(kFliesLoop);
}

void HXWC::hide() {
    cState_ = kLeaving;
    if (seat_) {
        // The toilet may be dismissed while still riding in; the two rides would fight over the
        // picture.
        seat_->stopAllActions();
        const Size s = seat_->contentSize();
        const Point a = seat_->anchorPoint();
        FlyData data;
        data.duration = 0.7f;
        data.destination = Point(kStartX * HXPTMRatio + s.width * (a.x - 0.5f), kY * HXPTMRatio + s.height * (a.y - 0.5f));
        data.skew = 5;
        seat_->runAction(largeObjectDissapearAnimationWithData(data).get());
    }
    stopLoopedSound(kFliesLoop);
    if (HXAudioPlayer::sharedPlayer()) HXAudioPlayer::sharedPlayer()->playSingleSound("toilet_ride.wav");
    runSelectorAfterDelay(this, callfunc_selector(HXWC::hideFinished), 0.7f);
}

// The last step of leaving. Timers and actions are cleared before the notification, so none is
// left to call into a toilet on its way out.
void HXWC::hideFinished() {
    // Keeps the toilet alive to the end of this method, even if the notification leads to the last
    // other reference being dropped.
    Ptr<HXWC> keep(this);
    NSObjectScheduling::unscheduleAllSelectors(this);
    if (seat_) seat_->stopAllActions();
    NSObjectScheduling::stopAllActions(this);
    if (drawer_) removeNode(drawer_.get());
    drawer_ = nullptr;
    postSuicideNotification();
}

// The order counts: the bodies are placed first, because seatPoint() reads the seat's body in the
// later steps; the hook is turned before its tilt is tested; and sitting is decided before the
// flush that depends on it.
void HXWC::update(float dt) {
    Ptr<HXWC> keep(this);
    ++updates_;
    if (!seatBody_ || !handle_ || !seat_) return;
    NewGrumbo* g = NewGrumbo::mainCharacter();
    // 1, 2: riding in and out, the bodies follow the seat's picture.
    if (cState_ == kArriving || cState_ == kLeaving) {
        const float dir = cState_ == kArriving ? 1.0f : -1.0f;
        // A static body ignores velocity, so the seat is made kinematic again for the ride out.
        if (cState_ == kLeaving) seatBody_->SetType(b2_kinematicBody);
        // The transform below moves the seat but gives it no speed. Contacts need the velocity to
        // push what stands in the way; it points right on arrival and left on leaving.
        if (seatBody_->GetType() != b2_staticBody) seatBody_->SetLinearVelocity(b2Vec2(20 * dir, 0));
        Point p = seat_->position();
        if (cState_ == kLeaving) {
            const Size s = seat_->contentSize();
            const Point a = seat_->anchorPoint();
            // Takes back the shift that hide() put into its destination, since the body wants the
            // picture's centre.
            p = Point(p.x - s.width * (a.x - 0.5f), p.y - s.height * (a.y - 0.5f));
        }
        // The sprite turns clockwise in degrees, the body counter-clockwise in radians, hence the
        // minus sign.
        seatBody_->SetTransform(b2Vec2(p.x / HXPTMRatio, p.y / HXPTMRatio), -seat_->rotation() * b2_pi / 180);
        if (handle_->GetType() != b2_staticBody) handle_->SetLinearVelocity(b2Vec2(20 * dir, 0));
    }
    // 3: the chain pulls the hook.
    if (isObjectTaken() && handleJoint_) {
        // The held handle's joint tells how hard the finger pulls. These changes are per update,
        // not per second, so their pace follows the frame rate.
        const b2Vec2 f = handleJoint_->GetReactionForce(dt);
        if (f.y < -5000) {
            // A hard pull lowers the anchor 0.03 m an update until it is about 2.2 m down. The
            // tilt passes 20 degrees on the 20th update of a pull from rest: 0.6 m of drop over
            // the 1.6 m arm gives 20.6 degrees.
            if (kRestAnchor.y - anchorPoint_.y < 2.2f) anchorPoint_.y -= 0.03f;
        } else if (handle_->GetPosition().y > seatPoint(b2Vec2(7, 6.8f)).y) {
            // Still held but eased off: the anchor creeps back by 2% of the distance, and only
            // while the handle is above its starting height.
            anchorPoint_ += 0.02f * (kRestAnchor - anchorPoint_);
        }
    } else if ((anchorPoint_ - kRestAnchor).Length() > 0.03f) {
        // Let go, the anchor closes 10% of the distance an update. That alone would never quite
        // arrive, so within 0.03 m it snaps to rest, and the rope then stops being rebuilt.
        anchorPoint_ += 0.1f * (kRestAnchor - anchorPoint_);
    } else {
        anchorPoint_ = kRestAnchor;
    }
    const float d = seatPoint(anchorPoint_).y - seatPoint(kRestAnchor).y;
    const float h = std::atan2(d, 1.6f);
    hook_->setRotation(-h * 180 / b2_pi);
    // x follows from the tilt, so whatever the easing above did to it is replaced. At the lowest
    // drop, a tilt of about 54 degrees, the anchor has swung some 0.65 m inwards.
    anchorPoint_.x = 7 + 0.8f * std::sin(h);
    if ((anchorPoint_ - ropeAnchor_).LengthSquared() > 0) makeRope();
    // 4: the seat.
    const bool seated = isGrumboSeat();
    // isGrumboHolded_ still has the last update's answer here, so this runs once as he sits down
    // and not on every update he stays.
    if (seated && !isGrumboHolded_ && g) {
        g->resetGrumboTouches();
        if (HXAudioPlayer::sharedPlayer()) HXAudioPlayer::sharedPlayer()->playSingleSound("toilet_sucker.wav");
        if (HXStinkyGasEffect* gas = g->stinkyGasEffect()) gas->resetGasAmount();
    }
    isGrumboHolded_ = seated;
    // When a flush starts, this has just made him untakeable in the same update. Skipping the two
    // flush states keeps him so until the toilet is ready again.
    if (g && cState_ != kFlushing && cState_ != kWaiting) g->setIsTakeable(!seated);
    // The flag prevents a second timer. A flush unschedules the timer, and the flag is cleared
    // when the doll is put back, so his next sitting starts a new one.
    if (seated && !boringTalkScheduled_) {
        NSObjectScheduling::scheduleInterval(this, schedule_selector(HXWC::boringTalk), 4);
        boringTalkScheduled_ = true;
    }
    // 5: ready for a flush.
    if (cState_ == kReady) {
        // Only a ready toilet pulls the doll in; otherwise the force would act on him while he is
        // parked away.
        attractGrumbo(dt);
        const float tilt = std::fabs(hookRotation());
        // Two thresholds keep the sound from repeating while the hook trembles: an empty flush
        // plays once above 20 degrees and is armed again only below 10, a drop of about 0.28 m.
        if (tilt < 10) isPlayFlushSound_ = true;
        if (tilt > 20) {
            if (seated) {
                flush();
            } else if (isPlayFlushSound_) {
                if (HXAudioPlayer::sharedPlayer()) HXAudioPlayer::sharedPlayer()->playSingleSound("toilet_flush.wav");
                isPlayFlushSound_ = false;
            }
        }
    } else if (cState_ == kWaiting) {
        // 6: the doll is put back once he wakes.
        if (g) meltAllGrumboParts(g);
        if (g && !g->isKnockedOut()) {
            setOutOfScreenState(false);
            HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
            // With power-up type 6 running, the doll's place is left alone; the rest of the return
            // is the same.
            if (!stats || stats->powerUpManager().currentPowerupType() != 6) g->resetPositionAtPoint(b2Vec2(24, 16));
            boringTalkScheduled_ = false;
            cState_ = kReady;
        }
    } else if (cState_ == kFlushing && g) {
        // 7: the head's copy wears the head as it looks now; the splash ends when all have sunk.
        bool sunk = true;
        for (size_t i = 0; i < animationSprite_.size(); ++i) {
            if (i == 1)
                if (Ptr<QKSprite> head = g->prepareSpriteForGrumboPart(g->head()))
                    animationSprite_[i]->setTexture(head->texture());
            if (animationSprite_[i]->position().y >= 7.1f * HXPTMRatio) sunk = false;
        }
        if (sunk && sink_) sink_->stopSystem();
    }
}

// Starts the flush; makeAnimation() schedules the rest. The copies are used at the place they come
// with, so they must be made before the doll is moved to (16, 45).
void HXWC::flush() {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    cState_ = kFlushing;
    ++flushes_;
    if (HXAudioPlayer::sharedPlayer()) HXAudioPlayer::sharedPlayer()->playSingleSound("toilet_flush_grumbo.wav");
    if (g) g->resetGrumboTouches();
    setOutOfScreenState(true);
    makeAnimation();
    if (sink_) {
        sink_->setPosition(Point(10 * HXPTMRatio, 8 * HXPTMRatio + 5.1f));
        sink_->resetSystem();
    }
    if (g) g->setNewPosition(b2Vec2(16, 45));
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) {
        stats->increaseStatisticsForKey("wcFlushes");
        stats->missionsManager().postMessageWithInfo("WC_Flush", nullptr);
    }
    NSObjectScheduling::unschedule(this, schedule_selector(HXWC::boringTalk));
}

// Gives each part's copy two endless actions, one for place and one for rotation, and sets the
// timetable of the flush. Parts without a body or a picture are passed over.
void HXWC::makeAnimation() {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    if (!g || !layer) return;
    const float ptm = HXPTMRatio;
    for (b2Body* part : grumboParts_) {
        Ptr<QKSprite> copy = part ? g->prepareSpriteForGrumboPart(part) : nullptr;
        if (!copy) continue;
        layer->addChildZ(copy.get(), 400);
        animationSprite_.push_back(copy);
        // Both blocks of an action, and its repeats, share these values, so they live on the heap
        // for as long as the blocks do. k counts up over the repeats and makes each leg of the
        // swirl shorter on average.
        auto k = std::make_shared<float>(0.0f);
        auto start = std::make_shared<Point>();
        auto target = std::make_shared<Point>();
        auto swirl = QKBlockAction::actionWithDurationUpdateActionStartAction(
            0.3f,
            [start, target, ptm](Object* o, float t) {
                auto* n = static_cast<QKNode*>(o);
                const Point p = n->position();
                // Within 1 m of the drain at (10, 5.1) the copy is no longer moved and stays
                // there.
                if (std::hypot(p.x - 10 * ptm, p.y - 5.1f * ptm) > ptm)
                    n->setPosition(Point(start->x + t * (target->x - start->x), start->y + t * (target->y - start->y)));
            },
            [k, start, target, ptm](Object* o, float& duration) {
                auto* n = static_cast<QKNode*>(o);
                *start = n->position();
                *k += 0.03f;
                // A leg ends 1.6 to 2.4 m from the middle and 0.2 to 0.4 m lower than it began.
                Point off(2 * ptm * (1 + 0.2f * Random::minusOneToOne()), -0.5f * ptm * (0.6f + 0.2f * Random::minusOneToOne()));
                // Each leg aims at the side opposite its start, so the copy swings across the bowl
                // as it sinks.
                if (start->x > 10 * ptm) off.x = -off.x;
                const float e = start->y - 5.1f * ptm;
                // Within 3 m of the drain's height the swing narrows in proportion: 1.5 m above
                // it, a 2 m swing becomes 1 m.
                if (std::fabs(e) < 3 * ptm) off.x *= e / (3 * ptm);
                *target = Point(10 * ptm + off.x, start->y + off.y);
                // The first leg takes about 0.1 to 0.29 s. After some 34 legs k passes 1 and the
                // product would turn negative, so 0.01 s is the floor.
                duration = std::max(0.01f, (1 - *k) * (0.2f + 0.1f * Random::minusOneToOne()));
            });
        auto from = std::make_shared<float>(0.0f);
        auto to = std::make_shared<float>(0.0f);
        auto wobble = QKBlockAction::actionWithDurationUpdateActionStartAction(
            0.2f, [from, to](Object* o, float t) { static_cast<QKNode*>(o)->setRotation(*from + t * (*to - *from)); },
            [from, to](Object* o, float& duration) {
                auto* n = static_cast<QKNode*>(o);
                float r = n->rotation();
                // The cast cuts towards zero, so only whole turns are dropped and the sign stays:
                // 730 becomes 10, -370 becomes -10. The picture looks the same, and the wobble has
                // no turns to unwind.
                r -= static_cast<float>(static_cast<int>(r / 360)) * 360;
                n->setRotation(r);
                *from = r;
                // Rocks to the other side each time: from a positive angle to between -10 and -6
                // degrees, otherwise to between 6 and 10.
                const float u = Random::unit();
                *to = r > 0 ? -10 + 4 * u : 10 - 4 * u;
                duration = 0.2f + 0.1f * Random::minusOneToOne();
            });
        copy->runAction(QKRepeatForever::actionWithAction(swirl.get()).get());
        copy->runAction(QKRepeatForever::actionWithAction(wobble.get()).get());
    }
    // Counted from the flush: the scream at 1 s, reward and knock-out at 3 s, clean-up at 4.5 s. A
    // selector added here also belongs in the list in objectWillRemoveFromCache(), which cancels
    // them.
    runSelectorAfterDelay(this, callfunc_selector(HXWC::grumboScream), 1.0f);
    runSelectorAfterDelay(this, callfunc_selector(HXWC::scaleHeadSprite), 3.0f);
    runSelectorAfterDelay(this, callfunc_selector(HXWC::animationFinished), 4.5f);
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic())
        stats->missionsManager().postMessageWithInfo("Grumbo_In_WC", nullptr);
}

void HXWC::grumboScream() {
    if (NewGrumbo* g = NewGrumbo::mainCharacter())
        if (HXGrumboSpeech* voice = g->speech()) voice->playRandomGrumboSoundForKey("WC");
}

void HXWC::scaleHeadSprite() {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    const b2Vec2 at = seatBody_ ? seatBody_->GetPosition() : b2Vec2(kX, kY);
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) {
        const float earned = stats->addMoneyWithLevel(28, definitionGradeLevel());
        stats->addBlitzPoints(28);
        stats->powerUpManager().applyMoneyAtPosition(earned, at);
        stats->powerUpManager().addExperienceAtPosition(2, at);
        stats->experienceManager().increaseExperienceBy(2);
    }
    // Has to come before animationFinished() starts the wait: a doll who is awake is put back on
    // the first waiting update.
    if (g) g->knockOut(8);
    // The 1.5 s shrink fills the time between this call and the removal of the copies.
    if (animationSprite_.size() > 1) animationSprite_[1]->runAction(QKScaleTo::actionWithDurationScale(1.5f, 0.5f).get());
}

// Also called when the toilet is removed in whatever state it is in, so the state changes only out
// of a flush. With no copies the rest does nothing.
void HXWC::animationFinished() {
    if (cState_ == kFlushing) cState_ = kWaiting;
    for (const auto& s : animationSprite_) {
        s->stopAllActions();
        s->disappear();
        s->removeFromParentAndCleanup(true);
    }
    animationSprite_.clear();
}

// Switched on by a flush and off when the doll is put back. Removal switches it off as well, so a
// toilet dismissed in mid-flush does not leave the shadow hidden.
void HXWC::setOutOfScreenState(bool on) {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (g) g->setShadowVisible(!on);
    if (on) {
        flagsHandler()->addFlagForKey("OutOfScreen");
        flagsHandler()->addFlagForKey("DisableShake");
    } else {
        flagsHandler()->removeFlagForKey("OutOfScreen");
        flagsHandler()->removeFlagForKey("DisableShake");
    }
}

// Relies on a part's userInfo being a GrumboPartInfo; the cast is not checked. Parts without a
// body, data or snow are skipped.
void HXWC::meltAllGrumboParts(NewGrumbo* g) {
    for (int t = 0; t < kGrumboPartsCount; ++t)
        if (b2Body* part = g->getPartBodyForType(t))
            if (const GameObjectData* d = HXBodyData(part); d && d->userInfo)
                if (HXSnowEffect* snow = static_cast<GrumboPartInfo*>(d->userInfo)->snow) snow->removeAllParticlesAnimated(false);
}

void HXWC::boringTalk(float) {
    if (NewGrumbo* g = NewGrumbo::mainCharacter())
        if (HXGrumboSpeech* voice = g->speech()) voice->playWeaponHitForKey("Embarrassing");
}

// The seat's surface is 3.5 m above the body's origin, and r is how far above it the part's centre
// should rest. A leg with r = 0.75 counts between 3.95 and 4.55 m, if within 3.5 m sideways.
bool HXWC::checkPartWithRadius(b2Body* part, float r) const {
    if (!part || !seatBody_) return false;
    const b2Vec2 p = part->GetPosition();
    return std::fabs(p.y - (seatPoint(b2Vec2(0, 3.5f)).y + r)) < 0.3f && std::fabs(p.x - seatBody_->GetPosition().x) < 3.5f;
}

// He sits when both legs and the trunk rest at their heights and the trunk is between left leg and
// right leg. The order rules out a doll facing the wrong way round or lying across the seat.
bool HXWC::isGrumboSeat() const {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (!g || !g->leftLeg() || !g->rightLeg() || !g->body()) return false;
    return checkPartWithRadius(g->leftLeg(), 0.75f) && checkPartWithRadius(g->rightLeg(), 0.75f) &&
           checkPartWithRadius(g->body(), 1.8f) && g->leftLeg()->GetPosition().x < g->body()->GetPosition().x &&
           g->body()->GetPosition().x < g->rightLeg()->GetPosition().x;
}

void HXWC::attractGrumbo(float) {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (!g) return;
    bool pulled = false;
    const struct {
        b2Body* part;
        b2Vec2 local;
        float k;
    } pulls[] = {{g->leftLeg(), b2Vec2(-2.5f, 4.5f), 30000}, {g->rightLeg(), b2Vec2(2.5f, 4.5f), 30000}, {g->body(), b2Vec2(0, 3.5f), 100000}};
    for (const auto& p : pulls) {
        if (!p.part) continue;
        const b2Vec2 to = seatPoint(p.local);
        const b2Vec2 d = to - p.part->GetPosition();
        if (d.Length() < 4) {
            p.part->ApplyForce(p.k * d, p.part->GetWorldCenter(), true);
            pulled = true;
        }
    }
    if (pulled)
        flagsHandler()->addFlagForKey("Idle");
    else
        flagsHandler()->removeFlagForKey("Idle");
}

void HXWC::playChainSound() {
    if (!handle_) return;
    const float s = handle_->GetLinearVelocity().Length();
    // A jerk is a change of more than 10 m/s since the last call: 3 to 15 rattles the chain, 12 to
    // 18 does not.
    if (std::fabs(chainSpeed_ - s) > 10 && (s > 10 || chainSpeed_ > 10))
        if (HXAudioPlayer::sharedPlayer()) HXAudioPlayer::sharedPlayer()->playSingleSound("toilet_chain.wav");
    chainSpeed_ = s;
}

// Refuses a touch while the handle is held, so a second finger cannot take it over.
bool HXWC::queryTouchPoint(const b2Vec2& point) {
    return handle_ && !handleJoint_ && (point - handle_->GetPosition()).Length() < 3;
}

void HXWC::attachToPoint(const b2Vec2& point) {
    if (!handle_ || !HXWorld || !HXGroundBody) return;
    destroyHandleJoint();
    const b2Vec2 axis = handle_->GetWorldVector(b2Vec2(0, 1));
    // Slides the grip onto the handle's long axis, so a touch beside it does not twist it. With an
    // upright handle at (0, 0), a touch at (1, 2) grips at (0, 2).
    const b2Vec2 target = handle_->GetPosition() + b2Dot(point - handle_->GetPosition(), axis) * axis;
    b2MouseJointDef def;
    def.bodyA = HXGroundBody;
    def.bodyB = handle_;
    def.target = target;
    def.maxForce = 300 * handle_->GetMass();
    b2SetFrequencyAndDampingRatio(def, 30, 0.7f);
    handleJoint_ = static_cast<b2MouseJoint*>(HXWorld->CreateJoint(&def));
}

void HXWC::moveAttachPointTo(const b2Vec2& point) {
    if (handleJoint_) handleJoint_->SetTarget(point);
}

// Clears the pointer as well, so it can be called again or with nothing held.
void HXWC::destroyHandleJoint() {
    if (handleJoint_ && HXWorld) HXWorld->DestroyJoint(handleJoint_);
    handleJoint_ = nullptr;
}

void HXWC::deattach() { destroyHandleJoint(); }

void HXWC::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold*) {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (!g) return;
    for (b2Fixture* f : {contact->GetFixtureA(), contact->GetFixtureB()}) {
        GameObjectData* d = HXBodyData(f->GetBody());
        if (!d || d->handler != g) continue;
        const float speed = f->GetBody()->GetLinearVelocity().Length();
        // Damage grows with the part's speed: at 30 m/s it is 6, and up to 25 m/s there is no
        // bruise. The doll's first fixture in the contact settles it, so one contact leaves at
        // most one spot.
        if (speed > 25) HXBruise::placeSpotOnGrumboPartGrumboDamage(d, g, 0.2f * speed);
        return;
    }
}

// Takes the toilet away from any state. Old timers go first, since hide() at the end schedules
// hideFinished(), which must survive; the doll is dealt with before hide() overwrites cState_.
void HXWC::objectWillRemoveFromCache() {
    Ptr<HXWC> keep(this);
    NSObjectScheduling::unscheduleAllSelectors(this);
    for (auto sel : {callfunc_selector(HXWC::grumboScream), callfunc_selector(HXWC::scaleHeadSprite),
                     callfunc_selector(HXWC::animationFinished), callfunc_selector(HXWC::appearFinished),
                     callfunc_selector(HXWC::playChainSound)})
        while (isSelectorRun(this, sel)) stopSelector(this, sel);
    // Turns a running flush into the waiting state, which the test below still recognises, so the
    // doll is brought back.
    animationFinished();
    if (NewGrumbo* g = NewGrumbo::mainCharacter()) {
        if (cState_ == kFlushing || cState_ == kWaiting) g->resetPosition();
        g->setIsTakeable(true);
    }
    setOutOfScreenState(false);
    flagsHandler()->removeAllFlags();
    if (flies_) {
        // The flies stay on the layer until their last particles die and then remove themselves,
        // which allows the pointer to be dropped here.
        flies_->setAutoRemoveOnFinish(true);
        flies_->stopSystem();
    }
    if (sink_) sink_->stopSystem();
    flies_ = nullptr;
    sink_ = nullptr;
    destroyHandleJoint();
    hide();
    setDirectIsObjectTaken(false);
}
