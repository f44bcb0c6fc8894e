/*
 * Builds the look-at matrix and converts between a zoom and an eye depth. The zoom itself is not
 * stored: it is worked out from the eye's depth and the current viewport's eye distance, so the
 * same eye can read as another zoom under another viewport.
 */
#include "engine/QKCamera.h"

#include <GLES/gl.h>

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "engine/QKDirector.h"

// The two early returns for degenerate input come before the GL calls, so the current matrix is
// then left as it was.
void qkLookAt(float ex, float ey, float ez, float cx, float cy, float cz, float ux, float uy, float uz) {
    float f[3] = {cx - ex, cy - ey, cz - ez};
    const float fl = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
    if (fl == 0) return;  // no direction to look in
    for (float& v : f) v /= fl;
    // side = forward × up, then the true up = side × forward
    float s[3] = {f[1] * uz - f[2] * uy, f[2] * ux - f[0] * uz, f[0] * uy - f[1] * ux};
    const float sl = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
    if (sl == 0) return;  // up along the view axis
    for (float& v : s) v /= sl;
    // Needs no normalising, since side and forward are perpendicular unit vectors.
    const float u[3] = {s[1] * f[2] - s[2] * f[1], s[2] * f[0] - s[0] * f[2], s[0] * f[1] - s[1] * f[0]};
    // Column-major, as GL expects: the rows are side, up and minus forward. The translation is
    // multiplied in afterwards and so acts on vertices first, bringing the eye to the origin.
    const GLfloat m[16] = {s[0], u[0], -f[0], 0, s[1], u[1], -f[1], 0, s[2], u[2], -f[2], 0, 0, 0, 0, 1};
    glMultMatrixf(m);
    glTranslatef(-ex, -ey, -ez);
}

namespace {
// The eye distance of the viewport in force (of the window when none is pushed yet).
float viewEyeZ() {
    if (QKDirector::hasDirector()) {
        if (QKViewPort* vp = QKDirector::sharedDirector()->currentViewPort()) {
            const float z = vp->eyeZ();
            if (z > 0) return z;
        }
    }
    return 1;  // no surface: any distance gives the same zoom back
}
}  // namespace

float QKCamera::getZEye() { return FLT_EPSILON; }

void QKCamera::restore() {
    eye_ = {0, 0, getZEye()};
    center_ = {0, 0, 0};
    up_ = {0, 1, 0};
    dirty_ = false;
    // Must come last: it replaces the depths set above with 0 for the eye and -1 for the centre,
    // and sets the dirty flag again.
    setZoom(1);
}

void QKCamera::locate() const {
    if (!dirty_) return;
    qkLookAt(eye_.x, eye_.y, eye_.z, center_.x, center_.y, center_.z, up_.x, up_.y, up_.z);
}

float QKCamera::zoom() const {
    const float v = viewEyeZ();
    const float d = eye_.z + v;
    // The inverse of setZoom; an eye depth of exactly -v would divide by zero and reads as zoom 1.
    return d != 0 ? v / d : 1;
}

void QKCamera::setZoom(float z) {
    // Written as a negation so that NaN is refused too.
    if (!(z > 0)) return;  // a zoom of 0 or less has no eye position
    const float v = viewEyeZ();
    // With v = 400, zoom 2 gives an eye depth of -200, and zoom() returns 400 / 200 = 2.
    eye_.z = v * (1 / z - 1);
    // Overwrites a centre depth set earlier, keeping the centre one unit in front of the eye.
    center_.z = eye_.z - 1;
    dirty_ = true;
}

void QKCamera::setPosition(Point p) {
    eye_.x = center_.x = p.x;
    eye_.y = center_.y = p.y;
    dirty_ = true;
}

void QKCamera::setEyeXEyeYEyeZ(float x, float y, float z) {
    eye_ = {x, y, z};
    dirty_ = true;
}

void QKCamera::setCenterXCenterYCenterZ(float x, float y, float z) {
    center_ = {x, y, z};
    dirty_ = true;
}

void QKCamera::setUpXUpYUpZ(float x, float y, float z) {
    up_ = {x, y, z};
    dirty_ = true;
}

// Null pointers are skipped, so a caller can ask for just some of the values.
void QKCamera::eyeXEyeYEyeZ(float* x, float* y, float* z) const {
    if (x) *x = eye_.x;
    if (y) *y = eye_.y;
    if (z) *z = eye_.z;
}

void QKCamera::centerXCenterYCenterZ(float* x, float* y, float* z) const {
    if (x) *x = center_.x;
    if (y) *y = center_.y;
    if (z) *z = center_.z;
}

void QKCamera::upXUpYUpZ(float* x, float* y, float* z) const {
    if (x) *x = up_.x;
    if (y) *y = up_.y;
    if (z) *z = up_.z;
}

std::string QKCamera::description() const {
    char buf[128];
    std::snprintf(buf, sizeof buf, " = %08lX | center = (%.2f,%.2f,%.2f)>",
                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(this)), center_.x, center_.y, center_.z);
    return "<" + className() + buf;
}
