// The motion trail behind a flying object: a strip of up to 35 points that follows a
// point of a body (or is fed by hand), as wide as the tail's half height to each side,
// fading along its length and fading away as a whole (by the fade factor a frame) once
// the followed point is slower than the minimum speed. Drawn with "tailTexture.png"
// stretched across the strip, as one triangle strip.
#pragma once

#include <box2d/box2d.h>

#include "engine/cppArray.h"
#include "engine/QKTexturedNode.h"

class Dictionary;

class HXItemTail : public QKTexturedNode {
public:
    static constexpr unsigned kMaxPoints = 35;
    static constexpr const char* kTextureFile = "tailTexture.png";

    static Ptr<HXItemTail> tailWithBodyOffset(b2Body* body, const b2Vec2& offset);
    // A tail on the body set up from a definition's "Tails" entry: "Offset" (metres),
    // "IsTailHeightChangable", "TailHalfHeight" (metres), "MinTailSpeed", "ConnectedToCenter",
    // "TailLengthFactor", "IsRightSided", "IsLeftSided", "StartAlpha", "TailColor",
    // "UsesLinearFade", "FadeFactor". A sprite mirrored in x negates the offset's x and swaps
    // the sides; one mirrored in y negates its y. Null without an entry or a body.
    static Ptr<HXItemTail> tailWithEntryBody(const Dictionary* entry, b2Body* body, bool flipX = false,
                                             bool flipY = false);
    HXItemTail();
    ~HXItemTail() override;
    bool init() { return initWithBodyOffset(nullptr, b2Vec2(0, 0)); }
    bool initWithBody(b2Body* body) { return initWithBodyOffset(body, b2Vec2(0, 0)); }
    bool initWithBodyOffset(b2Body* body, const b2Vec2& offset);

    // Starts the per-frame fade at that strength; a tail does nothing before.
    void startCalculatingTailFadindCoef(float coefficient);
    void insertNewPoint(Point p);
    void removeTailPoints() { points_.clear(); }
    b2Vec2 getLastTailPoint() const;

    void update(float dt) override;
    void draw() override;
    void setOpacity(uint8_t opacity) override { opacity_ = opacity; }
    bool colorsPlemultiplied() const override { return true; }
    void setForceFadeState(bool on) { forceFadeState_ = on; }
    void setForceFadeStateToFalse() { forceFadeState_ = false; }
    // The followed body went away: the tail stays as a hand-fed one.
    void forgetBody() { tailedBody_ = nullptr; }

    unsigned pointsCount() const { return points_.count; }
    Point pointAt(unsigned i) const { return i < points_.count ? points_[i] : Point(); }
    Point vertexOffsetAt(unsigned i) const { return i < 2 * kMaxPoints ? verticesOffsets_[i] : Point(); }
    // The alpha of each pair of the last draw, newest first (for tests).
    const cppArray<uint8_t>& lastDrawAlphas() const { return lastAlphas_; }

    float tailHalfHeight() const { return tailHalfHeight_; }
    void setTailHalfHeight(float h) { tailHalfHeight_ = h; }
    b2Body* tailedBody() const { return tailedBody_; }
    b2Vec2 bodyOffset() const { return bodyOffset_; }
    void setBodyOffset(const b2Vec2& o) { bodyOffset_ = o; }
    bool isTailHeightChangable() const { return isTailHeightChangable_; }
    void setIsTailHeightChangable(bool b) { isTailHeightChangable_ = b; }
    float tailFadeCoeff() const { return tailFadeCoeff_; }
    void setTailFadeCoeff(float c) { tailFadeCoeff_ = c; }
    float tailFadeFactor() const { return tailFadeFactor_; }
    void setTailFadeFactor(float f) { tailFadeFactor_ = f; }
    float minTailSpeed() const { return minTailSpeed_; }
    void setMinTailSpeed(float s) { minTailSpeed_ = s; }
    float startAlpha() const { return startAlpha_; }
    void setStartAlpha(float a) { startAlpha_ = a; }
    float tailLengthFactor() const { return tailLengthFactor_; }
    void setTailLengthFactor(float f) { tailLengthFactor_ = f; }
    bool connectedToCenter() const { return connectedToCenter_; }
    void setConnectedToCenter(bool b) { connectedToCenter_ = b; }
    bool isLeftSided() const { return isLeftSided_; }
    void setIsLeftSided(bool b) { isLeftSided_ = b; }
    bool isRightSided() const { return isRightSided_; }
    void setIsRightSided(bool b) { isRightSided_ = b; }
    bool usesLinearFade() const { return usesLinearFade_; }
    void setUsesLinearFade(bool b) { usesLinearFade_ = b; }
    bool autoremove() const { return autoremove_; }
    void setAutoremove(bool b) { autoremove_ = b; }
    bool forceFadeState() const { return forceFadeState_; }

private:
    cppArray<Point> points_{10};
    Point verticesOffsets_[2 * kMaxPoints];
    cppArray<uint8_t> lastAlphas_{kMaxPoints};
    float tailHalfHeight_ = 0;
    b2Body* tailedBody_ = nullptr;
    b2Vec2 bodyOffset_{0, 0};
    bool isTailHeightChangable_ = true;
    float tailFadeCoeff_ = 0;
    float tailFadeFactor_ = 0.88f;
    float minTailSpeed_ = 20;
    float startAlpha_ = 1;
    float tailLengthFactor_ = 1;
    bool connectedToCenter_ = false;
    bool isLeftSided_ = false, isRightSided_ = false;
    bool usesLinearFade_ = false;
    bool autoremove_ = false;
    bool forceFadeState_ = false;
    bool started_ = false;
};
