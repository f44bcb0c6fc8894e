// A layer that takes every touch while it is on stage: it registers at the engine menus'
// highest priority and claims each touch that begins, so nothing under it reacts. Its own
// buttons (an HXAlertMenu) are asked before it. While it is on stage it holds the stage, so
// no hint comes over or under it.
#pragma once

#include <algorithm>
#include <vector>

#include "core/HXStageHold.h"
#include "engine/QKLayer.h"

class HXModalLayer : public QKLayer {
public:
    static constexpr int kTouchPriority = -2147483647;
    void registerWithTouchDispatcher() override;
    bool touchBeganWithEvent(QKTouch* touch, QKEvent* event) override;
    void onEnter() override;
    void onExit() override;

private:
    HXStageHold stageHold_{"panel"};
};

// The layers of one kind on stage, oldest first: a kind adds itself on entering and
// removes itself on leaving.
template <class T>
class HXOnStageList {
public:
    void add(T* t) { items_.push_back(t); }
    void remove(T* t) { items_.erase(std::remove(items_.begin(), items_.end(), t), items_.end()); }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
};
