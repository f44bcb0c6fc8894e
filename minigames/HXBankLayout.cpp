/*
 * Offers two kinds of conversion: the offset forms multiply both axes by the content scale and add
 * a centre or an edge, so shapes keep their proportions, while the proportional forms stretch x by
 * width / 960 and y by height / 640 separately.
 */
#include "minigames/HXBankLayout.h"

#include "engine/QKDirector.h"
#include "ui/HXWindow.h"

namespace {
// The pointer may be null, which is the default for the callers.
float contentScaleInto(float* scale) {
    const float s = qkContentScaleFactor();
    if (scale) *scale = s;
    return s;
}
}  // namespace

Point bankPointFromCenter(float x, float y, float* scale) {
    const float s = contentScaleInto(scale);
    const Point c = hxWinCenter();
    return Point(c.x + s * x, c.y + s * y);
}

Point bankPointFromTopCenter(float x, float y) {
    const float s = qkContentScaleFactor();
    return Point(hxWinCenter().x + s * x, hxWinSize().height + s * y);
}

Point bankPointFromTopLeft(float x, float y) {
    const float s = qkContentScaleFactor();
    return Point(s * x, hxWinSize().height + s * y);
}

Point bankPointFromTopRight(float x, float y, float* scale) {
    const float s = contentScaleInto(scale);
    const Size w = hxWinSize();
    return Point(w.width + s * x, w.height + s * y);
}

Point bankPointProportional(float x, float y) {
    const Size w = hxWinSize();
    return Point(x * w.width / 960, y * w.height / 640);
}

// In a 1920 x 1280 window (10, -20) gives (20, 1240).
Point bankPointProportionalFromTopLeft(float x, float y) {
    const Size w = hxWinSize();
    return Point(x * w.width / 960, w.height + y * w.height / 640);
}

Point bankPointProportionalFromCenter(float x, float y) {
    const Size w = hxWinSize();
    const Point c = hxWinCenter();
    return Point(c.x + x * w.width / 960, c.y + y * w.height / 640);
}
