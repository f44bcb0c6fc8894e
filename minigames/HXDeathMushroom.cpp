/*
 * Specialises HXMushroom: the base init must succeed before this kind's vertical speed and
 * leave-screen flag are set.
 */
#include "minigames/HXDeathMushroom.h"

bool HXDeathMushroom::init() {
    if (!HXMushroom::init()) return false;
    mushroomSpeed_.y = 0.09f;
    shouldLeaveScreen_ = true;
    return true;
}

void HXDeathMushroom::initializePhysics() {
    buildWithLook({"Game_Shrooms_Gren_Dow.png", "Game_Shrooms_Gren_Up.png", Point(0.9f, 2.0f), true, Point(0.37f, 0.82f), Point(1.33f, 0.82f)});
}
