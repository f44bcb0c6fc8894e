// What the engine's drawing nodes adopt: a blend type, and a colour with an opacity
// (the targets of fades and tints).
#pragma once

#include <cstdint>

#include "platform/Geometry.h"

// What carries a blend type.
class QKBlendProtocol {
public:
    virtual ~QKBlendProtocol() = default;
    virtual void setBlendType(int type) = 0;
    virtual int blendType() const = 0;
    virtual bool colorsPlemultiplied() const = 0;
};

// What has a colour and an opacity (the targets of fades and tints).
class QKRGBAProtocol {
public:
    virtual ~QKRGBAProtocol() = default;
    virtual void setColor(qkColor3B color) = 0;
    virtual qkColor3B color() const = 0;
    virtual uint8_t opacity() const = 0;
    virtual void setOpacity(uint8_t opacity) = 0;
};
