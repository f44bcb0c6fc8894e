/*
 * Runs a firework bomb from its first touch to the bursts of its rockets. Touching it loads four
 * hidden rockets and starts the shaking; a delayed call to stopShaking() ends the fuse, explode()
 * swells the sprite and explosionAction() shoots the rockets and asks for the bomb's removal. From
 * then on each rocket lives on its own in the game layer, flies a curve and calls its own
 * explode(). The flags isShowRunnig_ and isRocketStart_ make lighting and exploding happen once,
 * and the second also tells the destructor who still owns the rockets.
 */
#include "packs/holidays/HXBadaBoom.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXParticleSystemsCache.h"
#include "core/HXPhysicsWorld.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/framework/ExplosiveObjectData.h"
#include "items/framework/HXExplosiveObject.h"
#include "packs/independence/HXFireWorkMissile.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

GRUMBO_REGISTER_CLASS(HXBadaBoom, HXSimpleObject);

// Index 0 is red and 1 is green; the state dump names the colours by the same numbers.
const qkColor4F HXBadaBoomRocketColors[2] = {qkColor4F{1.0f, 0.2f, 0.2f, 1.0f}, qkColor4F{0.2f, 0.8f, 0.2f, 1.0f}};

namespace {
// Shared by the rockets of all bombs and never reset, so it counts bursts since the program
// started.
unsigned gBursts = 0;

void publishBadaBoomSection() {
    // The static's initialiser runs once, so the section is added a single time however many bombs
    // are made.
    static const bool published = [] {
        StateDump::addSection("badaBoom", [] {
            nlohmann::json list = nlohmann::json::array();
            HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
            if (registry)
                for (const auto& o : registry->gameObjects())
                    if (auto* b = dynamic_cast<HXBadaBoom*>(o.get())) {
                        nlohmann::json colours = nlohmann::json::array();
                        for (const auto& r : b->rockets()) colours.push_back(r->numberOfColor() == 0 ? "red" : "green");
                        const b2Body* body = b->objBody();
                        list.push_back({{"phase", b->phase()},
                                        {"shakeAmplitude", b->shakeAmplitude()},
                                        {"colors", colours},
                                        {"x", body ? body->GetPosition().x : 0.0f},
                                        {"y", body ? body->GetPosition().y : 0.0f}});
                    }
            return nlohmann::json{{"bombs", list}, {"bursts", HXBadaBoomFireWorkRocket::burstsSoFar()}};
        });
        return true;
    }();
    (void)published;
}
}  // namespace

void QKNodeRunInAction(QKNode* node, QKAction* action) {
    if (!node || !action) return;
    // The old action is stopped before the new one starts because both carry the same tag; in the
    // other order the stop could hit the new one.
    node->stopActionByTag(HXBadaBoomFireWorkRocket::kFlightTag);
    action->setTag(HXBadaBoomFireWorkRocket::kFlightTag);
    node->runAction(action);
}

// ---- the rockets -------------------------------------------------------------------------

unsigned HXBadaBoomFireWorkRocket::burstsSoFar() { return gBursts; }

HXBadaBoomFireWorkRocket::~HXBadaBoomFireWorkRocket() {
    if (sparkleSystem_) sparkleSystem_->stopSystem();
}

// The path is an S-curve. Q is 0.3 of the way to the target and N is equally long at right angles
// to it; the control points lean to opposite sides by m, and the end overshoots by Q * w. From (0,
// 0) to (0, 100), Q is (0, 30) and N is (30, 0); with m = 0.1 and w = 0.2 the control points are
// (3, 30) and (-3, 60) and the flight ends at (0, 106).
void HXBadaBoomFireWorkRocket::shoot() {
    setVisible(true);
    const Size size = contentSize();
    sparkleSystem_ = HXParticleSystemsCache::systemWithFile(kTailFile);
    if (sparkleSystem_) {
        sparkleSystem_->setAutoRemoveOnFinish(true);
        sparkleSystem_->bindToNodeRelativePositionRelativeAngle(this, Point(size.width / 2 - HXPTMRatio, size.height / 2), 180);
        sparkleSystem_->resetSystem();
    }
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound(HXFireWorkRandomEntry(HXFireWorkWhistleSounds));
    const Point P = position(), E = explosivePosition_;
    const Point Q = (E - P) * 0.3f;
    const Point N(Q.y, -Q.x);
    const float m = 0.2f * (2 * Random::unit() - 1), w = 0.3f * Random::unit();
    qkBezierConfig c;
    c.controlPoint_1 = P + Q + N * m;
    c.controlPoint_2 = P + Q * 2 - N * m;
    c.endPosition = E + Q * w;
    Ptr<QKBezierTo> flight = QKBezierTo::actionWithDurationBezier(kFlightTime, c);
    flight->setRotationFromTrack(true);
    Ptr<QKCallFunc> burst = QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXBadaBoomFireWorkRocket::explode));
    QKNodeRunInAction(this, QKSequence::actions({flight.get(), burst.get()}).get());
}

void HXBadaBoomFireWorkRocket::explode() {
    if (burst_) return;
    burst_ = true;
    // Once the bomb is gone the layer may hold the last reference, and
    // removeFromParentAndCleanup() below would delete the rocket while this method is still
    // running.
    Ptr<HXBadaBoomFireWorkRocket> keep(this);
    const Point p = convertToWorldSpace(Point(contentSize().width / 2, 0));
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    // The burst point goes from the rocket's space through world space to the layer's, so a moved
    // or scaled layer doesn't shift the explosion; dividing by HXPTMRatio then gives metres.
    const Point inLayer = layer ? layer->convertToNodeSpace(p) : p;
    const b2Vec2 q(inLayer.x / HXPTMRatio, inLayer.y / HXPTMRatio);
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound(HXFireWorkRandomEntry(HXFireWorkExplosionSounds));
    const qkColor4F c = HXBadaBoomRocketColors[numberOfColor_ & 1];
    HXFireWorkMissile::createFlashAtPoint(q);
    HXFireWorkMissile::createExplosionAtPointWithColorTailsCount(q, c, 4);
    HXFireWorkMissile::createCircleAtPointWithColorAfterDelayWithDurationRadius(q, c, 0, 1.2f, 4.0f);
    ExplosiveObjectData info;
    info.explosionDamage = 150;
    info.explosionMoney = 6;
    info.explosionBlitzPoints = 0;
    info.explosionMoneyLevel = gradeLevel_;
    info.explosionRadius = 10;
    info.explosionPower = 30500;
    info.explosionDamageCategory = "Explosives";
    info.itemID = "BadaBoom";
    info.doesntApplyImpulseToSameTypeObjects = false;
    info.enableScreenEffect = false;
    info.bloodPower_ = 1;
    info.damageType_ = ExplosiveObjectData::kBurnWound;
    HXExplosiveObject::createExplosionAtPosWithInfo(q, &info);
    ++gBursts;
    if (emittedObjectsComponent_) {
        b2Transform xf;
        // The angle is 0, so what is thrown out doesn't turn with the rocket's flight direction.
        xf.Set(b2Vec2(position().x / HXPTMRatio, position().y / HXPTMRatio), 0);
        emittedObjectsComponent_->emitObjectsWithTransform(xf);
    }
    if (sparkleSystem_) sparkleSystem_->stopSystem();
    removeFromParentAndCleanup(true);
}

// ---- the bomb ------------------------------------------------------------------------------

const std::vector<std::string>& HXBadaBoom::rocketFrameNames() {
    // These names double as the keys looked up in "RocketsEmitted".
    static const std::vector<std::string> names = {"BBBoom_Firework_0.png", "BBBoom_Firework_1.png", "BBBoom_Firework_2.png",
                                                   "BBBoom_Firework_3.png"};
    return names;
}

// Taken off the field during the fuse: the shaking and the delayed explosion stop with it.
void HXBadaBoom::objectWillRemoveFromCache() {
    NSObjectScheduling::unscheduleAllSelectors(this);
    NSObjectScheduling::stopAllActions(this);
    HXSimpleObject::objectWillRemoveFromCache();
}

HXBadaBoom::~HXBadaBoom() {
    stopLoopedSound(kWhistleLoop);
    // Rockets that were never shot would stay hidden in the layer, so they are removed; those
    // already launched are left to finish their flight and burst.
    if (!isRocketStart_)
        for (auto& r : rockets_) r->removeFromParentAndCleanup(true);
    if (container_) container_->removeFromParentAndCleanup(true);
}

// The given position is ignored. The sprite's height is known only after the base class has run,
// so the body starts at a provisional 2 m and is then moved: a sprite 4 m tall gets its centre at
// 2 + 1.6 = 3.6 m, with its foot 1.6 m up.
bool HXBadaBoom::initWithDictionaryPosition(const Dictionary* d, const b2Vec2&) {
    const Size win = QKDirector::sharedDirector()->winSize();
    if (!HXSimpleObject::initWithDictionaryPosition(d, b2Vec2(win.width / 2 / HXPTMRatio, 2.0f))) return false;
    publishBadaBoomSection();
    const float h = sprite_ ? sprite_->contentSize().height : 0.0f;
    const b2Vec2 stand(win.width / 2 / HXPTMRatio, h / 2 / HXPTMRatio + 1.6f);
    if (HXPhysicsWorld* world = HXPhysicsWorld::owning(objBody_->GetWorld())) {
        world->setBodyTransform(objBody_, stand, objBody_->GetAngle());
        // A kinematic body isn't moved by gravity or by hits, so the bomb stays where it stands.
        world->setBodyType(objBody_, b2_kinematicBody);
    } else {
        objBody_->SetTransform(stand, objBody_->GetAngle());
        objBody_->SetType(b2_kinematicBody);
    }
    isRocketStart_ = false;
    rockets_.clear();
    const Dictionary* rockets = d->dictionaryForKey("RocketsEmitted");
    // An absent key gives an empty dictionary, not null, because loadRocket() queries components_
    // without a check.
    components_ = Dictionary::create(rockets ? rockets->map() : Dictionary::Map{});
    if (d->has("EmittedOnExplosionObjects"))
        emittedOnExplosionObjectsComponent_ = HXEmissionComponent::componentWithDictionary(d->objectForKey("EmittedOnExplosionObjects"));
    if (sprite_ && sprite_->parent()) {
        // An empty container takes the sprite's place in the scene and in the body data, and the
        // sprite becomes its child at (0, 0). The shake can then offset the sprite around zero
        // while the container keeps the bomb's position.
        container_ = make<QKSprite>();
        container_->initWithTextureRect(sprite_->texture(), Rect(0, 0, 0, 0));
        container_->setPosition(sprite_->position());
        QKNode* parent = sprite_->parent();
        parent->addChildZ(container_.get(), sprite_->zOrder());
        if (GameObjectData* data = HXBodyData(objBody_)) data->sprite = container_.get();
        Ptr<QKSprite> keep = sprite_;
        sprite_->removeFromParentAndCleanup(false);
        container_->addChildZ(sprite_.get(), 0);
        sprite_->setPosition(Point(0, 0));
        sprite_->setScale(0.5f);
        sprite_->runAction(QKEaseElasticOut::actionWithAction(QKScaleTo::actionWithDurationScale(0.3f, 1.0f).get()).get());
    }
    return true;
}

std::string HXBadaBoom::phase() const {
    // Tested first, since isShowRunnig_ stays true after the explosion.
    if (isRocketStart_) return "exploded";
    if (isShowRunnig_) return "fuse";
    return "waiting";
}

bool HXBadaBoom::queryTouchPoint(const b2Vec2&) {
    touchBegan();
    return false;
}

void HXBadaBoom::touchBegan() {
    // The flag is never cleared: a second touch during the fuse would otherwise load four more
    // rockets and restart the shaking.
    if (isShowRunnig_) return;
    isShowRunnig_ = true;
    startShow();
}

void HXBadaBoom::startShow() {
    loadRocket();
    startShaking();
}

void HXBadaBoom::loadRocket() {
    const Size win = QKDirector::sharedDirector()->winSize();
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    int previous = -1;
    for (int i = 0; i < kRocketCount; ++i) {
        const std::string frameName = HXFireWorkRandomEntry(rocketFrameNames());
        auto rocket = make<HXBadaBoomFireWorkRocket>();
        QKSpriteFrame* frame = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
        if (!frame || !rocket->initWithSpriteFrame(frame)) {
            QKLog("HXBadaBoom: no rocket frame %s; the rocket flies unseen", frameName.c_str());
            rocket->initWithTextureRect(nullptr, Rect(0, 0, 0, 0));
        }
        rocket->setFrameName(frameName);
        const float u = Random::unit(), v = Random::unit();
        // Each rocket gets its own quarter of the width: at 480 points the targets are at 60, 180,
        // 300 and 420. The divisor 4 has to match kRocketCount. Heights vary around 0.65 of the
        // screen by at most 0.1, and multiplying by v makes values near the middle likelier.
        rocket->setExplosivePosition(Point((i + 0.5f) * win.width / 4, win.height * (0.65f + 0.1f * (2 * u - 1) * v)));
        if (layer) layer->addChildZ(rocket.get(), kRocketZ);
        rocket->setRotation(-90);
        // The rocket is turned a quarter, so its width runs vertically; that is why half the
        // width, not the height, sets how high it starts.
        rocket->setPosition(Point(HXWorldCenter.x * HXPTMRatio, rocket->contentSize().width / 2 + HXPTMRatio / 4));
        rocket->setVisible(false);
        // Drawn again until it differs from the previous one, so the four go red, green, red,
        // green or the reverse. The first is free, as previous is still -1.
        int colour = static_cast<int>(Random::next32() & 1);
        while (previous >= 0 && colour == previous) colour = static_cast<int>(Random::next32() & 1);
        previous = colour;
        rocket->setNumberOfColor(colour);
        rocket->setGradeLevel(gradeLevel_);
        if (components_->has(frameName))  // a frame without an entry emits nothing at its burst
            rocket->setEmittedObjectsComponent(HXEmissionComponent::componentWithDictionary(components_->objectForKey(frameName)));
        rockets_.push_back(rocket);
    }
}

void HXBadaBoom::startShaking() {
    shakeAmplitude_ = 0;
    // An interval of 0 calls the selector every frame.
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXBadaBoom::shakeSelector), 0);
    playLoopedSound(kWhistleLoop);
    runSelectorAfterDelay(this, callfunc_selector(HXBadaBoom::stopShaking), kFuseTime);
}

void HXBadaBoom::shakeSelector(float dt) {
    // Grows by 0.35 m per second, so over the 1.5 s fuse it reaches about 0.53 m. The offset is
    // set from zero each time, not added to the last one, so the sprite doesn't drift.
    shakeAmplitude_ += kShakeGrowth * dt;
    if (sprite_)
        sprite_->setPosition(Point(HXPTMRatio * shakeAmplitude_ * (2 * Random::unit() - 1),
                                   HXPTMRatio * shakeAmplitude_ * (2 * Random::unit() - 1)));
}

void HXBadaBoom::stopShaking() {
    // Centred and unscheduled before explode(), so that the sprite swells in place.
    if (sprite_) sprite_->setPosition(Point(0, 0));
    NSObjectScheduling::unschedule(this, schedule_selector(HXBadaBoom::shakeSelector));
    stopLoopedSound(kWhistleLoop);
    explode();
}

void HXBadaBoom::explode() {
    // Without a sprite there is nothing to run the swelling on, so the explosion follows at once.
    if (!sprite_) {
        explosionAction();
        return;
    }
    Ptr<QKFiniteTimeAction> swell = QKScaleBy::actionWithDurationScale(0.1f, 1.1f);
    Ptr<QKCallFunc> boom = QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXBadaBoom::explosionAction));
    sprite_->runAction(QKSequence::actions({swell.get(), boom.get()}).get());
}

void HXBadaBoom::explosionAction() {
    if (isRocketStart_) return;
    // Keeps the bomb alive to the end of this method, even if the removal request below releases
    // its last reference.
    Ptr<HXBadaBoom> keep(this);
    const b2Vec2 at = objBody_ ? objBody_->GetPosition() : b2Vec2(0, 0);
    for (const char* file : {"GrenadeExplosionSmoke.plist", "GrenadeExplosion.plist"})
        if (Ptr<QKParticleSystem> s = HXParticleSystemsCache::systemWithFile(file)) {
            s->setPosition(Point(at.x * HXPTMRatio, at.y * HXPTMRatio));
            s->setAutoRemoveOnFinish(true);
            s->resetSystem();
        }
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer())
        audio->playSingleSoundWithDelayAndVolumeAndPos(kBombSound, 0, 1.0f, Point(at.x, at.y));
    // Set before the rockets are shot: from here the destructor leaves them in the layer.
    isRocketStart_ = true;
    for (auto& r : rockets_) r->shoot();
    if (emittedOnExplosionObjectsComponent_ && objBody_)
        emittedOnExplosionObjectsComponent_->emitObjectsWithTransform(objBody_->GetTransform());
    if (sprite_) {
        sprite_->stopAllActions();
        sprite_->setVisible(false);
    }
    postSuicideNotification();
}
