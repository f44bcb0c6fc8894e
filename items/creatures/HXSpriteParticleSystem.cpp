/*
 * Emits wasps as child nodes and moves them with its own particle arithmetic. The live records are
 * packed at the front of particles_, in slots 0 to particleCount_ - 1; addParticle fills the next
 * slot and removeParticleAt closes gaps, so an index is good only until the next removal. update
 * drives it all: preStep, births, state changes, ageing, motion, then postStep. setCenterOfGravity
 * and setHiveSpeed feed it between frames, and the hive speed and the new-target flag are used up
 * by one full update.
 */
#include "items/creatures/HXSpriteParticleSystem.h"

#include <cmath>

#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

namespace {
float r11() { return Random::minusOneToOne(); }

float length(Point p) { return std::hypot(p.x, p.y); }
}  // namespace

HXSpriteParticleSystem::HXSpriteParticleSystem() = default;

HXSpriteParticleSystem::~HXSpriteParticleSystem() {
    for (int i = 0; i < particleCount_; ++i) particles_[static_cast<size_t>(i)].wasp = nullptr;
}

bool HXSpriteParticleSystem::init() {
    QKLogLine("Particle.init shall not be called. Use initWithTotalParticles instead.");
    return false;
}

bool HXSpriteParticleSystem::initWithFile(const std::string& file) {
    const std::string path = QKFileUtils::fullPathFromRelativePathShared(file);
    Value v = path.empty() ? Value() : plist::readFile(path);
    if (!v.dictionary()) {
        QKLogLine("HXSpriteParticleSystem: no emitter list " + file + "; the swarm stays empty");
        // A missing or unreadable list still initialises successfully: the empty dictionary gives
        // capacity 0 and rate 0, so callers get a working system without wasps.
        Ptr<Dictionary> none = Dictionary::create();
        return initWithDictionary(none.get());
    }
    return initWithDictionary(v.dictionary());
}

bool HXSpriteParticleSystem::initWithDictionary(const Dictionary* d) {
    if (!d) return false;
    const int n = d->intValueForKeyDefaultValue("maxParticles", 0);
    // Has to come before the keys are read, because it resets the emitter mode and sizes the
    // records.
    if (!initWithTotalParticles(n)) return false;
    if (n <= 0 && d->count() > 0) QKLogLine("HXSpriteParticleSystem: maxParticles is 0; the swarm never emits");
    auto f = [d](const char* key) { return d->floatValueForKeyDefaultValue(key, 0); };
    angle_ = f("angle");
    angleVar_ = f("angleVariance");
    duration_ = f("duration");
    startSize_ = f("startParticleSize");
    startSizeVar_ = f("startParticleSizeVariance");
    endSize_ = f("finishParticleSize");
    endSizeVar_ = f("finishParticleSizeVariance");
    setPosition(Point(f("sourcePositionx"), f("sourcePositiony")));
    posVar_ = Point(f("sourcePositionVariancex"), f("sourcePositionVariancey"));
    emitterMode_ = d->intValueForKeyDefaultValue("emitterType", 0);
    if (emitterMode_ == kModeGravity) {
        gravity_ = Point(f("gravityx"), f("gravityy"));
        speed_ = f("speed");
        speedVar_ = f("speedVariance");
        radialAccel_ = f("radialAcceleration");
        radialAccelVar_ = f("radialAccelVariance");
        tangentialAccel_ = f("tangentialAcceleration");
        tangentialAccelVar_ = f("tangentialAccelVariance");
    } else if (emitterMode_ == kModeRadius) {
        startRadius_ = f("maxRadius");
        startRadiusVar_ = f("maxRadiusVariance");
        endRadius_ = f("minRadius");
        endRadiusVar_ = 0;
        rotatePerSecond_ = f("rotatePerSecond");
        rotatePerSecondVar_ = f("rotatePerSecondVariance");
    }
    // The rate below fills the capacity once per mean lifetime: 20 wasps living 4 s give 5 births
    // a second.
    life_ = f("particleLifespan");
    lifeVar_ = f("particleLifespanVariance");
    // No lifetime gives no rate (rather than a division by zero).
    emissionRate_ = life_ > 0 ? static_cast<float>(totalParticles_) / life_ : 0;
    return true;
}

bool HXSpriteParticleSystem::initWithTotalParticles(int n) {
    if (n < 0) n = 0;
    particles_.assign(static_cast<size_t>(n), sQKParticleSprite{});
    totalParticles_ = n;
    // update sets this flag only after its emission step, so the first update after initialisation
    // gives birth to nothing.
    active_ = false;
    positionType_ = 0;
    emitterMode_ = kModeGravity;
    autoRemoveOnFinish_ = false;
    infinityLife_ = false;
    isNewTarget_ = false;
    scheduleUpdateWithPriority(1);
    if (n == 0 && particles_.empty()) QKLogLine("HXSpriteParticleSystem: a swarm of no wasps");
    return true;
}

bool HXSpriteParticleSystem::addParticle() {
    if (isFull()) return false;
    // The record is filled before the count rises, so the loops over live records do not meet a
    // half-made one.
    initParticle(particles_[static_cast<size_t>(particleCount_)]);
    ++particleCount_;
    return true;
}

void HXSpriteParticleSystem::initParticle(sQKParticleSprite& p) {
    p.timeToLive = std::max(0.0f, life_ + lifeVar_ * r11());
    p.pos = centerOfGravity_ + Point(posVar_.x * r11(), posVar_.y * r11());
    p.startPos = position();
    p.wasp = make<HXWasp>();
    p.wasp->initWithBathNodePosition(batch_, p.pos);
    addChildZ(p.wasp.get(), 1);
    p.size = std::max(0.0f, startSize_ + startSizeVar_ * r11());
    // An end size of -1 means that the size stays as it was at birth; the end radius below follows
    // the same convention.
    p.deltaSize = endSize_ == -1 ? 0 : (std::max(0.0f, endSize_ + endSizeVar_ * r11()) - p.size) / p.timeToLive;
    p.rotation = startSpin_ + startSpinVar_ * r11();
    p.deltaRotation = (endSpin_ + endSpinVar_ * r11() - p.rotation) / p.timeToLive;
    const float a = (angle_ + angleVar_ * r11()) * kAngleDegToRad;
    if (emitterMode_ == kModeRadius) {
        p.radius = startRadius_ + startRadiusVar_ * r11();
        p.deltaRadius = endRadius_ == -1 ? 0 : (endRadius_ + endRadiusVar_ * r11() - p.radius) / p.timeToLive;
        p.angle = a;
        // Stored in radians per second despite the field's name, since update feeds the angle
        // straight to cos and sin.
        p.degreesPerSecond = (rotatePerSecond_ + rotatePerSecondVar_ * r11()) * kAngleDegToRad;
    } else {
        const float s = speed_ + speedVar_ * r11();
        p.dir = Point(s * std::cos(a), s * std::sin(a));
        p.radialAccel = radialAccel_ + radialAccelVar_ * r11();
        p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * r11();
    }
}

void HXSpriteParticleSystem::setCenterOfGravity(Point c) {
    const Point d = c - centerOfGravity_;
    for (int i = 0; i < particleCount_; ++i) particles_[static_cast<size_t>(i)].pos += d;
    centerOfGravity_ = c;
}

void HXSpriteParticleSystem::setHiveSpeed(Point v) {
    hiveSpeed_ = v;
    // A speed of (300, 300) has length 424, which sets the flag at scale 1 but not at other
    // scales. The flag is only raised here; update lowers it.
    const float limit = qkContentScaleFactor() == 1 ? 400.0f : 700.0f;
    if (length(v) > limit) isNewTarget_ = true;
}

void HXSpriteParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

void HXSpriteParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    // Live wasps are not removed at once. update drops such a record when it finds its wasp flying
    // in the swarm, so one that is away goes after it rejoins.
    for (int i = 0; i < particleCount_; ++i) particles_[static_cast<size_t>(i)].timeToLive = 0;
}

// Fills the gap with the last live record: with 5 live, removing index 1 moves record 4 there.
// Order is not kept, and a loop must look at the same index again afterwards.
void HXSpriteParticleSystem::removeParticleAt(int index) {
    sQKParticleSprite& p = particles_[static_cast<size_t>(index)];
    if (p.wasp) removeChildCleanup(p.wasp.get(), true);
    p.wasp = nullptr;
    const int last = particleCount_ - 1;
    if (index != last) {
        p = particles_[static_cast<size_t>(last)];
        // The spare slot must not keep a second reference to the wasp that has just moved.
        particles_[static_cast<size_t>(last)].wasp = nullptr;
    }
    --particleCount_;
}

std::vector<int> HXSpriteParticleSystem::waspsPerState() const {
    std::vector<int> counts(9, 0);
    for (int i = 0; i < particleCount_; ++i)
        if (const HXWasp* w = particles_[static_cast<size_t>(i)].wasp.get())
            if (w->currentState() >= 1 && w->currentState() <= 8) ++counts[static_cast<size_t>(w->currentState())];
    return counts;
}

void HXSpriteParticleSystem::update(float dt) {
    // removeFromParentWithCleanup below may drop the last outside reference while this method is
    // still running.
    Ptr<HXSpriteParticleSystem> keep(this);
    preStep(dt);
    if (active_ && emissionRate_ != 0) {
        emitCounter_ += dt;
        if (particleCount_ < totalParticles_) {
            // Despite the name this is the time between births. At 5 a second it is 0.2 s, so a
            // counter of 0.45 gives two births and keeps 0.05. The counter also runs while the
            // swarm is full, so a freed slot can be refilled at once.
            const float rate = 1.0f / emissionRate_;
            while (particleCount_ < totalParticles_ && emitCounter_ > rate) {
                addParticle();
                emitCounter_ -= rate;
            }
        }
        elapsed_ += dt;
        // A duration of -1 emits without end.
        if (duration_ != -1 && elapsed_ > duration_) stopSystem();
    }
    active_ = true;

    // Wasps already on their way back are counted first, so they use up part of the share allowed
    // below. With 10 wasps and none flying back, a new target sends three.
    int flyingBack = 0;
    for (int i = 0; i < particleCount_; ++i)
        if (HXWasp* w = particles_[static_cast<size_t>(i)].wasp.get())
            if (w->currentState() == HXWasp::kStateToHive) ++flyingBack;

    const float scale = qkContentScaleFactor();
    for (particleIdx_ = 0; particleIdx_ < particleCount_;) {
        sQKParticleSprite& p = particles_[static_cast<size_t>(particleIdx_)];
        HXWasp* w = p.wasp.get();
        if (!w) {
            ++particleIdx_;
            continue;
        }
        if (isNewTarget_ && w->currentState() != HXWasp::kStateWander &&
            static_cast<double>(flyingBack) < 0.3 * static_cast<double>(particleCount_)) {
            w->setCurrentState(HXWasp::kStateToHive);
            ++flyingBack;
        }
        const Point at = w->waspNode() ? w->waspNode()->position() : Point(0, 0);
        if (length(at - centerOfGravity_) < kRejoinDistance * scale && w->currentState() == HXWasp::kStateWander)
            w->setCurrentState(HXWasp::kStateInSwarm);
        // Given before the state test, so that wasps outside the swarm also learn where their
        // moving place is.
        w->setHivePosition(p.pos);
        // Wasps outside the swarm neither age nor follow the emitter rules; their records wait
        // unchanged until they rejoin.
        if (w->currentState() != HXWasp::kStateInSwarm) {
            ++particleIdx_;
            continue;
        }
        if (!infinityLife_) p.timeToLive -= dt;
        // Written as a negation so that a lifetime that is not a number also ends the wasp.
        if (!(p.timeToLive > 0)) {
            removeParticleAt(particleIdx_);
            if (particleCount_ == 0 && autoRemoveOnFinish_) {
                unscheduleUpdate();
                removeFromParentWithCleanup();
                return;
            }
            // The index stays put, because removeParticleAt may have moved another record into it.
            continue;
        }
        if (emitterMode_ == kModeRadius) {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = Point(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
        } else {
            // The radial direction stays zero for a wasp exactly on the centre, which avoids a
            // division by zero.
            Point radial(0, 0);
            if (p.pos.x != 0 || p.pos.y != 0) {
                const Point r = p.pos - centerOfGravity_;
                const float l = length(r);
                if (l > 0) radial = r / l;
            }
            // The radial direction turned by 90 degrees counterclockwise.
            const Point tangential(-radial.y, radial.x);
            p.dir += (gravity_ + radial * p.radialAccel + tangential * p.tangentialAccel) * dt;
            p.pos += p.dir * dt;
            // The hive's own movement is added, so that wasps carried along by a drag face the way
            // they really travel.
            if (w->waspNode()) w->waspNode()->setFlipRelativeX(p.dir.x + hiveSpeed_.x > 0);
        }
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        w->setNewPos(p.pos);
        ++particleIdx_;
    }
    hiveSpeed_ = Point(0, 0);
    isNewTarget_ = false;
    postStep();
}
