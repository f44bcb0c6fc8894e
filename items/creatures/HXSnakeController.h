// The black mamba item: every finger in an accepted touch event conjures a snake held by its
// tail, its head flung at the nearest doll. Events come at least 0.3 s apart and while at
// most 2 snakes are held; lifting a finger removes its snake 0.1 s later (platform clock).
#pragma once

#include <memory>

#include "core/HXGameItemController.h"
#include "items/creatures/HXSnake.h"
#include "platform/StateDump.h"

class HXSnakeController : public HXGameItemController {
public:
    static constexpr double kSpacing = 0.3;
    static constexpr int kMostHeld = 2;  // a new event needs at most this many held
    static constexpr float kFlingFactor = 100, kMaxForce = 300000;
    static constexpr double kRemoveDelay = 0.1;

    HXSnakeController();
    ~HXSnakeController() override;
    bool initWithDictionary(const Dictionary* dict) override;

    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;
    void gameWillResetObjects() override;

    int snakeCount() const { return snakeCount_; }
    const HXFingerLineHolds& holds() const { return holds_; }
    unsigned readySounds() const { return readySounds_; }
    std::string className() const override { return "HXSnakeController"; }

private:
    HXFingerLineHolds holds_;
    std::unique_ptr<double> lastSnakeCreateDate_;
    int snakeCount_ = 0;
    unsigned readySounds_ = 0;
};
