// The owner of a store screen: told when the screen closes, and (optionally) when a screen
// nested in another wants its owner to close as well.
#pragma once

class HXBankBase;

class HXBankDelegate {
public:
    virtual ~HXBankDelegate() = default;
    virtual void bankShouldRemove(HXBankBase* bank) = 0;
    virtual void bankShouldRemoveRecursively(HXBankBase*) {}
};
