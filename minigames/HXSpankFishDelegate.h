// What the fish of the fish-slapping game tells its controller.
#pragma once

class HXSpankFishDelegate {
public:
    virtual ~HXSpankFishDelegate() = default;
    virtual void grumboSlapedWithSpeed(float speed) = 0;
};
