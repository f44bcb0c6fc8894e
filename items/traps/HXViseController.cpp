/*
 * Squeezes the character between two jaws that a finger moves by turning a crank. Touches become
 * crank angles, turnCrank converts these to jaw positions, and the distance between the jaw bodies
 * then drives everything else: update reads it for the face and the sprite scaling, turnCrank for
 * the burst and the recovery. While the controller lives, the body and head sprites hang under
 * borrowed carrier nodes, and the destructor must put them back. A burst replaces the doll with
 * loose bones and parks it far below the world; reset undoes that once the jaws are wide enough
 * apart or the game resets its objects.
 */
#include "items/traps/HXViseController.h"

#include <cmath>
#include <cstdlib>

#include "audio/HXAudioPlayer.h"
#include "character/HXFlagsHandler.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionRunning.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboFlagsManager.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/HXShadow.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXPhysicsWorld.h"
#include "damage/HXGrumboBubbleEffect.h"
#include "damage/HXSnowEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSpriteBatchNode.h"
#include "engine/QKSpriteFrame.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/traps/HXBonesVise.h"
#include "items/traps/HXViseHandler.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXViseController, HXGameItemController);

namespace {
constexpr const char* kViseMoveSound = "vise_move.wav";
constexpr int kJawKind = 51;
constexpr int kJawZ = 7;
constexpr int kSqueezeZ = 99;
constexpr int kViseRunningBan = 7;
constexpr int kImmortalityPowerUp = 6;

// The body's record is released first, since it can no longer be reached once the body is
// destroyed. A null body is accepted, so a jaw that was never made needs no check by the caller.
void destroyBody(b2Body* body) {
    if (!body) return;
    HXDeleteBodyData(body);
    if (HXPhysicsWorld* world = HXPhysicsWorld::owning(body->GetWorld()))
        world->destroyBody(body);
    else
        body->GetWorld()->DestroyBody(body);
}
}  // namespace

int HXViseController::moodForGap(float g) {
    if (g < kSadGap) return 0;
    if (g < kCalmGap) return 1;
    return 2;
}

// Measures the clear space between the jaws' inner faces, because makeJaw puts each face at its
// body's origin. A missing jaw reads as 0; turnCrank returns before it compares the gap in that
// case, so this cannot set off a burst.
float HXViseController::gap() const {
    if (!leftVisePart_ || !rightVisePart_) return 0;
    return rightVisePart_->GetPosition().x - leftVisePart_->GetPosition().x;
}

bool HXViseController::init() {
    if (!HXGameItemController::init()) return false;
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
    if (g) {
        if (HXGrumboActionManager* actions = g->actionManager()) {
            actions->stopCurrentAction();
            actions->banRandomAction(kViseRunningBan);
        }
        // The mood stays fixed until the destructor frees it; in the meantime update sets it from
        // the gap on every frame.
        if (HXGrumboFace* face = g->face()) face->setIsMoodFixed(true);
        g->resetGrumboSpots();
        g->removeGrumboSpriteEffects();
        g->resetPosition();
        g->resetGrumbo();
        if (HXGrumboBubbleEffect* bubbles = g->bubbleEffect(); bubbles && bubbles->isActive()) bubbles->stopEffect();
        // Both sprites are looked up before borrowSprite runs, because that call replaces the
        // sprite in the body record with the carrier.
        if (const GameObjectData* d = HXBodyData(g->body())) bodySprite_ = dynamic_cast<QKSprite*>(d->sprite);
        headSprite_ = g->getMainSpriteForPart(g->head());
        runningAction_ = make<HXGrumboActionRunning>();
        if (runningAction_->initDefaultWithGrumbo(g)) {
            if (HXGrumboActionManager* actions = g->actionManager()) actions->enqueueAction(runningAction_.get());
        } else {
            // A null pointer tells the destructor that no action was queued and none has to be
            // taken out again.
            runningAction_ = nullptr;
        }
    }
    leftVisePart_ = makeJaw(true);
    rightVisePart_ = makeJaw(false);
    scheduleUpdate();
    if (g) {
        borrowSprite(g->body(), bodySprite_.get(), "ViseGrumboBody", preTestNode_, testNode_);
        borrowSprite(g->head(), headSprite_.get(), "ViseGrumboHead", headPreTestNode_, headTestNode_);
    }
    handler_ = make<HXViseHandler>();
    if (!handler_->init()) QKLogLine("HXViseController: no crank pictures; the vise cannot be turned");
    isGrumboExploded_ = false;
    moveSoundTimer_ = kSoundHold;
    dumpEntry_ = StateDumpEntry("traps", "vise", [this] { return dumpJson(); });
    return true;
}

// Builds one static jaw with its picture and screw. The jaws start 2 metres inside the left and
// right edges, so the open gap is the world width less 4, the same limit that turnCrank enforces.
// Missing pictures leave a working body without a sprite.
b2Body* HXViseController::makeJaw(bool left) {
    if (!HXWorld) return nullptr;
    const float w = HXWorldSize.x, h = HXWorldSize.y, ptm = HXPTMRatio;
    b2BodyDef bd;
    bd.type = b2_staticBody;
    bd.allowSleep = false;
    bd.position.Set(left ? 2.0f : w - 2.0f, h / 2);
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    b2Body* body = world ? world->createBody(bd) : HXWorld->CreateBody(&bd);
    if (!body) return nullptr;
    Ptr<QKSprite> sprite = QKSprite::spriteWithSpriteFrameName("Vise4.png");
    if (sprite) {
        sprite->setAnchorPoint(Point(0.02f, 0.5f));
        if (left) sprite->setFlipRelativeX(true);
        sprite->setPosition(Point(bd.position.x * ptm, bd.position.y * ptm));
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(sprite.get(), kJawZ);
        // The screw: seven segments reaching out of the jaw toward the edge.
        const float w4 = sprite->contentSize().width;
        const float k = qkContentScaleFactor() == 1 ? 39.0f : 77.0f;
        for (int i = 0; i < 7; ++i) {
            Ptr<QKSprite> seg = QKSprite::spriteWithSpriteFrameName("Vise3.png");
            if (!seg) break;
            const float w3 = seg->contentSize().width, h3 = seg->contentSize().height;
            if (left) {
                seg->setAnchorPoint(Point(0.5f, 0.5f));
                // Neighbouring segments overlap by 4 points. With w3 = 44 and w4 = 100, the first
                // two centres lie at 96 + 20 = 116 and 96 + 60 = 156.
                seg->setPosition(Point((w3 - 4) * (i + 0.5f) + 0.96f * w4, 0.5f * h * ptm));
                seg->setFlipX(true);
            } else {
                // Measured from the middle of the world, so that the screw trails behind the jaw
                // toward the right edge (off the screen while the vise is open).
                seg->setAnchorPoint(Point(0.5f, 0));
                // The half turn goes round the middle of the segment's lower edge, so the picture
                // hangs down from that point. Raising the point by h3 / 2 centres the segment on
                // the chosen height.
                seg->setPosition(Point((HXWorldCenter.x + 0.6f) * ptm - i * (k - 2), HXWorldCenter.y * ptm + h3 / 2));
                seg->setRotation(180);
            }
            // Negative orders draw the segments behind the jaw, each one further back than the one
            // before.
            sprite->addChildZ(seg.get(), -(i + 1));
        }
    }
    (left ? leftSprite_ : rightSprite_) = sprite;
    auto* data = new GameObjectData(kGameObjectDataTypeObject, kJawKind);
    data->sprite = sprite.get();
    HXSetBodyData(body, data);
    b2MassData mass;
    mass.mass = 1;
    mass.center.Set(0.5f, 0.5f);
    mass.I = 0;
    body->SetMassData(&mass);
    b2PolygonShape box;
    // The box is 2 metres wide and shifted 1 metre outward, so its inner face falls on the body's
    // origin. For the left jaw at x = 2 it covers 0 to 2.
    box.SetAsBox(1, 25.1f, b2Vec2(left ? -1.0f : 1.0f, 0), 0);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.density = 10;
    fd.friction = 0.3f;
    fd.restitution = 0.1f;
    fd.filter.categoryBits = 1;
    fd.filter.maskBits = 8;
    fd.filter.groupIndex = 0;
    body->CreateFixture(&fd);
    return body;
}

// The doll's sprite moves under an invisible carrier (on the doll's own texture, so it stays in
// the batch) and an upright squeeze node; the body record draws the carrier from now on.
void HXViseController::borrowSprite(b2Body* part, QKSprite* sprite, const char* frameName, Ptr<QKSprite>& carrier,
                                    Ptr<QKSprite>& squeeze) {
    GameObjectData* data = HXBodyData(part);
    if (!data || !sprite || !sprite->texture()) return;
    QKSpriteFrameCache* frames = QKSpriteFrameCache::sharedSpriteFrameCache();
    // The empty frame is registered under its name only once and found again by later controllers.
    // Its zero size is what makes the carrier invisible.
    if (!frames->cachedSpriteFrameByName(frameName)) {
        Ptr<QKSpriteFrame> empty = QKSpriteFrame::frameWithTextureRect(sprite->texture(), Rect(0, 0, 0, 0));
        frames->addSpriteFrameName(empty.get(), frameName);
    }
    HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache();
    carrier = batches ? batches->createSpriteSubclassWithFrameNameZ("HXCutableSprite", frameName, kSqueezeZ) : nullptr;
    if (!carrier) return;
    QKSpriteBatchNode* batch = carrier->batchNode();
    squeeze = batch ? QKSprite::spriteWithBatchNodeRect(batch, Rect(0, 0, 0, 0))
                    : QKSprite::spriteWithTextureRect(sprite->texture(), Rect(0, 0, 0, 0));
    // Without a squeeze node the loan is undone completely. The null carrier then makes
    // giveBackSprite leave this sprite alone.
    if (!squeeze) {
        carrier->removeFromParentWithCleanup();
        carrier = nullptr;
        return;
    }
    squeeze->setPosition(Point(0, 0));
    carrier->addChild(squeeze.get());
    // The extra reference keeps the sprite alive while it has no parent. Removal without cleanup
    // lets it keep its actions.
    Ptr<QKSprite> keep(sprite);
    sprite->removeFromParentAndCleanup(false);
    squeeze->addChildZ(sprite, 1);
    data->sprite = carrier.get();
    // The carrier must copy the position and rotation before the sprite's own are zeroed, or the
    // doll would jump to the origin.
    carrier->setPosition(sprite->position());
    carrier->setRotation(sprite->rotation());
    sprite->setPosition(Point(0, 0));
    sprite->setRotation(0);
}

void HXViseController::giveBackSprite(b2Body* part, QKSprite* sprite, Ptr<QKSprite>& carrier, Ptr<QKSprite>& squeeze,
                                      float scale) {
    // Does nothing for a sprite that was never borrowed, or that has already been returned, since
    // the carrier is null in both cases.
    if (!carrier || !sprite) return;
    Ptr<QKSprite> keep(sprite);
    sprite->removeFromParentAndCleanup(false);
    sprite->setScale(scale);
    if (GameObjectData* data = HXBodyData(part)) data->sprite = sprite;
    // The carrier has been following the body, so its position, rotation and draw order are the
    // current ones. They have to be read before it is removed. The squeeze scale disappears with
    // its node, and the sprite gets the scale passed in.
    sprite->setPosition(carrier->position());
    sprite->setRotation(carrier->rotation());
    if (QKNode* parent = carrier->parent()) parent->addChildZ(sprite, carrier->zOrder());
    carrier->removeFromParentWithCleanup();
    carrier = nullptr;
    squeeze = nullptr;
}

// The dump entry goes first because its callback reads the members torn down below. The sprites
// return to the doll before the jaws are destroyed, and a doll still burst at this point is
// brought back from below the world by resetPosition.
HXViseController::~HXViseController() {
    dumpEntry_ = StateDumpEntry();
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
    if (g) {
        if (HXGrumboFace* face = g->face()) {
            face->setIsMoodFixed(false);
            face->setMood(2);
        }
        if (HXGrumboActionManager* actions = g->actionManager()) {
            actions->disbanRandonAction(kViseRunningBan);
            if (runningAction_) actions->dequeueAction(runningAction_.get());
        }
    }
    runningAction_ = nullptr;
    if (g) {
        giveBackSprite(g->body(), bodySprite_.get(), preTestNode_, testNode_, 1.0f);
        if (HXShadow* shadow = g->grumboShadow()) shadow->setShadowVisibleWithAnimating(true, false);
        giveBackSprite(g->head(), headSprite_.get(), headPreTestNode_, headTestNode_, g->isBigHeadActive() ? 1.4f : 1.0f);
    }
    if (isGrumboExploded_) {
        removeBones();
        if (g) g->resetPosition();
    }
    removeBones();
    if (soundPlaying_) stopLoopedSound(kViseMoveSound);
    handler_ = nullptr;
    if (leftSprite_) leftSprite_->removeFromParentWithCleanup();
    if (rightSprite_) rightSprite_->removeFromParentWithCleanup();
    removeAllChildrenWithCleanup(true);
    destroyBody(leftVisePart_);
    destroyBody(rightVisePart_);
    leftVisePart_ = rightVisePart_ = nullptr;
    // The guard member lowers itself as it goes; the base's flags holder drops what it holds.
}

// Each bone is held both here and in the registry, so it is taken out of the registry before the
// list lets go of it.
void HXViseController::removeBones() {
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    for (const Ptr<HXBonesVise>& bone : bones_)
        if (registry) registry->removeObjectAnimated(bone.get(), true);
    bones_.clear();
}

// ---- per frame -----------------------------------------------------------------------------

void HXViseController::update(float dt) {
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
    const bool bigHead = g && g->isBigHeadActive();
    if (bigHead) {
        const qkColor3B pink{255, 204, 204};
        for (QKSprite* s : {headTestNode_.get(), headPreTestNode_.get(), headSprite_.get()})
            if (s) s->setColor(pink);
    }
    // A finger that rests on the crank without turning it lets the timer run out, which ends the
    // sound. Lifting the finger ends it at once in touchesEnded.
    if (handleTouch_ && moveSoundTimer_ <= 0 && soundPlaying_) {
        stopLoopedSound(kViseMoveSound);
        soundPlaying_ = false;
    }
    moveSoundTimer_ -= dt;
    // The sprite takes the carrier's rotation and the squeeze node takes its opposite. With the
    // doll tilted by 30 degrees the nodes add up to 30 - 30 + 30, so the picture keeps its tilt
    // while the scaling in between acts along the world's horizontal and vertical axes.
    if (bodySprite_ && preTestNode_) bodySprite_->setRotation(preTestNode_->rotation());
    if (headSprite_ && headPreTestNode_) headSprite_->setRotation(headPreTestNode_->rotation());
    const float g0 = gap();
    if (g)
        if (HXGrumboFace* face = g->face()) face->setMood(moodForGap(g0));
    const float bodyX = squeezeForGap(g0, kBodySqueezeGap);
    if (testNode_ && preTestNode_) {
        testNode_->setScaleX(bodyX);
        // The two scales add up to 2: a width of 0.6 goes with a height of 1.4.
        testNode_->setScaleY(2 - bodyX);
        testNode_->setRotation(-preTestNode_->rotation());
    }
    if (headTestNode_ && headPreTestNode_) {
        const float t = bigHead ? kBigHeadSqueezeGap : kHeadSqueezeGap;
        if (g0 < t) {
            const float x = squeezeForGap(g0, t);
            headTestNode_->setScaleX(x);
            // The head's height follows the body's width, not its own, so both stretch by the same
            // amount.
            headTestNode_->setScaleY(2 - (testNode_ ? testNode_->scaleX() : 1.0f));
        } else {
            headTestNode_->setScale(1);
        }
        headTestNode_->setRotation(-headPreTestNode_->rotation());
    }
}

// ---- the crank -----------------------------------------------------------------------------

float HXViseController::calculateRelativeAngleForPos(Point p) const {
    const Point r = handler_ ? handler_->rotatorWorldPosition() : Point(0, 0);
    const float dx = r.x - p.x, dy = r.y - p.y;
    if (dx == 0) return dy < 0 ? 180.0f : 0.0f;
    // Catches the level position before the division by dy.
    if (dy == 0) return dx < 0 ? 270.0f : 90.0f;
    float a = std::atan(dx / dy) * 57.2958f;
    if (a < 0) a += 360;
    return a;
}

// Only the first touch of the set is considered, and a second finger is ignored until the first is
// lifted. Without a crank picture no touch is taken.
void HXViseController::touchesBegin(const QKTouchSet& touches) {
    if (handleTouch_ || touches.empty() || !handler_ || !handler_->rotator()) return;
    QKTouch* t = touches.front().get();
    const Point p = HXGameLayer::touchLocation(t);
    const Point r = handler_->rotatorWorldPosition();
    if (std::hypot(p.x - r.x, p.y - r.y) < kCrankReach * HXPTMRatio) {
        handleTouch_ = t;
        previosLocation_ = p;
    }
}

void HXViseController::touchesMoved(const QKTouchSet& touches) {
    if (!handleTouch_) return;
    bool ours = false;
    for (const Ptr<QKTouch>& t : touches) ours = ours || t == handleTouch_;
    if (!ours) return;
    const Point p1 = HXGameLayer::touchLocation(handleTouch_.get());
    const float a0 = calculateRelativeAngleForPos(previosLocation_);
    float a1 = calculateRelativeAngleForPos(p1);
    // Takes the short way round past 0: from 359 to 1 the new angle becomes 361 and the step 2.
    // From 80 to 280 it becomes -80, a step of -160, which turnCrank folds to 20.
    if (std::abs(static_cast<int>(a0 - a1)) >= 181) a1 += a0 <= 180 ? -360.0f : 360.0f;
    float delta = a1 - a0;
    previosLocation_ = p1;
    if (handler_ && handler_->rotator()) handler_->rotator()->setRotation(handler_->rotator()->rotation() + delta);
    turnCrank(delta);
}

// Folds the step into -90 to 90, so a real turn of more than 90 degrees between two events would
// count as the opposite direction. Positive steps close the vise. Both jaws move by the same
// shift, so the gap changes by twice that amount.
void HXViseController::turnCrank(float delta) {
    if (delta > 90) delta -= 180;
    if (delta < -90) delta += 180;
    const float shift = delta * kShiftPerDegree;
    if (!leftVisePart_ || !rightVisePart_) return;
    setJawsX(leftVisePart_->GetPosition().x + shift, rightVisePart_->GetPosition().x - shift);
    // The flag prevents a second scheduling while the reset is pending. The recovery waits for the
    // scheduler instead of running inside the touch handling.
    if (isGrumboExploded_ && gap() > kRestoreGap && !resetScheduled_) {
        resetScheduled_ = true;
        schedule(schedule_selector(HXViseController::reset));
    }
    if (gap() < kBurstGap) {
        explodeGrumbo();
        // Places the jaws with a slight overlap, a gap of -0.02, so that further cranking cannot
        // push them through each other.
        if (gap() < kClampGap) setJawsX(HXWorldCenter.x + 0.01f, HXWorldCenter.x - 0.01f);
    } else if (gap() > HXWorldSize.x - 4) {
        // Stops the opening at the starting positions: in a world 40 metres wide the jaws stand at
        // 2 and 38 with a gap of 36.
        setJawsX(2, HXWorldSize.x - 2);
    }
    if (moveSoundTimer_ <= 0 || !soundPlaying_) {
        playLoopedSound(kViseMoveSound);
        soundPlaying_ = true;
    }
    moveSoundTimer_ = kSoundHold;
}

// Both jaws must exist; the callers check this. Box2D does not allow SetTransform while the world
// is stepping, so the call has to come between steps.
void HXViseController::setJawsX(float leftX, float rightX) {
    const float y = leftVisePart_->GetPosition().y;
    leftVisePart_->SetTransform(b2Vec2(leftX, y), 0);
    rightVisePart_->SetTransform(b2Vec2(rightX, y), 0);
}

void HXViseController::touchesEnded(const QKTouchSet& touches) {
    if (!handleTouch_) return;
    for (const Ptr<QKTouch>& t : touches)
        if (t == handleTouch_) {
            handleTouch_ = nullptr;
            stopLoopedSound(kViseMoveSound);
            soundPlaying_ = false;
            return;
        }
}

// ---- the burst -----------------------------------------------------------------------------

void HXViseController::explodeGrumbo() {
    // turnCrank calls this on every step while the vise is shut, so the flag limits the rewards
    // and the bones to one round per burst. It is cleared in reset.
    if (isGrumboExploded_) return;
    isGrumboExploded_ = true;
    ++bursts_;
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    // The place is read before the doll is moved away. Without a doll the rewards appear at the
    // world's centre, and the method ends after raising the guard.
    const b2Vec2 at = g && g->body() ? g->body()->GetPosition() : b2Vec2(HXWorldCenter.x, HXWorldCenter.y);
    if (stats) {
        stats->missionsManager().postMessageWithInfo("Grumbo_In_Vise", nullptr);
        const unsigned level = stats->itemGradeManager().levelForDefinitionName(itemName());
        stats->addMoneyWithLevelAtPosition(kMoney, level, at);
        stats->addBlitzPoints(kMoney);
        stats->powerUpManager().addExperienceAtPosition(kExperience, at);
        stats->experienceManager().increaseExperienceBy(kExperience);
    }
    immortalityFlag_.raise();
    if (!g) return;
    g->knockOut(kKnockOut);
    flagsHandler()->addFlagForKey(kHXFlagOutOfScreen);
    flagsHandler()->addFlagForKey(kHXFlagDisableSpeech);
    if (Ptr<QKParticleSystem> crash = QKParticleSystem::particleWithFile("mushroomCrash.plist")) {
        crash->setPosition(preTestNode_ ? preTestNode_->position() : Point(at.x * HXPTMRatio, at.y * HXPTMRatio));
        crash->resetSystem();
        crash->setAutoRemoveOnFinish(true);
        addChild(crash.get());
    }
    g->resetGrumboTouches();
    // The bones are created at the positions of the doll's parts, so this has to come before the
    // doll is moved 100 metres below the origin.
    initSkelet();
    g->setNewPosition(b2Vec2(0, -100));
    if (HXGrumboParticleEffect* fx = g->particleEffect()) fx->stopAllSystems();
    if (HXShadow* shadow = g->grumboShadow()) shadow->setShadowVisibleWithAnimating(false, false);
    for (int i = 0; i < kGrumboPartsCount; ++i)
        if (GrumboPartInfo* info = g->partInfo(i); info && info->snow) info->snow->removeAllParticlesAnimated(true);
    float theta = 0;
    for (const Ptr<HXBonesVise>& bone : bones_) {
        const uint32_t r1 = Random::next32(), r2 = Random::next32(), r3 = Random::next32();
        const float a = 100.0f + static_cast<float>(r1 % 30);
        const float b = static_cast<float>(r2 % 100) - 50.0f;
        // Rotates an outward speed of 100 to 129 and a sideways speed of -50 to 49 by theta. With
        // a = 110 and b = 20 the first bone, at theta 0, gets (110, 20).
        const b2Vec2 v(a * std::cos(theta) - b * std::sin(theta), a * std::sin(theta) + b * std::cos(theta));
        if (b2Body* body = bone->objBody(); body && body->GetType() == b2_dynamicBody) {
            // Multiplying by the mass makes v the change in velocity, so heavy and light bones fly
            // equally fast.
            body->ApplyLinearImpulse(body->GetMass() * v, body->GetWorldCenter(), true);
            body->ApplyAngularImpulse(static_cast<float>((r3 % 3) + 1) * b2_pi, true);
        }
        // Spreads the directions evenly over the circle, 60 degrees apart for six bones. A bone
        // that received no impulse still uses up its direction.
        theta += 2 * b2_pi / static_cast<float>(bones_.size());
    }
    HXAudioPlayer::sharedPlayer()->playSingleSound("grumbo_tear.wav");
    HXAudioPlayer::sharedPlayer()->playSingleSound("food_fall.wav");
}

void HXViseController::initSkelet() {
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
    if (!g) return;
    struct Piece {
        int part;
        const char* frame;
        int z;
        float size;
    };
    // The order of the rows also decides the throw: with all six bones made, the body goes out at
    // 0 degrees, the head at 60, the legs at 120 and 180 and the arms at 240 and 300.
    static const Piece pieces[] = {{kGrumboPartBody, "SkeletonBurn1.png", 2000, 1.1f},
                                   {kGrumboPartHead, "SkeletonBurn2.png", 200, 0.9f},
                                   {kGrumboPartLeftLeg, "SkeletonBurn4.png", 200, 0.4f},
                                   {kGrumboPartRightLeg, "SkeletonBurn4.png", 200, 0.4f},
                                   {kGrumboPartLeftArm, "SkeletonBurn3.png", 200, 0.4f},
                                   {kGrumboPartRightArm, "SkeletonBurn3.png", 200, 0.4f}};
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache();
    for (const Piece& piece : pieces) {
        b2Body* part = g->getPartBodyForType(piece.part);
        if (!part) continue;
        Ptr<QKSprite> sprite = batches ? batches->createSpriteWithFrameZ(piece.frame, piece.z) : nullptr;
        Ptr<HXBonesVise> bone = HXBonesVise::bonesWithSpritePositionSize(sprite.get(), part->GetPosition(), piece.size);
        if (!bone) continue;
        bones_.push_back(bone);
        if (registry) registry->addNewObject(bone.get());
    }
}

void HXViseController::reset(float) {
    // Unscheduling first makes this a single run, and clearing the flag allows the next one to be
    // scheduled. It may also run without a burst, in which case it just lowers the guard and shows
    // the shadow.
    unschedule(schedule_selector(HXViseController::reset));
    resetScheduled_ = false;
    immortalityFlag_.lower();
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
    if (g)
        if (HXShadow* shadow = g->grumboShadow()) shadow->setShadowVisibleWithAnimating(true, false);
    if (isGrumboExploded_) {
        removeBones();
        HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
        const bool immortal = stats && stats->powerUpManager().currentPowerupType() == kImmortalityPowerUp;
        // A doll that is still knocked out while that power-up is active is not repositioned here.
        if (g && !(immortal && g->isKnockedOut())) g->resetPosition();
        flagsHandler()->removeFlagForKey(kHXFlagOutOfScreen);
        flagsHandler()->removeFlagForKey(kHXFlagDisableSpeech);
    }
    isGrumboExploded_ = false;
}

void HXViseController::gameDidResetObjects() {
    // Opens the vise at once, while the bones and flags are cleared by the scheduled reset. A
    // reset already requested by turnCrank is not scheduled twice.
    if (leftVisePart_ && rightVisePart_) setJawsX(2, HXWorldSize.x - 2);
    if (!resetScheduled_) {
        resetScheduled_ = true;
        schedule(schedule_selector(HXViseController::reset));
    }
}

void HXViseController::controllerWillChangedTo(const std::string* itemID) {
    // Choosing the vise again changes nothing. A null item counts as a switch to something else.
    if (itemID && *itemID == "Vise") return;
    immortalityFlag_.lower();
    if (handler_) handler_->runHideAction();
}

nlohmann::json HXViseController::dumpJson() const {
    nlohmann::json j;
    j["gap"] = gap();
    j["exploded"] = isGrumboExploded_;
    j["bursts"] = bursts_;
    j["bones"] = bones_.size();
    j["crankRotation"] = handler_ && handler_->rotator() ? handler_->rotator()->rotation() : 0.0f;
    j["cranking"] = handleTouch_ != nullptr;
    // A null scale in the dump means that the sprite is not on loan, unlike a scale of 1, which
    // means it is borrowed but not squeezed.
    j["bodyScale"] = testNode_ ? nlohmann::json{testNode_->scaleX(), testNode_->scaleY()} : nlohmann::json(nullptr);
    j["headScale"] =
        headTestNode_ ? nlohmann::json{headTestNode_->scaleX(), headTestNode_->scaleY()} : nlohmann::json(nullptr);
    j["moveSound"] = soundPlaying_;
    j["immortalityGuard"] = immortalityFlag_.isRaised();
    j["flagsHeld"] = const_cast<HXViseController*>(this)->flagsHandler()->flagsCount();
    return j;
}
