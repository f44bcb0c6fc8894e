/*
 * Turns a drawn path into segment headings, then flies the missile through a small state machine:
 * dot by dot along the path, then straight on or homing. Initialisation needs the path object as
 * user data and sets up exhaust, pointer and sound; update moves the kinematic body before handing
 * over to the base class. Contacts and leaving the screen only request the blast. Sound, exhaust
 * and pointer are given up in explode or on removal from the cache, and the destructor releases
 * the last two again if they are still held.
 */
#include "items/weapons/HXTomahawk.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXParticleSystemsCache.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKFileUtils.h"
#include "engine/QKSprite.h"
#include "items/weapons/HXOutScreenPointer.h"
#include "items/weapons/HXTomahawkController.h"
#include "items/weapons/HXWeaponTrajectory.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

GRUMBO_REGISTER_CLASS(HXTomahawk, HXExplosiveObject);

namespace {
constexpr float kHeadingCorrection = 0.1f;  // radians
constexpr float kAimedTurn = 0.01f;         // radians: no turning below this

// Keeps the sign, since trunc rounds toward zero: 7 becomes about 0.717 and -7 about -0.717. The
// result lies strictly between minus and plus two pi.
float reducedAngle(float a) { return a - kAngleTwoPi * std::trunc(a / kAngleTwoPi); }
float positiveAngle(float a) { return a < 0 ? a + kAngleTwoPi : a; }

}  // namespace

void HXTomahawk::publishDumpSection() {
    // The static's initialiser runs once per process, so later missiles calling this do not add
    // the section again.
    static const bool published = [] {
        StateDump::addSection("tomahawk", [] {
            nlohmann::json list = nlohmann::json::array();
            if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
                for (const Ptr<HXTomahawk>& t : registry->getObjectsKindOf<HXTomahawk>()) {
                    nlohmann::json e{{"state", t->currentState()},
                                     {"homing", t->grumboInTarget()},
                                     {"dot", t->currentDot()},
                                     {"freeDot", t->freeDotNumber()},
                                     {"dots", t->angleArray().size()},
                                     {"turnFactor", t->speedDirection()},
                                     {"exploded", t->isExploded()},
                                     {"outOfScreen", t->outOfScreen()},
                                     {"pointerShown", t->pointer() && t->pointer()->wasShown()},
                                     {"smokeParticles", t->tailSmoke() ? t->tailSmoke()->particleCount() : 0},
                                     {"fireParticles", t->tailFire() ? t->tailFire()->particleCount() : 0}};
                    if (b2Body* b = t->objBody()) {
                        e["position"] = {b->GetPosition().x, b->GetPosition().y};
                        e["angle"] = b->GetAngle();
                        e["velocity"] = {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
                    }
                    list.push_back(e);
                }
            // Stays null in the dump when there is no game layer or no drawn path on it.
            nlohmann::json path = nullptr;
            if (HXGameLayer* layer = HXGameLayer::sharedLayer())
                if (auto* t = dynamic_cast<HXWeaponTrajectory*>(layer->getChildByTag(HXTomahawkController::kTrajectoryTag))) {
                    unsigned shown = 0;
                    for (const auto& dot : t->getPointsArray())
                        if (dot && dot->opacity() > 0) ++shown;
                    path = {{"dots", t->getArrayCount()}, {"shownDots", shown}, {"fading", t->isFading()}};
                }
            return nlohmann::json{{"missiles", list}, {"path", path}};
        });
        return true;
    }();
    (void)published;
}

HXTomahawk::HXTomahawk() = default;

// Both helpers null their pointers, so running them again after explode or the removal from the
// cache does nothing.
HXTomahawk::~HXTomahawk() {
    releasePointer();
    stopTails();
}

// The path is checked before the base class builds anything, so a wrong user data object leaves no
// half-made missile. The heading table must exist before the body is turned, and the body before
// the exhaust and pointer are bound to it.
bool HXTomahawk::initWithDictionaryPositionUserData(const Dictionary* d, const b2Vec2& position, Object* userData) {
    auto* path = dynamic_cast<HXWeaponTrajectory*>(userData);
    if (!path) {
        QKLogLine("HXTomahawk: made without a drawn path; no missile");
        return false;
    }
    if (!HXExplosiveObject::initWithDictionaryPosition(d, position)) return false;
    publishDumpSection();
    trajectory_ = path;
    tomahawkSpeed_ = kSpeed;
    currentState_ = kFollowingPath;
    timeToDirectionChange_ = kTurnRateInterval;
    speedDirection_ = 1;
    std::vector<Point> dots;
    for (const auto& dot : path->getPointsArray()) dots.push_back(dot ? dot->position() : Point());
    createAngleArray(dots);
    // Without a body the object still counts as made, but has no exhaust, pointer or sounds, and
    // update only runs the base class.
    if (!objBody_) return true;
    objBody_->SetTransform(objBody_->GetPosition(), angleArray_.empty() ? 0 : angleArray_[0]);
    // A path starting to the right mirrors the sprite vertically; one starting to the left keeps
    // it as it is. This is decided once, from the first segment.
    if (sprite_ && std::cos(firstAngle_) > 0) sprite_->setScaleY(-sprite_->scaleY());
    initTailParticleSystemsFromDictionary(d);
    // A kinematic body ignores gravity and impacts and moves only by the velocity or transform
    // given to it. Box2D makes contacts for it only with dynamic bodies.
    objBody_->SetType(b2_kinematicBody);
    objBody_->SetAwake(true);

    const float halfWidth = sprite_ ? sprite_->contentSize().width / 2 / HXPTMRatio : 0;
    pointer_ = HXOutScreenPointer::node();
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(pointer_.get(), kPointerZ);
    pointer_->addPointerToBody(objBody_);
    pointer_->setObjectWidth(halfWidth);
    pointer_->startPointer();

    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound(kStartSound);
    playLoopedSound(kFlySound);
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic())
        stats->increaseStatisticsForKeyByValue("tomohawksLaunched", 1);
    return true;
}

// ---- the path --------------------------------------------------------------------------------

HXTomahawk::PathAngles HXTomahawk::angleArrayForPoints(const std::vector<Point>& dots) {
    // Entry i is the direction from dot i to dot i + 1. The last entry has no segment and stays 0,
    // so it must not be used as a heading. No dots give an empty table and a free dot of 0.
    PathAngles out;
    const size_t n = dots.size();
    out.freeDot = n == 0 ? 0 : static_cast<unsigned>(n - 1);
    out.angles.assign(n, 0.0f);
    for (size_t i = 0; i + 1 < n; ++i) {
        const Point d = dots[i + 1] - dots[i];
        out.angles[i] = std::atan2(d.y, d.x);
    }
    // Compares neighbouring segments and stops at the first sharp turn. With headings 0, 0.1 and
    // 0.9 the second pair turns by 0.8, above 0.52, so the free dot is 1. Fewer than three dots
    // have no pair and keep the default.
    for (size_t j = 0; j + 2 < n; ++j) {
        float a = reducedAngle(out.angles[j]);
        const float b = reducedAngle(out.angles[j + 1]);
        if (a > kAnglePi) a -= kAngleTwoPi;
        if (a < -kAnglePi) a += kAngleTwoPi;
        float turn = b - a;
        // Without this, headings 3.0 and -3.0 would seem to turn by -6.0 and end the path; across
        // the seam the turn is only about 0.28.
        if (std::cos(a) <= 0 && std::cos(b) <= 0 && a * b < 0) {
            // Both head left, on the two sides of the seam at plus or minus pi.
            const float across = kAngleTwoPi - std::fabs(b) - std::fabs(a);
            turn = a > 0 ? across : -across;
        }
        if (std::fabs(turn) > kFreeTurn) {
            out.freeDot = static_cast<unsigned>(j);
            break;
        }
    }
    return out;
}

void HXTomahawk::createAngleArray(const std::vector<Point>& dots) {
    PathAngles p = angleArrayForPoints(dots);
    angleArray_ = std::move(p.angles);
    free_dotNumber_ = p.freeDot;
    firstAngle_ = angleArray_.empty() ? 0 : angleArray_[0];
}

unsigned HXTomahawk::dotCount() const { return trajectory_ ? trajectory_->getArrayCount() : 0; }

// Reads the dot's present position from the path object, unlike the headings, which were fixed at
// initialisation. A missing dot gives a default point.
Point HXTomahawk::dotPosition(unsigned index) const {
    QKSprite* dot = trajectory_ ? trajectory_->getSpriteAtIndex(index) : nullptr;
    return dot ? dot->position() : Point();
}

// ---- the exhaust ------------------------------------------------------------------------------

void HXTomahawk::initTailParticleSystemsFromDictionary(const Dictionary* d) {
    if (!d || !objBody_) return;
    const float halfWidth = sprite_ ? sprite_->contentSize().width / 2 / HXPTMRatio : 0;
    // Looks the file up in the file cache first and asks for a particle system only if it is
    // there. A null result simply leaves that exhaust out.
    auto make = [&](const char* key, bool followAngle) -> Ptr<QKParticleSystem> {
        const std::string file = d->stringValueForKeyDefaultValue(key, "");
        if (file.empty()) return nullptr;  // no exhaust of this kind: nothing to say
        if (!QKFileCache::dictionaryWithFileShared(file)) return nullptr;  // the cache logged the missing file
        Ptr<QKParticleSystem> s = HXParticleSystemsCache::systemWithFile(file);
        if (!s) return nullptr;
        // The missile holds the system and decides when it ends; stopTails turns automatic removal
        // back on.
        s->setAutoRemoveOnFinish(false);
        // The offset is in the body's own frame, half a sprite length behind the centre. Only the
        // fire also follows the body's angle.
        s->bindToBodyRelativePositionUpdateAngle(objBody_, b2Vec2(-halfWidth, 0), followAngle);
        s->resetSystem();
        return s;
    };
    tailSmoke_ = make("TailSmoke", false);
    tailFire_ = make("TailFire", true);
}

// Emission stops but the node is left to remove itself when finished, so smoke already in the air
// can fade after the missile is gone.
void HXTomahawk::stopTails() {
    for (Ptr<QKParticleSystem>* tail : {&tailSmoke_, &tailFire_}) {
        if (!*tail) continue;
        (*tail)->stopAllActions();  // the binding to the body, which goes before the smoke does
        (*tail)->setAutoRemoveOnFinish(true);
        (*tail)->stopSystem();
        *tail = nullptr;
    }
}

void HXTomahawk::releasePointer() {
    if (!pointer_) return;
    Ptr<HXOutScreenPointer> pointer = pointer_;
    // Cleared before the calls below, so a repeated release finds nothing to do.
    pointer_ = nullptr;
    pointer->removePointer();
    if (!pointer->parent()) return;
    // The delayed removal works on the node passed to the block and captures nothing of the
    // missile, which may be gone 0.2 s later.
    pointer->runAction(QKSequence::actionOneTwo(QKDelayTime::actionWithDuration(0.2f).get(),
                                                QKCallBlockN::actionWithBlock([](Object* t) {
                                                    if (auto* n = dynamic_cast<QKNode*>(t)) n->removeFromParentWithCleanup();
                                                }).get())
                           .get());
}

// ---- flight ------------------------------------------------------------------------------------

bool HXTomahawk::outOfScreen() const {
    if (!objBody_) return false;
    const Size size = sprite_ ? sprite_->contentSize() : Size();
    const float e = std::max(size.width / 2, size.height / 2) / HXPTMRatio;
    const b2Vec2 p = objBody_->GetPosition();
    // The margin is three times the sprite's larger half side, in metres. With a half side of 1
    // the missile is out below x = -3 or above x = 35.
    return p.x < -3 * e || p.x > 3 * e + kRightBound || p.y < -3 * e || p.y > 3 * e + HXWorldSize.y;
}

float HXTomahawk::turnRateForHeadingBearing(float heading, float bearing) {
    // Both angles are brought to 0 and up, then the difference is folded to the shorter way round.
    // Heading 0.1 and bearing -0.1 first give about 6.08, which folds to -0.2 and turns clockwise.
    // The result is full rate either way or 0, and the dead band keeps an aimed missile from
    // swinging to and fro.
    float turn = positiveAngle(bearing) - positiveAngle(heading);
    if (std::fabs(turn) < kAimedTurn) return 0;
    if (turn >= kAnglePi && turn <= kAngleTwoPi) turn -= kAngleTwoPi;
    else if (turn >= -kAngleTwoPi && turn <= -kAnglePi) turn += kAngleTwoPi;
    return turn > 0 ? kAnglePi : -kAnglePi;
}

void HXTomahawk::update(float dt) {
    // Holds the missile until the end of the update, even if the blast drops the other references.
    Ptr<HXTomahawk> keep(this);
    if (isExploded_ || !objBody_ || !isLiveBody(objBody_)) {
        HXExplosiveObject::update(dt);
        return;
    }
    lastTomahawkSpeedVector_ = objBody_->GetLinearVelocity();
    if (outOfScreen() && !grumboInTarget_) explodeRequest();

    if (currentState_ == kFollowingPath) {
        // Counted up before use, so the first update already goes to dot 2 with the heading of
        // segment 1. With a free dot of 5 the last move puts the missile on dot 5, and the next
        // update lets it go.
        ++currentDot_;
        if (currentDot_ < free_dotNumber_ && currentDot_ + 1 < dotCount() && currentDot_ < angleArray_.size()) {
            const Point next = dotPosition(currentDot_ + 1);
            objBody_->SetTransform(b2Vec2(next.x / HXPTMRatio, next.y / HXPTMRatio), angleArray_[currentDot_]);
        } else {
            currentState_ = kFlyingStraight;
            objBody_->SetAngularVelocity(0);
            // Takes the segment just flown, not the one ahead, which would be the sharp turn or
            // the unused last entry. The counter is at least 1 here, so the subtraction cannot
            // wrap.
            const size_t i = std::min<size_t>(currentDot_ - 1, angleArray_.empty() ? 0 : angleArray_.size() - 1);
            const float a = angleArray_.empty() ? objBody_->GetAngle() : angleArray_[i];
            tomahawkSpeedVector_ = tomahawkSpeed_ * b2Vec2(std::cos(a), std::sin(a));
            if (tomahawkSpeedVector_.LengthSquared() == 0) tomahawkSpeedVector_ = lastTomahawkSpeedVector_;
            objBody_->SetLinearVelocity(tomahawkSpeedVector_);
            // Checked in the same update, so the homing block below takes over at once and the
            // straight-flight correction is skipped.
            if (grumboInTarget_) currentState_ = kHoming;
        }
    }
    if (currentState_ == kFlyingStraight && !wasCorrected_) {
        const b2Vec2 v = objBody_->GetLinearVelocity();
        const float heading = std::atan2(v.y, v.x);
        if (std::fabs(objBody_->GetAngle() - heading) > kHeadingCorrection)
            objBody_->SetTransform(objBody_->GetPosition(), heading);
        // Set whether or not a correction was needed: the nose is compared with the velocity only
        // once.
        wasCorrected_ = true;
    }
    if (currentState_ == kHoming) {
        timeToDirectionChange_ -= dt;
        const b2Rot q = objBody_->GetTransform().q;
        const float heading = std::atan2(q.s, q.c);
        // Stays 0 without a doll or trunk, and the missile then keeps its heading.
        float rate = 0;
        if (NewGrumbo* target = NewGrumbo::mainCharacter())
            if (b2Body* trunk = target->body()) {
                const b2Vec2 to = trunk->GetPosition() - objBody_->GetPosition();
                rate = turnRateForHeadingBearing(heading, std::atan2(to.y, to.x));
            }
        if (timeToDirectionChange_ <= 0) {
            timeToDirectionChange_ = kTurnRateInterval;
            // Growth is by addition: pi rad/s at first, 1.3 pi after two seconds, 1.6 pi after
            // four.
            speedDirection_ += kTurnRateStep;
        }
        objBody_->SetAngularVelocity(rate * speedDirection_);
        // Set anew each update along the nose, so turning bends the course while the speed stays
        // the same.
        objBody_->SetLinearVelocity(b2Mul(q, b2Vec2(tomahawkSpeed_, 0)));
    }
    HXExplosiveObject::update(dt);
}

// ---- hits and the blast --------------------------------------------------------------------------

void HXTomahawk::handleBeginContact(b2Contact* contact) {
    HXExplosiveObject::handleBeginContact(contact);
    // The base class sees the contact first; a disabled one goes no further, nor does a body
    // without a record.
    if (!contact || !contact->IsEnabled()) return;
    const GameObjectData* other = HXBodyData(getCollidedBody(contact));
    if (!other) return;
    if (other->type == kGameObjectDataTypeObject) otherObjectWasHit();
    else if (other->type == kGameObjectDataTypeCharacterPart) grumboWasHit();
}

void HXTomahawk::grumboWasHit() {
    // A hit after the blast sends no mission message.
    if (!isExploded_) HXPostMissionMessageWithValue("TomahawkGrumbo", 1);
    // The blast is requested, not run, since Box2D's world is locked during contact callbacks and
    // bodies cannot be destroyed there.
    explodeRequest();
}
void HXTomahawk::otherObjectWasHit() { explodeRequest(); }

void HXTomahawk::explode() {
    Ptr<HXTomahawk> keep(this);
    HXExplosiveObject::explode();
    // If the base class did not explode, the missile is still flying and keeps its sound, exhaust
    // and pointer.
    if (!isExploded_) return;
    stopLoopedSound(kFlySound);
    stopTails();
    releasePointer();
}

// Covers a missile taken off the stage without a blast, whose looped sound would otherwise play
// on.
void HXTomahawk::objectWillRemoveFromCache() {
    HXExplosiveObject::objectWillRemoveFromCache();
    stopLoopedSound(kFlySound);
    stopTails();
    releasePointer();
}
