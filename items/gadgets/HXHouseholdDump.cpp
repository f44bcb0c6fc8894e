#include "items/gadgets/HXHouseholdDump.h"

#include <nlohmann/json.hpp>

#include "core/HXGlobalGameObjectsCache.h"
#include "items/gadgets/HXAngel.h"
#include "items/gadgets/HXKaktus.h"
#include "items/gadgets/HXMadMilk.h"
#include "items/gadgets/HXTVSet.h"
#include "platform/StateDump.h"

void HXPublishHouseholdSection() {
    static const bool published = [] {
        StateDump::addSection("household", [] {
            nlohmann::json j = nlohmann::json::object();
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
                for (unsigned i = 0; i < HXTVSet::kPieces; ++i)
                    if (t->pieceImage(i) >= 0) {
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
            return j;
        });
        return true;
    }();
    (void)published;
}
