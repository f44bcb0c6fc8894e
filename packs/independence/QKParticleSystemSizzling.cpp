/*
 * Builds particle systems from one particle file and scales their emission to the area they cover,
 * so large and small patches look equally dense. The rect and radius builders work out an area, go
 * through the area builder and then set the spawn shape; a null from a failed load passes straight
 * up through them. Size changes run as actions on the system itself, with start size and its
 * variance tweened side by side. Built systems are also noted in a shared weak list, which is
 * pruned whenever it is counted.
 */
#include "packs/independence/QKParticleSystemSizzling.h"

#include <algorithm>
#include <numbers>
#include <vector>
#include <string>

#include "core/HXParticleSystemsCache.h"
#include "engine/QKDirector.h"
#include "items/weapons/HXGunSprites.h"
#include "platform/Log.h"

namespace {
// Tweens one start-size property of the particle system it runs on.
class HXStartSizeTween : public QKActionInterval {
public:
    HXStartSizeTween(float d, bool variance, float to) : QKActionInterval(d), variance_(variance), to_(to) {}
    QK_PLAIN_ACTION_COPY(HXStartSizeTween)
    void startWithTarget(Object* target) override {
        QKActionInterval::startWithTarget(target);
        // The starting value is read when the action starts, not when it is built, so the tween
        // continues from whatever size the system has by then.
        if (auto* s = dynamic_cast<QKParticleSystem*>(target)) from_ = variance_ ? s->startSizeVar() : s->startSize();
    }
    void update(float t) override {
        auto* s = dynamic_cast<QKParticleSystem*>(target());
        if (!s) return;
        const float v = from_ + (to_ - from_) * t;
        if (variance_) s->setStartSizeVar(v);
        else s->setStartSize(v);
    }

private:
    bool variance_;
    float to_;
    float from_ = 0;
};
// Weak entries, so being listed here never keeps a system alive.
std::vector<WeakPtr<QKParticleSystem>>& madeSizzlings() {
    static std::vector<WeakPtr<QKParticleSystem>> list;
    return list;
}
}  // namespace

// Counting also prunes: entries whose system is gone or has no parent are erased, and what remains
// is the count.
unsigned QKParticleSystemSizzling::liveSizzles() {
    auto& list = madeSizzlings();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const WeakPtr<QKParticleSystem>& w) {
                                  Ptr<QKParticleSystem> s = w.lock();
                                  return !s || !s->parent();
                              }),
               list.end());
    return static_cast<unsigned>(list.size());
}

float QKParticleSystemSizzling::emissionRateForAreaDensityLifeScale(float area, float density, float life,
                                                                    float scale) {
    // Written as a negated test so that a NaN life is refused along with zero and negative ones,
    // before the division.
    if (!(life > 0)) return 0;
    const float k = scale == 1.0f ? 0.016f : 0.004f;
    // Dividing by life keeps the number of particles alive at once independent of how long each
    // lasts. Area 1000, density 1 and life 0.5 give 32 at scale 1 and 8 at any other scale.
    return density * area * k / life;
}

Ptr<QKParticleSystem> QKParticleSystemSizzling::createSizzlingSystemWithAreaAndColorDensityFactor(float area,
                                                                                                 qkColor4F color,
                                                                                                 float density) {
    Ptr<QKParticleSystem> system = HXParticleSystemsCache::systemWithFile(kFile);
    if (!system) {
        qkLogMissingResource(kFile);
        return nullptr;
    }
    if (!(system->life() > 0)) QKLogOnce(std::string("sizzle: ") + kFile + " gives its particles no life; it emits nothing");
    system->setEmissionRate(emissionRateForAreaDensityLifeScale(area, density, system->life(), qkContentScaleFactor()));
    system->setStartColor(color);
    // Prunes before the new system is listed; it has no parent yet, so pruning afterwards would
    // drop it at once.
    liveSizzles();
    madeSizzlings().push_back(system.get());
    return system;
}

Ptr<QKParticleSystem> QKParticleSystemSizzling::createSizzlingSystemInRectWithColorDensityFactor(const Rect& r,
                                                                                                qkColor4F color,
                                                                                                float density) {
    Ptr<QKParticleSystem> s =
        createSizzlingSystemWithAreaAndColorDensityFactor(r.size.width * r.size.height, color, density);
    if (!s) return nullptr;
    // The position is the centre and the variance half the size, reaching both ways: a 40 by 10
    // rect at (10, 20) gives centre (30, 25) and variance (20, 5).
    s->setPosition(Point(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2));
    s->setPosVar(Point(r.size.width / 2, r.size.height / 2));
    s->setPosRadius(0);
    return s;
}

// Leaves the position to the caller, unlike the rect builder. The point variance is zeroed so that
// the radius alone sets the spread.
Ptr<QKParticleSystem> QKParticleSystemSizzling::createSizzlingSystemWithRadiusWithColorDensityFactor(float radius,
                                                                                                    qkColor4F color,
                                                                                                    float density) {
    const double area = std::numbers::pi * static_cast<double>(radius) * static_cast<double>(radius);
    Ptr<QKParticleSystem> s = createSizzlingSystemWithAreaAndColorDensityFactor(static_cast<float>(area), color, density);
    if (!s) return nullptr;
    s->setPosVar(Point(0, 0));
    s->setPosRadius(radius);
    return s;
}

Ptr<QKFiniteTimeAction> QKParticleSystemSizzling::actionFadeToStartSizeStartSizeVarWithDuration(float size,
                                                                                                 float sizeVar,
                                                                                                 float duration) {
    return QKSpawn::actions(
        {make<HXStartSizeTween>(duration, false, size).get(), make<HXStartSizeTween>(duration, true, sizeVar).get()});
}

void QKParticleSystemSizzling::fadeToStartSizeStartSizeVarCallBackActionWithDuration(QKParticleSystem* system,
                                                                                     float size, float sizeVar,
                                                                                     QKFiniteTimeAction* callBack,
                                                                                     float duration) {
    if (!system) return;
    Ptr<QKFiniteTimeAction> fade = actionFadeToStartSizeStartSizeVarWithDuration(size, sizeVar, duration);
    // In sequence, the callback starts only once both size tweens have ended.
    if (callBack) system->runAction(QKSequence::actions({fade.get(), callBack}).get());
    else system->runAction(fade.get());
}

void QKParticleSystemSizzling::shrinkAway(QKParticleSystem* system) {
    fadeToStartSizeStartSizeVarCallBackAction(system, 0, 0, HXGunSprites::removeSelf().get());
}

void QKParticleSystemSizzling::swellIn(QKParticleSystem* system, float duration) {
    if (!system) return;
    // The target sizes must be read before they are zeroed, or the tween would run from 0 to 0. A
    // system with size 12 and variance 4 starts at nothing and climbs back to 12 and 4.
    const float size = system->startSize(), sizeVar = system->startSizeVar();
    system->setStartSize(0);
    system->setStartSizeVar(0);
    fadeToStartSizeStartSizeVarCallBackActionWithDuration(system, size, sizeVar, nullptr, duration);
    system->resetSystem();
}
