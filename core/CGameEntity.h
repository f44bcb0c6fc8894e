// Per-frame entities: small plain objects that need a call every frame without being
// nodes. An entity registers with the entity manager of the game scene when it is
// made (the global one, published by the scene) and leaves it when it is destroyed;
// the game scene calls update() of each registered entity once per frame, after the
// physics step.
#pragma once

class CGameEntity {
public:
    class IManager {
    public:
        virtual ~IManager() = default;
        virtual unsigned addEntity(CGameEntity* entity) = 0;
        virtual void removeEntity(CGameEntity* entity) = 0;
    };

    // Registers with the global manager; without one it logs and stays unregistered.
    CGameEntity();
    virtual ~CGameEntity();
    CGameEntity(const CGameEntity&) = delete;
    CGameEntity& operator=(const CGameEntity&) = delete;

    virtual void update() = 0;

    IManager* manager() const { return manager_; }
    // The manager forgets the entity (the manager is going away).
    void detachFromManager() { manager_ = nullptr; }

    // The manager new entities join; set by the game scene while it exists.
    static IManager* globalManager();
    static void setGlobalManager(IManager* manager);

private:
    IManager* manager_ = nullptr;
};
