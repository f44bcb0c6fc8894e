// A node's camera: a look-at transform (eye, centre, up) applied after the node's own
// transform while the camera is dirty. The zoom is told against the eye distance of
// the viewport in force: zoom 2 puts the eye at half that distance, so under the
// three-dimensional projection the plane at depth 0 is seen twice as large (under the
// two-dimensional projection a zoom shows nothing). The position pans eye and centre
// together, shifting the scene by minus the position.
#pragma once

#include <string>

#include "engine/QKVertex.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

// Multiplies the current GL matrix by the look-at transform from eye to centre with up.
void qkLookAt(float eyeX, float eyeY, float eyeZ, float centerX, float centerY, float centerZ, float upX, float upY,
              float upZ);

class QKCamera : public Object {
public:
    QKCamera() { restore(); }

    // Zoom 1 at position (0, 0): eye (0, 0, 0), centre (0, 0, −1), up (0, 1, 0), dirty.
    void restore();
    // The smallest positive float step (the eye's depth before a zoom is set).
    static float getZEye();
    // Applies the look-at when dirty.
    void locate() const;

    float zoom() const;
    void setZoom(float z);
    Point position() const { return Point(eye_.x, eye_.y); }
    void setPosition(Point p);

    void setEyeXEyeYEyeZ(float x, float y, float z);
    void setCenterXCenterYCenterZ(float x, float y, float z);
    void setUpXUpYUpZ(float x, float y, float z);
    void eyeXEyeYEyeZ(float* x, float* y, float* z) const;
    void centerXCenterYCenterZ(float* x, float* y, float* z) const;
    void upXUpYUpZ(float* x, float* y, float* z) const;
    // These store without touching the dirty flag.
    const qkVertex3F& eye() const { return eye_; }
    void setEye(const qkVertex3F& v) { eye_ = v; }
    const qkVertex3F& center() const { return center_; }
    void setCenter(const qkVertex3F& v) { center_ = v; }
    const qkVertex3F& up() const { return up_; }
    void setUp(const qkVertex3F& v) { up_ = v; }
    bool dirty() const { return dirty_; }
    void setDirty(bool d) { dirty_ = d; }

    std::string description() const override;

private:
    qkVertex3F eye_, center_, up_;
    bool dirty_ = false;
};
