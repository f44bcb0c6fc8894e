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
#include "platform/StateDump.h"

namespace {
nlohmann::json detonators() {
    nlohmann::json list = nlohmann::json::array();
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    if (!layer) return list;
    for (const auto& child : layer->children())
        if (auto* b = dynamic_cast<HXDetonatorButton*>(child.get())) {
            nlohmann::json e{{"class", b->className()},
                             {"shown", !b->buttonIsHide()},
                             {"pressed", b->explosionButtonPressed()},
                             {"charges", b->bombCount()},
                             {"touchesOpen", b->touchesOpen()},
                             {"leaving", b->needToDestroy()}};
            if (QKSprite* box = b->boxSprite()) e["box"] = {box->position().x, box->position().y};
            list.push_back(e);
        }
    return list;
}

nlohmann::json explosives() {
    nlohmann::json c4 = nlohmann::json::array(), mines = nlohmann::json::array();
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    if (registry)
        for (const auto& o : registry->gameObjects()) {
            if (auto* c = dynamic_cast<HXC4*>(o.get()))
                c4.push_back({{"shown", c->shownTime()},
                              {"armed", c->isSetupBomb()},
                              {"timeLeft", c->expTime()},
                              {"ticks", c->ticks()},
                              {"exploded", c->isExploded()}});
            if (auto* m = dynamic_cast<HXMines*>(o.get())) {
                nlohmann::json e{{"class", m->className()},
                                 {"settled", m->minePositionChecked()},
                                 {"exploded", m->isExploded()}};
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
    return nlohmann::json{{"detonators", detonators()},
                          {"c4", c4},
                          {"mines", mines},
                          {"rockets", registry ? registry->countMembersOfClass("HXNewM202") : 0},
                          {"slowFactor", motion ? motion->slowTimeFactor() : 1.0f},
                          {"timeScale", QKScheduler::sharedScheduler()->timeScale()}};
}
}  // namespace

void publishExplosivesSection() {
    static const bool published = [] {
        StateDump::addSection("explosives", [] { return explosives(); });
        return true;
    }();
    (void)published;
}
