/*
 * Registers a callback that writes the live state of the tanks, weights and pianos, and the doll's
 * pressed parts, into the state dump as JSON. Nothing is stored between dumps: the callback
 * fetches the doll and the object registry afresh on each run and reads them through their
 * getters.
 */
#include "items/gadgets/HXCrushersDump.h"

#include <nlohmann/json.hpp>

#include "character/NewGrumbo.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "damage/HXPressEffect.h"
#include "engine/QKAction.h"
#include "items/gadgets/HX16Tons.h"
#include "items/gadgets/HXGrandPiano.h"
#include "items/gadgets/HXTank.h"
#include "platform/StateDump.h"

void HXPublishCrushersSection() {
    // The static's initialiser runs on the first call only, so calling the function again adds no
    // second "crushers" section.
    static const bool published = [] {
        StateDump::addSection("crushers", [] {
            // The three arrays are created up front, so a reader finds the same keys whether or
            // not a crusher exists.
            nlohmann::json j = {{"tanks", nlohmann::json::array()}, {"weights", nlohmann::json::array()},
                                {"pianos", nlohmann::json::array()}};
            NewGrumbo* g = NewGrumbo::mainCharacter();
            HXPressEffect* press = g ? g->existingPressEffect() : nullptr;
            // Without a doll or a press effect this is an empty list, not null.
            j["pressedParts"] = press ? press->getPressedParts() : std::vector<std::string>{};
            HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
            // Without a registry the section still goes out, with its three empty arrays and the
            // pressed parts already filled in.
            if (!registry) return j;
            for (const Ptr<HXTank>& t : registry->getObjectsKindOf<HXTank>()) {
                // The body may be null; x is then written as 0, which a reader can't tell from a
                // tank standing at 0.
                b2Body* b = t->objBody();
                j["tanks"].push_back({{"state", t->tState()},
                                      {"x", b ? b->GetPosition().x : 0.0f},
                                      {"speed", t->speed()},
                                      {"gunRotation", t->canonSprite() ? t->canonSprite()->rotation() : 0.0f},
                                      {"shellsFired", t->shellsFired()},
                                      {"grumboIsPressed", t->grumboIsPressed()},
                                      {"pressStartX", t->startPressPosX()},
                                      {"pressEndX", t->finishPressPosX()},
                                      {"hoppingWheels", t->hoppingWheels()}});
            }
            for (const Ptr<HX16Tons>& w : registry->getObjectsKindOf<HX16Tons>()) {
                b2Body* b = w->objBody();
                j["weights"].push_back({{"landed", w->isDropToGround()},
                                        {"pressing", !w->isStopPress()},
                                        {"grumboIsPressed", w->grumboIsPressed()},
                                        {"revivalDue", w->revivalDue()},
                                        {"draggable", w->isObjectTakeable()},
                                        {"position", {b ? b->GetPosition().x : 0.0f, b ? b->GetPosition().y : 0.0f}}});
            }
            for (const Ptr<HXGrandPiano>& p : registry->getObjectsKindOf<HXGrandPiano>()) {
                // Built apart for each piano and attached below, so a piano without parts gets an
                // empty array.
                nlohmann::json parts = nlohmann::json::array();
                for (const auto& part : p->parts()) {
                    b2Body* b = part->objBody();
                    parts.push_back({{"itemID", part->getItemID()},
                                     {"frame", part->currentFrame()},
                                     {"frames", part->frames().size()},
                                     {"lid", part->shelder() != nullptr},
                                     {"keysThrown", part->keysThrown()},
                                     {"position", {b ? b->GetPosition().x : 0.0f, b ? b->GetPosition().y : 0.0f}}});
                }
                // The phase has two values only: whatever is not yet smashed counts as "falling".
                j["pianos"].push_back({{"phase", p->smashed() ? "smashed" : "falling"},
                                       {"walls", p->wallsCount()},
                                       {"debris", p->debrisWithPicture()},
                                       {"parts", parts}});
            }
            return j;
        });
        return true;
    }();
    (void)published;
}
