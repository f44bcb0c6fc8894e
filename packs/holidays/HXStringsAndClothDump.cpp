/*
 * Registers one state dump section per kind of object, each backed by a small function that turns
 * one live object into JSON. A section's callback walks the global object registry through the
 * shared template, so it reads current state and needs no list of its own. Registration happens
 * once per process, however many objects ask for it.
 */
#include "packs/holidays/HXStringsAndClothDump.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "character/NewGrumbo.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "packs/holidays/HXAntlers.h"
#include "packs/holidays/HXStocking.h"
#include "packs/independence/HXAirBalloon.h"
#include "packs/independence/HXFirecracker.h"
#include "packs/independence/HXINDUncleSam.h"
#include "packs/independence/HXStarsAndStripes.h"
#include "platform/StateDump.h"

namespace {
// The class name selects objects in the registry, the cast gives them their real type, and the
// function pointer converts each one. Objects that fail the cast are skipped, and without a
// registry the result is an empty array, not null.
template <class T>
nlohmann::json each(const char* className, nlohmann::json (*one)(T*)) {
    nlohmann::json list = nlohmann::json::array();
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
        for (const auto& o : registry->getObjectsKindOfClass(className))
            if (auto* t = dynamic_cast<T*>(o.get())) list.push_back(one(t));
    return list;
}
nlohmann::json bodyPlaceJson(const b2Body* b) {
    // A missing body becomes JSON null, so the other fields of the object can still be written.
    if (!b) return nullptr;
    return {b->GetPosition().x, b->GetPosition().y};
}
nlohmann::json firecracker(HXFirecracker* f) {
    return {{"pin", bodyPlaceJson(f->objBody())},          {"petardsLeft", f->petards().size()},
            {"links", f->liveLinksCount()},     {"fuseLit", f->isFitilStartBurning()},
            {"wickTicksLeft", f->wickLength()}, {"flameSpeed", f->flameWickVelocity()},
            {"explosions", f->explosions()}};
}
nlohmann::json balloon(HXAirBalloon* b) {
    // Stays -1 when the balloon clings to nothing or there is no main character.
    int part = -1;
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (b2WeldJoint* cling = b->clingJoint(); cling && g) {
        // The holder may be either end of the weld, so the doll's body is whichever end is not the
        // holder.
        b2Body* other = cling->GetBodyA() == b->holderBody() ? cling->GetBodyB() : cling->GetBodyA();
        part = static_cast<int>(g->getPartTypeForBodyPart(other));
    }
    return {{"position", bodyPlaceJson(b->objBody())}, {"held", b->isObjectTaken()}, {"clung", b->isCling()},
            {"clungPart", part},            {"burst", b->isExploded()},   {"colour", b->spriteIndex()}};
}
nlohmann::json uncleSam(HXINDUncleSam* s) {
    nlohmann::json held = nullptr;
    unsigned strikes = 0;
    // Strikes are summed over all pieces, while the held name is that of the last piece found
    // taken, or null if none is.
    for (const auto& p : s->partsArray()) {
        strikes += p->strikes();
        if (p->isObjectTaken()) held = p->partName();
    }
    // Checked after the loop, so a hold on the main object takes precedence over a held piece.
    if (s->isObjectTaken()) held = "Torso";
    return {{"position", bodyPlaceJson(s->objBody())}, {"pieces", s->partsArray().size()}, {"heldPiece", held},
            {"meetsGround", s->shouldCollide()}, {"strikes", strikes}};
}
nlohmann::json stocking(HXStocking* s) {
    const b2Body* b = s->objBody();
    // The same sum that HXStocking::update tests against its threshold, which makes the two fields
    // comparable. The rigid flag changes only in update, so a dump taken between a change of speed
    // and the next update can show them out of step.
    const float speed = b ? b->GetLinearVelocity().Length() + std::fabs(b->GetAngularVelocity()) : 0;
    return {{"position", bodyPlaceJson(b)}, {"rigid", s->isRigid()}, {"speed", speed}};
}
nlohmann::json antlers(HXAntlers* a) {
    nlohmann::json links = nlohmann::json::array();
    for (const auto& l : a->wearing()) links.push_back(l->state);
    return {{"position", bodyPlaceJson(a->objBody())}, {"worn", a->isWeared()}, {"armed", a->isWearQuering()}, {"links", links}};
}
// The flag's cloth as drawn: the box of its band (points), the height of the band at its free end
// and how far that end stands out from the pole (points).
nlohmann::json starsAndStripes(HXStarsAndStripes* f) {
    const b2Body* pole = f->objBody();
    nlohmann::json j = {{"position", bodyPlaceJson(pole)},
                        {"angle", pole ? pole->GetAngle() * kAngleRadToDeg : 0},
                        {"held", f->isObjectTaken()}};
    const HXStretchableSprite* cloth = f->flag();
    const unsigned n = cloth ? cloth->verticesCount() : 0;
    // Stops before the vertex reads below, since n - 2 would wrap around in unsigned arithmetic.
    // The record then has no "band", "freeEndHeight" or "reach", so a reader must cope with those
    // keys being absent.
    if (n < 2) return j;
    const auto& v = cloth->vertices();
    // The box starts from the first vertex, not from zero, which would stretch it to the origin.
    float left = v[0].vertices.x, right = left, bottom = v[0].vertices.y, top = bottom;
    for (unsigned i = 1; i < n; ++i) {
        left = std::min(left, v[i].vertices.x), right = std::max(right, v[i].vertices.x);
        bottom = std::min(bottom, v[i].vertices.y), top = std::max(top, v[i].vertices.y);
    }
    const auto at = [&v](unsigned i) { return b2Vec2(v[i].vertices.x, v[i].vertices.y); };
    // The vertices are read as top and bottom pairs running from the pole to the free end: 0 and 1
    // at the pole, the last two at the far edge.
    const b2Vec2 freeTop = at(n - 2), freeBottom = at(n - 1);
    const b2Vec2 poleTop = at(0), poleBottom = at(1);
    j["band"] = {left, bottom, right, top};
    j["freeEndHeight"] = (freeTop - freeBottom).Length();
    // The straight distance between the midpoints of the two edges. With midpoints (0, 0) and (30,
    // 40) it is 50, however much the cloth between them folds.
    j["reach"] = (0.5f * (freeTop + freeBottom) - 0.5f * (poleTop + poleBottom)).Length();
    return j;
}
}  // namespace

void publishStringsAndClothSections() {
    static bool published = false;
    if (published) return;
    // The lambdas capture nothing, so the registered sections hold no pointer to the object that
    // triggered them and can outlive it.
    published = true;
    StateDump::addSection("firecrackers", [] { return each<HXFirecracker>("HXFirecracker", firecracker); });
    StateDump::addSection("balloons", [] { return each<HXAirBalloon>("HXAirBalloon", balloon); });
    StateDump::addSection("uncleSam", [] { return each<HXINDUncleSam>("HXINDUncleSam", uncleSam); });
    StateDump::addSection("stockings", [] { return each<HXStocking>("HXStocking", stocking); });
    StateDump::addSection("antlers", [] { return each<HXAntlers>("HXAntlers", antlers); });
    StateDump::addSection("flags", [] { return each<HXStarsAndStripes>("HXStarsAndStripes", starsAndStripes); });
}
