/*
 * Drives the eyes and mouth sprites hung on a head sprite from a mood number and a few state
 * flags. Mood changes, talking, crying and the knocked-out look all compete for one mouth, so each
 * mouth action carries the same tag and a new one first stops the old one. currentMoodFrame_
 * remembers the frame the mouth goes back to after a talk, while mouthFrameName_ records what it
 * shows now. isGrumboTalking_ keeps a mood change from animating a busy mouth. Timing comes from a
 * clock that update advances, so the initializer must have run with a head sprite before the moods
 * drift by themselves.
 */
#include "character/HXGrumboFace.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "audio/JQSource.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboFlagsManager.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/HXWorldGlobals.h"
#include "damage/HXFreezeEffect.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKAnimate.h"
#include "engine/QKAnimation.h"
#include "engine/QKFileUtils.h"
#include "engine/QKParticleSystemQuad.h"
#include "engine/QKSprite.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Value.h"

GRUMBO_REGISTER_CLASS(HXGrumboFace, QKNode);

namespace {
// The mouth frames from very sad to very happy.
const char* const kMoodFrames[9] = {"Grumbo_mimic_8_((((.png", "Grumbo_mimic_7_(((.png", "Grumbo_mimic_6_((.png",
                                    "Grumbo_mimic_5_(.png",    "Grumbo_mimic_4_l.png",   "Grumbo_mimic_3_).png",
                                    "Grumbo_mimic_2_)).png",   "Grumbo_mimic_1_))).png", "Grumbo_mimic_0_)))).png"};

// Maps six moods onto nine frames. Frames 1, 2, 6 and 7 belong to no mood and appear only as steps
// of a transition. Crying shares frame 0 with very sad, and an unknown mood gets the neutral frame
// 4.
int moodFrameIndex(int mood) {
    switch (mood) {
        case 0: return 0;
        case 1: return 3;
        case 2: return 4;
        case 3: return 5;
        case 4: return 8;
        case 5: return 0;
        default: return 4;
    }
}

// Frame names from one mood frame to another, both ends included.
std::vector<std::string> framesBetween(int from, int to) {
    std::vector<std::string> out;
    // The step points towards the target, so the loop ends at it: 5 to 3 gives frames 5, 4, 3, and
    // equal ends give one frame. Both ends must lie in 0 to 8, as nothing here checks them.
    const int step = to >= from ? 1 : -1;
    for (int i = from;; i += step) {
        out.emplace_back(kMoodFrames[i]);
        if (i == to) break;
    }
    return out;
}

// A missing key gives an empty list and entries that aren't strings are dropped, so the talk
// timing counts just the frames that will be shown.
std::vector<std::string> namesInEntry(const Dictionary& entry, const char* key) {
    std::vector<std::string> out;
    if (Array* a = entry.arrayForKey(key))
        for (const Value& v : *a)
            if (v.isString()) out.push_back(v.str());
    return out;
}
}  // namespace

std::string HXGrumboFace::mouthFrameNameForMood(int mood) { return kMoodFrames[moodFrameIndex(mood)]; }

Ptr<HXGrumboFace> HXGrumboFace::faceWithHeadSpriteZOrder(QKSprite* head, int z) {
    auto face = make<HXGrumboFace>();
    return face->initWithHeadSpriteZOrder(head, z) ? face : nullptr;
}

HXGrumboFace::HXGrumboFace() = default;

HXGrumboFace::~HXGrumboFace() {
    // The tears are a child of the game layer, not of this node, so they would stay on the layer
    // after the face is gone.
    if (crying1_) crying1_->removeFromParentAndCleanup(true);
    cryingSound_ = nullptr;
}

// Succeeds even without the animation list; getActionName then finds no entry and returns null.
bool HXGrumboFace::init() {
    mouthAnimations_ = QKFileCache::dictionaryWithFileShared(kAnimationsFile);
    if (!mouthAnimations_) QKLogLine(std::string("face: no ") + kAnimationsFile + ", the mouth does not talk");
    return true;
}

// No character is known yet. setHeadBody supplies it later, and until then isBlockedFromMoodChange
// blocks nothing.
bool HXGrumboFace::initWithHeadSpriteZOrder(QKSprite* head, int z) {
    return initWithGrumboHeadSpriteZOrder(nullptr, head, z);
}

void HXGrumboFace::setHeadBody(b2Body* body) {
    head_ = body;
    // A body that belongs to no character leaves the earlier character in place.
    if (NewGrumbo* g = NewGrumbo::grumboForPart(body)) grumbo_ = g;
}

bool HXGrumboFace::initWithGrumboHeadSpriteZOrder(NewGrumbo* grumbo, QKSprite* head, int z) {
    init();
    grumbo_ = grumbo;
    grumboHead_ = head;
    faceZOrder_ = z;
    currentMood_ = kMoodHappy;
    touchMoodDate();
    if (!head) return true;  // a face without a head sprite keeps its mood only
    // The features sit where the logo's doll has them (its head is 47 points across):
    // the eyes 6.5 points above the middle, the mouth's frame 1.55 points above it.
    Size size = head->contentSize();
    // Child positions count from the head's corner when its anchor is relative, otherwise from its
    // origin, which is then taken as the middle.
    Point middle = head->isRelativeAnchorPoint() ? Point{size.width / 2, size.height / 2} : Point{0, 0};
    // Scales the offsets to the head's real height: a head 94 points tall gives a unit of 2, so
    // the eyes sit 13 points and the mouth 3.1 points above the middle.
    const float unit = size.height / 47.0f;
    eyes_ = QKSprite::spriteWithSpriteFrameName(currentEyesAlive_);
    mouth_ = QKSprite::spriteWithSpriteFrameName(mouthNeutral_);
    if (eyes_) {
        eyes_->setPosition(Point{middle.x, middle.y + 6.5f * unit});
        // One z step above the mouth, so the eyes are drawn over it where the frames overlap.
        head->addChildZTag(eyes_.get(), z + 1, kQKNodeTagInvalid);
    }
    if (mouth_) {
        mouth_->setPosition(Point{middle.x, middle.y + 1.55f * unit});
        head->addChildZTag(mouth_.get(), z, kMouthTag);
    }
    mouthFrameName_ = mouthNeutral_;
    currentMoodFrame_ = mouthNeutral_;
    // Start at the happy mood without an animation.
    currentMoodFrame_ = mouthFrameNameForMood(kMoodHappy);
    showMouthFrame(currentMoodFrame_);
    // The emitter is built once and kept stopped, so startCrying has only to reset it. If the file
    // can't be loaded crying1_ stays null, and crying goes on without tears.
    if (auto tears = make<QKParticleSystemQuad>(); tears->initWithFile("crying.plist")) {
        crying1_ = tears;
        crying1_->setPosition(Point{0, 0});
        crying1_->stopSystem();
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZTag(crying1_.get(), kTearsZ, kQKNodeTagInvalid);
    }
    // Starts the clock behind the mood timing. The early return for a missing head skips this, so
    // such a face's time stands still unless update is called from elsewhere.
    scheduleUpdate();
    return true;
}

void HXGrumboFace::touchMoodDate() { lastMoodChangeDate_ = faceTime_; }

// Whole seconds, rounded down: a change at 10.5 seen at 26.4 counts as 15, which doesn't yet pass
// the 16-second test.
double HXGrumboFace::secondsSinceMoodChange() const { return std::floor(faceTime_ - lastMoodChangeDate_); }

void HXGrumboFace::update(float dt) { faceTime_ += dt; }

// The name is recorded even when there is no mouth sprite.
void HXGrumboFace::showMouthFrame(const std::string& name) {
    mouthFrameName_ = name;
    if (mouth_) mouth_->setDisplayFrameByName(name);
}

// Replaces whatever the mouth is doing; an empty list just stops it. A run that ends by itself
// records its closing frame through the callback. One that is stopped early or repeats forever
// leaves the first frame's name recorded.
void HXGrumboFace::runMouthAnimation(const std::vector<std::string>& frames, float delay, bool restore, bool forever,
                                     const char* name) {
    if (!mouth_) return;
    mouth_->stopActionByTag(kMouthActionTag);
    if (frames.empty()) return;
    Ptr<QKAnimation> animation = QKAnimation::animationWithNameDelayFrameNames(name, delay, frames);
    Ptr<QKAnimate> animate = QKAnimate::actionWithAnimationRestoreOriginalFrame(animation.get(), restore);
    // The action belongs to the mouth sprite, which the head also holds, so it can outlive the
    // face. The callback therefore keeps a weak pointer.
    WeakPtr<HXGrumboFace> weak(this);
    // Must be read before the last line of this method overwrites mouthFrameName_, or a restoring
    // run would record its own first frame instead of the one shown earlier.
    const std::string last = restore ? mouthFrameName_ : frames.back();
    Ptr<QKAction> action;
    if (forever) {
        action = QKRepeatForever::actionWithAction(animate.get());
    } else {
        action = QKSequence::actionOneTwo(animate.get(), QKCallBlock::actionWithBlock([weak, last]() {
                                              if (HXGrumboFace* f = weak.get()) f->mouthFrameName_ = last;
                                          }).get());
    }
    action->setTag(kMouthActionTag);
    mouth_->runAction(action.get());
    mouthFrameName_ = frames.front();
}

// A knocked-out, crying or frozen character keeps its expression. A frozen head alone is enough.
bool HXGrumboFace::isBlockedFromMoodChange() const {
    NewGrumbo* g = grumbo_.get();
    if (!g) return false;
    if (g->isKnockedOut() || isCrying_ || g->frozenInBlock()) return true;
    HXFreezeEffect* freeze = g->existingFreezeEffect();
    return freeze && freeze->isPartFrozen(kGrumboPartHead);
}

void HXGrumboFace::setMood(int mood) {
    if (mood == currentMood_) return;
    // Crying has to end before the block test, since isCrying_ itself blocks. stopCrying also
    // resets currentMood_, so the transition below starts from the mood it leaves.
    if (isCrying_) stopCrying();
    if (isBlockedFromMoodChange()) return;
    const int from = moodFrameIndex(currentMood_);
    const int to = moodFrameIndex(mood);
    // Stored even during a talk: the mouth isn't touched then, but the return animation will lead
    // to this new frame. Going from happy to sad with a free mouth plays frames 5, 4, 3.
    currentMoodFrame_ = kMoodFrames[to];
    if (!isGrumboTalking_) {
        if (from != to) runMouthAnimation(framesBetween(from, to), 0.03f, false, false, "oanimation");
        else if (mouth_) mouth_->stopActionByTag(kMouthActionTag);
    }
    currentMood_ = mood;
    touchMoodDate();
}

// Sets the mood at once, past the block test and with no in-between frames.
void HXGrumboFace::forcedSetMood(int mood) {
    NewGrumbo* g = grumbo_.get();
    bool running = false;
    if (g && g->actionManager()) {
        HXGrumboAction* a = g->actionManager()->currentAction();
        running = a && std::string(a->actionName()) == "RunningAroundTheScreen";
    }
    // During this action the talking flag and the pending stopTalking timer are left alone.
    // Otherwise forcedStopTalking briefly puts the old mood frame back, so the new frame must be
    // shown after it.
    if (!running) forcedStopTalking();
    if (mouth_) mouth_->stopActionByTag(kMouthActionTag);
    showMouthFrame(mouthFrameNameForMood(mood));
    currentMood_ = mood;
    touchMoodDate();
}

void HXGrumboFace::increaceMood() {
    // At least one whole second must lie between steps, so a burst of calls moves the mood once.
    // Very sad and crying have no step up here.
    if (secondsSinceMoodChange() < 1 || isMoodFixed_) return;
    if (currentMood_ == kMoodSad) setMood(kMoodNeutral);
    else if (currentMood_ == kMoodNeutral) setMood(kMoodHappy);
    else if (currentMood_ == kMoodHappy && veryHappyMoodAllowed_) setMood(kMoodVeryHappy);
}

void HXGrumboFace::decreaseMood() {
    if (secondsSinceMoodChange() < 1 || isMoodFixed_) return;
    if (currentMood_ == kMoodHappy) setMood(kMoodNeutral);
    else if (currentMood_ == kMoodNeutral) setMood(kMoodSad);
}

// A successful step restarts the count, so sad reaches happy after about 32 calm seconds. When
// setMood is blocked the date stays as it was, and the next call tries again.
void HXGrumboFace::checkMoodForCnange() {
    if (currentMood_ != kMoodCrying && secondsSinceMoodChange() >= 16) increaceMood();
}

std::string HXGrumboFace::getDeadFrame() const {
    return Random::range(0, 1) ? "Grumbo_mimic_x_x_1.png" : "Grumbo_mimic_x_x.png";
}

void HXGrumboFace::setDead(bool dead) {
    // Set before forcedStopTalking runs, which would otherwise put the mood's mouth back on a dead
    // face.
    dead_ = dead;
    if (dead) {
        if (eyes_) eyes_->setDisplayFrameByName(currentEyesDead_);
        touchMoodDate();
        if (currentMood_ == kMoodCrying) stopCrying();
        if (NewGrumbo* g = grumbo_.get(); g && g->speech()) g->speech()->stop();
        forcedStopTalking();
        // Comes after the speech, sobbing and talking are stopped, because each of those can stop
        // the mouth's tagged action and would cut this one off.
        runMouthAnimation({"Grumbo_mimic_5_(.png", getDeadFrame()}, 0.04f, false, false, "deadAnimation");
        // Mirrors the dead mouth at random for variety; revival turns the flip off again.
        if (mouth_) mouth_->setFlipX(Random::range(0, 1) == 1);
    } else {
        runMouthAnimation({"Grumbo_mimic_x_x.png", "Grumbo_mimic_5_(.png"}, 0.1f, false, false, "aliveAnimation");
        if (eyes_) eyes_->setDisplayFrameByName(currentEyesAlive_);
        if (mouth_) mouth_->setFlipX(false);
    }
}

void HXGrumboFace::setCrazyEyesWithAnimation(bool on, bool animated) {
    if (on == isCrazyEyesTurnOn_ || !eyes_) return;
    isCrazyEyesTurnOn_ = on;
    // Ends an unfinished fade, so that quick switching doesn't leave two fades pulling the opacity
    // in opposite directions.
    eyes_->stopActionByTag(kEyesActionTag);
    if (on) {
        if (animated) {
            Ptr<QKAction> fade = QKFadeTo::actionWithDurationOpacity(0.85f, 0);
            fade->setTag(kEyesActionTag);
            eyes_->runAction(fade.get());
        } else {
            eyes_->setOpacity(0);
        }
        // An animated switch-off only shrinks the old pair to nothing and leaves it attached, so
        // it is removed here before a new pair is made.
        if (leftCrazyEye_) leftCrazyEye_->removeFromParentAndCleanup(true);
        if (rightCrazyEye_) rightCrazyEye_->removeFromParentAndCleanup(true);
        const char* frame = Random::range(0, 1) ? "Grumbo_Eye_Blue.png" : "Grumbo_Eye_Green.png";
        leftCrazyEye_ = QKSprite::spriteWithSpriteFrameName(frame);
        rightCrazyEye_ = QKSprite::spriteWithSpriteFrameName(frame);
        if (!leftCrazyEye_ || !rightCrazyEye_) {
            leftCrazyEye_ = rightCrazyEye_ = nullptr;
            return;
        }
        // Placed over the two eyes of the eyes frame (36 x 20 points at scale 1).
        Size eyesSize = eyes_->contentSize();
        // Positions are fractions of the eyes frame: at 36 x 20 the pair lands at x 11 and x 25,
        // both at height 10.
        const float k = eyesSize.height * 0.5f;
        leftCrazyEye_->setPosition(Point{eyesSize.width * 11.0f / 36.0f, k});
        rightCrazyEye_->setPosition(Point{eyesSize.width * 25.0f / 36.0f, k});
        rightCrazyEye_->setFlipX(true);
        struct Spin {
            QKSprite* eye;
            float angle;
        } spins[] = {{leftCrazyEye_.get(), -90}, {rightCrazyEye_.get(), 90}};
        // The eyes turn in opposite directions, 90 degrees per 0.3 s, which makes a full turn in
        // 1.2 s.
        for (const Spin& s : spins) {
            s.eye->setOpacity(255);
            s.eye->runAction(QKRepeatForever::actionWithAction(QKRotateBy::actionWithDurationAngle(0.3f, s.angle).get()).get());
            if (animated) {
                s.eye->setScale(0);
                s.eye->runAction(QKScaleTo::actionWithDurationScale(1.0f, 1.0f).get());
            }
            eyes_->addChildZTag(s.eye, 1, kCrazyEyeTag);
        }
    } else if (animated) {
        // The normal eyes fade back in while the crazy pair shrinks. The pair stays attached and
        // referenced at scale 0 until the next switch-on.
        Ptr<QKAction> fade = QKFadeTo::actionWithDurationOpacity(0.85f, 255);
        fade->setTag(kEyesActionTag);
        eyes_->runAction(fade.get());
        if (leftCrazyEye_) leftCrazyEye_->runAction(QKScaleTo::actionWithDurationScale(1.0f, 0).get());
        if (rightCrazyEye_) rightCrazyEye_->runAction(QKScaleTo::actionWithDurationScale(1.0f, 0).get());
    } else {
        eyes_->setOpacity(255);
        if (leftCrazyEye_) leftCrazyEye_->removeFromParentAndCleanup(true);
        if (rightCrazyEye_) rightCrazyEye_->removeFromParentAndCleanup(true);
        leftCrazyEye_ = rightCrazyEye_ = nullptr;
    }
}

unsigned HXGrumboFace::cryParticleCount() const { return crying1_ ? crying1_->particleCount() : 0; }

void HXGrumboFace::startCrying() {
    NewGrumbo* g = grumbo_.get();
    // Tears still falling from the last cry also hold off a new one.
    if (currentMood_ == kMoodCrying || cryParticleCount() > 0 || (g && g->isKnockedOut()) || isCrying_) return;
    // Must come before isCrying_ is set, since setMood would otherwise stop the crying.
    // currentMood_ is overwritten afterwards because crying is a state of its own on top of the
    // very sad frame.
    setMood(kMoodVerySad);
    currentMood_ = kMoodCrying;
    HXPostMissionMessageWithValue("GrumboStartedCrying", 1);
    scheduleInterval(schedule_selector(HXGrumboFace::updateTearPos), 0.01f);
    scheduleInterval(schedule_selector(HXGrumboFace::stopCryingTimer), kCryingTime);
    isCrying_ = true;
    // Places the emitter before it is restarted, so the first tears don't appear at its previous
    // position.
    updateTearPos(0);
    if (crying1_) crying1_->resetSystem();
    HXAudioPlayer* player = HXAudioPlayer::sharedPlayer();
    cryingSound_ = (player && player->voiceIsPlayng()) ? player->playLoopedSound("crying.wav") : nullptr;
    // A talk timer still pending would stop the sobbing mouth when it fired.
    unschedule(schedule_selector(HXGrumboFace::stopTalking));
    if (mouth_) {
        mouth_->stopActionByTag(kMouthActionTag);
        auto start = QKAnimation::animationWithNameDelayFrameNames(
            "cryStart", 0.07f, {"Grumbo_mimic_5_(.png", "Grumbo_mimic_6_((.png", "Grumbo_mimic_7_(((.png"});
        auto cycle = QKAnimation::animationWithNameDelayFrameNames("cryCycle", 0.07f,
                                                                   {"Grumbo_mimic_7_(((.png", "Grumbo_mimic_8_((((.png"});
        WeakPtr<QKSprite> mouth(mouth_.get());
        Ptr<QKAnimate> cycleAnimate = QKAnimate::actionWithAnimationRestoreOriginalFrame(cycle.get(), true);
        // Three opening frames take 0.21 s, then the callback starts the endless sob, which can't
        // be part of a finite sequence. Both carry the mouth tag, so one stop call ends either
        // phase.
        Ptr<QKAction> action = QKSequence::actionOneTwo(
            QKAnimate::actionWithAnimationRestoreOriginalFrame(start.get(), true).get(),
            QKCallBlock::actionWithBlock([mouth, cycleAnimate]() {
                if (QKSprite* m = mouth.get()) {
                    Ptr<QKAction> forever = QKRepeatForever::actionWithAction(cycleAnimate.get());
                    forever->setTag(kMouthActionTag);
                    m->runAction(forever.get());
                }
            }).get());
        action->setTag(kMouthActionTag);
        mouth_->runAction(action.get());
        mouthFrameName_ = "Grumbo_mimic_7_(((.png";
    }
    // Marks the mouth as busy for the whole cry; stopCrying clears it.
    isGrumboTalking_ = true;
    flagsHandler_.addFlagForKey(kHXFlagIdle);
}

// One emitter serves both eyes by changing sides on each call. With an upright head it sits 0.4 *
// HXPTMRatio to the right at angle 60, then as far to the left at angle 120. The offset and angle
// turn with the head, whose rotation is negated because it runs clockwise.
void HXGrumboFace::updateTearPos(float) {
    QKSprite* head = grumboHead_.get();
    if (!crying1_ || !eyes_ || !head || !head_) return;
    Point e = eyes_->convertToWorldSpace(eyes_->anchorPointInPixels());
    const float r = head->rotation();
    const float a = -r * static_cast<float>(M_PI) / 180.0f;
    const Point d{0.4f * HXPTMRatio * std::cos(a), 0.4f * HXPTMRatio * std::sin(a)};
    Point p = cryimpMultyplier_ >= 1 ? Point{e.x + d.x, e.y + d.y} : Point{e.x - d.x, e.y - d.y};
    const float angle = cryimpMultyplier_ >= 1 ? 60 - r : 120 - r;
    crying1_->setPosition(p);
    crying1_->setAngle(angle);
    cryimpMultyplier_ = -cryimpMultyplier_;
}

void HXGrumboFace::stopCryingTimer(float) { stopCrying(); }

void HXGrumboFace::stopCrying() {
    // Done before the early return, so the idle flag is taken off even when no crying is going on.
    flagsHandler_.removeFlagForKey(kHXFlagIdle);
    if (!isCrying_) return;
    // Cleared before setMood, which would otherwise call back into this method.
    isCrying_ = false;
    isGrumboTalking_ = false;
    // Leaves the crying mood first, so setMood sees a real change. If the character is blocked,
    // the mood stays very sad.
    currentMood_ = kMoodVerySad;
    setMood(kMoodSad);
    unschedule(schedule_selector(HXGrumboFace::stopCryingTimer));
    unschedule(schedule_selector(HXGrumboFace::updateTearPos));
    if (crying1_) crying1_->stopSystem();
    cryingSound_ = nullptr;
    // Cuts off the transition that setMood may have just started and goes straight to the sad
    // mouth.
    if (mouth_) mouth_->stopActionByTag(kMouthActionTag);
    showMouthFrame("Grumbo_mimic_5_(.png");
}

// More than a lookup: for a known name it also cancels the pending stop, halts the mouth and marks
// the face as talking. The caller is expected to run the returned action.
Ptr<QKFiniteTimeAction> HXGrumboFace::getActionName(double seconds, const std::string& name) {
    Dictionary* entry = mouthAnimations_ ? mouthAnimations_->dictionaryForKey(name) : nullptr;
    if (!entry) {
        QKLogOnce("face: no talk animation \"" + name + "\"");
        return nullptr;
    }
    unschedule(schedule_selector(HXGrumboFace::stopTalking));
    currentTalkType_ = name;
    if (mouth_) mouth_->stopActionByTag(kMouthActionTag);
    isGrumboTalking_ = true;
    const float d = entry->floatValueForKeyDefaultValue("frameDelay", 0);
    const auto start = namesInEntry(*entry, "StartFrames");
    const auto cycle = namesInEntry(*entry, "CicleFrames");
    const auto end = namesInEntry(*entry, "EndFrames");
    std::vector<std::string> frames = start;
    // Time left for the cycle after the start and end frames and a 0.05 s margin. With a delay of
    // 0.1, one start, two cycle and one end frame, 1.15 s leaves 0.9 s; that gives 4 rounds, 10
    // frames and 1.0 s in all.
    const double f = seconds - 0.05 - d * double(start.size() + end.size());
    const double cycleTime = d * double(cycle.size());
    // A talk too short for more than one cycle plays just its start and end frames. The test on
    // cycleTime also keeps a zero delay out of the division.
    if (!cycle.empty() && cycleTime > 0 && f > cycleTime) {
        const int n = static_cast<int>(std::ceil(f / cycleTime)) - 1;  // the largest n with n * cycle < f
        for (int i = 0; i < n; ++i) frames.insert(frames.end(), cycle.begin(), cycle.end());
    }
    frames.insert(frames.end(), end.begin(), end.end());
    if (frames.empty()) return nullptr;
    Ptr<QKAnimation> animation = QKAnimation::animationWithNameDelayFrameNames("mouthAnimation", d, frames);
    return QKAnimate::actionWithAnimationRestoreOriginalFrame(animation.get(),
                                                             entry->boolValueForKeyDefaultValue("restoreOriginalFrame", false));
}

bool HXGrumboFace::startTalkingForTimeAnimationName(double seconds, const std::string& name) {
    Ptr<QKFiniteTimeAction> talk = getActionName(seconds, name);
    if (!talk || !mouth_) return false;
    // Needs no null check: a talk action exists only if the list and this entry were found.
    Dictionary* entry = mouthAnimations_->dictionaryForKey(name);
    Ptr<QKAction> action;
    if (entry->boolValueForKeyDefaultValue("repeated", false))
        action = QKRepeatForever::actionWithAction(static_cast<QKActionInterval*>(talk.get()));
    else
        action = talk;
    action->setTag(kMouthActionTag);
    mouth_->runAction(action.get());
    // A marker, not a frame name, since the shown frame keeps changing during a talk.
    mouthFrameName_ = "talking";
    // Fires 0.08 s early to leave room for the return animation: 2 s gives 1.92 s, and very short
    // talks are held at 0.01 s.
    scheduleInterval(schedule_selector(HXGrumboFace::stopTalking), std::max(static_cast<float>(seconds) - 0.08f, 0.01f));
    return true;
}

void HXGrumboFace::stopTalking(float) {
    // An interval keeps firing until it is unscheduled, so the timer removes itself on its first
    // call.
    unschedule(schedule_selector(HXGrumboFace::stopTalking));
    if (mouth_) mouth_->stopActionByTag(kMouthActionTag);
    if (currentMood_ == kMoodCrying) {
        isGrumboTalking_ = true;
        return;
    }
    playReturnAnimation();
}

void HXGrumboFace::playReturnAnimation() {
    if (currentMoodFrame_.empty() || !isGrumboTalking_) return;
    forcePlayReturnAnimation();
}

// Closes the mouth with frames suited to the talk type, then walks from neutral to the mood's
// frame. After "OTypeTalk" in a happy mood that is the O frame, then frames 4 and 5, 0.12 s in
// all.
void HXGrumboFace::forcePlayReturnAnimation() {
    std::vector<std::string> frames;
    if (currentTalkType_ == "OTypeTalk") frames = {"Grumbo_mimic_O.png"};
    else if (currentTalkType_ == "GeneralTalk") frames = {"Grumbo_mimic_12_rest-M.png", "Grumbo_mimic_13_M.png"};
    // Neutral is the fallback when currentMoodFrame_ is empty or not a mood frame.
    int target = 4;
    for (int i = 0; i < 9; ++i)
        if (currentMoodFrame_ == kMoodFrames[i]) target = i;
    for (const std::string& f : framesBetween(4, target)) frames.push_back(f);
    if (!mouth_) {
        // With no sprite there is no callback to end the talk, so it is finished directly.
        grumboDidFinishTalking();
        return;
    }
    mouth_->stopActionByTag(kMouthActionTag);
    Ptr<QKAnimation> animation = QKAnimation::animationWithNameDelayFrameNames("returnAnimation", 0.04f, frames);
    WeakPtr<HXGrumboFace> weak(this);
    const std::string last = frames.back();
    Ptr<QKAction> action = QKSequence::actionOneTwo(
        QKAnimate::actionWithAnimationRestoreOriginalFrame(animation.get(), false).get(),
        QKCallBlock::actionWithBlock([weak, last]() {
            if (HXGrumboFace* f = weak.get()) {
                f->mouthFrameName_ = last;
                // The face counts as talking until the return has played out. Stopping the action
                // early skips this call, so whoever stops it must clear the flag, as
                // forcedStopTalking does.
                f->grumboDidFinishTalking();
            }
        }).get());
    action->setTag(kMouthActionTag);
    mouth_->runAction(action.get());
}

void HXGrumboFace::grumboDidFinishTalking() { isGrumboTalking_ = false; }

// Ends a talk at once, with no return animation. A dead face keeps its current mouth.
void HXGrumboFace::forcedStopTalking() {
    unschedule(schedule_selector(HXGrumboFace::stopTalking));
    if (mouth_) mouth_->stopActionByTag(kMouthActionTag);
    if (!dead_ && !currentMoodFrame_.empty()) showMouthFrame(currentMoodFrame_);
    isGrumboTalking_ = false;
}

std::vector<std::string> HXGrumboFace::getPhotoMouthFrames() {
    return {"Grumbo_mimic_O.png",         "Grumbo_mimic_OO.png",        "Grumbo_mimic_OOO.png",
            "Grumbo_mimic_12_rest-M.png", "Grumbo_mimic_11_rest.png",   "Grumbo_mimic_10_A-rest.png",
            "Grumbo_mimic_9_A.png",       "Grumbo_mimic_x_x.png",       "Grumbo_mimic_2_)).png",
            "Grumbo_mimic_1_))).png",     "Grumbo_mimic_0_)))).png"};
}

void HXGrumboFace::setVisible(bool visible) {
    QKNode::setVisible(visible);
    // The eyes and mouth are children of the head sprite, so hiding this node alone would leave
    // them on screen.
    setEyesAndMouthVisible(visible);
}

void HXGrumboFace::setEyesAndMouthVisible(bool visible) {
    if (eyes_) eyes_->setVisible(visible);
    if (mouth_) mouth_->setVisible(visible);
}
