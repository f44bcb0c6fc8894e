#include "economy/progression/HXPowerUpImmortality.h"

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGameLayer.h"
#include "core/HXGameScene.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXParticleSystemsCache.h"
#include "economy/progression/HXPowerUpManager.h"
#include "economy/progression/HXPowerUpMenu.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKBlend.h"
#include "engine/QKDirector.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKScheduler.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteBatchNode.h"
#include "engine/HXWorldGlobals.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"

namespace {
constexpr const char* kTriggerKey = "HXPowerUpImmortality.trigger";
constexpr const char* kWakeKey = "HXPowerUpImmortality.wake";
constexpr qkColor3B kGreen{15, 195, 15};
HXGameLayer* gameLayer() {
    HXGameScene* scene = HXGameScene::sharedGameScene();
    return scene ? scene->gameLayer() : nullptr;
}
float cs() { return QKDirector::sharedDirector()->contentScaleFactor(); }
float r() { return Random::unit(); }
void burst(const std::string& file, Point at) { HXPowerUpBurstOnGameLayer(file, at, 200); }
// Runs once after a delay on the shared scheduler (a later call of the same key replaces it).
void after(const char* key, Object* target, float delay, std::function<void()> f) {
    QKScheduler* scheduler = QKScheduler::sharedScheduler();
    scheduler->unscheduleBlockForKeyTarget(key, target);
    scheduler->scheduleBlockForKeyTargetIntervalPaused(key, target, delay, false, [key, target, f](float) {
        QKScheduler::sharedScheduler()->unscheduleBlockForKeyTarget(key, target);
        f();
    });
}
}  // namespace

// The centre drops the observation with this object.
HXPowerUpImmortality::~HXPowerUpImmortality() {
    QKScheduler::sharedScheduler()->unscheduleBlockForKeyTarget(kTriggerKey, this);
    QKScheduler::sharedScheduler()->unscheduleBlockForKeyTarget(kWakeKey, this);
}

bool HXPowerUpImmortality::init() {
    type_ = 6;
    NotificationCenter::defaultCenter().addObserver(this, kGrumboKnockoutNotification, [this](Notification*) { grumboWasKilled(); });
    grumboWasKilled();
    return true;
}

bool HXPowerUpImmortality::immortalityDisabled() const {
    if (auto* manager = dynamic_cast<HXPowerUpManager*>(delegate())) return manager->immortalityDisable();
    HXPowerUpManager* slot = HXGlobalStatistic::sharedStatistic()->powerUpManager().manager();
    return slot && slot->immortalityDisable();
}

void HXPowerUpImmortality::grumboWasKilled() {
    if (immortalityDisabled()) return;
    WeakPtr<HXPowerUpImmortality> weak(this);
    after(kTriggerKey, this, kTriggerDelay, [weak] {
        if (Ptr<HXPowerUpImmortality> self = weak.lock()) self->wakeUpGrumbo();
    });
}

void HXPowerUpImmortality::wakeUpGrumbo() {
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    if (!grumbo || !grumbo->isKnockedOut()) return;
    ++wakeUpCalls_;
    adrenalinWakeUpGrumbo();
    NotificationCenter::defaultCenter().postNotificationName(kPowerUpImmortalityCallWakeUp);
}

void HXPowerUpImmortality::adrenalinWakeUpGrumbo() {
    ++shots_;
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    b2Body* trunk = grumbo ? grumbo->getPartBodyForType(0) : nullptr;
    wakeUpAnimationPosition_ = trunk ? Point(trunk->GetPosition().x * HXPTMRatio, trunk->GetPosition().y * HXPTMRatio)
                                     : QKDirector::sharedDirector()->winCenter();
    burst("POWER-UP_Adrenalin_EXPLODE_2.plist", QKDirector::sharedDirector()->winCenter());
    HXAudioPlayer::sharedPlayer()->playSystemSound("grumbo_adrenalin_wakeup.wav");
    WeakPtr<HXPowerUpImmortality> weak(this);
    after(kWakeKey, this, kWakeDelay, [weak] {
        Ptr<HXPowerUpImmortality> self = weak.lock();
        if (!self) return;
        self->grumboSplashAnimation();
        if (NewGrumbo* g = NewGrumbo::mainCharacter())
            if (g->isKnockedOut()) g->wakeUp();
    });
}

void HXPowerUpImmortality::grumboSplashAnimation() {
    const Point p = wakeUpAnimationPosition_;
    shakeScreen();
    startFlareAnimationWithPosition(p);
    startGrumboExplodeAnimationWithPosition(p);
    if (HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache())
        if (QKSpriteBatchNode* batch = batches->getNodeForFile(HXPowerUpMenu::kCirclesImage)) {
            batch->setBlendType(QKBlendAdditive);
            HXGameLayer* layer = gameLayer();
            HXPowerUpMenu::burstCirclesInBatch(batch, layer ? layer->convertToWorldSpace(p) : p, kGreen, 22.0f, 5.6f, 1.2f, 1.8f);
        }
    HXAudioPlayer::sharedPlayer()->playSystemSound("thunder_1.wav");
}

void HXPowerUpImmortality::shakeScreen() {
    const float s = cs();
    if (HXGameLayer* layer = gameLayer())
        layer->addShakeWithAmplitudeAndDampTime(Point(10 * s * (2 * r() - 1), 10 * s * (2 * r() - 1)), 0.3f);
}

void HXPowerUpImmortality::startFlareAnimationWithPosition(Point p) {
    HXGameLayer* layer = gameLayer();
    Ptr<QKSprite> flare = layer ? QKSprite::spriteWithFile("Flare.png") : nullptr;
    if (!flare) return;
    flare->setScale(0.1f);
    flare->setOpacity(0);
    flare->setBlendType(QKBlendAdditive);
    flare->setColor(kGreen);
    flare->setRotation(360 * r() - 180);
    flare->setPosition(p);
    layer->addChildZ(flare.get(), 700);
    auto turn = [] { return QKRotateBy::actionWithDurationAngle(0.1f, 360 * r() - 180); };
    auto flash = [&] {
        return QKSequence::actions({QKSpawn::actions({QKFadeTo::actionWithDurationOpacity(0.1f, 255).get(), QKScaleTo::actionWithDurationScale(0.1f, 5.0f).get(), turn().get()}).get(),
                                    QKSpawn::actions({QKFadeTo::actionWithDurationOpacity(0.1f, 200).get(), QKScaleTo::actionWithDurationScale(0.1f, 3.0f).get(), turn().get()}).get()});
    };
    flare->runAction(QKSequence::actions({flash().get(), flash().get(),
                                          QKSpawn::actions({QKFadeOut::actionWithDuration(0.1f).get(), QKScaleTo::actionWithDurationScale(0.1f, 0).get()}).get(),
                                          QKCallBlockN::actionWithBlock([](Object* t) { static_cast<QKNode*>(t)->removeFromParentAndCleanup(true); }).get()})
                         .get());
}

void HXPowerUpImmortality::startGrumboExplodeAnimationWithPosition(Point p) {
    burst("POWER-UP_Adrenalin_EXPLODE_0.plist", p);
    burst("POWER-UP_Adrenalin_EXPLODE_1.plist", p);
}

nlohmann::json HXPowerUpImmortality::dumpJson() const { return {{"shots", shots_}, {"wakeUpCalls", wakeUpCalls_}}; }
