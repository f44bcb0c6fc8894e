#include "character/HXGrumboLifeScript.h"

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
#include "platform/Log.h"

namespace {
template <class A>
Ptr<HXGrumboAction> madeAction(NewGrumbo* g) {
    auto a = make<A>();
    return a->initDefaultWithGrumbo(g) ? a : nullptr;
}

Ptr<HXGrumboAction> actionNamed(NewGrumbo* g, const std::string& name, std::istringstream& in) {
    if (name == "jump") return madeAction<HXGrumboActionJump>(g);
    if (name == "jumpToSide") {
        auto a = make<HXGrumboActionJumpToSide>();
        float x = 3.5f;
        in >> x;
        return a->initWithGrumboAndDirection(g, x, 1.5f) ? a : nullptr;
    }
    if (name == "salto") return madeAction<HXGrumboActionSalto>(g);
    if (name == "circle") return madeAction<HXGrumboActionCircle>(g);
    if (name == "lay") return madeAction<HXGrumboActionLay>(g);
    if (name == "dance") return madeAction<HXGrumboActionDance>(g);
    if (name == "run") return madeAction<HXGrumboActionRunning>(g);
    if (name == "cough") return madeAction<HXGrumboActionCough>(g);
    if (name == "convulsions") return madeAction<HXGrumboActionConvulsions>(g);
    if (name == "runAround") return madeAction<HXGrumboActionRunningAroundTheScreen>(g);
    if (name == "vomit") return madeAction<HXGrumboActionVomit>(g);
    if (name == "sleep") return madeAction<HXGrumboActionSleep>(g);
    if (name == "walk") {
        float offset = 0;
        if (!(in >> offset)) return nullptr;
        auto a = make<HXGrumboActionMove>();
        return a->initWithGrumboOffsetStepLengthSpeed(g, offset, 1, 0) ? a : nullptr;
    }
    return nullptr;
}

bool effectNamed(HXGrumboParticleEffect* e, const std::string& name) {
    if (name == "fire") e->setFireGrumbo(true);
    else if (name == "smoke") e->setSmoking(true);
    else if (name == "fume") e->setFumeEffect(true);
    else if (name == "taser") e->setTaserFumeEffect(true);
    else if (name == "toaster") e->setToasterFumeEffect(true);
    else if (name == "laser") e->setLaserEffect(true);
    else if (name == "stop") e->stopAllSystems();
    else return false;
    return true;
}
}  // namespace

bool HXGrumboLifeScriptCommand(const std::string& command, int line) {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    auto refuse = [&](const char* why) {
        QKLog("script line %d: character %s: %s", line, command.c_str(), why);
        return false;
    };
    if (!g) return refuse("no character on the stage");
    std::istringstream in(command);
    std::string verb, name;
    in >> verb;
    if (verb == "damage") {
        float amount = 0;
        if (!(in >> amount >> name)) return refuse("expected <amount> <category>");
        g->applyDamageFromElementCategory(amount, name == "-" ? std::string() : name);
        return true;
    }
    if (verb == "action") {
        in >> name;
        HXGrumboActionManager* manager = g->actionManager();
        if (!manager) return refuse("no action manager");
        if (name == "stop") {
            manager->resetQueue();
            return true;
        }
        Ptr<HXGrumboAction> action = actionNamed(g, name, in);
        if (!action) return refuse("unknown action");
        manager->replaceCurrentAction(action.get());
        return true;
    }
    if (verb == "effect") {
        in >> name;
        if (!g->particleEffect() || !effectNamed(g->particleEffect(), name)) return refuse("unknown effect");
        return true;
    }
    if (verb == "mood") {
        int mood = -1;
        if (!(in >> mood) || mood < 0 || mood > 5 || !g->face()) return refuse("expected a mood 0 to 5");
        g->face()->forcedSetMood(mood);
        return true;
    }
    if (verb == "cry") {
        if (!g->face()) return refuse("no face");
        g->face()->startCrying();
        return true;
    }
    if (verb == "say") {
        in >> name;
        if (!g->speech() || !g->speech()->playRandomGrumboSoundForKey(name)) return refuse("nothing said");
        return true;
    }
    if (verb == "cold") {
        // cold <change> [part]: a general chill, or one aimed at a part (which may freeze it).
        float change = 0;
        if (!(in >> change)) return refuse("expected <change> [part]");
        b2Body* part = nullptr;
        if (in >> name && !(part = g->getPartForSymbolicName(name))) return refuse("unknown part");
        g->hittingEffect()->addTemperatureForPart(change, part);
        return true;
    }
    if (verb == "thaw") {
        // thaw [seconds]: the glaze comes off at the next update, fading (0 shatters it).
        float duration = 1.0f;
        in >> duration;
        g->freezeEffect()->removeGlazeWithAnimationDuration(duration);
        return true;
    }
    if (verb == "blood") {
        // blood <type>: the player's choice of the blood he bleeds, by the type's name (kept for
        // later while the blood power-up runs).
        in >> name;
        if (!HXBloodSwitcher::bloodTypeForName(name)) return refuse("expected Blood, Green, Hippy, Black or Mechanic");
        HXBloodSwitcher::sharedBloodSwitcher()->applyBloodWithKey(name);
        return true;
    }
    if (verb == "break") {
        // break <part>: a hit that shatters the frozen figure (or a torn-off part alone).
        in >> name;
        b2Body* part = g->getPartForSymbolicName(name);
        if (!part) return refuse("unknown part");
        g->freezeEffect()->breakPart(part);
        return true;
    }
    return refuse("unknown command");
}
