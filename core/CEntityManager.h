// Keeps the per-frame entities of the game scene: added and removed by the entities
// themselves, updated in array order by the scene's frame loop. Removal moves the last
// entity into the gap (order is not kept). The entities still present when the manager
// is destroyed are deleted, from the last to the first.
#pragma once

#include "core/CGameEntity.h"
#include "engine/cppArray.h"

class CEntityManager : public CGameEntity::IManager {
public:
    explicit CEntityManager(unsigned capacity = 10);
    ~CEntityManager() override;
    CEntityManager(const CEntityManager&) = delete;
    CEntityManager& operator=(const CEntityManager&) = delete;

    // Answers the new count.
    unsigned addEntity(CGameEntity* entity) override;
    void removeEntity(CGameEntity* entity) override;

    // update() of every entity, in array order; the count is taken once before the pass.
    void updateAll();

    unsigned count() const { return entities_.count; }
    CGameEntity* entityAt(unsigned i) const { return i < entities_.count ? entities_.arr[i] : nullptr; }

private:
    cppArray<CGameEntity*> entities_;
};
