// Picks the kind of each new mushroom by chance: the thresholds (80, 87, 94 percent; the
// first eight of a game take 100, 100, 100, all red) move down with the difficulty 0 to 3,
// so hard games bring more blue, violet and green ones.
#pragma once

#include <array>

#include "platform/Object.h"

class HXMushroom;

class HXMushroomFactory : public Object {
public:
    HXMushroomFactory() = default;
    // The kind of a roll r (0-99) at the difficulty: 0 general, 1 jumper, 2 strong, 3 death.
    int kindFor(float r) const;
    Ptr<HXMushroom> createMushroom();
    void setShifts(const int* shifts) { shifts_ = {shifts[0], shifts[1], shifts[2]}; }
    float difficult() const { return difficult_; }
    void setDifficult(float d) { difficult_ = d; }

private:
    std::array<int, 3> shifts_{80, 87, 94};
    float difficult_ = 0;
};
