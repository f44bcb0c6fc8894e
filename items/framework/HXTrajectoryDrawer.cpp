/*
 * Lays a row of dot sprites along a thrown object's path, one dot per equal step of time. The
 * setters only store values; update, run by the scheduler between startDrawing and a stop, reads
 * them afresh, so the launch can change while the preview shows. Sprites are made when a longer
 * path first needs them and are then kept, hidden, for later previews. Set the start point before
 * startDrawing, and read results such as getEndPoint before stopping, because a stop resets the
 * gravity and density.
 */
#include "items/framework/HXTrajectoryDrawer.h"

#include <algorithm>
#include <cmath>

#include "core/HXBatchNodeCache.h"
#include "core/HXModHandler.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "platform/Log.h"

HXTrajectoryDrawer::HXTrajectoryDrawer() { dots_.reserve(kMaxDots); }

// While its refresh is scheduled the scheduler holds the drawer, so a drawer that goes
// is never scheduled.
HXTrajectoryDrawer::~HXTrajectoryDrawer() {
    for (const auto& d : dots_) d->removeFromParentAndCleanup(true);
}

void HXTrajectoryDrawer::resetDefaults() {
    scaleRatio_ = 0.3f;
    fixedDotsCount_ = kNoDotsLimit;
    currentFadeTime_ = fadeTime_ = fadeDelay_ = -1;
    endOpacity_ = currentOpacity_ = 1.0f;
}

// A missing handler counts as gravity on. The reduced value is still a gravity to flightTime: 900
// becomes 0.09, above kNoGravity, so the flight is long but finite.
float HXTrajectoryDrawer::currentGravity() const {
    HXModHandler* motion = HXModHandler::sharedHandler();
    const bool gravityOn = !motion || motion->isGravitationEnabled();
    return gravityOn ? gravityFactor_ : gravityFactor_ * 0.0001f;
}

// Takes the later root of Fy(t) = 0. With g = 800, startY = 100 and vy = 300, under is 250000 and
// t is (300 + 500) / 800 = 1 s.
double HXTrajectoryDrawer::flightTime() const {
    const double g = currentGravity();
    const double vy = static_cast<double>(startSpeed_) * sinA_;
    if (std::fabs(g) < kNoGravity) return kNoLandingFlightTime;  // a straight line: no landing to wait for
    const double under = 2.0 * g * startY_ + vy * vy;
    if (under < 0) return 0;  // the path never comes down to y = 0 (a start below it that never rises to it)
    const double t = (vy + std::sqrt(under)) / g;
    // A NaN passes the test on under, so it is caught here along with infinite and negative times.
    return std::isfinite(t) && t > 0 ? t : 0;
}

// A density of 20 gives a dot each 0.05 s at content scale 1 and each 0.075 s at other scales.
float HXTrajectoryDrawer::dotStep() const {
    return (qkContentScaleFactor() == 1.0f ? 1.0f : 1.5f) / density_;
}

float HXTrajectoryDrawer::Fx(float t) const { return startX_ + t * startSpeed_ * cosA_; }
float HXTrajectoryDrawer::Fy(float t) const {
    return startY_ + t * startSpeed_ * sinA_ - currentGravity() * t * t / 2;
}
// Uses the previous refresh's speed and direction but the current start point, so a dot born there
// glides onto the new curve.
float HXTrajectoryDrawer::lastFx(float t) const { return startX_ + t * lastStartSpeed_ * lastCosA_; }
float HXTrajectoryDrawer::lastFy(float t) const {
    return startY_ + t * lastStartSpeed_ * lastSinA_ - currentGravity() * t * t / 2;
}

Point HXTrajectoryDrawer::getEndPoint() const {
    const float t = static_cast<float>(flightTime());
    return Point(Fx(t), Fy(t));
}

void HXTrajectoryDrawer::placeDot(QKSprite* dot, Point to, bool animated) {
    // A refresh can come before the last glide has ended; the old move would otherwise go on
    // pulling the dot to its former place.
    dot->stopAllActions();
    if (animated) dot->runAction(QKMoveTo::actionWithDurationPosition(kMoveTime, to).get());
    else dot->setPosition(to);
}

void HXTrajectoryDrawer::update(float dt) {
    if (!drawTrajectory_) return;
    Ptr<HXTrajectoryDrawer> keep(this);
    double flight = flightTime();
    // Shows the first third of the flight: 0.9 s becomes 0.3 s.
    if (halfDrawer_) flight /= 3;
    const float T = static_cast<float>(flight);
    const float h = dotStep();
    maxY_ = startY_;

    if (fadeDelay_ > 0) {
        fadeDelay_ -= dt;
    } else if (currentFadeTime_ > 0) {
        currentFadeTime_ -= dt;
        const float used = fadeTime_ - currentFadeTime_;
        // Opacity falls as one over the time used. With endOpacity 0.25 and fadeTime 2 it stays 1
        // until 0.5 s, is 0.5 at 1 s and reaches 0.25 at 2 s.
        currentOpacity_ = used > 0 ? std::min(1.0f, endOpacity_ * fadeTime_ / used) : 1.0f;
    }
    const auto opacity = static_cast<uint8_t>(std::clamp(currentOpacity_, 0.0f, 1.0f) * 255);
    for (const auto& d : dots_) {
        d->setVisible(false);
        d->setOpacity(opacity);
    }

    const unsigned limit = std::min<unsigned>(kMaxDots, fixedDotsCount_);
    const bool animated = startSpeed_ != 0 && moveAnimated_;
    float t = 0;
    unsigned n = 0;
    // Dots sit at t + h, so the first is one step ahead of the start and the last may pass the
    // landing: T = 0.12 with h = 0.05 gives dots at 0.05, 0.10 and 0.15. T = 0 places none.
    while (t < T && n < limit) {
        maxY_ = std::max(maxY_, Fy(t));
        if (n >= dots_.size()) {
            HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache();
            Ptr<QKSprite> dot = batches ? batches->createSpriteWithFrame(kDotFrame) : nullptr;
            if (!dot) {
                QKLog("the throw preview has no dot to draw (no play field or no \"%s\")", kDotFrame);
                break;
            }
            dot->setPosition(Point(lastFx(t + h), lastFy(t + h)));
            dot->setOpacity(opacity);
            dots_.push_back(dot);
        }
        QKSprite* dot = dots_[n].get();
        placeDot(dot, Point(Fx(t + h), Fy(t + h)), animated);
        dot->setVisible(true);
        t += h;
        ++n;
    }
    placedDots_ = n;
    // With 10 dots and a ratio of 0.3 the first gets 0.9 and the last (9 - 6.3) / 10 = 0.27.
    for (unsigned j = 0; j < n; ++j)
        dots_[j]->setScale((static_cast<float>(n - 1) - static_cast<float>(j) * (1 - scaleRatio_)) / n);
    if (n < dots_.size()) {
        maxY_ = std::max(maxY_, Fy(t));
        // Spare dots wait, hidden, one step past the last shown one, so a path that grows draws
        // them out from its end.
        const Point rest(Fx(t + h), Fy(t + h));
        for (size_t j = n; j < dots_.size(); ++j) placeDot(dots_[j].get(), rest, false);
    }
    lastStartSpeed_ = startSpeed_;
    lastCosA_ = cosA_;
    lastSinA_ = sinA_;
}

void HXTrajectoryDrawer::startDrawing() {
    drawTrajectory_ = true;
    for (const auto& d : dots_) {
        // Also drops a hideDots still pending from an end animation, which would blank the new
        // preview.
        d->stopAllActions();
        d->setPosition(Point(startX_, startY_));
    }
    currentOpacity_ = 1.0f;
    currentFadeTime_ = fadeTime_;
    lastStartSpeed_ = lastCosA_ = lastSinA_ = 0;
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXTrajectoryDrawer::update), kRefreshInterval);
    isOccupated_ = true;
}

void HXTrajectoryDrawer::stopDrawingAnimated(bool animated) {
    NSObjectScheduling::unschedule(this, schedule_selector(HXTrajectoryDrawer::update));
    drawTrajectory_ = false;
    gravityFactor_ = 1.0f;
    density_ = 1.0f;
    halfDrawer_ = false;
    isOccupated_ = false;
    placedDots_ = 0;
    if (animated) startEndAnimation();
    else hideDots();
}

void HXTrajectoryDrawer::hideDots() {
    for (const auto& d : dots_) {
        d->stopAllActions();
        d->setVisible(false);
    }
}

void HXTrajectoryDrawer::startEndAnimation() {
    if (dots_.empty()) return;
    QKSprite* first = dots_.front().get();
    const Point to = first->position();
    for (const auto& d : dots_) {
        d->stopAllActions();
        d->runAction(QKMoveTo::actionWithDurationPosition(kEndAnimationTime, to).get());
        d->runAction(QKFadeOut::actionWithDuration(kEndAnimationTime).get());
    }
    // The sequence runs on the first dot, so stopping that dot's actions cancels the final
    // hideDots too.
    first->runAction(QKSequence::actionOneTwo(QKDelayTime::actionWithDuration(kEndAnimationTime).get(),
                                              QKCallFunc::actionWithTargetSelector(
                                                  this, callfunc_selector(HXTrajectoryDrawer::hideDots))
                                                  .get())
                         .get());
    first->runAction(QKFadeOut::actionWithDuration(kEndAnimationTime).get());
}
