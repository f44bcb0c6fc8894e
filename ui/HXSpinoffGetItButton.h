// The pulsing get-it-now button of the cross-promotion page: a touch that begins on it
// is taken before every other handler of the screen and opens the sibling product's
// store page.
#pragma once

#include "engine/QKLayer.h"

class HXSpinoffGetItButton : public QKLayer {
public:
    static constexpr int kTouchPriority = 1;
    static Ptr<HXSpinoffGetItButton> spinoffGetItButtonWithSpriteFrameName(const std::string& frame);
    static Ptr<HXSpinoffGetItButton> spinoffGetItButtonWithContentNode(QKNode* node);
    bool initWithContentNode(QKNode* node);
    bool initWithSpriteFrameName(const std::string& frame);

    QKNode* contentNode() const { return contentNode_.get(); }
    void registerWithTouchDispatcher() override;
    bool touchBeganWithEvent(QKTouch* touch, QKEvent* event) override;
    bool touchBeganAtPoint(Point world);
    std::string className() const override { return "HXSpinoffGetItButton"; }

private:
    Ptr<QKNode> contentNode_;
};
