// The smoke monster item: one monster made when the item is selected; the finger gives it
// its targets, and lifting the finger sends it on to the last one, catching on the way.
#pragma once

#include "core/HXGameItemController.h"
#include "items/gadgets/HXSmokeMonster.h"

class HXSmokeMonsterController : public HXGameItemController {
public:
    HXSmokeMonsterController();
    ~HXSmokeMonsterController() override;
    bool init() override;
    std::string className() const override { return "HXSmokeMonsterController"; }
    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;
    void gameWillResetObjects() override;
    HXSmokeMonster* smokeMonster() const { return smokeMonster_.get(); }

private:
    WeakPtr<QKTouch> currentTouch_;
    Ptr<HXSmokeMonster> smokeMonster_;
};
