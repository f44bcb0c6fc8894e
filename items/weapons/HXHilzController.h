// The live cartridge cases of the guns (made on first use).
#pragma once

#include "core/HXGameObject.h"

class HXHilzController : public HXGameObjectCollection {
public:
    static HXHilzController* sharedController();
    void addHilz(HXGameObject* hilz);
    void removeALLHilz();
    size_t count() const { return hilzs_.size(); }
    void objectDidSuicide(Notification* n) override;

private:
    std::vector<Ptr<HXGameObject>> hilzs_;
};
