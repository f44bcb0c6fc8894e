/*
 * Keeps one shared tally of living and clinging spiders and turns their bites into either ordinary
 * damage or a staged death. applyDamage sets a doom flag, the per-frame update answers it by
 * shaking the doll, and the kill comes when the last clinging spider lets go or the last living
 * one is removed. The kill schedules melt, which puts melting copies and a nest where the doll was
 * and parks the doll high above the field. The global HXBlackWidowKillPending is raised by the
 * kill and lowered by the melt, an item change or a purge.
 */
#include "items/creatures/HXBlackWidowIteractionController.h"

#include <array>
#include <memory>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboFlagsManager.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGameObject.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXMenuNotifications.h"
#include "damage/HXVertexSprite.h"
#include "engine/HXNodeBinder.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/StateDump.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "items/creatures/HXBlackWidow.h"

#include <nlohmann/json.hpp>

namespace {
// Returned by reference because callers both fill and empty the slot through it. The static is
// built on first use.
Ptr<HXBlackWidowIteractionController>& sharedInteractionController() {
    static Ptr<HXBlackWidowIteractionController> shared;
    return shared;
}

const char* widowStateName(int s) {
    switch (s) {
        case HXBlackWidow::kClinging: return "clinging";
        case HXBlackWidow::kFallen: return "fallen";
        default: return "free";
    }
}

// The static's initialiser runs once per process, so the section is added once even if the
// controller is purged and made again. The callback looks the controller up at each dump instead
// of capturing it, and reports zeros and false when there is none.
void publishSection() {
    static const bool published = [] {
        StateDump::addSection("blackWidows", [] {
            nlohmann::json j;
            HXBlackWidowIteractionController* c = sharedInteractionController().get();
            j["count"] = c ? c->blackWidowCount() : 0;
            j["onGrumbo"] = c ? c->blackWidowOnGrumbo() : 0;
            j["shaking"] = c && c->isShake();
            j["doomed"] = c && c->isGrumboReadyToDie();
            j["killPending"] = HXBlackWidowKillPending;
            j["meltPending"] = c && c->isMeltPending();
            j["meltingParts"] = c ? c->meltingParts() : 0;
            j["shakeFlips"] = c ? c->shakeFlips() : 0;
            j["kills"] = c ? c->kills() : 0;
            j["hidden"] = c && c->flags().flagsCount() > 0;
            j["nest"] = c && c->widowExplode() && c->widowExplode()->parent();
            HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic();
            j["spiderEaten"] = statistic ? statistic->getStatistcsForKey("spiderEaten") : 0;
            nlohmann::json list = nlohmann::json::array();
            NewGrumbo* g = NewGrumbo::mainCharacter();
            if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
                for (const auto& o : registry->gameObjects())
                    if (auto* w = dynamic_cast<HXBlackWidow*>(o.get())) {
                        std::string state = widowStateName(w->cState());
                        // A free widow's state is read from its joints: a distance joint means
                        // hanging, a revolute joint without one means unrolling, neither means
                        // flying.
                        if (w->cState() == HXBlackWidow::kFree)
                            state = w->webDistanceJoint() ? "hanging" : w->webRevoluteJoint() ? "unrolling" : "flying";
                        nlohmann::json e{{"state", state},
                                         {"part", g && w->clungPart() ? g->getSymbolicNameForPart(w->clungPart()) : ""},
                                         {"bites", w->bites()},
                                         {"timeOnGrumbo", w->timeOnGrumbo()},
                                         {"webLength", w->webLength()},
                                         {"webOpacity", w->webOpacity()},
                                         {"web", w->web() != nullptr}};
                        if (b2Body* b = w->objBody()) e["position"] = {b->GetPosition().x, b->GetPosition().y};
                        list.push_back(e);
                    }
            j["spiders"] = list;
            return j;
        });
        return true;
    }();
    (void)published;
}
}  // namespace

// The slot owns the controller and the caller only borrows the pointer, so it should be asked for
// again rather than kept across a purge.
HXBlackWidowIteractionController* HXBlackWidowIteractionController::sharedController() {
    Ptr<HXBlackWidowIteractionController>& slot = sharedInteractionController();
    if (!slot) {
        slot = make<HXBlackWidowIteractionController>();
        slot->init();
        publishSection();
    }
    return slot.get();
}

// The local reference keeps the controller alive after the slot is emptied, so its counters can be
// cleared and a waiting melt stopped before it goes. The pending flag is a global, not a member:
// left raised, it would outlive the controller.
void HXBlackWidowIteractionController::purgeSharedController() {
    Ptr<HXBlackWidowIteractionController> gone = sharedInteractionController();
    sharedInteractionController() = nullptr;
    if (!gone) return;
    gone->reset();
    stopSelector(gone.get(), callfunc_selector(HXBlackWidowIteractionController::melt));
    HXBlackWidowKillPending = false;
}

HXBlackWidowIteractionController::HXBlackWidowIteractionController() = default;

HXBlackWidowIteractionController::~HXBlackWidowIteractionController() {
    if (observing_) NotificationCenter::defaultCenter().removeObserver(this);
    if (scheduled_) NSObjectScheduling::unscheduleAllSelectors(this);
}

bool HXBlackWidowIteractionController::init() {
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // The callbacks capture a weak pointer, so they neither keep the controller alive nor call
    // into one that has been destroyed.
    WeakPtr<HXBlackWidowIteractionController> weak(this);
    center.addObserver(this, kControllerWillChangeNotification, [weak](Notification*) {
        if (HXBlackWidowIteractionController* self = weak.get()) self->controllerWillChange();
    });
    center.addObserver(this, kTrashDidUsedNotification, [weak](Notification*) {
        if (HXBlackWidowIteractionController* self = weak.get()) self->restoreMeltedGrumbo();
    });
    observing_ = true;
    blackWidowOnGrumbo_ = blackWidowCount_ = meltingParts_ = 0;
    return true;
}

// Looked up on each call instead of being stored, because the doll can be absent. Callers have to
// test for null.
NewGrumbo* HXBlackWidowIteractionController::grumbo() const {
    HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic();
    return statistic ? statistic->grumbo() : nullptr;
}

// An index outside 0 to 5 yields 0, which means no push, instead of reading past the table.
float HXBlackWidowIteractionController::shakeFactorForPart(int index) {
    static constexpr std::array<float, 6> kFactors{{1.0f, 0.7f, 0.4f, 0.3f, 0.4f, 0.3f}};
    return index >= 0 && index < 6 ? kFactors[static_cast<size_t>(index)] : 0.0f;
}

// The sideways push is 15 to 22.5 times the mass and the vertical one stays below 7.5 times, so
// the shake is mainly horizontal. With mass 2, signs +1 and -1 and both uniforms 0.5, the result
// is (1.25 * 15 * 2, -0.25 * 15 * 2) = (37.5, -7.5).
b2Vec2 HXBlackWidowIteractionController::shakeImpulseFor(float mass, float s1, float s2, float u1, float u2) {
    return b2Vec2(s1 * (1 + 0.5f * u1) * kShakeScale * mass, s2 * 0.5f * u2 * kShakeScale * mass);
}

// ---- counting ---------------------------------------------------------------------------------

void HXBlackWidowIteractionController::addBlackWidow() {
    // Only the first widow starts the per-frame update. The flag prevents a second registration
    // and tells the destructor whether there is one to undo.
    if (blackWidowCount_ == 0 && !scheduled_) {
        NSObjectScheduling::scheduleUpdate(this);
        scheduled_ = true;
    }
    ++blackWidowCount_;
}

void HXBlackWidowIteractionController::removeBlackWidow() {
    // The count is unsigned, so a surplus call must not take it below zero, where it would wrap to
    // a huge number.
    if (blackWidowCount_ > 0) --blackWidowCount_;
    if (blackWidowCount_ > 0) return;
    // Holds the controller alive to the end of the method, whatever the unscheduling lets go of.
    Ptr<HXBlackWidowIteractionController> keep(this);
    // Must come before reset, which clears the two flags tested here. A doomed doll is therefore
    // killed even if the last widow vanishes before the shake began.
    if (isShake_ || isGrumboReadyToDie_) killGrumbo();
    NSObjectScheduling::unscheduleAllSelectors(this);
    scheduled_ = false;
    reset();
}

void HXBlackWidowIteractionController::addToGrumbo() { ++blackWidowOnGrumbo_; }

void HXBlackWidowIteractionController::removeFromGrumbo() {
    if (blackWidowOnGrumbo_ > 0) --blackWidowOnGrumbo_;
    if (blackWidowOnGrumbo_ > 0) return;
    if (NewGrumbo* g = grumbo(); g && g->face()) g->face()->setMood(HXGrumboFace::kMoodNeutral);
    // Letting go carries out the sentence: the doll dies when the last clinging spider leaves, not
    // at the bite that doomed it.
    if (isShake_ || isGrumboReadyToDie_) killGrumbo();
}

void HXBlackWidowIteractionController::reset() {
    blackWidowOnGrumbo_ = 0;
    blackWidowCount_ = 0;
    isGrumboReadyToDie_ = false;
    isShake_ = false;
}

// ---- the bite ----------------------------------------------------------------------------------

void HXBlackWidowIteractionController::applyDamage(float d) {
    NewGrumbo* g = grumbo();
    if (!g) return;
    // Tested before the damage is dealt, so the dooming bite takes no health itself. At health 120
    // a bite of 105 passes both tests and leaves 15 if dealt in full; the next bite finds 15,
    // below 100, and dooms the doll. From then on bites are ignored until the kill or a reset
    // clears the flag.
    if (g->health() < d || g->health() < kDoomHealth) isGrumboReadyToDie_ = true;
    if (isGrumboReadyToDie_) return;
    g->applyDamageFromElementCategory(d, kDamageCategory);
}

// ---- shaking -------------------------------------------------------------------------------------

void HXBlackWidowIteractionController::update(float dt) {
    if (blackWidowCount_ == 0 || !isGrumboReadyToDie_) return;
    NewGrumbo* g = grumbo();
    if (!g || !g->body()) return;
    shakeTime_ += dt;
    if (!isShake_) {
        isShake_ = true;
        // Each draw has its own variable, which fixes their order. Written as arguments of one
        // call, they could be evaluated in any order and a seeded run might differ between
        // compilers.
        const float s1 = Random::next32() % 2 ? 1.0f : -1.0f;
        const float s2 = Random::next32() % 2 ? 1.0f : -1.0f;
        const float u1 = Random::unit(), u2 = Random::unit();
        // Stored so that the later flips only negate it: direction and strength stay the same
        // through one shaking.
        shakeImpulse_ = shakeImpulseFor(g->body()->GetMass(), s1, s2, u1, u2);
        shakeTime_ = 0;
        shake();
    }
    // The timer restarts from zero and the excess is dropped, so the rhythm follows the frame
    // length. With frames of 0.02 s the flip comes on the third, at 0.06 s. One update flips at
    // most once, however long its step.
    if (shakeTime_ > kShakeFlip) {
        shakeImpulse_ = -shakeImpulse_;
        ++shakeFlips_;
        shakeTime_ = 0;
        shake();
    }
}

void HXBlackWidowIteractionController::shake() {
    NewGrumbo* g = grumbo();
    if (!g) return;
    for (int i = 0; i < 6; ++i) {
        b2Body* part = g->getPartBodyForType(i);
        // Box2D impulses move only dynamic bodies, so missing, static and kinematic parts are
        // passed over. Each push is a share of the torso's impulse, whatever the part's own mass,
        // and acts at the centre of mass so that it adds no spin by itself.
        if (!part || part->GetType() != b2_dynamicBody) continue;
        part->ApplyLinearImpulse(shakeFactorForPart(i) * shakeImpulse_, part->GetWorldCenter(), true);
    }
}

// ---- the kill and the melt -------------------------------------------------------------------------

void HXBlackWidowIteractionController::killGrumbo() {
    // Cleared first, so that a widow letting go and then being removed does not kill twice: the
    // second call finds both flags down.
    isShake_ = false;
    isGrumboReadyToDie_ = false;
    NewGrumbo* g = grumbo();
    if (!g) return;
    ++kills_;
    g->knockOut(kKnockOut);
    HXBlackWidowKillPending = true;
    runSelectorAfterDelay(this, callfunc_selector(HXBlackWidowIteractionController::melt), kMeltDelay);
    if (b2Body* torso = g->body(); torso && torso->GetType() != b2_staticBody) {
        // Replaces the torso's velocity, so any vertical motion is lost. Left or right is an even
        // chance.
        torso->SetLinearVelocity(b2Vec2(Random::next32() % 2 ? kFlingSpeed : -kFlingSpeed, 0));
        torso->SetAwake(true);
    }
}

bool HXBlackWidowIteractionController::isMeltPending() {
    return isSelectorRun(this, callfunc_selector(HXBlackWidowIteractionController::melt));
}

void HXBlackWidowIteractionController::melt() {
    Ptr<HXBlackWidowIteractionController> keep(this);
    NewGrumbo* g = grumbo();
    if (!g) {
        // Without a doll the flag still has to drop, or it would stay raised with no melt left to
        // lower it.
        HXBlackWidowKillPending = false;
        return;
    }
    Ptr<HXMeltedGrumboPart> torsoCopy;
    unsigned made = 0;
    // Makes one melting copy and answers null if that fails. Only a copy that exists gets this
    // controller as its delegate and is counted, so the total matches the number of expected end
    // reports.
    auto meltOne = [&](b2Body* part, bool head) {
        Ptr<HXMeltedGrumboPart> copy = head ? HXMeltedGrumboPart::meltPartWithSmokeScaleFactor(part, false, 1.0f)
                                            : HXMeltedGrumboPart::meltPartWithSmoke(part, false);
        if (!copy) return copy;
        copy->setDelegate(this);
        ++made;
        return copy;
    };
    meltOne(g->head(), true);
    // Kept because the nest takes its position from this copy and is bound to its sprite. Without
    // the copy the nest still plays, at its default position.
    torsoCopy = meltOne(g->body(), false);
    for (b2Body* part : {g->leftArm(), g->rightArm(), g->leftLeg(), g->rightLeg()}) meltOne(part, false);
    // The nest bursts out of the torso and follows it as it melts.
    widowExplode_ = HXSpiderSystem::systemWithFile(kNestFile);
    if (widowExplode_) {
        widowExplode_->setAutoRemoveOnFinish(true);
        if (torsoCopy && torsoCopy->mainBody()) {
            const b2Vec2 c = torsoCopy->mainBody()->GetPosition();
            // Bodies are placed in metres and nodes in points, hence the ratio.
            widowExplode_->setPosition(Point(c.x * HXPTMRatio, c.y * HXPTMRatio));
        }
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(widowExplode_.get(), kNestZ);
        if (torsoCopy && torsoCopy->partSprite())
            torsoCopy->partSprite()->addChild(HXNodeBinder::nodeWithTarget(widowExplode_.get()).get());
    }
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound("grumbo_tear.wav");
    g->resetGrumboTouches();
    if (HXGrumboParticleEffect* particles = g->particleEffect()) particles->stopAllSystems();
    // The flag also records that the doll is away: controllerWillChange reads the flag count to
    // decide whether to bring it back. The move follows the copies and the nest, which are made
    // while the doll is still in place.
    flagsHandler_.addFlagForKey(kHXFlagOutOfScreen);
    g->setNewPosition(b2Vec2(HXWorldCenter.x, kHideHeight));
    HXBlackWidowKillPending = false;
    // Counted as made: a copy that could not be made never reports its end.
    meltingParts_ = made;
}

void HXBlackWidowIteractionController::meltFinished() {
    if (meltingParts_ > 0) --meltingParts_;
}

void HXBlackWidowIteractionController::controllerWillChange() {
    // Before the melt this cancels it, and with no flag set the rest is skipped, leaving the doll
    // where it lies.
    stopSelector(this, callfunc_selector(HXBlackWidowIteractionController::melt));
    HXBlackWidowKillPending = false;
    // After the melt the copies leave on this change too: the doll comes back at once
    // rather than staying out of sight until the bin is used.
    if (flagsHandler_.flagsCount() > 0) {
        flagsHandler_.removeFlagForKey(kHXFlagOutOfScreen);
        if (NewGrumbo* g = grumbo()) {
            g->resetPosition();
            g->setVisible(true);
        }
    }
}

// Only lifts the flag; unlike controllerWillChange, it sets neither position nor visibility here.
void HXBlackWidowIteractionController::restoreMeltedGrumbo() { flagsHandler_.removeFlagForKey(kHXFlagOutOfScreen); }
