/*
 * Ties each entity to the manager that was global when it was constructed: the constructor stores
 * that pointer and the destructor deregisters there, even if the global has changed since.
 */
#include "core/CGameEntity.h"

#include "platform/Log.h"

namespace {
CGameEntity::IManager* gEntityManager = nullptr;
}

CGameEntity::IManager* CGameEntity::globalManager() { return gEntityManager; }
void CGameEntity::setGlobalManager(IManager* manager) { gEntityManager = manager; }

CGameEntity::CGameEntity() : manager_(gEntityManager) {
    if (manager_) {
        manager_->addEntity(this);
    } else {
        QKLog("Trying create a gameEnitity without manager.");
    }
}

CGameEntity::~CGameEntity() {
    if (manager_) manager_->removeEntity(this);
}
