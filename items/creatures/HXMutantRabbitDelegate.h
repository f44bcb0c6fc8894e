// What a mutant rabbit asks of its item's controller: which parts of the doll are bitten
// (one rabbit a part at a time), by the doll's symbolic part names.
#pragma once

#include <string>

class HXMutantRabbitDelegate {
public:
    virtual ~HXMutantRabbitDelegate() = default;
    virtual void biteGrumboPart(const std::string& name) = 0;
    virtual bool canBiteGrumboPart(const std::string& name) = 0;
    virtual void removeRabbitFromPart(const std::string& name) = 0;
    virtual void removeAllBitedParts() = 0;
};
