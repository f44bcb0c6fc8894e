/*
 * Turns the doll into a frog and back by swapping his sprites, head and leg joints and eyes,
 * banning one random action and croaking on a timer. initWithGrumbo() applies the change and sets
 * transformed_; undo() reverses it and is reached from both restore() and the destructor. Hiding
 * the arms is a separate call, so the caller chooses its moment.
 */
#include "packs/halloween/HXWitchCauldronFrog.h"

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboSpeech.h"
#include "character/HXGrumboSpriteReplacer.h"
#include "core/HXGlobalStatistic.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKAnimate.h"
#include "engine/QKAnimation.h"
#include "engine/QKSprite.h"
#include "platform/Clock.h"

namespace {
constexpr float L = NewGrumbo::kJointLength, F = NewGrumbo::kJointFrequency, D = NewGrumbo::kJointDamping;
}  // namespace

// Head and leg joints share the doll's usual length, frequency and damping; only the leading
// coordinates are the frog's own. The right leg mirrors the left: the first number of each pair
// changes sign, as in -0.36875 and 0.36875.
const NewGrumbo::JointData HXWitchCauldronFrog::kHeadJoints = {-0.345f, 0.5f, -0.345f, -0.125f, 0.345f, 0.5f, 0.345f, -0.125f, L, F, D};
const NewGrumbo::JointData HXWitchCauldronFrog::kLeftLegJoints = {-0.36875f, -0.35f, 0.15625f, 0.15625f, -0.43125f, -0.4125f,
                                                                  0.1875f,   0.1875f, L, F, D};
const NewGrumbo::JointData HXWitchCauldronFrog::kRightLegJoints = {0.36875f, -0.35f, -0.15625f, 0.15625f, 0.43125f, -0.4125f,
                                                                   -0.1875f, 0.1875f, L, F, D};

HXWitchCauldronFrog::~HXWitchCauldronFrog() { undo(); }

bool HXWitchCauldronFrog::initWithGrumbo(NewGrumbo* g) {
    grumbo_ = g;
    // Without a doll this still succeeds, but transformed_ stays false, so there is nothing to
    // undo later.
    if (!g) return true;
    if (HXGrumboSpriteReplacer* r = g->spriteReplacer()) r->pushSpritesByKeyAnimated(kSpriteSet, false);
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) stats->increaseStatisticsForKey("frogTransformation");
    initFrogHeadJoints();
    initFrogLegJoints();
    if (HXGrumboActionManager* m = g->actionManager()) m->banRandomAction(kBannedAction);
    setFrogEyes(true);
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXWitchCauldronFrog::playRandomFrogSound), 3.0f);
    transformed_ = true;
    return true;
}

void HXWitchCauldronFrog::initFrogHeadJoints() {
    NewGrumbo* g = grumbo_.get();
    if (!g) return;
    // The old joints have to go first, or the head would be held by both sets at once.
    g->destroyHeadJoints();
    g->initHeadJointWithData(kHeadJoints);
}

void HXWitchCauldronFrog::initFrogLegJoints() {
    NewGrumbo* g = grumbo_.get();
    if (!g) return;
    g->destroyLegJoints();
    g->initLLEGJointWithData(kLeftLegJoints);
    g->initRLEGJointWithData(kRightLegJoints);
}

void HXWitchCauldronFrog::hideArms() {
    NewGrumbo* g = grumbo_.get();
    if (!g) return;
    g->destroyAllJointsForPartAndHidePart(g->rightArm());
    g->destroyAllJointsForPartAndHidePart(g->leftArm());
}

void HXWitchCauldronFrog::setFrogEyes(bool on) {
    NewGrumbo* g = grumbo_.get();
    QKSprite* eyes = g && g->face() ? g->face()->eyes() : nullptr;
    if (!eyes) return;
    // Stopping by tag keeps a repeated call from stacking blinks, and keeps a running blink from
    // overwriting the normal eyes when switching back.
    eyes->stopActionByTag(kBlinkTag);
    if (!on) {
        eyes->setDisplayFrameByName("Grumbo_Eyes.png");
        return;
    }
    eyes->setDisplayFrameByName("Grumbo_FROG_eye_0.png");
    std::vector<std::string> frames;
    for (int i : {0, 1, 2, 3, 2, 1, 0}) frames.push_back("Grumbo_FROG_eye_" + std::to_string(i) + ".png");
    // The long run of the resting frame is the pause between blinks: 7 + 100 frames at 0.05 s make
    // a cycle of 5.35 s, of which the blink takes the first 0.35 s.
    frames.insert(frames.end(), 100, "Grumbo_FROG_eye_0.png");
    Ptr<QKAnimation> blink = QKAnimation::animationWithNameDelayFrameNames("frogBlinkAnimation", 0.05f, frames);
    auto forever = QKRepeatForever::actionWithAction(QKAnimate::actionWithAnimationRestoreOriginalFrame(blink.get(), false).get());
    forever->setTag(kBlinkTag);
    eyes->runAction(forever.get());
}

void HXWitchCauldronFrog::playRandomFrogSound(float) {
    NewGrumbo* g = grumbo_.get();
    // A croak is skipped, not postponed, while the doll cannot talk; the next chance comes with
    // the next 3 s tick.
    if (!g || !g->speech() || !g->speech()->canGrumboTalk()) return;
    ++croaks_;
    if (HXAudioPlayer* a = HXAudioPlayer::sharedPlayer())
        a->playSingleSound("toad_" + std::to_string(1 + Random::next32() % 3) + ".wav");
}

void HXWitchCauldronFrog::restore() {
    // Stops the croaking at once, even if the holder itself lives on for a while.
    NSObjectScheduling::unscheduleAllSelectors(this);
    undo();
}

void HXWitchCauldronFrog::undo() {
    if (!transformed_) return;
    // Cleared before the work starts, so the destructor running after restore() does nothing and
    // the sprite set is popped only once per push.
    transformed_ = false;
    NewGrumbo* g = grumbo_.get();
    if (!g) return;
    if (HXGrumboSpriteReplacer* r = g->spriteReplacer()) r->popSpritesByKeyAnimated(kSpriteSet, false);
    setFrogEyes(false);
    if (HXGrumboActionManager* m = g->actionManager()) m->disbanRandonAction(kBannedAction);
    // The whole joint set is rebuilt, not just head and legs, because hideArms() may have
    // destroyed the arm joints too.
    g->destroyGrumboJoints();
    g->initGrumboJoints();
}
