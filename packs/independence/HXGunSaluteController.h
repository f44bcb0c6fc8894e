// The salute cannon's item: the first touch rolls a cannon in (one at a time); every touch and
// its moves aim it while its fuse burns. Leaving, the item hands the cannon back to the
// registry, which sends it rolling off.
#pragma once

#include "core/HXGameItemController.h"
#include "packs/independence/HXGunSalute.h"

class HXGunSaluteController : public HXGameItemController {
public:
    ~HXGunSaluteController() override;
    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void gameDidResetObjects() override { gun_ = nullptr; }
    std::string className() const override { return "HXGunSaluteController"; }
    HXGunSalute* gun() const { return gun_.lock().get(); }

private:
    void aim(const QKTouchSet& touches);
    WeakPtr<HXGunSalute> gun_;
};
