// The round "quit" button of the mini-games' menus: ring and caption "Game_Over_TXT_Quit.png".
#pragma once

#include "minigames/HXGameMenuRoundButton.h"

class HXGameMenuButtonQuit : public HXGameMenuRoundButton {
public:
    static constexpr const char* kCaptionFrame = "Game_Over_TXT_Quit.png";
    static constexpr float kCaptionLift = 1.2f;  // metres above the item's top edge

    static Ptr<QKMenuItemSprite> itemFromNormalSpriteSelectedSpriteTargetSelector(QKNode* normal, QKNode* selected,
                                                                                 Object* target, SEL_CallFuncO sel) {
        return itemWithCaption(normal, selected, target, sel, kCaptionFrame, kCaptionLift);
    }
};
