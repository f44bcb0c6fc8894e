/*
 * Takes a charge from placing to blast: init builds it with its digits, one drag sets the time,
 * and the release arms it. attachToPoint, moveAttachPointTo and deattach work in that order, and
 * once deattach has set isSetupBomb_ all three return at once. From then on update lowers expTime_
 * for the digits and paces the ticks, while the blast hangs on the delay that deattach hands to
 * the base class.
 */
#include "items/weapons/HXC4.h"

#include <cmath>
#include <cstdio>

#include "audio/HXAudioPlayer.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/EAGLView.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKDirector.h"
#include "items/weapons/HXExplosivesDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXC4, HXExplosiveObject);

namespace {
constexpr long kSevenSeconds = 7;  // the timer the mission message names

// Returns null when the label can't be made, so each user of the three labels tests its pointer
// first.
Ptr<QKLabelAtlas> digitLabel(const std::string& text, Point at) {
    const bool small = qkContentScaleFactor() == 1;
    Ptr<QKLabelAtlas> label = QKLabelAtlas::labelWithStringCharMapFileItemWidthItemHeightStartCharMap(
        text, "C4_TXT.png", small ? 11 : 20, small ? 11 : 19, '.');
    if (!label) return nullptr;
    label->setAnchorPoint(Point(0.5f, 0.5f));
    label->setPosition(at);
    return label;
}
}  // namespace

double HXC4::now() {
    double t = 0;
    Clock::shared().now(t);
    return t;
}

bool HXC4::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXExplosiveObject::initWithDictionaryPosition(d, position)) return false;
    if (EAGLView* view = QKDirector::sharedDirector()->openGLView()) view->setMultipleTouchEnabled(false);
    publishExplosivesSection();
    expTime_ = 0;
    const float tilt = Random::between(-kMaxTilt, kMaxTilt);
    if (objBody_) {
        objBody_->SetType(b2_staticBody);
        // The body takes radians counter-clockwise and the nodes take degrees clockwise, hence the
        // division here and the minus sign on the rotations below.
        objBody_->SetTransform(objBody_->GetPosition(), tilt / kAngleRadToDeg);
        if (GameObjectData* data = HXBodyData(objBody_)) data->kind = kBodyKind;
    }
    Ptr<QKNode> node = QKNode::node();
    node->setRotation(-tilt);
    if (sprite_) {
        node->setPosition(sprite_->position());
        sprite_->setRotation(-tilt);
    }
    const float w = sprite_ ? sprite_->contentSize().width : 0;
    // These offsets are local to the tilted node, so the digits turn with the charge and stay in
    // line on its picture.
    secondsLabel_ = digitLabel("3", Point(-0.15f * w, 0));
    dotLabel_ = digitLabel(".", Point(0, 0));
    milisecondsLabel_ = digitLabel("0", Point(0.15f * w, 0));
    if (!secondsLabel_ || !dotLabel_ || !milisecondsLabel_)
        QKLogLine("HXC4: no \"C4_TXT.png\"; the timer is not shown");
    for (QKLabelAtlas* l : {secondsLabel_.get(), dotLabel_.get(), milisecondsLabel_.get()})
        if (l) node->addChild(l);
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(node.get(), kLabelsZ);
    addNode(node.get());
    labelsNode_ = node.get();
    isSetupBomb_ = false;
    isTimerStarted_ = false;
    firstTick_ = true;
    HXAudioPlayer::sharedPlayer()->playSingleSound("Setup_mine.wav");
    return true;
}

std::string HXC4::shownTime() const {
    return (secondsLabel_ ? secondsLabel_->string() : "") + "." +
           (milisecondsLabel_ ? milisecondsLabel_->string() : "");
}

// Splits the time by rounding down: 2.47 shows "2" and "4". A negative time would floor to "-1",
// so update clamps at zero before calling.
void HXC4::setTime(float t) {
    const int whole = static_cast<int>(std::floor(t));
    const int tenths = static_cast<int>(std::floor((t - static_cast<float>(whole)) * 10));
    if (secondsLabel_) secondsLabel_->setString(std::to_string(whole));
    if (milisecondsLabel_) milisecondsLabel_->setString(std::to_string(tenths));
}

void HXC4::attachToPoint(const b2Vec2& p) {
    if (isSetupBomb_) return;
    previosPos_ = p;
    previosAngle_ = kDialStartAngle;
    expTime_ = kStartTime;
}

void HXC4::moveAttachPointTo(const b2Vec2& p) {
    if (isSetupBomb_) return;
    const float angle = std::atan((p.y - previosPos_.y) / (p.x - previosPos_.x)) * kAngleRadToDeg;
    const float diff = previosAngle_ - angle;
    float step = 0;
    // One call makes at most one step, however far the finger turned. From 90, a direction of 75
    // differs by 15 and turns 3.0 into 3.5; 85 differs by 5 and returns with previosAngle_ still
    // 90, so slow turning adds up to a step.
    if (diff >= kStepAngle) {
        if (currentTimeOfC_ >= kMaxTime) return;
        step = kStep;
    } else if (diff <= -kStepAngle) {
        if (currentTimeOfC_ <= 0) return;
        step = -kStep;
    } else {
        return;  // also a finger still on its first point (no direction)
    }
    expTime_ += step;
    setTime(expTime_);
    currentTimeOfC_ = expTime_;
    previosAngle_ = angle;
}

void HXC4::deattach() {
    if (isSetupBomb_) return;
    Ptr<HXC4> keep(this);
    // A tap without a step arms at kStartTime. This also covers a release with no touch before it,
    // when expTime_ is still the 0 set by init.
    if (previosAngle_ == kDialStartAngle) expTime_ = kStartTime;
    explosionDelay_ = expTime_;
    isTimerStarted_ = true;
    isSetupBomb_ = true;
    timeInt_ = now();
    if (std::lround(explosionDelay_) == kSevenSeconds) HXPostMissionMessageWithValue("C4_7_Seconds", 1);
    if (explosionDelay_ > 0) {
        changeExpolosionDelayTo(std::max(explosionDelay_ - kSwellTime, 0.0f));
        const float fraction = explosionDelay_ - std::floor(explosionDelay_);
        // Time to the first tick: 3.5 waits 0.5 s, so the tick falls on 3.0. The exact test with 0
        // holds because half-second steps have no rounding error in a float.
        delay_ = fraction == 0 ? 1.0f : fraction;
    } else {
        explode();
    }
}

void HXC4::update(float dt) {
    if (!isTimerStarted_ || isExploded_) return;
    expTime_ -= dt;
    setTime(std::max(expTime_, 0.0f));
    const double t = now();
    // A whole setting has delay_ 1 and ticks on the first update after arming; a half setting has
    // 0.5, under the 0.51 limit, and waits it out. Later ticks come a second apart by the clock,
    // not by dt.
    if (t - timeInt_ > delay_ || (firstTick_ && delay_ > 0.51f)) {
        timeInt_ = t;
        delay_ = 1;
        firstTick_ = false;
        ++ticks_;
        HXAudioPlayer::sharedPlayer()->playSingleSoundWithDelay("C4_Timer.wav", 1);
    }
}
