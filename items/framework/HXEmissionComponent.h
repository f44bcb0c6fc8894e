// Throws new objects out of an item: debris of a crash, pieces of an exploded object,
// objects a hit knocks loose. Built from an emission definition (a dictionary or a list
// of them): "Objects" (item definitions or definition names), "ObjectsCount" (0: each
// entry once; default: as many as "Objects", drawn at random), "ObjectsCountPerfClas4S",
// "ObjectsClass" (default "HXSimpleObject"; "PhysicParticle" makes light particles),
// "EmitPoint", "EmitPointVar" (in the item's frame), "EmissionVelocity",
// "EmissionVelocityVar" (world axes), "EmissionVelocityAngleVar" (degrees),
// "EmissionVelocityModulo", "EmissionVelocityModuloVar", "EmissionAngularVelocity",
// "EmissionAngularVelocityVar". An object entry may carry "usesGameObjectsCache",
// "itemID", "maxObjects" and "maxObjectsPerfClas4S".
#pragma once

#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "core/HXGameObject.h"
#include "platform/Value.h"

class HXEmissionComponent : public Object {
public:
    // Null for an empty dictionary; a value that is neither a list nor a dictionary gives
    // a component that emits nothing.
    static Ptr<HXEmissionComponent> componentWithDictionary(const Value& definition);
    // The component of an optional key of an item definition: null, and nothing logged, without it.
    static Ptr<HXEmissionComponent> componentForOptionalKey(const Dictionary* d, const std::string& key);
    bool initWithDictionary(const Value& definition);

    void setObjectDefinitionName(const std::string& name) { objectDefinitionName_ = name; }
    const std::string& objectDefinitionName() const { return objectDefinitionName_; }
    const Array* emissionArray() const { return emissionArray_.get(); }

    // The objects made by class, in order (those made by the factory and the light
    // particles are not listed). The velocity before contact u adds -0.05 u to each.
    std::vector<Ptr<HXGameObject>> emitObjectsWithTransform(const b2Transform& transform) {
        return emitObjectsWithTransformVelocityBeforeContact(transform, b2Vec2(0, 0));
    }
    std::vector<Ptr<HXGameObject>> emitObjectsWithTransformVelocityBeforeContact(const b2Transform& transform,
                                                                                const b2Vec2& velocityBeforeContact);

    static unsigned getObjectsCountWitnDictionary(const Dictionary* emission);
    static unsigned getMaxObjectsWitnDictionary(const Dictionary* entry);

private:
    Ptr<Array> emissionArray_;
    std::string objectDefinitionName_;
};
