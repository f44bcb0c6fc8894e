// A part sprite that can be cut along lines. Until cutting comes it draws as a plain
// sprite; the character's parts and placeholders are made of it by class name.
#pragma once

#include "engine/QKSprite.h"

class HXCutableSprite : public QKSprite {
public:
    HXCutableSprite() = default;
    ~HXCutableSprite() override = default;
};
