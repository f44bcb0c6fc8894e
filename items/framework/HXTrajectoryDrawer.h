// The dotted preview of a throw: up to 60 dot sprites ("Dot.png", in the sprite batch of
// its texture) on the ballistic path of a start point, a start speed, a launch direction
// and a gravity, all in points, refreshed every 0.05 s while drawing. The dots shrink
// along the path, may fade, and glide to their new places when the launch values change.
// Drawers are borrowed from HXTrajectoryCache; a stopped drawer is free again by itself.
//
// Path: Fx(t) = startX + t·v·cosA, Fy(t) = startY + t·v·sinA − g·t²/2, with g the gravity
// (× 0.0001 while the world's gravity is off). The flight lasts until the path comes down
// to y = 0; a path that never does (no gravity, or a start below y = 0 that never rises
// to it) lasts kNoLandingFlightTime when it has no gravity and no time at all otherwise.
#pragma once

#include <vector>

#include "engine/QKSprite.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

class HXTrajectoryDrawer : public Object {
public:
    static constexpr unsigned kMaxDots = 60;
    static constexpr float kRefreshInterval = 0.05f;
    static constexpr float kMoveTime = 0.05f;
    static constexpr float kEndAnimationTime = 0.07f;
    static constexpr float kNoLandingFlightTime = 100000.0f;
    static constexpr float kNoGravity = 0.00001f;
    static constexpr unsigned kNoDotsLimit = 0xffffffffu;
    static constexpr const char* kDotFrame = "Dot.png";

    HXTrajectoryDrawer();
    ~HXTrajectoryDrawer() override;

    float gravityFactor() const { return gravityFactor_; }
    void setGravityFactor(float g) { gravityFactor_ = g; }
    float startSpeed() const { return startSpeed_; }
    void setStartSpeed(float v) { startSpeed_ = v; }
    float sinA() const { return sinA_; }
    void setSinA(float s) { sinA_ = s; }
    float cosA() const { return cosA_; }
    void setCosA(float c) { cosA_ = c; }
    float startY() const { return startY_; }
    void setStartY(float y) { startY_ = y; }
    float startX() const { return startX_; }
    void setStartX(float x) { startX_ = x; }
    float maxY() const { return maxY_; }
    void setMaxY(float y) { maxY_ = y; }
    bool drawTrajectory() const { return drawTrajectory_; }
    void setDrawTrajectory(bool on) { drawTrajectory_ = on; }
    bool halfDrawer() const { return halfDrawer_; }
    void setHalfDrawer(bool on) { halfDrawer_ = on; }
    unsigned fixedDotsCount() const { return fixedDotsCount_; }
    void setFixedDotsCount(unsigned n) { fixedDotsCount_ = n; }
    float scaleRatio() const { return scaleRatio_; }
    void setScaleRatio(float r) { scaleRatio_ = r; }
    float fadeDelay() const { return fadeDelay_; }
    void setFadeDelay(float s) { fadeDelay_ = s; }
    float endOpacity() const { return endOpacity_; }
    void setEndOpacity(float o) { endOpacity_ = o; }
    bool isOccupated() const { return isOccupated_; }
    void setIsOccupated(bool on) { isOccupated_ = on; }
    bool moveAnimated() const { return moveAnimated_; }
    void setMoveAnimated(bool on) { moveAnimated_ = on; }
    float density() const { return density_; }
    // 0 is stored as 1.
    void setDensity(float d) { density_ = d == 0 ? 1.0f : d; }
    float fadeTime() const { return fadeTime_; }
    void setFadeTime(float s) { fadeTime_ = s; currentFadeTime_ = s; }
    float currentOpacity() const { return currentOpacity_; }

    // The start point as one point (points).
    void setStartPoint(Point p) { startX_ = p.x; startY_ = p.y; }

    void resetDefaults();
    void startDrawing();
    void stopDrawing() { stopDrawingAnimated(false); }
    void stopDrawingAnimated(bool animated);
    void hideDots();
    void startEndAnimation();
    // The refresh (every 0.05 s while drawing).
    void update(float dt);

    float Fx(float t) const;
    float Fy(float t) const;
    float lastFx(float t) const;
    float lastFy(float t) const;
    // Where the path comes down to y = 0 (the start point when it never does).
    Point getEndPoint() const;

    // The gravity in use: gravityFactor, nearly none while the world's gravity is off.
    float currentGravity() const;
    // Seconds until the path comes down to y = 0, for the gravity in use (never NaN).
    double flightTime() const;
    // Seconds between two dots.
    float dotStep() const;

    const std::vector<Ptr<QKSprite>>& dots() const { return dots_; }
    // The dots placed by the last refresh (the visible ones).
    unsigned placedDotsCount() const { return placedDots_; }

    std::string className() const override { return "HXTrajectoryDrawer"; }

private:
    void placeDot(QKSprite* dot, Point to, bool animated);
    float gravityFactor_ = 0;
    float startSpeed_ = 0;
    float cosA_ = 0, sinA_ = 0;
    float startY_ = 0, startX_ = 0;
    float density_ = 1.0f;
    float maxY_ = 0;
    bool drawTrajectory_ = false;
    bool halfDrawer_ = false;
    float scaleRatio_ = 0.3f;
    unsigned fixedDotsCount_ = kNoDotsLimit;
    std::vector<Ptr<QKSprite>> dots_;
    float lastStartSpeed_ = 0, lastCosA_ = 0, lastSinA_ = 0;
    float fadeDelay_ = -1, fadeTime_ = -1, currentFadeTime_ = -1;
    float currentOpacity_ = 1.0f, endOpacity_ = 1.0f;
    bool isOccupated_ = false;
    bool moveAnimated_ = true;
    unsigned placedDots_ = 0;
};
