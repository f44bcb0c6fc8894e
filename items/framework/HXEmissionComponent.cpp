/*
 * Creates objects from a dictionary of emission settings, around a given transform. Initialisation
 * brings a single dictionary or a list into one form, emissionArray_, which the emit method walks.
 * For each emission it picks the entries, draws a random position, velocity and spin for each, and
 * sends the entry down one of three ways: a name to the object factory, a dictionary to the light
 * particles, or a dictionary to a new game object. Only the last kind is returned to the caller.
 */
#include "items/framework/HXEmissionComponent.h"

#include <cmath>

#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGameObjectProtocolDefault.h"
#include "core/HXObjectFactory.h"
#include "core/HXPhysicalParticlesCache.h"
#include "engine/QKFileUtils.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

namespace {
b2Vec2 emissionPointOf(const Dictionary* d, std::string_view key) {
    const Dictionary* p = d->dictionaryForKey(key);
    if (!p) return b2Vec2(0, 0);
    return b2Vec2(p->floatValueForKeyDefaultValue("x", 0), p->floatValueForKeyDefaultValue("y", 0));
}
}  // namespace

Ptr<HXEmissionComponent> HXEmissionComponent::componentWithDictionary(const Value& definition) {
    auto c = make<HXEmissionComponent>();
    return c->initWithDictionary(definition) ? c : nullptr;
}

Ptr<HXEmissionComponent> HXEmissionComponent::componentForOptionalKey(const Dictionary* d, const std::string& key) {
    // Null means that there is nothing to emit, and owners test for it. A key holding an empty
    // dictionary also ends up as null, because its initialisation fails.
    return d && d->has(key) ? componentWithDictionary(d->objectForKey(key)) : nullptr;
}

bool HXEmissionComponent::initWithDictionary(const Value& definition) {
    if (const Dictionary* d = definition.dictionary()) {
        if (d->empty()) return false;
        // One dictionary is wrapped in a list, so the emit method has a single form to handle.
        emissionArray_ = Array::create({definition});
    } else if (definition.array()) {
        emissionArray_ = Array::create();
        for (const Value& v : *definition.array()) emissionArray_->add(v);
    } else {
        // An owner without the key (a breakable object without break pieces) emits nothing, as
        // it should; only a value of the wrong kind is bad data.
        if (!definition.isNull())
            QKLogLine("HXEmissionComponent: the emission is neither a list nor a dictionary; nothing is emitted");
        emissionArray_ = Array::create();
    }
    objectDefinitionName_.clear();
    return true;
}

unsigned HXEmissionComponent::getObjectsCountWitnDictionary(const Dictionary* e) {
    if (!e) return 0;
    const Array* objects = e->arrayForKey("Objects");
    const auto all = static_cast<unsigned long long>(objects ? objects->count() : 0);
    // Without "ObjectsCount" the count is the length of the list.
    const auto count = static_cast<unsigned>(e->unsignedIntegerValueForKeyDefaultValue("ObjectsCount", all));
    const auto fast = static_cast<unsigned>(e->unsignedIntegerValueForKeyDefaultValue("ObjectsCountPerfClas4S", 0));
    // A non-zero value for fast devices replaces the normal count from performance class 3
    // upwards.
    if (fast != 0 && QKDevice::currentDevice() && QKDevice::currentDevice()->performanceClass() >= 3) return fast;
    return count;
}

unsigned HXEmissionComponent::getMaxObjectsWitnDictionary(const Dictionary* entry) {
    return HXObjectFactory::getMaxObjectsWithDictionary(entry);
}

std::vector<Ptr<HXGameObject>> HXEmissionComponent::emitObjectsWithTransformVelocityBeforeContact(
    const b2Transform& xf, const b2Vec2& u) {
    std::vector<Ptr<HXGameObject>> made;
    if (!emissionArray_) return made;
    Ptr<HXEmissionComponent> keep(this);  // an emitted object may end its owner
    for (const Value& ev : *emissionArray_) {
        const Dictionary* e = ev.dictionary();
        if (!e) continue;
        const Array* objects = e->arrayForKey("Objects");
        if (!objects || objects->count() == 0) {
            QKLogLine("HXEmissionComponent: an emission without \"Objects\" emits nothing");
            continue;
        }
        std::vector<Value> list;
        const unsigned n = getObjectsCountWitnDictionary(e);
        // A positive count draws at random with repeats: 3 objects and no "ObjectsCount" give 3
        // draws, and the same entry may come up twice. An explicit 0 takes every entry once, in
        // order.
        if (n > 0)
            for (unsigned i = 0; i < n; ++i)
                list.push_back(objects->at(static_cast<size_t>(Random::range(0, static_cast<int>(objects->count()) - 1))));
        else
            for (const Value& v : *objects) list.push_back(v);

        const std::string className = e->stringValueForKeyDefaultValue("ObjectsClass", "HXSimpleObject");
        // "PhysicParticle", and any name that is not a kind of HXGameObject, leads to the light
        // particles.
        const bool byClass = className != "PhysicParticle" && ClassRegistry::shared().isKindOf(className, "HXGameObject");
        const b2Vec2 point = emissionPointOf(e, "EmitPoint"), pointVar = emissionPointOf(e, "EmitPointVar");
        const b2Vec2 velocity = emissionPointOf(e, "EmissionVelocity"), velocityVar = emissionPointOf(e, "EmissionVelocityVar");
        const float angleVar = e->floatValueForKeyDefaultValue("EmissionVelocityAngleVar", 0);
        const float modulo = e->floatValueForKeyDefaultValue("EmissionVelocityModulo", 0);
        const float moduloVar = e->floatValueForKeyDefaultValue("EmissionVelocityModuloVar", 0);
        const float omega0 = e->floatValueForKeyDefaultValue("EmissionAngularVelocity", 0);
        const float omegaVar = e->floatValueForKeyDefaultValue("EmissionAngularVelocityVar", 0);
        const float angle = xf.q.GetAngle();

        for (const Value& a : list) {
            float r[7];
            // Each factor lies between -1 and 1, so a value spreads by its variance to both sides.
            // The draws are fresh for every object.
            for (float& x : r) x = Random::minusOneToOne();
            const b2Vec2 local(point.x + pointVar.x * r[0], point.y + pointVar.y * r[1]);
            // The emit point is in the owner's own axes. With the owner at (5, 1) turned by 90
            // degrees, the local point (1, 0) becomes (5, 2).
            const b2Vec2 at = b2Mul(xf, local);
            // The variance is given in degrees and the cosine and sine need radians: 90 with a
            // factor of 0.5 is 45 degrees, about 0.785.
            const float theta = angleVar * r[2] / kAngleRadToDeg;
            const float m = modulo + moduloVar * r[3];
            // The velocity is not turned with the owner, and a twentieth of u is taken off. With
            // velocity (1, 0), modulo 2, no variances and u = (10, 0), the result is (1 + 2 - 0.5,
            // 0) = (2.5, 0).
            const b2Vec2 v = b2Vec2(velocity.x + velocityVar.x * r[4], velocity.y + velocityVar.y * r[5]) +
                             m * b2Vec2(std::cos(theta), std::sin(theta)) - 0.05f * u;
            const float omega = omega0 + omegaVar * r[6];

            if (a.isString()) {
                // The factory spins what it makes in radians a second; only the light particles count degrees.
                if (HXObjectFactory* factory = HXObjectFactory::sharedFactory())
                    factory->createMissileObjectPositionVelocityAngleAngularVelocity(a.str(), at, v, angle, omega);
                continue;
            }
            const Dictionary* entry = a.dictionary();
            if (!entry) continue;
            if (!byClass) {
                HXPhysicalParticlesCache::sharedCache()->createParticleWithDictionaryPositionVelocityAngleAngularVelocity(
                    entry, at, v, angle, omega * kAngleRadToDeg);
                continue;
            }
            const bool usesCache = entry->boolValueForKeyDefaultValue("usesGameObjectsCache", true);
            const unsigned maxObjects = getMaxObjectsWitnDictionary(entry);
            HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
            if (usesCache && registry) {
                // A limit of 0 means the entry sets none of its own, and the registry's general
                // check applies. A full registry skips this object only, and the loop goes on.
                const bool room = maxObjects != 0
                                      ? registry->canAddNewObjectOfTypeLimit(entry->stringValueForKeyDefaultValue("itemID", ""), maxObjects)
                                      : registry->canAddNewObject();
                if (!room) continue;
            }
            Ptr<HXGameObject> object = createObjectOfClass<HXGameObject>(className);
            auto* missile = dynamic_cast<HXMissileObjectProtocol*>(object.get());
            // The class must also implement the missile protocol, since only that takes a velocity
            // and a spin.
            if (!missile || !missile->initWithDictionaryPositionVelocityAngleAngularVelocity(entry, at, v, angle, omega)) {
                QKLogLine("HXEmissionComponent: an object of " + className + " could not be made");
                continue;
            }
            if (!objectDefinitionName_.empty()) object->setObjectDefinitionName(objectDefinitionName_);
            // Objects that opt out of the cache skip both the room check and this registration;
            // the returned list is then what still holds them here.
            if (usesCache && registry) registry->addNewObjectWithLimit(object.get(), maxObjects);
            made.push_back(object);
        }
    }
    return made;
}
