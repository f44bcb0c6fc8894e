/*
 * Runs a scripted creature that appears, leaps at the main character, eats it part by part and
 * leaps away. Delayed selectors carry control: initAlienAtPosition() leads to preJumpAnimation(),
 * jumpAnimation() and the per-frame updateJumping(), whose landing starts the meal; eatNextPart()
 * repeats until the body is taken, and grumboEatenAnimation() then sends the drone through the
 * same leap again. isGrumboEaten_ tells the two landings apart. Poses are actions on a tree of
 * sprites, and while correcting_ is set a small solver holds hands and feet in place.
 * restoreGrumbo() undoes the changes to the character when the drone is destroyed.
 */
#include "items/creatures/HXCreaturesCharacter.h"
#include "items/creatures/HXAlien.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/HXFlagsHandler.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/HXShadow.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXPhysicsWorld.h"
#include "core/b2Additions.h"
#include "damage/HXGrumboRopes.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKParticleSystemQuad.h"
#include "items/framework/HXGasolineHelper.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXAlien, HXGameObject);

namespace {
Ptr<QKFiniteTimeAction> alienRotateTo(float d, float a) { return QKRotateTo::actionWithDurationAngle(d, a); }
Ptr<QKFiniteTimeAction> rotBy(float d, float a) { return QKRotateBy::actionWithDurationAngle(d, a); }
Ptr<QKFiniteTimeAction> moveToPoint(float d, Point p) { return QKMoveTo::actionWithDurationPosition(d, p); }
Ptr<QKFiniteTimeAction> moveByPoint(float d, Point p) { return QKMoveBy::actionWithDurationPosition(d, p); }
Ptr<QKFiniteTimeAction> wait(float d) { return QKDelayTime::actionWithDuration(d); }
Ptr<QKFiniteTimeAction> callBlock(std::function<void()> f) { return QKCallBlock::actionWithBlock(std::move(f)); }
// The cast is unchecked, here and in looped(): the action passed in must really be an interval
// action, such as a turn, a move or a sequence, and not a bare callBlock().
Ptr<QKFiniteTimeAction> backIn(const Ptr<QKFiniteTimeAction>& a) {
    return QKEaseBackIn::actionWithAction(static_cast<QKActionInterval*>(a.get()));
}
Ptr<QKFiniteTimeAction> alienSequence(std::initializer_list<QKFiniteTimeAction*> steps) { return QKSequence::actions(steps); }
Ptr<QKAction> looped(const Ptr<QKFiniteTimeAction>& a) {
    return QKRepeatForever::actionWithAction(static_cast<QKActionInterval*>(a.get()));
}
// A missing node or action is skipped, so a pose can list parts without testing each. The action
// is added to those already running on the node; callers that need a clean start stop the old ones
// first.
void runOnPart(QKNode* n, const Ptr<QKFiniteTimeAction>& a) {
    if (n && a) n->runAction(a.get());
}
void runOnPart(QKNode* n, const Ptr<QKAction>& a) {
    if (n && a) n->runAction(a.get());
}

// One part of the rig: its frame, its size in metres (for a missing frame), anchor and place.
Ptr<QKSprite> rigPart(const char* frame, QKNode* parent, int z, Point anchor, Point place) {
    Ptr<QKSprite> s = QKSprite::spriteWithSpriteFrameName(frame);
    // An empty sprite takes the missing part's place, so the parts hung on it still have a parent
    // and the poses still find a node to turn.
    if (!s) {
        QKLog("HXAlien: no frame %s, that part of the drone is not drawn", frame);
        s = make<QKSprite>();
    }
    // The anchor is the joint the part turns about, and the place is where that joint sits in the
    // parent's space.
    s->setAnchorPoint(anchor);
    s->setPosition(place);
    if (parent) parent->addChildZ(s.get(), z);
    return s;
}
}  // namespace

// The body comes last on purpose: taking it is what sets isGrumboEaten_ and ends the meal.
const std::array<int, 6>& HXAlien::eatingOrder() {
    static const std::array<int, 6> order{{kGrumboPartHead, kGrumboPartLeftArm, kGrumboPartRightArm, kGrumboPartLeftLeg,
                                           kGrumboPartRightLeg, kGrumboPartBody}};
    return order;
}

const std::array<const char*, 3>& HXAlien::roars() {
    static const std::array<const char*, 3> list{{"alien_roar_1.wav", "alien_roar_2.wav", "alien_roar_3.wav"}};
    return list;
}

const std::array<const char*, 3>& HXAlien::eatingSounds() {
    static const std::array<const char*, 3> list{{"alien_eat_1.wav", "alien_eat_2.wav", "alien_eat_3.wav"}};
    return list;
}

// A thrown body's path, with gravity turned from metres to points. With v.y = g * T / 2, as
// jumpAnimation() sets it, the height is back at s.y when tau = T, and the top, g * T * T / 8, is
// reached halfway.
Point HXAlien::leapPositionAt(Point s, Point v, float tau) {
    return Point(s.x + v.x * tau, s.y + v.y * tau - 0.5f * kLeapGravity * HXPTMRatio * tau * tau);
}

// Brings an angle into 0 to 360, both ends included: -30 becomes 330, 750 becomes 30, and 360
// stays 360.
float HXAlien::normalizedRotation(float a) {
    while (a < 0) a += 360;
    while (a > 360) a -= 360;
    return a;
}

Point HXAlien::pupilRest() { return HXPointFromMetres(1.37f, 1.67f); }

HXAlien::HXAlien() = default;

HXAlien::~HXAlien() {
    // Nothing scheduled or delayed holds it any more (those hold their receivers).
    restoreGrumbo();
    // Normally objectWillRemoveFromCache() has already removed the cage and cleared the pointer;
    // this covers a drone destroyed without that call. With no world the body is gone too, so
    // nothing is destroyed.
    if (bodyBounds_ && HXWorld) {
        destroyBody(bodyBounds_);
        bodyBounds_ = nullptr;
    }
    if (alienNode_) alienNode_->removeFromParentWithCleanup();
}

// Finds a rig part by its short name. The answer is null for an unknown name, and for every name
// before buildRig() has run.
QKSprite* HXAlien::part(const char* name) const {
    const std::string n = name;
    const std::pair<const char*, const Ptr<QKSprite>*> parts[] = {
        {"pelvis", &alienPelvis}, {"body", &alienBody}, {"tail0", &tail0}, {"tail1", &tail1}, {"frontThigh", &frontThigh},
        {"frontShank", &frontShank}, {"frontFoot", &frontFoot}, {"backThigh", &backThigh}, {"backShank", &backShank},
        {"backFoot", &backFoot}, {"frontShoulder", &frontShoulder}, {"frontForearm", &frontForearm}, {"frontHand", &frontHand},
        {"backShoulder", &backShoulder}, {"backForearm", &backForearm}, {"backHand", &backHand}, {"neck", &alienNeck},
        {"head", &alienHead}, {"pupil", &alienPupil}, {"jaw", &alienJaw}};
    for (const auto& [key, p] : parts)
        if (n == key) return p->get();
    return nullptr;
}

// ---- the rig ---------------------------------------------------------------------------------

void HXAlien::buildRig() {
    // The parts form one tree under the pelvis, so turning a thigh carries its shank and foot
    // along. Each parent has to be made before its children because rigPart() attaches at once,
    // and a null parent would leave the part outside the tree.
    alienNode_ = make<QKNode>();
    QKNode* root = alienNode_.get();
    alienPelvis = rigPart("Drone_PELVIS.png", root, 0, Point(0.5f, 0.5f), HXPointFromMetres(0, 5.5f));
    alienBody = rigPart("Drone_BODY.png", alienPelvis.get(), -1, Point(0.88f, 0.18f), HXPointFromMetres(0.8f, 0.8f));
    tail0 = rigPart("Drone_TAIL-0.png", alienPelvis.get(), -1, Point(0.06f, 0.5f), HXPointFromMetres(1.3f, 0.8f));
    tail1 = rigPart("Drone_TAIL-1.png", tail0.get(), -1, Point(0.04f, 0.5f), HXPointFromMetres(3.2f, 0.4f));
    frontThigh = rigPart("Drone_THIGH.png", alienPelvis.get(), 1, Point(0.5f, 0.9f), HXPointFromMetres(0.8f, 0.6f));
    frontShank = rigPart("Drone_SHANK.png", frontThigh.get(), -1, Point(0.5f, 0.92f), HXPointFromMetres(0.55f, 0.35f));
    frontFoot = rigPart("Drone_FOOT.png", frontShank.get(), -1, Point(0.85f, 0.5f), HXPointFromMetres(0.4f, 0.3f));
    // The far leg and arm reuse the near ones' frames. A lower z puts them behind the pelvis and
    // the body, and the scale of 0.95 makes them look farther away.
    backThigh = rigPart("Drone_THIGH.png", alienPelvis.get(), -5, Point(0.5f, 0.9f), HXPointFromMetres(0.8f, 0.6f));
    backThigh->setScale(0.95f);
    backShank = rigPart("Drone_SHANK.png", backThigh.get(), -1, Point(0.5f, 0.92f), HXPointFromMetres(0.55f, 0.35f));
    backFoot = rigPart("Drone_FOOT.png", backShank.get(), -1, Point(0.85f, 0.5f), HXPointFromMetres(0.4f, 0.3f));
    frontShoulder = rigPart("Drone_SHOULDER.png", alienBody.get(), 5, Point(0.5f, 0.88f), HXPointFromMetres(0.9f, 2.1f));
    frontForearm = rigPart("Drone_FOREARM.png", frontShoulder.get(), -1, Point(0.5f, 0.9f), HXPointFromMetres(0.35f, 0.25f));
    frontHand = rigPart("Drone_HAND.png", frontForearm.get(), -1, Point(0.5f, 0.85f), HXPointFromMetres(0.275f, 0.2f));
    backShoulder = rigPart("Drone_SHOULDER.png", alienBody.get(), -3, Point(0.5f, 0.88f), HXPointFromMetres(1.25f, 2.2f));
    backShoulder->setScale(0.95f);
    backForearm = rigPart("Drone_FOREARM.png", backShoulder.get(), -1, Point(0.5f, 0.9f), HXPointFromMetres(0.35f, 0.25f));
    backHand = rigPart("Drone_HAND.png", backForearm.get(), -1, Point(0.5f, 0.85f), HXPointFromMetres(0.275f, 0.2f));
    alienNeck = rigPart("Drone_NECK.png", alienBody.get(), -1, Point(0.92f, 0.5f), HXPointFromMetres(0.5f, 2.8f));
    alienHead = rigPart("Drone_HEAD.png", alienNeck.get(), 2, Point(0.6f, 0.3f), HXPointFromMetres(0.15f, 0.4f));
    alienPupil = rigPart("Drone_PUPIL.png", alienHead.get(), 2, Point(0.5f, 0.5f), pupilRest());
    alienJaw = rigPart("Drone_JAW.png", alienHead.get(), -1, Point(0.92f, 0.7f), HXPointFromMetres(2.1f, 0.6f));
}

// The targets here are absolute, so the drone ends in the same crouch whatever pose it had. The
// pelvis comes down from its built height of 5.5 metres to 3.5.
void HXAlien::goInitialPoseForTime(float t) {
    runOnPart(alienPelvis.get(), moveToPoint(t, HXPointFromMetres(0, 3.5f)));
    const std::pair<QKSprite*, float> turns[] = {
        {frontThigh.get(), 0},     {backThigh.get(), 90},    {frontShank.get(), -100}, {backShank.get(), -90},
        {frontFoot.get(), 60},     {backFoot.get(), -10},    {frontShoulder.get(), -40}, {backShoulder.get(), -60},
        {frontForearm.get(), 60},  {backForearm.get(), 35},  {frontHand.get(), -70},   {backHand.get(), -55},
        {alienBody.get(), 40},     {alienNeck.get(), -30},   {alienHead.get(), -47},   {alienJaw.get(), 0},
        {tail0.get(), -50},        {tail1.get(), -30}};
    for (const auto& [s, a] : turns) runOnPart(s, alienRotateTo(t, a));
}

void HXAlien::roar() {
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound(roars()[Random::next32() % roars().size()]);
}

void HXAlien::spitOn(bool on) {
    if (!alienSpitSystem_) return;
    if (on) alienSpitSystem_->resetSystem();
    else alienSpitSystem_->stopSystem();
}

void HXAlien::goHauntPoseForTime(float t) {
    roar();
    // The blocks below are stored in actions on sprites that the drone itself owns. A strong
    // pointer in them would form a cycle, so they hold a weak one and do nothing once the drone is
    // gone.
    WeakPtr<HXAlien> self(this);
    runOnPart(alienPelvis.get(), moveToPoint(t, HXPointFromMetres(0, 3.2f)));
    const std::pair<QKSprite*, float> turns[] = {{frontThigh.get(), 0},    {backThigh.get(), 80},     {frontShank.get(), -90},
                                                 {backShank.get(), -80},   {frontFoot.get(), 60},     {backFoot.get(), -10},
                                                 {frontShoulder.get(), -20}, {backShoulder.get(), -20}, {frontForearm.get(), 0},
                                                 {backForearm.get(), 0},   {tail1.get(), -20}};
    for (const auto& [s, a] : turns) runOnPart(s, alienRotateTo(t, a));
    // Turning by the difference ends at 120 whatever the start: a hand left at -70 by the initial
    // pose sweeps 190 degrees forward.
    for (QKSprite* hand : {frontHand.get(), backHand.get()})
        if (hand) runOnPart(hand, rotBy(t, 120 - hand->rotation()));
    // The tail's swinging starts once the base of the tail has reached its rest angle of -40,
    // which is the angle startTailAnimation() works around.
    runOnPart(tail0.get(), alienSequence({alienRotateTo(t, -40).get(), callBlock([self] {
                              if (Ptr<HXAlien> a = self.lock()) a->startTailAnimation();
                          }).get()}));
    // Each part runs its own sequence in parallel, and these two fractions of t keep them in step.
    // The jaw's steps add up to 2.5 t.
    const float h = t / 2, q = t / 4;
    runOnPart(alienHead.get(), alienSequence({wait(q).get(), alienRotateTo(t, 25).get(), alienRotateTo(t, 0).get(), wait(h).get()}));
    runOnPart(alienJaw.get(), alienSequence({wait(q).get(), alienRotateTo(0.7f * h, -21).get(), callBlock([self] {
                                 if (Ptr<HXAlien> a = self.lock()) a->spitOn(true);
                             }).get(),
                             alienRotateTo(0.3f * h, -30).get(), wait(h).get(), callBlock([self] {
                                 if (Ptr<HXAlien> a = self.lock()) a->spitOn(false);
                             }).get(),
                             wait(q).get(), alienRotateTo(t, -10).get()}));
    // At 1.23 t the places of hands and feet are recorded and the solver is switched on, so they
    // stay put while the body rocks to -30 and back to -15. At 2.25 t it is switched off again.
    // The recording has to come first, or the limbs would be pulled to old goals.
    runOnPart(alienBody.get(), alienSequence({wait(q).get(), alienRotateTo(1.96f * h, -15).get(), callBlock([self] {
                                  if (Ptr<HXAlien> a = self.lock()) {
                                      a->calculateEatInitialAnglesAndPositions();
                                      a->correcting_ = true;
                                      NSObjectScheduling::scheduleInterval(a.get(), schedule_selector(HXAlien::correctArmsAnimation), 0);
                                  }
                              }).get(),
                              alienRotateTo(0.54f * h, -30).get(), alienRotateTo(1.5f * h, -15).get(), callBlock([self] {
                                  if (Ptr<HXAlien> a = self.lock()) {
                                      a->correcting_ = false;
                                      NSObjectScheduling::unschedule(a.get(), schedule_selector(HXAlien::correctArmsAnimation));
                                  }
                              }).get(),
                              wait(h).get()}));
    // The neck's steps last 2.75 t, a little longer than the jaw's, so the idle loop for the jaw
    // does not start while the jaw's own sequence is still turning it.
    runOnPart(alienNeck.get(), alienSequence({alienRotateTo(3 * h, 25).get(), alienRotateTo(1.5f * h, 0).get(), wait(h).get(), callBlock([self] {
                                  if (Ptr<HXAlien> a = self.lock()) a->runJawidleAnimation();
                              }).get()}));
}

void HXAlien::goPreJumpAnimationForTime(float t) {
    // Hands and feet are recorded before the crouch begins, so they stay planted while the pelvis
    // sinks. jumpAnimation() lets them go through stopIdleAnimation().
    calculateEatInitialAnglesAndPositions();
    correcting_ = true;
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXAlien::correctArmsAnimation), 0);
    runOnPart(alienPelvis.get(), alienSequence({wait(0.3f * t).get(), moveToPoint(t, HXPointFromMetres(0, 2.8f)).get()}));
    runOnPart(alienPelvis.get(), alienRotateTo(t, 0));
    const std::pair<QKSprite*, float> turns[] = {{frontThigh.get(), 50}, {backThigh.get(), 90}, {frontShank.get(), -100},
                                                 {backShank.get(), -80}, {frontFoot.get(), 40}, {backFoot.get(), 15},
                                                 {alienBody.get(), -15}, {alienNeck.get(), -10}, {alienHead.get(), 15}};
    for (const auto& [s, a] : turns) runOnPart(s, alienRotateTo(t, a));
}

void HXAlien::goFlyPoseForTime(float t) {
    WeakPtr<HXAlien> self(this);
    runOnPart(alienPelvis.get(), moveToPoint(t, HXPointFromMetres(0, 4.5f)));
    runOnPart(alienPelvis.get(), alienSequence({alienRotateTo(t, 20).get(), callBlock([self] {
                                    if (Ptr<HXAlien> a = self.lock()) a->correctFlyPelvisRotation();
                                }).get()}));
    // startTailAnimation() renews itself from a block at the end of a sequence on tail0. Stopping
    // the actions breaks that loop, so it does not fight the flying pose.
    for (QKSprite* tail : {tail0.get(), tail1.get()})
        if (tail) tail->stopAllActions();
    const std::pair<QKSprite*, float> turns[] = {
        {frontThigh.get(), -20},  {backThigh.get(), 0},    {frontShank.get(), -30},  {backShank.get(), -80},
        {frontFoot.get(), -70},   {backFoot.get(), -55},   {frontShoulder.get(), 50}, {backShoulder.get(), 100},
        {frontForearm.get(), 5},  {backForearm.get(), 5},  {frontHand.get(), 35},    {backHand.get(), 15},
        {alienBody.get(), -15},   {alienNeck.get(), 0},    {alienHead.get(), 17},    {alienJaw.get(), -40},
        {tail0.get(), -15},       {tail1.get(), 10}};
    for (const auto& [s, a] : turns) runOnPart(s, alienRotateTo(t, a));
}

void HXAlien::correctFlyPelvisRotation() {
    // The pelvis dips, then the drone takes the eating pose in the rest of the flight.
    const float tau = jumpTime_;
    WeakPtr<HXAlien> self(this);
    // The dip gets shorter the further the leap has gone: at tau 0.1 it takes (0.35 - 0.2) / 0.7 =
    // 0.21 seconds, and from 0.175 on it takes none. The lower bound keeps the duration from going
    // negative. The same tau then serves as the duration of the eating pose.
    runOnPart(alienPelvis.get(), alienSequence({alienRotateTo(std::max(0.0f, (0.35f - 2 * tau) / 0.7f), -36).get(), callBlock([self, tau] {
                                    if (Ptr<HXAlien> a = self.lock()) a->goEatPoseForTime(tau);
                                }).get()}));
}

// Jaw and tail are left out: updateJumping() sets the jaw near the ground, and the tail starts
// swinging again after the landing.
void HXAlien::goEatPoseForTime(float t) {
    runOnPart(alienPelvis.get(), moveToPoint(t, HXPointFromMetres(0, 3.0f)));
    runOnPart(alienPelvis.get(), alienRotateTo(t, 0));
    const std::pair<QKSprite*, float> turns[] = {
        {frontThigh.get(), 20},    {backThigh.get(), 60},     {frontShank.get(), -85},  {backShank.get(), -65},
        {frontFoot.get(), 40},     {backFoot.get(), 15},      {frontShoulder.get(), -20}, {backShoulder.get(), -20},
        {frontForearm.get(), -15}, {backForearm.get(), -15},  {frontHand.get(), 140},   {backHand.get(), 140},
        {alienBody.get(), -25},    {alienNeck.get(), -10},    {alienHead.get(), -25}};
    for (const auto& [s, a] : turns) runOnPart(s, alienRotateTo(t, a));
}

void HXAlien::goAwayPoseForTime(float t) {
    // The loops and the limb solver have to stop first, or they would keep changing the angles
    // this pose sets.
    stopIdleAnimation();
    // The solver keeps adding to the hands' rotation, so the raw value may lie whole turns away. A
    // hand at 810 is first set to 90, and the turn by 90 minus its rotation below is then 0
    // instead of two full spins back.
    normalizeRotationForNode(frontHand.get());
    normalizeRotationForNode(backHand.get());
    runOnPart(alienPelvis.get(), moveToPoint(t, HXPointFromMetres(0, 3.5f)));
    const std::pair<QKSprite*, float> turns[] = {
        {frontThigh.get(), 20},   {backThigh.get(), 60},    {frontShank.get(), -85},  {backShank.get(), -65},
        {frontFoot.get(), 40},    {backFoot.get(), 15},     {frontShoulder.get(), -20}, {backShoulder.get(), -20},
        {frontForearm.get(), 0},  {backForearm.get(), 0},   {alienBody.get(), -15},   {alienNeck.get(), 0},
        {alienHead.get(), 0}};
    for (const auto& [s, a] : turns) runOnPart(s, alienRotateTo(t, a));
    for (QKSprite* hand : {frontHand.get(), backHand.get()})
        if (hand) runOnPart(hand, rotBy(0.9f * t, 90 - hand->rotation()));
}

// Each loop pairs a change with its opposite, 0.77 seconds one way and 0.63 back, so a full cycle
// adds nothing and the pose does not drift. The moves are relative and therefore work on top of
// whatever pose is current. The root's slight swelling is absolute, between 1.0 and 1.02.
void HXAlien::runIdleAnimation() {
    auto pair = [](const Ptr<QKFiniteTimeAction>& a, const Ptr<QKFiniteTimeAction>& b) { return looped(alienSequence({a.get(), b.get()})); };
    runOnPart(alienPelvis.get(), pair(moveByPoint(0.77f, HXPointFromMetres(0, -0.1f)), moveByPoint(0.63f, HXPointFromMetres(0, 0.1f))));
    for (QKSprite* s : {frontThigh.get(), backThigh.get()}) runOnPart(s, pair(rotBy(0.77f, 3), rotBy(0.63f, -3)));
    for (QKSprite* s : {frontShank.get(), backShank.get()}) runOnPart(s, pair(rotBy(0.77f, -3), rotBy(0.63f, 3)));
    for (QKSprite* s : {frontFoot.get(), backFoot.get()}) runOnPart(s, looped(rotBy(0.7f, 0)));
    for (QKSprite* s : {frontForearm.get(), backForearm.get()}) runOnPart(s, pair(rotBy(0.77f, -5), rotBy(0.63f, 5)));
    runOnPart(alienNode_.get(), pair(QKScaleTo::actionWithDurationScale(0.77f, 1.0f), QKScaleTo::actionWithDurationScale(0.63f, 1.02f)));
}

void HXAlien::runJawidleAnimation() { runOnPart(alienJaw.get(), looped(alienSequence({rotBy(0.77f, -5).get(), rotBy(0.63f, 5).get()}))); }

// The limbs are not listed because during the meal correctArmsAnimation() steers them: they follow
// the moving pelvis while hands and feet stay where they were.
void HXAlien::runEatIdleAnimation() {
    runOnPart(alienPelvis.get(), looped(alienSequence({moveByPoint(0.77f, HXPointFromMetres(0, -0.1f)).get(), moveByPoint(0.63f, HXPointFromMetres(0, 0.1f)).get()})));
    runOnPart(alienNode_.get(), looped(alienSequence({QKScaleTo::actionWithDurationScale(0.77f, 1.0f).get(),
                                       QKScaleTo::actionWithDurationScale(0.63f, 1.02f).get()})));
}

// Switches the limb solver off and stops every action on the listed nodes. Body, neck, shoulders,
// hands, tail and pupil are not in the list, so what runs on them goes on. The parts keep the
// angles they had, so a pose with absolute targets should follow.
void HXAlien::stopIdleAnimation() {
    correcting_ = false;
    NSObjectScheduling::unschedule(this, schedule_selector(HXAlien::correctArmsAnimation));
    for (QKNode* n : {static_cast<QKNode*>(alienPelvis.get()), static_cast<QKNode*>(frontThigh.get()),
                      static_cast<QKNode*>(backThigh.get()), static_cast<QKNode*>(frontShank.get()),
                      static_cast<QKNode*>(backShank.get()), static_cast<QKNode*>(frontFoot.get()),
                      static_cast<QKNode*>(backFoot.get()), static_cast<QKNode*>(frontForearm.get()),
                      static_cast<QKNode*>(backForearm.get()), static_cast<QKNode*>(alienHead.get()), alienNode_.get(),
                      static_cast<QKNode*>(alienJaw.get())})
        if (n) n->stopAllActions();
}

// Runs in two stages: the tail is first brought back to its rest angles if it is more than 5
// degrees off, then makes one random swing. Both stages end by calling this method again from a
// block on tail0, so the loop lives until that node's actions are stopped. A second call while it
// runs would start a second loop.
void HXAlien::startTailAnimation() {
    if (!tail0 || !tail1) return;
    WeakPtr<HXAlien> self(this);
    auto again = [self] {
        if (Ptr<HXAlien> a = self.lock()) a->startTailAnimation();
    };
    bool moved = false;
    if (std::abs(tail0->rotation() - (-40)) > 5) {
        runOnPart(tail0.get(), alienRotateTo(0.2f, -40));
        moved = true;
    }
    if (std::abs(tail1->rotation()) > 5) {
        runOnPart(tail1.get(), alienRotateTo(0.2f, 0));
        moved = true;
    }
    // The wait equals the 0.2 seconds of the correcting turns, so the angles are tested again once
    // those have finished.
    if (moved) {
        runOnPart(tail0.get(), alienSequence({wait(0.2f).get(), callBlock(again).get()}));
        return;
    }
    const float d = tailSwingFor(Random::unit());
    const float e = tipSwingFor(Random::unit());
    const float f = 0.1f + 0.3f * Random::unit();
    // Out and back by the same angle in the same time, so the tail returns to rest and errors do
    // not add up from swing to swing.
    runOnPart(tail0.get(), alienSequence({rotBy(f, d).get(), rotBy(f, -d).get(), callBlock(again).get()}));
    runOnPart(tail1.get(), alienSequence({rotBy(f, e).get(), rotBy(f, -e).get()}));
}

void HXAlien::runEatPartAnimation() {
    // One bite. The jaw, pupil, head and neck movements each take c seconds in all, and the next
    // bite is scheduled after the same c, so one ends as the next begins.
    const float c = 0.25f + 0.1f * Random::unit();
    runOnPart(alienJaw.get(), alienSequence({alienRotateTo(c / 2, 0).get(), alienRotateTo(c / 2, -30 - 25 * Random::unit()).get()}));
    const float r1 = Random::unit(), r2 = Random::unit();
    // The target is measured from the rest place and not from where the pupil is now, so the
    // random glances cannot carry it out of the eye.
    runOnPart(alienPupil.get(), moveToPoint(c, pupilRest() + HXPointFromMetres(-0.05f * r1, 0.1f * (2 * r2 - 1))));
    const float mm = 15 - 40 * Random::unit();
    runOnPart(alienHead.get(), alienSequence({backIn(rotBy(c / 2, mm)).get(), rotBy(c / 2, -mm).get()}));
    const float v = -5 - 10 * Random::unit();
    runOnPart(alienNeck.get(), alienSequence({backIn(rotBy(c / 2, v)).get(), rotBy(c / 2, -v).get()}));
    // The spray is restarted only after its last burst has ended, because bites follow each other
    // faster than a burst need last.
    if (alienSpitSystem_ && !alienSpitSystem_->active()) alienSpitSystem_->resetSystem();
    if (NewGrumbo* g = HXCreaturesMainCharacter())
        for (int i = 0; i < kGrumboPartsCount; ++i)
            if (b2Body* p = g->getPartBodyForType(i)) g->removeRandomParticlesForPartAnimated(p, true);
    runSelectorAfterDelay(this, callfunc_selector(HXAlien::runEatPartAnimation), c);
}

// Bend, hold and return take c each, and the next round comes after 3 * c, so every lunge starts
// from the place the last one left.
void HXAlien::runEatBodyAnimation() {
    const float c = 0.25f + 0.2f * Random::unit();
    const float d = -4 - 10 * Random::unit();
    runOnPart(alienBody.get(), alienSequence({backIn(rotBy(c, d)).get(), wait(c).get(), rotBy(c, -d).get()}));
    // The pelvis drops its other actions first, so the lunge and its exact opposite are the only
    // moves acting on it and cancel out.
    if (alienPelvis) alienPelvis->stopAllActions();
    const Point by = HXPointFromMetres(0.2f + 0.2f * Random::unit(), -(0.1f + 0.1f * Random::unit()));
    runOnPart(alienPelvis.get(), alienSequence({moveByPoint(c, by).get(), wait(c).get(), moveByPoint(c, Point(-by.x, -by.y)).get()}));
    runSelectorAfterDelay(this, callfunc_selector(HXAlien::runEatBodyAnimation), 3 * c);
}

void HXAlien::normalizeRotationForNode(QKNode* node) {
    if (node) node->setRotation(normalizedRotation(node->rotation()));
}

// Carries the world's x axis into the node's space and measures its angle there. Subtracting the
// image of the origin removes the node's place. The angle has the opposite sense to a
// counter-clockwise turn: an unflipped node turned 30 that way reads -30. A flipped drone is
// mirrored, so half a turn is taken off.
float HXAlien::getGlobalRotationForNode(QKNode* node) {
    if (!node) return 0;
    const Point a = node->convertToNodeSpace(Point(1, 0));
    const Point b = node->convertToNodeSpace(Point(0, 0));
    float angle = std::atan2(a.y - b.y, a.x - b.x);
    if (isAlienFlipped_) angle -= b2_pi;
    return angle * kAngleRadToDeg;
}

void HXAlien::calculateEatInitialAnglesAndPositions() {
    // limbInfo() has to use this same order: front hand, back hand, front foot, back foot. The
    // world place and angle recorded here are the goals correctArmsAnimation() pulls towards, so
    // call this before scheduling it.
    QKNode* ends[4] = {frontHand.get(), backHand.get(), frontFoot.get(), backFoot.get()};
    for (int i = 0; i < 4; ++i) {
        if (!ends[i]) continue;
        limbInfo(i).handInitialPosition = ends[i]->convertToWorldSpaceAR(Point(0, 0));
        limbInfo(i).initialHandWorldRotation = getGlobalRotationForNode(ends[i]);
    }
}

void HXAlien::correctArmsAnimation(float) {
    correctAnimationForTopPartMiddlePartBottomPartAndInfo(frontShoulder.get(), frontForearm.get(), frontHand.get(), frontArmInfo_);
    correctAnimationForTopPartMiddlePartBottomPartAndInfo(backShoulder.get(), backForearm.get(), backHand.get(), backArmInfo_);
    correctAnimationForTopPartMiddlePartBottomPartAndInfo(frontThigh.get(), frontShank.get(), frontFoot.get(), frontLegInfo_);
    correctAnimationForTopPartMiddlePartBottomPartAndInfo(backThigh.get(), backShank.get(), backFoot.get(), backLegInfo_);
}

// Keeps the end of a two-bone limb at a recorded world place while the rest of the rig moves. The
// middle joint is bent until the end is as far from the top joint as the goal is, the top joint is
// then turned to point at the goal, and finally the end gets back its recorded world angle. All
// three are small corrections from the current pose, so it has to run frame after frame.
void HXAlien::correctAnimationForTopPartMiddlePartBottomPartAndInfo(QKNode* top, QKNode* middle, QKNode* bottom,
                                                                     kAlienArmInfo& info) {
    if (!top || !middle || !bottom) return;
    auto anchorOf = [](QKNode* n) {
        const Size s = n->contentSize();
        return Point(s.width * n->anchorPoint().x, s.height * n->anchorPoint().y);
    };
    // A bone's length is the distance from a part's own joint, its anchor, to the joint of the
    // part hung on it.
    const float l2 = (bottom->position() - anchorOf(middle)).length();
    const float l1 = (middle->position() - anchorOf(top)).length();
    const float reach = l1 + l2;
    // Guards the division by reach below; written this way, a NaN is turned away as well.
    if (!(reach > 0)) return;
    const Point t = top->convertToWorldSpaceAR(Point(0, 0));
    const Point goal = info.handInitialPosition;
    // Knees and elbows bend in opposite directions, so the sign of the correction is reversed for
    // the legs.
    const bool thigh = top == frontThigh.get() || top == backThigh.get();
    for (int pass = 0; pass < 4; ++pass) {
        const float w = (goal - t).length();
        if (w > reach) return;  // out of reach: this limb keeps its pose for the frame
        const float e = (bottom->convertToWorldSpaceAR(Point(0, 0)) - t).length();
        const float delta = thigh ? w - e : e - w;
        // The missing distance becomes an angle in proportion to the reach. With reach 100, the
        // end 60 away and the goal at 50, an arm's middle joint turns by +18 degrees and a leg's
        // by -18. This is an approximation, which is why it is measured and applied four times.
        middle->setRotation(middle->rotation() + delta / reach * 180);
    }
    // Steps back 4 degrees, then tries 32 turns of a quarter degree, from -3.75 to +4 around the
    // old angle, and keeps the one that brings the end nearest the goal. The top joint therefore
    // follows a moving goal by at most about 4 degrees a frame.
    top->setRotation(top->rotation() - 4);
    float best = 100, bestRotation = 0;
    for (int i = 0; i < 32; ++i) {
        top->setRotation(top->rotation() + 0.25f);
        const float d = (goal - bottom->convertToWorldSpaceAR(Point(0, 0))).length();
        if (d < best) {
            best = d;
            bestRotation = top->rotation();
        }
    }
    top->setRotation(bestRotation);
    // Comes last because turning the upper parts has turned the end with them. If it was recorded
    // at 10 and now reads 25, it is turned by -15.
    bottom->setRotation(bottom->rotation() + info.initialHandWorldRotation - getGlobalRotationForNode(bottom));
}

// ---- life ------------------------------------------------------------------------------------

void HXAlien::initAlienAtPosition(Point p) {
    buildRig();
    // Only the x of p counts for the root; the height is the fixed standing line.
    alienNode_->setPosition(Point(p.x, kStandLine * HXPTMRatio));
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    if (layer) layer->addChildZ(alienNode_.get(), kRootZ);
    Ptr<QKParticleSystemQuad> spit = make<QKParticleSystemQuad>();
    if (spit->initWithFile(kSpitSystem)) {
        alienSpitSystem_ = spit;
        if (layer) layer->addChildZ(spit.get(), kSpitZ);
        // Stays silent until a pose calls spitOn(true). If the file could not be loaded, the
        // pointer stays null, and its users test for that.
        spit->stopSystem();
    } else {
        QKLog("HXAlien: no %s, the drone does not spit", kSpitSystem);
    }
    isAlienFlipped_ = false;
    NewGrumbo* g = HXCreaturesMainCharacter();
    QKSprite* trunk = g ? g->getSpriteForPart(g->body()) : nullptr;
    // Unflipped, the drone faces left. It is mirrored when it appears to the left of the
    // character's body, so that it looks towards its prey.
    if (g && g->body() && p.x < g->body()->GetPosition().x * HXPTMRatio) flipAlien();
    addNode(alienNode_.get());
    alienNode_->setScale(0);
    alienNode_->runAction(QKScaleTo::actionWithDurationScale(0.4f, 1).get());
    for (const char* flag : {"Idle", "DisableSpeech", "DisableAccelerometr"}) flagsHandler()->addFlagForKey(flag);
    if (g && g->face()) g->face()->setMood(HXGrumboFace::kMoodVerySad);
    eatedGrumboParts_.fill(false);
    eatJoints_.fill(nullptr);
    isGrumboEaten_ = false;
    const Point torso = trunk ? trunk->position() : (g && g->body() ? HXPointFromMetres(g->body()->GetPosition()) : p);
    // Lands short of the torso on the side the drone comes from: to the right of it when
    // unflipped, to the left when flipped. jumpAnimation() uses only the x of this point.
    targetJumpPosition_ = Point(torso.x + (isAlienFlipped_ ? -kLandShort : kLandShort) * HXPTMRatio, torso.y);
    if (g && g->actionManager()) g->actionManager()->resetQueue();
    goInitialPoseForTime(0.1f);
    // All three delays count from now: the threatening pose at 0.45 seconds, breathing loops added
    // on top of it at 1.26, and the crouch at 1.8, which stops what is still running on the parts
    // stopIdleAnimation() lists.
    runSelectorAfterDelay(this, callfunc_selector(HXAlien::goHauntPoseDefault), 0.45f);
    runSelectorAfterDelay(this, callfunc_selector(HXAlien::runIdleAnimation), 1.26f);
    runSelectorAfterDelay(this, callfunc_selector(HXAlien::preJumpAnimation), 1.8f);
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXAlien::updateSpitSystemPosition), 0);
}

void HXAlien::flipAlien() {
    // This flag also picks the landing side and the exit, and corrects the angles in
    // getGlobalRotationForNode() and updateSpitSystemPosition(), so it has to agree with the
    // mirrored root node.
    isAlienFlipped_ = true;
    if (alienNode_) alienNode_->setFlipRelativeX(true);
}

// Starts both leaps, the one at the character and the one away from it.
void HXAlien::preJumpAnimation() {
    roar();
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) {
        audio->playSingleSound("Swing1.wav");
        audio->playSingleSound("mamba_hiss.wav");
    }
    // This has to come before the crouch: it unschedules the limb solver, which
    // goPreJumpAnimationForTime() schedules again with fresh goals. The leap then follows after
    // the same 0.2 seconds the crouch is given.
    stopIdleAnimation();
    goPreJumpAnimationForTime(0.2f);
    runSelectorAfterDelay(this, callfunc_selector(HXAlien::jumpAnimation), 0.2f);
}

void HXAlien::jumpAnimation() {
    stopIdleAnimation();
    startJumpPosition_ = alienNode_ ? alienNode_->position() : Point(0, 0);
    // The x speed covers the distance in kLeapTime. The y speed is the one that brings the drone
    // back to its starting height at that very time.
    jumpVelocity_ = Point((targetJumpPosition_.x - startJumpPosition_.x) / kLeapTime, kLeapGravity * HXPTMRatio * kLeapTime * 0.5f);
    jumpTime_ = 0;
    jumping_ = true;
    ++leaps_;
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXAlien::updateJumping), 0);
    goFlyPoseForTime(1.0f / 7);
}

// One fixed point of the head sprite in world points. The mouse joints are aimed at it, both for
// the head snatched in flight and for the parts being eaten.
Point HXAlien::mouthPoint() {
    if (!alienHead) return Point(0, 0);
    return alienHead->convertToWorldSpace(HXPointFromMetres(1.3f, 0.3f));
}

void HXAlien::updateJumping(float dt) {
    // Holds the drone until the method returns, even if something called below gives up the last
    // other reference to it.
    Ptr<HXAlien> keep(this);
    // The leap has its own clock, so it lasts kLeapTime / kLeapClock real seconds.
    jumpTime_ += kLeapClock * dt;
    if (!alienNode_) return;
    alienNode_->setPosition(leapPositionAt(startJumpPosition_, jumpVelocity_, jumpTime_));
    // True within a metre of the starting height, so on take-off as well as just before landing.
    if (alienNode_->position().y - startJumpPosition_.y < HXPTMRatio) runOnPart(alienJaw.get(), alienRotateTo(0.2f, -30));
    NewGrumbo* g = HXCreaturesMainCharacter();
    const Point mouth = mouthPoint();
    // The leap away must not snatch the head again, hence the test of leaving_.
    if (!leaving_ && g && g->head() && HXWorld) {
        QKSprite* head = g->getSpriteForPart(g->head());
        if (head && (head->position() - mouth).length() < kSnatchReach * HXPTMRatio) {
            if (!grumboHeadJoint_ && HXGroundBody) {
                b2MouseJointDef def;
                def.bodyA = HXGroundBody;
                def.bodyB = g->head();
                // Box2D fixes a mouse joint's grip on the body from the target given at creation.
                // It therefore has to start at the head itself; SetTarget() below then draws that
                // grip towards the mouth. A target at the mouth would make the head hang at its
                // present distance from it.
                def.target = g->head()->GetPosition();
                def.maxForce = g->head()->GetMass() * kHeadForcePerMass;
                def.collideConnected = false;
                b2SetFrequencyAndDampingRatio(def, kHeadHz, kHeadDamping);
                grumboHeadJoint_ = static_cast<b2MouseJoint*>(HXWorld->CreateJoint(&def));
                headSnatched_ = true;
            }
            // Box2D destroys a body's joints together with the body, which would leave this
            // pointer dangling, so the world is asked before each use.
            if (grumboHeadJoint_ && jointAlive(grumboHeadJoint_)) grumboHeadJoint_->SetTarget(b2Vec2(mouth.x / HXPTMRatio, mouth.y / HXPTMRatio));
        }
    }
    if (jumpTime_ > kLeapTime) {
        if (grumboHeadJoint_) {
            // The flight's hold on the head ends here, before startEatGrumbo() has eatNextPart()
            // make a separate joint for the same head.
            destroyJoint(grumboHeadJoint_);
            grumboHeadJoint_ = nullptr;
        }
        // The last step goes past the landing time by part of a frame, which would leave the drone
        // slightly below its starting height.
        alienNode_->setPosition(Point(alienNode_->position().x, startJumpPosition_.y));
        jumping_ = false;
        NSObjectScheduling::unschedule(this, schedule_selector(HXAlien::updateJumping));
        // Still false at the first landing, which starts the meal. It is set when the body is
        // taken, so the second landing leads to leave().
        if (isGrumboEaten_) {
            runSelectorAfterDelay(this, callfunc_selector(HXAlien::leave), kLeaveDelay);
        } else {
            startEatGrumbo();
            startTailAnimation();
        }
    }
}

void HXAlien::leave() { postSuicideNotification(); }

void HXAlien::startEatGrumbo() {
    initGrumboBounds();
    calculateEatInitialAnglesAndPositions();
    correcting_ = true;
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXAlien::correctArmsAnimation), 0);
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXAlien::updateEating), 0);
    NewGrumbo* g = HXCreaturesMainCharacter();
    if (HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic()) {
        const b2Vec2 at = g && g->body() ? g->body()->GetPosition() : b2Vec2(0, 0);
        statistic->addMoneyWithLevelAtPosition(kMoney, 0, at);
        paid_ = true;
    }
    eatNextPart();
    runEatIdleAnimation();
    runEatPartAnimation();
    runEatBodyAnimation();
    if (HXGasolineHelper* gas = HXGasolineHelper::sharedHelper()) gas->setGrumboOnFire(false);
    if (g && g->particleEffect() && g->particleEffect()->currentState() != 0) g->particleEffect()->stopAllSystems();
    // The next leap is away: a flipped drone goes on to the right, an unflipped one to the left.
    targetJumpPosition_ = isAlienFlipped_ ? HXPointFromMetres(kExitRight, 0) : HXPointFromMetres(kExitLeft, 0);
    // The chosen name is kept because grumboEatenAnimation() needs the same one to stop the loop.
    eatingSound_ = eatingSounds()[Random::next32() % eatingSounds().size()];
    playLoopedSound(eatingSound_);
}

// Takes the first part in eatingOrder() not yet marked, then schedules either itself for the next
// one or, after the body, the closing scene. Without a character nothing is scheduled and the
// chain ends.
void HXAlien::eatNextPart() {
    Ptr<HXAlien> keep(this);
    NewGrumbo* g = HXCreaturesMainCharacter();
    int index = -1;
    for (int i : eatingOrder())
        if (!eatedGrumboParts_[i]) {
            index = i;
            break;
        }
    if (index < 0 || !g) return;
    switch (index) {
        case kGrumboPartHead: g->knockOut(kKnockOut); break;
        case kGrumboPartRightLeg: flagsHandler()->addFlagForKey("OutOfScreen"); break;
        case kGrumboPartBody:
            // Has to be set before the test below, which decides whether another part follows.
            isGrumboEaten_ = true;
            if (HXShadow* shadow = g->grumboShadow()) shadow->setVisible(false);
            if (HXGrumboRopes* ropes = g->grumboRopes()) ropes->setRopesVisible(false);
            break;
        default: break;
    }
    if (isGrumboEaten_) runSelectorAfterDelay(this, callfunc_selector(HXAlien::grumboEatenAnimation), kEatenDelay);
    else runSelectorAfterDelay(this, callfunc_selector(HXAlien::eatNextPart), kEatInterval);
    eatedGrumboParts_[index] = true;
    // Each part is marked when it is taken, so an index is stored at most once.
    eatenOrder_[eatenCount_++] = index;
    b2Body* part = g->getPartBodyForType(index);
    if (part && HXWorld && HXGroundBody) {
        b2MouseJointDef def;
        def.bodyA = HXGroundBody;
        def.bodyB = part;
        // As with the head in flight, the grip starts at the part itself; updateEating() then
        // moves the target to the mouth. The force grows with the part's mass, so light and heavy
        // parts are drawn in alike.
        def.target = part->GetPosition();
        def.maxForce = part->GetMass() * kEatForcePerMass;
        def.collideConnected = false;
        b2SetFrequencyAndDampingRatio(def, kEatHz, kEatDamping);
        // The joint points at a member of the drone, so it must not outlive it; the destructor
        // removes the joints through restoreGrumbo() before the members go.
        def.userData.pointer = reinterpret_cast<uintptr_t>(&jointLabel_);
        eatJoints_[index] = static_cast<b2MouseJoint*>(HXWorld->CreateJoint(&def));
        part->SetFixedRotation(true);
    }
    if (QKSprite* s = part ? g->getSpriteForPart(part) : nullptr) {
        Ptr<QKAction> shrink = QKScaleBy::actionWithDurationScale(0.5f, 0);
        // The tag lets restoreGrumbo() find this action and stop it.
        shrink->setTag(kShrinkTag);
        s->runAction(shrink.get());
    }
    if (part) g->destroyJointsForPart(part);
}

void HXAlien::updateEating(float) {
    const Point mouth = mouthPoint();
    // Taken by reference, so a joint the world no longer has is cleared in the array and not
    // looked up again on later frames.
    for (b2MouseJoint*& j : eatJoints_)
        if (j) {
            if (jointAlive(j)) j->SetTarget(b2Vec2(mouth.x / HXPTMRatio, mouth.y / HXPTMRatio));
            else j = nullptr;
        }
}

void HXAlien::biteGrumbo(float) {
    NewGrumbo* g = HXCreaturesMainCharacter();
    b2Body* torso = g ? g->body() : nullptr;
    if (!torso || torso->GetType() != b2_dynamicBody) return;
    const float mass = torso->GetMass();
    const float u = Random::minusOneToOne(), w = Random::minusOneToOne();
    // The impulse is scaled by mass, so the change of speed does not depend on it. With both draws
    // between -1 and 1 it is up to 10 metres a second sideways and from -14 to +6 vertically, so
    // the shaking tends downwards. The cage keeps the torso from being thrown away.
    torso->ApplyLinearImpulse(b2Vec2(10 * mass * u, 10 * mass * (w - 0.4f)), torso->GetWorldCenter(), true);
}

void HXAlien::initGrumboBounds() {
    NewGrumbo* g = HXCreaturesMainCharacter();
    // An existing cage is kept, so a repeated call neither adds a second body nor schedules the
    // updates again.
    if (bodyBounds_ || !HXWorld || !g || !g->body()) return;
    b2BodyDef bd;
    bd.type = b2_staticBody;
    bd.position = g->body()->GetPosition();
    bd.angle = 0;
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    bodyBounds_ = world ? world->createBody(bd) : HXWorld->CreateBody(&bd);
    if (!bodyBounds_) return;
    auto* data = new GameObjectData(kGameObjectDataTypeObject, kCageKind);
    data->setHandler(this);
    HXSetBodyData(bodyBounds_, data);
    // Half sizes and centres in metres from the torso's place. The two walls leave 6.2 metres
    // between them, since 3.3 - 0.2 = 3.1 on each side, and a lid 8 metres wide lies across them
    // at height 7.
    const struct {
        float hx, hy, cx, cy;
    } boxes[] = {{0.2f, 7.0f, -3.3f, 7.0f}, {0.2f, 7.0f, 3.3f, 7.0f}, {4.0f, 0.2f, 0, 7.0f}};
    for (const auto& b : boxes) {
        b2PolygonShape box;
        box.SetAsBox(b.hx, b.hy, b2Vec2(b.cx, b.cy), 0);
        box.m_radius = 0.01f;
        b2FixtureDef fd;
        fd.shape = &box;
        fd.friction = 0.2f;
        fd.restitution = 0;
        fd.density = 0;
        fd.isSensor = false;
        fd.filter.categoryBits = 1;
        fd.filter.maskBits = 0xFFFF;
        fd.filter.groupIndex = 0;
        bodyBounds_->CreateFixture(&fd);
    }
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXAlien::changePositionBounds), 0.01f);
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXAlien::biteGrumbo), 0.03f);
    flagsHandler()->addFlagForKey("DisableSpeech");
    flagsHandler()->addFlagForKey("DisableGroundCollisionReaction");
}

void HXAlien::changePositionBounds(float) {
    if (!bodyBounds_) {
        NSObjectScheduling::unschedule(this, schedule_selector(HXAlien::changePositionBounds));
        return;
    }
    const b2Vec2 p = bodyBounds_->GetPosition();
    if (p.y >= 1) bodyBounds_->SetTransform(b2Vec2(p.x, p.y - 1), bodyBounds_->GetAngle());
    else NSObjectScheduling::unschedule(this, schedule_selector(HXAlien::changePositionBounds));
}

void HXAlien::removeGrumboBounds() {
    if (!bodyBounds_) return;
    if (HXWorld) destroyBody(bodyBounds_);
    // Cleared even without a world, since the body has then gone with it. Later calls find null
    // and return at once.
    bodyBounds_ = nullptr;
}

void HXAlien::stopEatPartAnimation() {
    for (QKSprite* s : {alienBody.get(), alienHead.get(), alienNeck.get(), alienJaw.get(), alienPelvis.get()})
        if (s) s->stopAllActions();
}

void HXAlien::grumboEatenAnimation() {
    Ptr<HXAlien> keep(this);
    spitOn(false);
    if (!eatingSound_.empty()) stopLoopedSound(eatingSound_);
    eatingSound_.clear();
    stopEatPartAnimation();
    // Stopping the sprites' actions is not enough: a pending selector would start the next bite or
    // lunge in the middle of this scene.
    stopSelector(this, callfunc_selector(HXAlien::runEatPartAnimation));
    stopSelector(this, callfunc_selector(HXAlien::runEatBodyAnimation));
    WeakPtr<HXAlien> self(this);
    auto with = [self](void (HXAlien::*f)()) {
        return callBlock([self, f] {
            if (Ptr<HXAlien> a = self.lock()) (a.get()->*f)();
        });
    };
    // The jaw's steps last 1.44 seconds, with the spray on from 0.42 to 0.84. The head begins to
    // rise at the same 0.42.
    runOnPart(alienJaw.get(), alienSequence({wait(0.18f).get(), alienRotateTo(0.06f, -5).get(), with(&HXAlien::roar).get(), alienRotateTo(0.18f, -18).get(),
                             callBlock([self] {
                                 if (Ptr<HXAlien> a = self.lock()) a->spitOn(true);
                             }).get(),
                             alienRotateTo(0.18f, -36).get(), wait(0.24f).get(), callBlock([self] {
                                 if (Ptr<HXAlien> a = self.lock()) a->spitOn(false);
                             }).get(),
                             wait(0.24f).get(), alienRotateTo(0.36f, -3).get()}));
    runOnPart(alienHead.get(), alienSequence({wait(0.42f).get(), alienRotateTo(0.54f, 20).get(), wait(0.6f).get()}));
    runOnPart(alienNeck.get(), alienSequence({wait(0.18f).get(), alienRotateTo(0.54f, 10).get(), wait(0.6f).get()}));
    // This sequence runs on the drone and not on one of its sprites, because goAwayPoseForTime()
    // stops the actions of most of them and would cut its own caller short. The wait of 0.41 just
    // outlasts the 0.4 of the pose.
    NSObjectScheduling::runAction(this, alienSequence({wait(2.1f).get(), callBlock([self] {
                                                 if (Ptr<HXAlien> a = self.lock()) a->goAwayPoseForTime(0.4f);
                                             }).get(),
                                             wait(0.41f).get(), callBlock([self] {
                                                 if (Ptr<HXAlien> a = self.lock()) {
                                                     // Set before the leap starts, because
                                                     // updateJumping() reads it to leave the head alone.
                                                     a->leaving_ = true;
                                                     a->preJumpAnimation();
                                                 }
                                             }).get(),
                                             wait(0.25f).get()})
                                            .get());
    if (alienPupil) {
        alienPupil->stopAllActions();
        runOnPart(alienPupil.get(), alienSequence({wait(0.4f).get(), moveToPoint(0.01f, pupilRest() + HXPointFromMetres(-0.07f, 0.12f)).get()}));
    }
    runOnPart(alienBody.get(), alienRotateTo(0.6f, -20));
    runOnPart(alienPelvis.get(), moveByPoint(0.6f, HXPointFromMetres(0, -0.3f)));
    flagsHandler()->removeFlagForKey("DisableSpeech");
    flagsHandler()->removeFlagForKey("DisableGroundCollisionReaction");
    // The cage and the shaking end together; without the walls, the impulses would fling the torso
    // about.
    removeGrumboBounds();
    NSObjectScheduling::unschedule(this, schedule_selector(HXAlien::biteGrumbo));
    NewGrumbo* g = HXCreaturesMainCharacter();
    if (g && g->particleEffect() && g->particleEffect()->currentState() != 0) g->particleEffect()->stopAllSystems();
}

void HXAlien::updateSpitSystemPosition(float) {
    if (!alienSpitSystem_ || !alienJaw || !alienHead) return;
    // The spray is a child of the layer and not of the jaw, so its place and direction have to be
    // copied over every frame.
    alienSpitSystem_->setPosition(alienJaw->convertToWorldSpaceAR(HXPointFromMetres(-1, -0.4f)));
    const float a = getGlobalRotationForNode(alienHead.get());
    // On a mirrored drone the direction is mirrored as well: an angle of 30 becomes 150.
    alienSpitSystem_->setRotation(isAlienFlipped_ ? 180 - a : a);
}

// Walks the world's joint list and compares addresses without reading through the argument, so it
// can be asked about a joint that has already been destroyed. The cost grows with the number of
// joints in the world.
bool HXAlien::jointAlive(const b2Joint* joint) const {
    if (!joint || !HXWorld) return false;
    for (const b2Joint* j = HXWorld->GetJointList(); j; j = j->GetNext())
        if (j == joint) return true;
    return false;
}

void HXAlien::destroyJoint(b2Joint* joint) {
    // A null or already destroyed joint ends here, since destroying it a second time would corrupt
    // the world.
    if (!jointAlive(joint)) return;
    if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld)) world->destroyJoint(joint);
    else HXWorld->DestroyJoint(joint);
}

void HXAlien::destroyEatJoints() {
    for (b2MouseJoint*& j : eatJoints_) {
        destroyJoint(j);
        j = nullptr;
    }
}

// Gives the character back: joints to the mouth, shadow, ropes, mood, free rotation and full size.
// The flag makes it run once. The drone's own joints and spray are dealt with first, so that part
// is done even when there is no character left.
void HXAlien::restoreGrumbo() {
    if (restored_) return;
    restored_ = true;
    destroyEatJoints();
    if (grumboHeadJoint_) {
        destroyJoint(grumboHeadJoint_);
        grumboHeadJoint_ = nullptr;
    }
    if (alienSpitSystem_) {
        alienSpitSystem_->stopSystem();
        alienSpitSystem_->removeFromParentWithCleanup();
    }
    NewGrumbo* g = HXCreaturesMainCharacter();
    if (!g || !HXWorld) return;
    g->wakeUp();
    g->setShadowVisible(true);
    if (HXShadow* shadow = g->grumboShadow()) shadow->setVisible(true);
    if (HXGrumboRopes* ropes = g->grumboRopes()) ropes->setRopesVisible(true);
    if (g->face()) g->face()->setMood(HXGrumboFace::kMoodSad);
    for (int i = 0; i < kGrumboPartsCount; ++i) {
        b2Body* part = g->getPartBodyForType(i);
        if (!part) continue;
        part->SetFixedRotation(false);
        part->SetLinearDamping(0);
        if (QKSprite* s = g->getSpriteForPart(part)) {
            // The shrink has to be stopped before the scale is set, or its next step would make
            // the part small again.
            s->stopActionByTag(kShrinkTag);
            s->setScale(1);
        }
    }
    g->resetPosition();
}

// Stops everything that could still call the drone, its own actions, those on its nodes and its
// scheduled selectors. These may hold a reference to it, so the destructor, and restoreGrumbo()
// with it, can run only after they have let go.
void HXAlien::objectWillRemoveFromCache() {
    NSObjectScheduling::stopAllActions(this);
    for (const auto& n : nodes())
        if (n) n->cleanup();
    if (alienNode_) alienNode_->cleanup();
    NSObjectScheduling::unscheduleAllSelectors(this);
    removeGrumboBounds();
    HXGameObject::objectWillRemoveFromCache();
}

// Tests the latest stage first because the earlier flags stay set: on the way out isGrumboEaten_
// and eatenCount_ still hold, and the leap away answers "leaving", not "leaping".
std::string HXAlien::stageName() const {
    if (leaving_) return "leaving";
    if (isGrumboEaten_) return "eaten";
    if (eatenCount_ > 0) return "eating";
    if (jumping_) return "leaping";
    return "emerging";
}
