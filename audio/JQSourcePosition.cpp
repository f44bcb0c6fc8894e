// The source's physics position: the pan seen from the physics world's centre.
#include "audio/JQSource.h"
#include "engine/HXWorldGlobals.h"

namespace {
constexpr float kPanSpread = 0.7f;
}

float JQSource::panForB2Pos(Point position) {
    float cx = HXWorldCenter.x;
    // Before any world exists there is no centre to pan from.
    return cx > 0 ? (position.x - cx) * kPanSpread / cx : 0.0f;
}

void JQSource::setB2Pos(Point position) { setPan(panForB2Pos(position)); }

Point JQSource::b2Pos() const {
    Point c = HXWorldCenter;
    return {c.x + c.x * pan_ / kPanSpread, c.y};
}
