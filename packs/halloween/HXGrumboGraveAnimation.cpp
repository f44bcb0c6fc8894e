#include "packs/halloween/HXGrumboGraveAnimation.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/HXFlagsHandler.h"
#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXParticleSystemsCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKActionIntervalAdded.h"
#include "engine/QKDirector.h"
#include "items/creatures/HXCreaturesCharacter.h"
#include "platform/Log.h"
#include "wardrobe/HXWardrobeLoader.h"

namespace {
const char* const kFlags[] = {"OutOfScreen", "DisableSpeech"};

using Action = Ptr<QKFiniteTimeAction>;
// The cast is unchecked, so only actions with a duration may come here, never an instant one such
// as a QKCallBlock.
QKActionInterval* asInterval(const Action& a) { return static_cast<QKActionInterval*>(a.get()); }
// Shoots past the target and springs back to it, which is why the arms and the head seem to settle
// with a jerk.
Action elasticOut(const Action& a, float period) {
    return QKEaseElasticOut::actionWithActionPeriod(asInterval(a), period);
}
Action easeIn(const Action& a, float rate) { return QKEaseIn::actionWithActionRate(asInterval(a), rate); }
// Both control points are the same, so the curve is pulled strongly towards one point. The right
// arm's path from (0, 0) by (1, 7) to (2.9, 0.93) metres is at about (1.11, 5.37) halfway: 0.75 of
// the control point plus 0.125 of each end.
Action quadBezierTo(float t, Point control, Point end) {
    qkBezierConfig c;
    c.controlPoint_1 = control;
    c.controlPoint_2 = control;
    c.endPosition = end;
    return QKBezierTo::actionWithDurationBezier(t, c);
}

// Empty without a doll, but with one the list may still hold null bodies, so callers test each
// entry.
std::vector<b2Body*> partsOf(NewGrumbo* g) {
    if (!g) return {};
    return {g->body(), g->head(), g->rightArm(), g->leftArm(), g->rightLeg(), g->leftLeg()};
}
}  // namespace

// With the earth line at 100 in a 480 x 320 window this gives (0, 100, 480, 220), everything from
// the line up to the top edge.
Rect HXGrumboGraveAnimation::clipRectForEarthLine(float earthY, Size win) {
    return Rect(0, earthY, win.width, win.height - earthY);
}

// Gives back the raised flags and takes the drawings off the layer if the object dies in
// mid-climb. The doll itself is brought back by finish() or stop(), not here.
HXGrumboGraveAnimation::~HXGrumboGraveAnimation() {
    dropFlags();
    removeFakeGrumboParts();
}

// Returns null when there is no doll or no such part, and every user of the drawings checks for
// that. A drawing starts invisible and one step behind the grave's z order; start() makes it
// visible, and the arms are later moved in front by reorderFake().
Ptr<HXNodeDrawer> HXGrumboGraveAnimation::fake(const char* partName, Point at) {
    NewGrumbo* g = HXCreaturesMainCharacter();
    QKSprite* sprite = g ? g->getSpriteForPartName(partName) : nullptr;
    if (!sprite) {
        QKLogOnce(std::string("HXGrumboGraveAnimation: the doll has no part ") + partName + "; it is not drawn out of the grave");
        return nullptr;
    }
    Ptr<HXNodeDrawer> d = HXNodeDrawer::drawerWithNodeApplySelfTransform(sprite, true);
    if (!d) return nullptr;
    d->setPosition(at);
    d->setVisible(false);
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(d.get(), graveZOrder_ - 1);
    return d;
}

bool HXGrumboGraveAnimation::initWithGravePositionGraveZOrder(Point earthLine, int graveZOrder) {
    p_ = earthLine;
    graveZOrder_ = graveZOrder;
    // The head waits 2 m under the earth line, and showHead() lifts it to 3.73 m above it, a rise
    // of 5.73 m.
    headFake_ = fake("GrumboHead", Point(p_.x, p_.y - 2 * HXPTMRatio));
    leftArmFake_ = fake("GrumboLArm", p_);
    rightArmFake_ = fake("GrumboRArm", p_);
    flagsHandler();
    return true;
}

// flagsRaised_ pairs each raise with a single drop, although dropFlags() is reached from
// showGrumbo() and again from the destructor.
void HXGrumboGraveAnimation::raiseFlags() {
    if (flagsRaised_) return;
    flagsRaised_ = true;
    for (const char* f : kFlags) flagsHandler()->addFlagForKey(f);
}

void HXGrumboGraveAnimation::dropFlags() {
    if (!flagsRaised_) return;
    flagsRaised_ = false;
    for (const char* f : kFlags) flagsHandler()->removeFlagForKey(f);
}

// Sets the clip on the sprites of the real doll's parts; the empty rectangle stands for no
// clipping.
void HXGrumboGraveAnimation::setClip(bool on) {
    clipped_ = on;
    NewGrumbo* g = HXCreaturesMainCharacter();
    QKDirector* d = QKDirector::sharedDirector();
    const Size win = d ? d->winSize() : Size(480, 320);
    const Rect r = on ? clipRectForEarthLine(p_.y, win) : Rect(0, 0, 0, 0);
    for (b2Body* part : partsOf(g))
        if (QKSprite* s = part ? g->getSpriteForPart(part) : nullptr) s->setScissorRect(r);
}

void HXGrumboGraveAnimation::hideGrumbo() {
    NewGrumbo* g = HXCreaturesMainCharacter();
    if (!g) return;
    for (b2Body* part : {g->leftLeg(), g->rightLeg(), g->body()})
        if (part) g->setSpriteForPartVisible(part, false);
    if (HXWardrobeLoader* w = HXWardrobeLoader::existingLoader()) w->startWardrobeEffect();
    g->setNewPosition(b2Vec2(-100, -100));
    raiseFlags();
    g->cleanGrumbo();
    setClip(true);
}

// Undoes the hiding, the flags and the clip, but not the parking place: finish() and stop() must
// move the doll themselves before they call this, or it would be shown far off the stage. The
// flags drop even if the doll is gone.
void HXGrumboGraveAnimation::showGrumbo() {
    NewGrumbo* g = HXCreaturesMainCharacter();
    if (g)
        for (b2Body* part : partsOf(g))
            if (part) g->setSpriteForPartVisible(part, true);
    dropFlags();
    setClip(false);
}

void HXGrumboGraveAnimation::start() {
    started_ = true;
    HXGlobalStatistic::sharedStatistic()->increaseStatisticsForKey("ripResurrection");
    // The joints are restored and the doll woken while it is still out of sight, so it is ready
    // when finish() sets it on the grave.
    if (NewGrumbo* g = HXCreaturesMainCharacter()) {
        g->initGrumboJoints();
        g->wakeUp();
    }
    for (HXNodeDrawer* d : {headFake_.get(), leftArmFake_.get(), rightArmFake_.get()})
        if (d) d->setVisible(true);
    runSelectorAfterDelay(this, callfunc_selector(HXGrumboGraveAnimation::showLeftArm), 0.5f);
}

void HXGrumboGraveAnimation::reorderFake(HXNodeDrawer* drawer, int z) {
    if (drawer && drawer->parent()) drawer->parent()->reorderChildZ(drawer, z);
}

// The delegate hears of the start only here, half a second after start(). With a drawing the step
// takes 1.5 s (0.2 + 0.8 + 0.5) before the right arm follows; without one the sound and the dirt
// still come.
void HXGrumboGraveAnimation::showLeftArm() {
    if (delegate_) delegate_->animationDidStart();
    HXAudioPlayer::sharedPlayer()->playSingleSound(kEscapeSound);
    runSelectorAfterDelay(this, callfunc_selector(HXGrumboGraveAnimation::throwDirtBigSpray), 0.1f);
    HXNodeDrawer* arm = leftArmFake_.get();
    if (!arm) {
        showRightArm();
        return;
    }
    // The arm keeps the action and the action keeps the block, so a strong pointer here would
    // close a ring with this object's own hold on the arm.
    WeakPtr<HXGrumboGraveAnimation> self(this);
    const int front = graveZOrder_ + 1;
    arm->setRotation(116);
    // The arm shoots 5.5 m up, springs back to 4 m, passes in front of the grave and drops to 2.9
    // m left of the centre, where it settles 1.43 m above the line. finish() later reads this
    // resting place.
    arm->runAction(
        QKSequence::actionsWithArray(
            {easeIn(QKMoveTo::actionWithDurationPosition(0.2f, p_ + HXPointFromMetres(0, 5.5f)), 3),
             elasticOut(QKMoveTo::actionWithDurationPosition(0.8f, p_ + HXPointFromMetres(0, 4)), 0.5f),
             QKCallBlock::actionWithBlock([self, front] {
                 if (HXGrumboGraveAnimation* a = self.get()) a->reorderFake(a->leftArmFake(), front);
             }),
             QKDelayTime::actionWithDuration(0),
             QKSpawn::actionsWithArray(
                 {QKRotateTo::actionWithDurationAngle(0.2f, 0),
                  QKSequence::actionsWithArray(
                      {easeIn(quadBezierTo(0.2f, p_ + HXPointFromMetres(-3.9f, 2.715f), p_ + HXPointFromMetres(-2.9f, 0.93f)), 2),
                       elasticOut(QKMoveTo::actionWithDurationPosition(0.3f, p_ + HXPointFromMetres(-2.9f, 1.43f)), 0.5f)})}),
             QKCallBlock::actionWithBlock([self] {
                 if (HXGrumboGraveAnimation* a = self.get()) a->showRightArm();
             })})
            .get());
}

// One arc of 0.7 s, 0.3 s of settling and a pause of 0.1 s, so the head follows after 1.1 s.
void HXGrumboGraveAnimation::showRightArm() {
    WeakPtr<HXGrumboGraveAnimation> self(this);
    auto next = [self] {
        if (HXGrumboGraveAnimation* a = self.get()) a->showHead();
    };
    HXNodeDrawer* arm = rightArmFake_.get();
    if (!arm) {
        next();
        return;
    }
    const int front = graveZOrder_ + 1;
    arm->setRotation(-111);
    arm->runAction(
        QKSequence::actionsWithArray(
            {QKSpawn::actionsWithArray(
                 {QKRotateTo::actionWithDurationAngle(0.7f, 0),
                  QKSequence::actionsWithArray(
                      {easeIn(quadBezierTo(0.7f, p_ + HXPointFromMetres(1, 7), p_ + HXPointFromMetres(2.9f, 0.93f)), 2),
                       elasticOut(QKMoveTo::actionWithDurationPosition(0.3f, p_ + HXPointFromMetres(2.9f, 1.43f)), 0.5f)})}),
             QKDelayTime::actionWithDuration(0.1f), QKCallBlock::actionWithBlock(next)})
            .get());
    // Runs beside the arm's own action: dirt at 0.2 s, and at 0.55 s the arm comes to the front
    // while still in its arc. It belongs to this object and not to the arm, so stop() has to halt
    // both.
    NSObjectScheduling::runAction(
        this, QKSequence::actionsWithArray({QKDelayTime::actionWithDuration(0.2f), QKCallBlock::actionWithBlock([self] {
                                                if (HXGrumboGraveAnimation* a = self.get()) a->throwDirtBig(false);
                                            }),
                                            QKDelayTime::actionWithDuration(0.35f),
                                            QKCallBlock::actionWithBlock([self, front] {
                                                if (HXGrumboGraveAnimation* a = self.get())
                                                    a->reorderFake(a->rightArmFake(), front);
                                            })})
                  .get());
}

// The arms turn 30 degrees as if pushing, and 0.25 s later the head starts up while they spring
// back. showBody() is due at 1.5 s and does not wait for the 3 s movements to end.
void HXGrumboGraveAnimation::showHead() {
    for (auto [arm, turn] : {std::pair{leftArmFake_.get(), 30.0f}, std::pair{rightArmFake_.get(), -30.0f}})
        if (arm)
            arm->runAction(
                QKSequence::actionsWithArray({QKRotateBy::actionWithDurationAngle(0.15f, turn),
                                              QKDelayTime::actionWithDuration(0.25f),
                                              elasticOut(QKRotateBy::actionWithDurationAngle(3, -turn), 0.6f)})
                    .get());
    if (HXNodeDrawer* head = headFake_.get()) {
        NewGrumbo* g = HXCreaturesMainCharacter();
        if (g && g->isBigHeadActive()) head->setScale(1.4f);
        const float top = p_.y + 3.73f * HXPTMRatio;
        // Filled when the climb begins and read at each update, so the two blocks share them. The
        // easing takes u past 1 for a moment, which carries the head over its top before it comes
        // back; u = 1 is exactly the top.
        auto start = std::make_shared<Point>();
        auto rise = std::make_shared<float>(0.0f);
        Ptr<QKBlockAction> climb = QKBlockAction::actionWithDurationUpdateActionStartAction(
            3,
            [start, rise](Object* t, float u) {
                static_cast<QKNode*>(t)->setPosition(
                    Point(start->x + 0.5f * HXPTMRatio * std::sin(2 * kAnglePi * u), start->y + u * *rise));
            },
            [start, rise, top](Object* t, float&) {
                *start = static_cast<QKNode*>(t)->position();
                *rise = top - start->y;
            });
        head->runAction(
            QKSequence::actionsWithArray({QKDelayTime::actionWithDuration(0.25f), elasticOut(climb, 0.6f)}).get());
    }
    runSelectorAfterDelay(this, callfunc_selector(HXGrumboGraveAnimation::showBody), 1.5f);
    runSelectorAfterDelay(this, callfunc_selector(HXGrumboGraveAnimation::throwDirtSmallSpray), 0.3f);
}

// A short crouch before the jump: the head ducks 2 m in 0.15 s and then finish() runs. With no
// head to carry the callback, finish() is called at once.
void HXGrumboGraveAnimation::showBody() {
    if (NewGrumbo* g = HXCreaturesMainCharacter()) g->resetInactivity();
    if (leftArmFake_) leftArmFake_->runAction(QKRotateTo::actionWithDurationAngle(0.15f, 30).get());
    if (rightArmFake_) rightArmFake_->runAction(QKRotateTo::actionWithDurationAngle(0.15f, -30).get());
    WeakPtr<HXGrumboGraveAnimation> self(this);
    auto done = QKCallBlock::actionWithBlock([self] {
        if (HXGrumboGraveAnimation* a = self.get()) a->finish();
    });
    if (headFake_)
        headFake_->runAction(
            QKSequence::actionsWithArray({QKMoveBy::actionWithDurationPosition(0.15f, HXPointFromMetres(0, -2)), done}).get());
    else finish();
}

void HXGrumboGraveAnimation::finish() {
    if (isFinished_) return;
    NewGrumbo* g = HXCreaturesMainCharacter();
    if (g && g->body()) {
        const float P = HXPTMRatio;
        // 3.23 - 3.9875 puts the doll 0.7575 m below the earth line; the arms and legs are then
        // moved one by one.
        g->setNewPosition(b2Vec2(p_.x / P, p_.y / P + 3.23f - 3.9875f));
        // Turns a drawing's points into metres and keeps the body's own angle. The legs take the
        // arms' places 1 m lower: an arm at (-2.9, 1.43) from the line gives a leg at (-2.9,
        // 0.43). This must come before the drawings are removed.
        auto place = [P](b2Body* part, const QKNode* at, float down) {
            if (part && at) part->SetTransform(b2Vec2(at->position().x / P, at->position().y / P - down), part->GetAngle());
        };
        place(g->leftArm(), leftArmFake_.get(), 0);
        place(g->rightArm(), rightArmFake_.get(), 0);
        place(g->leftLeg(), leftArmFake_.get(), 1);
        place(g->rightLeg(), rightArmFake_.get(), 1);
        b2Body* torso = g->body();
        // Box2D lets impulses act on dynamic bodies only; this one throws the torso upwards, and
        // the joined parts follow.
        if (torso->GetType() == b2_dynamicBody) {
            torso->SetAwake(true);
            torso->ApplyLinearImpulse(b2Vec2(0, 50000), torso->GetPosition(), true);
        }
    }
    showGrumbo();
    removeFakeGrumboParts();
    throwDirtBig(true);
    isFinished_ = true;
    // Told last, with isFinished_ already set, so a stop() made from the delegate leaves the doll
    // where it landed.
    if (delegate_) delegate_->animationDidFinish();
}

// Cuts the climb short from any step without telling the delegate. The doll's position is reset
// only if the climb had not finished; after finish() it stays where it is.
void HXGrumboGraveAnimation::stop() {
    if (!isFinished_)
        if (NewGrumbo* g = HXCreaturesMainCharacter()) g->resetPosition();
    isFinished_ = true;
    NSObjectScheduling::stopAllActions(this);
    for (HXNodeDrawer* d : {headFake_.get(), leftArmFake_.get(), rightArmFake_.get()})
        if (d) d->stopAllActions();
    showGrumbo();
    removeFakeGrumboParts();
    HXAudioPlayer::sharedPlayer()->stopSound(kEscapeSound);
}

void HXGrumboGraveAnimation::throwDirtBig(bool big) {
    Ptr<QKParticleSystem> s = HXParticleSystemsCache::systemWithFileZOrder(big ? kDirtLarge : kDirtSmall, graveZOrder_ + 1);
    if (!s) return;
    // Counts only the sprays for which a particle system was found.
    ++sprays_;
    s->setPosition(Point(p_.x, p_.y + 1.86f * HXPTMRatio));
    s->setAutoRemoveOnFinish(true);
    s->resetSystem();
}

// The drawings are detached but the pointers stay set, so the accessors still return them
// afterwards and reorderFake() has to check for a parent.
void HXGrumboGraveAnimation::removeFakeGrumboParts() {
    for (Ptr<HXNodeDrawer>* d : {&headFake_, &leftArmFake_, &rightArmFake_})
        if (*d) {
            (*d)->stopAllActions();
            (*d)->removeFromParentWithCleanup();
        }
}
