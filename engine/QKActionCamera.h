// Actions on a node's camera (QKNode::camera, made on first use):
//   QKOrbitCamera – moves the eye on a sphere around the centre
//   QKZoomCamera  – tweens the camera's zoom
#pragma once

#include "engine/QKActionInterval.h"

class QKCamera;

class QKActionCamera : public QKActionInterval {
public:
    using QKActionInterval::QKActionInterval;
    void startWithTarget(Object* target) override;
    Ptr<QKFiniteTimeAction> reverse() const override { return nullptr; }

protected:
    QKCamera* camera() const;  // the target node's camera; null for other targets
    float centerXOrig_ = 0, centerYOrig_ = 0, centerZOrig_ = 0;
    float eyeXOrig_ = 0, eyeYOrig_ = 0, eyeZOrig_ = 0;
    float upXOrig_ = 0, upYOrig_ = 0, upZOrig_ = 0;
};

// Radius in units of the camera's eye step; angles in degrees. A NaN radius or angle
// starts from the camera's own.
class QKOrbitCamera : public QKActionCamera {
public:
    static Ptr<QKOrbitCamera> actionWithDurationRadiusDeltaRadiusAngleZDeltaAngleZAngleXDeltaAngleX(
        float d, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX, float deltaAngleX) {
        return make<QKOrbitCamera>(d, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX);
    }
    QKOrbitCamera(float d, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
                  float deltaAngleX);
    QK_PLAIN_ACTION_COPY(QKOrbitCamera)
    void startWithTarget(Object* target) override;
    void update(float t) override;
    // The eye's place relative to the centre: radius (in eye steps), zenith and azimuth (radians).
    void sphericalRadiusZenithAzimuth(float* radius, float* zenith, float* azimuth) const;

private:
    float radius_, deltaRadius_, angleZ_, angleX_;
    float radZ_ = 0, radDeltaZ_ = 0, radX_ = 0, radDeltaX_ = 0;
};

class QKZoomCamera : public QKActionCamera {
public:
    static Ptr<QKZoomCamera> actionWithDurationZoom(float d, float zoom) { return make<QKZoomCamera>(d, zoom); }
    QKZoomCamera(float d, float zoom) : QKActionCamera(d), endZoom_(zoom) {}
    QK_PLAIN_ACTION_COPY(QKZoomCamera)
    void startWithTarget(Object* target) override;
    void update(float t) override;

private:
    float startZoom_ = 1, endZoom_;
};
