// Told of each pea the doll eats (HXPeaSystem).
#pragma once

class HXPeaSystemDelegate {
public:
    virtual ~HXPeaSystemDelegate() = default;
    virtual void increasePeaCount() = 0;
};
