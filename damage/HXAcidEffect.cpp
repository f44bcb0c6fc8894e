/*
 * Turns a running count of drops into staged melting. addAcid compares the count with four
 * thresholds, passes single parts to meltAndTear, and handles the last three parts itself in one
 * step. Each drop past the first threshold also restarts a delayed call of restoreMeltedGrumbo,
 * which zeroes the count, rebuilds the doll and releases the flags. The list of melted parts is
 * separate from the count: setMeltedPart fills it and the restore empties it. The doll is held
 * weakly, so methods fetch it and test it for null before use.
 */
#include "damage/HXAcidEffect.h"

#include <algorithm>

#include "character/HXGrumboFlagsManager.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/HXShadow.h"
#include "character/NewGrumbo.h"
#include "damage/HXGrumboRopes.h"
#include "damage/HXMeltedGrumboPart.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

#include <nlohmann/json.hpp>

namespace {
// Charged once per hundred drops: the 2000 drops to the last threshold at scale 1 cost 20 x 0.1 =
// 2.0.
constexpr float kAcidDamage = 0.1f;
const char* const kAcidCategory = "Acid";

}  // namespace

HXAcidEffect::HXAcidEffect() = default;
HXAcidEffect::~HXAcidEffect() { StateDump::removeSection("acid"); }

bool HXAcidEffect::initWithGrumbo(NewGrumbo* grumbo) {
    grumbo_ = grumbo;
    // The dump callback holds only a weak pointer, so it does not keep the effect alive and
    // answers an empty value once the effect is gone.
    WeakPtr<HXAcidEffect> weak(this);
    StateDump::addSection("acid", [weak]() -> nlohmann::json {
        HXAcidEffect* e = weak.get();
        NewGrumbo* g = e ? e->grumbo_.get() : nullptr;
        if (!e) return nlohmann::json();
        nlohmann::json melted = nlohmann::json::array();
        for (b2Body* part : e->meltedParts()) melted.push_back(g ? g->getSymbolicNameForPart(part) : "");
        nlohmann::json copies = nlohmann::json::array();
        // The copies come from the class's own list, not from this effect, so each one is asked
        // for its part and its state here.
        for (HXMeltedGrumboPart* copy : HXMeltedGrumboPart::liveParts()) {
            b2Body* centre = copy->mainBody();
            nlohmann::json c{{"class", copy->className()},
                             {"part", g && copy->grumboPart() ? g->getSymbolicNameForPart(copy->grumboPart()) : ""},
                             {"bodies", copy->bodies().size()},
                             {"sunk", copy->bottomBodies().size()},
                             {"fading", copy->isFadingStarted()},
                             {"smoke", copy->partParticleSystem() != nullptr}};
            // The position is left out for a copy that has no main body.
            if (centre) c["position"] = {centre->GetPosition().x, centre->GetPosition().y};
            copies.push_back(c);
        }
        return nlohmann::json{{"amount", e->acidAmount()},
                              {"meltedParts", melted},
                              {"restorePending", e->isRestorePending()},
                              {"copies", copies}};
    });
    return grumbo != nullptr;
}

std::array<int, 4> HXAcidEffect::thresholdsForContentScale(float scale) {
    // The comparison is exact: 1.0 takes the low row, and every other scale takes the row three
    // times as high (450 becomes 1350).
    if (scale == 1.0f) return {{450, 600, 1200, 2000}};
    return {{1350, 1800, 3600, 6000}};
}

bool HXAcidEffect::isRestorePending() {
    // The scheduler itself is asked, so there is no separate flag to keep in step with the delayed
    // call.
    return isSelectorRun(this, callfunc_selector(HXAcidEffect::restoreMeltedGrumbo));
}

void HXAcidEffect::meltAndTear(b2Body* part) {
    NewGrumbo* g = grumbo_.get();
    if (!g || !part) return;
    // The melting copy is made while the part still has its joints and is shown; only then is the
    // part torn off and hidden.
    HXMeltedGrumboPart::meltPartWithSmoke(part, true);
    g->destroyAllJointsForPartAndHidePart(part);
    HXPostMissionMessageWithValue("Acid_Melted_Grumbo", 1);
}

void HXAcidEffect::addAcid() {
    NewGrumbo* g = grumbo_.get();
    if (!g) return;
    HXGrumboParticleEffect* particles = g->particleEffect();
    QKDevice* device = QKDevice::currentDevice();
    // A missing device counts as a weak one. Returning before the increment keeps the amount
    // unchanged, so no damage, melting or restore follows.
    if (!device || device->performanceClass() <= 0) {
        if (particles) particles->setSmoking(true);
        return;
    }
    // The count grows by one, so the equality tests below each match once in a run. Drop 600 at
    // scale 1 both costs damage and melts the right arm.
    ++acidAmount_;
    if (acidAmount_ % 100 == 0) g->applyDamageFromElementCategory(kAcidDamage, kAcidCategory);
    const std::array<int, 4> t = thresholdsForContentScale(qkDirectorContentScaleFactor());
    if (acidAmount_ == t[0]) {
        meltAndTear(g->leftArm());
    } else if (acidAmount_ == t[1]) {
        meltAndTear(g->rightArm());
    } else if (acidAmount_ == t[2]) {
        meltAndTear(g->head());
    } else if (acidAmount_ == t[3]) {
        // All three copies are made before the second loop destroys the first joint.
        for (b2Body* part : {g->leftLeg(), g->rightLeg(), g->body()})
            if (part) HXMeltedGrumboPart::meltPartWithSmoke(part, true);
        if (particles) particles->stopAllSystems();
        if (HXShadow* shadow = g->grumboShadow()) shadow->setShadowVisibleWithAnimating(false, false);
        // These two flags stay raised until restoreMeltedGrumbo removes them.
        flagsHandler_.addFlagForKey(kHXFlagOutOfScreen);
        flagsHandler_.addFlagForKey(kHXFlagDisableSpeech);
        for (b2Body* part : {g->leftLeg(), g->rightLeg(), g->body()})
            if (part) g->destroyAllJointsForPartAndHidePart(part);
        if (HXGrumboRopes* ropes = g->grumboRopes()) ropes->setRopesVisible(false);
    }
    // From the last threshold on, smoke is not switched on again, so the stopAllSystems above
    // keeps its effect.
    if (acidAmount_ < t[3] && particles) particles->setSmoking(true);
    // Starts with the drop after the first threshold (451 at scale 1). Cancelling before
    // scheduling leaves one pending call, counted from the latest drop.
    if (acidAmount_ > t[0]) {
        stopSelector(this, callfunc_selector(HXAcidEffect::restoreMeltedGrumbo));
        runSelectorAfterDelay(this, callfunc_selector(HXAcidEffect::restoreMeltedGrumbo), kRestoreDelay);
    }
}

void HXAcidEffect::restoreMeltedGrumbo() {
    // Cancels a call still waiting, so that a direct restore is not followed by a second one.
    stopSelector(this, callfunc_selector(HXAcidEffect::restoreMeltedGrumbo));
    acidAmount_ = 0;
    NewGrumbo* g = grumbo_.get();
    if (g) {
        g->initGrumboJoints();
        g->resetPosition();
        if (HXShadow* shadow = g->grumboShadow()) shadow->setShadowVisibleWithAnimating(true, true);
        g->setVisible(true);
        if (HXGrumboRopes* ropes = g->grumboRopes()) ropes->setRopeForBodyVisible(g->body(), true);
    }
    // Flags and list are cleared even when the doll is gone.
    flagsHandler_.removeFlagForKey(kHXFlagOutOfScreen);
    flagsHandler_.removeFlagForKey(kHXFlagDisableSpeech);
    meltedParts_.clear();
}

void HXAcidEffect::setMeltedPart(b2Body* part) {
    // Null is ignored and a part reported twice is kept once.
    if (part && std::find(meltedParts_.begin(), meltedParts_.end(), part) == meltedParts_.end()) meltedParts_.push_back(part);
}

bool HXAcidEffect::isHeadMelted() const {
    NewGrumbo* g = grumbo_.get();
    // Without a doll the answer is false, whatever the list holds.
    return g && std::find(meltedParts_.begin(), meltedParts_.end(), g->head()) != meltedParts_.end();
}

bool HXAcidEffect::isBodyMelted() const {
    NewGrumbo* g = grumbo_.get();
    return g && std::find(meltedParts_.begin(), meltedParts_.end(), g->body()) != meltedParts_.end();
}
