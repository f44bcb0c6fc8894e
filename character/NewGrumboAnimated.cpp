/*
 * Assembles a small doll from sprites and two simulated ropes, then flies it into view with a
 * talking mouth. The factory builds everything through init, which parks the node at a start point
 * and schedules the entrance with zero delay, so the owner can still move the node first. The
 * entrance moves the node, head and hands together and schedules the mouth action for when the
 * flight ends. The ropes follow body and hands through their configs and drive their knot sprites
 * by callback, links that are cut again on cleanup and destruction.
 */
#include "character/NewGrumboAnimated.h"

#include "audio/HXAudioPlayer.h"
#include "audio/JQSource.h"
#include "character/HXGrumboFace.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKSprite.h"
#include "items/framework/HXVerletNode.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(NewGrumboAnimated, QKNode);

// Gives null when init fails, so a caller must check the result before adding it.
Ptr<NewGrumboAnimated> NewGrumboAnimated::node() {
    auto n = make<NewGrumboAnimated>();
    return n->init() ? n : nullptr;
}

// The callback holds a bare pointer to the knot sprite, so a rope still held elsewhere must not
// keep it. Either rope may be null here when init stopped early.
NewGrumboAnimated::~NewGrumboAnimated() {
    for (HXVerletNode* rope : {leftRope_.get(), rightRope_.get()})
        if (rope) rope->setUpdateCallback(nullptr);
}

// Besides the callback, each rope's config drops its references to the body, the hand and this
// node, so the ropes stop following them from here on. This happens before the base cleanup runs.
void NewGrumboAnimated::cleanup() {
    for (HXVerletNode* rope : {leftRope_.get(), rightRope_.get()}) {
        if (!rope) continue;
        rope->setUpdateCallback(nullptr);
        if (auto* ends = dynamic_cast<HXVerletNodeConfigSprite*>(rope->config())) {
            ends->start = nullptr;
            ends->end = nullptr;
            ends->parent = nullptr;
        }
    }
    QKNode::cleanup();
}

bool NewGrumboAnimated::init() {
    // Offsets are written for a factor of 1 and multiplied by it: at 2 the head sits 110.925 above
    // the body. The field must be set before the ropes are built, as their anchors read it.
    const float s = scale_ = qkContentScaleFactor();
    body_ = QKSprite::spriteWithSpriteFrameName("Grumbo_Body.png");
    head_ = QKSprite::spriteWithSpriteFrameName("Grumbo_Head.png");
    auto eyes = QKSprite::spriteWithSpriteFrameName("Grumbo_Eyes.png");
    mouth_ = QKSprite::spriteWithSpriteFrameName("Grumbo_mimic_4_l.png");
    rightHand_ = QKSprite::spriteWithSpriteFrameName("Grumbo_Hand_R.png");
    leftHand_ = QKSprite::spriteWithSpriteFrameName("Grumbo_Hand_L.png");
    auto neck = QKSprite::spriteWithSpriteFrameName("Grumbo_rope_NECK.png");
    // One absent frame fails the whole doll; a rope that can't be made does not, and its field
    // just stays null.
    if (!body_ || !head_ || !eyes || !mouth_ || !rightHand_ || !leftHand_ || !neck) return false;
    addChildZTag(body_.get(), 0, kQKNodeTagInvalid);
    head_->setPosition(Point{0, 55.4625f * s});
    addChildZTag(head_.get(), 0, kQKNodeTagInvalid);
    eyes->setPosition(Point{23.55f * s, 30 * s});
    head_->addChildZTag(eyes.get(), 1, kQKNodeTagInvalid);
    mouth_->setPosition(Point{23.55f * s, 25.05f * s});
    mouth_->setVisible(true);
    head_->addChildZTag(mouth_.get(), 0, kQKNodeTagInvalid);
    addChildZTag(rightHand_.get(), 1, kQKNodeTagInvalid);
    addChildZTag(leftHand_.get(), 1, kQKNodeTagInvalid);
    const Size bs = body_->contentSize();
    neck->setPosition(Point{bs.width / 2, bs.height / 2 + 29 * s});
    body_->addChildZTag(neck.get(), 1, kQKNodeTagInvalid);
    leftRope_ = initRopeForArmIsRightArmWithBody(leftHand_.get(), -1, body_.get());
    rightRope_ = initRopeForArmIsRightArmWithBody(rightHand_.get(), 1, body_.get());

    const Size win = QKDirector::sharedDirector()->winSize();
    startPosition_ = Point{win.width, -win.height / 2};
    setPosition(startPosition_);
    setRotation(-10);
    runSelectorAfterDelay(this, callfunc_selector(NewGrumboAnimated::startAnimation), 0);
    return true;
}

// The side is 1 for the right hand and -1 for the left and mirrors the x offsets. With both
// sprites at the origin and scale 1, the right rope runs from (6, 27) on the body to (-8, 6) on
// the hand.
Ptr<HXVerletNode> NewGrumboAnimated::initRopeForArmIsRightArmWithBody(QKSprite* hand, int side, QKSprite* body) {
    const float s = scale_, f = static_cast<float>(side);
    const Point b = body->position(), h = hand->position();
    HXVerletNodeConfigSprite config(body, hand, this, b2Vec2(b.x + f * 6 * s, b.y + 27 * s),
                                    b2Vec2(h.x - f * 8 * s, h.y + 6 * s));
    Ptr<HXVerletNode> rope = HXVerletNode::verletNodeWithConfigPointsCountSegmentsCountAndLengthFileNameGravity(
        config, 4, 10, 1.5f, "Grumbo_rope_TILED.png", b2Vec2(0, -30));
    if (!rope) return nullptr;
    rope->setDamping(0.5f);
    // Rope at -2 and knot at -1 keep both behind the body at 0, while the hands at 1 stay in
    // front.
    addChildZTag(rope.get(), -2, kQKNodeTagInvalid);
    Ptr<QKSprite> joint = QKSprite::spriteWithSpriteFrameName("Grumbo_rope_JOINT.png");
    if (joint) {
        joint->setFlipX(side < 0);
        joint->setFlipY(true);
        addChildZTag(joint.get(), -1, kQKNodeTagInvalid);
        QKSprite* knot = joint.get();  // a child of this node, which holds the rope too
        rope->setUpdateCallback([knot](HXVerletNode* r) {
            knot->setPosition(r->positionAtParameter(0.5f));
            knot->setRotation(r->angleAtParameter(0.5f));
        });
    }
    return rope;
}

void NewGrumboAnimated::startAnimation() {
    const float s = scale_;
    const Size win = QKDirector::sharedDirector()->winSize();
    // Where the flight ends: the corner, or where the owner put the doll.
    Point target{win.width - 61 * s, 22 * s};
    // An untouched position means the default corner. Otherwise the owner's point becomes the
    // target and the start is shifted by the same offset: with a 320 high window and scale 1, a
    // doll put at (200, 100) starts from (261, -82).
    if (position().x != startPosition_.x || position().y != startPosition_.y) {
        target = position();
        setPosition(Point{target.x + 61 * s, target.y - win.height / 2 - 22 * s});
    }
    runAction(QKEaseBackOut::actionWithAction(QKMoveTo::actionWithDurationPosition(0.3f, target).get()).get());

    // Lowered first and then raised by the same 30 units, so the head springs back to where init
    // placed it.
    head_->setPosition(head_->position() - Point{0, 30 * s});
    head_->runAction(QKSequence::actionOneTwo(
                         QKDelayTime::actionWithDuration(0.1f).get(),
                         QKEaseElasticOut::actionWithAction(QKMoveBy::actionWithDurationPosition(1.0f, Point{0, 30 * s}).get())
                             .get())
                         .get());
    // The delay equals the flight time, so the mouth starts as the doll arrives.
    runSelectorAfterDelay(this, callfunc_selector(NewGrumboAnimated::playKickingGoodSound), 0.3f);

    // The path and the untwisting run side by side after the same delay; the rotation takes 1
    // second and goes on wobbling after the 0.25 second flight. The left hand, side -1, starts
    // turned by 100 degrees and the right by -100.
    auto throwHand = [s](QKSprite* hand, float side, float delay, Point end) {
        const Point h = hand->position();
        qkBezierConfig bezier;
        bezier.endPosition = end;
        bezier.controlPoint_1 = Point{h.x + side * 3.495f * s, h.y + 7.5f * s};
        bezier.controlPoint_2 = Point{h.x + side * 12.495f * s, h.y + 32.49f * s};
        hand->setRotation(-side * 100);
        hand->runAction(QKSpawn::actions(
                            {QKSequence::actionOneTwo(
                                 QKDelayTime::actionWithDuration(delay).get(),
                                 QKEaseBackOut::actionWithAction(QKBezierTo::actionWithDurationBezier(0.25f, bezier).get()).get())
                                 .get(),
                             QKSequence::actionOneTwo(
                                 QKDelayTime::actionWithDuration(delay).get(),
                                 QKEaseElasticOut::actionWithAction(QKRotateTo::actionWithDurationAngle(1.0f, 0).get()).get())
                                 .get()})
                            .get());
    };
    throwHand(leftHand_.get(), -1, 0, Point{-35.8875f * s, 19.14f * s});
    throwHand(rightHand_.get(), 1, 0.05f, Point{35.8875f * s, 15.66f * s});
}

// The jingle's duration sets the length of the mouth action, or 0 without a player or sound. The
// face object is temporary and serves only to build that action.
void NewGrumboAnimated::playKickingGoodSound() {
    HXAudioPlayer* player = HXAudioPlayer::sharedPlayer();
    JQSource* jingle = player ? player->soundForFile(kJingleFile) : nullptr;
    const double seconds = jingle ? jingle->duration() : 0;
    auto face = make<HXGrumboFace>();
    if (!face->init() || !mouth_) return;
    if (Ptr<QKFiniteTimeAction> talk = face->getActionName(seconds, "SplashTalkLogo")) mouth_->runAction(talk.get());
}
