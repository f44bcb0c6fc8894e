// The water of the flooded stage: a full-width mesh sprite (8 × 6 cells) from the bottom of
// the screen up to the water height. Every frame it shows a fresh picture of the play field
// below the water line (drawn by its HXWaterScreenDrawer), tinted blue from the bottom up,
// its surface rippling gently; an underwater explosion sends a ring-shaped bulge (vertex
// depths under the 3D projection) across it.
#pragma once

#include <vector>

#include "engine/QKWiredSprite.h"
#include "items/weapons/HXWaterScreenDrawer.h"

class HXWaterScreenSprite : public QKWiredSprite {
public:
    static constexpr unsigned kColumns = 8, kRows = 6;  // cells
    static constexpr unsigned kRowVertices = kColumns + 1;
    static constexpr unsigned kVertices = kRowVertices * (kRows + 1);
    static constexpr float kWaveStepTime = 0.02f;

    static Ptr<HXWaterScreenSprite> node();

    HXWaterScreenSprite() = default;
    ~HXWaterScreenSprite() override;
    bool init();

    // Row colours: red from 10 at the bottom to 105 in the row below the surface, the surface light.
    void setWaterColor();
    static qkColor4B waterColorForVertex(unsigned i);
    void setWaterHeight(float h);
    float waterHeight() const { return waterHeight_; }
    void updateStartVertexPosition();

    void visit() override;
    // The surface ripple of this frame; the phase then moves on by one.
    void createWave();
    // The raise of vertex i by the ripple at the phase (0 for the bottom row and the side columns).
    static float waveOffsetForVertex(unsigned i, int waveCount);
    void createExplosionWaveWithPosition(Point centre);
    void createExplosionWave();

    float curDistance() const { return curDistance_; }
    float widthExplosionWave() const { return widthExplosionWave_; }
    int waveCount() const { return waveCount_; }
    Point expPosition() const { return expPosition_; }
    bool isExplosionWaveRunning() const;
    const std::vector<qkVertex3F>& startVertexPosition() const { return startVertexPosition_; }
    QKSpriteFrame* waterFrame() const { return spriteFrame_.get(); }
    HXWaterScreenDrawer* textureDrawer() const { return textureDrawer_.get(); }
    // The depth of vertex i now (the explosion ring's bulge).
    float vertexDepth(unsigned i) const;

    std::string className() const override { return "HXWaterScreenSprite"; }

private:
    float curDistance_ = 0;
    float widthExplosionWave_ = 0;
    int waveCount_ = 0;
    Point expPosition_;
    float waterHeight_ = 0;
    std::vector<qkVertex3F> startVertexPosition_;
    Ptr<QKSpriteFrame> spriteFrame_;
    Ptr<HXWaterScreenDrawer> textureDrawer_;
    // The mesh's resting vertex positions as fractions of the sprite (rows of the grid).
    std::vector<Point> restFractions_;
};
