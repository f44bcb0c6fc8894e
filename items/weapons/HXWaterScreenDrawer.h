// Draws the play field below the water line into the texture the water sprite shows, with
// a faint tiled light pattern (caustics) laid over it. The pattern, "NavalMine_WATER_tiled.png"
// on its own repeating texture, is a sprite of the game layer that shows only while the
// drawer renders; its texture slides slowly (QKMoveOffSet) into a new quadrant every move,
// never one of the last two.
#pragma once

#include "engine/NSBackRandomizer.h"
#include "engine/QKRenderTexture.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteFrame.h"

class HXWaterScreenDrawer : public Object {
public:
    static constexpr const char* kHotspotFrame = "NavalMine_WATER_tiled.png";
    static constexpr int kHotspotZ = 640;
    static constexpr int kHotspotOpacity = 26;
    // The game layer's children drawn into the water: from the background up to just below the water.
    static constexpr int kLastDrawnZ = 694;
    static constexpr float kHotspotSpeed = 50;     // points a second
    static constexpr float kHotspotSmoothness = 0.99f;

    HXWaterScreenDrawer() = default;
    ~HXWaterScreenDrawer() override;
    bool init();

    // Draws the game layer's children of z up to kLastDrawnZ into the frame's area of the texture.
    void updateTextureWithSpriteFrame(QKSpriteFrame* frame);
    void moveOffSetFotHotspot();
    void stopHotspotAction();

    QKRenderTexture* renderTextureForWater() const { return renderTextureForWater_.get(); }
    QKSprite* hotspot() const { return hotspot_.get(); }
    Point prevDirect() const { return prevDirect_; }
    // The quadrant (0 … 3) of the last move, −1 before the first.
    int lastQuadrant() const { return lastQuadrant_; }
    unsigned rendersCount() const { return rendersCount_; }

    // The frame of the caustics picture, on a texture of its own that repeats; made and
    // registered under kHotspotFrame on first use. Null (logged) when the picture is missing.
    static QKSpriteFrame* hotspotFrame();

    std::string className() const override { return "HXWaterScreenDrawer"; }

private:
    Point prevDirect_;
    Ptr<QKSprite> hotspot_;
    Ptr<NSBackRandomizer> randomzer_;
    Ptr<QKRenderTexture> renderTextureForWater_;
    int lastQuadrant_ = -1;
    unsigned rendersCount_ = 0;
};
