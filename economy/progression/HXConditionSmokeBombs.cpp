/*
 * Needs enough elements and enough distinct smoke textures: with a count of 3, three bombs in two
 * textures pass the first test and fail the second.
 */
#include "economy/progression/HXConditionSmokeBombs.h"

#include "packs/independence/HXSmokeBomb.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXConditionSmokeBombs, HXConditionElementsTogether);

bool HXConditionSmokeBombs::isSatisfied() const {
    const std::vector<Ptr<HXGameObject>> all = elements();
    std::set<std::string> textures;
    for (const Ptr<HXGameObject>& o : all)
        if (auto* b = dynamic_cast<HXSmokeBomb*>(o.get())) textures.insert(b->smokeTextureName());
    return all.size() >= elementsCount() && textures.size() >= elementsCount();
}
