// The owner of a store screen: told when the screen closes, and (optionally) when a screen
// nested in another wants its owner to close as well. The screen told of is a bank or the
// bank menu.
#pragma once

class QKLayer;

class HXBankDelegate {
public:
    virtual ~HXBankDelegate() = default;
    virtual void bankShouldRemove(QKLayer* bank) = 0;
    virtual void bankShouldRemoveRecursively(QKLayer*) {}
};
