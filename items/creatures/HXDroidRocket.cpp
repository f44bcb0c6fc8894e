/*
 * Drives one homing rocket from launch to explosion. The initialiser draws the rocket's two
 * turning gains, stands the body upright, attaches the smoke trail and sets the launch speed. From
 * then on update() measures where the rocket is, asks the pure functions steeringGain() and
 * steer() for a new direction, and overwrites the body's velocity and angle with it. Contacts take
 * a separate path: the pre-solve handler either requests the explosion or lets the rocket pass.
 * The trail has to be unbound before the body goes, so both removal from the cache and destruction
 * go through dropTail().
 */
#include "items/creatures/HXDroidRocket.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXParticleSystemsCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKBindToBody.h"
#include "engine/QKSpriteBatchNode.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXDroidRocket, HXGameObject);

namespace {
constexpr float kShortest = 1.0f / 8388608.0f;  // 2^-23

b2Vec2 unitOrAsIs(const b2Vec2& v) {
    const float l = v.Length();
    return l < kShortest ? v : (1.0f / l) * v;
}


// Holds plain pointers without owning them: the constructor appends and the destructor erases,
// which keeps the order of creation. As a local static it exists by the first call, whenever that
// comes.
std::vector<HXDroidRocket*>& rocketsInFlight() {
    static std::vector<HXDroidRocket*> list;
    return list;
}
}  // namespace

const std::vector<HXDroidRocket*>& HXDroidRocket::liveRockets() { return rocketsInFlight(); }

HXDroidRocket::HXDroidRocket() { rocketsInFlight().push_back(this); }

HXDroidRocket::~HXDroidRocket() {
    auto& list = rocketsInFlight();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    dropTail();
}

bool HXDroidRocket::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXExplosiveObject::initWithDictionaryPosition(dict, position)) return false;
    rotateStep_ = 0.04f + 0.03f * (2 * Random::unit() - 1);
    slowStep_ = 0.03f + 0.02f * (2 * Random::unit() - 1);
    initWithCustemParametrs();
    return true;
}

void HXDroidRocket::initWithCustemParametrs() {
    if (objBody_) objBody_->SetTransform(objBody_->GetPosition(), b2_pi / 2);
    // Rockets drawn from the droid's sheet go behind its rig (z 600).
    if (HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache())
        if (QKSpriteBatchNode* batch = batches->getNodeForFrame("GrumboBot_chest.png"))
            if (QKNode* parent = batch->parent()) parent->reorderChildZ(batch, 1);
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound(kLaunchSound);
    tail_ = HXParticleSystemsCache::systemWithFileZOrder(kTailFile, kTailZ);
    if (tail_ && objBody_) {
        tail_->setAutoRemoveOnFinish(false);
        tail_->resetSystem();
        bindToBodyRelativePositionUpdateAngle(tail_.get(), objBody_, b2Vec2(-1, 0), false);
    } else if (!tail_) {
        QKLogLine(std::string("HXDroidRocket: no trail ") + kTailFile);
    }
    if (objBody_ && objBody_->GetType() != b2_staticBody) {
        objBody_->SetAwake(true);
        objBody_->SetLinearVelocity(b2Vec2(0, kSpeed));
    }
}

bool HXDroidRocket::isOutOfScreen(const b2Vec2& p) {
    return p.y > HXWorldSize.y + 5 || p.y < -5 || p.x < -5 || p.x > 37;
}

// The factor is 1 up to 5 s and then grows with time: 10 s gives 2 on the stage and 12 off it.
float HXDroidRocket::steeringGain(float flyTime, bool outOfScreen) {
    const float k = flyTime <= kHardSteeringTime ? 1.0f : flyTime / kHardSteeringTime;
    return k * (outOfScreen ? kOffStageSteering : 1.0f);
}

// The sign of the cross product picks the side to turn to. Flying up, v = (0, 40), with the trunk
// to the right, d = (10, 0), the product is 1, so t1 is -1 and the sideways part points right.
// With steps 0.04 and 0.03 and gain 1 the sum is (0.07, 1), a turn of about 4 degrees in one
// update.
b2Vec2 HXDroidRocket::steer(const b2Vec2& v, const b2Vec2& d, float rotateStep, float slowStep, float gain) {
    const b2Vec2 vh = unitOrAsIs(v), dh = unitOrAsIs(d);
    const float t1 = vh.y * dh.x - vh.x * dh.y > 0 ? -1.0f : 1.0f;
    const b2Vec2 n = vh + gain * (t1 * rotateStep * b2Vec2(-vh.y, vh.x) + slowStep * dh);
    return unitOrAsIs(n);
}

void HXDroidRocket::update(float dt) {
    Ptr<HXDroidRocket> keep(this);
    HXExplosiveObject::update(dt);
    if (!objBody_) return;
    outOfScreen_ = isOutOfScreen(objBody_->GetPosition());
    flyTime_ += dt;
    if (flyTime_ <= kSteeringDelay) return;
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    NewGrumbo* grumbo = stats ? stats->grumbo() : nullptr;
    b2Body* trunk = grumbo ? grumbo->body() : nullptr;
    if (!trunk) return;
    const b2Vec2 n = steer(objBody_->GetLinearVelocity(), trunk->GetPosition() - objBody_->GetPosition(), rotateStep_,
                           slowStep_, steeringGain(flyTime_, outOfScreen_));
    objBody_->SetAwake(true);
    objBody_->SetLinearVelocity(kSpeed * n);
    objBody_->SetTransform(objBody_->GetPosition(), std::atan2(n.y, n.x));
}

void HXDroidRocket::grumboWasHit() { explodeRequest(); }

// Box2D enables a contact again at every step, so passing through things depends on disabling it
// here each time.
void HXDroidRocket::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold*) {
    if (!contact) return;
    b2Body* other = getCollidedBody(contact);
    const GameObjectData* d = other ? HXBodyData(other) : nullptr;
    if (d && d->type == kGameObjectDataTypeCharacterPart) grumboWasHit();
    else contact->SetEnabled(false);
}

// Does nothing on a second call. Automatic removal is switched on before the system stops, so the
// smoke already in the air can fade out after the rocket has let go of it.
void HXDroidRocket::dropTail() {
    if (!tail_) return;
    tail_->stopAllActions();  // the binding goes before the body
    tail_->setAutoRemoveOnFinish(true);
    tail_->stopSystem();
    tail_ = nullptr;
}

void HXDroidRocket::objectWillRemoveFromCache() {
    dropTail();
    HXExplosiveObject::objectWillRemoveFromCache();
}
