/*
 * Parses a look command into a verb, a name and a number, then applies it to the main character's
 * overlay effects or sprite replacer. The check and the command share one parser, so words refused
 * by the check get the same answer at run time. Only the command touches the doll, which it looks
 * up anew on each call.
 */
#include "character/HXGrumboLooksScript.h"

#include <algorithm>
#include <sstream>

#include "character/HXGrumboLifeScript.h"
#include "character/HXGrumboSpriteReplacer.h"
#include "character/NewGrumbo.h"
#include "damage/HXFreezeEffect.h"
#include "damage/HXOverlayedGrumboEffect.h"

namespace {
// A command as its words give it.
struct LooksCommand {
    std::string verb;
    std::string name;  // the overlay effect or the look set
    double number = 0;  // the fade in seconds, or whether the set is animated
};

bool isOverlayName(const std::string& name) { return name == "Burn" || name == "Freeze"; }

// A name that isOverlayName accepts needs a line here too, as the command uses the result without
// testing it.
HXOverlayedGrumboEffect* overlayNamed(NewGrumbo* g, const std::string& name) {
    if (name == "Burn") return g->burnEffect();
    if (name == "Freeze") return g->freezeEffect();
    return nullptr;
}

std::string readLooksCommand(const std::string& text, LooksCommand& c) {
    std::istringstream in(text);
    in >> c.verb >> c.name;
    std::string why;
    if (c.verb == "overlay" || c.verb == "overlay-off") {
        if (!isOverlayName(c.name)) return "unknown overlay effect \"" + c.name + "\"";
        // The default goes in first and stays when no number follows: "overlay Burn" fades in over
        // kDefaultAddDuration, while "overlay-off Burn" takes 0 seconds.
        c.number = c.verb == "overlay" ? HXOverlayedGrumboEffect::kDefaultAddDuration : 0;
        if (HXScriptHasMoreWords(in)) why = HXReadScriptNumber(in, 0, HXMaxScriptFadeSeconds, "a fade in seconds", c.number);
    } else if (c.verb == "set" || c.verb == "pop") {
        if (c.name.empty()) return "expected a look set";
        c.number = 1;
        if (HXScriptHasMoreWords(in)) why = HXReadScriptNumber(in, 0, 1, "animated", c.number);
        // A fraction such as 0.5 lies within the range 0 to 1, so the flag is held to exactly 0 or
        // 1 here.
        if (why.empty() && c.number != 0 && c.number != 1) why = "expected animated 0 or 1";
    } else if (c.verb != "reset") {
        return "unknown command \"" + c.verb + "\"";
    }
    std::string extra;
    // Looked at only when nothing is wrong yet, so the first complaint is the one answered.
    if (why.empty() && in >> extra) why = "unexpected \"" + extra + "\"";
    return why;
}
}  // namespace

std::string HXGrumboLooksScriptCheck(const std::string& command) {
    LooksCommand c;
    return readLooksCommand(command, c);
}

std::string HXGrumboLooksScriptCommand(const std::string& command) {
    LooksCommand c;
    if (std::string why = readLooksCommand(command, c); !why.empty()) return why;
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (!g) return "finds no doll on the stage";
    const float seconds = static_cast<float>(c.number);
    if (c.verb == "overlay") {
        overlayNamed(g, c.name)->addEffectWithDuration(seconds);
        return "";
    }
    if (c.verb == "overlay-off") {
        overlayNamed(g, c.name)->removeEffectWithDuration(seconds);
        return "";
    }
    HXGrumboSpriteReplacer* replacer = g->spriteReplacer();
    if (!replacer) return "finds no sprite replacer";
    if (c.verb == "reset") {
        replacer->resetGrumboSpritesToDefaultsWithAnimation(false);
        return "";
    }
    const std::vector<std::string> sets = replacer->setNames();
    // The words alone cannot tell which sets the doll has, so an unknown set comes to light only
    // here.
    if (std::find(sets.begin(), sets.end(), c.name) == sets.end()) return "names no look set of the doll";
    if (c.verb == "set") replacer->pushSpritesByKeyAnimated(c.name, c.number != 0);
    else replacer->popSpritesByKeyAnimated(c.name, c.number != 0);
    return "";
}
