#include "character/HXGrumboLifeScript.h"

#include <cmath>
#include <sstream>

#include "character/HXGrumboActionCircle.h"
#include "character/HXGrumboActionConvulsions.h"
#include "character/HXGrumboActionCough.h"
#include "character/HXGrumboActionDance.h"
#include "character/HXGrumboActionJump.h"
#include "character/HXGrumboActionJumpToSide.h"
#include "character/HXGrumboActionLay.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionMove.h"
#include "character/HXGrumboActionRunning.h"
#include "character/HXGrumboActionRunningAroundTheScreen.h"
#include "character/HXGrumboActionSalto.h"
#include "character/HXGrumboActionSleep.h"
#include "character/HXGrumboActionVomit.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "damage/HXBloodSwitcher.h"
#include "damage/HXFreezeEffect.h"
#include "damage/HXHittingUpEffect.h"
#include "platform/Value.h"

namespace {
// What the doll takes from the script's hand. A hit of a million is far past his full health of
// 2100 (every hit that knocks him out takes less), an offset of 100 m past the width of any stage,
// a chill of ten past the full tint at one (a part freezes at -0.5).
constexpr double kMaxDamage = 1e6;
constexpr double kMaxOffset = 100;
constexpr double kMaxColdChange = 10;
constexpr int kMaxMood = 5;

template <class A>
Ptr<HXGrumboAction> madeAction(NewGrumbo* g, float) {
    auto a = make<A>();
    return a->initDefaultWithGrumbo(g) ? a : nullptr;
}

Ptr<HXGrumboAction> jumpToSide(NewGrumbo* g, float x) {
    auto a = make<HXGrumboActionJumpToSide>();
    return a->initWithGrumboAndDirection(g, x, 1.5f) ? a : nullptr;
}

Ptr<HXGrumboAction> walk(NewGrumbo* g, float offset) {
    auto a = make<HXGrumboActionMove>();
    return a->initWithGrumboOffsetStepLengthSpeed(g, offset, 1, 0) ? a : nullptr;
}

// An action the script may start, and the number it takes (the walk's offset, the side jump's x).
struct ActionKind {
    const char* name;
    Ptr<HXGrumboAction> (*make)(NewGrumbo*, float);  // null: "stop" empties the queue
    enum { NoNumber, OptionalNumber, Number } number;
    float defaultNumber;
};

const ActionKind kActions[] = {
    {"jump", madeAction<HXGrumboActionJump>, ActionKind::NoNumber, 0},
    {"jumpToSide", jumpToSide, ActionKind::OptionalNumber, 3.5f},
    {"salto", madeAction<HXGrumboActionSalto>, ActionKind::NoNumber, 0},
    {"circle", madeAction<HXGrumboActionCircle>, ActionKind::NoNumber, 0},
    {"lay", madeAction<HXGrumboActionLay>, ActionKind::NoNumber, 0},
    {"dance", madeAction<HXGrumboActionDance>, ActionKind::NoNumber, 0},
    {"run", madeAction<HXGrumboActionRunning>, ActionKind::NoNumber, 0},
    {"walk", walk, ActionKind::Number, 0},
    {"cough", madeAction<HXGrumboActionCough>, ActionKind::NoNumber, 0},
    {"convulsions", madeAction<HXGrumboActionConvulsions>, ActionKind::NoNumber, 0},
    {"runAround", madeAction<HXGrumboActionRunningAroundTheScreen>, ActionKind::NoNumber, 0},
    {"vomit", madeAction<HXGrumboActionVomit>, ActionKind::NoNumber, 0},
    {"sleep", madeAction<HXGrumboActionSleep>, ActionKind::NoNumber, 0},
    {"stop", nullptr, ActionKind::NoNumber, 0},
};

// An effect of the doll's particles; null: "stop" ends them all.
struct EffectKind {
    const char* name;
    void (HXGrumboParticleEffect::*start)(bool on);
};

const EffectKind kEffects[] = {
    {"fire", &HXGrumboParticleEffect::setFireGrumbo},
    {"smoke", &HXGrumboParticleEffect::setSmoking},
    {"fume", &HXGrumboParticleEffect::setFumeEffect},
    {"taser", &HXGrumboParticleEffect::setTaserFumeEffect},
    {"toaster", &HXGrumboParticleEffect::setToasterFumeEffect},
    {"laser", &HXGrumboParticleEffect::setLaserEffect},
    {"stop", nullptr},
};

template <class Kind, size_t N>
const Kind* kindNamed(const Kind (&kinds)[N], const std::string& name) {
    for (const Kind& k : kinds)
        if (name == k.name) return &k;
    return nullptr;
}

// A command as its words give it.
struct LifeCommand {
    std::string verb;
    std::string name;  // the category, part, blood type or the name of the action or effect
    double number = 0;
    bool hasNumber = false;
    const ActionKind* action = nullptr;
    const EffectKind* effect = nullptr;
};

// A number the command takes: the next word, read into the command.
std::string readNumber(std::istringstream& in, double lo, double hi, const char* what, LifeCommand& c) {
    std::string why = HXReadScriptNumber(in, lo, hi, what, c.number);
    c.hasNumber = why.empty();
    return why;
}

std::string readLifeCommand(const std::string& text, LifeCommand& c) {
    std::istringstream in(text);
    in >> c.verb;
    std::string why;
    if (c.verb == "damage") {
        why = readNumber(in, -kMaxDamage, kMaxDamage, "an amount", c);
        if (why.empty() && !(in >> c.name)) why = "expected <amount> <category>";
    } else if (c.verb == "action") {
        in >> c.name;
        c.action = kindNamed(kActions, c.name);
        if (!c.action) return "unknown action \"" + c.name + "\"";
        if (c.action->number == ActionKind::Number || (c.action->number == ActionKind::OptionalNumber && HXScriptHasMoreWords(in)))
            why = readNumber(in, -kMaxOffset, kMaxOffset, "an offset in metres", c);
        if (!c.hasNumber) c.number = c.action->defaultNumber;
    } else if (c.verb == "effect") {
        in >> c.name;
        c.effect = kindNamed(kEffects, c.name);
        if (!c.effect) return "unknown effect \"" + c.name + "\"";
    } else if (c.verb == "mood") {
        why = readNumber(in, 0, kMaxMood, "a mood", c);
        if (why.empty() && c.number != std::floor(c.number)) why = "expected a mood 0 to 5";
    } else if (c.verb == "cry") {
        // no words
    } else if (c.verb == "thaw") {
        c.number = 1.0;  // a fade of a second unless the line gives one
        if (HXScriptHasMoreWords(in)) why = readNumber(in, 0, HXMaxScriptFadeSeconds, "a fade in seconds", c);
    } else if (c.verb == "cold") {
        why = readNumber(in, -kMaxColdChange, kMaxColdChange, "a change", c);
        in >> c.name;  // the part, when it is aimed
    } else if (c.verb == "say" || c.verb == "break") {
        if (!(in >> c.name)) why = c.verb == "say" ? "expected a category" : "expected a part";
    } else if (c.verb == "blood") {
        in >> c.name;
        if (!HXBloodSwitcher::bloodTypeForName(c.name)) why = "expected Blood, Green, Hippy, Black or Mechanic";
    } else {
        return "unknown command \"" + c.verb + "\"";
    }
    std::string extra;
    if (why.empty() && in >> extra) why = "unexpected \"" + extra + "\"";
    return why;
}
}  // namespace

std::string HXReadScriptNumber(std::istringstream& in, double lo, double hi, const char* what, double& out) {
    std::string word;
    if (!(in >> word) || !readWholeDecimalNumber(word, out)) return std::string("expected ") + what;
    if (out < lo || out > hi) {
        std::ostringstream why;
        why.precision(10);
        why << what << " " << word << " is outside " << lo << " to " << hi;
        return why.str();
    }
    return "";
}

bool HXScriptHasMoreWords(std::istringstream& in) {
    in >> std::ws;
    return !in.eof();
}

std::string HXGrumboLifeScriptCheck(const std::string& command) {
    LifeCommand c;
    return readLifeCommand(command, c);
}

std::string HXGrumboLifeScriptCommand(const std::string& command) {
    LifeCommand c;
    if (std::string why = readLifeCommand(command, c); !why.empty()) return why;
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (!g) return "finds no doll on the stage";
    const float number = static_cast<float>(c.number);
    if (c.verb == "damage") {
        g->applyDamageFromElementCategory(number, c.name == "-" ? std::string() : c.name);
    } else if (c.verb == "action") {
        HXGrumboActionManager* manager = g->actionManager();
        if (!manager) return "finds no action manager";
        if (!c.action->make) {
            manager->resetQueue();
            return "";
        }
        Ptr<HXGrumboAction> action = c.action->make(g, number);
        if (!action) return "cannot start the action";
        manager->replaceCurrentAction(action.get());
    } else if (c.verb == "effect") {
        HXGrumboParticleEffect* effect = g->particleEffect();
        if (!effect) return "finds no particle effect";
        if (c.effect->start) (effect->*c.effect->start)(true);
        else effect->stopAllSystems();
    } else if (c.verb == "mood" || c.verb == "cry") {
        if (!g->face()) return "finds no face";
        if (c.verb == "mood") g->face()->forcedSetMood(static_cast<int>(c.number));
        else g->face()->startCrying();
    } else if (c.verb == "say") {
        if (!g->speech() || !g->speech()->playRandomGrumboSoundForKey(c.name)) return "says nothing now";
    } else if (c.verb == "cold") {
        // A general chill, or one aimed at a part (which may freeze it).
        b2Body* part = nullptr;
        if (!c.name.empty() && !(part = g->getPartForSymbolicName(c.name))) return "names no part of the doll";
        g->hittingEffect()->addTemperatureForPart(number, part);
    } else if (c.verb == "thaw") {
        // The glaze comes off at the next update, fading (0 shatters it).
        g->freezeEffect()->removeGlazeWithAnimationDuration(number);
    } else if (c.verb == "blood") {
        // The player's choice of the blood he bleeds (kept for later while the blood power-up runs).
        HXBloodSwitcher::sharedBloodSwitcher()->applyBloodWithKey(c.name);
    } else if (c.verb == "break") {
        // A hit that shatters the frozen figure (or a torn-off part alone).
        b2Body* part = g->getPartForSymbolicName(c.name);
        if (!part) return "names no part of the doll";
        g->freezeEffect()->breakPart(part);
    }
    return "";
}
