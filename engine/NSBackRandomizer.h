// Random picks with a short memory, for choices a player notices when they repeat
// (voice lines, creature sounds, prizes):
//   NSBackRandomizer      – integers below a maximum that avoid the last N results
//   NSBackBOOLRandomizer  – booleans that never come out the same way more than N times in a row
// randomObjectWithRandomizer picks an array element through an NSBackRandomizer.
// Each user keeps its own randomizer for one kind of pick. Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/Object.h"
#include "platform/Value.h"

class NSBackRandomizer : public Object {
public:
    // N = 0 gives a plain random source without memory.
    explicit NSBackRandomizer(uint32_t stackSize = 0) : stackSize_(stackSize) {}
    static Ptr<NSBackRandomizer> randomizerWithStackSize(uint32_t n) { return make<NSBackRandomizer>(n); }

    // A value in 0 .. maximum − 1 that none of the last N results (below the maximum)
    // equals, while such a value is free; once all are taken, a uniform pick that
    // moves to the newest place of the window. A maximum of 0 counts as 1.
    uint32_t getRandomWithMaximum(uint32_t maximum);

    uint32_t stackSize() const { return stackSize_; }
    const std::deque<uint32_t>& stack() const { return stack_; }  // oldest first

private:
    uint32_t stackSize_;
    std::deque<uint32_t> stack_;
};

class NSBackBOOLRandomizer : public Object {
public:
    // N below 1 counts as 1.
    explicit NSBackBOOLRandomizer(uint32_t stackSize = 1) : stackSize_(stackSize < 1 ? 1 : stackSize) {}
    static Ptr<NSBackBOOLRandomizer> randomizerWithStackSize(uint32_t n) { return make<NSBackBOOLRandomizer>(n); }

    bool getRandomValue();

    uint32_t stackSize() const { return stackSize_; }
    const std::deque<bool>& stack() const { return stack_; }

private:
    uint32_t stackSize_;
    std::deque<bool> stack_;
};

// The element at getRandomWithMaximum(count); a null value (and a log line) for an
// empty array or no randomizer.
Value randomObjectWithRandomizer(const Array& array, NSBackRandomizer* randomizer);
// The same over any list; the list must not be empty.
template <class T>
const T& randomObjectWithRandomizer(const std::vector<T>& list, NSBackRandomizer& randomizer) {
    return list[randomizer.getRandomWithMaximum(static_cast<uint32_t>(list.size()))];
}
