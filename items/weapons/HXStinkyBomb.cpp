/*
 * Runs a bomb through three stages: a burning fuse, a pop, and gas. Initialisation prepares the
 * three jets, the fuse ribbon and the flame, and starts the burning sound. Each update advances
 * the flame's clock and reshapes the ribbon, until the spent fuse stops the flame and schedules
 * startSmoke. stopSystems ends whatever is still running, both on removal from the cache and on
 * destruction.
 */
#include "items/weapons/HXStinkyBomb.h"

#include <algorithm>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionRunningAroundTheScreen.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXParticleSystemsCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKBindToNode.h"
#include "items/weapons/HXExplosivesDump.h"
#include "items/weapons/HXStinkyGasSystem.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXStinkyBomb, HXExplosiveObject);

namespace {
// Gives null when the file yields no system, so callers have to test the result. A jet removes
// itself once it has finished.
Ptr<QKParticleSystem> gasSystem() {
    Ptr<QKParticleSystem> s = HXParticleSystemsCache::systemWithFile(HXStinkyBomb::kGasFile);
    if (s) s->setAutoRemoveOnFinish(true);
    return s;
}
}  // namespace

HXStinkyBomb::~HXStinkyBomb() { stopSystems(); }

bool HXStinkyBomb::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXExplosiveObject::initWithDictionaryPosition(d, position)) return false;
    publishExplosivesSection();
    leftStinkyBombSystem_ = gasSystem();
    centerStinkyBombSystem_ = gasSystem();
    rightStinkyBombSystem_ = gasSystem();
    // A missing jet does not fail the bomb; startSmoke passes over it and starts the others.
    if (!leftStinkyBombSystem_ || !centerStinkyBombSystem_ || !rightStinkyBombSystem_)
        QKLogLine("HXStinkyBomb: no gas from \"" + std::string(kGasFile) + "\"; the bomb only fizzles");
    fitil_ = HXStrokeNode::strokeNodeWithTextureNameAndSegmentsCount("Firecracker_match.png", kFuseSegments);
    if (fitil_) {
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(fitil_.get(), kFuseZ);
        addNode(fitil_.get());
    }
    flameWick_ = HXParticleSystemsCache::systemWithFile("RoundedBombSparkles.plist");
    if (flameWick_) {
        // The flame must stay in place while the fuse burns, so removal on finish is off here and
        // goes on only when the flame is stopped.
        flameWick_->setAutoRemoveOnFinish(false);
        flameWick_->resetSystem();
        addNode(flameWick_.get());
    }
    playLoopedSound("pitard_burn.wav");
    return true;
}

// Lays the points on a quadratic curve through the body's transform, in metres, then scales them
// to points. The burnt part is not cut off but folded up at the tip, so the ribbon has 20 points
// at any time.
void HXStinkyBomb::fusePoints(const b2Vec2& p, float a, float t, b2Vec2 (&out)[kFuseSegments], b2Vec2* tip) {
    const float P = HXPTMRatio;
    const b2Transform xf(p, b2Rot(a));
    const b2Vec2 c0 = P * b2Mul(xf, b2Vec2(0, 1.2f)), c1 = P * b2Mul(xf, b2Vec2(0, 1.7f)),
                 c2 = P * b2Mul(xf, b2Vec2(1, 2.2f));
    constexpr unsigned last = kFuseSegments - 1;
    for (unsigned k = 0; k < kFuseSegments; ++k) {
        const float u = static_cast<float>(k) / last, v = 1 - u;
        out[k] = v * v * c0 + 2 * u * v * c1 + u * u * c2;
    }
    // The tip's place counted in fuse points. After 1.9 s it is 19 - 5 * 1.9 = 9.5, so i is 9 and
    // the tip lies half a segment beyond point 9. The clamp holds it at the root once the fuse is
    // spent.
    const float f = std::clamp(static_cast<float>(last) - kBurnRate * t, 0.0f, static_cast<float>(last));
    const unsigned i = static_cast<unsigned>(f);
    // The step is measured on the segment before i, so i = 19 reads nothing past the array; at i =
    // 0 the step is zero.
    const b2Vec2 off = (f - static_cast<float>(i)) * (out[i] - out[i > 0 ? i - 1 : 0]);
    const b2Vec2 T = out[i] + off;
    out[i] = T;
    for (unsigned k = i + 1; k < kFuseSegments; ++k) out[k] = T + off;
    if (tip) *tip = T;
}

void HXStinkyBomb::update(float dt) {
    // Holds a reference so that the bomb outlives this call even if something in it lets go of the
    // last other one.
    Ptr<HXStinkyBomb> keep(this);
    // The flame's active state doubles as the sign that the fuse is burning. Stopping the flame
    // below is what keeps the pop from coming again on later updates.
    if (flameWick_ && flameWick_->active() && objBody_ && isLiveBody(objBody_)) {
        flameTime_ += dt;
        b2Vec2 points[kFuseSegments];
        b2Vec2 tip;
        fusePoints(objBody_->GetPosition(), objBody_->GetAngle(), flameTime_, points, &tip);
        flameWick_->setPosition(Point(tip.x, tip.y));
        if (fitil_) {
            fusePath_.clear();
            for (const b2Vec2& q : points) fusePath_.append(q);
            fitil_->updateVertices(fusePath_);
        }
        // Out when the flame has eaten the whole fuse (3.8 s).
        if (static_cast<float>(kFuseSegments - 1) - kBurnRate * flameTime_ <= 0) {
            HXAudioPlayer::sharedPlayer()->playSingleSound("stinky_bomb.wav");
            // From here the flame may remove itself when its last sparkles are gone.
            flameWick_->setAutoRemoveOnFinish(true);
            flameWick_->stopSystem();
            stopLoopedSound("pitard_burn.wav");
            runSelectorAfterDelay(this, callfunc_selector(HXStinkyBomb::startSmoke), kSmokeDelay);
        }
    }
    HXExplosiveObject::update(dt);
}

// Does nothing without the sprite, since the jets take both their places and their binding from
// it.
void HXStinkyBomb::startSmoke() {
    if (!sprite_) return;
    const Size s = sprite_->contentSize();
    struct Jet {
        QKParticleSystem* system;
        Point at;
        float angle;
    };
    const Jet jets[] = {{centerStinkyBombSystem_.get(), Point(s.width / 2, s.height / 2), 0},
                        {leftStinkyBombSystem_.get(), Point(0, s.height / 2), 90},
                        {rightStinkyBombSystem_.get(), Point(s.width, s.height / 2), -90}};
    for (const Jet& j : jets) {
        if (!j.system) continue;
        // Each jet is bound before it is reset, so it starts from its place on the bomb: the
        // middle, the left edge or the right edge.
        bindToNodeRelativePositionRelativeAngle(j.system, sprite_.get(), j.at, j.angle);
        j.system->resetSystem();
    }
    smoking_ = true;
    playLoopedSound("sm_bomb_smoke.wav");
}

void HXStinkyBomb::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    HXExplosiveObject::handlePreSolveContactOldManifold(contact, oldManifold);
    if (!contact) return;
    b2Fixture* other = getCollidedFixture(contact);
    const GameObjectData* d = other ? HXBodyData(other->GetBody()) : nullptr;
    // The type is tested before the handler is cast, so bodies of other kinds are left to the base
    // class's handling.
    if (!d || d->type != kGameObjectDataTypeCharacterPart) return;
    auto* grumbo = dynamic_cast<NewGrumbo*>(d->handler);
    HXGrumboActionManager* actions = grumbo ? grumbo->actionManager() : nullptr;
    // Box2D enables a contact again on each step, so the switch-off has to be repeated in each
    // pre-solve for as long as the run lasts.
    if (actions && actions->isCurrentAction<HXGrumboActionRunningAroundTheScreen>()) contact->SetEnabled(false);
}

// Each system is tested for null, so this also works after an initialisation that stopped halfway,
// and may run twice, as it does when a removal is followed by destruction.
void HXStinkyBomb::stopSystems() {
    for (QKParticleSystem* s : {leftStinkyBombSystem_.get(), centerStinkyBombSystem_.get(), rightStinkyBombSystem_.get()})
        if (s) s->stopSystem();
    if (flameWick_) {
        flameWick_->setAutoRemoveOnFinish(true);
        flameWick_->stopSystem();
    }
    stopAllLoopedSounds();
}

void HXStinkyBomb::objectWillRemoveFromCache() {
    stopSystems();
    HXExplosiveObject::objectWillRemoveFromCache();
}

// Adds up the jets that are HXStinkyGasSystem; a null jet or one of another class counts as zero.
unsigned HXStinkyBomb::particlesBreathed() const {
    unsigned n = 0;
    for (const Ptr<QKParticleSystem>& jet : {leftStinkyBombSystem_, centerStinkyBombSystem_, rightStinkyBombSystem_})
        if (auto* gas = dynamic_cast<HXStinkyGasSystem*>(jet.get())) n += gas->particlesBreathed();
    return n;
}
