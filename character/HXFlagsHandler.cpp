/*
 * Keeps a list of strong references to flags, made at the first addition, and tells a flag through
 * its hooks when this holder takes it or lets it go. Since a flag already held is refused, one
 * holderDidAdd is answered by one holderDidRemove. The ForKey forms look the flag up on the main
 * character at the moment of the call and hand the result on, null included.
 */
#include "character/HXFlagsHandler.h"

#include <algorithm>

#include "character/HXGrumboFlag.h"
#include "character/HXGrumboFlagsManager.h"
#include "character/NewGrumbo.h"

HXFlagsHandler::~HXFlagsHandler() { removeAllFlags(); }

bool HXFlagsHandler::holdsFlag(const HXGrumboFlag* flag) const {
    if (!flags_ || !flag) return false;
    return std::any_of(flags_->begin(), flags_->end(), [flag](const Ptr<HXGrumboFlag>& f) { return f.get() == flag; });
}

void HXFlagsHandler::addFlag(HXGrumboFlag* flag) {
    if (!flag || holdsFlag(flag)) return;
    if (!flags_) flags_ = std::make_unique<std::vector<Ptr<HXGrumboFlag>>>();
    flags_->emplace_back(flag);
    flag->holderDidAdd();
}

void HXFlagsHandler::removeFlag(HXGrumboFlag* flag) {
    if (!flags_ || !flag) return;
    auto it = std::find_if(flags_->begin(), flags_->end(), [flag](const Ptr<HXGrumboFlag>& f) { return f.get() == flag; });
    if (it == flags_->end()) return;
    Ptr<HXGrumboFlag> held = *it;  // alive through its drop hook
    flags_->erase(it);
    held->holderDidRemove();
}

void HXFlagsHandler::removeAllFlags() {
    if (!flags_) return;
    std::vector<Ptr<HXGrumboFlag>> held;
    // Swapped out first, so the handler is already empty when the drop hooks run and a hook that
    // changes flags_ cannot disturb this loop.
    held.swap(*flags_);
    for (const auto& flag : held) flag->holderDidRemove();
}

namespace {
HXGrumboFlag* mainCharacterFlag(const std::string& key) {
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    HXGrumboFlagsManager* manager = grumbo ? grumbo->flagManger() : nullptr;
    return manager ? manager->getFlagByKey(key) : nullptr;
}
}  // namespace

void HXFlagsHandler::addFlagForKey(const std::string& key) { addFlag(mainCharacterFlag(key)); }
void HXFlagsHandler::removeFlagForKey(const std::string& key) { removeFlag(mainCharacterFlag(key)); }
