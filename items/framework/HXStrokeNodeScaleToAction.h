// Changes every point's width scale of a stroke, linearly in the action's time, from its
// value when the action starts to its end value. Only the indices that both the end list
// and the stroke's scales hold are changed and handed on.
#pragma once

#include "engine/QKActionInterval.h"
#include "engine/cppArray.h"

class HXStrokeNodeScaleToAction : public QKActionInterval {
public:
    static Ptr<HXStrokeNodeScaleToAction> actionWithDurationEndScales(float d, const cppArray<float>& ends);
    HXStrokeNodeScaleToAction(float d, const cppArray<float>& ends) : QKActionInterval(d), endScales_(ends) {}
    QK_PLAIN_ACTION_COPY(HXStrokeNodeScaleToAction)
    void startWithTarget(Object* target) override;
    void update(float t) override;

    const cppArray<float>& endScales() const { return endScales_; }
    const cppArray<float>& startScales() const { return startScales_; }
    const cppArray<float>& deltaScales() const { return deltaScales_; }

private:
    cppArray<float> endScales_{10}, startScales_{10}, deltaScales_{10};
};
