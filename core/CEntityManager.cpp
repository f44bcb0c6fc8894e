#include "core/CEntityManager.h"

CEntityManager::CEntityManager(unsigned capacity) : entities_(capacity) {}

CEntityManager::~CEntityManager() {
    // Each entity removes itself while it is deleted; the last one goes first, so the
    // removal never moves another entity.
    while (entities_.count > 0) {
        CGameEntity* e = entities_.arr[entities_.count - 1];
        delete e;
        // An entity that did not remove itself (it lost its manager) is dropped here.
        if (entities_.count > 0 && entities_.arr[entities_.count - 1] == e) entities_.removeAt(entities_.count - 1);
    }
}

unsigned CEntityManager::addEntity(CGameEntity* entity) {
    entities_.append(entity);
    return entities_.count;
}

void CEntityManager::removeEntity(CGameEntity* entity) { entities_.removeUnordered(entity); }

void CEntityManager::updateAll() {
    const uint32_t n = entities_.count;
    for (uint32_t i = 0; i < n && i < entities_.count; ++i) entities_.arr[i]->update();
}
