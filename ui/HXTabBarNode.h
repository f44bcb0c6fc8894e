// The notepad's arrow buttons and the standard places of its frame elements.
#pragma once

#include "engine/QKSprite.h"
#include "platform/Geometry.h"

class HXTabBarNode {
public:
    // A sprite of the cached frame; an empty sprite (the cache logs) when there is none, so
    // a missing frame leaves a gap instead of a hole in the layout.
    static Ptr<QKSprite> frameSprite(const std::string& frameName);
    static Ptr<QKSprite> leftBlueArrowSprite();
    static Ptr<QKSprite> leftBlueArrowPressedSprite();
    static Ptr<QKSprite> rightBlueArrowSprite();
    static Ptr<QKSprite> rightBlueArrowPressedSprite();
    static Ptr<QKSprite> leftRedArrowSprite();
    static Ptr<QKSprite> leftRedArrowPressedSprite();

    // The three arrows sit in a menu standing at the window centre: these are relative to it.
    static Point standartLeftBlueArrowPosition();
    static Point standartRightBlueArrowPosition();
    static Point standartLeftRedArrowPosition();
    static Point standartBankButtonPosition();
    static Point standartDotsPosition();
    static Point standardHeaderPosition();
    static Point standardWardrobeMenuPosition();
};
