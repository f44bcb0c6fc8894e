/*
 * Reports the live state of the barbecue, desserts, pins, drums, sparklers and smoke bombs as
 * JSON. Each section function walks the game layer's registry afresh when called, picks out
 * objects by type and copies their readings, so nothing is kept between dumps. State that belongs
 * to a controller appears only while that controller is the selected one. HXPublishTreatsSections
 * registers the six functions, and any number of objects may call it.
 */
#include "packs/independence/HXTreatsDump.h"

#include <nlohmann/json.hpp>

#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "engine/QKParticleSystem.h"
#include "packs/independence/HXDrumsController.h"
#include "packs/independence/HXFestivePin.h"
#include "packs/independence/HXFestivePinController.h"
#include "packs/independence/HXHolidayCake.h"
#include "packs/independence/HXHolidayCakePiece.h"
#include "packs/independence/HXIceCream.h"
#include "packs/independence/HXIceCreamBall.h"
#include "packs/independence/HXJulyBBQ.h"
#include "packs/independence/HXJulyBBQCoal.h"
#include "packs/independence/HXSmokeBomb.h"
#include "packs/independence/HXSparkler.h"
#include "platform/StateDump.h"

namespace {
// Finds objects by dynamic_cast, so subclasses of T are counted too. The result holds bare
// pointers that the registry owns: use them at once and don't store them. Without a layer or a
// registry the list is empty.
template <class T>
std::vector<T*> liveOnField() {
    std::vector<T*> out;
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    HXGlobalGameObjectsCache* registry = layer ? layer->gameObjectCache() : nullptr;
    if (!registry) return out;
    for (const auto& o : registry->gameObjects())
        if (auto* t = dynamic_cast<T*>(o.get())) out.push_back(t);
    return out;
}
// An [x, y] pair in world units, or JSON null for an object whose body is gone, so a reader must
// allow for both.
nlohmann::json position(HXGameObject* o) {
    if (b2Body* b = o->objBody()) return {b->GetPosition().x, b->GetPosition().y};
    return nullptr;
}
// Null when there is no layer, or when the selected controller is of another type.
template <class C>
C* selected() {
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    return layer ? dynamic_cast<C*>(layer->selectedItemController()) : nullptr;
}

nlohmann::json barbecue() {
    // Started as an explicit array so that a field without grills dumps as [] and not as null; the
    // other lists here do the same.
    nlohmann::json grills = nlohmann::json::array();
    for (HXJulyBBQ* g : liveOnField<HXJulyBBQ>()) {
        nlohmann::json toasted = nlohmann::json::array();
        for (const std::string& f : g->toastedFrames()) toasted.push_back(f);
        grills.push_back({{"state", g->cState()},
                          {"cookTime", g->cookTime()},
                          {"welds", g->liveWelds()},
                          {"standing", g->isStanding()},
                          {"toastSteps", g->toastSteps()},
                          {"toasted", toasted},
                          {"smokeRate", g->fumeEmiter() ? g->fumeEmiter()->emissionRate() : 0.0f},
                          {"smokeParticles", g->fumeEmiter() ? g->fumeEmiter()->particleCount() : 0u},
                          {"position", position(g)}});
    }
    nlohmann::json coals = nlohmann::json::array();
    for (HXJulyBBQCoal* c : liveOnField<HXJulyBBQCoal>())
        coals.push_back({{"burning", c->isBurning()}, {"touchedDoll", c->touchedGrumbo()}, {"litDoll", c->litGrumbo()},
                         {"position", position(c)}});
    return {{"grills", grills}, {"coals", coals}};
}

// Cones, balls and cakes are listed one by one, while cake pieces are only counted and their
// splashes summed. The sum covers pieces still in the registry, so it can fall when a piece is
// removed.
nlohmann::json desserts() {
    nlohmann::json cones = nlohmann::json::array();
    for (HXIceCream* c : liveOnField<HXIceCream>())
        cones.push_back({{"frame", c->currentFrame()},
                         {"frames", c->frames().size()},
                         {"ballsThrown", c->ballsThrown()},
                         {"splashes", c->splashes()},
                         {"lastScoop", static_cast<int>(c->lastScoop())},
                         {"position", position(c)}});
    nlohmann::json balls = nlohmann::json::array();
    for (HXIceCreamBall* b : liveOnField<HXIceCreamBall>())
        balls.push_back({{"floor", b->floorHeight()},
                         {"landed", b->isStaticNeeded()},
                         {"melting", b->melting()},
                         {"position", position(b)}});
    nlohmann::json cakes = nlohmann::json::array();
    for (HXHolidayCake* c : liveOnField<HXHolidayCake>())
        cakes.push_back({{"part", c->currentPart()}, {"parts", c->partsCount()}, {"splashes", c->splashes()}});
    unsigned pieceSplashes = 0;
    const auto pieces = liveOnField<HXHolidayCakePiece>();
    for (HXHolidayCakePiece* p : pieces) pieceSplashes += p->splashes();
    return {{"cones", cones}, {"balls", balls}, {"cakes", cakes}, {"pieces", pieces.size()}, {"pieceSplashes", pieceSplashes}};
}

nlohmann::json pins() {
    nlohmann::json list = nlohmann::json::array();
    NewGrumbo* g = NewGrumbo::mainCharacter();
    for (HXFestivePin* p : liveOnField<HXFestivePin>()) {
        b2Body* part = p->pinnedPart();
        // A part of -1 means that the pin sticks in nothing or that there is no doll to name the
        // part.
        list.push_back({{"part", g && part ? static_cast<int>(g->getPartTypeForBodyPart(part)) : -1},
                        {"position", position(p)}});
    }
    nlohmann::json j = {{"pins", list}};
    // The "walk" key is left out unless the pin controller is selected, so its absence doesn't
    // mean that the doll stands still.
    if (auto* c = selected<HXFestivePinController>())
        j["walk"] = {{"walking", c->walking()}, {"moveOffset", c->moveOffset()}, {"from", {c->grumboPos().x, c->grumboPos().y}}};
    return j;
}

// "notes" adds up the effects of the drums now on the field, whereas taps and dances are read from
// the controller and appear only while it is selected.
nlohmann::json drums() {
    nlohmann::json j = {{"drums", liveOnField<HXDrum>().size()}};
    unsigned notes = 0;
    for (HXDrum* d : liveOnField<HXDrum>()) notes += d->effectsPlayed();
    j["notes"] = notes;
    if (auto* c = selected<HXDrumsController>()) {
        j["taps"] = c->drumTapCount();
        j["dancing"] = c->danceAction() != nullptr;
        j["dances"] = c->dances();
    }
    return j;
}

// "length" is the full stick and "unburned" what is left, both in pixels: 400 and 100 mean three
// quarters burnt.
nlohmann::json sparklers() {
    nlohmann::json list = nlohmann::json::array();
    for (HXSparkler* s : liveOnField<HXSparkler>())
        list.push_back({{"burning", s->isBurning()},
                        {"length", s->lengthInPixels()},
                        {"unburned", s->unburnedLength()},
                        {"wounds", s->leavesWounds()},
                        {"position", position(s)}});
    return list;
}

// "started" and "ended" are the bomb's own flags, while "smoking" and "particles" come from its
// particle system and read false and 0 before there is one. A bomb can thus have stopped smoking
// and still show particles in the air.
nlohmann::json smokeBombs() {
    nlohmann::json list = nlohmann::json::array();
    for (HXSmokeBomb* b : liveOnField<HXSmokeBomb>()) {
        QKParticleSystem* s = b->smokeBombSystem();
        list.push_back({{"texture", b->smokeTextureName()},
                        {"smoking", s && s->active()},
                        {"particles", s ? s->particleCount() : 0u},
                        {"started", b->smokeStarted()},
                        {"ended", b->smokeEnded()},
                        {"position", position(b)}});
    }
    return list;
}
}  // namespace

void HXPublishTreatsSections() {
    // The initialiser of a function-local static runs once, so the first call adds the sections
    // and later ones do nothing. The functions capture no object, so the sections go on working
    // after the object that published them is gone.
    static const bool published = [] {
        StateDump::addSection("barbecue", barbecue);
        StateDump::addSection("desserts", desserts);
        StateDump::addSection("pins", pins);
        StateDump::addSection("drums", drums);
        StateDump::addSection("sparklers", sparklers);
        StateDump::addSection("smokeBombs", smokeBombs);
        return true;
    }();
    (void)published;
}
