/*
 * Revives a knocked-out character with a timed adrenaline shot. A knockout starts a delay, after
 * which the shot darkens the screen and brings the body parts into a standing pose; a second timer
 * plays the flash and wakes the character, and a third restores the background and releases the
 * parts. Parts on screen are pulled by mouse joints, while those off screen fly in as drawings and
 * their bodies jump to the pose on arrival. The joints are kept in one slot per part type, and a
 * lookup checks that a joint is still alive, since Box2D destroys joints together with their
 * bodies.
 */
#include "economy/progression/HXPowerUpImmortality.h"

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGameLayer.h"
#include "core/HXGameScene.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXParticleSystemsCache.h"
#include "core/HXPhysicsWorld.h"
#include "damage/HXElectroShockEffect.h"
#include "damage/HXGrumboCutHandler.h"
#include "damage/HXGrumboRopes.h"
#include "damage/HXMouseJointNode.h"
#include "economy/progression/HXPowerUpManager.h"
#include "economy/progression/HXPowerUpMenu.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKBlend.h"
#include "engine/QKDirector.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKScheduler.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteBatchNode.h"
#include "engine/HXNodeDrawer.h"
#include "engine/HXWorldGlobals.h"
#include "items/traps/HXElectricTraps.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"

namespace {
// Key and target together name a timer, so the three stages can be pending side by side and be
// restarted or cancelled separately.
constexpr const char* kTriggerKey = "HXPowerUpImmortality.trigger";
constexpr const char* kWakeKey = "HXPowerUpImmortality.wake";
constexpr const char* kJointsKey = "HXPowerUpImmortality.joints";
constexpr int kDrawerZ = 300;
constexpr qkColor3B kImmortalityGreen{15, 195, 15};
void burstOnGameLayer(const std::string& file, Point at) { HXPowerUpBurstOnGameLayer(file, at, 200); }
// Runs once after a delay on the shared scheduler (a later call of the same key replaces it).
void after(const char* key, Object* target, float delay, std::function<void()> f) {
    QKScheduler* scheduler = QKScheduler::sharedScheduler();
    scheduler->unscheduleBlockForKeyTarget(key, target);
    scheduler->scheduleBlockForKeyTargetIntervalPaused(key, target, delay, false, [key, target, f](float) {
        // The scheduled block is a repeating one; removing it at its first run is what makes it
        // fire once.
        QKScheduler::sharedScheduler()->unscheduleBlockForKeyTarget(key, target);
        f();
    });
}
}  // namespace

// The centre drops the observation with this object.
HXPowerUpImmortality::~HXPowerUpImmortality() {
    // The scheduled blocks hold a bare pointer to this object as their target, so none may stay
    // pending after it is gone.
    QKScheduler::sharedScheduler()->unscheduleBlockForKeyTarget(kTriggerKey, this);
    QKScheduler::sharedScheduler()->unscheduleBlockForKeyTarget(kWakeKey, this);
    QKScheduler::sharedScheduler()->unscheduleBlockForKeyTarget(kJointsKey, this);
    liftDarkening();  // a shot cut short leaves no dark screen behind
    destroyAllMouseJoints();
}

void HXPowerUpImmortality::liftDarkening() {
    // The flag makes the restore happen once per darkening: the destructor may come here after the
    // last stage has already run.
    if (!darkened_) return;
    darkened_ = false;
    if (HXGameScene* scene = HXGameScene::sharedGameScene())
        scene->changeBackgroundColorToWithDuration(colourBeforeShot_, kLightenTime);
}

bool HXPowerUpImmortality::init() {
    type_ = 6;
    NotificationCenter::defaultCenter().addObserver(this, kGrumboKnockoutNotification, [this](Notification*) { grumboWasKilled(); });
    // Covers a character who was already knocked out when the power-up was created and for whom no
    // notification will come. If he is awake, wakeUpGrumbo finds that out after the delay and does
    // nothing.
    grumboWasKilled();
    return true;
}

bool HXPowerUpImmortality::immortalityDisabled() const {
    // The delegate answers if it is a power-up manager; otherwise the manager held by the shared
    // statistic is asked. With neither, immortality counts as enabled.
    if (auto* manager = dynamic_cast<HXPowerUpManager*>(delegate())) return manager->immortalityDisable();
    HXPowerUpManager* slot = HXGlobalStatistic::sharedStatistic()->powerUpManager().manager();
    return slot && slot->immortalityDisable();
}

void HXPowerUpImmortality::grumboWasKilled() {
    if (immortalityDisabled()) return;
    WeakPtr<HXPowerUpImmortality> weak(this);
    // A further knockout within the delay restarts the timer under the same key, so several in a
    // row lead to one shot.
    after(kTriggerKey, this, kTriggerDelay, [weak] {
        if (Ptr<HXPowerUpImmortality> self = weak.lock()) self->wakeUpGrumbo();
    });
}

void HXPowerUpImmortality::wakeUpGrumbo() {
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    // Tested after the delay, not at the knockout, so a character who has come round in the
    // meantime gets no shot.
    if (!grumbo || !grumbo->isKnockedOut()) return;
    ++wakeUpCalls_;
    adrenalinWakeUpGrumbo();
    NotificationCenter::defaultCenter().postNotificationName(kPowerUpImmortalityCallWakeUp);
}

// Runs the shot in three stages: pose and darkening now, flash and waking after kWakeDelay, then
// lightening and letting go of the parts after a further kJointsHold. Each later stage looks the
// character up again, because he may have changed or gone by then.
void HXPowerUpImmortality::adrenalinWakeUpGrumbo() {
    ++shots_;
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    b2Body* trunk = grumbo ? grumbo->getPartBodyForType(0) : nullptr;
    // Where the flash will play, converted from Box2D metres to points. This is a first value;
    // when the trunk reaches its pose, the pose replaces it.
    wakeUpAnimationPosition_ = trunk ? Point(trunk->GetPosition().x * HXPTMRatio, trunk->GetPosition().y * HXPTMRatio)
                                     : QKDirector::sharedDirector()->winCenter();
    resetGrumboWakeUpPosition();
    // The screen darkens while the shot runs; the colour it had comes back at its end.
    HXGameScene* scene = HXGameScene::sharedGameScene();
    // The colour is saved only if no shot has darkened the screen yet. A second shot overlapping
    // the first would otherwise save the dark colour, and the screen would return to that.
    if (scene && !darkened_) {
        colourBeforeShot_ = scene->backgroundColor();
        darkened_ = true;
    }
    if (scene) scene->changeBackgroundBrightnessToWithDuration(kShotBrightness, kDarkenTime);
    burstOnGameLayer("POWER-UP_Adrenalin_EXPLODE_2.plist", QKDirector::sharedDirector()->winCenter());
    HXAudioPlayer::sharedPlayer()->playSystemSound("grumbo_adrenalin_wakeup.wav");
    WeakPtr<HXPowerUpImmortality> weak(this);
    after(kWakeKey, this, kWakeDelay, [weak] {
        Ptr<HXPowerUpImmortality> self = weak.lock();
        if (!self) return;
        self->grumboSplashAnimation();
        // Parts still off screen are put in place before the character wakes.
        self->resetGrumboPartsWakeUpPosition();
        if (NewGrumbo* g = NewGrumbo::mainCharacter())
            if (g->isKnockedOut()) g->wakeUp();
        // The joints stay for a while after waking, so the parts are still held in the pose when
        // he comes round. The timer is set from inside the second stage, so its delay counts from
        // the waking.
        after(kJointsKey, self.get(), kJointsHold, [weak] {
            Ptr<HXPowerUpImmortality> s = weak.lock();
            if (!s) return;
            s->liftDarkening();
            s->destroyAllMouseJoints();
        });
    });
}

// ---- the pose -------------------------------------------------------------------------------------

b2Vec2 HXPowerUpImmortality::grumboBodyPosition() const {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    b2Body* trunk = g ? g->body() : nullptr;
    // A missing or off-screen trunk gives the middle of the world, so the pose is built where it
    // can be seen. The height matters little, since the pose uses x alone.
    if (!trunk || grumboPartOutOfScreen(trunk)) return b2Vec2(HXWorldCenter.x, -10);
    return trunk->GetPosition();
}

// A part is out only if the box around all its fixtures lies wholly beyond one edge. A box from x
// -3 to -0.5 is out; one from -3 to 0.2 still shows and is in. A missing body counts as out.
bool HXPowerUpImmortality::grumboPartOutOfScreen(const b2Body* part) {
    if (!part) return true;
    bool any = false;
    b2AABB box;
    for (const b2Fixture* f = part->GetFixtureList(); f; f = f->GetNext()) {
        b2AABB a;
        f->GetShape()->ComputeAABB(&a, part->GetTransform(), 0);
        // The first box is copied, not combined, because a default b2AABB holds no meaningful
        // bounds.
        if (!any) box = a;
        else box.Combine(a);
        any = true;
    }
    if (!any) {
        const b2Vec2 p = part->GetPosition();
        // A body without fixtures is judged by its position, as a box of no size.
        box.lowerBound = box.upperBound = p;
    }
    return box.upperBound.x < 0 || box.lowerBound.x > HXWorldSize.x || box.upperBound.y < 0 || box.lowerBound.y > HXWorldSize.y;
}

// Gives the standing pose in world metres, with fixed heights and x taken from the character.
// Closer than 8 to a side, x moves 6 inwards to leave room for the limbs: x 3 becomes 9, which
// puts the left arm at 6.5 and the right arm at 11.5. An x of exactly 8 stays.
b2Vec2 HXPowerUpImmortality::partPosWithGrumboPosForPart(b2Vec2 p, int partType) {
    float x = p.x;
    if (x < 8) x += 6;
    else if (x > HXWorldSize.x - 8) x -= 6;
    switch (partType) {
    case kGrumboPartBody: return b2Vec2(x, 10);
    case kGrumboPartHead: return b2Vec2(x, 14);
    case kGrumboPartRightArm: return b2Vec2(x + 2.5f, 12);
    case kGrumboPartLeftArm: return b2Vec2(x - 2.5f, 12);
    case kGrumboPartRightLeg: return b2Vec2(x + 2.5f, 7.5f);
    case kGrumboPartLeftLeg: return b2Vec2(x - 2.5f, 7.5f);
    default: return b2Vec2(x, 10);
    }
}

// Starting points outside the world, 10 beyond an edge, for the drawings of off-screen parts. Each
// limb enters from its own side of the pose, the head from above and the trunk from below, so the
// flights converge on the standing figure.
b2Vec2 HXPowerUpImmortality::entryPointForPart(int partType) {
    const float W = HXWorldSize.x, H = HXWorldSize.y;
    switch (partType) {
    case kGrumboPartHead: return b2Vec2(HXWorldCenter.x, H + 10);
    case kGrumboPartRightArm: return b2Vec2(W + 10, H);
    case kGrumboPartLeftArm: return b2Vec2(-10, H);
    case kGrumboPartRightLeg: return b2Vec2(W + 10, -10);
    case kGrumboPartLeftLeg: return b2Vec2(-10, -10);
    default: return b2Vec2(HXWorldCenter.x, -10);
    }
}

b2MouseJoint* HXPowerUpImmortality::mouseJointForGrumboPart(b2Body* part) {
    if (!part || !HXGroundBody || !HXWorld) return nullptr;
    b2MouseJointDef def;
    def.bodyA = HXGroundBody;
    def.bodyB = part;
    // Box2D takes the anchor on the body from the first target. Starting at the body's own
    // position anchors the joint there and exerts no pull until the target moves.
    def.target = part->GetPosition();
    // Scaled by mass so that light and heavy parts can be accelerated alike: a part of mass 2 may
    // be pulled with up to 60000.
    def.maxForce = 30000 * part->GetMass();
    def.collideConnected = false;
    b2SetFrequencyAndDampingRatio(def, 30, 0.7f);
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    // Creating a joint does not wake a sleeping body in Box2D, and a sleeping part would not
    // follow.
    part->SetAwake(true);
    return static_cast<b2MouseJoint*>(world ? world->createJoint(def) : HXWorld->CreateJoint(&def));
}

b2MouseJoint* HXPowerUpImmortality::liftJoint(int partType) const {
    if (partType < 0 || partType >= kGrumboPartsCount) return nullptr;
    b2MouseJoint* j = liftJoints_[static_cast<size_t>(partType)];
    // The slot may still hold the address of a joint that went with its body, so it is checked
    // before anyone uses it.
    return HXElectricTraps::isLiveJoint(j) ? j : nullptr;
}

unsigned HXPowerUpImmortality::liftJointsCount() const {
    unsigned n = 0;
    for (int t = 0; t < kGrumboPartsCount; ++t) n += liftJoint(t) ? 1 : 0;
    return n;
}

// A joint the doll's bodies took with them is only forgotten.
void HXPowerUpImmortality::destroyMouseJoint(b2MouseJoint*& joint) {
    b2Joint* j = joint;
    HXElectricTraps::destroyJoint(j);
    joint = nullptr;
}

void HXPowerUpImmortality::destroyAllMouseJoints() {
    for (b2MouseJoint*& j : liftJoints_) destroyMouseJoint(j);
}

void HXPowerUpImmortality::resetGrumboWakeUpPosition() {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (!g) return;
    // Read once, before any part is moved or unjoined, so that all parts are posed around the same
    // x.
    const b2Vec2 at = grumboBodyPosition();
    if (HXGrumboCutHandler* cuts = g->cutHandler(); cuts && cuts->isCuttedAtLeastOnePiece()) cuts->resetPartsCuts();
    for (int t = 0; t < kGrumboPartsCount; ++t) {
        b2Body* part = g->getPartBodyForType(t);
        if (!part) continue;
        // A joint drags a visible part through the physics world; a part out of sight is shown as
        // a drawing flying in instead, and its body follows at the end.
        if (grumboPartOutOfScreen(part)) createDrawNodeForPartWithGrumboPosition(part, at);
        else createMouseJointNodeForPartWithGrumboPosition(part, at);
    }
}

void HXPowerUpImmortality::createMouseJointNodeForPartWithGrumboPosition(b2Body* part, b2Vec2 grumboPosition) {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    if (!g || !part) return;
    const int type = g->getPartTypeForBodyPart(part);
    b2MouseJoint*& slot = liftJoints_[static_cast<size_t>(type)];
    // The old joint goes first, so that a part is not pulled by two at once and the slot does not
    // lose track of one.
    destroyMouseJoint(slot);
    slot = mouseJointForGrumboPart(part);
    // Without a layer there is nothing to carry the target, and the new joint simply holds the
    // part where it is.
    if (!layer || !slot) return;
    const b2Vec2 pose = partPosWithGrumboPosForPart(grumboPosition, type);
    const Point posePoints(pose.x * HXPTMRatio, pose.y * HXPTMRatio);
    Ptr<HXMouseJointNode> node = HXMouseJointNode::node();
    node->setJoint(slot);
    node->setPosition(Point(part->GetPosition().x * HXPTMRatio, part->GetPosition().y * HXPTMRatio));
    node->scheduleInterval(schedule_selector(HXMouseJointNode::update), 0.01f);
    layer->addChild(node.get());
    ++flights_;
    // The node belongs to the game layer and its flight may outlast this power-up, so the closing
    // block checks that the power-up is still there.
    WeakPtr<HXPowerUpImmortality> weak(this);
    node->runAction(QKSequence::actions({QKMoveTo::actionWithDurationPosition(kPoseFlight, posePoints).get(),
                                         QKCallBlockN::actionWithBlock([weak, type, posePoints](Object* n) {
                                             auto* jointNode = static_cast<HXMouseJointNode*>(n);
                                             Ptr<HXPowerUpImmortality> self = weak.lock();
                                             // The joint keeps its last target: the pose.
                                             if (self && self->liftJoint(type)) jointNode->update(0);
                                             if (self && type == kGrumboPartBody) self->wakeUpAnimationPosition_ = posePoints;
                                             // The node lets go of the joint before it is removed.
                                             // The slot still refers to it, and it goes on holding
                                             // the part until the last stage destroys it.
                                             jointNode->setJoint(nullptr);
                                             jointNode->removeFromParentAndCleanup(true);
                                         }).get()})
                        .get());
}

void HXPowerUpImmortality::createDrawNodeForPartWithGrumboPosition(b2Body* part, b2Vec2 grumboPosition) {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    if (!g || !part) return;
    const int type = g->getPartTypeForBodyPart(part);
    // The joints must go before the body jumps, or the solver would yank the connected parts after
    // it. The trunk carries the head, arm and leg joints, so all of those are cut; another part
    // loses just its own. The arrival joins them again by the same division.
    if (type == kGrumboPartBody) {
        g->destroyHeadJoints();
        g->destroyArmJoints();
        g->destroyLegJoints();
    } else {
        g->destroyJointsForPart(part);
    }
    const b2Vec2 pose = partPosWithGrumboPosForPart(grumboPosition, type);
    const b2Vec2 entry = entryPointForPart(type);
    ++flights_;
    WeakPtr<HXPowerUpImmortality> weak(this);
    WeakPtr<NewGrumbo> doll(g);
    // On arrival the part is put at its pose, held there and joined again.
    auto arrive = [weak, doll, part, type, pose] {
        Ptr<HXPowerUpImmortality> self = weak.lock();
        Ptr<NewGrumbo> grumbo = doll.lock();
        // The body is a bare pointer kept for the length of the flight. It is only compared here,
        // and used further down only if the character still has that same body for the type.
        if (!self || !grumbo || grumbo->getPartBodyForType(type) != part) return;
        b2MouseJoint*& slot = self->liftJoints_[static_cast<size_t>(type)];
        self->destroyMouseJoint(slot);
        // Placed upright with the old joint already gone, and before the new one is made, so the
        // new joint starts with its target at the pose.
        part->SetTransform(pose, 0);
        slot = self->mouseJointForGrumboPart(part);
        if (slot) slot->SetTarget(pose);
        if (type == kGrumboPartBody) {
            self->wakeUpAnimationPosition_ = Point(pose.x * HXPTMRatio, pose.y * HXPTMRatio);
            grumbo->initHeadJoint();
            grumbo->initArmJoints();
            grumbo->initLegJoints();
        } else {
            grumbo->initJointsForPart(part);
        }
        // Comes last, when the part is in place and joined again, because the jump has moved
        // whatever hangs on the ropes.
        if (HXGrumboRopes* ropes = grumbo->grumboRopes()) ropes->resetRopesPosition();
    };
    QKSprite* sprite = g->getSpriteForPart(part);
    // With no layer to fly across or no sprite to draw, the part takes its pose at once.
    if (!layer || !sprite) {
        arrive();
        return;
    }
    Ptr<HXNodeDrawer> drawer = HXNodeDrawer::drawerWithNodeApplySelfTransform(sprite, true);
    drawer->setPosition(Point(entry.x * HXPTMRatio, entry.y * HXPTMRatio));
    layer->addChildZ(drawer.get(), kDrawerZ);
    drawer->runAction(QKSequence::actions({QKMoveTo::actionWithDurationPosition(kPoseFlight, Point(pose.x * HXPTMRatio, pose.y * HXPTMRatio)).get(),
                                           QKCallBlockN::actionWithBlock([arrive](Object* n) {
                                               // The body is moved just before its drawing
                                               // disappears, so the real part takes over in the
                                               // same step.
                                               arrive();
                                               static_cast<QKNode*>(n)->removeFromParentAndCleanup(true);
                                           }).get()})
                          .get());
}

// A fallback before waking: any part still outside the world is set straight at its pose. Unlike
// the arrival after a flight, it keeps the part's angle and leaves its joints alone.
void HXPowerUpImmortality::resetGrumboPartsWakeUpPosition() {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (!g) return;
    const b2Vec2 at = grumboBodyPosition();
    for (int t = 0; t < kGrumboPartsCount; ++t)
        if (b2Body* part = g->getPartBodyForType(t); part && grumboPartOutOfScreen(part))
            part->SetTransform(partPosWithGrumboPosForPart(at, t), part->GetAngle());
}

void HXPowerUpImmortality::startXRayAnimation() {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (!g) return;
    // By part type: trunk, head, right arm, left arm, right leg, left leg.
    static const char* const kBlack[kGrumboPartsCount] = {"Grumbo_Black_Body.png",   "Grumbo_Black_Head.png",
                                                          "Grumbo_Black_Hand_L.png", "Grumbo_Black_Hand_R.png",
                                                          "Grumbo_Black_Foot_L.png", "Grumbo_Black_Foot_R.png"};
    static const char* const kBones[kGrumboPartsCount] = {"Skeleton1_GREEN.png", "Skeleton2_GREEN.png", "Skeleton3_GREEN.png",
                                                          "Skeleton3_GREEN.png", "Skeleton4_GREEN.png", "Skeleton4_GREEN.png"};
    for (int t = 0; t < kGrumboPartsCount; ++t) {
        b2Body* body = g->getPartBodyForType(t);
        QKSprite* part = body ? g->getSpriteForPart(body) : nullptr;
        if (!part) continue;
        // The silhouette is painted into the frame before the sprite that shows this frame is made
        // below.
        if (HXElectroShockEffect::paintPartSilhouetteIntoFrame(g, g->getSymbolicNameForPart(body), kBlack[t])) ++silhouettesPainted_;
        const struct {
            const char* frame;
            // Two sprites per part, at separate depths, so that the bones and the black shape can
            // be ordered against each other.
            int z;
        } layers[] = {{kBlack[t], HXElectroShockEffect::kBlackZ}, {kBones[t], HXElectroShockEffect::kBoneZ}};
        for (const auto& layer : layers) {
            Ptr<QKSprite> s = QKSprite::spriteWithSpriteFrameName(layer.frame);
            if (!s) continue;
            // A part sprite places its children from its anchor, its centre.
            s->setAnchorPoint(Point(0.5f, 0.5f));
            s->setPosition(Point(0, 0));
            s->setVisible(true);
            s->setOpacity(0);
            // Both arms share one bone image and both legs another, so the right-hand ones are
            // mirrored. The black shapes have an image per side and are left as they are.
            if (layer.z == HXElectroShockEffect::kBoneZ && (t == kGrumboPartRightArm || t == kGrumboPartRightLeg)) s->setFlipX(true);
            part->addChildZ(s.get(), layer.z);
            // Fading in for 0.2 s and staying for 0.3 s, each overlay lives half a second, then
            // removes itself.
            s->runAction(QKSequence::actions({QKFadeIn::actionWithDuration(0.2f).get(), QKDelayTime::actionWithDuration(0.3f).get(),
                                              QKCallBlockN::actionWithBlock([](Object* n) {
                                                  static_cast<QKNode*>(n)->removeFromParentAndCleanup(true);
                                              }).get()})
                             .get());
        }
        ++xRays_;
    }
}

void HXPowerUpImmortality::grumboSplashAnimation() {
    // By now this is normally the trunk's pose, if its flight has ended; otherwise it is where the
    // trunk was when the shot began.
    const Point p = wakeUpAnimationPosition_;
    startXRayAnimation();
    shakeScreen();
    startFlareAnimationWithPosition(p);
    startGrumboExplodeAnimationWithPosition(p);
    if (HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache())
        if (QKSpriteBatchNode* batch = batches->getNodeForFile(HXPowerUpMenu::kCirclesImage)) {
            batch->setBlendType(QKBlendAdditive);
            HXGameLayer* layer = HXGameLayer::sharedLayer();
            // The point is in the game layer's coordinates while the circles are placed in world
            // space, so a scrolled or scaled layer needs the conversion.
            HXPowerUpMenu::burstCirclesInBatch(batch, layer ? layer->convertToWorldSpace(p) : p, kImmortalityGreen, 22.0f, 5.6f, 1.2f, 1.8f);
        }
    HXAudioPlayer::sharedPlayer()->playSystemSound("thunder_1.wav");
}

void HXPowerUpImmortality::shakeScreen() {
    const float s = QKDirector::sharedDirector()->contentScaleFactor();
    if (HXGameLayer* layer = HXGameLayer::sharedLayer())
        layer->addShakeWithAmplitudeAndDampTime(
            Point(10 * s * (2 * Random::unit() - 1), 10 * s * (2 * Random::unit() - 1)), 0.3f);
}

void HXPowerUpImmortality::startFlareAnimationWithPosition(Point p) {
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    Ptr<QKSprite> flare = layer ? QKSprite::spriteWithFile("Flare.png") : nullptr;
    if (!flare) return;
    flare->setScale(0.1f);
    flare->setOpacity(0);
    flare->setBlendType(QKBlendAdditive);
    flare->setColor(kImmortalityGreen);
    flare->setRotation(360 * Random::unit() - 180);
    flare->setPosition(p);
    layer->addChildZ(flare.get(), 700);
    // A function, so that every use builds a new action with its own random angle of up to half a
    // turn either way.
    auto turn = [] { return QKRotateBy::actionWithDurationAngle(0.1f, 360 * Random::unit() - 180); };
    auto flash = [&] {
        return QKSequence::actions({QKSpawn::actions({QKFadeTo::actionWithDurationOpacity(0.1f, 255).get(), QKScaleTo::actionWithDurationScale(0.1f, 5.0f).get(), turn().get()}).get(),
                                    QKSpawn::actions({QKFadeTo::actionWithDurationOpacity(0.1f, 200).get(), QKScaleTo::actionWithDurationScale(0.1f, 3.0f).get(), turn().get()}).get()});
    };
    // Two flashes of 0.2 s each and a fade of 0.1 s make half a second, as long as the bone
    // overlays last. The scale goes from 0.1 to 5, 3, 5, 3 and then 0, after which the sprite
    // removes itself.
    flare->runAction(QKSequence::actions({flash().get(), flash().get(),
                                          QKSpawn::actions({QKFadeOut::actionWithDuration(0.1f).get(), QKScaleTo::actionWithDurationScale(0.1f, 0).get()}).get(),
                                          QKCallBlockN::actionWithBlock([](Object* t) { static_cast<QKNode*>(t)->removeFromParentAndCleanup(true); }).get()})
                         .get());
}

void HXPowerUpImmortality::startGrumboExplodeAnimationWithPosition(Point p) {
    burstOnGameLayer("POWER-UP_Adrenalin_EXPLODE_0.plist", p);
    burstOnGameLayer("POWER-UP_Adrenalin_EXPLODE_1.plist", p);
}

nlohmann::json HXPowerUpImmortality::dumpJson() const {
    // The live joints and the darkened flag describe this moment; the other numbers are running
    // counts kept by this object.
    return {{"shots", shots_}, {"wakeUpCalls", wakeUpCalls_}, {"liftJoints", liftJointsCount()}, {"flights", flights_},
            {"xRays", xRays_}, {"silhouettes", silhouettesPainted_}, {"darkened", darkened_}};
}
