// The round "restart" button of the mini-games' menus: ring and caption "Game_Over_TXT_Ret.png".
#pragma once

#include "minigames/HXGameMenuRoundButton.h"

class HXGameMenuButtonRestart : public HXGameMenuRoundButton {
public:
    static constexpr const char* kCaptionFrame = "Game_Over_TXT_Ret.png";
    static constexpr float kCaptionLift = 1.25f;  // metres above the item's top edge

    static Ptr<QKMenuItemSprite> itemFromNormalSpriteSelectedSpriteTargetSelector(QKNode* normal, QKNode* selected,
                                                                                 Object* target, SEL_CallFuncO sel) {
        return itemWithCaption(normal, selected, target, sel, kCaptionFrame, kCaptionLift);
    }
};
