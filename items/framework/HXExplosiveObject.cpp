/*
 * Carries an explosive from its trigger to the blast. Fuses, chain reactions and outside requests
 * schedule explode(), while an impact calls it directly; explode() lets an item through once, may
 * postpone it, and then runs explosionAction() at once or after the swell. explosionAction()
 * passes a copy of the record to the static createExplosionAtPosWithInfo(), which pushes bodies,
 * hurts the character and asks neighbouring explosives to go off in turn. The explosion log, the
 * shake counter and the history are static, so they are shared by all explosives and outlive each
 * of them.
 */
#include "items/framework/HXExplosiveObject.h"

#include "engine/HXWave.h"

#include <algorithm>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboDamageHandler.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXParticleSystemsCache.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/HXWorldGlobals.h"
#include "damage/HXFreezeEffect.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKBlend.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

GRUMBO_REGISTER_CLASS(HXExplosiveObject, HXSimpleObject);

namespace {
constexpr int kFireworkBodyKind = 114;  // bodies of the fireworks: never pushed

// The static local registers the section once, however often this is called. Both the item's init
// and the static explosion call it, because an explosion can run without any explosive item having
// been created.
void publishExplosionsSection() {
    static const bool published = [] {
        StateDump::addSection("explosions", [] {
            nlohmann::json list = nlohmann::json::array();
            for (const auto& r : HXExplosiveObject::explosionsHistory())
                list.push_back({{"itemID", r.itemID},
                                {"centre", {r.centre.x, r.centre.y}},
                                {"pushedBodies", r.pushed},
                                {"hurtCharacter", r.hurtCharacter}});
            return nlohmann::json{{"count", HXExplosiveObject::explosionsHistory().size()},
                                  {"shakeCounter", HXExplosiveObject::shakeCounter()},
                                  {"explosions", list}};
        });
        return true;
    }();
    (void)published;
}
}  // namespace

ExplosiveObjectData::ExplosiveObjectData(const Dictionary* d) {
    // Without a dictionary the record keeps its member defaults, which need not equal the fallback
    // values given below.
    if (!d) return;
    explosionDamage = d->floatValueForKeyDefaultValue("ExplosionDamage", 0);
    explosionMoney = d->floatValueForKeyDefaultValue("ExplosionMoney", 0);
    explosionRadius = d->floatValueForKeyDefaultValue("ExplosionRadius", 6.0f);
    explosionPower = d->floatValueForKeyDefaultValue("ExpolosionPower", 30500.0f);
    explosionDamageCategory = d->stringValueForKeyDefaultValue("ExplosionDamageCategory", "Explosives");
    itemID = d->stringValueForKeyDefaultValue("itemID", "");
    explosionBlitzPoints = HXBlitzPointsForWeaponID(itemID);
    screenCrackType = d->stringValueForKeyDefaultValue("ScreenCrackType", "");
    doesntApplyImpulseToSameTypeObjects = d->boolValueForKeyDefaultValue("DoesntApplyImpulseToSameTypeObjects", false);
    enableScreenEffect = d->boolValueForKeyDefaultValue("enableScreenEffect", false);
    if (const Dictionary* blood = d->dictionaryForKey("ExplosionBloodData")) {
        // Held to 0..4: a definition with 7 gives 4, one with -1 gives 0.
        bloodPower_ = std::clamp(blood->intValueForKeyDefaultValue("BloodPower", 0), 0, 4);
        damageType_ = blood->intValueForKeyDefaultValue("DamageType", 0);
    }
}

HXExplosiveObject::HXExplosiveObject() = default;

HXExplosiveObject::~HXExplosiveObject() {
    for (auto& s : particleSystems_)
        if (s) s->removeInactiveSystem();
    particleSystems_.clear();
}

std::map<std::string, double>& HXExplosiveObject::explosionLog() {
    static std::map<std::string, double> log;
    return log;
}

int& HXExplosiveObject::shakeCounter() {
    static int counter = 0;
    return counter;
}

std::vector<HXExplosiveObject::ExplosionRecord>& HXExplosiveObject::explosionsHistory() {
    static std::vector<ExplosionRecord> history;
    return history;
}

// ---- construction ---------------------------------------------------------------------------

bool HXExplosiveObject::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    // The base goes first: it must accept the definition before anything here reads it, and
    // gradeLevel_ is copied into the record afterwards.
    if (!HXSimpleObject::initWithDictionaryPosition(d, position)) return false;
    publishExplosionsSection();
    info_ = ExplosiveObjectData(d);
    // The record was just replaced as a whole, so the level has to be put back; gradeLevelDidSet()
    // keeps the two equal when the grade changes later.
    info_.explosionMoneyLevel = gradeLevel_;
    autoExplodesFromCollision_ = d->boolValueForKeyDefaultValue("AutoExplodesFromCollision", false);
    explosionSpriteScale_ = d->floatValueForKeyDefaultValue("ExplosionSpriteScale", 1.5f);
    explosionDelay_ = d->floatValueForKeyDefaultValue("ExplosionDelay", -1);
    explosionFilterTime_ = d->floatValueForKeyDefaultValue("ExplosionFilterTime", -1);
    explosionSound_ = d->stringValueForKeyDefaultValue("ExplosionSound", "");
    shakeScreen_ = d->boolValueForKeyDefaultValue("shakeScreen", false);
    removeAfterExplosion_ = d->boolValueForKeyDefaultValue("RemoveAfterExplosion", true);
    for (const std::string& file : namesForKey(d, "ParticleSystem"))
        if (Ptr<QKParticleSystem> s = HXParticleSystemsCache::systemWithFile(file)) {
            // Systems are loaded ahead but kept stopped, so nothing shows until
            // resetParticleSystems() restarts them in the blast. A file that gives no system is
            // skipped.
            s->stopSystem();
            s->setAutoRemoveOnFinish(true);
            particleSystems_.push_back(s);
        }
    if (d->arrayForKey("ExplodesFromObjects")) explodesFromObjects_ = namesForKey(d, "ExplodesFromObjects");
    if (d->arrayForKey("DontExplodesFromObjects")) dontExplodesFromObjects_ = namesForKey(d, "DontExplodesFromObjects");
    // Zero or the default -1 lights no fuse. With a delay of 3, a swelling item calls explode() at
    // 3 s and blasts at 3.1 s, one without a swell does both at 2.9 s. A delay of 0.05 without a
    // swell is clamped to 0 instead of going negative.
    if (explosionDelay_ > 0) {
        // Without a swell the blast comes 0.1 s early, with one 0.1 s late.
        const float delay = swells() ? explosionDelay_ : std::max(explosionDelay_ - kSwellTime, 0.0f);
        changeExpolosionDelayTo(delay);
    }
    if (d->has("EmittedOnExplosionObjects"))
        emittedOnExplosionObjectsComponent_ = HXEmissionComponent::componentWithDictionary(d->objectForKey("EmittedOnExplosionObjects"));
    useWhiteBlink_ = d->boolValueForKeyDefaultValue("hasExplosionBlink", false);
    flareRadius_ = d->floatValueForKeyDefaultValue("FlareRadius", 6.0f);
    flareColor_ = d->qkColor3BValueForKeyDefaultValue("FlareColor", qkColor3B{255, 210, 150});
    flareFadeTime_ = d->floatValueForKeyDefaultValue("FlareFadeTime", 0.05f);
    return true;
}

void HXExplosiveObject::setObjectDefinitionName(const std::string& name) {
    HXSimpleObject::setObjectDefinitionName(name);
    // The debris component has its own copy of the name, so it must be told of each change; it
    // exists only if the definition asked for debris.
    if (emittedOnExplosionObjectsComponent_) emittedOnExplosionObjectsComponent_->setObjectDefinitionName(name);
}

void HXExplosiveObject::gradeLevelDidSet() { info_.explosionMoneyLevel = gradeLevel_; }

// ---- exploding ------------------------------------------------------------------------------

void HXExplosiveObject::changeExpolosionDelayTo(float seconds) {
    stopSelector(this, callfunc_selector(HXExplosiveObject::explode));
    runSelectorAfterDelay(this, callfunc_selector(HXExplosiveObject::explode), seconds);
}

void HXExplosiveObject::explode() {
    // Makes later triggers harmless: a fuse, a hit and a chain request may all arrive for the same
    // item, but one blast results.
    if (isExploded_) return;
    // isExploded_ stays false here, as no blast took place.
    if (!objBody_ || !isLiveBody(objBody_)) {
        QKLogLine("HXExplosiveObject: " + info_.itemID + " has no body; it does not explode");
        return;
    }
    auto& log = explosionLog();
    const double now = Clock::sharedNow();
    // Looked up before the log is written below, so both time tests compare with the previous
    // logged explosion of this item id and not with the present one.
    const auto logged = log.find(info_.itemID);
    if (shakeScreen_ && (logged == log.end() || now - logged->second < 0.2)) ++shakeCounter();
    if (explosionFilterTime_ > 0) {
        // Spaces out explosions of items with the same id. With a filter time of 0.3 and the last
        // one logged 0.1 s ago, this one is tried again in 0.2 s. isExploded_ is not yet set, so
        // the retry gets past the first test, and it may be postponed again if another item went
        // off meanwhile.
        if (logged != log.end() && now - logged->second < explosionFilterTime_) {
            changeExpolosionDelayTo(static_cast<float>(explosionFilterTime_ - (now - logged->second)));
            return;
        }
        log[info_.itemID] = now;
    }
    // The counter is shared by all item ids, so different explosives can add up to one shake. It
    // returns to zero even when there is no layer to shake.
    if (shakeCounter() >= kShakesToShake) {
        if (HXGameLayer* layer = HXGameLayer::sharedLayer())
            layer->addShakeWithAmplitudeAndDampTime(Point(0.15f * HXPTMRatio, 0), 0.5f);
        shakeCounter() = 0;
    }
    // Set before the swell starts, not after it, so triggers arriving during those 0.1 s cannot
    // start a second sequence.
    isExploded_ = true;
    // The swell is a sprite action, so an item without a sprite has to blast at once or its
    // callback would never run.
    if (swells() && sprite_) {
        sprite_->runAction(QKSequence::actionOneTwo(QKScaleBy::actionWithDurationScale(kSwellTime, explosionSpriteScale_).get(),
                                                    QKCallFunc::actionWithTargetSelector(
                                                        this, callfunc_selector(HXExplosiveObject::explosionAction))
                                                        .get())
                               .get());
    } else {
        explosionAction();
    }
}

void HXExplosiveObject::explosionAction() {
    if (!objBody_ || !isLiveBody(objBody_)) return;  // the body went during the swell
    // remove() and the calls below may drop the last outside reference to this item; the local
    // pointer keeps it alive until the method ends.
    Ptr<HXExplosiveObject> keep(this);
    ++blastsCount_;
    HXPostItemMissionMessageWithValue(info_.itemID, "_Explosion", 1);
    resetParticleSystems();
    // Comes before remove(), because the centre of the explosion is read from the body.
    hitObjectsAround();
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) {
        stats->increaseStatisticsForKey("explosionsCount");
        if (!statisticsKey_.empty()) stats->increaseStatisticsForKey(statisticsKey_);
    }
    if (!explosionSound_.empty())
        if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) {
            const b2Vec2 p = objBody_->GetPosition();
            audio->playSingleSoundWithDelayAndVolumeAndPos(explosionSound_, 0, 1, Point(p.x, p.y));
        }
    // Thrown after the push, so the new debris is not among the bodies gathered for this explosion
    // and keeps the velocity its emission gave it.
    if (emittedOnExplosionObjectsComponent_) emittedOnExplosionObjectsComponent_->emitObjectsWithTransform(objBody_->GetTransform());
    if (useWhiteBlink_) explosionWhiteBlink();
    if (sprite_) sprite_->stopAllActions();
    if (removeAfterExplosion_) remove();
}

void HXExplosiveObject::hitObjectsAround() {
    if (!objBody_ || !isLiveBody(objBody_)) return;
    // The explosion calls into other objects; with a copy, a change they make to info_ cannot
    // alter the values halfway through.
    const ExplosiveObjectData copy = info_;
    createExplosionAtPosWithInfo(objBody_->GetPosition(), &copy);
}

void HXExplosiveObject::resetParticleSystems() { restartSystemsAtBody(particleSystems_); }

void HXExplosiveObject::explosionWhiteBlink() {
    if (!objBody_ || !isLiveBody(objBody_)) return;
    explosionBlinkWithPositionColorRadiusFadeTime(objBody_->GetPosition(), flareColor_, flareRadius_, flareFadeTime_);
}

// The list of accepted items wins: when it has entries, the list of excluded ones is not looked
// at. With only the excluded list, any other item sets this one off. With neither, no explosion
// does.
bool HXExplosiveObject::shouldExplodeFromItem(const std::string& itemID) const {
    auto listed = [&](const std::vector<std::string>& l) { return std::find(l.begin(), l.end(), itemID) != l.end(); };
    if (!explodesFromObjects_.empty()) return listed(explodesFromObjects_);
    if (!dontExplodesFromObjects_.empty()) return !listed(dontExplodesFromObjects_);
    return false;
}

void HXExplosiveObject::explodeRequest() {
    const auto sel = callfunc_selector(HXExplosiveObject::explode);
    // A call that is scheduled but has not yet counted any time is left alone. Otherwise a stream
    // of requests, such as flames hitting in every step, would keep stopping and restarting it. A
    // fuse already running is cut short to zero.
    if (isSelectorRun(this, sel) && elapsedTimeForSelector(this, sel) == 0) return;
    changeExpolosionDelayTo(0);
}

void HXExplosiveObject::explodeFromCollision() {
    // With a breakVelocity_ of 5, a contact at 5 or 6 explodes and one at 4 does not; zero or less
    // lets any contact do it.
    if (autoExplodesFromCollision_ && (breakVelocity_ <= contactVelocity_ || breakVelocity_ <= 0)) explode();
}

void HXExplosiveObject::grumboWasHit() {
    // Without a swell the blast runs inside explodeFromCollision() and may remove this item, yet
    // the base handler is still called on it afterwards. The two handlers below hold a reference
    // for the same reason.
    Ptr<HXExplosiveObject> keep(this);
    HXPostItemMissionMessageWithValue(info_.itemID, "_ExplosionAtGrumbo", 1);
    explodeFromCollision();
    HXSimpleObject::grumboWasHit();
}
void HXExplosiveObject::groundWasHit() {
    Ptr<HXExplosiveObject> keep(this);
    explodeFromCollision();
    HXSimpleObject::groundWasHit();
}
void HXExplosiveObject::otherObjectWasHit() {
    Ptr<HXExplosiveObject> keep(this);
    explodeFromCollision();
    HXSimpleObject::otherObjectWasHit();
}

// ---- the explosion ----------------------------------------------------------------------------

unsigned HXExplosiveObject::createExplosionAtPosWithInfo(const b2Vec2& centre, const ExplosiveObjectData* info) {
    // Without a record or a world nothing is pushed, reported or added to the history.
    if (!info || !HXWorld) return 0;
    publishExplosionsSection();
    HXPostItemMissionMessageWithValue(info->itemID, "_Explode", info->explosionMoney);
    const float r2 = info->explosionRadius * info->explosionRadius;
    std::vector<b2Body*> affected;
    // The distance is taken to the body's position, not its outline, so a large body that only
    // reaches into the circle is left out, as is one at exactly the radius. Gathering first means
    // that bodies created by the calls below do not join in.
    for (b2Body* b = HXWorld->GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody && b2DistanceSquared(b->GetPosition(), centre) < r2) affected.push_back(b);

    ExplosionRecord record;
    record.centre = centre;
    record.itemID = info->itemID;
    std::vector<Ptr<HXExplosiveObject>> chain;
    bool characterHandled = false;
    for (b2Body* b : affected) {
        GameObjectData* d = HXBodyData(b);
        bool push = true;
        if (d) {
            if (d->type == kGameObjectDataTypeObject && d->kind == kFireworkBodyKind) push = false;
            // An empty item id is not compared, since it would match every other item without an
            // id.
            if (info->doesntApplyImpulseToSameTypeObjects && !info->itemID.empty())
                if (auto* decor = dynamic_cast<HXDecorItemProtocol*>(d->handler); decor && decor->getItemID() == info->itemID)
                    push = false;
        }
        if (push) {
            b->SetAwake(true);
            const float mass = b->GetMass();
            // The offset is not normalised, so within the radius the push grows with distance.
            // With power 30500 and mass 1000, a body 2 m away gains 61 m/s, one 1 m away 30.5, and
            // one at the centre nothing.
            if (mass > 0)
                b->SetLinearVelocity(b->GetLinearVelocity() + (info->explosionPower / mass) * (b->GetPosition() - centre));
            ++record.pushed;
        }
        if (!d) continue;
        // A character has several part bodies, and without this flag each one in range would hurt
        // and pay again. The first part met in the world's body order stands for the whole; the
        // others are still pushed.
        if (d->type == kGameObjectDataTypeCharacterPart && !characterHandled) {
            characterHandled = true;
            if (auto* grumbo = dynamic_cast<NewGrumbo*>(d->handler)) {
                const auto* part = static_cast<const GrumboPartInfo*>(d->userInfo);
                HXFreezeEffect* freeze = grumbo->existingFreezeEffect();
                // Ice on that part breaks even when the explosion does no damage.
                if (part && freeze && freeze->isPartFrozen(part->partIndex)) freeze->breakPart(b);
                if (info->explosionDamage > 0) {
                    HXPayForHit(info->explosionMoney, info->explosionMoneyLevel, info->explosionDamage, b->GetPosition(),
                                HXItemMessageName(info->itemID, "_Money"));
                    grumbo->applyDamageFromElementCategory(info->explosionDamage, info->explosionDamageCategory);
                    if (info->damageType_ == ExplosiveObjectData::kBurnWound)
                        if (HXGrumboDamageHandler* wounds = grumbo->grumboDamageHandler()) wounds->applyBurnDamageToGrumboPart(b);
                    record.hurtCharacter = true;
                }
                grumbo->resetInactivity();
            }
        }
        // Neighbours are only noted here, with a reference that keeps them alive until the loop is
        // done.
        if (auto* bomb = dynamic_cast<HXExplosiveObject*>(d->handler); bomb && bomb->shouldExplodeFromItem(info->itemID))
            chain.emplace_back(bomb);
    }
    // explodeRequest() schedules instead of exploding, so a row of explosives goes off through the
    // scheduler and not by nested calls. One that has already exploded may be asked too and stops
    // at isExploded_.
    for (auto& bomb : chain) bomb->explodeRequest();
    explosionsHistory().push_back(record);
    // One record is added per call, so dropping one is enough to keep the latest 64.
    if (explosionsHistory().size() > 64) explosionsHistory().erase(explosionsHistory().begin());
    return record.pushed;
}

void HXExplosiveObject::explosionBlinkWithPositionColorRadiusFadeTime(const b2Vec2& y, qkColor3B color, float radius,
                                                                      float fadeTime) {
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    if (!layer) return;
    Ptr<QKSprite> flare = QKSprite::spriteWithFile("Flare.png");
    if (!flare) {
        QKLogLine("HXExplosiveObject: no \"Flare.png\"; the flash is not shown");
        return;
    }
    flare->setScale(0.3f);
    flare->setBlendType(QKBlendAdditive);
    flare->setColor(color);
    flare->setPosition(Point(y.x * HXPTMRatio + 20, y.y * HXPTMRatio));
    layer->addChildZTag(flare.get(), kFlareZ, kFlareTag);
    const float widthMetres = flare->contentSize().width / HXPTMRatio;
    // Scales the sprite to the diameter: one 4 m wide with radius 6 ends at 12 / 4 = 3. A width of
    // zero falls back to 1 to avoid the division.
    const float scale = widthMetres > 0 ? 2 * radius / widthMetres : 1.0f;
    flare->runAction(QKSequence::actions({QKScaleTo::actionWithDurationScale(0.05f, scale).get(),
                                          QKFadeOut::actionWithDuration(fadeTime).get(),
                                          QKCallBlockN::actionWithBlock([](Object* t) {
                                              // The layer keeps the flare after this method
                                              // returns, so the last action has to take it out of
                                              // the scene.
                                              if (auto* n = dynamic_cast<QKNode*>(t)) n->removeFromParentWithCleanup();
                                          }).get()})
                         .get());
}

void HXExplosiveObject::runShockWavesAtPosition(const b2Vec2& at) {
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    if (!layer) return;
    // Positions, widths, speeds and radii are given in metres and turned into points by this
    // factor; heights and wave counts are passed as they are. The running ring gets to 10 + 33 * 2
    // = 76 m by its end.
    const float P = HXPTMRatio;
    const Point p(at.x * P, at.y * P);
    layer->runAction(
        HXWave::actionWithPositionWaveHeightWavesSpeedWaveWidthStartRadiusGridDuration(p, 0.9f, 1, 0, 10 * P, 0, qkGridSize{20, 20}, 1.5f)
            .get());
    layer->runAction(HXWave::actionWithPositionWaveHeightWavesSpeedWaveWidthStartRadiusGridDuration(p, 0.8f, 1, 33 * P, 10 * P, 10 * P,
                                                                                                   qkGridSize{20, 20}, 2.0f)
                         .get());
}
