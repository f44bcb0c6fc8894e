// A detonator wire: a textured strip of small sine hills between two points (the charge at
// the end). generateHills lays key points along the straight line from start to finish,
// 4 m plus a random bit apart; resetHillVertices turns each stretch between key points into
// one full sine wave sampled every 4 points, 6 points (times the content scale) wide. The
// sprite's texture is stretched over each sample; the strip is drawn with the colour array
// off. The point arrays are fixed inside the wire: rebuilding it allocates nothing, and a
// wire longer than they hold ends where they are full.
#pragma once

#include <array>

#include "engine/QKSprite.h"

class HXSemtexRope : public QKSprite {
public:
    static constexpr unsigned kMaxKeyPoints = 1000;
    static constexpr unsigned kMaxVertices = 4000;

    // The wire drawn with the texture of this image file; null (logged) without it.
    static Ptr<HXSemtexRope> ropeWithFile(const std::string& file);

    void generateHills();
    void resetHillVertices();
    void draw() override;
    std::string className() const override { return "HXSemtexRope"; }

    void setStartPosition(Point p) { startPosition_ = p; }
    void setFinishPosition(Point p) { finishPosition_ = p; }
    Point startPosition() const { return startPosition_; }
    Point finishPosition() const { return finishPosition_; }
    unsigned pointsCount() const { return pointsCount_; }
    unsigned verticesCount() const { return nHillVertices_; }
    Point keyPoint(unsigned i) const { return hillKeyPoints_[i]; }
    Point vertex(unsigned i) const { return hillVertices_[i]; }
    Point texCoord(unsigned i) const { return hillTexCoords_[i]; }
    // Where the arrays live (a rebuild keeps them; for tests).
    const Point* vertexStorage() const { return hillVertices_.data(); }

private:
    unsigned pointsCount_ = 0;
    std::array<Point, kMaxKeyPoints> hillKeyPoints_{};
    unsigned nHillVertices_ = 0;
    std::array<Point, kMaxVertices> hillVertices_{};
    std::array<Point, kMaxVertices> hillTexCoords_{};
    Point startPosition_, finishPosition_;
};
