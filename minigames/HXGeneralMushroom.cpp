/*
 * Sets the vertical speed once the base init has succeeded, and hands the look to the base class.
 */
#include "minigames/HXGeneralMushroom.h"

bool HXGeneralMushroom::init() {
    if (!HXMushroom::init()) return false;
    mushroomSpeed_.y = 0.09f;
    return true;
}

void HXGeneralMushroom::initializePhysics() {
    buildWithLook({"Game_Shrooms_Red_Dow.png", "Game_Shrooms_Red_Up.png", Point(1.0f, 2.0f), true, Point(0.47f, 0.9f), Point(1.57f, 0.9f)});
}
