/*
 * Turns pulls on the six body parts into joint softness, a "taken by user" flag and spoken
 * complaints. Each part has a handle that keeps its own number of pulls. Whenever a handle reports
 * a change or a stretch source is added or removed, the number of pulled parts is counted afresh
 * and one of two methods reacts to it. From two pulled parts on, a per-frame check compares
 * distances. The doll is held weakly, so these reactions do nothing once it is gone.
 */
#include "character/HXGrumboTouchHandler.h"

#include "character/HXGrumboFace.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "engine/NSObjectScheduling.h"
#include "platform/Log.h"

// The handles are reference counted and may outlive this object, so their pointer back to it is
// cleared here.
HXGrumboTouchHandler::~HXGrumboTouchHandler() {
    for (const auto& handle : grumboDragableParts_) handle->clearDelegate();
}

// False when there is no doll or a handle could not be made; the handles that were made are kept
// even then.
bool HXGrumboTouchHandler::initWithGrumbo(NewGrumbo* grumbo) {
    grumbo_ = grumbo;
    if (!grumbo) return false;
    grumboDragableParts_.clear();
    for (b2Body* part : {grumbo->head(), grumbo->body(), grumbo->leftArm(), grumbo->rightArm(), grumbo->leftLeg(),
                         grumbo->rightLeg()}) {
        if (auto handle = HXGrumboDragablePart::dragablePartWithPartAndDelegate(part, this))
            grumboDragableParts_.push_back(handle);
    }
    return grumboDragableParts_.size() == kGrumboPartsCount;
}

HXGrumboDragablePart* HXGrumboTouchHandler::getDragableObjectForPart(const b2Body* part) const {
    if (!part) return nullptr;
    for (const auto& handle : grumboDragableParts_)
        if (handle->part() == part) return handle.get();
    return nullptr;
}

void HXGrumboTouchHandler::detachGrumboPart(b2Body* part) {
    if (HXGrumboDragablePart* handle = getDragableObjectForPart(part)) handle->deattach();
}

void HXGrumboTouchHandler::addStretchSourceForPart(b2Body* part) {
    HXGrumboDragablePart* handle = getDragableObjectForPart(part);
    if (!handle) return;
    // The source is added before the reaction runs, because the reaction counts the handles again
    // and would otherwise miss this pull.
    handle->addStretchSource();
    stretchingPartsCountWasIncreased();
}

void HXGrumboTouchHandler::removeStretchSourceForPart(b2Body* part) {
    HXGrumboDragablePart* handle = getDragableObjectForPart(part);
    // A removal that the handle refuses must stop here: with one other part pulled, the reaction
    // would cut the doll's speech and play a sigh although nothing changed.
    if (!handle || !handle->removeStretchSource()) return;
    stretchingPartsCountWasDecreased();
}

// Counts parts, not pulls: a part with three sources adds one.
unsigned HXGrumboTouchHandler::getStretchingParts() const {
    unsigned n = 0;
    for (const auto& handle : grumboDragableParts_)
        if (handle->stretchSources() > 0) ++n;
    return n;
}

unsigned HXGrumboTouchHandler::getTouchedParts() const {
    unsigned n = 0;
    for (const auto& handle : grumboDragableParts_)
        if (handle->attached()) ++n;
    return n;
}

void HXGrumboTouchHandler::partAttached(HXGrumboDragablePart* part) { stretchingPartsCountWasIncreased(); }
void HXGrumboTouchHandler::partDetached(HXGrumboDragablePart* part) { stretchingPartsCountWasDecreased(); }

void HXGrumboTouchHandler::stretchingPartsCountWasIncreased() {
    NewGrumbo* grumbo = grumbo_.get();
    if (!grumbo) return;
    unsigned n = getStretchingParts();
    // A single pulled part only marks the doll as taken; its joints stay firm, so it can be
    // carried about.
    if (n == 1) {
        grumbo->setIsTakenByUser(true);
        return;
    }
    relaxJointsForStretchingParts();
    if (n == 2) {
        // Unscheduling first keeps the check from being registered twice, as a second source on
        // one of two pulled parts leads here again with the count still 2. Interval 0 means every
        // frame.
        NSObjectScheduling::unschedule(this, schedule_selector(HXGrumboTouchHandler::updateStretching));
        NSObjectScheduling::scheduleInterval(this, schedule_selector(HXGrumboTouchHandler::updateStretching), 0);
        stretchingScheduled_ = true;
    }
}

void HXGrumboTouchHandler::stretchingPartsCountWasDecreased() {
    NewGrumbo* grumbo = grumbo_.get();
    if (!grumbo) return;
    unsigned n = getStretchingParts();
    // With two or more parts still pulled, only the released ones become firm and the check goes
    // on running.
    if (n >= 2) {
        resetJointsForNonStretchingParts();
    } else if (n == 1) {
        resetJoints();
        NSObjectScheduling::unschedule(this, schedule_selector(HXGrumboTouchHandler::updateStretching));
        stretchingScheduled_ = false;
        if (HXGrumboFace* face = grumbo->face()) face->forcedStopTalking();
        if (HXGrumboSpeech* speech = grumbo->speech()) {
            // The line now sounding is cut first so that the sigh can follow. It is queued, since
            // an unqueued request would be refused while the voice is still busy or pausing.
            speech->stop();
            speech->playRandomGrumboSoundForKeyQueue("Relief", true);
        }
    } else {
        // The joints were already reset when the count fell to one, so only the flag is left to
        // clear.
        grumbo->setIsTakenByUser(false);
    }
}

void HXGrumboTouchHandler::relaxJointForPart(b2Body* part) {
    if (NewGrumbo* grumbo = grumbo_.get())
        grumbo->setJointLengthAndFrequencyForBodyPart(kRelaxedLength, kRelaxedFrequency, part);
}

void HXGrumboTouchHandler::resetJointForPart(b2Body* part) {
    // Passes -1 for both values, which stands for going back from the relaxed length and
    // frequency.
    if (NewGrumbo* grumbo = grumbo_.get()) grumbo->setJointLengthAndFrequencyForBodyPart(-1, -1, part);
}

void HXGrumboTouchHandler::relaxJointsForStretchingParts() {
    for (const auto& handle : grumboDragableParts_)
        if (handle->stretchSources() > 0) relaxJointForPart(handle->part());
}

void HXGrumboTouchHandler::resetJointsForNonStretchingParts() {
    for (const auto& handle : grumboDragableParts_)
        if (handle->stretchSources() == 0) resetJointForPart(handle->part());
}

void HXGrumboTouchHandler::resetJoints() {
    for (const auto& handle : grumboDragableParts_) resetJointForPart(handle->part());
}

// Measures from each part with a stretch source to each other part that is attached; sources
// alone, with nothing attached, never count. The distance is in physics world units and must
// exceed 5: parts at (0, 0) and (3, 4) are exactly 5 apart and do not count.
bool HXGrumboTouchHandler::checkGrumboStretching() const {
    for (const auto& pulled : grumboDragableParts_) {
        if (pulled->stretchSources() == 0 || !pulled->part()) continue;
        for (const auto& held : grumboDragableParts_) {
            if (held == pulled || !held->attached() || !held->part()) continue;
            if (b2Distance(pulled->part()->GetPosition(), held->part()->GetPosition()) > kStretchDistance) return true;
        }
    }
    return false;
}

void HXGrumboTouchHandler::updateStretching(float dt) {
    NewGrumbo* grumbo = grumbo_.get();
    if (!grumbo || !checkGrumboStretching()) return;
    // Asked for on each frame while the parts are far apart, but unqueued, so requests made during
    // a line or its pause are dropped and do not pile up.
    if (HXGrumboSpeech* speech = grumbo->speech()) speech->playRandomGrumboSoundForKey("Stretching");
}
