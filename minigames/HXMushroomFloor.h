// The invisible floor under the mushrooms: a solid box along the ground. A still attached
// part of the doll (by the same rule as a trample) landing on it is a miss.
#pragma once

#include "core/HXGameObject.h"

class HXMushroomFloorDelegate;

class HXMushroomFloor : public HXGameObject {
public:
    bool init() override;
    void handleBeginContact(b2Contact* contact) override;
    HXMushroomFloorDelegate* delegate() const { return delegate_; }
    void setDelegate(HXMushroomFloorDelegate* d) { delegate_ = d; }
    std::string className() const override { return "HXMushroomFloor"; }

private:
    HXMushroomFloorDelegate* delegate_ = nullptr;  // the controller, which clears it when it goes
};
