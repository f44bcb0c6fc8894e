// Told by a leaving item controller that it may now be removed.
#pragma once

class HXGameItemController;

class ControllerRemoveDelegate {
public:
    virtual ~ControllerRemoveDelegate() = default;
    virtual void controllerShouldRemove(HXGameItemController* controller) = 0;
};
