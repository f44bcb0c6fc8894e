// What shows the blitz money: a label told the new amount.
#pragma once

class HXBlitzMoneyLabel {
public:
    virtual ~HXBlitzMoneyLabel() = default;
    virtual void setAmount(int amount) = 0;
};
