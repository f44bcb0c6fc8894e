// What a falling crusher tells its controller when it lands (the whistle stops).
#pragma once

class HXGameObject;

class HXStopFlySoundDelegate {
public:
    virtual ~HXStopFlySoundDelegate() = default;
    virtual void grumboWasPressedByObject(HXGameObject* weight) = 0;
};
