// A lump of slop thrown out by the slop stream: one of the pictures "Slop1.png" to
// "Slop7.png", 0.7 to 1.0 of its size, tinted, on two circles (kind 70).
#pragma once

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"
#include "engine/QKSprite.h"

class HXSlopPiece : public HXGameObject, public HXDecorItemProtocol {
public:
    static constexpr int kKind = 70;
    bool initWithPositionAndColor(const b2Vec2& position, qkColor3B color);
    float scale() const { return scale_; }
    void setScale(float s) { scale_ = s; }
    int picture() const { return picture_; }
    bool shouldRemoveOnOverload(const std::string&) override { return true; }
    bool shouldReleaseOnSwitchItem() const override { return true; }
    std::string getItemID() const override { return "SlopPiece"; }
    std::string className() const override { return "HXSlopPiece"; }

private:
    float scale_ = 1.0f;
    int picture_ = 1;
};
