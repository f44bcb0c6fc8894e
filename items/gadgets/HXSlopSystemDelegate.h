// Told of each slop particle that reaches the doll (HXSlopSystem).
#pragma once

class HXSlopSystemDelegate {
public:
    virtual ~HXSlopSystemDelegate() = default;
    virtual void increaseSlopCount() = 0;
};
