// A part sprite that can be cut: its quad is clipped so that only a convex region of
// its texture rectangle is drawn, texture and geometry together (never squashed).
// The character's part sprites and the placeholders on them are made of it by class
// name; overlay sprites hung on a part are too, so a cut carries them.
//
// The clipping is four corner offsets, each the fraction of the rectangle's width (x)
// and height (y) by which that corner moves inward. In normalised coordinates (u right,
// v up, 0..1) the corners sit at TR (1 - tr.x, 1 - tr.y), TL (tl.x, 1 - tl.y),
// BR (1 - br.x, br.y), BL (bl.x, bl.y).
#pragma once

#include <string>
#include <vector>

#include "engine/cppArray.h"
#include "engine/QKSprite.h"
#include "items/framework/b2VerletSolver.h"  // b2Line: normal·p + offset = 0 on the line

struct _RelativeQuadOffsets {
    Point tr, tl, br, bl;
    bool operator==(const _RelativeQuadOffsets&) const = default;
};

// A cut line removes the side where normal·p + offset >= 0 (p in points, relative to
// the middle of the sprite's frame).
inline float HXLineSide(const b2Line& line, Point p) { return line.normal.x * p.x + line.normal.y * p.y + line.offset; }
// The line through two points whose removed side is left of the direction a -> b.
b2Line HXLineThroughPoints(Point a, Point b);

class HXCutableSprite : public QKSprite {
public:
    // Made the same way as plain sprites; null when the frame is unknown (logged).
    static Ptr<HXCutableSprite> spriteWithSpriteFrameName(const std::string& name);
    static Ptr<HXCutableSprite> spriteWithSpriteFrame(QKSpriteFrame* frame);

    HXCutableSprite() = default;
    ~HXCutableSprite() override = default;

    bool init();

    const _RelativeQuadOffsets& quadOffsets() const { return quadOffsets_; }
    // Stores the offsets and applies them (cutSprite).
    void setQuadOffsets(const _RelativeQuadOffsets& offsets);
    // All offsets to zero, applied.
    void resetCutting();
    // True while some corner is moved.
    bool isCut() const;

    // Clips by one line: only when exactly two corners lie on the removed side does
    // the line move them; all four collapse what an earlier cut had moved (finalCut).
    void setOffsetsForLine(const b2Line& line);
    // The region bounded by four lines: left, right, top, bottom side. Fewer than four
    // lines: logged, nothing changes.
    void setOffsetsBetween4Lines(const cppArray<b2Line>& lines);
    // Points relative to the frame's middle -> ((x + w/2)/w, (y + h/2)/h), clamped to 0..1,
    // with w, h the texture rectangle's size (the frame's for untrimmed frames) and x, y
    // measured from the rectangle's centre.
    Point convertPointToTextureCoordinates(Point p) const;
    // The anchor goes to the middle of the bounding box of the four clipped corners.
    void setCenteredAnchorPoint();
    // Every offset component above 0.01 becomes 1.
    void finalCut();
    // Applies the offsets to the texture coordinates and the drawn quad.
    void cutSprite();

    // The four clipped corners in normalised coordinates, as a corner record (TR, TL, BR, BL).
    _RelativeQuadOffsets cornerCoordinates() const;

    // Keeps the clipping across frame changes and batch rebuilds.
    void setTextureRectRotatedUntrimmedSize(const Rect& rect, bool rotated, Size untrimmedSize) override;
    void updateVerticesForTransformAndVertexZ(const AffineTransform& m, float z) override;
    std::string description() const override;

    // The texture rectangle's centre, measured from the middle of the frame (0, 0 for
    // untrimmed frames).
    Point rectCentre() const;

private:
    // The clipped corners in the sprite's own space (points), BL TL TR BR.
    void clippedCorners(Point out[4], float x1, float y1, float w, float h) const;

    _RelativeQuadOffsets quadOffsets_{};
};

// The children a cut carries along: those whose class is exactly HXCutableSprite (the
// placeholders, costume pieces and overlays on a part), in child order.
std::vector<HXCutableSprite*> HXCutableChildrenOf(const QKNode* sprite);

// Corner coordinates (normalised) <-> offsets: tr = (1 - TR.u, 1 - TR.v), tl = (TL.u,
// 1 - TL.v), br = (1 - BR.u, BR.v), bl = (BL.u, BL.v). The same mapping both ways.
_RelativeQuadOffsets HXOffsetsFromCornerCoordinates(const _RelativeQuadOffsets& corners);
