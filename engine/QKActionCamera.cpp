/*
 * Moves or zooms the camera of the target node over an action's duration. Starting an action
 * records the camera's current state, and each update computes an absolute value from that record
 * and t, so rounding does not build up from frame to frame. Targets without a camera are left
 * alone.
 */
#include "engine/QKActionCamera.h"

#include <cfloat>
#include <cmath>

#include "engine/QKCamera.h"
#include "engine/QKNode.h"

namespace {
}

QKCamera* QKActionCamera::camera() const {
    QKNode* n = qkActionTargetNode(target_);
    return n ? n->camera() : nullptr;
}

void QKActionCamera::startWithTarget(Object* target) {
    // The base class must run first: it sets target_, which camera() reads.
    QKActionInterval::startWithTarget(target);
    if (QKCamera* c = camera()) {
        c->centerXCenterYCenterZ(&centerXOrig_, &centerYOrig_, &centerZOrig_);
        c->eyeXEyeYEyeZ(&eyeXOrig_, &eyeYOrig_, &eyeZOrig_);
        c->upXUpYUpZ(&upXOrig_, &upYOrig_, &upZOrig_);
    }
}

// ---- orbit ----------------------------------------------------------------------------------

QKOrbitCamera::QKOrbitCamera(float d, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
                             float deltaAngleX)
    : QKActionCamera(d),
      radius_(radius),
      deltaRadius_(deltaRadius),
      angleZ_(angleZ),
      angleX_(angleX) {
    // Only the deltas are converted here; the start angles stay in degrees until the start, where
    // NaN still has to be recognised.
    radDeltaZ_ = deltaAngleZ * kAngleDegToRad;
    radDeltaX_ = deltaAngleX * kAngleDegToRad;
}

// Any output pointer may be null. Without a camera nothing is written, so callers set their own
// defaults first.
void QKOrbitCamera::sphericalRadiusZenithAzimuth(float* radius, float* zenith, float* azimuth) const {
    QKCamera* c = camera();
    if (!c) return;
    float ex, ey, ez, cx, cy, cz;
    c->eyeXEyeYEyeZ(&ex, &ey, &ez);
    c->centerXCenterYCenterZ(&cx, &cy, &cz);
    const float x = ex - cx, y = ey - cy, z = ez - cz;
    float r = std::sqrt(x * x + y * y + z * z);
    float s = std::sqrt(x * x + y * y);
    // Avoids 0 / 0 when the eye lies straight along z from the centre; the azimuth then comes out
    // as 0.
    if (s == 0) s = FLT_EPSILON;
    if (r == 0) r = FLT_EPSILON;
    if (zenith) *zenith = std::acos(z / r);
    // asin covers only the half with x >= 0, so the other half is mirrored: an offset of (-1, 0)
    // gives pi - 0 = pi.
    if (azimuth) *azimuth = x < 0 ? static_cast<float>(M_PI) - std::asin(y / s) : std::asin(y / s);
    if (radius) *radius = r / QKCamera::getZEye();
}

void QKOrbitCamera::startWithTarget(Object* target) {
    QKActionCamera::startWithTarget(target);
    float r = 0, zenith = 0, azimuth = 0;
    sphericalRadiusZenithAzimuth(&r, &zenith, &azimuth);
    if (std::isnan(radius_)) radius_ = r;
    radZ_ = std::isnan(angleZ_) ? zenith : angleZ_ * kAngleDegToRad;
    radX_ = std::isnan(angleX_) ? azimuth : angleX_ * kAngleDegToRad;
}

void QKOrbitCamera::update(float t) {
    QKCamera* c = camera();
    if (!c) return;
    // Back from eye steps to camera units: radius 1 with delta 1 gives 1.5 steps at t = 0.5.
    const float r = (radius_ + deltaRadius_ * t) * QKCamera::getZEye();
    const float za = radZ_ + radDeltaZ_ * t, xa = radX_ + radDeltaX_ * t;
    // A zenith of 0 puts the eye at centre + (0, 0, r); a zenith of pi/2 with azimuth 0 puts it at
    // centre + (r, 0, 0).
    c->setEyeXEyeYEyeZ(std::sin(za) * std::cos(xa) * r + centerXOrig_, std::sin(za) * std::sin(xa) * r + centerYOrig_,
                       std::cos(za) * r + centerZOrig_);
}

// ---- zoom -------------------------------------------------------------------------------------

void QKZoomCamera::startWithTarget(Object* target) {
    QKActionCamera::startWithTarget(target);
    if (QKCamera* c = camera()) startZoom_ = c->zoom();
}

void QKZoomCamera::update(float t) {
    // From 1 to 3, t = 0.25 gives 1 + 0.25 * 2 = 1.5.
    if (QKCamera* c = camera()) c->setZoom(startZoom_ + t * (endZoom_ - startZoom_));
}
