// The zombie item: picking it makes one horde ("Zombie" of the definitions) that goes with
// the item. Meanwhile the doll cannot be dragged and tilting the device does not move it.
#pragma once

#include "core/HXGameItemController.h"
#include "items/creatures/HXZombie.h"

class HXZombieAttackController : public HXGameItemController {
public:
    static constexpr const char* kDefinition = "Zombie";

    HXZombieAttackController();
    ~HXZombieAttackController() override;
    bool init() override;
    std::string className() const override { return "HXZombieAttackController"; }
    HXZombie* zombak() const { return zombak_.get(); }

private:
    WeakPtr<HXZombie> zombak_;
};
