// One short full-screen white flash at a time, drawn additively, that runs an action at
// its peak (lightning, a transformation). The flash goes on the layer set with
// setFlareParent (the game layer), else on the running scene.
#pragma once

#include "engine/QKAction.h"
#include "engine/QKColorLayer.h"

class HXFlareEffect : public Object {
public:
    // False, and the action never runs, while a flash is going on.
    static bool performWithCallback(QKFiniteTimeAction* action);
    // Ends the flash at once; its action does not run if the flash had not reached it.
    static void cancelCallback();
    static bool isRunning();
    static void setFlareParent(QKNode* parent);

    bool initWithCallback(QKFiniteTimeAction* action);
    void autoRemove();
    QKColorLayer* flare_() const { return flare__.get(); }

private:
    Ptr<QKColorLayer> flare__;
};
