/*
 * Builds a JSON report of the household items in play, on demand. The publishing call hands
 * StateDump a builder that stores no pointers: at each dump it asks the object cache for the live
 * objects of each kind, then looks up the selected item controller, the doll and the statistics,
 * and reads them through their getters. Where a source is absent, its part of the report stays
 * empty or is left out.
 */
#include "items/gadgets/HXHouseholdDump.h"

#include <nlohmann/json.hpp>

#include "core/HXGlobalGameObjectsCache.h"
#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "items/gadgets/HXAngel.h"
#include "items/gadgets/HXApplePie.h"
#include "items/gadgets/HXFlower.h"
#include "items/gadgets/HXKeyboard.h"
#include "items/gadgets/HXNitrogenIce.h"
#include "items/gadgets/HXPea.h"
#include "items/gadgets/HXPeaSoupController.h"
#include "items/gadgets/HXSlopController.h"
#include "items/gadgets/HXSlopPiece.h"
#include "items/gadgets/HXKaktus.h"
#include "items/gadgets/HXMadMilk.h"
#include "items/gadgets/HXTVSet.h"
#include "platform/StateDump.h"

void HXPublishHouseholdSection() {
    // A local static is initialised once, so the first call adds the section and later calls do
    // nothing. Callers need no check of their own.
    static const bool published = [] {
        StateDump::addSection("household", [] {
            nlohmann::json j = nlohmann::json::object();
            // These four arrays are made before the cache is looked up, so they are present,
            // though empty, when there is no cache. The keys set further down are then missing
            // altogether, and a reader of the dump must allow for both cases.
            j["cactuses"] = nlohmann::json::array();
            j["angels"] = nlohmann::json::array();
            j["tvSets"] = nlohmann::json::array();
            j["milk"] = nlohmann::json::array();
            HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
            if (!registry) return j;
            for (const Ptr<HXKaktus>& k : registry->getObjectsKindOf<HXKaktus>()) {
                nlohmann::json e;
                e["leftHealth"] = k->leftHealth();
                e["rightHealth"] = k->rightHealth();
                e["leftBroken"] = k->leftBroken();
                e["rightBroken"] = k->rightBroken();
                e["flyingArms"] = k->particleCount();
                e["needles"] = k->needlesMade();
                j["cactuses"].push_back(e);
            }
            for (const Ptr<HXAngel>& a : registry->getObjectsKindOf<HXAngel>()) {
                nlohmann::json e;
                e["phase"] = HXAngel::phaseName(a->phase());
                e["stars"] = a->stars() != nullptr;
                // An angel without a light reports a scale of 0, so this key is there either way,
                // while position is written only when the sprite exists.
                e["lightScale"] = a->light() ? a->light()->scale() : 0.0f;
                if (QKSprite* s = a->angel()) e["position"] = {s->position().x, s->position().y};
                j["angels"].push_back(e);
            }
            for (const Ptr<HXTVSet>& t : registry->getObjectsKindOf<HXTVSet>()) {
                nlohmann::json e;
                e["stage"] = t->currentFrame();
                e["frames"] = t->frames().size();
                e["static"] = t->noizeSprite() != nullptr;
                e["crashes"] = t->crashes();
                nlohmann::json pieces = nlohmann::json::array();
                // Slots with a negative image index are skipped, so the array can be shorter than
                // kPieces: indexes 3, -1, 0 give two entries, and an entry's place in the array is
                // not its slot number.
                for (unsigned i = 0; i < HXTVSet::kPieces; ++i)
                    if (t->pieceImage(i) >= 0) {
                        // A piece whose sprite is gone is still listed, with alive false and the
                        // position left in its particle.
                        const PhysicParticle& p = t->part(i);
                        pieces.push_back({{"image", t->pieceImage(i)},
                                          {"alive", p.sprite.get() != nullptr},
                                          {"position", {p.position.x, p.position.y}}});
                    }
                e["pieces"] = pieces;
                j["tvSets"].push_back(e);
            }
            for (const Ptr<HXMadMilk>& m : registry->getObjectsKindOf<HXMadMilk>())
                j["milk"].push_back({{"effectsStopped", m->extinguished()}});
            j["keyboards"] = nlohmann::json::array();
            for (const Ptr<HXKeyboard>& k : registry->getObjectsKindOf<HXKeyboard>())
                j["keyboards"].push_back({{"keysLeft", k->keysLeft()},
                                          {"flying", k->flyingKeys()},
                                          {"shaking", k->keysShaking()},
                                          {"shakes", k->shakes()}});
            j["pies"] = nlohmann::json::array();
            for (const Ptr<HXApplePie>& p : registry->getObjectsKindOf<HXApplePie>())
                j["pies"].push_back({{"onFace", p->pieOnFace()}, {"falling", p->pieIsFallingDown()}, {"splashed", p->splashed()}});
            j["nitrogenIce"] = nlohmann::json::array();
            for (const Ptr<HXNitrogenIce>& n : registry->getObjectsKindOf<HXNitrogenIce>()) {
                nlohmann::json e;
                // Every chunk gets an entry, but one without a body has no position, and one
                // without a sprite has no opacity or scale.
                if (b2Body* b = n->objBody()) e["position"] = {b->GetPosition().x, b->GetPosition().y};
                if (QKSprite* s = n->sprite()) {
                    e["opacity"] = s->opacity();
                    e["scale"] = s->scale();
                }
                j["nitrogenIce"].push_back(e);
            }
            j["vases"] = nlohmann::json::array();
            for (const Ptr<HXFlower>& v : registry->getObjectsKindOf<HXFlower>())
                j["vases"].push_back({{"fallen", v->fallen()},
                                      {"crashed", v->crashed()},
                                      {"frame", v->currentFrame()},
                                      {"welded", v->clingJoint() != nullptr}});
            j["vaseOnHead"] = HXFlower::vaseOnHead() != nullptr;
            // Peas and slop lumps are reported as bare counts, not as one entry per object.
            j["peas"] = registry->getObjectsKindOf<HXPea>().size();
            j["slopPieces"] = registry->getObjectsKindOf<HXSlopPiece>().size();
            // Without a layer this is null, and a dynamic_cast of null gives null, so both
            // controller blocks are skipped. The peaSoup and slop keys therefore appear only while
            // such a controller is selected.
            HXGameItemController* selected = HXGameLayer::sharedLayer() ? HXGameLayer::sharedLayer()->selectedItemController() : nullptr;
            if (auto* soup = dynamic_cast<HXPeaSoupController*>(selected))
                j["peaSoup"] = {{"peaCount", soup->peaCount()}, {"fartCount", soup->fartCount()},
                                {"flights", soup->flights()}, {"peasMade", soup->peasMade()}};
            if (auto* slop = dynamic_cast<HXSlopController*>(selected))
                j["slop"] = {{"slopCount", slop->slopCount()}, {"vomits", slop->vomits()}};
            if (NewGrumbo* g = registry->getMainCharacter()) j["fartFlying"] = g->isFartFlying();
            // These names must match the keys used where the counters are raised;
            // eatedHotDogsCount, for one, is the key HXHotDog raises.
            if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic())
                for (const char* key : {"peaSoupDrunk", "pouredSlop", "eatedHotDogsCount", "bateKnockOutsCount"})
                    j["counters"][key] = stats->getStatistcsForKey(key);
            return j;
        });
        return true;
    }();
    (void)published;
}
