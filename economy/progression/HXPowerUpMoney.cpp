/*
 * Turns payouts into bursts of coins on the game layer. activate() hangs an idle coin system
 * there, and payouts then come in through applyMoneyInPosition(), directly or by way of a contact.
 * They gather in money_ until the sum reaches one buck; the whole sum is then shown as coins and
 * bite effects, and money_ starts again at zero. The coin system is held weakly, so a payout
 * without one still counts and still plays its bite effects.
 */
#include "economy/progression/HXPowerUpMoney.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGameScene.h"
#include "core/HXParticleSystemsCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "ui/HXBucksLabel.h"
#include "ui/HXMenuLayer.h"

bool HXPowerUpContactPoint(b2Contact* contact, b2Vec2& point) {
    if (!contact || contact->GetManifold()->pointCount == 0) return false;
    b2WorldManifold world;
    contact->GetWorldManifold(&world);
    b2Vec2 a = world.points[0], b = world.points[1];
    // Box2D fills as many world points as the manifold has, so with a single point the second
    // entry is set before it is compared. Two points (3, 5) and (4, 2) give (4, 5).
    if (contact->GetManifold()->pointCount < 2) b = b2Vec2(0, 0);
    point = b2Vec2(std::max(a.x, b.x), std::max(a.y, b.y));
    return true;
}

// ---- the coins ----

unsigned HXPowerUpMoneySystem::coinsForAmount(float amount) {
    // 10 bucks give 3 coins, 1 buck is raised to 1 coin and 90 bucks are cut to 20. The finite
    // check comes first because a NaN would pass through the clamp and has no defined conversion
    // to unsigned.
    return static_cast<unsigned>(std::clamp(std::isfinite(amount) ? amount / 3 : 1.0f, 1.0f, 20.0f));
}

bool HXPowerUpMoneySystem::initWithTotalParticles(unsigned) { return HXConfettiSystem::initWithTotalParticles(kCapacity); }

void HXPowerUpMoneySystem::initParticle(sQKParticle* p) {
    HXConfettiSystem::initParticle(p);
    p->mode.A.tangentialAccel = (Random::unit() < 0.5f ? -1 : 1) * (100 + 900 * Random::unit());
    p->mode.A.radialAccel = -2 * (1000 + 1000 * Random::unit());
}

void HXPowerUpMoneySystem::update(float dt) {
    HXConfettiSystem::update(dt);
    sQKParticle* all = particles();
    for (unsigned i = 0; i < particleCount(); ++i) {
        sQKParticle& p = all[i];
        // A coin flies on its starting values until it has less than 3.6 s left. From then on its
        // radial pull grows by 4 % a call until it passes 8000 (from 3000 that takes 26 calls),
        // while the sideways pull falls to about 35 % in 10 calls, so the swirl straightens out.
        if (p.timeToLive >= 3.6f) continue;
        if (std::fabs(p.mode.A.radialAccel) < 8000) p.mode.A.radialAccel *= 1.04f;
        p.mode.A.tangentialAccel *= 0.9f;
    }
}

void HXPowerUpMoneySystem::addCoin() {
    if (isFull()) removeParticleAtIndex(0);
    addParticle();
}

void HXPowerUpMoneySystem::applyMoneyInPositionWithAngle(float amount, const b2Vec2& m, float angle) {
    const Point world(m.x * HXPTMRatio, m.y * HXPTMRatio);
    // The conversion depends on the system's own position, so the caller has to place the system
    // before it hands over the hit.
    setCenterOfGravity(parent() ? convertToNodeSpace(parent()->convertToWorldSpace(world)) : world);
    setAngle(angle);
    for (unsigned n = coinsForAmount(amount); n > 0; --n) addCoin();
}

// ---- the power-up ----

bool HXPowerUpMoney::init() {
    type_ = 2;
    return true;
}

void HXPowerUpMoney::activate() {
    Ptr<HXPowerUpMoneySystem> coins = make<HXPowerUpMoneySystem>();
    Ptr<Dictionary> definition = QKFileCache::sharedFileCache()->dictionaryWithFile("PowerUpMoneySystem.plist");
    if (definition && coins->initWithDictionary(definition.get())) {
        coins->setDontCollideGround(true);
        coins->stopSystem();
        // The layer keeps the system alive. Without a layer it goes when this block ends, and the
        // weak pointer then locks to null.
        if (HXGameLayer* layer = HXGameScene::sharedGameLayer()) layer->addChildZ(coins.get(), 800);
        moneySystem_ = WeakPtr<HXPowerUpMoneySystem>(coins.get());
    } else {
        QKLogOnce("money power-up: PowerUpMoneySystem.plist is missing or broken; no coins are shown");
    }
    HXPowerUp::activate();
}

void HXPowerUpMoney::deactivate() {
    if (Ptr<HXPowerUpMoneySystem> coins = moneySystem_.lock()) coins->removeInactiveSystem();
    moneySystem_ = WeakPtr<HXPowerUpMoneySystem>();
}

void HXPowerUpMoney::applyMoneyInPosition(float amount, const b2Vec2& p) {
    Ptr<HXPowerUpMoneySystem> coins = moneySystem_.lock();
    HXGameScene* scene = HXGameScene::sharedGameScene();
    HXMenuLayer* menu = scene ? scene->menuLayer() : nullptr;
    if (coins && menu && menu->bucksLabel())
        if (QKSprite* icon = menu->bucksLabel()->moneyIcon()) {
            const Point anchor = icon->anchorPointInPixels() - Point(icon->contentSize().width / 2, 0);
            const Point world = icon->convertToWorldSpace(anchor);
            coins->setPosition(coins->parent() ? coins->parent()->convertToNodeSpace(world) : world);
        }
    float angle = 90;
    if (NewGrumbo* grumbo = NewGrumbo::mainCharacter())
        if (b2Body* part = grumbo->getNearestGrumboPart(p)) {
            const b2Vec2 d = part->GetPosition() - p;
            // The half turn makes the coins leave away from the body part: a part to the right of
            // the hit gives atan2 = 0 and so 180 degrees, to the left. With no part, or one
            // exactly at the hit, they go straight up.
            if (d.x != 0 || d.y != 0) angle = std::atan2(d.y, d.x) * 180 / std::numbers::pi_v<float> + 180;
        }
    money_ += std::isfinite(amount) ? amount : 0;
    // Three payouts of 0.4 stop here at 0.4 and 0.8; the third makes 1.2 and shows one coin. The
    // 0.2 above the buck is spent with it, not carried over.
    if (money_ < 1) return;
    coinsShown_ += HXPowerUpMoneySystem::coinsForAmount(money_);
    if (coins) coins->applyMoneyInPositionWithAngle(money_, p, angle);
    const Point points(p.x * HXPTMRatio, p.y * HXPTMRatio);
    addBiteSystemAtPositon(points);
    addBiteSpriteAtPosition(points);
    money_ = 0;
}

void HXPowerUpMoney::applyMoneyWithContact(float amount, b2Contact* contact) {
    b2Vec2 at;
    // A contact without a point drops the payout; it is not added to money_ either.
    if (HXPowerUpContactPoint(contact, at)) applyMoneyInPosition(amount, at);
}

// A burst of the file at a point of the game layer, gone when finished.
static void biteBurst(const char* file, Point at) { HXPowerUpBurstOnGameLayer(file, at, 800); }

// A glow that grows in, then grows on while it fades, and goes.
void HXPowerUpBiteGlow(const char* frame, Point at) {
    HXGameLayer* layer = HXGameScene::sharedGameLayer();
    Ptr<QKSprite> glow = layer ? QKSprite::spriteWithSpriteFrameName(frame) : nullptr;
    if (!glow) return;
    glow->setPosition(at);
    glow->setScale(0);
    layer->addChildZ(glow.get(), 790);
    // The glow reaches full size after 0.25 s, doubles while fading until 0.5 s, and then takes
    // itself off the layer.
    glow->runAction(QKSequence::actions({QKScaleTo::actionWithDurationScale(0.25f, 1.0f).get(),
                                         QKSpawn::actions({QKScaleTo::actionWithDurationScale(0.25f, 2.0f).get(), QKFadeOut::actionWithDuration(0.25f).get()}).get(),
                                         QKCallBlockN::actionWithBlock([](Object* t) { static_cast<QKNode*>(t)->removeFromParentAndCleanup(true); }).get()})
                        .get());
}

void HXPowerUpBiteBurst(const char* file, Point at) { biteBurst(file, at); }

void HXPowerUpMoney::addBiteSystemAtPositon(Point points) { biteBurst("POWER-UP_Bucks_bite.plist", points); }
void HXPowerUpMoney::addBiteSpriteAtPosition(Point points) { HXPowerUpBiteGlow("FX_PowerUp_BUCKS_glow.png", points); }

nlohmann::json HXPowerUpMoney::dumpJson() const {
    Ptr<HXPowerUpMoneySystem> coins = moneySystem_.lock();
    return {{"moneyPending", money_}, {"coinsShown", coinsShown_}, {"coinsInFlight", coins ? coins->particleCount() : 0u}};
}
