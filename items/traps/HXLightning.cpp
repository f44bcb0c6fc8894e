/*
 * Builds a bolt from a guide path and makes it flicker. The factories all end in
 * initWithVertsConfigGeneration, which lays the glow, scatters jagged points around the guide,
 * grows branches on the way and then makes the ribbon. Each branch is a child HXLightning built by
 * the same method with a reduced config and the next generation number, which is what ends the
 * recursion. Branches start from the latest point in jagged_, so they have to be grown while that
 * list is being filled. Afterwards a repeated fade drives setOpacity, which recolours the ribbons.
 */
#include "items/traps/HXLightning.h"

#include <algorithm>
#include <cmath>

#include "engine/HXWorldGlobals.h"
#include "engine/QKActionInterval.h"
#include "engine/QKBlend.h"
#include "engine/QKFileUtils.h"
#include "items/framework/HXFlareEffect.h"
#include "items/framework/HXStrokeNode.h"
#include "platform/Clock.h"
#include "platform/Log.h"

namespace {
constexpr const char* kBodyTexture = "Lightning_body.png";
constexpr const char* kGlowTexture = "Lightning_glow.png";
constexpr int kLightningBoltZ = 51, kLightningGlowZ = 50;

// Points that nearly coincide give a zero vector instead of a division by almost nothing; the
// length is reported in either case.
b2Vec2 unitOrZero(const b2Vec2& v, float* length = nullptr) {
    const float l = v.Length();
    if (length) *length = l;
    return l < b2_epsilon ? b2Vec2(0, 0) : b2Vec2(v.x / l, v.y / l);
}

b2Vec2 turnedVector(const b2Vec2& v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

LightningConfig LightningConfig::defaultForDevice() {
    QKDevice* device = QKDevice::currentDevice();
    if (device && device->performanceClass() >= 1) return {1.5f, 7, 3, 0.2f};
    return {1.5f, 3, 1, 0.2f};
}

LightningConfig LightningConfig::childConfig(int parentGeneration) const {
    // Integer halving thins the tree quickly. From {1.5, 7, 3} the second generation gets {0.75,
    // 3, 1}, the third {0.375, 1, 0}, and the fourth no branches at all.
    if (parentGeneration < 3) return {pathScale * 0.5f, branchCount / 2, branchRandom / 2, 0.0f};
    return {pathScale * 0.5f, 0, 0, 0.0f};
}

Ptr<HXLightning> HXLightning::lightningWithVerts(const cppArray<b2Vec2>& verts) {
    return lightningWithVertsConfig(verts, LightningConfig::defaultForDevice());
}

Ptr<HXLightning> HXLightning::lightningWithVertsConfig(const cppArray<b2Vec2>& verts, const LightningConfig& c) {
    auto l = make<HXLightning>();
    if (!l->initWithVertsConfig(verts, c)) return nullptr;
    return l;
}

Ptr<HXLightning> HXLightning::lightningFromPointToPoint(const b2Vec2& a, const b2Vec2& b) {
    return lightningFromPointToPointConfig(a, b, LightningConfig::defaultForDevice());
}

Ptr<HXLightning> HXLightning::lightningFromPointToPointConfig(const b2Vec2& a, const b2Vec2& b,
                                                               const LightningConfig& c) {
    auto l = make<HXLightning>();
    if (!l->initFromPointToPointConfig(a, b, c)) return nullptr;
    return l;
}

HXLightning::HXLightning() = default;

HXLightning::~HXLightning() {
    for (auto& child : childLightnings_) child->removeFromParentAndCleanup(true);
    if (glow_) glow_->removeFromParentAndCleanup(true);
    if (lightning_) lightning_->removeFromParentAndCleanup(true);
}

cppArray<b2Vec2> HXLightning::guideVertsFromPointToPoint(const b2Vec2& a, const b2Vec2& b) {
    float length = 0;
    const b2Vec2 dir = unitOrZero(b - a, &length);
    // Vertices lie one metre apart, starting at k = 1. For points 5.4 m apart n is 7, so the last
    // vertex lies 1.6 m past b. Equal points give two vertices, both at a.
    const auto n = static_cast<uint32_t>(std::floor(length + 2.0f));
    cppArray<b2Vec2> verts(n);
    for (uint32_t k = 1; k <= n; ++k) {
        const b2Vec2 p = a + static_cast<float>(k) * dir;
        verts.append(HXPTMRatio * p);
    }
    return verts;
}

bool HXLightning::initFromPointToPointConfig(const b2Vec2& a, const b2Vec2& b, const LightningConfig& c) {
    // A length that is not finite could not be converted to a vertex count, so such points are
    // refused before the guide is laid.
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) {
        QKLog("HXLightning: a bolt between points that are not finite, not made");
        return false;
    }
    return initWithVertsConfig(guideVertsFromPointToPoint(a, b), c);
}

float HXLightning::taperScale(float pathScale, uint32_t i, uint32_t m, bool mainBolt) {
    // The last point has zero width even on a main bolt, which gives the ribbon its tip. The test
    // also keeps m - 1 - i from wrapping and the division from meeting zero.
    if (m == 0 || i + 1 >= m) return 0.0f;
    const float x = static_cast<float>(m - 1 - i);
    // Full width holds for about the first half, then falls evenly. With scale 1.5 and m = 10,
    // point 4 gives 1.5, point 7 gives 0.6 and point 8 gives 0.3.
    float s = pathScale * std::clamp(2.0f * x / static_cast<float>(m), 0.0f, 1.0f);
    if (s < 0.2f) s = mainBolt ? 0.2f : 0.0f;
    return s;
}

bool HXLightning::initWithVertsConfigGeneration(const cppArray<b2Vec2>& verts, const LightningConfig& c,
                                                 int generation) {
    config_ = c;
    generation_ = std::max(1, generation);
    guide_ = verts;
    const uint32_t n = verts.count;
    const float p = HXPTMRatio;
    const bool mainBolt = generation_ == 1;

    // 1: the flash and the glow along the guide itself.
    if (mainBolt) {
        // Only generation 1 flashes, otherwise each branch would set off a flash of its own.
        HXFlareEffect::performWithCallback(nullptr);
        if (n >= 2) {
            glow_ = HXStrokeNode::strokeNodeWithTextureNameAndSegmentsCount(kGlowTexture, n);
            if (glow_) {
                glow_->setBlendType(QKBlendAdditive);
                cppArray<float> scales(n);
                for (uint32_t i = 0; i < n; ++i)
                    scales.append(i + 1 == n ? 0.0f : std::max(0.2f, taperScale(c.pathScale, i, n, true)));
                glow_->setPathScale(scales);
                glow_->updateVertices(verts);
                addChildZ(glow_.get(), kLightningGlowZ);
            }
        }
    }

    // 3: where the branches grow.
    const uint32_t m = c.branchCount + (Random::next32() % (c.branchRandom + 1));
    // The spacing sets how often a branch may start. With n = 20 and m = 8 it is 2, so branches
    // grow where k + 1 is a multiple of 3: at k = 2, 5, 8, 11 and 14. With m = 0 it is n, and k +
    // 1 never reaches n + 1.
    const uint32_t spacing = m == 0 ? n : n / m;

    // 4: the jagged bolt around the guide.
    jagged_ = cppArray<b2Vec2>(n * 2 + 2);
    if (n > 0) jagged_.append(verts[0]);
    // t is the distance walked along the current segment. What overshoots the end is carried into
    // the next one, so the points stay evenly spread across corners.
    float t = 0;
    for (uint32_t k = 0; k + 1 < n; ++k) {
        float length = 0;
        const b2Vec2 d = unitOrZero(verts[k + 1] - verts[k], &length);
        const b2Vec2 normal(-d.y, d.x);
        while (t < length) {
            // Each step is 0.6 to 1 metre in points, and each point is pushed up to half a metre
            // to either side. A zero-length segment adds none, since t is never below zero here.
            t += p * (0.8f + 0.2f * Random::minusOneToOne());
            jagged_.append(verts[k] + t * d + (Random::minusOneToOne() * 0.5f * p) * normal);
        }
        // Branches keep off the end of the guide. The n > 3 test comes first because n - 3 is
        // unsigned and would wrap on a short guide.
        if (n > 3 && k < n - 3 && (k + 1) % (spacing + 1) == 0) growBranchAtSegment(k);
        t -= length;
    }

    // 6: the bolt ribbon, tapering over its second half.
    const uint32_t points = jagged_.count;
    if (points >= 2) {
        lightning_ = HXStrokeNode::strokeNodeWithTextureNameAndSegmentsCount(kBodyTexture, points);
        if (lightning_) {
            cppArray<float> scales(points);
            for (uint32_t i = 0; i < points; ++i) scales.append(taperScale(c.pathScale, i, points, mainBolt));
            lightning_->setPathScale(scales);
            lightning_->updateVertices(jagged_);
            addChildZ(lightning_.get(), kLightningBoltZ);
        }
    }

    // 7: on, then a hard flicker.
    setOpacity(255);
    auto on = QKFadeTo::actionWithDurationOpacity(0.05f, 255);
    auto off = QKFadeTo::actionWithDurationOpacity(0.05f, 0);
    // A pair of fades lasts 0.1 s, so 100 repeats flicker for 10 s unless the node is removed
    // sooner.
    runAction(QKRepeat::actionWithActionTimes(QKSequence::actionOneTwo(on.get(), off.get()).get(), 100).get());
    return true;
}

void HXLightning::growBranchAtSegment(uint32_t k) {
    // Branches are only grown with more than three guide vertices, so jagged_ already holds its
    // first point and this cannot wrap.
    const uint32_t last = jagged_.count - 1;
    cppArray<b2Vec2> verts(8);
    verts.append(jagged_[last]);
    b2Vec2 step = last >= 1 ? unitOrZero(jagged_[last] - jagged_[last - 1]) : b2Vec2(0, 0);
    // The branch leaves the bolt at 25 to 35 degrees, to a random side, in steps of two metres.
    // Later steps each turn by up to 30 degrees more.
    float angle = (30.0f + 5.0f * Random::minusOneToOne()) * kAngleDegToRad;
    if (Random::next32() % 2 == 0) angle = -angle;
    step = 2.0f * HXPTMRatio * turnedVector(step, angle);
    verts.append(verts[verts.count - 1] + step);
    // Branches that start early grow longer: with 20 guide vertices, k = 5 adds 7 more points and
    // k = 14 adds 3.
    const auto further = static_cast<uint32_t>(std::floor((guide_.count - k) * 0.5f));
    for (uint32_t i = 0; i < further; ++i) {
        step = turnedVector(step, Random::between(-30.0f, 30.0f) * kAngleDegToRad);
        verts.append(verts[verts.count - 1] + step);
    }
    auto child = make<HXLightning>();
    if (!child->initWithVertsConfigGeneration(verts, config_.childConfig(generation_), generation_ + 1)) return;
    addChild(child.get());
    // The list lets opacity changes reach the branches; branchSegments_ gets its entry at the same
    // moment, so the two share an index.
    childLightnings_.push_back(child);
    branchSegments_.push_back(k);
}

uint32_t HXLightning::boltsCount() const {
    uint32_t count = 1;
    for (const auto& child : childLightnings_) count += child->boltsCount();
    return count;
}

void HXLightning::setOpacity(uint8_t v) {
    // The fade passes through the values in between, and the threshold turns it into a hard blink.
    opacity_ = v > 128 ? 255 : 0;
    updateColors();
    for (auto& child : childLightnings_) child->setOpacity(v);
}

void HXLightning::updateColors() {
    const unsigned o = opacity_;
    if (lightning_) {
        lightningColors_.clear();
        const auto c = static_cast<uint8_t>(o);
        for (uint32_t i = 0; i < lightning_->segmentsCount(); ++i) lightningColors_.append({c, c, c, c});
        lightning_->setPathColor(lightningColors_);
    }
    if (glow_) {
        glowColors_.clear();
        // The products are worked out in unsigned, as 100 * 255 would not fit a byte. Full opacity
        // gives 50, 50, 100, 255, and zero clears all four channels.
        const qkColor4B g{static_cast<uint8_t>(50 * o / 255), static_cast<uint8_t>(50 * o / 255),
                          static_cast<uint8_t>(100 * o / 255), static_cast<uint8_t>(o)};
        for (uint32_t i = 0; i < glow_->segmentsCount(); ++i) glowColors_.append(g);
        glow_->setPathColor(glowColors_);
    }
}
