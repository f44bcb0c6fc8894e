/*
 * Feeds finger points to one figure at a time and moves on when that figure reports completion.
 * The current figure runs its hint until then, and after the last one all figures light up
 * together. The completion sounds and the scream share lastSoundDate_, so finishing a figure also
 * holds the scream back.
 */
#include "packs/halloween/HXFigureCollector.h"

#include <string>

#include "audio/HXAudioPlayer.h"
#include "platform/Clock.h"
#include "platform/Log.h"

double HXFigureCollector::now() {
    double s = 0;
    Clock::shared().now(s);
    return s;
}

Ptr<HXFigureCollector> HXFigureCollector::collectorWithFigureDrawersArray(const std::vector<Ptr<HXFigureDrawer>>& drawers) {
    auto c = make<HXFigureCollector>();
    return c->initWithFigureDrawersArray(drawers) ? c : nullptr;
}

bool HXFigureCollector::initWithFigureDrawersArray(const std::vector<Ptr<HXFigureDrawer>>& drawers) {
    for (const auto& d : drawers)
        if (d) drawersArray_.push_back(d);
    if (drawersArray_.empty()) {
        QKLogOnce("traced figures: a sequence without a figure is not made");
        return false;
    }
    currentDrawerIndex_ = 0;
    currentDrawer_ = drawersArray_[0];
    currentDrawer_->startAction();
    lastSoundDate_ = now();
    return true;
}

bool HXFigureCollector::sentPoint(b2Vec2 point) {
    if (!currentDrawer_) return false;
    // Keeps the collector alive to the end of the call, even if something reached from here drops
    // the last outside reference.
    Ptr<HXFigureCollector> keep(this);
    bool done = false;
    if (currentDrawer_->sentNewPoint(point) && getNextDrawer()) {
        for (const auto& d : drawersArray_) d->runAppearAllAnimation();
        done = true;
    }
    // Read after a possible switch, so this can be the next figure, not yet being drawn, while the
    // last state is still true. The sound time just set in getNextDrawer keeps that from counting
    // as a break-off.
    const bool drawing = currentDrawer_->figureIsDrawing();
    if (!drawing && lastFigureDrawingState_ && now() - lastSoundDate_ > kBreakOffSoundGap) {
        HXAudioPlayer::sharedPlayer()->playSingleSound("ghost_scream" + std::to_string(Random::range(1, 6)) + ".wav");
        lastSoundDate_ = now();
        ++breakOffSounds_;
    }
    // Updated even when the scream was held back, so a break-off 0.4 s after the last sound stays
    // silent and is not played later.
    lastFigureDrawingState_ = drawing;
    return done;
}

bool HXFigureCollector::getNextDrawer() {
    if (currentDrawerIndex_ + 1 >= drawersArray_.size()) {
        HXAudioPlayer::sharedPlayer()->playSingleSound("hero_invasion.wav");
        lastSoundDate_ = now();
        currentDrawer_->stopAction();
        return true;
    }
    currentDrawer_->stopAction();
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSoundWithDelay("ufo_plasma.wav", kSwitchSoundWindow);
    lastSoundDate_ = now();
    currentDrawer_ = drawersArray_[++currentDrawerIndex_];
    currentDrawer_->startAction();
    return false;
}

void HXFigureCollector::inactivateAll() {
    // Stopping a running hint lights the figure over 0.5 s, while the reset below fades it to 0
    // over 1 s and so ends last.
    if (currentDrawer_) currentDrawer_->stopAction();
    for (const auto& d : drawersArray_) d->resetParameters();
}

void HXFigureCollector::resetCurrentFigureDrawer() {
    if (currentDrawer_) currentDrawer_->resetCurrentParameters();
}
