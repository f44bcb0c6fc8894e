/*
 * Builds a ragged stroke around a centre and the actions that make it grow. Initialisation walks
 * out a chain of points, pulls them towards the centre and keeps them in startPoints_; later
 * shapes are all derived from that stored chain. radius_ is the running state: each getPoints call
 * enlarges it, so the order and number of calls decide the shapes.
 */
#include "items/weapons/HXPlasmaCircle.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKScheduler.h"
#include "engine/QKTextureCache.h"
#include "items/framework/HXStrokeNodeMoveToAction.h"
#include "items/framework/HXStrokeNodeScaleToAction.h"
#include "platform/Clock.h"

namespace {
b2Vec2 unitOr(const b2Vec2& v) {
    const float l = v.Length();
    // A vector of nearly zero length is returned as it is, which avoids a division by zero when a
    // point sits on the centre.
    return l < 1.1920929e-7f ? v : (1.0f / l) * v;
}
}  // namespace

HXPlasmaCircle::~HXPlasmaCircle() {
    // Each ring does this on its own, so the first of several to go already resets the scale for
    // the others.
    if (QKScheduler* s = QKScheduler::sharedScheduler()) s->setTimeScale(1.0f);
}

Ptr<HXPlasmaCircle> HXPlasmaCircle::circleWithTextureNameAndPosition(const std::string& file, Point centre) {
    auto c = make<HXPlasmaCircle>();
    if (!c->initWithTextureNameAndPosition(file, centre)) return nullptr;
    return c;
}

unsigned HXPlasmaCircle::pointsCountForRandom(uint32_t r) {
    // r % 31 + 40 lies in 40 to 70 and its half, cut to an integer, in 20 to 35; odd results go up
    // by one. r = 3 gives 43, then 21, then 22.
    unsigned n = static_cast<unsigned>(static_cast<float>(r % 31 + 40) * 0.5f);
    if (n % 2) ++n;
    return n;
}

bool HXPlasmaCircle::initWithTextureNameAndPosition(const std::string& file, Point centre) {
    n_ = pointsCountForRandom(Random::next32());
    QKTexture2D* texture = QKTextureCache::sharedTextureCache()->addImage(file);
    if (!texture || !initWithTextureAndSegmentsCount(texture, n_)) return false;
    const float s = qkContentScaleFactor();
    centerPos_ = centre;
    radius_ = 5 * s;
    radiusMultiplier_ = (15 + 60 * Random::unit()) * 1.5f * s;
    rotAngle_ = 2 * kAnglePi * Random::unit();
    getStartPoints();
    // getPreStartPoints reads and overwrites startPoints_, so getStartPoints has to run first, and
    // a second call would pull the points in again.
    updateVertices(getPreStartPoints());
    setPathScale(getScales());
    return true;
}

cppArray<b2Vec2> HXPlasmaCircle::getStartPoints() {
    const b2Vec2 c(centerPos_.x, centerPos_.y);
    cppArray<b2Vec2> points(n_);
    b2Vec2 p = c + radius_ * b2Vec2(std::cos(rotAngle_ - kAnglePi / 2), std::sin(rotAngle_ - kAnglePi / 2));
    points.append(p);
    float x = -1, m = 0.5f;
    for (unsigned i = 1; i < n_; ++i) {
        const b2Vec2 d = p - c;
        // phi is the tangent at p, tilted 0.1 rad outwards. asin(x) swings the heading around it:
        // x = -1 heads away from the centre, x = 1 back towards it.
        const float phi = std::atan2(d.y, d.x) + kAnglePi / 2 - 0.1f;
        const float dir = phi + std::asin(std::fmax(-1.0f, std::fmin(1.0f, x)));
        // A step measures 0.4 to 1 times the radius.
        const float step = 2 * (radius_ / 50) * (10 + 15 * Random::unit());
        p = p + step * b2Vec2(std::cos(dir), std::sin(dir));
        points.append(p);
        x += m;
        // At either limit x is clamped and its slope turns round with a new random size of 0.2 to
        // 0.7, which makes the swings uneven.
        if (std::fabs(x) >= 1) {
            x = x > 0 ? 1.0f : -1.0f;
            m = -(m > 0 ? 1.0f : -1.0f) * (0.2f + 0.5f * Random::unit());
        }
    }
    startPoints_ = points;
    return points;
}

cppArray<b2Vec2> HXPlasmaCircle::getPreStartPoints() {
    const b2Vec2 c(centerPos_.x, centerPos_.y);
    const float pull = 2.5f * qkContentScaleFactor();
    cppArray<b2Vec2> points(n_);
    for (uint32_t i = 0; i < startPoints_.count; ++i) {
        const b2Vec2 p = startPoints_.arr[i];
        points.append(p + pull * unitOr(c - p));
    }
    startPoints_ = points;
    return points;
}

cppArray<float> HXPlasmaCircle::getScales() {
    cppArray<float> scales(n_);
    // The first and last fifths taper to zero. With n_ = 20 the edge is 4: points 0, 1 and 4 get
    // 0, 0.125 and 0.5, and points 16 and 19 get 0.375 and 0.
    const float edge = 0.2f * static_cast<float>(n_);
    for (unsigned i = 0; i < n_; ++i) {
        const float fi = static_cast<float>(i);
        if (fi <= edge)
            scales.append(fi * 0.5f / edge);
        else if (fi >= 0.8f * static_cast<float>(n_))
            scales.append(static_cast<float>(n_ - 1 - i) * 0.5f / edge);
        else
            scales.append(0.1f + 0.4f * Random::unit());
    }
    return scales;
}

cppArray<b2Vec2> HXPlasmaCircle::getPoints() {
    // Every call grows the ring by a twentieth of radiusMultiplier_, even one that returns no
    // points.
    radius_ += radiusMultiplier_ * 0.05f;
    const b2Vec2 c(centerPos_.x, centerPos_.y);
    const float half = radius_ * 0.5f;
    cppArray<b2Vec2> points(n_);
    if (startPoints_.count == 0) return points;
    // One common shift towards the chain's middle point, added to all points, so the ring drifts
    // as well as widens.
    const b2Vec2 T = (half * 0.5f) * unitOr(startPoints_.arr[startPoints_.count / 2] - c);
    for (uint32_t i = 0; i < startPoints_.count; ++i) {
        const b2Vec2 p = startPoints_.arr[i];
        const b2Vec2 u = unitOr(p - c);
        const float a = Random::between(-0.1f, 0.1f);
        const b2Vec2 turned(u.x * std::cos(a) - u.y * std::sin(a), u.x * std::sin(a) + u.y * std::cos(a));
        points.append(p + Random::between(half - 2, half + 2) * turned + T);
    }
    return points;
}

Ptr<QKFiniteTimeAction> HXPlasmaCircle::getSequenceActionWithDuration(float d) {
    // Each step lasts 0.05 s, so d = 0.4 gives 8 steps. All their targets are computed here,
    // before anything runs, so radius_ holds its final value as soon as the sequence is built.
    const int n = static_cast<int>(d / 0.05f);
    std::vector<Ptr<QKFiniteTimeAction>> steps;
    for (int i = 0; i < n; ++i)
        steps.push_back(QKSpawn::actions({HXStrokeNodeMoveToAction::actionWithDurationFinishPoints(0.05f, getPoints()).get(),
                                          HXStrokeNodeScaleToAction::actionWithDurationEndScales(0.05f, getScales()).get()}));
    return QKSequence::actionsWithArray(steps);
}

void HXPlasmaCircle::playCircuitSound() {
    if (HXAudioPlayer* a = HXAudioPlayer::sharedPlayer())
        a->playSingleSoundWithVolumeAndPitch("short_circuit.wav", 0.2f + 0.8f * Random::unit(), 1.0f);
}
