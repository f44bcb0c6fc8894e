// The wasp item: the swarm follows the finger while it is down and, let go, flies on to the
// last touch point catching the doll if its centre passes over a part on the way.
#pragma once

#include "core/HXGameItemController.h"
#include "items/creatures/HXHive.h"

class HXWaspController : public HXGameItemController {
public:
    HXWaspController();
    ~HXWaspController() override;
    bool init() override;
    std::string className() const override { return "HXWaspController"; }
    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;
    void gameWillResetObjects() override;
    HXHive* hive() const { return hive_.get(); }

private:
    void createHive();
    void dropHive();
    Point touchPoint(QKTouch* touch) const;

    WeakPtr<QKTouch> currentTouch_;
    Ptr<HXHive> hive_;
};
