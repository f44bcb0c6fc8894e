/*
 * Flies a bird of eleven sprites across the stage, lets it seize the doll and reports the end of
 * the pass to a delegate. flipEagle picks the side, startGrumboChasing places the bird there and
 * schedules updateChasing, which moves the root sprite every frame and calls catchGrumbo once the
 * head is near. The mouse joint made there follows the root until the bird leaves the world's
 * bounds; the pass itself ends further out. The doll is held weakly and can be rebuilt or removed
 * in mid-flight, so the raw head and joint pointers are compared with live ones before use.
 */
#include "packs/independence/HXEagle.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXPhysicsWorld.h"
#include "damage/HXBruise.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "items/framework/HXItemTail.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXEagle, HXGameObject);

namespace {
enum { kLegs, kLegs1, kBody, kTail, kNeck, kHead, kNib, kFrontWing, kBackWing, kFrontWing1, kBackWing1 };

// Compares addresses only and never reads through j: Box2D frees a joint along with either of its
// bodies, so j may already dangle.
bool jointInWorld(const b2Joint* j) {
    if (!j || !HXWorld) return false;
    for (const b2Joint* k = HXWorld->GetJointList(); k; k = k->GetNext())
        if (k == j) return true;
    return false;
}

Ptr<QKFiniteTimeAction> turnTo(float d, float a) { return QKRotateTo::actionWithDurationAngle(d, a); }
}  // namespace

HXEagle::~HXEagle() {
    releaseJoint();
    delegate_ = nullptr;
    heldDelegate_ = nullptr;
    delegateProtocol_ = nullptr;
    // The trails are children of the layer, not of the bird, so each is taken off by itself;
    // removing the legs takes the other ten sprites along.
    for (auto& t : wingTails_) t->removeFromParentWithCleanup();
    wingTails_.clear();
    if (sprites_[kLegs]) sprites_[kLegs]->removeFromParentWithCleanup();
}

bool HXEagle::init() {
    if (!HXGameObject::init()) return false;
    const float r = HXPTMRatio;
    // One row per sprite, in the order of the enum above. A parent must stand before its children,
    // because the loop adds each sprite to one already made; -1 marks the root, which goes into
    // the layer.
    struct Piece {
        const char* frame;
        int parent, z;
        Point at;  // metres, but the root in points
        Point anchor;
        float rotation;
    } pieces[] = {
        {"BaldEagle_clawhand.png", -1, 100, {-400, -200}, {0.252f, 0.33f}, 0},
        {"BaldEagle_clawhand.png", kLegs, -1, {0.86667f, 1.666667f}, {0.252f, 0.33f}, 0},
        {"BaldEagle_body.png", kLegs, -1, {3.4333f, 2.6f}, {0.491f, 0.178f}, 0},
        {"BaldEagle_tale.png", kBody, -1, {3.166667f, 1.06667f}, {0.113f, 0.776f}, 0},
        {"BaldEagle_neck.png", kBody, 1, {0.4333f, 3.7f}, {0.747f, 0.554f}, 0},
        {"BaldEagle_head_0.png", kNeck, 2, {0.76667f, 1.7f}, {0.614f, 0.76667f}, 0},
        {"BaldEagle_head_1.png", kHead, -1, {1.3333f, 0.86667f}, {0.9375f, 0.769f}, 0},
        {"BaldEagle_wing_0.png", kBody, 2, {2.366667f, 2.83333f}, {0.254f, 0.21f}, -20},
        {"BaldEagle_wing_1.png", kFrontWing, -1, {1.766667f, 0.2f}, {0, 0}, 0},
        {"BaldEagle_wing_0.png", kBody, -2, {2.166667f, 2.73333f}, {0.254f, 0.21f}, 0},
        {"BaldEagle_wing_1.png", kFrontWing1, -1, {1.76667f, 0.2f}, {0, 0}, 0},
    };
    for (size_t i = 0; i < sprites_.size(); ++i) {
        const Piece& p = pieces[i];
        Ptr<QKSprite> sprite = QKSprite::spriteWithSpriteFrameName(p.frame);
        if (!sprite) {
            QKLogLine(std::string("HXEagle: no sprite frame ") + p.frame);
            // An empty sprite keeps the slot filled, so that children still find a parent and s()
            // gives no null.
            sprite = make<QKSprite>();
        }
        sprite->setAnchorPoint(p.anchor);
        sprite->setRotation(p.rotation);
        if (p.parent < 0) {
            sprite->setPosition(p.at);
            if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(sprite.get(), p.z);
        } else {
            sprite->setPosition(Point(p.at.x * r, p.at.y * r));
            sprites_[static_cast<size_t>(p.parent)]->addChildZ(sprite.get(), p.z);
        }
        sprites_[i] = sprite;
    }
    if (HXGlobalGameObjectsCache* cache = HXGlobalGameObjectsCache::sharedCache()) grumbo_ = cache->getMainCharacter();
    setAttackPosition();
    setFlyAwayPosition();
    createWingTails();
    return true;
}

void HXEagle::setObjectDefinitionName(const std::string& name) {
    HXGameObject::setObjectDefinitionName(name);
    gradeLevel_ = HXGradeLevelForDefinitionName(name);
}

// The trails follow no body and get their points from updateTail. Their length factors rise from
// 0.66 for the first to about 0.99 for the fifth (4 / 12 + 0.66).
void HXEagle::createWingTails() {
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    for (int i = 0; i < kTailsCount; ++i) {
        auto tail = make<HXItemTail>();
        if (!tail->initWithBody(nullptr)) continue;
        tail->setTailHalfHeight(0.5f * HXPTMRatio);
        tail->setMinTailSpeed(25);
        tail->setIsTailHeightChangable(false);
        tail->setTailLengthFactor(static_cast<float>(i) / 12 + 0.66f);
        tail->setStartAlpha(1.0f);
        tail->setColor(qkColor3B{65, 30, 20});
        tail->setTailFadeFactor(1.0f);
        tail->startCalculatingTailFadindCoef(1.0f);
        tails().push_back(tail);
        if (layer) layer->addChildZ(tail.get(), 99);
        wingTails_.push_back(tail);
    }
}

// Snaps the bird into its diving pose, stopping running turns first because they would go on
// overwriting the angles set here. Only the root's angle takes the direction's sign: flipEagle
// mirrors the root, and the other pieces inherit that.
void HXEagle::setAttackPosition() {
    for (int i : {kLegs, kLegs1, kBody, kTail, kNib, kHead, kFrontWing, kFrontWing1}) s(i)->stopAllActions();
    s(kLegs)->setRotation(-15 * directionMultiplier_);
    s(kLegs1)->setRotation(10);
    s(kLegs1)->setPosition(Point(26, 50));
    s(kBody)->setRotation(-40);
    s(kTail)->setRotation(55);
    s(kNib)->setRotation(-45);
    s(kHead)->setRotation(15);
    s(kFrontWing)->setRotation(-10);
    s(kFrontWing1)->setRotation(-30);
}

void HXEagle::setFlyAwayPosition() {
    s(kLegs)->runAction(turnTo(0.5f, 100 * directionMultiplier_).get());
    s(kNeck)->runAction(turnTo(0.5f, 5).get());
    s(kBody)->runAction(turnTo(0.5f, 100).get());
    s(kTail)->runAction(turnTo(0.5f, 15).get());
    s(kNib)->runAction(turnTo(0.5f, 0).get());
    s(kHead)->runAction(turnTo(0.5f, 40).get());
    s(kLegs1)->runAction(QKMoveTo::actionWithDurationPosition(0.5f, Point(46, 30)).get());
    s(kFrontWing)->runAction(QKSequence::actions({QKDelayTime::actionWithDuration(0.1f).get(), turnTo(0.15f, 75).get(),
                                                  turnTo(0.15f, -10).get(), turnTo(0.15f, 15).get()})
                                 .get());
    s(kFrontWing1)->runAction(QKSequence::actions({QKDelayTime::actionWithDuration(0.1f).get(), turnTo(0.15f, 55).get(),
                                                   turnTo(0.15f, -30).get(), turnTo(0.15f, 15).get()})
                                  .get());
}

// Mirrors the whole bird through the root's x scale and turns its course round. The flag starts
// false, so the first call makes it true: enter from the left and fly with a multiplier of 1.
void HXEagle::flipEagle() {
    isEagleFlipped_ = !isEagleFlipped_;
    s(kLegs)->setScaleX(-s(kLegs)->scaleX());
    s(kLegs)->setRotation(-s(kLegs)->rotation());
    directionMultiplier_ = isEagleFlipped_ ? 1 : -1;
    setAttackPosition();
}

void HXEagle::setDelegate(Object* delegate) {
    delegateProtocol_ = dynamic_cast<HXEagleProtocol*>(delegate);
    delegate_ = delegateProtocol_ ? delegate : nullptr;
    if (!delegateProtocol_) heldDelegate_ = nullptr;
}

void HXEagle::setEagleShouldBeReleased(bool b) {
    eagleShouldBeReleased_ = b;
    // A strong reference is taken only during a pass, because the end of the pass is what drops it
    // again. The delegate may own the eagle, and without that end the two would keep each other
    // alive.
    heldDelegate_ = b && chasing_ ? delegate_.lock() : nullptr;
}

Point HXEagle::position() const { return sprites_[kLegs] ? sprites_[kLegs]->position() : Point(); }

b2MouseJoint* HXEagle::grumboHoldJoint() {
    if (grumboHoldJoint_ && !jointInWorld(grumboHoldJoint_)) grumboHoldJoint_ = nullptr;  // went with the doll
    return grumboHoldJoint_;
}

void HXEagle::releaseJoint() {
    if (grumboHoldJoint()) {
        if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld)) world->destroyJoint(grumboHoldJoint_);
        else HXWorld->DestroyJoint(grumboHoldJoint_);
    }
    grumboHoldJoint_ = nullptr;
}

// Without a doll that has a torso and a head no pass starts. The bird appears 1 m outside the side
// it comes from and 2 m above the torso.
void HXEagle::startGrumboChasing() {
    Ptr<NewGrumbo> g = grumbo_.lock();
    if (!g || !g->body() || !g->head()) return;
    float startX;
    if (isEagleFlipped_) {
        directionMultiplier_ = 1;
        startX = -HXPTMRatio;
    } else {
        directionMultiplier_ = -1;
        startX = HXPTMRatio * (HXWorldSize.x + 1);
    }
    setAttackPosition();
    s(kLegs)->setPosition(Point(startX, (g->body()->GetPosition().y + 2) * HXPTMRatio));
    // Remembered so that a rebuilt doll, whose head is another body, is not taken for the one
    // being chased.
    grumboPart_ = g->head();
    // Old points would draw a streak from the end of the last pass to the new start.
    for (auto& t : wingTails_) t->removeTailPoints();
    chasing_ = true;
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXEagle::updateChasing), 0);
    static const char* dives[] = {"eagle_dive.wav", "eagle_dive3.wav", "eagle_dive4.wav"};
    if ((Random::next32() & 1) == 0) HXAudioPlayer::sharedPlayer()->playSingleSound(dives[Random::next32() % 3]);
    HXAudioPlayer::sharedPlayer()->playSingleSound("mace_whoosh.wav");
}

void HXEagle::updateTail() {
    QKSprite* wing = s(kBackWing);
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    if (!wing || !layer) return;
    for (size_t i = 0; i < wingTails_.size(); ++i) {
        // The five sources lie 1 m along the wing's x axis and from 2.5 to 5.5 m up its y axis,
        // 0.75 m apart. The trails live in the layer, so each point is converted into its space.
        const Point w = wing->convertToWorldSpaceAR(Point(HXPTMRatio, (0.75f * static_cast<float>(i) + 2.5f) * HXPTMRatio));
        wingTails_[i]->insertNewPoint(layer->convertToNodeSpace(w));
    }
}

// While homing, only the vertical step aims at the head; the horizontal one keeps its course and
// speed, so the bird can fly past. With the head 300 points ahead and 400 below, the distance is
// 500 and dy is -400 * 18 / 500 = -14.4 points. Once caught, both steps go by time.
Point HXEagle::chasingStep(Point E, Point H, float dt, float direction, bool caught, float scale) {
    if (caught) return Point(E.x + direction * dt * kCarrySpeedX * scale, E.y + dt * kCarrySpeedY * scale);
    const float dist = std::hypot(H.x - E.x, H.y - E.y);
    // Right on the head there is no direction to home in: no vertical step.
    const float dy = dist > 1e-4f ? (H.y - E.y) * kApproachStep / dist : 0;
    return Point(E.x + direction * dt * kSpeed * scale, E.y + dy);
}

void HXEagle::updateChasing(float dt) {
    // Calling the delegate or letting go of it below may drop the last other reference to this
    // eagle.
    Ptr<HXEagle> keep(this);
    const float r = HXPTMRatio;
    updateTail();
    Ptr<NewGrumbo> g = grumbo_.lock();
    b2Body* head = g ? g->head() : nullptr;
    if (head != grumboPart_) head = nullptr;  // the doll was rebuilt
    const Point E = position();
    const Point H = head ? Point(head->GetPosition().x * r, head->GetPosition().y * r) : E;
    // Without a usable head the distance is infinite, so nothing is caught, and H equals E, so a
    // homing bird flies on level.
    const float dist = head ? std::hypot(H.x - E.x, H.y - E.y) : INFINITY;
    const Point next = chasingStep(E, H, dt, directionMultiplier_, isGrumboCatched_, qkContentScaleFactor());
    s(kLegs)->setPosition(next);
    if (dist < kCatchDistance * r && !eagleShouldBeReleased_ && delegate()) catchGrumbo();
    if (grumboHoldJoint()) {
        if (next.x > HXWorldSize.x * r || next.x < 0 || next.y > HXWorldSize.y * r) {
            // The joint goes first, so that it no longer pulls when the torso gets its doubled
            // velocity. isGrumboCatched_ stays set, so the doll cannot be seized again in this
            // pass.
            releaseJoint();
            ++throws_;
            if (g && g->body()) {
                b2Body* torso = g->body();
                const b2Vec2 v = 2 * torso->GetLinearVelocity();
                if (torso->GetType() != b2_staticBody && v.Length() > 0) torso->SetAwake(true);
                torso->SetLinearVelocity(v);
            }
        } else {
            grumboHoldJoint_->SetTarget(b2Vec2(next.x / r, next.y / r));
        }
    }
    if (next.x > 1.5f * HXWorldSize.x * r || next.x < -HXWorldCenter.x * r) {
        NSObjectScheduling::unschedule(this, schedule_selector(HXEagle::updateChasing));
        // The state is reset before the call, so the delegate finds the bird at rest. The delegate
        // is let go only after it has counted the pass, and d keeps it alive through both steps.
        chasing_ = false;
        releaseJoint();
        isGrumboCatched_ = false;
        Ptr<Object> d = delegate_.lock();
        if (d && delegateProtocol_) delegateProtocol_->flightFinished();
        if (eagleShouldBeReleased_) setDelegate(nullptr);
    }
}

void HXEagle::catchGrumbo() {
    if (isGrumboCatched_) return;
    Ptr<NewGrumbo> g = grumbo_.lock();
    if (!g || !g->body() || !grumboPart_) return;
    isGrumboCatched_ = true;
    ++catches_;
    g->applyDamageFromElementCategory(kDamage, "");
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) stats->addMoneyWithLevel(kMoney, gradeLevel_);
    if (!grumboHoldJoint()) {
        b2MouseJointDef def;
        def.bodyA = HXGroundBody;
        def.bodyB = grumboPart_;
        const Point E = position();
        // Box2D takes this first target as the grip point on the head, so the head keeps the gap
        // it had at the catch instead of snapping to the bird; later targets move it along.
        def.target = b2Vec2(E.x / HXPTMRatio, E.y / HXPTMRatio);
        def.maxForce = 30000 * g->body()->GetMass();
        def.collideConnected = false;
        b2SetFrequencyAndDampingRatio(def, 30, 0.7f);
        HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
        grumboHoldJoint_ = static_cast<b2MouseJoint*>(world ? world->createJoint(def) : HXWorld->CreateJoint(&def));
        // Making a joint does not wake a sleeping body in Box2D.
        grumboPart_->SetAwake(true);
        setFlyAwayPosition();
        HXAudioPlayer::sharedPlayer()->playSingleSound("eagle_wings.wav");
    }
    // A random number modulo the spread is taken off 60: the torso gets 51 to 60, the head 46 to
    // 60 and each limb 31 to 60. Parts the doll does not have are skipped.
    struct Wound {
        b2Body* part;
        unsigned spread;
    } wounds[] = {{g->body(), 10}, {g->head(), 15}, {g->leftArm(), 30}, {g->rightArm(), 30}, {g->leftLeg(), 30}, {g->rightLeg(), 30}};
    for (const Wound& w : wounds)
        if (const GameObjectData* d = w.part ? HXBodyData(w.part) : nullptr)
            HXBruise::placeWoundOnGrumboPartGrumboDamageDestroyable(d, g.get(), 60.0f - static_cast<float>(Random::next32() % w.spread), false);
}
