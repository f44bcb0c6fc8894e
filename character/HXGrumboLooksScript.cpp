#include "character/HXGrumboLooksScript.h"

#include <sstream>

#include "character/HXGrumboSpriteReplacer.h"
#include "character/NewGrumbo.h"
#include "damage/HXFreezeEffect.h"
#include "damage/HXOverlayedGrumboEffect.h"
#include "platform/Log.h"

namespace {
HXOverlayedGrumboEffect* overlayNamed(NewGrumbo* g, const std::string& name) {
    if (name == "Burn") return g->burnEffect();
    if (name == "Freeze") return g->freezeEffect();
    return nullptr;
}
}  // namespace

bool HXGrumboLooksScriptCommand(const std::string& command, int line) {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    auto refuse = [&](const char* why) {
        QKLog("script line %d: look %s: %s", line, command.c_str(), why);
        return false;
    };
    if (!g) return refuse("no character on the stage");
    std::istringstream in(command);
    std::string verb, name;
    in >> verb >> name;
    if (verb == "overlay" || verb == "overlay-off") {
        HXOverlayedGrumboEffect* effect = overlayNamed(g, name);
        if (!effect) return refuse("unknown overlay effect");
        float seconds = verb == "overlay" ? HXOverlayedGrumboEffect::kDefaultAddDuration : 0;
        in >> seconds;
        if (verb == "overlay") effect->addEffectWithDuration(seconds);
        else effect->removeEffectWithDuration(seconds);
        return true;
    }
    HXGrumboSpriteReplacer* replacer = g->spriteReplacer();
    if (!replacer) return refuse("no sprite replacer");
    int animated = 1;
    if (verb == "set" || verb == "pop") {
        in >> animated;
        if (verb == "set") replacer->pushSpritesByKeyAnimated(name, animated != 0);
        else replacer->popSpritesByKeyAnimated(name, animated != 0);
        return true;
    }
    if (verb == "reset") {
        replacer->resetGrumboSpritesToDefaultsWithAnimation(false);
        return true;
    }
    return refuse("unknown command");
}
