/*
 * A hammer whose hard hits call down lightning once it has charged. Contact handling leads to
 * hitGrumboWithFixture, which sets the bounce and the shake and, when charged, starts
 * hitGrumboWithLightning; that resets the timer which update counts up. While m_isLightning is
 * set, further hits also pin the doll through holdGrumbo. stopLightnings ends the strike by
 * removing the bolts, the pin and the dimmed background, and runs both on a delay and on removal
 * from the cache.
 */
#include "items/traps/HXTorsHammer.h"

#include "character/HXGrumboDamageHandler.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGameLayer.h"
#include "core/HXGameScene.h"
#include "core/HXGlobalStatistic.h"
#include "damage/HXElectroShockEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKBlend.h"
#include "engine/QKFileUtils.h"
#include "items/traps/HXElectricTraps.h"
#include "items/traps/HXLightning.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXTorsHammer, HXSimpleObject);

namespace {
constexpr int kHammerBoltZ = 1000;
}

bool HXTorsHammer::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(dict, position)) return false;
    m_lightnings.clear();
    m_spesialEffectTimer = kStrikeTime;
    dump_ = StateDumpEntry("traps", "hammer", [this] {
        nlohmann::json j;
        j["timer"] = m_spesialEffectTimer;
        // The same test that hitGrumboWithFixture uses to allow a strike.
        j["charged"] = m_spesialEffectTimer > kChargeTime;
        j["striking"] = m_isLightning;
        nlohmann::json bolts = nlohmann::json::array();
        for (const auto& l : m_lightnings)
            bolts.push_back({{"guide", l->guideVerts().count}, {"points", l->boltVerts().count},
                             {"bolts", l->boltsCount()}, {"opacity", l->opacity()}});
        j["bolts"] = bolts;
        j["pinned"] = HXElectricTraps::isLiveJoint(m_grumboJoint);
        j["strikes"] = strikes_;
        j["shakes"] = shakes_;
        j["pins"] = pins_;
        if (b2Fixture* f = objBody_ ? objBody_->GetFixtureList() : nullptr) j["restitution"] = f->GetRestitution();
        return j;
    });
    return true;
}

// The bolts are children of the game layer, so dropping the pointers alone would leave them on the
// screen.
HXTorsHammer::~HXTorsHammer() {
    for (auto& l : m_lightnings) l->removeFromParentAndCleanup(true);
    m_lightnings.clear();
    HXElectricTraps::destroyJoint(m_grumboJoint);
}

void HXTorsHammer::update(float dt) {
    m_spesialEffectTimer += dt;
    HXSimpleObject::update(dt);
}

// Sorts hits by strength. A soft one gives a short shake; a hard one gives a longer shake, the
// blink and the lightning, but only when charged. A hard hit before that bounces and does nothing
// more, not even a shake.
void HXTorsHammer::hitGrumboWithFixture(b2Body*, b2Fixture* ownFixture) {
    if (ownFixture) {
        ownFixture->SetRestitution(1.0f);
        // Left for handlePreSolveContactOldManifold, which applies the bounce to the contact being
        // handled.
        bouncingFixture_ = ownFixture;
    }
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    if (grumboHitStrength() > kHardHit) {
        if (m_spesialEffectTimer <= kChargeTime) return;
        if (layer) layer->addShakeWithAmplitudeAndDampTime(Point(0.3f * HXPTMRatio, 0), 1.6f);
        ++shakes_;
        blink();
        hitGrumboWithLightning();
        return;
    }
    if (layer) layer->addShakeWithAmplitudeAndDampTime(Point(0.3f * HXPTMRatio, 0), 0.5f);
    ++shakes_;
}

// A fixture's restitution reaches only the contacts made after it changed; the contact
// of the hit itself bounces too.
void HXTorsHammer::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    // Cleared before and after the base call, so that a fixture noted there counts for this
    // contact alone.
    bouncingFixture_ = nullptr;
    HXSimpleObject::handlePreSolveContactOldManifold(contact, oldManifold);
    if (bouncingFixture_ && getCollidingFixture(contact) == bouncingFixture_) contact->SetRestitution(1.0f);
    bouncingFixture_ = nullptr;
}

void HXTorsHammer::handleEndContact(b2Contact* contact) {
    // Ends the full bounce given by a hit, so that the next contact starts with the low value.
    if (b2Fixture* own = getCollidingFixture(contact)) own->SetRestitution(0.1f);
    HXSimpleObject::handleEndContact(contact);
}

void HXTorsHammer::grumboWasHit() {
    if (NewGrumbo* g = HXElectricTraps::grumbo())
        if (HXGrumboSpeech* speech = g->speech()) speech->playWeaponHitForKey("ColdWeapons");
    // Pins the doll only during a strike; an ordinary blow leaves it free to fly off.
    if (m_isLightning) holdGrumbo();
    HXSimpleObject::grumboWasHit();
}

void HXTorsHammer::holdGrumbo() {
    // One pin at a time: repeated hits during the same strike keep the first joint.
    if (HXElectricTraps::isLiveJoint(m_grumboJoint)) return;
    NewGrumbo* g = HXElectricTraps::grumbo();
    if (!g || !g->body()) return;
    m_grumboJoint = HXElectricTraps::pinBody(g->body(), 10.0f);
    if (m_grumboJoint) ++pins_;
}

void HXTorsHammer::blink() {
    QKSprite* hammer = sprite();
    if (!hammer) return;
    Ptr<QKSprite> fx = QKSprite::spriteWithSpriteFrameName("Ingame_Mjolnir_FX.png");
    if (!fx) return;
    fx->setAnchorPoint(hammer->anchorPoint());
    const Size size = hammer->contentSize();
    // A child's position counts from the lower left corner of its parent's picture. With a 100 by
    // 40 hammer anchored at its middle this gives (50, 20), so the glow lies right over the
    // hammer.
    fx->setPosition(Point(size.width * hammer->anchorPoint().x, size.height * hammer->anchorPoint().y));
    // Starts invisible because the first step of the sequence is a fade in.
    fx->setOpacity(0);
    hammer->addChild(fx.get());
    std::vector<Ptr<QKFiniteTimeAction>> steps = {
        QKFadeIn::actionWithDuration(0.02f), QKDelayTime::actionWithDuration(0.05f),
        QKFadeOut::actionWithDuration(0.02f), QKDelayTime::actionWithDuration(0.05f)};
    Ptr<QKFiniteTimeAction> once = QKSequence::actionsWithArray(steps);
    // One round lasts 0.14 s, so five make 0.7 s; then the sprite removes itself.
    auto blinks = QKRepeat::actionWithActionTimes(once.get(), 5);
    fx->runActionAndAutoremove(blinks.get());
}

void HXTorsHammer::createSplashAtPosition(const b2Vec2& p) {
    Ptr<QKSprite> splash = HXElectricTraps::flashAt(p.x * HXPTMRatio, p.y * HXPTMRatio, 25);
    if (splash) splash->runActionAndAutoremove(QKDelayTime::actionWithDuration(0.06f).get());
}

void HXTorsHammer::createLightningInPosition(const b2Vec2& p) {
    if (HXGameScene* scene = HXGameScene::sharedGameScene()) scene->changeBackgroundBrightnessToWithDuration(0.4f, 0.3f);
    QKDevice* device = QKDevice::currentDevice();
    const LightningConfig config = device && device->performanceClass() >= 1 ? LightningConfig{1.5f, 5, 2, 0.2f}
                                                                               : LightningConfig{1.5f, 2, 1, 0.2f};
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    for (int i = 0; i < 2; ++i) {
        // Spreads the two starting points: for a draw between 0 and 1 the first lies between 0 and
        // 13.2 m, the second between 16.5 and 29.7 m, both 4 m above the top of the world.
        const b2Vec2 from(16.5f * i + 13.2f * Random::unit(), HXWorldSize.y + 4.0f);
        Ptr<HXLightning> bolt = HXLightning::lightningFromPointToPointConfig(from, p, config);
        if (!bolt) continue;
        if (layer) layer->addChildZ(bolt.get(), kHammerBoltZ);
        m_lightnings.push_back(bolt);
        // Requested for each bolt made, so stopLightnings has to bear being called again after the
        // strike is over.
        runSelectorAfterDelay(this, callfunc_selector(HXTorsHammer::stopLightnings), kStrikeTime);
    }
    HXElectricTraps::postMission("TorsHammer_thunderbolt");
}

void HXTorsHammer::hitGrumboWithLightning() {
    NewGrumbo* g = HXElectricTraps::grumbo();
    if (!g || !g->body()) return;
    // Copied at the start, so the flash, the bolts and the payment share one point even if the
    // doll moves meanwhile.
    const b2Vec2 p = g->body()->GetPosition();
    // Spends the charge: until update has counted past kChargeTime again, hard hits bring no
    // lightning.
    m_spesialEffectTimer = 0;
    ++strikes_;
    createSplashAtPosition(p);
    createLightningInPosition(p);
    m_isLightning = true;
    if (HXGrumboDamageHandler* marks = g->grumboDamageHandler()) marks->applyBurnDamageToGrumboPart(g->body());
    if (HXElectroShockEffect* shock = g->electroShock()) shock->switchOnWithAnimationWithInterval(kStrikeTime);
    HXElectricTraps::payAndReport(20, gradeLevel(), p, 0.987f);
    g->applyDamageFromElementCategory(210, "ColdWeapons");
}

void HXTorsHammer::stopLightnings() {
    // Read before the state is cleared. Without it, a repeated call, or the removal of a hammer
    // that never struck, would change the background brightness for no reason.
    const bool wasStriking = m_isLightning || !m_lightnings.empty();
    m_isLightning = false;
    if (wasStriking)
        if (HXGameScene* scene = HXGameScene::sharedGameScene()) scene->changeBackgroundBrightnessToWithDuration(1.0f, 0.3f);
    for (auto& l : m_lightnings) l->removeFromParentAndCleanup(true);
    m_lightnings.clear();
    HXElectricTraps::destroyJoint(m_grumboJoint);
}

void HXTorsHammer::objectWillRemoveFromCache() {
    // Runs while the scene can still be reached, because the destructor removes bolts and pin but
    // does not restore the background.
    stopLightnings();
    HXSimpleObject::objectWillRemoveFromCache();
}
