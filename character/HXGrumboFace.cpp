#include "character/HXGrumboFace.h"

#include <algorithm>

#include "engine/QKSprite.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXGrumboFace, QKNode);

namespace {
enum : int { kMoodHappy = 0, kMoodCalm = 1, kMoodDead = 2, kMoodWokenUp = 3, kMoodSad = 4, kMoodAngry = 5 };
constexpr float kMoodStep = 0.1f;
constexpr float kMoodRecovery = 0.01f;

const char* mouthFrameForMood(int mood) {
    switch (mood) {
        case kMoodHappy: return "Grumbo_mimic_1_))).png";
        case kMoodDead: return "Grumbo_mimic_x_x.png";
        case kMoodSad: return "Grumbo_mimic_6_((.png";
        case kMoodAngry: return "Grumbo_mimic_8_((((.png";
        default: return "Grumbo_mimic_3_).png";
    }
}
}  // namespace

Ptr<HXGrumboFace> HXGrumboFace::faceWithHeadSpriteZOrder(QKSprite* head, int z) {
    auto face = make<HXGrumboFace>();
    return face->initWithHeadSpriteZOrder(head, z) ? face : nullptr;
}

bool HXGrumboFace::initWithHeadSpriteZOrder(QKSprite* head, int z) {
    head_ = head;
    if (!head) return true;  // a face without a head sprite keeps its mood only
    // The features sit where the logo's doll has them (its head is 47 points across):
    // the eyes 6.5 points above the middle, the mouth's frame 1.55 points above it.
    Size size = head->contentSize();
    Point middle = head->isRelativeAnchorPoint() ? Point{size.width / 2, size.height / 2} : Point{0, 0};
    const float unit = size.height / 47.0f;
    eyes_ = QKSprite::spriteWithSpriteFrameName("Grumbo_Eyes.png");
    mouth_ = QKSprite::spriteWithSpriteFrameName(mouthFrameForMood(mood_));
    if (eyes_) {
        eyes_->setPosition(Point{middle.x, middle.y + 6.5f * unit});
        head->addChildZTag(eyes_.get(), z + 1, kQKNodeTagInvalid);
    }
    if (mouth_) {
        mouth_->setPosition(Point{middle.x, middle.y + 1.55f * unit});
        head->addChildZTag(mouth_.get(), z, kQKNodeTagInvalid);
    }
    return true;
}

void HXGrumboFace::showFeatures() {
    if (eyes_) eyes_->setDisplayFrameByName(dead_ ? "Grumbo_Eyes_X.png" : "Grumbo_Eyes.png");
    if (mouth_) mouth_->setDisplayFrameByName(mouthFrameForMood(dead_ ? kMoodDead : mood_));
}

void HXGrumboFace::forcedStopTalking() {
    if (mouth_) mouth_->stopActionByTag(kMouthActionTag);
    showFeatures();
}

void HXGrumboFace::decreaseMood() {
    if (dead_) return;
    moodLevel_ = std::max(-1.0f, moodLevel_ - kMoodStep);
    int mood = moodLevel_ < -0.6f ? kMoodAngry : moodLevel_ < -0.2f ? kMoodSad : kMoodCalm;
    if (mood != mood_) setMood(mood);
}

void HXGrumboFace::setMood(int mood) {
    mood_ = mood;
    if (mood == kMoodWokenUp || mood == kMoodCalm) moodLevel_ = 0;
    showFeatures();
}

void HXGrumboFace::setDead(bool dead) {
    dead_ = dead;
    showFeatures();
}

void HXGrumboFace::checkMoodForCnange() {
    if (dead_) return;
    if (moodLevel_ < 0) moodLevel_ = std::min(0.0f, moodLevel_ + kMoodRecovery);
    int mood = mood_;
    if (mood_ == kMoodWokenUp) mood = kMoodCalm;
    if ((mood_ == kMoodSad || mood_ == kMoodAngry) && moodLevel_ > -0.2f) mood = kMoodCalm;
    if (mood != mood_) setMood(mood);
}

void HXGrumboFace::setEyesAndMouthVisible(bool visible) {
    if (eyes_) eyes_->setVisible(visible);
    if (mouth_) mouth_->setVisible(visible);
}
