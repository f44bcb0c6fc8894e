/*
 * Keeps a short history of positions in pixels, newest first, and draws it as a fading triangle
 * strip. On each update the followed body adds a point, and its speed decides whether the strength
 * is renewed or goes on decaying. Offsets 2i and 2i+1 are the two edges of point i, so both arrays
 * have to shift together. Updates run only after startCalculatingTailFadindCoef; points can also
 * be fed by hand through insertNewPoint.
 */
#include "items/framework/HXItemTail.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/HXWorldGlobals.h"
#include "engine/QKGL.h"
#include "engine/QKTextureCache.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXItemTail, QKTexturedNode);

namespace {
// One vertex of the strip: colour, position, texture coordinates (20 bytes).
struct TailVertex {
    qkColor4B color;
    float x, y;
    float u, v;
};
static_assert(sizeof(TailVertex) == 20, "the tail's vertex is 20 bytes");

// Compares addresses only and never reads through the pointer, so it can be asked about a body
// that has already been destroyed. The cost grows with the number of bodies in the world.
bool bodyIsInWorld(const b2Body* body) {
    if (!HXWorld) return false;
    for (const b2Body* b = HXWorld->GetBodyList(); b; b = b->GetNext())
        if (b == body) return true;
    return false;
}
}  // namespace

Ptr<HXItemTail> HXItemTail::tailWithBodyOffset(b2Body* body, const b2Vec2& offset) {
    auto t = make<HXItemTail>();
    return t->initWithBodyOffset(body, offset) ? t : nullptr;
}

Ptr<HXItemTail> HXItemTail::tailWithEntryBody(const Dictionary* e, b2Body* body, bool flipX, bool flipY) {
    if (!e || !body) return nullptr;
    b2Vec2 offset(0, 0);
    if (const Dictionary* o = e->dictionaryForKey("Offset"))
        offset = b2Vec2(o->floatValueForKeyDefaultValue("x", 0), o->floatValueForKeyDefaultValue("y", 0));
    if (flipX) offset.x = -offset.x;
    if (flipY) offset.y = -offset.y;
    Ptr<HXItemTail> tail = tailWithBodyOffset(body, offset);
    if (!tail) return nullptr;
    // These setters replace every matching default of initWithBodyOffset, and some fallbacks
    // differ. An entry without TailLengthFactor gets 0 instead of 1, which makes every pair after
    // the first transparent, and one without MinTailSpeed gets 0 instead of 20.
    tail->setIsTailHeightChangable(e->boolValueForKeyDefaultValue("IsTailHeightChangable", false));
    tail->setTailHalfHeight(e->floatValueForKeyDefaultValue("TailHalfHeight", 0) * HXPTMRatio);
    tail->setMinTailSpeed(e->floatValueForKeyDefaultValue("MinTailSpeed", 0));
    tail->setConnectedToCenter(e->boolValueForKeyDefaultValue("ConnectedToCenter", false));
    tail->setTailLengthFactor(e->floatValueForKeyDefaultValue("TailLengthFactor", 0));
    bool right = e->boolValueForKeyDefaultValue("IsRightSided", false);
    bool left = e->boolValueForKeyDefaultValue("IsLeftSided", false);
    if (flipX) std::swap(right, left);
    tail->setIsRightSided(right);
    tail->setIsLeftSided(left);
    tail->setStartAlpha(e->floatValueForKeyDefaultValue("StartAlpha", 1.0f));
    tail->setColor(e->qkColor3BValueForKeyDefaultValue("TailColor", qkColor3B{255, 255, 255}));
    tail->setUsesLinearFade(e->boolValueForKeyDefaultValue("UsesLinearFade", false));
    tail->setTailFadeFactor(e->floatValueForKeyDefaultValue("FadeFactor", 0.88f));
    return tail;
}

HXItemTail::HXItemTail() = default;
HXItemTail::~HXItemTail() = default;

bool HXItemTail::initWithBodyOffset(b2Body* body, const b2Vec2& offset) {
    points_.clear();
    for (Point& o : verticesOffsets_) o = Point();
    tailHalfHeight_ = HXPTMRatio * 0.3f;
    tailedBody_ = body;
    bodyOffset_ = offset;
    isTailHeightChangable_ = true;
    tailFadeCoeff_ = 0;
    tailFadeFactor_ = 0.88f;
    minTailSpeed_ = 20;
    startAlpha_ = 1;
    tailLengthFactor_ = 1;
    connectedToCenter_ = false;
    isLeftSided_ = isRightSided_ = false;
    usesLinearFade_ = false;
    autoremove_ = false;
    forceFadeState_ = false;
    QKTexture2D* texture = QKTextureCache::sharedTextureCache()->addImage(kTextureFile);
    // A missing texture is not a failure: the init still returns true and draw binds texture 0.
    if (!texture) QKLogLine(std::string("HXItemTail: no texture ") + kTextureFile + "; the tail draws untextured");
    setTexture(texture);
    opacity_ = 255;
    return true;
}

void HXItemTail::startCalculatingTailFadindCoef(float coefficient) {
    tailFadeCoeff_ = coefficient;
    // The update is scheduled once; later calls only set a new strength.
    if (!started_) scheduleUpdate();
    started_ = true;
}

void HXItemTail::insertNewPoint(Point p) {
    if (points_.count < 2) {
        verticesOffsets_[0] = Point();
    } else {
        // Runs from the back so that each offset is read before it is overwritten. The shift is by
        // two because a point owns a pair, and the oldest pair falls off the end.
        for (unsigned k = 2 * kMaxPoints - 1; k >= 2; --k) verticesOffsets_[k] = verticesOffsets_[k - 2];
        const Point& newest = points_[0];
        // The edges lie at right angles to the step from the previous newest point, which is why
        // this is done before the points shift. A step to the right gives (0, -h) and (0, h); a
        // step straight up gives (h, 0) and (-h, 0).
        const float a = -std::atan2(p.y - newest.y, p.x - newest.x);
        const float h = tailHalfHeight_;
        verticesOffsets_[0] = Point(-h * std::sin(a), -h * std::cos(a));
        verticesOffsets_[1] = Point(h * std::sin(a), h * std::cos(a));
    }
    // The append only makes room, since the shift overwrites the new slot: adding C to B, A gives
    // B, A, C and then C, B, A. Once the strip is full, nothing is appended and the oldest point
    // is lost.
    if (points_.count < kMaxPoints) points_.append(p);
    for (unsigned i = points_.count - 1; i > 0; --i) points_[i] = points_[i - 1];
    points_[0] = p;
}

// Gives the newest point, converted from pixels back to metres, or (0, 0) for an empty tail.
b2Vec2 HXItemTail::getLastTailPoint() const {
    if (points_.count == 0) return b2Vec2(0, 0);
    return b2Vec2(points_[0].x / HXPTMRatio, points_[0].y / HXPTMRatio);
}

void HXItemTail::update(float) {
    Ptr<HXItemTail> keep(this);  // it may remove itself
    // The decay comes first so that a fast enough body can overwrite it below. At a factor of
    // 0.88, a strength of 1 needs 37 updates without renewal to fall under 0.01.
    tailFadeCoeff_ *= tailFadeFactor_;
    if (tailedBody_ && !bodyIsInWorld(tailedBody_)) tailedBody_ = nullptr;  // it went before the tail
    if (b2Body* body = tailedBody_) {
        const b2Vec2 v = body->GetLinearVelocity();
        // A body at rest adds no points, so the strip keeps its shape while it fades.
        if (v.x != 0 || v.y != 0) {
            const float w = body->GetAngularVelocity();
            // Spinning towards a switched-on side empties the strip and skips the rest of the
            // update, including the removal check. A spin of exactly 0 matches neither side.
            if ((w > 0 && isLeftSided_) || (w < 0 && isRightSided_)) {
                removeTailPoints();
                return;
            }
            b2Vec2 q;
            if (connectedToCenter_) {
                // Places the point at the offset's distance from the centre of mass, square to the
                // velocity. The sign of k keeps it on the same side vertically: with offset (0,
                // 0.5) it lies 0.5 m above the centre whether the body flies right or left.
                const float theta = std::atan2(v.y, v.x);
                float k = bodyOffset_.y > 0 ? 1.0f : -1.0f;
                if (v.x < 0) k = -k;
                q = body->GetWorldCenter() + k * bodyOffset_.Length() * b2Vec2(-std::sin(theta), std::cos(theta));
            } else {
                q = body->GetWorldPoint(bodyOffset_);
            }
            insertNewPoint(Point(q.x * HXPTMRatio, q.y * HXPTMRatio));
            const b2Vec2 at = body->GetWorldPoint(bodyOffset_);
            // The speed is taken at the offset point, so rotation counts too, even when the strip
            // itself follows the centre. It must exceed the minimum; equal is not enough.
            if (body->GetLinearVelocityFromWorldPoint(at).Length() > minTailSpeed_) tailFadeCoeff_ = startAlpha_;
        }
    }
    if (tailFadeCoeff_ < 0.01f) {
        tailFadeCoeff_ = 0;
        // An autoremoved tail goes as soon as its strength runs out, even if its body never
        // reached the minimum speed.
        if (autoremove_) removeFromParentWithCleanup();
    }
}

void HXItemTail::draw() {
    const unsigned n = points_.count;
    lastAlphas_.clear();
    if (n < 2) return;
    // In the forced state the node's opacity replaces the decaying strength.
    const float s = forceFadeState_ ? static_cast<float>(opacity_) : tailFadeCoeff_ * 255.0f;
    const qkColor3B c = colorUnmodified_;
    TailVertex vertices[2 * kMaxPoints];
    auto pair = [&](unsigned i, float alpha, float w) {
        const auto a = static_cast<uint8_t>(std::clamp(alpha, 0.0f, 255.0f));
        const auto half = static_cast<uint8_t>(a / 2);
        auto tint = [&](uint8_t al) {
            // Colours are premultiplied by alpha: a red of 200 at alpha 128 is stored as 100. The
            // second edge gets half the alpha of the first.
            return qkColor4B{static_cast<uint8_t>(c.r * al / 255), static_cast<uint8_t>(c.g * al / 255),
                             static_cast<uint8_t>(c.b * al / 255), al};
        };
        const Point p = points_[i], o0 = verticesOffsets_[2 * i], o1 = verticesOffsets_[2 * i + 1];
        vertices[2 * i] = {tint(a), p.x + w * o0.x, p.y + w * o0.y, 0, 0};
        vertices[2 * i + 1] = {tint(half), p.x + w * o1.x, p.y + w * o1.y, 0, 1};
        lastAlphas_.append(a);
    };
    // Without a body the newest pair is transparent, so a hand-fed strip fades in from its front.
    pair(0, tailedBody_ ? s : 0.0f, 1.0f);
    float running = s;
    for (unsigned i = 1; i < n; ++i) {
        // Falls from just under 1 to 0 at the oldest point; n is at least 2 here, so the divisor
        // is never 0. With 5 points, strength 200 and length factor 1, the linear fade gives 150,
        // 100, 50, 0, while the running product gives 150, 75, 18, 0.
        const float f = 1.0f - static_cast<float>(i) / static_cast<float>(n - 1);
        float alpha;
        if (usesLinearFade_) {
            alpha = s * f * tailLengthFactor_;
        } else {
            running *= f * tailLengthFactor_;
            alpha = running;
        }
        pair(i, alpha, isTailHeightChangable_ ? std::max(0.5f, f) : 1.0f);
    }
    qkApplyBlendType(blendType_, true);
    QKTexture2D::bindTexture(texture_ ? texture_->name() : 0);
    const auto* base = reinterpret_cast<const uint8_t*>(vertices);
    constexpr GLsizei stride = sizeof(TailVertex);
    // The pointers refer to the local vertex array, so the draw call has to happen before this
    // method returns.
    glVertexPointer(2, GL_FLOAT, stride, base + offsetof(TailVertex, x));
    glColorPointer(4, GL_UNSIGNED_BYTE, stride, base + offsetof(TailVertex, color));
    glTexCoordPointer(2, GL_FLOAT, stride, base + offsetof(TailVertex, u));
    qkDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(2 * n));
}
