// The round "leaderboard" button of the mini-games' menus: ring and caption "Game_Over_TXT_Leder.png".
#pragma once

#include "minigames/HXGameMenuRoundButton.h"

class HXGameMenuButtonLeaderboard : public HXGameMenuRoundButton {
public:
    static constexpr const char* kCaptionFrame = "Game_Over_TXT_Leder.png";
    static constexpr float kCaptionLift = 0.4f;  // metres above the item's top edge

    static Ptr<QKMenuItemSprite> itemFromNormalSpriteSelectedSpriteTargetSelector(QKNode* normal, QKNode* selected,
                                                                                 Object* target, SEL_CallFuncO sel) {
        return itemWithCaption(normal, selected, target, sel, kCaptionFrame, kCaptionLift);
    }
};
