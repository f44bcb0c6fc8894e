/*
 * Keeps a gas amount for one character and turns it into cough or convulsion actions. Adding gas
 * may start an action through the character's action manager, while a scheduled tick drains the
 * amount and ends the actions once it is used up. The effect keeps references to the actions it
 * started, so it can tell them from others and dequeue just those. The character is held weakly
 * and looked up again on each call.
 */
#include "damage/HXStinkyGasEffect.h"

#include "character/HXGrumboActionConvulsions.h"
#include "character/HXGrumboActionCough.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionRunningAroundTheScreen.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "damage/HXPoisonEffect.h"
#include "engine/NSObjectScheduling.h"
#include "platform/StateDump.h"

#include <nlohmann/json.hpp>

HXStinkyGasEffect::HXStinkyGasEffect() = default;
HXStinkyGasEffect::~HXStinkyGasEffect() {
    stopAllSelectors();
    StateDump::removeSection("stinkyGas");
}

bool HXStinkyGasEffect::initWithGrumbo(NewGrumbo* grumbo) {
    curGrumbo_ = grumbo;
    // The flag keeps a second call from scheduling the drain twice. The tick and the dump section
    // are set up even for a null character; the result just reports whether there is one.
    if (!scheduled_ && NSObjectScheduling::scheduler()) {
        NSObjectScheduling::scheduleInterval(this, schedule_selector(HXStinkyGasEffect::update), kInterval);
        scheduled_ = true;
    }
    // The weak capture lets the dump section exist without keeping the effect alive; it yields a
    // null value once the effect is gone.
    WeakPtr<HXStinkyGasEffect> weak(this);
    StateDump::addSection("stinkyGas", [weak]() -> nlohmann::json {
        HXStinkyGasEffect* e = weak.get();
        if (!e) return nlohmann::json();
        return nlohmann::json{{"amount", e->stinkyGasAmount()},
                              {"cough", e->coughAction() != nullptr},
                              {"convulsions", e->convulsionsAction() != nullptr}};
    });
    return grumbo != nullptr;
}

void HXStinkyGasEffect::stopAllSelectors() {
    if (scheduled_) NSObjectScheduling::unscheduleAllSelectors(this);
    scheduled_ = false;
}

void HXStinkyGasEffect::update(float) { decreaceStinkyGas(); }

void HXStinkyGasEffect::addStinkyGas(float amount) {
    NewGrumbo* g = curGrumbo_.get();
    if (HXPoisonEffect::isGrumboUnreachable(g)) return;
    HXGrumboActionManager* manager = g->actionManager();
    // While the character runs around the screen no gas is added, but the health and cough checks
    // below still run on the amount already there.
    if (!manager || !manager->isCurrentAction<HXGrumboActionRunningAroundTheScreen>()) stinkyGasAmount_ += amount;
    if (!manager) return;
    // Weakness is tested first and needs no minimum amount: at health 400 even 5 units bring
    // convulsions, while at 421 a cough waits for 30. A held convulsion is not started again.
    if (g->health() <= kWeakHealth) {
        if (coughAction_) {
            manager->dequeueAction(coughAction_.get());
            coughAction_ = nullptr;
        }
        if (!convulsionsAction_) {
            auto convulsions = make<HXGrumboActionConvulsions>();
            if (!convulsions->initDefaultWithGrumbo(g)) return;
            convulsionsAction_ = convulsions;
            manager->replaceCurrentAction(convulsions.get());
        }
    } else if (stinkyGasAmount_ >= kCoughAmount && !coughAction_) {
        auto cough = make<HXGrumboActionCough>();
        if (!cough->initDefaultWithGrumbo(g)) return;
        coughAction_ = cough;
        manager->replaceCurrentAction(cough.get());
    }
}

void HXStinkyGasEffect::decreaceStinkyGas() {
    NewGrumbo* g = curGrumbo_.get();
    HXGrumboActionManager* manager = g ? g->actionManager() : nullptr;
    HXGrumboAction* current = manager ? manager->currentAction() : nullptr;
    // One unit per tick empties 30 units in 30 ticks, about 0.3 s. While the convulsions are the
    // current action the amount stands still, so they last until another action takes over or the
    // gas is reset.
    if (stinkyGasAmount_ > 0 && (!convulsionsAction_ || current != convulsionsAction_.get())) stinkyGasAmount_ -= 1;
    if (stinkyGasAmount_ > 0) return;
    // An action of this effect that is current is left in place while the character is talking;
    // later ticks check again and stop it once the speech ends.
    const bool ownsCurrent = current && (current == coughAction_.get() || current == convulsionsAction_.get());
    const bool talking = g && g->speech() && g->speech()->isTalking();
    if (!ownsCurrent || !talking) stopGrumboActions();
}

void HXStinkyGasEffect::stopGrumboActions() {
    NewGrumbo* g = curGrumbo_.get();
    HXGrumboActionManager* manager = g ? g->actionManager() : nullptr;
    if (manager) {
        if (coughAction_) manager->dequeueAction(coughAction_.get());
        if (convulsionsAction_) manager->dequeueAction(convulsionsAction_.get());
    }
    // The references are dropped even without a manager, so that later gas can start new actions.
    coughAction_ = nullptr;
    convulsionsAction_ = nullptr;
}

// Ends the actions at once, without waiting for speech as the drain does.
void HXStinkyGasEffect::resetGasAmount() {
    stinkyGasAmount_ = 0;
    stopGrumboActions();
}
