// What a piranha tells the one who threw it: which part of the doll it bites, and when
// it lets go.
#pragma once

#include <string>

class HXPiranhaDelegate {
public:
    virtual ~HXPiranhaDelegate() = default;
    virtual void biteGrumboPart(const std::string& partName) = 0;
    virtual void removePiranhaFormPart(const std::string& partName) = 0;
};
