// An aim that follows a physics body: it owns the entity (a node binder) that keeps it on
// the body, and destroys it when asked or when the aim goes.
#pragma once

#include "core/CGameEntity.h"
#include "items/framework/HXAim.h"

class HXBindableAim : public HXAim {
public:
    static Ptr<HXBindableAim> aim();
    ~HXBindableAim() override;

    CGameEntity* binder() const { return binder_; }
    // Takes the entity over (a plain store: a previous one is not destroyed).
    void setBinder(CGameEntity* binder) { binder_ = binder; }
    // Destroys the entity (which leaves its manager) and forgets it.
    void removeBinder();

    std::string className() const override { return "HXBindableAim"; }

private:
    CGameEntity* binder_ = nullptr;
};
