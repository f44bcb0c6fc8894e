// What the logo scene asks of the one who runs it (the application delegate).
#pragma once

#include "platform/Object.h"

class QKScene;

class HXOrvettiLogoDelegate {
public:
    virtual ~HXOrvettiLogoDelegate() = default;
    virtual void loadData() = 0;
    virtual void enableSounds() = 0;
    virtual void restoreSoundsEnabled() = 0;
    virtual Ptr<QKScene> createNextScene() = 0;
};
