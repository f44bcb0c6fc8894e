// The carnivorous plant's controller: the first stage touch grows the plant; a touch on
// its head (not while it grows) drags the head by a mouse joint. Letting go, or dragging
// the head down to the plant's foot, sends it home.
#pragma once

#include <map>

#include "core/HXGameItemController.h"

class HXPlantusPredatus;

class HXPlantusPredatusController : public HXGameItemController {
public:
    static const b2Vec2 kFootPoint;       // dragged within 5 of it the head lets go
    static constexpr float kFootReach = 5;

    HXPlantusPredatusController();
    ~HXPlantusPredatusController() override;

    bool initWithDictionary(const Dictionary* dict) override;
    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;
    void gameDidResetObjects() override;
    void removePlantus();

    HXPlantusPredatus* plantusPredatus() const { return plantusPredatus_.lock().get(); }
    size_t heldTouches() const { return touchMap_.size(); }

    std::string className() const override { return "HXPlantusPredatusController"; }

private:
    void letGo(QKTouch* touch);

    std::map<QKTouch*, b2MouseJoint*> touchMap_;  // neither side owned
    WeakPtr<HXPlantusPredatus> plantusPredatus_;  // the registry owns it
};
