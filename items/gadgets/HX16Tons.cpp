/*
 * Carries a falling weight from drop to landing, with flags and one body pointer linking physics
 * callbacks to the frame update. The pre-solve callback notes a character body met by the press
 * fixture; update() hands it to the press component and clears the note. A begin-contact with the
 * bottom edge runs land(), whose short timer ends the pressing. Once a press has started, update()
 * polls the component and schedules the revival. After reset() the component is gone, so update()
 * neither presses nor revives.
 */
#include "items/gadgets/HX16Tons.h"

#include "character/HXFlagsHandler.h"
#include "character/HXGrumboFace.h"
#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXParticleSystemsCache.h"
#include "damage/HXPressEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "items/gadgets/HXCrusherFixtures.h"
#include "items/gadgets/HXCrushersDump.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HX16Tons, HXSimpleObject);

bool HX16Tons::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(dict, position)) return false;
    HXPublishCrushersSection();
    // Not draggable while falling; land() turns this on.
    setIsObjectTakeable(false);
    isDropToGround_ = isStopPress_ = false;
    if (objBody_) {
        if (b2Fixture* first = objBody_->GetFixtureList()) b2SetUserData(first, HXPressFixtureData());
        objBody_->SetLinearVelocity(b2Vec2(0, kFallSpeed));
        objBody_->SetAwake(true);
        objBody_->SetGravityScale(kGravityScale);
        // Sixteen tons come down flat and stay standing on what they flattened: a corner
        // meeting a part on the way down does not tip it over.
        objBody_->SetFixedRotation(true);
    }
    pressBody_ = nullptr;
    presComp_ = make<HXGrumboPressComp>();
    presComp_->setDelegate(this, this);
    return true;
}

void HX16Tons::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    HXSimpleObject::handlePreSolveContactOldManifold(contact, oldManifold);
    const sContactInfo c = getContactInfo(contact);
    // Until the landing, the world's top edge is switched off for this contact, so a weight
    // created above the world can fall in. Afterwards the edge is solid to it again.
    if (!isDropToGround_ && HXGroundEdgeOfSide(c.other, kEdgeSideTop)) contact->SetEnabled(false);
    // Only noted here, since Box2D locks the world during contact callbacks. If several parts
    // touch before the next update(), the last one noted wins.
    if (HXIsPressFixture(c.own) && HXIsSolidCharacterFixture(c.other) && !isStopPress_) pressBody_ = c.other->GetBody();
}

void HX16Tons::handleBeginContact(b2Contact* contact) {
    HXSimpleObject::handleBeginContact(contact);
    // The landing happens once: later ground contacts stop here.
    if (isDropToGround_) return;
    const sContactInfo c = getContactInfo(contact);
    const GameObjectData* own = objBody_ ? HXBodyData(objBody_) : nullptr;
    if (HXGroundEdgeOfSide(c.other, kEdgeSideBottom) && own && own->type == kGameObjectDataTypeObject) land();
}

void HX16Tons::land() {
    // Holds a reference to itself, so that a callback which releases the weight cannot destroy it
    // in mid-function.
    Ptr<HX16Tons> keep(this);
    if (delegate_) delegate_->grumboWasPressedByObject(this);
    const float x = objBody_ ? objBody_->GetPosition().x : 0;
    for (const char* file : {"droidDustRight.plist", "droidDustLeft.plist"})
        if (Ptr<QKParticleSystem> dust = HXParticleSystemsCache::systemWithFile(file)) {
            // Metres become points through HXPTMRatio; the dust sits at the weight's x but at a
            // fixed height of 2 m.
            dust->setPosition(Point(x * HXPTMRatio, 2 * HXPTMRatio));
            dust->setDuration(0.1f);
            dust->setAutoRemoveOnFinish(true);
            dust->resetSystem();
        }
    setIsObjectTakeable(true);
    isDropToGround_ = true;
    // Pressing goes on for 0.1 s after the landing, so parts met at that moment still count.
    runSelectorAfterDelay(this, callfunc_selector(HX16Tons::stopPress), kStopPressDelay);
    if (sprite_)
        sprite_->runAction(QKSequence::actionOneTwo(QKScaleTo::actionWithDurationScaleXScaleY(0.1f, 1.2f, 0.8f).get(),
                                                    QKScaleTo::actionWithDurationScaleXScaleY(0.1f, 1, 1).get())
                               .get());
    if (HXGameLayer* layer = HXGameLayer::sharedLayer())
        layer->addShakeWithAmplitudeAndDampTime(Point(0, 10 * qkContentScaleFactor()), 0.1f);
    hitGrumboSound_ = kDropSound;
}

void HX16Tons::update(float dt) {
    Ptr<HX16Tons> keep(this);
    HXSimpleObject::update(dt);
    if (pressBody_ && !isStopPress_ && presComp_) presComp_->startPressGrumboPartWithNode(pressBody_, sprite_.get());
    pressBody_ = nullptr;
    if (grumboIsPressed_ && presComp_ && presComp_->isGrumboCanAlive()) {
        // Cleared as the timer is set, so one press schedules one revival and not a new one each
        // frame.
        grumboIsPressed_ = false;
        runSelectorAfterDelay(this, callfunc_selector(HX16Tons::aliveGrumbo), kReviveDelay);
    }
}

bool HX16Tons::revivalDue() const {
    return isSelectorRun(const_cast<HX16Tons*>(this), callfunc_selector(HX16Tons::aliveGrumbo));
}

void HX16Tons::pressedFinished() {
    isStopPress_ = true;
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) stats->addMoneyWithLevel(kAllPressedPay, 0);
    flagsHandler()->addFlagForKey("Idle");
    flagsHandler()->addFlagForKey("DisableInactivitySpeech");
}

void HX16Tons::aliveGrumbo() {
    // The flags set by pressedFinished() come off before the character check, so they are lifted
    // even when there is no main character.
    flagsHandler()->removeFlagForKey("Idle");
    flagsHandler()->removeFlagForKey("DisableInactivitySpeech");
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (!g) return;
    if (g->face()) g->face()->setMood(HXGrumboFace::kMoodNeutral);
    g->pressEffect()->restoreGrumboWithAnimation(true);
}

void HX16Tons::reset() {
    if (presComp_) presComp_->reset();
    presComp_ = nullptr;
    delegate_ = nullptr;
}

void HX16Tons::objectWillRemoveFromCache() {
    // Both timers target this object, so they are stopped before it leaves the cache.
    stopSelector(this, callfunc_selector(HX16Tons::stopPress));
    stopSelector(this, callfunc_selector(HX16Tons::aliveGrumbo));
    HXSimpleObject::objectWillRemoveFromCache();
}
