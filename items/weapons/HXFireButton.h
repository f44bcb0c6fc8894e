// The sniper rifle's fire button: it always shows its normal image, pressed as a 0.9
// scale of it rather than as the selected image.
#pragma once

#include "engine/QKMenuItemSprite.h"

class HXFireButton : public QKMenuItemSprite {
public:
    static Ptr<HXFireButton> buttonWithTargetSelector(Object* target, SEL_CallFuncO selector);
    void selected() override;
    void unselected() override;
    // Its touch rectangle in its parent: its content size placed at minus its anchor point.
    Rect nodeRect() const;

private:
    void showNormalOnly();
};
