/*
 * Builds the "explosives" section of the state dump as JSON. One walk over the global object cache
 * sorts the objects into lists by their dynamic type, while the detonators come from the game
 * layer's children and the semtex charges from their current controller. The code only reads the
 * game's state, and a missing layer, cache, controller or doll gives an empty list, null or a
 * neutral number instead of failing. The section is registered as a function, so its values are
 * gathered when the dump calls it.
 */
#include "items/weapons/HXExplosivesDump.h"

#include <nlohmann/json.hpp>

#include "core/HXGameLayer.h"
#include "core/HXModHandler.h"
#include "engine/QKScheduler.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "items/weapons/HXBouncingBetty.h"
#include "items/weapons/HXC4.h"
#include "items/weapons/HXClaymoreM18.h"
#include "items/weapons/HXDetonatorButton.h"
#include "items/weapons/HXSemtexController.h"
#include "items/weapons/HXBananaBomb.h"
#include "items/weapons/HXStinkyBomb.h"
#include "character/NewGrumbo.h"
#include "damage/HXPoisonEffect.h"
#include "damage/HXStinkyGasEffect.h"
#include "platform/StateDump.h"

namespace {
nlohmann::json detonators() {
    nlohmann::json list = nlohmann::json::array();
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    if (!layer) return list;
    // Only direct children of the layer are looked at; a button nested deeper would not be listed.
    for (const auto& child : layer->children())
        if (auto* b = dynamic_cast<HXDetonatorButton*>(child.get())) {
            nlohmann::json e{{"class", b->className()},
                             {"shown", !b->buttonIsHide()},
                             {"pressed", b->explosionButtonPressed()},
                             {"charges", b->bombCount()},
                             {"touchesOpen", b->touchesOpen()},
                             {"leaving", b->needToDestroy()}};
            // Optional parts are left out rather than written as null, so a reader must test for
            // the key.
            if (QKSprite* box = b->boxSprite()) e["box"] = {box->position().x, box->position().y};
            list.push_back(e);
        }
    return list;
}

// The semtex charges in placing order (the order they fire in), the wire ends and the firing.
nlohmann::json semtex() {
    HXSemtexController* c = HXSemtexController::current();
    // Null means there is no current controller; a controller without charges gives an object
    // whose "charges" is an empty array.
    if (!c) return nullptr;
    nlohmann::json charges = nlohmann::json::array();
    for (const auto& s : c->semtexArray()) {
        nlohmann::json e{{"exploded", s->isExploded()}};
        if (QKSprite* sprite = s->semtexSprite()) e["position"] = {sprite->position().x, sprite->position().y};
        e["wireStart"] = {s->ropeStartPosition().x, s->ropeStartPosition().y};
        // A rope that does not exist counts as 0 vertices, so a 0 here does not tell a missing
        // rope from an empty one.
        e["wireVertices"] = {s->redRope() ? s->redRope()->verticesCount() : 0u,
                             s->blueRope() ? s->blueRope()->verticesCount() : 0u};
        charges.push_back(e);
    }
    // "sparks" is true only when the spark system both exists and is active.
    nlohmann::json out{{"charges", charges},
                       {"firing", c->isExploded()},
                       {"locked", c->locked()},
                       {"holdingBlueEnd", c->holdsBlueEnd()},
                       {"shortCircuits", c->shortCircuits()},
                       {"sparks", c->sparklerSystem() && c->sparklerSystem()->active()}};
    if (QKSprite* blue = c->blueContactRope()) out["blueEnd"] = {blue->position().x, blue->position().y};
    if (QKSprite* red = c->redContactRope()) out["redEnd"] = {red->position().x, red->position().y};
    return out;
}

// The type tests in the loop are separate ifs, not a chain, so an object matching two of the types
// would appear in both lists. Types matching none are passed over.
nlohmann::json explosives() {
    nlohmann::json c4 = nlohmann::json::array(), mines = nlohmann::json::array();
    nlohmann::json bananas = nlohmann::json::array(), stinkBombs = nlohmann::json::array();
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    if (registry)
        for (const auto& o : registry->gameObjects()) {
            if (auto* c = dynamic_cast<HXC4*>(o.get()))
                c4.push_back({{"shown", c->shownTime()},
                              {"armed", c->isSetupBomb()},
                              {"timeLeft", c->expTime()},
                              {"ticks", c->ticks()},
                              {"exploded", c->isExploded()}});
            // Both banana bombs are caught by this one cast and share a list; only an entry that
            // is also an HXBananaBomb gets the two puff keys.
            if (auto* b = dynamic_cast<HXBananaBombSmall*>(o.get())) {
                nlohmann::json e{{"item", b->info().itemID}, {"exploded", b->isExploded()}};
                if (auto* big = dynamic_cast<HXBananaBomb*>(b)) {
                    e["puffCycles"] = big->cyclesStarted();
                    e["puffs"] = big->puffsBlown();
                }
                bananas.push_back(e);
            }
            if (auto* s = dynamic_cast<HXStinkyBomb*>(o.get()))
                stinkBombs.push_back({{"flameTime", s->flameTime()},
                                      {"burning", s->flameWick() && s->flameWick()->active()},
                                      {"smoking", s->smoking()},
                                      {"breathed", s->particlesBreathed()}});
            if (auto* m = dynamic_cast<HXMines*>(o.get())) {
                nlohmann::json e{{"class", m->className()},
                                 {"settled", m->minePositionChecked()},
                                 {"exploded", m->isExploded()}};
                // Without a body the place, angle and type keys are absent. The position is in
                // Box2D world units and the angle in radians, unlike the sprite positions given
                // for detonators and semtex. The body type is Box2D's own number: 0 static, 1
                // kinematic, 2 dynamic.
                if (b2Body* b = m->objBody()) {
                    e["position"] = {b->GetPosition().x, b->GetPosition().y};
                    e["angle"] = b->GetAngle();
                    e["bodyType"] = static_cast<int>(b->GetType());
                }
                if (auto* betty = dynamic_cast<HXBouncingBetty*>(m)) e["state"] = betty->currentState();
                if (auto* claymore = dynamic_cast<HXClaymoreM18*>(m)) {
                    e["dug"] = claymore->minePositionChecked();
                    e["taken"] = claymore->isObjectTaken();
                }
                mines.push_back(e);
            }
        }
    HXModHandler* motion = HXModHandler::sharedHandler();
    // Stays null without a main character. With one, an effect that does not exist reads as 0, the
    // same as an effect whose amount is 0.
    nlohmann::json doll = nullptr;
    if (NewGrumbo* g = NewGrumbo::mainCharacter())
        doll = {{"stinkyGas", g->existingStinkyGasEffect() ? g->existingStinkyGasEffect()->gasAmount() : 0.0f},
                {"poison", g->existingPoisonEffect() ? g->existingPoisonEffect()->poisonAmount() : 0.0f}};
    // Rockets and launched grenades are counted through the cache by class name, so their headers
    // are not needed here, but the strings must match the names the cache knows. Without a motion
    // handler the slow factor reads 1, which is normal speed.
    return nlohmann::json{{"detonators", detonators()},
                          {"c4", c4},
                          {"mines", mines},
                          {"semtex", semtex()},
                          {"bananaBombs", bananas},
                          {"stinkBombs", stinkBombs},
                          {"dollGas", doll},
                          {"rockets", registry ? registry->countMembersOfClass("HXNewM202") : 0},
                          {"launchedGrenades", registry ? registry->countMembersOfClass("HXPistolGrenade") : 0},
                          {"slowFactor", motion ? motion->slowTimeFactor() : 1.0f},
                          {"timeScale", QKScheduler::sharedScheduler()->timeScale()}};
}
}  // namespace

void publishExplosivesSection() {
    // A static local is initialised on the first call only, so each explosive may call this freely
    // and the section is still added once. The cast to void below keeps the otherwise unused
    // variable from raising a warning.
    static const bool published = [] {
        StateDump::addSection("explosives", [] { return explosives(); });
        return true;
    }();
    (void)published;
}
