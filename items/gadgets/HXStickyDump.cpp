/*
 * Publishes the "sticky" section of the state dump. The callback keeps no state between calls: it
 * walks the registry one type at a time and builds the JSON from the live objects. The order of
 * the entries is the order in which the registry returns the objects.
 */
#include "items/gadgets/HXStickyDump.h"

#include <nlohmann/json.hpp>

#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "engine/QKAction.h"
#include "items/gadgets/HX5GalBottle.h"
#include "items/gadgets/HXAdhesiveTape.h"
#include "items/gadgets/HXAdhesiveTapeController.h"
#include "items/gadgets/HXJelly.h"
#include "items/gadgets/HXSodaWater.h"
#include "items/gadgets/HXSuperGlue.h"
#include "platform/StateDump.h"

void HXPublishStickySection() {
    // The initialiser of a static local runs once, so the first call registers the section and
    // later calls do nothing. Each new glue blob calls this function, which makes the guard
    // necessary.
    static const bool published = [] {
        StateDump::addSection("sticky", [] {
            nlohmann::json j = {{"strips", nlohmann::json::array()}, {"blobs", nlohmann::json::array()}};
            HXGameLayer* layer = HXGameLayer::sharedLayer();
            // Both fields appear only while the tape is the selected item, so a reader of the dump
            // must accept that they are absent.
            if (auto* tape = layer ? dynamic_cast<HXAdhesiveTapeController*>(layer->selectedItemController()) : nullptr) {
                j["stripsPulled"] = tape->stripsPulled();
                j["rollSound"] = tape->isRollSoundRunning();
            }
            HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
            // Without a registry the section still holds empty "strips" and "blobs" arrays, but no
            // "bottles" or "sodas" key.
            if (!registry) return j;
            for (const Ptr<HXAdhesiveTape>& t : registry->getObjectsKindOf<HXAdhesiveTape>()) {
                // A strip may have no sprite, in which case z, length and rotation are written as
                // 0.
                HXAdhesiveSprite* s = t->sprite();
                j["strips"].push_back({{"joints", t->jointsCount()},
                                       {"laid", t->laid()},
                                       {"z", s ? s->zOrder() : 0},
                                       {"length", s ? s->textureRect().size.width : 0.0f},
                                       {"rotation", s ? s->rotation() : 0.0f}});
            }
            for (const Ptr<HXSuperGlue>& g : registry->getObjectsKindOf<HXSuperGlue>()) {
                b2Vec2 at(0, 0);
                // physicsPosition leaves its argument alone until the blob has hardened, so a soft
                // blob is reported at (0, 0). Check "hard" before using the position.
                g->physicsPosition(at);
                j["blobs"].push_back({{"hard", g->isHard()}, {"used", g->isUsed()}, {"position", {at.x, at.y}}});
            }
            j["bottles"] = nlohmann::json::array();
            for (const Ptr<HX5GalBottle>& b : registry->getObjectsKindOf<HX5GalBottle>()) {
                b2Body* pendulum = b->secondBody();
                nlohmann::json surface = nlohmann::json::array();
                for (unsigned i = 0; i < b->points().count; ++i)
                    surface.push_back({b->points().arr[i]->position.x, b->points().arr[i]->position.y});
                j["bottles"].push_back({{"angle", b->objBody() ? b->objBody()->GetAngle() : 0.0f},
                                        {"pendulumAngle", pendulum ? pendulum->GetAngle() : 0.0f},
                                        {"surfaceBand", b->surfaceBand()},
                                        {"surface", surface}});
            }
            j["sodas"] = nlohmann::json::array();
            for (const Ptr<HXSodaWater>& s : registry->getObjectsKindOf<HXSodaWater>()) {
                b2Body* b = s->objBody();
                // The "thrust" value is the sound attenuation, the same number that the soda
                // controller averages for the fizz gain.
                j["sodas"].push_back({{"flying", s->isFlying()},
                                      {"popped", s->isBoomed()},
                                      {"energy", s->flyEnergy()},
                                      {"thrust", s->soundAttenuation()},
                                      {"colaOffset", s->colaOffset().y},
                                      {"caughtPart", s->caughtPart() != nullptr},
                                      {"speed", b ? b->GetLinearVelocity().Length() : 0.0f}});
            }
            // The key is assigned and not appended to, so with several jellies the last one
            // visited is reported, and with none the key is absent.
            for (const Ptr<HXJelly>& jelly : registry->getObjectsKindOf<HXJelly>()) {
                nlohmann::json welds = nlohmann::json::array();
                // An empty slot is written as false and not skipped, so an index in the array
                // matches the slot in the jelly.
                for (b2Joint* w : jelly->weldJoints()) welds.push_back(w != nullptr);
                unsigned shakes = 0;
                for (const Ptr<HXJellyBorder>& b : jelly->boarders()) shakes += b->shakes();
                j["jelly"] = {{"state", HXJelly::jellyState()},
                              {"welds", welds},
                              {"weldCount", jelly->weldCount()},
                              {"center", {jelly->center().x, jelly->center().y}},
                              {"needCapture", jelly->isNeedCreateJoint()},
                              {"maxStretch", jelly->maxStretch()},
                              {"dragged", jelly->mj() != nullptr},
                              {"shakes", shakes}};
            }
            return j;
        });
        return true;
    }();
    (void)published;
}
