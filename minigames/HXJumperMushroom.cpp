/*
 * Sets vertical speed, height range and jump height after the base init, so nothing the base
 * assigns there can overwrite them.
 */
#include "minigames/HXJumperMushroom.h"

bool HXJumperMushroom::init() {
    if (!HXMushroom::init()) return false;
    mushroomSpeed_.y = 0.09f;
    minY_ = 1.3f;
    maxY_ = 2.3f;
    jumpHeight_ = 2.5f;
    return true;
}

void HXJumperMushroom::initializePhysics() {
    buildWithLook({"Game_Shrooms_Bl_Dow.png", "Game_Shrooms_Bl_Up.png", Point(0.9f, 2.0f), true, Point(0.4f, 0.8f), Point(1.37f, 0.8f)});
}
