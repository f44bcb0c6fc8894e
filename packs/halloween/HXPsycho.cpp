/*
 * Runs an attacker who dashes in from one side, hacks at the main character inside a pen of two
 * static walls, then runs on out of the world. The puppet is built first, then setAnimation takes
 * it through running, attacking and leaving; an absent or knocked-out character sends it straight
 * to leaving. While the pen exists, update watches the distance, aims the eyes and feeds the axe
 * trails, whereas the limbs move by node actions, and swings and bites come from scheduled
 * selectors. Quitting running or attacking stops that state's loops and voice, so every change of
 * state has to go through setAnimation.
 */
#include "packs/halloween/HXPsycho.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "audio/JQSource.h"
#include "character/HXGrumboDamageHandler.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "damage/HXGrumboCutHandler.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "items/creatures/HXCreaturesCharacter.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

GRUMBO_REGISTER_CLASS(HXPsycho, HXGameObject);

namespace {

// Plain pointers that own nothing: the constructor adds itself and the destructor takes itself
// out, so an entry never outlives its object. Being local to the function, the list is created on
// first use.
std::vector<HXPsycho*>& psychosOnStage() {
    static std::vector<HXPsycho*> all;
    return all;
}

// A uniform draw between a and b: with a unit draw of 0.5, U(15, 30) gives 22.5.
float U(float a, float b) { return a + (b - a) * Random::unit(); }

using Action = Ptr<QKFiniteTimeAction>;
Action seq(std::initializer_list<Action> actions) { return QKSequence::actionsWithArray(std::vector<Action>(actions)); }
Action spawn(std::initializer_list<Action> actions) { return QKSpawn::actionsWithArray(std::vector<Action>(actions)); }
Action psychoMoveBy(float t, float x, float y) { return QKMoveBy::actionWithDurationPosition(t, HXPointFromMetres(x, y)); }
Action psychoMoveTo(float t, float x, float y) { return QKMoveTo::actionWithDurationPosition(t, HXPointFromMetres(x, y)); }
Action rotTo(float t, float a) { return QKRotateTo::actionWithDurationAngle(t, a); }
Action scaleTo(float t, float sx, float sy) { return QKScaleTo::actionWithDurationScaleXScaleY(t, sx, sy); }
// The cast is unchecked, here and in forever below: the action passed in has to be an interval
// action, such as a rotation or a sequence, and not an instant one such as a block call.
Action easeSineOut(const Action& a) { return QKEaseSineOut::actionWithAction(static_cast<QKActionInterval*>(a.get())); }
Ptr<QKAction> forever(const Action& a) { return QKRepeatForever::actionWithAction(static_cast<QKActionInterval*>(a.get())); }
void run(QKNode* n, const Action& a) {
    if (n) n->runAction(a.get());
}
void runForever(QKNode* n, const Action& a) {
    if (n) n->runAction(forever(a).get());
}

// The trails behind the axe blade: half height (m), length factor, colour, point on the forearm (m).
struct AxeTail {
    float halfHeight, lengthFactor;
    qkColor3B color;
    b2Vec2 point;
};
const AxeTail kAxeTails[] = {
    {0.3f, 0.7f, {228, 167, 79}, {4.4f, 0.4f}},
    {0.4f, 0.9f, {255, 40, 29}, {3.8f, 0.6f}},
    {0.2f, 0.8f, {255, 40, 29}, {3.0f, 0.8f}},
};

// Indexed by the part type that biteGrumbo records, with the torso as type 0, so the order must
// follow those types.
const char* const kPartNames[] = {"trunk", "head", "rightArm", "leftArm", "rightLeg", "leftLeg"};

// The name is drawn anew on each call, so callers store it; stopLoopedSound needs the same name
// that was started.
std::string randomVoice() { return Random::next32() % 2 ? "mad_voice_2.wav" : "mad_voice_1.wav"; }
}  // namespace

const std::vector<HXPsycho*>& HXPsycho::livePsychos() { return psychosOnStage(); }

HXPsycho::HXPsycho() {
    // Static, so the dump section is registered once, by the first instance. The callback captures
    // nothing and walks the live list each time it runs, which keeps it usable after that first
    // instance is gone.
    static const bool dump = [] {
        StateDump::addSection("psycho", [] {
            nlohmann::json all = nlohmann::json::array();
            for (const HXPsycho* p : psychosOnStage()) {
                nlohmann::json e;
                e["state"] = p->curAnimation();
                e["direction"] = p->direction();
                if (const QKNode* r = p->root()) e["position"] = {r->position().x / HXPTMRatio, r->position().y / HXPTMRatio};
                if (const b2Body* pen = p->bodyBounds()) e["pen"] = {{"x", pen->GetPosition().x}, {"kind", kPenKind}};
                else e["pen"] = nullptr;
                e["bites"] = p->bites();
                e["swings"] = p->swings();
                e["paid"] = p->paid();
                e["shakeAmplitude"] = p->shakeScreenAmplitude();
                nlohmann::json parts = nlohmann::json::array();
                for (int t : p->bittenParts()) parts.push_back(t >= 0 && t < 6 ? kPartNames[t] : "?");
                e["bitten"] = parts;
                // True only if there is at least one trail and each is both visible and still
                // attached to a parent; it turns false once stopBiteAnimation has detached them.
                bool tails = !p->axeTails().empty();
                for (const auto& t : p->axeTails()) tails = tails && t->visible() && t->parent();
                e["axeTailsShown"] = tails;
                e["removed"] = p->isPsychoRemoved();
                all.push_back(e);
            }
            return all;
        });
        return true;
    }();
    (void)dump;
    psychosOnStage().push_back(this);
}

HXPsycho::~HXPsycho() {
    psychosOnStage().erase(std::remove(psychosOnStage().begin(), psychosOnStage().end(), this), psychosOnStage().end());
    removeGrumboBounds();
    removeAxeTails();
    if (psycho_) psycho_->removeFromParentWithCleanup();
}

// ---- pure parts ----------------------------------------------------------------------------

float HXPsycho::delayForSuicide(float rootX, int dir) {
    // Time to run from rootX to 1 m beyond the edge ahead. Heading left from x = 10 that is 11 m
    // times kSecondsPerMetre; heading right the distance is counted from the world's width
    // instead.
    return dir > 0 ? (HXWorldSize.x + 1 - rootX) * kSecondsPerMetre : (rootX + 1) * kSecondsPerMetre;
}

// The angle, in radians, of the line from the target T to a point near the head, folded so that
// both directions give the same tilt. With that point 1 m above T and 1 m to its left (dir 1),
// atan2 gives 135° and the result is 45°; 1 m to its right (dir -1) it is 45° at once.
float HXPsycho::runningAim(b2Vec2 R, b2Vec2 T, int dir) {
    float a = std::atan2(R.y + 7.7667f - T.y, R.x + 3.8334f * static_cast<float>(dir) - T.x);
    if (dir == 1) a = kAnglePi - std::fabs(a);
    return a;
}

// The counterpart of runningAim for the attack, measured from a point higher up and further
// forward on the figure.
float HXPsycho::attackAim(b2Vec2 R, b2Vec2 T, int dir) {
    float a = std::atan2(R.y + 9.8167f - T.y, R.x + 6.1334f * static_cast<float>(dir) - T.x);
    if (dir == 1) a = kAnglePi - a;
    return a;
}

float HXPsycho::headBob(float l) {
    if (l < 0.105f) return l;
    if (l < 0.15f) return (0.15f - l) * 2.334f;
    if (l < 0.255f) return 0.15f - l;
    return (l - 0.3f) * 2.334f;
}

// ---- creation ------------------------------------------------------------------------------

bool HXPsycho::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!init()) return false;
    itemID_ = dict ? dict->stringValueForKeyDefaultValue("itemID", "") : "";
    isPsychoRemoved_ = false;
    curAnimation_ = kAnimationNone;
    NewGrumbo* g = HXCreaturesMainCharacter();
    grumbo_ = g;
    // Set before buildFigure, which mirrors the puppet by it: a start left of x = 0 runs right,
    // any other start runs left.
    psychoMovingDirection_ = position.x < 0 ? 1 : -1;
    buildFigure(position);
    // The pen comes before the running state because update does nothing without it, and so would
    // never notice that the target is in reach.
    if (g && !g->isKnockedOut()) {
        initGrumboBoundsAtPositionX(torsoMetres().x);
        setAnimation(kAnimationRunning);
    } else {
        setAnimation(kAnimationLeaving);
    }
    initRandomJawRotation();
    initAxeTails();
    return true;
}

Ptr<QKSprite> HXPsycho::sprite(const char* frame, QKNode* parent, int z, b2Vec2 at, Point anchor) {
    Ptr<QKSprite> s = QKSprite::spriteWithSpriteFrameName(frame);
    if (!s) {
        qkLogMissingResource(frame);
        s = make<QKSprite>();  // an empty stand-in keeps the puppet's joints
        s->initWithTextureRect(nullptr, Rect(0, 0, 0, 0));
    }
    s->setAnchorPoint(anchor);
    s->setPosition(HXPointFromMetres(at.x, at.y));
    if (parent) parent->addChildZ(s.get(), z);
    return s;
}

// Each part hangs on the one that carries it, so turning a shoulder or thigh takes the forearm or
// shin along. The position given is the joint in the parent's space, and the anchor is the point
// of the sprite that sits on it and about which it turns.
void HXPsycho::buildFigure(const b2Vec2& position) {
    psycho_ = QKNode::node();
    psycho_->setPosition(HXPointFromMetres(position.x, position.y));
    // The puppet is laid out facing right and mirrored as a whole for the other direction. That is
    // why only moves of psycho_ itself are multiplied by the direction, while limb moves and
    // angles are the same both ways.
    if (psychoMovingDirection_ == -1) psycho_->setFlipRelativeX(true);
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(psycho_.get(), kFigureZ);
    addNode(psycho_.get());
    upperBody_ = QKNode::node();
    psycho_->addChildZ(upperBody_.get(), 4);
    body_ = sprite("Psycho_body.png", upperBody_.get(), 10, {0, 0}, Point(0, 0));
    head_ = sprite("Psycho_head.png", upperBody_.get(), 11, {4.0334f, 7.7667f}, Point(0.3829f, 0.351f));
    jaw_ = sprite("Psycho_jaw.png", head_.get(), 1, {1.3f, 0.5f}, Point(0.1617f, 0.75f));
    pupil_ = sprite("Psycho_pupil.png", head_.get(), 1, {2.3f, 2.05f}, Point(0.3f, 0.5f));
    shoulderR_ = sprite("Psycho_shoulder_R.png", upperBody_.get(), 12, {1.0667f, 5.7667f}, Point(0.7196f, 0.7857f));
    forearmR_ = sprite("Psycho_forearm_R.png", shoulderR_.get(), -1, {1.0f, 0.9334f}, Point(0.68f, 0.8223f));
    leftShoulder_ = QKNode::node();
    psycho_->addChildZ(leftShoulder_.get(), 1);
    shoulderL_ = sprite("Psycho_shoulder_L.png", leftShoulder_.get(), 1, {3.1334f, 5.4334f}, Point(0.27f, 0.74f));
    forearmL_ = sprite("Psycho_forearm_L.png", shoulderL_.get(), -1, {2.2667f, 0.6f}, Point(0.125f, 0.7352f));
    thighR_ = sprite("Psycho_thigh_R.png", psycho_.get(), 3, {1.4f, 1.3f}, Point(0.647f, 0.8394f));
    shinR_ = sprite("Psycho_shin_R.png", thighR_.get(), -1, {1.2334f, 0.7667f}, Point(0.4174f, 0.9248f));
    thighL_ = sprite("Psycho_thigh_L.png", psycho_.get(), 2, {3.2f, 1.4f}, Point(0.32f, 0.8334f));
    shinL_ = sprite("Psycho_shin_L.png", thighL_.get(), -1, {1.6f, 0.9667f}, Point(0.3265f, 0.9173f));
}

b2Vec2 HXPsycho::rootMetres() const {
    return psycho_ ? b2Vec2(psycho_->position().x / HXPTMRatio, psycho_->position().y / HXPTMRatio) : b2Vec2(0, 0);
}

// Without a character or a torso body the world centre stands in, so callers get a usable target
// in either case.
b2Vec2 HXPsycho::torsoMetres() const {
    NewGrumbo* g = grumbo_.get();
    b2Body* torso = g ? g->getPartBodyForType(0) : nullptr;
    return torso ? torso->GetPosition() : b2Vec2(HXWorldCenter.x, HXWorldCenter.y);
}

// ---- the pen -------------------------------------------------------------------------------

void HXPsycho::initGrumboBoundsAtPositionX(float x) {
    // One pen at a time: a second call keeps the first pen where it is.
    if (bodyBounds_ || !HXWorld) return;
    b2BodyDef bd;
    bd.type = b2_staticBody;
    bd.position.Set(x, 0);
    bodyBounds_ = HXWorld->CreateBody(&bd);
    for (float side : {-4.5f, 4.5f}) {
        b2PolygonShape box;
        // The half sizes give each wall a width of 0.4 m and a height from y = -7 to 21. With
        // centres 4.5 m either side of x, the clear space between the walls is 8.6 m.
        box.SetAsBox(0.2f, 14, b2Vec2(side, 7), 0);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.friction = 0.2f;
        fd.density = 0;
        fd.restitution = 0;
        fd.filter.categoryBits = 1;
        fd.filter.maskBits = 0xFFFF;
        fd.filter.groupIndex = 0;
        bodyBounds_->CreateFixture(&fd);
    }
    auto* data = new GameObjectData(kGameObjectDataTypeObject, kPenKind);
    data->setHandler(this);
    HXSetBodyData(bodyBounds_, data);
}

void HXPsycho::removeGrumboBounds() {
    // May be called repeatedly, from the delayed selector and again from the destructor. Clearing
    // the pointer also switches update off.
    if (!bodyBounds_) return;
    destroyBody(bodyBounds_);
    bodyBounds_ = nullptr;
}

// ---- states --------------------------------------------------------------------------------

void HXPsycho::setAnimation(int n) {
    // Asking for the current state changes nothing, so loops, sounds and timers are not started
    // twice. Otherwise the old state is shut down first and the new one started after it, because
    // both act on the same nodes and a later stop would kill the new actions.
    if (n == curAnimation_) return;
    NewGrumbo* g = grumbo_.get();
    if (curAnimation_ == kAnimationAttacking) {
        stopBiteAnimation();
        stopLoopedSound(biteVoiceSound_);
        NSObjectScheduling::unschedule(this, schedule_selector(HXPsycho::biteGrumbo));
        NSObjectScheduling::unschedule(this, schedule_selector(HXPsycho::hitAnimation));
        // The attack may end while the puppet is still taking its pose; without this the delayed
        // call would schedule swings and bites in the next state.
        stopSelector(this, callfunc_selector(HXPsycho::initBiteGrumboAnimation));
        // Entering the attack cancels a pending wakeUp, and this puts one back, kLateWakeUp after
        // the attack ends.
        if (g) runSelectorAfterDelay(g, callfunc_selector(NewGrumbo::wakeUp), kLateWakeUp);
    }
    if (curAnimation_ == kAnimationRunning) {
        stopRunningAnimation();
        stopLoopedSound(runVoiceSound_);
    }
    if (n == kAnimationRunning) {
        runVoiceSound_ = randomVoice();
        if (JQSource* s = playLoopedSound(runVoiceSound_)) s->setMasterGain(0.2f);
        // The running loops move these two nodes only relative to where they stand, so the lowered
        // stance is set here at once; startRunningAnimation reaches it by a timed move instead.
        for (QKNode* node : {upperBody_.get(), leftShoulder_.get()})
            if (node) node->setPosition(Point(node->position().x, node->position().y - 0.3f * HXPTMRatio));
        runningAnimation();
    } else if (n == kAnimationAttacking) {
        biteVoiceSound_ = randomVoice();
        if (JQSource* s = playLoopedSound(biteVoiceSound_)) s->setMasterGain(1.0f);
        if (g) stopSelector(g, callfunc_selector(NewGrumbo::wakeUp));
        startBiteAnimation();
        runSelectorAfterDelay(this, callfunc_selector(HXPsycho::initBiteGrumboAnimation), kPoseTime);
    } else if (n == kAnimationLeaving) {
        runVoiceSound_ = randomVoice();
        if (JQSource* s = playLoopedSound(runVoiceSound_)) s->setMasterGain(0.2f);
        // Handed to the scheduler rather than called here. If no pen was made, the call finds a
        // null pointer and returns.
        runSelectorAfterDelay(this, callfunc_selector(HXPsycho::removeGrumboBounds), 0);
        startRunningAnimation();
        // The delay is taken from the root's position after the old state has been stopped, so it
        // covers the way still to go.
        runSelectorAfterDelay(this, callfunc_selector(HXPsycho::removePsycho), getDelayForSuicide());
    }
    // Written last: until here the branches above, and the methods they call, still see the old
    // state.
    curAnimation_ = n;
}

float HXPsycho::getDelayForSuicide() const { return delayForSuicide(rootMetres().x, psychoMovingDirection_); }

void HXPsycho::objectWillRemoveFromCache() {
    // Clearing comes first, since setAnimation then schedules the removal of the pen and of the
    // figure; in the opposite order those two calls would be wiped out as well.
    NSObjectScheduling::unscheduleAllSelectors(this);
    if (!isPsychoRemoved_) setAnimation(kAnimationLeaving);
}

void HXPsycho::removePsycho() {
    if (isPsychoRemoved_) return;
    stopLoopedSound(runVoiceSound_);
    // Set before the notification, so that objectWillRemoveFromCache, if it follows, does not
    // start another exit. It also makes a second call return at once.
    isPsychoRemoved_ = true;
    if (psycho_) psycho_->removeFromParentWithCleanup();
    postSuicideNotification();
}

void HXPsycho::update(float dt) {
    // The pen doubles as the sign that there is still something to do; once it is gone the exit
    // runs on actions and the delayed removal alone.
    if (!bodyBounds_) return;
    const b2Vec2 T = torsoMetres();
    const b2Vec2 R = rootMetres();
    const int dir = psychoMovingDirection_;
    if (curAnimation_ == kAnimationRunning) {
        if (std::fabs(T.x - R.x) < kAttackDistance) setAnimation(kAnimationAttacking);
        // Tested again because the line above may have just switched to attacking, whose pose
        // action turns the head itself.
        if (curAnimation_ == kAnimationRunning) {
            const float a = runningAim(R, T, dir) * kAngleRadToDeg;
            // The pupil is a child of the head, so the two turns add up to the full aim: of 40°
            // the head takes 28° and the pupil 12°.
            if (head_) head_->setRotation(0.7f * a);
            if (pupil_) pupil_->setRotation(0.3f * a);
        }
        return;
    }
    if (curAnimation_ != kAnimationAttacking) return;
    updateAxeTail();
    // Only the pupil is aimed here during the attack; the head's rotation belongs to the action in
    // hitAnimation, and setting it here would fight with that.
    if (pupil_) pupil_->setRotation(0.3f * attackAim(R, T, dir) * kAngleRadToDeg);
    const float m = headBob(changeHeadPos_);
    changeHeadPos_ += dt;
    const float r = upperBody_ ? upperBody_->rotation() / kAngleRadToDeg : 0;
    // The offset follows the upper body's tilt r, in radians. With m = 0.1 and r = 0 the head
    // moves from (4.0334, 7.7667) to (3.9334, 7.9667); a negative m moves it the opposite way.
    if (head_) head_->setPosition(HXPointFromMetres(4.0334f - m - 2 * m * std::sin(r), 7.7667f + 2 * m * std::cos(r)));
}

// ---- the attack ----------------------------------------------------------------------------

void HXPsycho::initBiteGrumboAnimation() {
    // Runs kPoseTime after the attack begins, when the pose is reached. The first swing is played
    // by hand below, while the first bite waits a full kBiteInterval.
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXPsycho::hitAnimation), kSwingInterval);
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXPsycho::biteGrumbo), kBiteInterval);
    // Between 0.1 and 0.2 m in points, the start value that shakeScreenWhenBite then raises.
    shakeScreenAmplitude_ = 0.1f * HXPTMRatio * (1 + Random::unit());
    hitAnimation(0);
}

// Picks the torso one time in three if it can still be cut, otherwise a random part of types 1 to
// 5 that can. When none of those has a cut left the torso is returned whatever its state, and null
// comes back only without a character or a torso body.
b2Body* HXPsycho::getRandomGrumboPart() {
    NewGrumbo* g = grumbo_.get();
    if (!g) return nullptr;
    HXGrumboCutHandler* cuts = g->cutHandler();
    auto hasCuts = [&](b2Body* p) { return p && cuts && cuts->getPossibleCutCountForGrumboPartForItemKey(p, kCutKey) != 0; };
    b2Body* torso = g->getPartBodyForType(0);
    if (Random::next32() % 3 == 0 && hasCuts(torso)) return torso;
    bool any = false;
    for (int t = 1; t <= 5; ++t) any = any || hasCuts(g->getPartBodyForType(t));
    if (!any) return torso;
    // Draws until a part with cuts left turns up; the check above guarantees that there is one,
    // without which this would never end.
    for (;;) {
        b2Body* p = g->getPartBodyForType(static_cast<int>(Random::next32() % 5) + 1);
        if (hasCuts(p)) return p;
    }
}

void HXPsycho::biteGrumbo(float) {
    NewGrumbo* g = grumbo_.get();
    b2Body* p = getRandomGrumboPart();
    // With nobody or nothing left to bite, the attack ends here instead of firing again at each
    // interval.
    if (!g || !p) {
        NSObjectScheduling::unschedule(this, schedule_selector(HXPsycho::biteGrumbo));
        NSObjectScheduling::unschedule(this, schedule_selector(HXPsycho::hitAnimation));
        setAnimation(kAnimationLeaving);
        return;
    }
    ++bites_;
    bittenParts_.push_back(g->getPartTypeForBodyPart(p));
    if (g->cutHandler()) g->cutHandler()->grumboPartCuttedForItemKey(p, kCutKey);
    if (p->GetType() == b2_dynamicBody) {
        p->SetAwake(true);
        // Scaling by the mass makes the change of speed the same for light and heavy parts: up to
        // kBiteImpulse to either side, and between none and that much downwards.
        const float m = p->GetMass();
        p->ApplyLinearImpulse(b2Vec2(m * U(-1, 1) * kBiteImpulse, -m * U(0, 1) * kBiteImpulse), p->GetWorldCenter(), true);
    }
    g->applyDamageFromElementCategory(kBiteDamage, "");
    if (HXGrumboDamageHandler* wounds = g->grumboDamageHandler()) {
        // The wound lands up to 1 m from the body's position on each axis, with a random direction
        // that is not brought to unit length.
        const b2Vec2 at = p->GetPosition() + b2Vec2(U(-1, 1), U(-1, 1));
        wounds->applyCutWoundToGrumboPartWithPositionWithNormalWithDamage(p, at, b2Vec2(U(-1, 1), U(-1, 1)), kWoundDamage);
    }
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    paid_ += stats->addMoneyWithLevel(kBitePay, stats->itemGradeManager().levelForItemID(itemID_));
    // Checked after the cut, so the bite that completes the cutting is still counted, wounded and
    // paid before the exit starts. Without a cut handler one bite is all there is.
    if (!g->cutHandler() || g->cutHandler()->grumboIsCuttedForItemKey(kCutKey)) {
        NSObjectScheduling::unschedule(this, schedule_selector(HXPsycho::biteGrumbo));
        NSObjectScheduling::unschedule(this, schedule_selector(HXPsycho::hitAnimation));
        setAnimation(kAnimationLeaving);
    }
}

// ---- the figure's motion -------------------------------------------------------------------

void HXPsycho::initRandomJawRotation() {
    if (!jaw_) return;
    // One duration and one angle serve both halves, so the jaw returns exactly to where it began
    // and does not drift over many cycles.
    const float x = U(0.1f, 0.2f), c = U(15, 30);
    jaw_->runAction(seq({QKRotateBy::actionWithDurationAngle(x, c), QKRotateBy::actionWithDurationAngle(x, -c),
                         QKDelayTime::actionWithDuration(0.01f), QKCallBlock::actionWithBlock([self = WeakPtr<HXPsycho>(this)] {
                             if (HXPsycho* p = self.get()) p->initRandomJawRotation();
                         })})
                        .get());
}

void HXPsycho::initAxeTails() {
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    for (const AxeTail& t : kAxeTails) {
        Ptr<HXItemTail> tail = make<HXItemTail>();
        if (!tail->init()) continue;
        tail->setIsTailHeightChangable(false);
        tail->setTailHalfHeight(t.halfHeight * HXPTMRatio);
        tail->setTailLengthFactor(t.lengthFactor);
        tail->setColor(t.color);
        tail->setStartAlpha(1.0f);
        tail->setTailFadeFactor(1.0f);
        tail->startCalculatingTailFadindCoef(1.0f);
        tails().push_back(tail);
        // The trails are children of the layer, not of the forearm, so points already laid down
        // stay behind while the arm moves on.
        if (layer) layer->addChildZ(tail.get(), kFigureZ);
        axeTails_.push_back(tail);
    }
}

void HXPsycho::showAxeTails() {
    for (auto& t : axeTails_) t->setVisible(true);
}

void HXPsycho::hideAxeTails() {
    for (auto& t : axeTails_) t->setVisible(false);
}

void HXPsycho::removeAxeTails() {
    for (auto& t : axeTails_) t->removeFromParentWithCleanup();
}

void HXPsycho::updateAxeTail() {
    if (!forearmL_) return;
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    const Size cs = forearmL_->contentSize();
    const Point anchor(forearmL_->anchorPoint().x * cs.width, forearmL_->anchorPoint().y * cs.height);
    for (size_t i = 0; i < axeTails_.size() && i < std::size(kAxeTails); ++i) {
        const b2Vec2 p = kAxeTails[i].point;
        // The table gives points from the forearm's joint, but node space starts at the sprite's
        // corner, so the anchor in points is added first. The result then goes through world space
        // into the layer's, where the trails live.
        Point world = forearmL_->convertToWorldSpace(Point(anchor.x + p.x * HXPTMRatio, anchor.y + p.y * HXPTMRatio));
        axeTails_[i]->insertNewPoint(layer ? layer->convertToNodeSpace(world) : world);
    }
}

// Eases the puppet from any pose into the first frame of the run, then starts the loops by a
// callback. The targets are absolute, including the head's position, which update shifts during
// the attack.
void HXPsycho::startRunningAnimation() {
    const float t = kPoseTime, d = static_cast<float>(psychoMovingDirection_);
    run(psycho_.get(), seq({psychoMoveBy(t, 2 * d, 0), QKCallBlock::actionWithBlock([self = WeakPtr<HXPsycho>(this)] {
                               if (HXPsycho* p = self.get()) p->runningAnimation();
                           })}));
    run(upperBody_.get(), psychoMoveBy(t, 0, -0.3f));
    run(leftShoulder_.get(), psychoMoveBy(t, 0, -0.3f));
    run(thighR_.get(), spawn({psychoMoveTo(t, 1.7f, 1.8f), rotTo(t, -50)}));
    run(shinR_.get(), rotTo(t, 15));
    run(thighL_.get(), spawn({psychoMoveTo(t, 3, 1.7f), rotTo(t, 40)}));
    run(shinL_.get(), rotTo(t, 15));
    run(shoulderR_.get(), rotTo(t, -20));
    run(shoulderL_.get(), rotTo(t, 20));
    run(head_.get(), spawn({rotTo(t, 0), psychoMoveTo(t, 4.0334f, 7.7667f)}));
}

void HXPsycho::runningAnimation() {
    const float d = static_cast<float>(psychoMovingDirection_);
    WeakPtr<HXPsycho> self(this);
    auto step = [self] {
        return QKCallBlock::actionWithBlock([self] {
            if (HXPsycho* p = self.get()) {
                p->playRunSound();
                p->shakeScreen();
            }
        });
    };
    auto bob = [] { return seq({psychoMoveBy(0.07f, 0, 0.2f), psychoMoveBy(0.14f, 0, -0.2f), psychoMoveBy(0.07f, 0, 0.2f), psychoMoveBy(0.14f, 0, -0.2f)}); };
    // The root advances 6 m each 0.21 s, about 28.6 m/s. One full cycle of the legs and arms lasts
    // 0.42 s, two of these strides; the loops stay in step only as long as their durations add up
    // to 0.21 or 0.42.
    runForever(psycho_.get(), spawn({seq({scaleTo(0.07f, 1, 1), scaleTo(0.14f, 1, 0.96f)}), psychoMoveBy(0.21f, 6 * d, 0)}));
    runForever(upperBody_.get(), seq({psychoMoveBy(0.07f, 0, 0.3f), psychoMoveBy(0.14f, 0, -0.3f)}));
    if (body_) {
        Ptr<QKAction> pulse = forever(seq({scaleTo(0.21f, 1.1f, 1.0f), scaleTo(0.21f, 1, 1)}));
        // Tagged so that the stop methods can end just this action on the body.
        pulse->setTag(kBodyPulseTag);
        body_->runAction(pulse.get());
    }
    runForever(thighR_.get(), seq({step(), spawn({rotTo(0.07f, -15), psychoMoveTo(0.07f, 1.4f, 1.8f)}),
                                   spawn({rotTo(0.14f, 10), psychoMoveTo(0.14f, 1.7f, 2.5f)}),
                                   spawn({rotTo(0.14f, -90), psychoMoveTo(0.14f, 1.4f, 1.8f)}),
                                   spawn({rotTo(0.07f, -50), psychoMoveTo(0.07f, 1.7f, 1.8f)})}));
    runForever(shinR_.get(), seq({rotTo(0.07f, 5), rotTo(0.14f, 50), rotTo(0.14f, 70), rotTo(0.07f, 15)}));
    // The step callback sits 0.21 s into this loop and at the start of the other thigh's, so a
    // footfall with its sound and shake comes every 0.21 s.
    runForever(thighL_.get(), seq({rotTo(0.14f, -50), spawn({psychoMoveTo(0.07f, 3, 1.2f), rotTo(0.07f, -20)}), step(),
                                   spawn({psychoMoveTo(0.07f, 3, 1.5f), rotTo(0.07f, 20)}),
                                   spawn({psychoMoveTo(0.14f, 3, 1.7f), rotTo(0.14f, 40)})}));
    runForever(shinL_.get(), seq({rotTo(0.14f, 30), rotTo(0.07f, -15), rotTo(0.07f, -20), rotTo(0.14f, 30)}));
    runForever(head_.get(), seq({psychoMoveBy(0.07f, 0, 0.2f), psychoMoveBy(0.14f, 0, -0.2f)}));
    runForever(shoulderL_.get(), spawn({seq({easeSineOut(rotTo(0.21f, 50)), easeSineOut(rotTo(0.21f, 10))}), bob()}));
    runForever(forearmL_.get(), seq({easeSineOut(rotTo(0.21f, 10)), easeSineOut(rotTo(0.21f, -30))}));
    runForever(shoulderR_.get(), spawn({seq({rotTo(0.07f, -15), rotTo(0.07f, -50), rotTo(0.07f, -60), rotTo(0.07f, -50),
                                             rotTo(0.07f, -15), rotTo(0.07f, 0)}),
                                        bob()}));
    runForever(forearmR_.get(), seq({rotTo(0.21f, -70), rotTo(0.21f, 0)}));
}

void HXPsycho::stopRunningAnimation() {
    if (psycho_) {
        psycho_->stopAllActions();
        // Only the height is put back, to 7 m; x stays where the run has brought the figure.
        psycho_->setPosition(Point(psycho_->position().x, 7 * HXPTMRatio));
    }
    for (QKNode* n : std::initializer_list<QKNode*>{upperBody_.get(), leftShoulder_.get(), shoulderL_.get(), forearmL_.get(),
                                                  shoulderR_.get(), forearmR_.get(), thighL_.get(), shinL_.get(), thighR_.get(),
                                                  shinR_.get(), head_.get()})
        if (n) n->stopAllActions();
    if (body_) body_->stopActionByTag(kBodyPulseTag);
}

// Timed to kPoseTime, the same delay after which initBiteGrumboAnimation starts the swings, so the
// first swing begins from this pose.
void HXPsycho::startBiteAnimation() {
    const float t = kPoseTime, d = static_cast<float>(psychoMovingDirection_);
    run(psycho_.get(), psychoMoveBy(t, 2 * d, 0));
    run(thighR_.get(), spawn({psychoMoveTo(t, 1.4f, 1.3f), rotTo(t, 0)}));
    run(shinR_.get(), rotTo(t, 0));
    run(thighL_.get(), spawn({psychoMoveTo(t, 3.2f, 1.4f), rotTo(t, 0)}));
    run(shinL_.get(), rotTo(t, 0));
    run(shoulderL_.get(), rotTo(t, -100));
    run(forearmL_.get(), rotTo(t, -80));
    run(shoulderR_.get(), rotTo(t, -60));
    run(forearmR_.get(), rotTo(t, -70));
    run(head_.get(), rotTo(t, 0));
}

// One swing lasting 0.3 s, in two halves: the body drops and the axe comes down until 0.15 s, then
// everything rises again. Amplitudes are drawn anew each time. The parameter is the scheduler's
// and is not used, which is why the direct call can pass 0.
void HXPsycho::hitAnimation(float) {
    ++swings_;
    WeakPtr<HXPsycho> self(this);
    auto call = [self](void (HXPsycho::*f)()) {
        return QKCallBlock::actionWithBlock([self, f] {
            if (HXPsycho* p = self.get()) (p->*f)();
        });
    };
    run(psycho_.get(), seq({scaleTo(0.15f, 1, 0.85f), scaleTo(0.15f, 1, 1)}));
    const float b = U(20, 50);
    run(shoulderL_.get(), seq({rotTo(0.06f, 0.1f * b), rotTo(0.09f, b), rotTo(0.15f, -U(70, 120))}));
    const float m = U(60, 100);
    // The blow lands after 0.06 + 0.09 = 0.15 s with the shake and the sound. The trails are
    // hidden for most of the way back up and shown again at 0.27 s, just before the next swing.
    run(forearmL_.get(), seq({rotTo(0.06f, -72), rotTo(0.09f, 0), call(&HXPsycho::shakeScreenWhenBite), call(&HXPsycho::playAxeHitSound),
                              call(&HXPsycho::hideAxeTails), rotTo(0.12f, -0.8f * m), call(&HXPsycho::showAxeTails),
                              rotTo(0.03f, -m)}));
    run(shoulderR_.get(), seq({rotTo(0.15f, U(40, 80)), rotTo(0.15f, -U(40, 80))}));
    run(forearmR_.get(), seq({rotTo(0.075f, -U(0, 40)), rotTo(0.075f, -U(20, 80)), rotTo(0.075f, -U(0, 40)), rotTo(0.075f, -U(0, 100))}));
    const float M_ = U(15, 25);
    // The upper body and the far shoulder are separate nodes, because the legs are drawn between
    // them, so both get the same moves. Each relative move is paired with its opposite, which
    // brings them back after a full swing.
    for (QKNode* n : {upperBody_.get(), leftShoulder_.get()})
        run(n, spawn({seq({rotTo(0.15f, M_), rotTo(0.15f, 0)}), seq({psychoMoveBy(0.15f, -0.5f, -0.6f), psychoMoveBy(0.15f, 0.5f, 0.6f)})}));
    const float A = -U(25, 35);
    for (QKNode* n : {static_cast<QKNode*>(thighR_.get()), static_cast<QKNode*>(thighL_.get())})
        run(n, spawn({seq({rotTo(0.15f, A), rotTo(0.15f, 0)}), seq({psychoMoveBy(0.15f, 0, -0.8f), psychoMoveBy(0.15f, 0, 0.8f)})}));
    const float K = U(45, 55);
    for (QKNode* n : {static_cast<QKNode*>(shinR_.get()), static_cast<QKNode*>(shinL_.get())})
        run(n, seq({rotTo(0.15f, K), rotTo(0.15f, 0)}));
    const float a = attackAim(rootMetres(), torsoMetres(), psychoMovingDirection_) * kAngleRadToDeg;
    run(head_.get(), seq({rotTo(0.15f, 0.7f * a), rotTo(0.15f, 0.3f * a)}));
    // Restarts the clock that update feeds to headBob, so the nodding begins with the swing.
    changeHeadPos_ = 0;
}

void HXPsycho::stopBiteAnimation() {
    if (psycho_) {
        psycho_->stopAllActions();
        psycho_->setPosition(Point(psycho_->position().x, 6.8f * HXPTMRatio));
    }
    for (QKNode* n : {upperBody_.get(), leftShoulder_.get()})
        if (n) {
            n->stopAllActions();
            // The swing moves these nodes relatively, so one cut off halfway would leave them
            // displaced and tilted. The limbs need no such reset: the run that follows gives them
            // absolute angles.
            n->setPosition(Point(0, 0));
            n->setRotation(0);
        }
    for (QKNode* n : std::initializer_list<QKNode*>{shoulderL_.get(), forearmR_.get(), shoulderR_.get(), forearmL_.get(), thighL_.get(),
                                                  shinL_.get(), thighR_.get(), shinR_.get(), head_.get()})
        if (n) n->stopAllActions();
    if (body_) body_->stopActionByTag(kBodyPulseTag);
    // Detaches the trails for good, not just hides them; nothing attaches them again, and the
    // destructor's second call works on the same list.
    removeAxeTails();
}

void HXPsycho::shakeScreen() {
    if (HXGameLayer* layer = HXGameLayer::sharedLayer())
        layer->addShakeWithAmplitudeAndDampTime(Point(0, 0.05f * HXPTMRatio + U(0, 1)), 0);
}

void HXPsycho::shakeScreenWhenBite() {
    // Each blow shakes 10% harder than the last: after seven of them the amplitude is about 1.95
    // times the start value.
    shakeScreenAmplitude_ *= 1.1f;
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addShakeWithAmplitudeAndDampTime(Point(0, shakeScreenAmplitude_), 0);
}

void HXPsycho::playRunSound() {
    // The two lowest random bits plus 1 pick one of the files numbered 1 to 4.
    HXAudioPlayer::sharedPlayer()->playSingleSound("mad_jack_run_" + std::to_string((Random::next32() & 3) + 1) + ".wav");
}

void HXPsycho::playAxeHitSound() { HXAudioPlayer::sharedPlayer()->playSingleSound(kAxeSound); }
