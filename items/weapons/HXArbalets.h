// The crossbow under one finger: the crossbow ("Arbalet1.png"), its loaded bolt
// ("Arbalet2.png") and a string of two halves between beginPoint and endPoint whose
// middle is pulled back by kOffSet points (at most 48, 78 on a double-scale screen).
#pragma once

#include "items/weapons/HXLauncherNode.h"

class HXArbalets : public HXLauncherNode {
public:
    ~HXArbalets() override;
    bool initWithPositionSprite(Point position) override;
    void setKOffSet(float k) override;
    std::string className() const override { return "HXArbalets"; }

    QKSprite* arbalets() const { return arbalets_.get(); }
    Point beginPoint() const { return beginPoint_; }
    Point endPoint() const { return endPoint_; }
    Point middlePoint() const { return middlePoint_; }
    void setBeginPoint(Point p) { beginPoint_ = p; }
    void setEndPoint(Point p) { endPoint_ = p; }
    void setMiddlePoint(Point p) { middlePoint_ = p; }

private:
    Ptr<QKSprite> arbalets_;
    Point beginPoint_, endPoint_, middlePoint_;
};
