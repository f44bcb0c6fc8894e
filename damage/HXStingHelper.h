// Stings and bullet holes stuck in the character.
#pragma once

#include "platform/Object.h"

class HXStingHelper : public Object {
public:
    static HXStingHelper* sharedHelper();
    void removeStings() { stingsCount_ = 0; }
    unsigned stingsCount() const { return stingsCount_; }

private:
    unsigned stingsCount_ = 0;
};
