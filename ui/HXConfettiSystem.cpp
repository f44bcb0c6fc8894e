/*
 * Runs the life of a confetti piece on top of the quad particle system. Loading the particle file
 * finds which frame is the back; initParticle() then gives a piece its front, size, shade and
 * starting flip in the particle's free floats. preStep() advances the flip, decides landings and
 * starts the fade-out, and the quad update reads the same floats to choose the side and squash the
 * height. The flip cosine links the two: its sign picks the side and its size is the visible
 * height.
 */
#include "ui/HXConfettiSystem.h"

#include <cmath>

#include "core/HXGameScene.h"
#include "core/HXPhysicsWorld.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXConfettiSystem, QKParticleSystem);

namespace {

// A random number in [0, 1) from a 32-bit random integer.
float random01() { return static_cast<float>(Random::next32()) * 2.3283064e-10f; }
}  // namespace

Ptr<HXConfettiSystem> HXConfettiSystem::confettiWithFile(const std::string& file) {
    auto c = make<HXConfettiSystem>();
    if (!c->initWithFile(file)) return nullptr;
    return c;
}

void HXConfettiSystem::setValuesFromDictionary(const Dictionary* dict) {
    QKParticleSystemQuad::setValuesFromDictionary(dict);
    const Array* frames = dict ? dict->objectForKey("spriteFrame").array() : nullptr;
    if (!frames || spriteFrames().size() < 2)
        QKLog("confetti: %zu frame(s) in the particle file; every piece shows one picture on both sides",
              spriteFrames().size());
    findBackIndex(frames);
}

void HXConfettiSystem::setDisplayFrameNames(const Array* entries) {
    QKParticleSystemQuad::setDisplayFrameNames(entries);
    findBackIndex(entries);
}

// The entries become frames in order, skipping those that make none (an unknown name,
// an entry of another kind): the back's index counts only the ones kept.
void HXConfettiSystem::findBackIndex(const Array* entries) {
    // Without a back entry the index stays 0, so frame 0 serves as the back. For a list of a known
    // name, an unknown name and the back's name the result is 1, since the unknown one is not
    // counted. A dictionary entry counts whatever its name.
    backIndex_ = 0;
    if (!entries) return;
    uint32_t index = 0;
    for (const Value& e : entries->items()) {
        std::string name;
        bool makesFrame = false;
        if (const Dictionary* d = e.dictionary()) {
            name = d->stringValueForKeyDefaultValue("name", "");
            makesFrame = true;
        } else if (e.isString()) {
            name = e.str();
            makesFrame = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name) != nullptr;
        }
        if (!makesFrame) continue;
        if (name == kBackFrameName) {
            backIndex_ = index;
            return;
        }
        ++index;
    }
}

float HXConfettiSystem::flipSpeedForDirection(Point direction) const {
    // The result is in radians per second and grows with the flying speed: half a turn takes 15 to
    // 30 points of travel, drawn anew on every call. At 150 points per second and scale 1 that is
    // 5 to 10 half-turns a second; a piece at rest gets 0.
    const float speed = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    return kAnglePi * speed / (qkContentScaleFactor() * 75 * (0.2f + 0.2f * random01()));
}

float HXConfettiSystem::groundLine() const {
    if (!std::isnan(groundLineOverride_)) return groundLineOverride_;
    HXGameScene* scene = HXGameScene::sharedGameScene();
    HXPhysicsWorld* world = scene ? scene->physicsWorld() : nullptr;
    // The override is NaN at this point, so a scene without a physics world means no ground.
    if (!world) return groundLineOverride_;
    return world->groundHeight() * qkContentScaleFactor() * 15;
}

void HXConfettiSystem::initParticle(sQKParticle* p) {
    QKParticleSystemQuad::initParticle(p);
    const auto n = static_cast<uint32_t>(spriteFrames().size());
    uint32_t i = 0;
    if (n > 0) {
        i = Random::next32() % n;
        // The back is not dealt as a front: the draw moves to the next frame, or to 0 after the
        // last. With 4 frames and the back at 3, a draw of 3 becomes 0. With a single frame, that
        // frame is used for both sides.
        if (i == backIndex_) i = (i + 1 < n) ? i + 1 : 0;
    }
    p->frameIndex = i;
    p->deltaSize = 0;

    // The place in the particle array sets size and brightness together, so the pointer must lie
    // inside that array. In a pool of 100, particle 0 has v = -1, size × 0.7 and shade 0.6;
    // particle 50 has v = 0, size × 1 and shade 0.8.
    const auto k = static_cast<float>(p - particles());
    const float v = (k / static_cast<float>(totalParticles_) - 0.5f) * 2;
    p->size *= 1 + 0.3f * v;
    const float shade = 0.6f + 0.4f * (v + 1) / 2;
    // The change and final colours are shaded along with the current one, so that a colour change
    // from the file keeps its proportions. Alpha is left alone.
    for (qkColor4F* c : {&p->color, &p->deltaColor, &p->finalColor}) {
        c->r *= shade;
        c->g *= shade;
        c->b *= shade;
    }

    float flipSpeed = flipSpeedForDirection(p->mode.A.direction);
    if (2 * random01() - 1 < 0) flipSpeed = -flipSpeed;
    const float angle = (2 * random01() - 1) * kAnglePi;
    float* f = p->otherData.f;
    f[kFlipSpeed] = flipSpeed;
    f[kFlipAngle] = angle;
    f[kFlipCos] = std::cos(angle);
    f[kLanded] = 0;
    f[kLandX] = f[kLandY] = 0;
}

void HXConfettiSystem::preStep(float dt) {
    const float ground = groundLine();
    for (unsigned i = 0; i < particleCount_; ++i) {
        sQKParticle& p = particles_[i];
        float* f = p.otherData.f;
        bool flattened = false;
        // A piece below the line has a one in three chance per step of landing, which spreads the
        // resting places over a band instead of a single row.
        if (!std::isnan(ground) && p.position.y < ground && f[kLanded] == 0 && Random::next32() % 3 == 0) {
            f[kLandX] = p.position.x;
            f[kLandY] = p.position.y;
            const float c = 0.4f + 0.1f * random01();
            // The sign is kept so that the side in view does not switch on landing; the piece lies
            // at 0.4 to 0.5 of its height. With dontCollideGround_ set, this lasts for one step
            // and the flip then goes on.
            f[kFlipCos] = f[kFlipCos] >= 0 ? c : -c;
            if (!dontCollideGround_) f[kLanded] = 1;
            flattened = true;
        }
        if (f[kLanded] != 0) {
            p.mode.A.direction = Point();
            p.endRotation = p.deltaRotation = 0;
            f[kFlipSpeed] = 0;
        } else if (!flattened) {
            f[kFlipAngle] += dt * f[kFlipSpeed];
            f[kFlipCos] = std::cos(f[kFlipAngle]);
            f[kFlipSpeed] = flipSpeedForDirection(p.mode.A.direction);
        }
        // A piece whose alpha is not already changing fades out over its last second. With alpha
        // 0.8 and 0.8 s left the change is -1 per second, and 0 - (-1 × 0.8) gives 0.8 again, so
        // the fade starts without a jump. The test for more than 0 also keeps the division valid.
        if (p.timeToLive < 1 && p.timeToLive > 0 && p.deltaColor.a == 0) {
            const float t = p.timeToLive;
            p.deltaColor = {-p.color.r / t, -p.color.g / t, -p.color.b / t, -p.color.a / t};
            p.finalColor = {0, 0, 0, 0};  // the colour is final − change × life left
        }
    }
    // The first particle stands for the whole burst: once it is slower than 105 points per second,
    // the damping drops to 2. As 2 is not above 3, this does not repeat until the damping is
    // raised again.
    if (needDampingReset_ && particleCount_ > 0 && speedDamping_ > 3) {
        const Point d = particles_[0].mode.A.direction;
        if (std::sqrt(d.x * d.x + d.y * d.y) < 105 * qkContentScaleFactor()) speedDamping_ = 2;
    }
}

void HXConfettiSystem::updateQuadWithParticleNewPositionNewRotation(sQKParticle* p, Point P, float rho) {
    if (particleIdx_ >= totalParticles_) return;
    const float* f = p->otherData.f;
    // The stored position returns to the landing point on each quad update, so movement added in
    // between cannot build up.
    if (f[kLanded] != 0) {
        p->position = Point(f[kLandX], f[kLandY]);
        p->rotation = 0;
    }
    // The quads are this system's own storage; the base hands them out read-only.
    qkV2F_C4F_T2F_Quad& q = const_cast<qkV2F_C4F_T2F_Quad*>(quads())[particleIdx_];
    q.bl.colors = q.br.colors = q.tl.colors = q.tr.colors = p->color;

    const float c = f[kFlipCos];
    const qkSpriteFrameCahcedInfo& front = cachedInfoForFrame(p->frameIndex);
    // A cosine above 0 shows the piece's own frame, otherwise the common back. Each frame brings
    // its own corner offsets, so the quad's shape changes together with the picture.
    const qkSpriteFrameCahcedInfo& g = c > 0 ? front : cachedInfoForFrame(backIndex_);
    if (spriteFrames().size() > 1 || isXFlipRandom_ || isYFlipRandom_)
        qkSetParticleQuadTexCoords(q, g.texQuad, p->flipX, p->flipY);
    // Rotation is given in clockwise degrees, hence the minus sign: at 90 a corner on the right of
    // the centre ends up below it.
    const float theta = -rho * kAnglePi / 180;
    const float k = std::cos(theta) * p->size, s = std::sin(theta) * p->size;
    const float x1 = g.lowerLeft.x, x2 = g.upperRight.x;
    // The flip scales the height only, before the rotation: a cosine of 0.5 gives half the height,
    // 0 a line, and a negative one turns the picture upside down.
    const float y1 = g.lowerLeft.y * c, y2 = g.upperRight.y * c;
    q.bl.vertices = {P.x + k * x1 - s * y1, P.y + s * x1 + k * y1};
    q.br.vertices = {P.x + k * x2 - s * y1, P.y + s * x2 + k * y1};
    q.tl.vertices = {P.x + k * x1 - s * y2, P.y + s * x1 + k * y2};
    q.tr.vertices = {P.x + k * x2 - s * y2, P.y + s * x2 + k * y2};
}
