/*
 * Keeps one counter that addAlcohol raises and the per-frame update lowers. Face and flag change
 * when the counter reaches a mark: addAlcohol tests for exact values on the way up, and
 * decreaceAlcohol undoes the effects on the way down. Both leave the counter alone while the doll
 * vomits.
 */
#include "damage/HXAlcoholEffect.h"

#include "character/HXGrumboFace.h"
#include "character/HXGrumboFlagsManager.h"
#include "character/NewGrumbo.h"
#include "damage/HXPoisonEffect.h"
#include "engine/NSObjectScheduling.h"
#include "platform/StateDump.h"

#include <nlohmann/json.hpp>

HXAlcoholEffect::HXAlcoholEffect() = default;
HXAlcoholEffect::~HXAlcoholEffect() {
    // The scheduler must stop calling update before this object goes.
    stopAllSelectors();
    StateDump::removeSection("alcohol");
}

bool HXAlcoholEffect::initWithGrumbo(NewGrumbo* grumbo) {
    grumbo_ = grumbo;
    // The flag keeps a second init from scheduling the update twice; without a scheduler nothing
    // drains.
    if (!scheduled_ && NSObjectScheduling::scheduler()) {
        NSObjectScheduling::scheduleUpdate(this);
        scheduled_ = true;
    }
    WeakPtr<HXAlcoholEffect> weak(this);
    StateDump::addSection("alcohol", [weak]() -> nlohmann::json {
        HXAlcoholEffect* e = weak.get();
        if (!e) return nlohmann::json();
        return nlohmann::json{{"amount", e->alcoholAmount()}, {"drunken", e->flagsHandler().flagsCount() > 0}};
    });
    return grumbo != nullptr;
}

void HXAlcoholEffect::stopAllSelectors() {
    if (scheduled_) NSObjectScheduling::unscheduleUpdate(this);
    scheduled_ = false;
}

bool HXAlcoholEffect::vomiting() const { return HXPoisonEffect::isGrumboVomiting(grumbo_.get()); }

void HXAlcoholEffect::addAlcohol() {
    NewGrumbo* g = grumbo_.get();
    if (!g || g->isKnockedOut() || vomiting()) return;
    ++alcoholAmount_;
    HXGrumboFace* face = g->face();
    if (face && face->isCrying()) face->stopCrying();
    // The marks match exact amounts, so a jump over one through setAlcoholAmount does not set its
    // mood.
    if (alcoholAmount_ == kHappyAmount) {
        if (face) face->setMood(HXGrumboFace::kMoodHappy);
    } else if (alcoholAmount_ == kDrunkenAmount) {
        if (face) {
            face->setCrazyEyesWithAnimation(true, true);
            face->setMood(HXGrumboFace::kMoodVeryHappy);
        }
        flagsHandler_.addFlagForKey(kHXFlagDrunken);
    } else if (alcoholAmount_ == kVomitAmount) {
        if (face) {
            face->setCrazyEyesWithAnimation(false, true);
            face->setMood(HXGrumboFace::kMoodVerySad);
        }
        HXPoisonEffect::startVomiting(g);
        flagsHandler_.removeFlagForKey(kHXFlagDrunken);
        // At zero decreaceAlcohol returns early, so the drain does not replace the very sad mood
        // with the neutral one.
        alcoholAmount_ = 0;
    }
}

void HXAlcoholEffect::decreaceAlcohol() {
    if (alcoholAmount_ < 1 || vomiting()) return;
    --alcoholAmount_;
    if (alcoholAmount_ <= kDrunkenAmount - 1) flagsHandler_.removeFlagForKey(kHXFlagDrunken);
    if (alcoholAmount_ != 0) return;
    NewGrumbo* g = grumbo_.get();
    if (HXGrumboFace* face = g ? g->face() : nullptr) {
        face->setCrazyEyesWithAnimation(false, true);
        face->setMood(HXGrumboFace::kMoodNeutral);
    }
}

void HXAlcoholEffect::resetAlcoholAmount() {
    if (alcoholAmount_ > 0) alcoholAmount_ = 1;
}

// The drain counts frames, not seconds: 100 units last 100 updates, however long each takes.
void HXAlcoholEffect::update(float) { decreaceAlcohol(); }
