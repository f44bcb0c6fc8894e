// Told by an ice block that it is leaving the field, so that whoever made it forgets it.
#pragma once

class HXFreezerBlock;

class HXFreezerBlockDelegate {
public:
    virtual ~HXFreezerBlockDelegate() = default;
    virtual void blockWillDestroy(HXFreezerBlock* block) = 0;
};
