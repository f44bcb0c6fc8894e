// The spent cartridge cases on the stage, outside the object registry's limits: at most
// twelve on a scale-1 device and fourteen on the others, the oldest let go first.
#pragma once

#include <vector>

#include "core/HXGameObject.h"

class HXHilzController : public HXGameObjectCollection {
public:
    static HXHilzController* sharedController();
    // 12 when the content scale factor is 1, else 14.
    static size_t limit();

    void addNewHilz(HXGameObject* hilz);
    // Only a member goes: it hears objectWillRemoveFromCache and is released.
    void removeHilz(HXGameObject* hilz);
    void removeALLHilz();
    void objectDidSuicide(Notification* n) override;

    const std::vector<Ptr<HXGameObject>>& hilzes() const { return hilzArray_; }
    size_t count() const { return hilzArray_.size(); }

private:
    std::vector<Ptr<HXGameObject>> hilzArray_;  // oldest first
};
