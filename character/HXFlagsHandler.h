// The set of character flags one holder keeps raised. Items, controllers, effects and
// actions own one each: to switch a piece of the doll's behaviour off they add the
// flag of its key, to switch it on again they remove it (or simply let the handler go
// with them, which drops every flag it still holds).
//
// A holder holds a flag at most once; the flag itself counts its holders and runs its
// raise hook at the first and its drop hook at the last (see HXGrumboFlag).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Object.h"

class HXGrumboFlag;

class HXFlagsHandler {
public:
    HXFlagsHandler() = default;
    // Drops every flag still held.
    ~HXFlagsHandler();
    HXFlagsHandler(const HXFlagsHandler&) = delete;
    HXFlagsHandler& operator=(const HXFlagsHandler&) = delete;

    // A flag already held, or null, changes nothing.
    void addFlag(HXGrumboFlag* flag);
    // Nothing when the flag is not held.
    void removeFlag(HXGrumboFlag* flag);
    void removeAllFlags();

    // The flag of the key on the main character's flags manager (nothing without a
    // character or for an unknown key).
    void addFlagForKey(const std::string& key);
    void removeFlagForKey(const std::string& key);

    bool holdsFlag(const HXGrumboFlag* flag) const;
    // Number of flags held (0 before the first addition).
    size_t flagsCount() const { return flags_ ? flags_->size() : 0; }
    // Null until the first addition.
    const std::vector<Ptr<HXGrumboFlag>>* flags() const { return flags_.get(); }

private:
    std::unique_ptr<std::vector<Ptr<HXGrumboFlag>>> flags_;
};
