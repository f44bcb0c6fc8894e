/*
 * Builds timed rotations, moves and scalings for the separate body parts of a T. rex and starts
 * them on the nodes passed in. Tables of duration and target become sequences, and parts stay in
 * step because their durations add up alike, such as 1.9*s for a walking or running step.
 * Callbacks inside the thigh, jaw and body sequences tell the delegate when to play sounds, show
 * effects or change state, which leads from the first scream through SecondScream, StartAttack,
 * Attack and ScreamAfterAttack to WalkAway. Tagged jaw and body actions serve as clocks when a
 * scream or lunge is cut short.
 */
#include "items/creatures/HXTRexAnimation.h"

#include <algorithm>

#include "engine/HXWorldGlobals.h"
#include "engine/QKActionCamera.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKActionIntervalAdded.h"
#include "platform/Clock.h"

using Keys = HXTRexAnimation::Keys;
using Action = Ptr<QKFiniteTimeAction>;

namespace {
Action sequenceOf(const std::vector<Action>& parts) { return QKSequence::actionsWithArray(parts); }
Action spawnOf(const std::vector<Action>& parts) { return QKSpawn::actionsWithArray(parts); }
Action holdFor(float d) { return QKDelayTime::actionWithDuration(d); }
Action rotateToAngle(float d, float v) { return QKRotateTo::actionWithDurationAngle(d, v); }
// Positions are given in metres and converted to points here, so callers that start from a node
// position in points must divide first.
Action moveToMetres(float d, float x, float y) { return QKMoveTo::actionWithDurationPosition(d, Point(HXPointsFromMetres(x), HXPointsFromMetres(y))); }
// A missing part is skipped silently, so a creature with fewer nodes still animates the ones it
// has.
void runOnTRexPart(QKNode* part, const Action& a) {
    if (part && a) part->runAction(a.get());
}
void append(std::vector<Action>& to, const std::vector<Action>& more) { to.insert(to.end(), more.begin(), more.end()); }
// s stretches time: it multiplies durations, so a larger s gives a slower animation. A key {0.3f,
// 7} with s = 2 takes 0.6 to reach 7.
std::vector<Action> rotationSteps(const Keys& keys, float s) {
    std::vector<Action> out;
    for (const auto& k : keys) out.push_back(rotateToAngle(k.d * s, k.v));
    return out;
}

// ---- the tables ------------------------------------------------------------------------------
const Keys kBodyWalkMoves{{1, 7.4f}, {0.3f, 7.1f}, {0.2f, 6.0f}, {0.2f, 6.6f}, {0.2f, 6.4f}};
// A key holds the time since the previous key, not since the start, and then the target to reach.
// The five durations add up to 1 + 0.3 + 0.2 + 0.2 + 0.2 = 1.9. These turns are paired by index
// with kBodyWalkMoves, so both tables need the same length and the same durations.
const Keys kBodyWalkTurns{{1, -2}, {0.3f, -8}, {0.2f, -16}, {0.2f, -10}, {0.2f, -12}};
const Keys kBodyStepScale{{1.3f, 1.05f}, {0.6f, 1.0f}};
const Keys kBodyRunScale{{0.95f, 1.05f}, {0.95f, 1.0f}};
const Keys kNeckWalk{{1, 0}, {0.4f, 4}, {0.5f, -4}};
const Keys kNeckRun{{1, -6}, {0.4f, -2}, {0.5f, -10}};
const Keys kTailTurns{{0.15f, 1}, {0.15f, -0.5f}, {0.8f, 3}, {0.4f, -3}, {0.2f, 2}, {0.2f, -1.5f}};

// The last value of a leg or arm table is also a marker: the next walking step reads the part's
// angle to tell which half comes next. The thigh ends this table at -10 and the forward one at 30,
// and the test is for above 0. Change a last value here and the matching threshold in the step
// method has to still lie between the two ends.
const Keys kThighBack{{1, 15}, {0.3f, 0}, {0.2f, -13}, {0.2f, -8}, {0.2f, -10}};
// The forward walking swing is split in two tables so that the foot-down callbacks can go between
// them, at 0.5 + 0.8 + 0.2 = 1.5 of the 1.9.
const Keys kThighForwardSwing{{0.5f, -15}, {0.8f, 40}, {0.2f, 34}};
const Keys kThighForwardLanding{{0.2f, 28}, {0.2f, 30}};
// Same heights and times as kBodyWalkMoves, which keeps the thighs level with the body as it rises
// and falls during a walking step. Edit the two together.
const Keys kThighWalkBob{{1, 7.4f}, {0.3f, 7.1f}, {0.2f, 6.0f}, {0.2f, 6.6f}, {0.2f, 6.4f}};
const Keys kThighRunBack{{0.475f, 15}, {0.475f, 0}, {0.475f, -15}, {0.475f, -20}};
const Keys kThighRunForward{{0.95f, 10}, {0.475f, 40}, {0.475f, 30}};
const Keys kThighRunBob{{0.95f, 7.8f}, {0.475f, 9.0f}, {0.475f, 6.4f}};
const Keys kShankBack{{1, 35}, {0.3f, 27}, {0.2f, 10}, {0.2f, 20}, {0.2f, 15}};
const Keys kShankForward{{1, -5}, {0.3f, 15}, {0.2f, 14}, {0.2f, 30}, {0.2f, 25}};
const Keys kShankRunBack{{0.475f, 35}, {0.475f, 27}, {0.475f, 0}, {0.475f, -3}};
const Keys kShankRunForward{{0.95f, -6}, {0.475f, 15}, {0.475f, 25}};
const Keys kFootBack{{1, -40}, {0.3f, -30}, {0.2f, 0}, {0.2f, -21}, {0.2f, -12}};
const Keys kFootForward{{1, 30}, {0.3f, 10}, {0.2f, -27}, {0.2f, -32}, {0.2f, -30}};
const Keys kFootRunBack{{0.475f, -40}, {0.475f, -30}, {0.475f, 20}, {0.475f, 25}};
const Keys kFootRunForward{{0.95f, 30}, {0.475f, 10}, {0.475f, -30}};
const Keys kToesBack{{1, -10}, {0.3f, 0}, {0.2f, 0}, {0.2f, 8}, {0.2f, 4}};
const Keys kToesForward{{1, -140}, {0.3f, -100}, {0.2f, -16}, {0.2f, -21}, {0.2f, -20}};
// Both running toe tables end below 0, at -100 and -20, so the sign of the toes' own angle cannot
// tell the halves apart; the running methods look at the thigh instead.
const Keys kToesRunBack{{0.475f, -10}, {0.475f, 0}, {0.475f, -70}, {0.475f, -100}};
const Keys kToesRunForward{{0.95f, -140}, {0.475f, -90}, {0.475f, -20}};

const Keys kShoulderBack{{0.2f, 2}, {1.1f, -1}, {0.2f, -3.5f}, {0.2f, 1}, {0.2f, -2.5f}};
const Keys kShoulderForward{{0.2f, 0}, {1.1f, 1}, {0.2f, -1.5f}, {0.2f, 3}, {0.2f, 0.5f}};
const Keys kForearmBack{{0.2f, -31}, {1.1f, -31}, {0.2f, -26}, {0.2f, -35}, {0.2f, -28}};
const Keys kForearmForward{{0.2f, -33}, {1.1f, -29}, {0.2f, -24}, {0.2f, -33}, {0.2f, -26}};
const Keys kLeftHandBack{{0.2f, 12}, {1.1f, 15}, {0.2f, 20}, {0.2f, 14}, {0.2f, 18}};
const Keys kLeftHandForward{{0.2f, 13}, {1.1f, 14}, {0.2f, 19}, {0.2f, 10}, {0.2f, 17}};
const Keys kRightHandBack{{0.2f, -16}, {1.1f, -15}, {0.2f, -10}, {0.2f, -19}, {0.2f, -12}};
const Keys kRightHandForward{{0.2f, -17}, {1.1f, -14}, {0.2f, -9}, {0.2f, -18}, {0.2f, -11}};

const Keys kBodyFirstScreamTurns{{1.2f, 2},    {0.3f, -16}, {0.3f, -16}, {0.2f, -13}, {0.2f, -14}, {0.1f, -13},
                                 {0.2f, -15}, {0.2f, -13}, {0.2f, -14}, {0.2f, -12}, {0.3f, -10}};
const Keys kBodySecondScreamTurns{{1.2f, -4},  {0.4f, -35}, {0.3f, -32}, {0.2f, -34}, {0.2f, -31}, {0.1f, -33},
                                  {0.2f, -30}, {0.2f, -32}, {0.2f, -29}, {0.2f, -31}, {0.3f, -10}};
const Keys kScreamScale{{1.5f, 1.05f}, {1.5f, 1.0f}};
const Keys kBodyAfterAttackTurns{{0.5f, 2}, {0.2f, 0}, {0.2f, 2}, {0.2f, 0}, {0.2f, 2}, {0.2f, 0},
                                 {0.2f, 2}, {0.2f, 0}, {0.2f, 2}, {0.2f, 0}, {0.6f, -10}};
const Keys kNeckFirstScream{{1.3f, 5}, {0.3f, -3}, {0.3f, 0}};
const Keys kNeckSecondScream{{1.25f, 5}, {0.3f, -3}, {0.3f, 0}};
const Keys kNeckAfterAttack{{0.55f, 3}, {0.2f, 1}, {0.2f, 3}, {0.2f, 1}, {0.2f, 3},
                            {0.2f, 1},  {0.2f, 3}, {0.2f, 1}, {0.55f, 0}};
const Keys kHeadAfterAttackTurns{{0.5f, 50}, {0.2f, 44}, {0.2f, 49}, {0.2f, 44}, {0.2f, 50},
                                 {0.2f, 45}, {0.2f, 49}, {0.2f, 43}, {0.6f, 0}};
// The scream shakes are cut in two parts because the delegate is told setGrumboIsFear between
// them. Four shakes put that call 0.4*s after the jaw is fully open, and the six of the second
// scream put it at 0.6*s.
const Keys kJawScreamShakes4{{0.1f, -28}, {0.1f, -32}, {0.1f, -28}, {0.1f, -32}};
const Keys kJawScreamShakes6{{0.1f, -28}, {0.1f, -32}, {0.1f, -28}, {0.1f, -32}, {0.1f, -28}, {0.1f, -32}};
const Keys kJawScreamFading{{0.1f, -29}, {0.1f, -31}, {0.1f, -28}, {0.1f, -30}, {0.1f, -27},
                            {0.1f, -29}, {0.1f, -26}, {0.1f, -28}, {0.1f, -25}, {0.1f, -27}};
const Keys kJawAfterAttackShakes{{0.1f, -28}, {0.1f, -32}, {0.1f, -28}, {0.1f, -32}, {0.1f, -29},
                                 {0.1f, -31}, {0.1f, -28}, {0.1f, -30}, {0.1f, -27}, {0.1f, -29},
                                 {0.1f, -26}, {0.1f, -28}, {0.1f, -25}, {0.1f, -27}};
const Keys kJawAfterAttackClosing{{0.1f, -22}, {0.1f, -24}, {0.1f, -18}, {0.3f, 0}};
const Keys kTailSecondScreamTurns{{0.25f, 1.5f}, {0.2f, -1.5f}, {0.2f, 2.5f}, {0.2f, -2},
                                  {0.2f, 1.5f},  {0.2f, -2.5f}, {0.2f, 1.5f}, {0.15f, 0}};
const Keys kNeckLunge{{1, 5}, {0.5f, -20}};

const Keys kShoulderAttack{{0.3f, -3}, {0.3f, 4}, {0.3f, -1}, {0.3f, 2}, {0.3f, 1}};
const Keys kForearmAttack{{0.3f, -25}, {0.3f, -32}, {0.3f, -27}, {0.3f, -30}, {0.3f, -29}};
const Keys kLeftHandAttack{{0.3f, 22}, {0.3f, 8}, {0.3f, 18}, {0.3f, 12}, {0.3f, 14}};
const Keys kRightHandAttack{{0.3f, -22}, {0.3f, -8}, {0.3f, -18}, {0.3f, -12}, {0.3f, -14}};

// Four rounds of an arm part's five-step attack cycle.
Action armAttack(const Keys& cycle, float s) {
    // One cycle is 5 * 0.3 = 1.5, so the arms move for 6.0*s, a little longer than the 5.3*s of
    // the body's attack.
    return QKRepeat::actionWithActionTimes(HXTRexAnimation::rotations(cycle, s).get(), 4);
}
// The pupil jumps to its place when the sequence reaches this step rather than gliding there. The
// block holds a strong reference, so the node outlives the pending action, and a null pupil makes
// the step do nothing.
Action pupilTo(QKNode* pupil, float x, float y) {
    Ptr<QKNode> keep(pupil);
    return QKCallBlock::actionWithBlock([keep, x, y] {
        if (keep) keep->setPosition(Point(HXPointsFromMetres(x), HXPointsFromMetres(y)));
    });
}
}  // namespace

// ---- the builder's pieces ---------------------------------------------------------------------

Action HXTRexAnimation::rotations(const Keys& keys, float s) { return sequenceOf(rotationSteps(keys, s)); }

// x is repeated in each key because the move sets a whole position; passing the part's present x
// keeps it from sliding sideways.
Action HXTRexAnimation::movesY(const Keys& keys, float x, float s) {
    std::vector<Action> out;
    for (const auto& k : keys) out.push_back(moveToMetres(k.d * s, x, k.v));
    return sequenceOf(out);
}

Action HXTRexAnimation::scales(const Keys& keys, float s) {
    std::vector<Action> out;
    for (const auto& k : keys) out.push_back(QKScaleTo::actionWithDurationScale(k.d * s, k.v));
    return sequenceOf(out);
}

// Gives a height in metres for progress f, by straight lines between the points of kF and kB.
// Halfway between 0.63 and 0.84, at f = 0.735, it gives -0.15 + 0.45 * 0.5 = 0.075. It is 0 at
// both ends, so a bobbing follow can be joined to a plain one without a jump.
float HXTRexAnimation::walkingBob(float f) {
    static constexpr float kF[] = {0, 0.63f, 0.84f, 0.94f, 1};
    static constexpr float kB[] = {0, -0.15f, 0.30f, -0.10f, 0};
    // Written as a negated test so that a NaN also gives 0. Progress above 1 passes through the
    // loop and gives 0 as well.
    if (!(f > 0)) return 0;
    for (int i = 1; i < 5; ++i)
        if (f <= kF[i]) return kB[i - 1] + (kB[i] - kB[i - 1]) * (f - kF[i - 1]) / (kF[i] - kF[i - 1]);
    return 0;
}

Point HXTRexAnimation::neckTipInWorld(QKNode* neck) {
    return neck ? neck->convertToWorldSpace(Point(HXPointsFromMetres(kNeckTipX), HXPointsFromMetres(kNeckTipY))) : Point();
}

// The neck tip is worked out in world space and turned back into the space of the head's parent,
// so the head need not be a child of the neck. dx and dy are world offsets in points. A head
// without a parent gets a default Point.
void HXTRexAnimation::putHeadOnNeck(QKNode* head, QKNode* neck, float dx, float dy) {
    if (!head) return;
    const Point n = neckTipInWorld(neck);
    QKNode* parent = head->parent();
    head->setPosition(parent ? parent->convertToNodeSpace(Point(n.x + dx, n.y + dy)) : Point());
}

// Re-places the head at each update, because the neck tip moves with the neck's and body's own
// actions. The strong reference keeps the neck alive as long as the action exists.
Action HXTRexAnimation::headFollow(QKNode* neck, float d, bool bob) {
    Ptr<QKNode> keepNeck(neck);
    return QKBlockAction::actionWithDurationUpdateActionStartAction(
        std::max(d, 0.0f),
        [keepNeck, bob](Object* target, float f) {
            putHeadOnNeck(qkActionTargetNode(target), keepNeck.get(), 0, bob ? HXPointsFromMetres(walkingBob(f)) : 0);
        },
        nullptr);
}

// Like headFollow, but starts from wherever the head is and removes the gap smoothly. It is used
// after attack moves, which leave the head above or below the neck tip.
Action HXTRexAnimation::settlingHeadFollow(QKNode* neck, float d) {
    Ptr<QKNode> keepNeck(neck);
    // The start block writes the gap and the update block reads it, so they share one Point
    // through the shared pointer; a plain captured value would give them separate copies.
    auto offset = std::make_shared<Point>();
    return QKBlockAction::actionWithDurationUpdateActionStartAction(
        d,
        [keepNeck, offset](Object* target, float f) {
            // The gap shrinks over the first 30 percent of the time: k is 1 at f = 0, 0.5 at f =
            // 0.15 and 0 from f = 0.3 on.
            const float k = f < 0.3f ? (0.3f - f) / 0.3f : 0;
            putHeadOnNeck(qkActionTargetNode(target), keepNeck.get(), k * offset->x, k * offset->y);
        },
        [keepNeck, offset](Object* target, float&) {
            // Measured when the action starts, not when it is built, since by then earlier steps
            // of the sequence have moved both head and neck.
            QKNode* head = qkActionTargetNode(target);
            if (!head) return;
            QKNode* parent = head->parent();
            const Point world = parent ? parent->convertToWorldSpace(head->position()) : head->position();
            const Point n = neckTipInWorld(keepNeck.get());
            *offset = Point(world.x - n.x, world.y - n.y);
        });
}

// Gives 0 both for an action that has just begun and for one that is not there, so callers treat a
// missing action as a phase with its full time ahead.
float HXTRexAnimation::elapsedOfTag(QKNode* part, int tag) {
    if (!part) return 0;
    auto* a = dynamic_cast<QKActionInterval*>(part->getActionByTag(tag));
    return a ? a->elapsed() : 0;
}

// The delegate is read when the action is built; a later change of delegate_ does not reach
// sequences already made. If the delegate is also an Object, keep holds it until the action goes
// away. Otherwise keep is null and the delegate itself has to outlive the action. Without a
// delegate the step does nothing.
Action HXTRexAnimation::call(void (HXTrexAnimationDelegate::*method)()) {
    HXTrexAnimationDelegate* d = delegate_;
    Ptr<Object> keep(dynamic_cast<Object*>(d));
    return QKCallBlock::actionWithBlock([d, keep, method] {
        if (d) (d->*method)();
    });
}

Action HXTRexAnimation::callWithState(const char* state) {
    HXTrexAnimationDelegate* d = delegate_;
    Ptr<Object> keep(dynamic_cast<Object*>(d));
    // The text is copied, so the caller's buffer need not last until the action runs. A null state
    // is not allowed, as std::string cannot be built from it.
    std::string name(state);
    return QKCallBlock::actionWithBlock([d, keep, name] {
        if (d) d->setStateWithString(name);
    });
}

Action HXTRexAnimation::callWithSpeed(void (HXTrexAnimationDelegate::*method)(float), float s) {
    HXTrexAnimationDelegate* d = delegate_;
    Ptr<Object> keep(dynamic_cast<Object*>(d));
    return QKCallBlock::actionWithBlock([d, keep, method, s] {
        if (d) (d->*method)(s);
    });
}

Action HXTRexAnimation::callWithNode(QKNode* node) {
    HXTrexAnimationDelegate* d = delegate_;
    Ptr<Object> keep(dynamic_cast<Object*>(d));
    // Held weakly, unlike the delegate: a step waiting in one leg part's sequence does not keep
    // another part alive.
    WeakPtr<QKNode> weak(node);
    return QKCallBlock::actionWithBlock([d, keep, weak] {
        if (d) d->showDustUnderLeg(weak.get());
    });
}

void HXTRexAnimation::runHalfCycle(QKNode* part, const Keys& first, const Keys& second, bool takeFirst, float s) {
    runOnTRexPart(part, rotations(takeFirst ? first : second, s));
}

// ---- walk and run --------------------------------------------------------------------------------

void HXTRexAnimation::stepAnimationForTRexWithDirectionWithSpeed(QKNode* trex, int dir, float s) {
    auto by = [dir](float d, float x) { return Action(QKMoveBy::actionWithDurationPosition(d, Point(HXPointsFromMetres(x * dir), 0))); };
    // The creature covers 3 + 3 + 1.5 = 7.5 metres in the first 1.5*s and then stands for 0.4*s,
    // which is when the forward thigh has come down. dir multiplies the distance, so 1 and -1 give
    // the two directions.
    runOnTRexPart(trex, sequenceOf({by(1 * s, 3), by(0.3f * s, 3), by(0.2f * s, 1.5f), holdFor(0.4f * s)}));
}

void HXTRexAnimation::stepRunningAnimationForTRexWithDirectionWithSpeed(QKNode* trex, int dir, float s) {
    auto by = [dir](float d, float x) { return Action(QKMoveBy::actionWithDurationPosition(d, Point(HXPointsFromMetres(x * dir), 0))); };
    // A running step takes the same 1.9*s as a walking one but covers 8 + 15 = 23 metres.
    runOnTRexPart(trex, sequenceOf({by(0.95f * s, 8), by(0.95f * s, 15)}));
}

void HXTRexAnimation::stepAnimationForBodyWithSpeed(QKNode* body, float s) {
    std::vector<Action> steps;
    // Height and angle are started together key by key. The loop counts over kBodyWalkMoves and
    // uses the same index in kBodyWalkTurns.
    for (size_t i = 0; i < kBodyWalkMoves.size(); ++i)
        steps.push_back(spawnOf({moveToMetres(kBodyWalkMoves[i].d * s, kBodyX, kBodyWalkMoves[i].v),
                               rotateToAngle(kBodyWalkTurns[i].d * s, kBodyWalkTurns[i].v)}));
    runOnTRexPart(body, spawnOf({sequenceOf(steps), scales(kBodyStepScale, s)}));
}

void HXTRexAnimation::stepRunningAnimationForBodyWithSpeed(QKNode* body, float s) {
    Action up = spawnOf({moveToMetres(0.95f * s, kBodyX, 7.8f), rotateToAngle(0.95f * s, -10)});
    Action bounce = spawnOf({sequenceOf({moveToMetres(0.475f * s, kBodyX, 9.0f), moveToMetres(0.475f * s, kBodyX, 6.0f)}), rotateToAngle(0.95f * s, -14)});
    runOnTRexPart(body, spawnOf({sequenceOf({up, bounce}), scales(kBodyRunScale, s)}));
}

void HXTRexAnimation::stepAnimationForNeckWithSpeed(QKNode* neck, float s) { runOnTRexPart(neck, rotations(kNeckWalk, s)); }
void HXTRexAnimation::stepRunningAnimationForNeckWithSpeed(QKNode* neck, float s) { runOnTRexPart(neck, rotations(kNeckRun, s)); }

// q is the time of one quarter before scaling, so the swing lasts 4 * q * s: with q = 0.475 that
// is 1.9*s, one step.
Action HXTRexAnimation::tailDepthSwing(float q, float s) {
    // Each quarter swings the eye by 15 degrees about the Z axis; the second and fourth are the
    // first and third played backwards in time (from the far angle back to 0).
    auto orbit = [q, s](float from, float by) {
        return Action(QKOrbitCamera::actionWithDurationRadiusDeltaRadiusAngleZDeltaAngleZAngleXDeltaAngleX(q * s, 2, 0, from, by, 0, 0));
    };
    return sequenceOf({orbit(0, 15), orbit(15, -15), orbit(0, -15), orbit(-15, 15)});
}

void HXTRexAnimation::stepAnimationForTailWithSpeed(QKNode* tail, float s) {
    runOnTRexPart(tail, spawnOf({tailDepthSwing(0.475f, s), rotations(kTailTurns, s)}));
}

void HXTRexAnimation::stepAnimationForHeadWithNeckWithSpeed(QKNode* head, QKNode* neck, float s) {
    runOnTRexPart(head, spawnOf({headFollow(neck, 1.9f * s, true), rotateToAngle(1.9f * s, 0)}));
}

void HXTRexAnimation::stepRunningAnimationForHeadWithNeckWithSpeed(QKNode* head, QKNode* neck, float s) {
    runOnTRexPart(head, spawnOf({headFollow(neck, 1.9f * s, false), rotateToAngle(1.9f * s, 10)}));
}

void HXTRexAnimation::stepAnimationForJawWithSpeed(QKNode* jaw, float s) {
    // The random angles are drawn once, when the step is built, so successive steps differ. They
    // lie in -6 to -2, 1.5 to 4.5, -3 to -1 and 0.5 to 1.5, a wobble that dies down as the step
    // ends.
    runOnTRexPart(jaw, sequenceOf({holdFor(1.1f * s), rotateToAngle(0.2f * s, 2 * Random::minusOneToOne() - 4), rotateToAngle(0.2f * s, 1.5f * Random::minusOneToOne() + 3),
                  rotateToAngle(0.2f * s, Random::minusOneToOne() - 2), rotateToAngle(0.2f * s, 0.5f * Random::minusOneToOne() + 1)}));
}

// Shake, sound and dust come after 1.5*s, when the thigh has swung forward, and the landing keys
// fill the last 0.4*s. checkTRexLocation comes at the very end, so the delegate hears of it once
// the step's moves have had their 1.9*s.
Action HXTRexAnimation::stepForwardAnimationForThingWithFingersWithSpeed(QKNode* fingers, float s) {
    std::vector<Action> steps = rotationSteps(kThighForwardSwing, s);
    append(steps, {call(&HXTrexAnimationDelegate::shakeScreen), call(&HXTrexAnimationDelegate::playStepSound), callWithNode(fingers)});
    append(steps, rotationSteps(kThighForwardLanding, s));
    steps.push_back(call(&HXTrexAnimationDelegate::checkTRexLocation));
    return sequenceOf(steps);
}

Action HXTRexAnimation::stepRunningForwardAnimationForThingWithFingersWithSpeed(QKNode* fingers, float s) {
    std::vector<Action> steps = rotationSteps(kThighRunForward, s);
    // The running swing has no landing keys, so the foot-down callbacks and the location check
    // come together at 1.9*s.
    append(steps, {call(&HXTrexAnimationDelegate::shakeScreen), call(&HXTrexAnimationDelegate::playStepSound), callWithNode(fingers),
                   call(&HXTrexAnimationDelegate::checkTRexLocation)});
    return sequenceOf(steps);
}

void HXTRexAnimation::stepAnimationForThingWithFingersWithSpeed(QKNode* thing, QKNode* fingers, float s) {
    if (!thing) return;
    // The thigh's own angle picks the half: a thigh left at 30 goes back and one left at -10 comes
    // forward. Two legs keep alternating provided they start on opposite sides of 0. Since the
    // forward half carries the callbacks, the step sound plays once per step and not once per leg.
    Action half = thing->rotation() > 0 ? rotations(kThighBack, s) : stepForwardAnimationForThingWithFingersWithSpeed(fingers, s);
    // position() is in points and movesY expects metres, hence the division by HXPTMRatio.
    runOnTRexPart(thing, spawnOf({half, movesY(kThighWalkBob, thing->position().x / HXPTMRatio, s)}));
}

void HXTRexAnimation::stepRunningAnimationForThingWithFingersWithSpeed(QKNode* thing, QKNode* fingers, float s) {
    if (!thing) return;
    Action half = thing->rotation() > 0 ? rotations(kThighRunBack, s) : stepRunningForwardAnimationForThingWithFingersWithSpeed(fingers, s);
    runOnTRexPart(thing, spawnOf({half, movesY(kThighRunBob, thing->position().x / HXPTMRatio, s)}));
}

void HXTRexAnimation::stepAnimationForShankWithSpeed(QKNode* p, float s) {
    // The walking halves end at 15 and 25, so 20 separates them: after 25 the back keys run, after
    // 15 the forward keys. The foot and toe tests below work the same way with their own end
    // values.
    if (p) runHalfCycle(p, kShankBack, kShankForward, p->rotation() > 20, s);
}
void HXTRexAnimation::stepAnimationForFootWithSpeed(QKNode* p, float s) {
    if (p) runHalfCycle(p, kFootBack, kFootForward, p->rotation() < -20, s);
}
void HXTRexAnimation::stepAnimationForFingersWithSpeed(QKNode* p, float s) {
    if (p) runHalfCycle(p, kToesBack, kToesForward, p->rotation() < 0, s);
}
// In a run the thigh's angle chooses the half for shank, foot and toes, so the leg cannot fall out
// of step with itself. The angle is read at the call, so call these while the thigh still stands
// where its last step ended. Without a thigh the forward keys are used.
void HXTRexAnimation::stepRunningAnimationForShankWithThingWithSpeed(QKNode* p, QKNode* thing, float s) {
    runHalfCycle(p, kShankRunBack, kShankRunForward, thing && thing->rotation() > 0, s);
}
void HXTRexAnimation::stepRunningAnimationForFootWithThingWithSpeed(QKNode* p, QKNode* thing, float s) {
    runHalfCycle(p, kFootRunBack, kFootRunForward, thing && thing->rotation() > 0, s);
}
void HXTRexAnimation::stepRunningAnimationForFingersWithThingWithSpeed(QKNode* p, QKNode* thing, float s) {
    runHalfCycle(p, kToesRunBack, kToesRunForward, thing && thing->rotation() > 0, s);
}
void HXTRexAnimation::stepAnimationForShoulderWithSpeed(QKNode* p, float s) {
    if (p) runHalfCycle(p, kShoulderBack, kShoulderForward, p->rotation() > 0, s);
}
void HXTRexAnimation::stepAnimationForForearmWithSpeed(QKNode* p, float s) {
    // The halves end at -28 and -26, only 2 degrees apart, so the threshold leaves a margin of 1
    // degree on either side.
    if (p) runHalfCycle(p, kForearmBack, kForearmForward, p->rotation() > -27, s);
}
void HXTRexAnimation::stepAnimationForLeftHandWithSpeed(QKNode* p, float s) {
    // For the hands the forward table is the first choice: the back half ends at 18, above 17.5,
    // and leads to forward, which ends at 17 and leads to back.
    if (p) runHalfCycle(p, kLeftHandForward, kLeftHandBack, p->rotation() > 17.5f, s);
}
void HXTRexAnimation::stepAnimationForRightHandWithSpeed(QKNode* p, float s) {
    if (p) runHalfCycle(p, kRightHandForward, kRightHandBack, p->rotation() < -11.5f, s);
}

// ---- screams ---------------------------------------------------------------------------------------

void HXTRexAnimation::screamFirstAnimationForBodyWithSpeed(QKNode* body, float s) {
    // The scream starts with the heights of a normal walking step, so a step's rise and fall is
    // played out in the first 1.9*s before the body stays at one height.
    Action moves = sequenceOf({movesY(kBodyWalkMoves, kBodyX, s), holdFor(1.1f * s)});
    runOnTRexPart(body, spawnOf({moves, rotations(kBodyFirstScreamTurns, s), scales(kScreamScale, s)}));
}

void HXTRexAnimation::screamSecondAnimationForBodyWithSpeed(QKNode* body, float s) {
    Action moves = sequenceOf({movesY(kBodyWalkMoves, kBodyX, s), holdFor(1.6f * s)});
    runOnTRexPart(body, spawnOf({moves, rotations(kBodySecondScreamTurns, s), scales(kScreamScale, s)}));
}

void HXTRexAnimation::screamAnimationAfterAttackForBodyWithSpeed(QKNode* body, float s) {
    runOnTRexPart(body, rotations(kBodyAfterAttackTurns, s));
}

void HXTRexAnimation::screamFirstAnimationForNeckWithSpeed(QKNode* neck, float s) { runOnTRexPart(neck, rotations(kNeckFirstScream, s)); }
void HXTRexAnimation::screamSecondAnimationForNeckWithSpeed(QKNode* neck, float s) { runOnTRexPart(neck, rotations(kNeckSecondScream, s)); }
void HXTRexAnimation::screamAnimationAfterAttackForNeckWithSpeed(QKNode* neck, float s) {
    runOnTRexPart(neck, rotations(kNeckAfterAttack, s));
}

void HXTRexAnimation::screamFirstAnimationForHeadWithNeckWithPupilWithSpeed(QKNode* head, QKNode* neck, QKNode* pupil, float s) {
    // The head bobs during the 1.9*s step and then just sits on the neck tip. The bob is 0 at its
    // end, so the change does not show.
    Action follow = sequenceOf({headFollow(neck, 1.9f * s, true), headFollow(neck, 1.3f * s, false)});
    // The pupil moves at 1.2*s, as the head begins to rear from -5 to 20, which is also when the
    // jaw of the first scream starts to open.
    Action turns = sequenceOf({rotateToAngle(1.2f * s, -5), pupilTo(pupil, 4.3f, 4.4f), rotateToAngle(0.3f * s, 20), rotateToAngle(1.3f * s, 0)});
    runOnTRexPart(head, spawnOf({follow, turns}));
}

void HXTRexAnimation::screamSecondAnimationForHeadWithNeckWithPupilWithSpeed(QKNode* head, QKNode* neck, QKNode* pupil, float s) {
    Action follow = sequenceOf({headFollow(neck, 1.9f * s, true), headFollow(neck, 1.6f * s, false)});
    Action turns = sequenceOf({rotateToAngle(1.2f * s, -5), pupilTo(pupil, 4.3f, 4.4f), rotateToAngle(0.3f * s, 20), rotateToAngle(2.0f * s, 0)});
    runOnTRexPart(head, spawnOf({follow, turns}));
}

void HXTRexAnimation::screamAnimationAfterAttackForHeadWithNeckWithPupilWithSpeed(QKNode* head, QKNode* neck, QKNode* pupil,
                                                                               float s) {
    std::vector<Action> turns{pupilTo(pupil, 4.25f, 4.55f)};
    append(turns, rotationSteps(kHeadAfterAttackTurns, s));
    runOnTRexPart(head, spawnOf({headFollow(neck, 2.5f * s, false), sequenceOf(turns)}));
}

void HXTRexAnimation::screamFirstAnimationForJawWithSpeed(QKNode* jaw, float s) {
    // Adds up to 1.2 + 0.3 + 0.4 + 1.0 + 0.3 = 3.2, the number the interrupt methods subtract
    // from. Change a duration here and they have to change too.
    std::vector<Action> steps{holdFor(1.2f * s), call(&HXTrexAnimationDelegate::playGrowlSound), rotateToAngle(0.3f * s, -30),
                              call(&HXTrexAnimationDelegate::showSplutterOnFirstScream)};
    append(steps, rotationSteps(kJawScreamShakes4, s));
    steps.push_back(call(&HXTrexAnimationDelegate::setGrumboIsFear));
    append(steps, rotationSteps(kJawScreamFading, s));
    // The state change is the last step, so the jaw has closed before the delegate hears
    // SecondScream. The name is matched by the delegate's setStateWithString, so it must be kept
    // the same on both sides.
    append(steps, {call(&HXTrexAnimationDelegate::hideSplutter), rotateToAngle(0.3f * s, 0), callWithState("SecondScream")});
    Action a = sequenceOf(steps);
    // elapsedOfTag finds the scream by this tag; without it the interrupts would assume the full
    // time is left and trexIsMovingForJawWithSpeed would keep returning true.
    a->setTag(kJawScreamTag);
    runOnTRexPart(jaw, a);
}

void HXTRexAnimation::screamSecondAnimationForJawWithSpeed(QKNode* jaw, float s) {
    // Runs 1.3 + 0.3 + 0.6 + 1.0 + 0.3 = 3.5 times s, the same as the second scream's head and
    // tail.
    std::vector<Action> steps{holdFor(1.3f * s), call(&HXTrexAnimationDelegate::playGrowlSound), rotateToAngle(0.3f * s, -30),
                              call(&HXTrexAnimationDelegate::showSplutterOnSecondScream)};
    append(steps, rotationSteps(kJawScreamShakes6, s));
    steps.push_back(call(&HXTrexAnimationDelegate::setGrumboIsFear));
    append(steps, rotationSteps(kJawScreamFading, s));
    append(steps, {rotateToAngle(0.3f * s, 0), call(&HXTrexAnimationDelegate::hideSplutter), callWithState("StartAttack")});
    Action a = sequenceOf(steps);
    a->setTag(kJawScreamTag);
    runOnTRexPart(jaw, a);
}

void HXTRexAnimation::screamAnimationAfterAttackForJawWithSpeed(QKNode* jaw, float s) {
    // This scream carries no tag, so the jaw-based clock does not see it. Its 2.5*s matches the
    // neck and head after the attack.
    std::vector<Action> steps{holdFor(0.2f * s), call(&HXTrexAnimationDelegate::playGrowlSound), rotateToAngle(0.3f * s, -30),
                              call(&HXTrexAnimationDelegate::showSplutterAfterAttack)};
    append(steps, rotationSteps(kJawAfterAttackShakes, s));
    steps.push_back(call(&HXTrexAnimationDelegate::hideSplutter));
    append(steps, rotationSteps(kJawAfterAttackClosing, s));
    steps.push_back(callWithState("WalkAway"));
    runOnTRexPart(jaw, sequenceOf(steps));
}

void HXTRexAnimation::screamSecondAnimationForTailWithSpeed(QKNode* tail, float s) {
    // The first swing takes the 1.9*s of the step, the second 4 * 0.4 = 1.6 beside turns that also
    // add up to 1.6, which gives 3.5 in total.
    runOnTRexPart(tail, sequenceOf({tailDepthSwing(0.475f, s), spawnOf({tailDepthSwing(0.4f, s), rotations(kTailSecondScreamTurns, s)})}));
}

// A rotation of no time leaves the part as it is; a head-follow of no time puts the head on N once.
namespace {
void settleHead(QKNode* head, QKNode* neck, float d) {
    if (!head) return;
    // The running follow and turn are dropped first, or they would go on setting the same position
    // and angle as the new ones.
    head->stopAllActions();
    if (d <= 0) HXTRexAnimation::putHeadOnNeck(head, neck, 0, 0);
    else runOnTRexPart(head, spawnOf({HXTRexAnimation::headFollow(neck, d, false), rotateToAngle(d, 0)}));
}
void turnBack(QKNode* part, float d, float angle) {
    if (!part) return;
    part->stopAllActions();
    if (d > 0) runOnTRexPart(part, rotateToAngle(d, angle));
}
}  // namespace

void HXTRexAnimation::interruptScreamAnimationForHeadWithNeckWithJawWithSpeed(QKNode* head, QKNode* neck, QKNode* jaw, float s) {
    // The head gets the time the scream had left: with s = 1 and 2.0 elapsed it settles in 1.2.
    // Call this before the jaw's interrupt, which stops the jaw's actions and with them the clock
    // read here.
    settleHead(head, neck, 3.2f * s - elapsedOfTag(jaw, kJawScreamTag));
}

void HXTRexAnimation::interruptScreamAnimationForJawWithSpeed(QKNode* jaw, float s) {
    // The elapsed time is worked out as an argument, so it is read before turnBack stops the
    // action it comes from.
    turnBack(jaw, 3.2f * s - elapsedOfTag(jaw, kJawScreamTag), 0);
}

void HXTRexAnimation::interruptScreamAnimationForBodyWithJawWithSpeed(QKNode* body, QKNode*, float s) {
    if (!body) return;
    Ptr<QKNode> keep(body);
    // Unlike the head and jaw, the body is not stopped at once: its height and scale go on while
    // it turns to -10, and what still runs is stopped after 1.9*s. The block holds its own
    // reference to the body for that late call.
    runOnTRexPart(body, sequenceOf({rotateToAngle(1.9f * s, -10), QKCallBlock::actionWithBlock([keep] { keep->stopAllActions(); })}));
}

bool HXTRexAnimation::trexIsMovingForJawWithSpeed(QKNode* jaw, float s) {
    // True during the first 1.9*s of a tagged scream, while the body still plays the step's
    // heights, and also when no such scream is running, because elapsed is then 0.
    return !(elapsedOfTag(jaw, kJawScreamTag) > 1.9f * s);
}

// ---- lunge -------------------------------------------------------------------------------------------

void HXTRexAnimation::startAttackAnimationForBodyWithSpeed(QKNode* body, float s) {
    Action moves = sequenceOf({spawnOf({moveToMetres(1 * s, kBodyX, 7.4f), rotateToAngle(1 * s, 10)}),
                        spawnOf({moveToMetres(0.3f * s, kBodyX, 7.1f), rotateToAngle(0.3f * s, -8)}),
                        spawnOf({moveToMetres(0.2f * s, kBodyX, 6.4f), rotateToAngle(0.2f * s, -16)})});
    Action a = spawnOf({moves, scales({{1, 1.05f}, {0.5f, 1.0f}}, s)});
    // The body's lunge is the clock for all three start-attack interrupts, so the tag belongs on
    // the whole spawned action.
    a->setTag(kBodyLungeTag);
    runOnTRexPart(body, a);
}

void HXTRexAnimation::startAttackAnimationForNeckWithSpeed(QKNode* neck, float s) { runOnTRexPart(neck, rotations(kNeckLunge, s)); }

void HXTRexAnimation::startAttackAnimationForHeadWithNeckWithSpeed(QKNode* head, QKNode* neck, float s) {
    runOnTRexPart(head, spawnOf({headFollow(neck, 1.5f * s, false), rotateToAngle(1.5f * s, -5)}));
}

void HXTRexAnimation::startAttackAnimationForJawWithSpeed(QKNode* jaw, float s) {
    // Opens for 1.4*s and snaps in 0.1*s, ending with the 1.5*s lunge of body, neck and head. The
    // head is torn off before the state becomes Attack.
    runOnTRexPart(jaw, sequenceOf({rotateToAngle(1.4f * s, -30), rotateToAngle(0.1f * s, -15),
                  callWithSpeed(&HXTrexAnimationDelegate::tearOffGrumboHeadWithSpeed, s), callWithState("Attack")}));
}

void HXTRexAnimation::interruptStartAttackAnimationForHeadWithNeckWithBodyWithSpeed(QKNode* head, QKNode* neck, QKNode* body,
                                                                                  float s) {
    // Subtracts from 1.9, not from the lunge's 1.5, so even at its end 0.4*s is left for settling.
    // The head and jaw interrupts should come before the body's, which stops the action they
    // measure.
    settleHead(head, neck, 1.9f * s - elapsedOfTag(body, kBodyLungeTag));
}

void HXTRexAnimation::interruptStartAttackAnimationForJawWithBodyWithSpeed(QKNode* jaw, QKNode* body, float s) {
    turnBack(jaw, 1.9f * s - elapsedOfTag(body, kBodyLungeTag), 0);
}

void HXTRexAnimation::interruptStartAttackAnimationForBodyWithSpeed(QKNode* body, float s) {
    turnBack(body, 1.9f * s - elapsedOfTag(body, kBodyLungeTag), -10);
}

// ---- attack -------------------------------------------------------------------------------------------

HXTRexAnimation::AttackTable HXTRexAnimation::drawAttackTable() {
    AttackTable t;
    for (int i = 0; i < 16; ++i) {
        // Body angles fall between -15 and 5. The head angles below alternate between about 30 and
        // about 10, give or take 5, which makes the head toss up and down on successive swings.
        t.c[i] = 10 * Random::minusOneToOne() - 5;
        t.rho[i] = (i % 2 == 0 ? 30 : 10) + 5 * Random::minusOneToOne();
    }
    return t;
}

void HXTRexAnimation::attackAnimationForBodyWithNeckWithHeadWithSpeed(QKNode* body, QKNode* neck, QKNode* head, float s) {
    // One table is drawn for body, neck and head together; separate draws would let the neck and
    // head move against the body's swings.
    const AttackTable t = drawAttackTable();
    std::vector<Action> trunk, neckSwings, heads;
    for (int i = 0; i < 16; ++i) {
        trunk.push_back(rotateToAngle(0.3f * s, t.c[i]));
        // The neck exaggerates the body's swing: a body angle of -15 gives -32.5 and one of 5
        // gives -2.5.
        neckSwings.push_back(rotateToAngle(0.3f * s, 1.5f * t.c[i] - 10));
        // For the last swing the head's height is computed from 0 instead of the random body
        // angle, so the attack ends with a known offset of -0.25 metres from the neck tip.
        heads.push_back(attackHeadMovingWithHeadWithNeckWithSpeedWithRotationWithBodyRotation(head, neck, s, t.rho[i],
                                                                                             i == 15 ? 0 : t.c[i]));
    }
    attackAnimationForBodyWithAnimationWithSpeed(body, trunk, s);
    attackAnimationForNeckWithAnimationWithSpeed(neck, neckSwings, s);
    attackAnimationForHeadWithNeckWithAnimationWithSpeed(head, neck, heads, s);
}

void HXTRexAnimation::attackAnimationForBodyWithAnimationWithSpeed(QKNode* body, const std::vector<Action>& swings, float s) {
    // The iterators below step 6 places in, so a short list would run past its end. With fewer
    // than 16 swings nothing is started, and the body then does not ask for ScreamAfterAttack
    // either.
    if (swings.size() < 16) return;
    std::vector<Action> steps(swings.begin(), swings.begin() + 6);
    // A big lunge after six swings, from 1.8*s to 2.3*s, timed with the jaw's wide opening. With
    // it the body takes 16 * 0.3 + 0.5 = 5.3.
    steps.push_back(rotateToAngle(0.5f * s, -24));
    steps.insert(steps.end(), swings.begin() + 6, swings.end());
    steps.push_back(callWithState("ScreamAfterAttack"));
    runOnTRexPart(body, sequenceOf(steps));
}

void HXTRexAnimation::attackAnimationForNeckWithAnimationWithSpeed(QKNode* neck, const std::vector<Action>& swings, float s) {
    if (swings.size() < 16) return;
    // The neck starts 0.05*s late and makes it up with a lunge of 0.45*s instead of 0.5*s, so it
    // trails the body at first and matches it from the lunge on.
    std::vector<Action> steps{holdFor(0.05f * s)};
    steps.insert(steps.end(), swings.begin(), swings.begin() + 6);
    steps.push_back(rotateToAngle(0.45f * s, -20));
    steps.insert(steps.end(), swings.begin() + 6, swings.end());
    runOnTRexPart(neck, sequenceOf(steps));
}

void HXTRexAnimation::attackAnimationForHeadWithNeckWithAnimationWithSpeed(QKNode* head, QKNode* neck,
                                                                           const std::vector<Action>& moves, float s) {
    if (moves.size() < 16) return;
    std::vector<Action> steps{holdFor(0.05f * s)};
    steps.insert(steps.end(), moves.begin(), moves.begin() + 6);
    // The six moves before this leave the head off the neck tip, so the settling follow takes it
    // back over the first 0.135*s instead of snapping it there.
    steps.push_back(spawnOf({rotateToAngle(0.45f * s, -15), settlingHeadFollow(neck, 0.45f * s)}));
    steps.insert(steps.end(), moves.begin() + 6, moves.end());
    runOnTRexPart(head, sequenceOf(steps));
}

Action HXTRexAnimation::attackHeadMovingWithHeadWithNeckWithSpeedWithRotationWithBodyRotation(QKNode* head, QKNode* neck, float s,
                                                                                             float rho, float beta) {
    (void)head;
    Ptr<QKNode> keepNeck(neck);
    // Filled by the start block and read by the update block, so both share it. It lets each move
    // begin at the height where the previous one ended.
    auto y0 = std::make_shared<float>(0);
    // The end height relative to the neck tip, from body angle beta: -15 gives 0.5 metres, -5
    // gives 0 and 5 gives -0.5.
    const float y1 = HXPointsFromMetres((-5 - beta) / 10 * 0.5f);
    Action follow = QKBlockAction::actionWithDurationUpdateActionStartAction(
        0.3f * s,
        [keepNeck, y0, y1](Object* target, float f) {
            putHeadOnNeck(qkActionTargetNode(target), keepNeck.get(), 0, *y0 + f * (y1 - *y0));
        },
        [keepNeck, y0](Object* target, float&) {
            QKNode* h = qkActionTargetNode(target);
            if (!h) return;
            QKNode* parent = h->parent();
            const Point world = parent ? parent->convertToWorldSpace(h->position()) : h->position();
            *y0 = world.y - neckTipInWorld(keepNeck.get()).y;
        });
    return spawnOf({rotateToAngle(0.3f * s, rho), follow});
}

Action HXTRexAnimation::tailRotationOnSnapWithSpeed(float s) {
    return sequenceOf({rotateToAngle(0.3f * s, 3 + Random::minusOneToOne()), rotateToAngle(0.3f * s, -3 + Random::minusOneToOne())});
}

void HXTRexAnimation::attackAnimationForTailWithSpeed(QKNode* tail, float s) {
    std::vector<Action> steps{holdFor(0.15f * s)};
    for (int i = 0; i < 3; ++i) steps.push_back(tailRotationOnSnapWithSpeed(s));
    // The tail's long turn covers the time around the lunge, from 1.95*s to 2.8*s, and the short
    // snaps resume after the pause.
    append(steps, {rotateToAngle(0.85f * s, -5), holdFor(0.15f * s)});
    for (int i = 0; i < 5; ++i) steps.push_back(tailRotationOnSnapWithSpeed(s));
    runOnTRexPart(tail, sequenceOf(steps));
}

void HXTRexAnimation::attackAnimationForJawWithSpeed(QKNode* jaw, float s) {
    // One bite takes 0.6*s and goes from the first angle to a more negative one. Bites 1 and 4,
    // the first after a pause, have the widest second angle, -35 to -15; later ones weaken until
    // bite 8 reaches just -7 to -3. From bite 7 on there is no spit.
    auto bite = [this, s](int n) {
        float open, close;
        if (n == 1 || n == 4) open = 3 * Random::minusOneToOne() - 7, close = 10 * Random::minusOneToOne() - 25;
        else if (n == 2 || n == 5) open = 2 * Random::minusOneToOne() - 5, close = 5 * Random::minusOneToOne() - 20;
        else if (n == 8) open = 4 * Random::minusOneToOne() + 2, close = 2 * Random::minusOneToOne() - 5;
        else open = 4 * Random::minusOneToOne() + 2, close = 2 * Random::minusOneToOne() - 10;
        std::vector<Action> b{rotateToAngle(0.3f * s, open), rotateToAngle(0.3f * s, close)};
        if (n <= 6) b.push_back(call(&HXTrexAnimationDelegate::showSpitOnSnap));
        return sequenceOf(b);
    };
    std::vector<Action> steps{holdFor(0.05f * s), call(&HXTrexAnimationDelegate::showSplutterOnAttack)};
    for (int n = 1; n <= 3; ++n) steps.push_back(bite(n));
    // The jaw reaches -35 at 0.05 + 1.8 + 0.45 = 2.3, together with the end of the body's and
    // neck's lunge, snaps to -5 by 2.4, and at that moment the delegate is told to tear off the
    // body.
    append(steps, {rotateToAngle(0.45f * s, -35), rotateToAngle(0.1f * s, -5),
                   callWithSpeed(&HXTrexAnimationDelegate::tearOffGrumboBodyWithSpeed, s)});
    for (int n = 4; n <= 8; ++n) steps.push_back(bite(n));
    runOnTRexPart(jaw, sequenceOf(steps));
}

void HXTRexAnimation::attackAnimationForShoulderWithSpeed(QKNode* p, float s) { runOnTRexPart(p, armAttack(kShoulderAttack, s)); }
void HXTRexAnimation::attackAnimationForForearmWithSpeed(QKNode* p, float s) { runOnTRexPart(p, armAttack(kForearmAttack, s)); }
void HXTRexAnimation::attackAnimationForLeftHandWithSpeed(QKNode* p, float s) { runOnTRexPart(p, armAttack(kLeftHandAttack, s)); }
void HXTRexAnimation::attackAnimationForRightHandWithSpeed(QKNode* p, float s) { runOnTRexPart(p, armAttack(kRightHandAttack, s)); }
