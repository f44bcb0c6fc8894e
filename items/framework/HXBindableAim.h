// An aim that follows a physics body: it owns the entity (a node binder) that keeps it on
// the body, and destroys it when asked, when it fades or when the aim goes. The binder holds
// the aim: an aim let go of with its binder alive would be kept by it until the entity manager
// deleted the binder, whose release of the aim would then delete the binder a second time.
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
    // Stays where it is while it fades out: the binder goes first.
    void fade() override;

    std::string className() const override { return "HXBindableAim"; }

private:
    CGameEntity* binder_ = nullptr;
};
