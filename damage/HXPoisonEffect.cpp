/*
 * Holds a count of poison units and turns it into the doll's colour, mood, crying and vomiting.
 * Sources attach and detach, callers add units, and the frame update drains the count once no
 * source is left. Adding and draining go one unit at a time, because the reactions are tied to
 * exact values that a larger step would jump over. The particle-source flag chooses the drain
 * speed and switches crying and vomiting on or off together. When the count reaches 0, the update
 * resets the doll once and then idles.
 */
#include "damage/HXPoisonEffect.h"

#include <algorithm>
#include <cmath>

#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionVomit.h"
#include "character/HXGrumboFace.h"
#include "character/NewGrumbo.h"
#include "core/HXGlobalStatistic.h"
#include "damage/HXFreezeEffect.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKSprite.h"
#include "platform/StateDump.h"

#include <nlohmann/json.hpp>

namespace {
constexpr qkColor3B kPoisonGreen{200, 255, 200};
// Units lost per update: a full 2500 takes 2500 updates to drain at the spray rate and 250 at the
// bite rate.
constexpr unsigned kSprayDrain = 1;
constexpr unsigned kBiteDrain = 10;
constexpr float kMoneyPerFrame = 0.004f;

// Both shares are rounded down before adding. At 550 units e is 0.5, so a white part's red becomes
// 127 + 100 = 227.
GLubyte blend(GLubyte base, GLubyte target, float e) {
    const float a = std::clamp(std::floor((1 - e) * base), 0.0f, 255.0f);
    const float b = std::clamp(std::floor(e * target), 0.0f, 255.0f);
    return static_cast<GLubyte>(std::min(255.0f, a + b));
}
}  // namespace

HXPoisonEffect::HXPoisonEffect() = default;
HXPoisonEffect::~HXPoisonEffect() {
    // The scheduler must let go of this object before it is destroyed.
    stopAllSelectors();
    StateDump::removeSection("poison");
}

bool HXPoisonEffect::initWithGrumbo(NewGrumbo* grumbo) {
    curGrumbo_ = grumbo;
    // The flag prevents a second registration when init is called again. Without a scheduler it
    // stays false, so a later init can still register.
    if (!scheduled_ && NSObjectScheduling::scheduler()) {
        NSObjectScheduling::scheduleUpdate(this);
        scheduled_ = true;
    }
    // Held weakly, so the dump section neither keeps the effect alive nor reads a destroyed one.
    WeakPtr<HXPoisonEffect> weak(this);
    StateDump::addSection("poison", [weak]() -> nlohmann::json {
        HXPoisonEffect* e = weak.get();
        if (!e) return nlohmann::json();
        return nlohmann::json{{"amount", e->poisonAmount()},       {"sources", e->poisonSources()},
                              {"fromParticles", e->sourceIsParticleSystem()}, {"needCrying", e->needCrying()},
                              {"needVomit", e->needVomit()}};
    });
    return grumbo != nullptr;
}

void HXPoisonEffect::stopAllSelectors() {
    if (scheduled_) NSObjectScheduling::unscheduleUpdate(this);
    scheduled_ = false;
}

bool HXPoisonEffect::isGrumboUnreachable(const NewGrumbo* g) {
    // A missing character counts as unreachable, which is why addPoisonAmount can use its pointer
    // after blocked() without a null test.
    if (!g || g->isKnockedOut()) return true;
    HXFreezeEffect* freeze = g->existingFreezeEffect();
    return freeze && freeze->isGrumboHasEffectedParts();
}

bool HXPoisonEffect::isGrumboVomiting(const NewGrumbo* g) {
    HXGrumboActionManager* m = g ? g->actionManager() : nullptr;
    return m && m->isCurrentAction<HXGrumboActionVomit>();
}

void HXPoisonEffect::startVomiting(NewGrumbo* g) {
    if (!g) return;
    g->resetInactivity();
    HXGrumboActionManager* m = g->actionManager();
    if (!m) return;
    auto vomit = make<HXGrumboActionVomit>();
    // If the new action fails to initialise, the current one keeps running.
    if (vomit->initDefaultWithGrumbo(g)) m->replaceCurrentAction(vomit.get());
}

bool HXPoisonEffect::blocked() const { return isGrumboUnreachable(curGrumbo_.get()); }

void HXPoisonEffect::addPoisonSource() {
    // The first source switches to bite mode, so a spray has to set its flag after attaching, not
    // before. Later sources leave the mode as it is.
    if (poisonSources_ == 0) isSourceIsParticleSystem(false);
    ++poisonSources_;
}

void HXPoisonEffect::removePoisonSource() {
    if (poisonSources_ > 0) --poisonSources_;  // an unpaired removal must not wrap to "always fed"
}

void HXPoisonEffect::addPoisonAmount(unsigned count) {
    if (blocked() || poisonAmount_ >= kMaxAmount || count == 0) return;
    // Sent only when the count leaves 0, so once per poisoning and not per dose.
    if (poisonAmount_ == 0) HXPostMissionMessageWithValue("PoisonGrumbo", 1);
    NewGrumbo* g = curGrumbo_.get();
    HXGrumboFace* face = g->face();
    for (unsigned i = 0; i < count && poisonAmount_ < kMaxAmount; ++i) {
        const int before = poisonAmount_++;
        // The test uses the count before the step: crying is started on reaching 300 and up to
        // 2199, while 2200 is handled below.
        if (before >= kCryingFrom && before <= kCryingTo && needCrying_ && face) face->startCrying();
        if (poisonAmount_ != kSickAmount) continue;
        if (face) face->setMood(HXGrumboFace::kMoodVerySad);
        if (!needVomit_) continue;
        if (face) {
            face->stopCrying();
            face->setCrazyEyesWithAnimation(false, true);
        }
        startVomiting(g);
    }
}

void HXPoisonEffect::decreasePoisonAmount(unsigned count) {
    NewGrumbo* g = curGrumbo_.get();
    HXGrumboFace* face = g ? g->face() : nullptr;
    for (unsigned i = 0; i < count && poisonAmount_ > 0; ++i) {
        const int before = poisonAmount_--;
        // Matches the step from 301 to 300, the only one that ends the crying here.
        if (before == kCryingEnds && face) {
            face->stopCrying();
            face->setMood(HXGrumboFace::kMoodNeutral);
        }
        // Reached on the step from 2201 to 2200. The frame drain pauses during a vomit, so a
        // running one is stopped here only by a direct call.
        if (poisonAmount_ == kSickAmount) {
            if (face) face->setMood(HXGrumboFace::kMoodSad);
            if (isGrumboVomiting(g)) g->actionManager()->stopCurrentAction();
        }
    }
}

void HXPoisonEffect::isSourceIsParticleSystem(bool fromParticles) {
    // Acting only on a change keeps the ban and its lifting paired.
    if (fromParticles == sourceIsParticleSystem_) return;
    // Overwrites both needs, so isNeedVomit and isNeedCrying must be called after this to have
    // effect.
    sourceIsParticleSystem_ = needVomit_ = needCrying_ = fromParticles;
    NewGrumbo* g = curGrumbo_.get();
    HXGrumboActionManager* m = g ? g->actionManager() : nullptr;
    if (!m) return;
    if (fromParticles) {
        m->stopCurrentAction();
        m->banRandomAction(7);
    } else {
        m->disbanRandonAction(7);
    }
}

void HXPoisonEffect::resetPoisonEffect() {
    isSourceIsParticleSystem(false);
    poisonAmount_ = 0;
    NewGrumbo* g = curGrumbo_.get();
    if (g && !g->isKnockedOut() && g->face()) g->face()->forcedSetMood(HXGrumboFace::kMoodNeutral);
}

void HXPoisonEffect::setGrumboColor() {
    NewGrumbo* g = curGrumbo_.get();
    if (!g) return;
    // Capped at 1 from 1100 units on, so more poison does not deepen the green.
    const float e = static_cast<float>(std::min(poisonAmount_, kFullGreen)) / kFullGreen;
    for (const std::string& name : HXGrumboPartSymbolicNames()) {
        QKSprite* sprite = g->getSpriteForPartName(name);
        if (!sprite) continue;
        const qkColor3B base = name == "GrumboHead" ? g->headColor() : qkColor3B{255, 255, 255};
        sprite->setColor(qkColor3B{blend(base.r, kPoisonGreen.r, e), blend(base.g, kPoisonGreen.g, e), blend(base.b, kPoisonGreen.b, e)});
    }
}

void HXPoisonEffect::update(float) {
    NewGrumbo* g = curGrumbo_.get();
    if (!g) return;
    // Draining comes before the empty check, so the frame that takes the last unit also resets the
    // doll.
    if (poisonSources_ == 0 && !isGrumboVomiting(g)) decreasePoisonAmount(sourceIsParticleSystem_ ? kSprayDrain : kBiteDrain);
    if (poisonAmount_ <= 0) {
        // The flag starts false, so a fresh effect also runs one reset on its first update with no
        // poison.
        if (poisonAmount_ == 0 && !poisonReseted_) {
            resetPoisonEffect();
            setGrumboColor();
            poisonReseted_ = true;
        }
        return;
    }
    if (HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic())
        statistic->addMoneyWithLevelAtPosition(kMoneyPerFrame, 1, g && g->body() ? g->body()->GetPosition() : b2Vec2_zero);
    setGrumboColor();
    // Arms the reset again for the next time the count falls to 0.
    poisonReseted_ = false;
}
