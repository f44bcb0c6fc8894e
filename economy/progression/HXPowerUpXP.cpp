/*
 * Shows earned experience as particles between the hit and the filled end of the experience bar.
 * activate() hangs a stopped particle system on the bar's node; each report large enough to show
 * moves that system to the current fill point and adds particles by hand. The system watches its
 * particles as their quads are written, ends those that reach the bar and lets the bar play its
 * arrival animation.
 */
#include "economy/progression/HXPowerUpXP.h"

#include <algorithm>
#include <cmath>

#include "character/NewGrumbo.h"
#include "core/HXGameScene.h"
#include "core/HXGlobalStatistic.h"
#include "economy/progression/HXExperienceBar.h"
#include "economy/progression/HXExperienceManager.h"
#include "economy/progression/HXPowerUpMoney.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "platform/Log.h"
#include "ui/HXMenuLayer.h"

namespace {
HXExperienceBar* bar() {
    HXGameScene* scene = HXGameScene::sharedGameScene();
    HXMenuLayer* menu = scene ? scene->menuLayer() : nullptr;
    return menu ? menu->experienceBar() : nullptr;
}
}  // namespace

// ---- the particles ----

unsigned HXPowerUpXPSystem::particlesForAmount(float amount) {
    // 0.1 gives 0.5 and is raised to 1 particle, 1.5 gives 7, and from 2 upwards it stays at 10.
    return static_cast<unsigned>(std::clamp(std::isfinite(amount) ? 5 * amount : 1.0f, 1.0f, 10.0f));
}

Point HXPowerUpXPSystem::experiencePosition() const {
    HXExperienceBar* b = bar();
    HXExperienceManager* m = HXGlobalStatistic::sharedStatistic()->experienceManager().manager();
    // Without a bar or a manager there is no fill point to work out, so the system stays where it
    // is.
    if (!b || !m || !b->experienceBarNode()) return position();
    const float fraction = HXExperienceManager::experiencePercentForCurrentLevelWithExperienceAndExperienceForNextLevel(
        m->level(), m->experience(), m->experienceForNextLevel());
    return b->experienceBarNode()->convertToNodeSpace(b->getExperiencePositionForPercent(fraction));
}

void HXPowerUpXPSystem::addExperienceAtPosition(float amount, Point q) {
    const Point at = experiencePosition();
    // The fill point moves as experience is credited, so it is looked up again for each burst. The
    // centre of gravity is relative to it: a fill point at (120, 10) and a hit at (300, 200) give
    // (180, 190).
    setPosition(at);
    setCenterOfGravity(q - at);
    setRadialAccel(-2500);
    setRadialAccelVar(500);
    for (unsigned n = particlesForAmount(amount); n > 0; --n) addParticle();
}

void HXPowerUpXPSystem::updateQuadWithParticleNewPositionNewRotation(sQKParticle* p, Point at, float rotation) {
    const float s = QKDirector::sharedDirector()->contentScaleFactor();
    // The height limit follows the content scale: 25 at scale 1, 50 at scale 2. The check of
    // timeToLive, which is then set to zero, keeps a particle from being counted or animated
    // twice.
    if (p->position.y < 25 * s && p->timeToLive > 0) {
        ++arrived_;
        p->timeToLive = 0;  // gone with this frame
        if (HXExperienceBar* b = bar()) b->startExperienceParticleAnimation();
    }
    QKParticleSystemQuad::updateQuadWithParticleNewPositionNewRotation(p, at, rotation);
}

// ---- the power-up ----

bool HXPowerUpXP::init() {
    type_ = 3;
    return true;
}

void HXPowerUpXP::activate() {
    Ptr<HXPowerUpXPSystem> system = make<HXPowerUpXPSystem>();
    Ptr<Dictionary> definition = QKFileCache::sharedFileCache()->dictionaryWithFile("PowerUpXPSystem.plist");
    if (definition && system->initWithDictionary(definition.get())) {
        system->stopSystem();
        HXExperienceBar* b = bar();
        // The bar's node is the system's owner; without it the system is gone when this block
        // ends, and later reports play only their bite effects.
        if (b && b->experienceBarNode()) b->experienceBarNode()->addChildZ(system.get(), 800);
        xpSystem_ = WeakPtr<HXPowerUpXPSystem>(system.get());
    } else {
        QKLogOnce("XP power-up: PowerUpXPSystem.plist is missing or broken; no particles are shown");
    }
    HXPowerUp::activate();
}

void HXPowerUpXP::deactivate() {
    if (Ptr<HXPowerUpXPSystem> system = xpSystem_.lock()) system->removeInactiveSystem();
    xpSystem_ = WeakPtr<HXPowerUpXPSystem>();
}

void HXPowerUpXP::addExperienceAtPosition(float xp, const b2Vec2& p) {
    if (NewGrumbo* grumbo = NewGrumbo::mainCharacter())
        if (grumbo->isKnockedOut()) return;
    experience_ += std::isfinite(xp) ? xp : 0;
    // Three reports of 0.004 add up to 0.012, and the third one shows a single particle for them
    // all. A value that is not finite adds nothing.
    if (experience_ <= 0.01f) return;
    const Point q(p.x * HXPTMRatio, p.y * HXPTMRatio);
    particlesShown_ += HXPowerUpXPSystem::particlesForAmount(experience_);
    if (Ptr<HXPowerUpXPSystem> system = xpSystem_.lock()) {
        // The hit in the bar's space, where the system lives.
        const Point world = q;
        system->addExperienceAtPosition(experience_, system->parent() ? system->parent()->convertToNodeSpace(world) : world);
    }
    addPowerUpXPBiteSystemAtPositon(q);
    addPowerUpXPBiteSpriteAtPosition(q);
    experience_ = 0;
}

void HXPowerUpXP::addExperienceWithContact(float xp, b2Contact* contact) {
    b2Vec2 at;
    // A contact without a point leaves the pending sum as it was.
    if (HXPowerUpContactPoint(contact, at)) addExperienceAtPosition(xp, at);
}

void HXPowerUpXP::addPowerUpXPBiteSystemAtPositon(Point points) { HXPowerUpBiteBurst("POWER-UP_XP_bite.plist", points); }
void HXPowerUpXP::addPowerUpXPBiteSpriteAtPosition(Point points) { HXPowerUpBiteGlow("FX_PowerUp_XP_glow.png", points); }

nlohmann::json HXPowerUpXP::dumpJson() const {
    Ptr<HXPowerUpXPSystem> system = xpSystem_.lock();
    return {{"experiencePending", experience_},
            {"particlesShown", particlesShown_},
            {"particlesInFlight", system ? system->particleCount() : 0u},
            {"particlesArrived", system ? system->arrived() : 0u}};
}
