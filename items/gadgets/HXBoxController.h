// The box item: the moment it is selected it drops a stack of its objects, rows at
// y = 7, 10, 13 and 16 m from the bottom up, columns at 1.5 Cx - 0.375 + 0, 2 and 4 m from
// the left (Cx the world centre's x), and plays "Babybox.wav". The object factory may
// refuse some (its item limit and spacing), which are then missing. No touches of its own.
#pragma once

#include <vector>

#include "core/HXGameItemController.h"
#include "core/HXGameObject.h"

class HXBoxController : public HXGameItemController {
public:
    static constexpr const char* kSound = "Babybox.wav";
    static constexpr float kRows[4] = {7, 10, 13, 16};
    static constexpr float kColumns[3] = {0, 2, 4};
    bool initWithDictionary(const Dictionary* dict) override;
    std::string className() const override { return "HXBoxController"; }
    // The objects the factory made, in the order asked for.
    const std::vector<WeakPtr<HXGameObject>>& dropped() const { return dropped_; }

private:
    std::vector<WeakPtr<HXGameObject>> dropped_;
};
