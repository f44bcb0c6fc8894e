/*
 * Flies a ghost along a sine path by moving the target of a mouse joint that drags its body. Init
 * reads the end point and type from the user data, then builds the joint, the body parts, the
 * tails and one delayed blink, in that order. Each update moves the target on, until the ghost is
 * too far from its start and asks once to be removed. The removal hook cancels pending calls and
 * lets go of the joint before the base cleans up.
 */
#include "packs/halloween/HXGhost.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "core/HXGameLayer.h"
#include "core/HXPhysicsWorld.h"
#include "core/b2Additions.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKAction.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKActionIntervalAdded.h"
#include "items/framework/HXItemTail.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

GRUMBO_REGISTER_CLASS(HXGhost, HXGameObject);

namespace {
constexpr float kDegree = 3.14159265f / 180;
// Corners of the flattened diamond each hand goes round, in metres before the ghost's scale is
// applied.
const Point kRightArm[4] = {Point(1.4f, 0), Point(0, 0.85f), Point(-1.4f, 0), Point(0, -0.85f)};
const Point kLeftArm[4] = {Point(1.15f, 0), Point(0, 0.65f), Point(-1.15f, 0), Point(0, -0.65f)};

Ptr<QKAction> repeatPairForever(QKFiniteTimeAction* one, QKFiniteTimeAction* two) {
    return QKRepeatForever::actionWithAction(QKSequence::actionOneTwo(one, two).get());
}
}  // namespace

HXGhost::~HXGhost() = default;

bool HXGhost::initWithDictionaryPositionUserData(const Dictionary* dict, const b2Vec2& position, Object* userData) {
    if (!HXSimpleObject::initWithDictionaryPosition(dict, position)) return false;
    const auto* data = dynamic_cast<const Dictionary*>(userData);
    if (data) {
        const Point end = pointFromString(data->stringValueForKeyDefaultValue("endPosition", "{0, 0}"));
        endPosition_ = b2Vec2(end.x, end.y);
        const float type = data->floatValueForKeyDefaultValue("ghostType", 0);
        // Negative types become 0, since converting a negative float to unsigned is undefined;
        // fractions are cut, so 2.7 gives type 2.
        type_ = type > 0 ? static_cast<unsigned>(type) : 0;
    } else {
        QKLogLine("HXGhost: no user data; it flies to the origin");
    }
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) {
        const std::string sound = Random::unit() < 0.3f ? std::string("ghost_through.wav")
                                                        : "ghost_scream" + std::to_string(Random::range(1, 6)) + ".wav";
        audio->playSingleSoundWithVolumeAndPitch(sound, 0.15f, 1.0f);
    }
    moveTime_ = 0;
    // Angular speed of the sway in radians a second: a draw of 2 gives 3.5 * (0.5 + 0.5) = 3.5,
    // about 1.8 s a wave. The sign drawn next decides to which side the ghost swings first.
    sinCoeff_ = 3.5f * (0.5f + 0.1f * static_cast<float>(3 + Random::range(0, 4)));
    if (Random::range(0, 1)) sinCoeff_ = -sinCoeff_;
    startPos_ = position;
    const bool toRight = startPos_.x < endPosition_.x;

    if (objBody_) {
        // Damping this strong practically freezes rotation, so the small tilt set below lasts for
        // the whole flight.
        objBody_->SetAngularDamping(10000);
        const float degrees = static_cast<float>(Random::range(0, 9));
        objBody_->SetTransform(objBody_->GetPosition(), (toRight ? -degrees : degrees) * kDegree);
        objBody_->SetType(b2_dynamicBody);
        if (HXGroundBody) {
            b2MouseJointDef md;
            md.bodyA = HXGroundBody;
            md.bodyB = objBody_;
            // Box2D takes the target at creation as the grab point on the body, so it has to be
            // the start position; any other point would drag the body off centre.
            md.target = startPos_;
            // Scaled by mass, so light and heavy ghosts follow the target equally well.
            md.maxForce = 100000.0f * objBody_->GetMass();
            md.collideConnected = false;
            b2SetFrequencyAndDampingRatio(md, 30.0f, 0.7f);
            HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
            ghostJoint_ = static_cast<b2MouseJoint*>(world ? world->createJoint(md) : HXWorld->CreateJoint(&md));
        }
        if (b2Fixture* f = objBody_->GetFixtureList()) HXGhostTouchNothing(f);
    }

    // One draw sets both speed and size, so faster ghosts are also larger: 0.5 gives 18.7 m/s and
    // scale 0.5, while 0 gives 17 m/s and scale 0.4.
    const float r = Random::unit();
    ghostSpeed_ = 17 + 3.4f * r;
    const Array* ghosts = dict ? dict->arrayForKey("Ghosts") : nullptr;
    // The type is the index into the list. Without an entry the ghost still flies, only without
    // parts.
    if (ghosts && ghosts->at(type_).dictionary()) ghost_ = ghosts->at(type_).dictionary();
    else QKLogLine("HXGhost: no \"Ghosts\" entry for type " + std::to_string(type_) + "; it has no parts");
    const float s = 0.5f + 0.1f * (2 * r - 1);
    if (sprite_) {
        sprite_->setAnchorPoint(Point(0.5f, 1.0f));
        sprite_->setScale(s);
    }

    if (sprite_ && ghost_) {
        // Makes one part as a child of the sprite and stores it under tag - 1, so tags must run
        // from 1 to 4. A missing frame is logged and leaves out that part alone. By the z values
        // used below, the left arm is at the back, then body, head and right arm.
        auto part = [&](const char* key, Point anchor, int z, int tag) -> QKSprite* {
            const std::string frame = ghost_->stringValueForKeyDefaultValue(key, "");
            Ptr<QKSprite> p = frame.empty() ? nullptr : QKSprite::spriteWithSpriteFrameName(frame);
            if (!p) {
                QKLogLine("HXGhost: no frame for \"" + std::string(key) + "\" of type " + std::to_string(type_));
                return nullptr;
            }
            p->setAnchorPoint(anchor);
            p->setOpacity(kPartOpacity);
            sprite_->addChildZTag(p.get(), z, tag);
            addNode(p.get());
            parts_[tag - 1] = p;
            return p.get();
        };
        if (QKSprite* body = part("Body", Point(0.5f, 0.8f), 2, kTagBody))
            body->runAction(repeatPairForever(QKSkewXBy::actionWithDurationSkew(0.2f, -7).get(),
                                              QKSkewXBy::actionWithDurationSkew(0.2f, 7).get())
                                .get());
        part("Head", Point(0.5f, 0.25f), 4, kTagHead);
        // Both arms start from this same corner of their diamonds.
        const int E = Random::range(0, 3);
        const float k = s * HXPTMRatio;
        auto arm = [&](const char* key, int z, int tag, const Point* table, float dx, float move, float turn) {
            QKSprite* a = part(key, Point(0.75f, 0.75f), z, tag);
            if (!a) return;
            // The index wraps at 4. For the right arm, corner 0 with its shift of 0.5 gives (1.9k,
            // -0.8k).
            auto at = [&](int i) {
                const Point q = table[i % 4];
                return Point(k * (q.x + dx), k * (q.y - 0.8f));
            };
            a->setPosition(at(E));
            a->setRotation(80);
            std::vector<Ptr<QKFiniteTimeAction>> moves;
            // Runs from the next corner back to the starting one, so the endless repeat closes
            // without a jump.
            for (int i = 1; i <= 4; ++i) moves.push_back(QKMoveTo::actionWithDurationPosition(move, at(E + i)));
            Ptr<QKFiniteTimeAction> round = QKSequence::actionsWithArray(moves);
            if (auto* interval = dynamic_cast<QKActionInterval*>(round.get()))
                a->runAction(QKRepeatForever::actionWithAction(interval).get());
            // Two turns last as long as one round: 2 * 0.45 = 4 * 0.225 = 0.9 s on the right, 2 *
            // 0.6 = 4 * 0.3 = 1.2 s on the left. The swing therefore stays in step with the path.
            a->runAction(repeatPairForever(QKRotateBy::actionWithDurationAngle(turn, -30).get(),
                                           QKRotateBy::actionWithDurationAngle(turn, 30).get())
                             .get());
        };
        arm("ArmRight", 5, kTagArmRight, kRightArm, 0.5f, 0.225f, 0.45f);
        arm("ArmLeft", 1, kTagArmLeft, kLeftArm, -2.6f, 0.3f, 0.6f);
    }
    if (sprite_) {
        if (toRight) sprite_->setFlipRelativeX(true);
        sprite_->runAction(repeatPairForever(QKSkewXBy::actionWithDurationSkew(0.2f, -10).get(),
                                             QKSkewXBy::actionWithDurationSkew(0.2f, 10).get())
                               .get());
    }

    const Array* allTails = dict ? dict->arrayForKey("AllTails") : nullptr;
    const Array* tailList = allTails ? allTails->at(type_).array() : nullptr;
    if (!tailList) QKLogLine("HXGhost: no \"AllTails\" entry for type " + std::to_string(type_) + "; it has no tails");
    if (tailList && objBody_) {
        const bool flipX = flipped(), flipY = sprite_ && sprite_->flipRelativeY();
        for (const Value& v : *tailList) {
            Ptr<HXItemTail> tail = HXItemTail::tailWithEntryBody(v.dictionary(), objBody_, flipX, flipY);
            if (!tail) continue;
            // Tails are added to the game layer, not to the sprite, so they do not inherit its
            // scale; offset and half height are multiplied by s here to fit the ghost's size.
            tail->setBodyOffset(b2Vec2(tail->bodyOffset().x * s, tail->bodyOffset().y * s));
            tail->setTailHalfHeight(tail->tailHalfHeight() * s);
            tail->setStartAlpha(0.3f);
            tail->setTailFadeFactor(0.95f);
            tail->setMinTailSpeed(10);
            if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(tail.get(), 100);
            tail->startCalculatingTailFadindCoef(0.5f);
            tails().push_back(tail);
        }
    }

    // Both calls count from the same V, so the return always comes 0.5 to 1 s after the vanishing
    // starts: with V at 0.6 the ghost fades at 0.6 s and comes back between 1.1 and 1.6 s.
    const float V = 0.4f + 0.4f * Random::unit();
    runSelectorAfterDelay(this, callfunc_selector(HXGhost::fadeOutGhost), V);
    runSelectorAfterDelay(this, callfunc_selector(HXGhost::fadeInGhost), V + 0.5f + 0.5f * Random::unit());
    return true;
}

QKSprite* HXGhost::partWithTag(int tag) const { return tag >= 1 && tag <= 4 ? parts_[tag - 1].get() : nullptr; }

void HXGhost::fadeOutGhost() {
    blinkedOut_ = true;
    ++blinks_;
    for (auto& p : parts_)
        if (p) p->runAction(QKFadeTo::actionWithDurationOpacity(kBlinkFade, 0).get());
    for (auto& node : tails())
        if (auto* tail = dynamic_cast<HXItemTail*>(node.get())) {
            // Set before the fade to 0 starts and released only when fadeInGhost has finished its
            // own fade.
            tail->setForceFadeState(true);
            tail->runAction(QKFadeTo::actionWithDurationOpacity(kBlinkFade, 0).get());
        }
}

void HXGhost::fadeInGhost() {
    blinkedOut_ = false;
    for (auto& p : parts_)
        if (p) p->runAction(QKFadeTo::actionWithDurationOpacity(kBlinkFade, kPartOpacity).get());
    for (auto& node : tails())
        if (auto* tail = dynamic_cast<HXItemTail*>(node.get())) {
            // The tween's target is the fade coefficient as a whole number: 0 while it fades.
            const auto target = static_cast<uint8_t>(static_cast<int>(tail->tailFadeCoeff()));
            // The callback runs after the fade, so it holds its own reference to the tail.
            Ptr<HXItemTail> held(tail);
            tail->runAction(QKSequence::actionOneTwo(QKFadeTo::actionWithDurationOpacity(kBlinkFade, target).get(),
                                                     QKCallBlock::actionWithBlock([held] { held->setForceFadeStateToFalse(); }).get())
                                .get());
        }
}

// Straight flight at ghostSpeed_ plus a sway of up to 1 m across it. From (0, 0) towards (10, 0)
// at 17 m/s with a sway of 3.5, t = 0.5 gives (8.5, sin 1.75 = 0.98). Time is not limited, so the
// target passes the end point and flies on.
b2Vec2 HXGhost::pathTargetAtTime(float t) const {
    b2Vec2 d = endPosition_ - startPos_;
    d.Normalize();
    const b2Vec2 n(-d.y, d.x);
    return startPos_ + (t * ghostSpeed_) * d + std::sin(t * sinCoeff_) * n;
}

void HXGhost::update(float dt) {
    // The removal request below may drop the last outside reference while this method is still
    // running.
    Ptr<HXGhost> keep(this);
    HXSimpleObject::update(dt);
    moveTime_ += dt;
    if (removed_) return;
    // Measured from the start, not from the end point, which only gives the direction. The flag
    // makes the request go out once, and later updates leave the joint alone.
    if (objBody_ && (objBody_->GetPosition() - startPos_).Length() > kMaxDistance) {
        removed_ = true;
        postSuicideNotification();
        return;
    }
    if (ghostJoint_) ghostJoint_->SetTarget(pathTargetAtTime(moveTime_));
}

// Clears the pointer, so a second call does nothing and update stops steering.
void HXGhost::destroyGhostJoint() {
    if (ghostJoint_) destroyJoint(ghostJoint_);
    ghostJoint_ = nullptr;
}

void HXGhost::objectWillRemoveFromCache() {
    // Cancels a blink still waiting, so it cannot fire on a ghost that has been taken out.
    NSObjectScheduling::unscheduleAllSelectors(this);
    NSObjectScheduling::stopAllActions(this);
    // Box2D destroys a joint along with either of its bodies, so it is released before the base
    // cleanup, while the pointer is still valid.
    destroyGhostJoint();
    HXSimpleObject::objectWillRemoveFromCache();
}
