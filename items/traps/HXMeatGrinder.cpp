/*
 * Runs a hand-cranked grinder through four states: arriving, waiting, grinding and leaving.
 * update() watches for the character's body inside captureRect() and then seizes it; from there
 * the handle's degrees, fed to setLenghtHandleAddAngle(), lower a kinematic column, push out
 * strands, pay money and add up in turnCount_. grindingProgress() compares that total with the
 * thresholds kBodyGone, kAllGone and kReset to hide parts, clear the character away and start a
 * new round. Several steps run as delayed selectors, some of which re-arm themselves, so leaving a
 * state also means stopping its selectors.
 */
#include "items/traps/HXMeatGrinder.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/HXFlagsHandler.h"
#include "character/HXGrumboActionJumpToSide.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXPhysicsWorld.h"
#include "core/TzoShapeCache.h"
#include "core/b2Additions.h"
#include "damage/HXFreezeEffect.h"
#include "damage/HXGrumboRopes.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInterval.h"
#include "engine/QKActionIntervalAdded.h"
#include "engine/QKDirector.h"
#include "items/framework/HXGasolineHelper.h"
#include "items/weapons/HXGunBodies.h"
#include "items/traps/HXTrapJoints.h"
#include "items/weapons/HXGunSprites.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"

GRUMBO_REGISTER_CLASS(HXMeatGrinder, HXGameObject);

namespace {
// A higher z is drawn in front, so the strands at 600 come out from behind both the drawer and the
// grinder's sprite.
constexpr int kGrinderSpriteZ = 650, kGrinderDrawerZ = 640, kStrandZ = 600;
constexpr const char* kGrindSound = "grumbo_suppress3.wav";
// These values index grumboParts_, so their order must match the list filled in by
// initWithDictionaryPosition().
enum { kHeadPart, kBodyPart, kLArmPart, kRArmPart, kLLegPart, kRLegPart };

// Width in pixels. With no director it falls back to the world's width in metres times the
// pixels-per-metre ratio.
float screenWidth() { return QKDirector::sharedDirector() ? QKDirector::sharedDirector()->winSize().width : HXWorldSize.x * HXPTMRatio; }
b2Vec2 moneyPoint() { return b2Vec2(0.35f * HXWorldSize.x + 3.85f, 9.1f); }
}  // namespace

HXMeatGrinder::HXMeatGrinder() = default;

HXMeatGrinder::~HXMeatGrinder() {
    screwBolt_ = nullptr;
    // The strands are children of the game layer, not of the grinder's sprite, so they have to be
    // taken out here one by one, with their actions and update callbacks stopped first.
    for (auto& [i, m] : minces_) {
        m->stopAllActions();
        m->setUpdateCallback(nullptr);
        m->removeFromParentAndCleanup(true);
    }
    // Strands in their delay or fade have already left minces_, so this list needs the same
    // treatment or they would stay in the layer until their sequence ended.
    for (auto& m : fading_) {
        m->stopAllActions();
        m->setUpdateCallback(nullptr);
        m->removeFromParentAndCleanup(true);
    }
    removeCaptureJoints();
    removeBoards();
    destroyBodyByProxy(&substrateBody_);
    destroyObjBody();
    if (meatGrinderDrawer_) meatGrinderDrawer_->removeFromParentAndCleanup(true);
    // Lifts the ban on random action 7 set during init. grumbo_ is stored before the ban, so this
    // also covers an init that fails later, at the missing sprite.
    if (NewGrumbo* g = grumbo_.get())
        if (g->actionManager()) g->actionManager()->disbanRandonAction(7);
    // The observers registered in init capture this; left in place, they would call into a
    // destroyed grinder.
    NotificationCenter::defaultCenter().removeObserver(this);
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    if (stats) stats->powerUpManager().setImmortalityDisable(false);
}

// The rectangle is in pixels, its offsets and size scaled by the content scale factor, so update()
// multiplies the body's position in metres by HXPTMRatio before testing it.
Rect HXMeatGrinder::captureRect() {
    return Rect(0.35f * screenWidth() + 15 * qkContentScaleFactor(), 1.6f * HXPTMRatio + 105 * qkContentScaleFactor(), 98 * qkContentScaleFactor(), 83 * qkContentScaleFactor());
}

bool HXMeatGrinder::initWithDictionaryPosition(const Dictionary*, const b2Vec2&) {
    if (!init()) return false;
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    if (!grumbo) {
        QKLogLine("HXMeatGrinder: no character");
        return false;
    }
    setIsObjectTakeable(false);
    grumbo_ = grumbo;
    grumboParts_ = {grumbo->head(), grumbo->body(), grumbo->leftArm(), grumbo->rightArm(), grumbo->leftLeg(), grumbo->rightLeg()};
    // Remembers the full head size: grinding shrinks the head relative to this value and
    // resetGrumboParams() returns to it.
    if (QKSprite* head = grumbo->getSpriteForPart(grumbo->head())) oldHeadScale_ = head->scale();
    if (grumbo->actionManager()) grumbo->actionManager()->banRandomAction(7);
    // The sprite and its drawer.
    meatGrinderSprite_ = HXGunSprites::looseSprite("MeatGrinder_GRINDER.png");
    if (!meatGrinderSprite_) {
        QKLogLine("HXMeatGrinder: the grinder's sprite frames are missing");
        return false;
    }
    meatGrinderSprite_->setAnchorPoint(Point(0.8f, 0));
    meatGrinderSprite_->setPosition(Point(-180 * qkContentScaleFactor(), 1.6f * HXPTMRatio));
    HXGunSprites::addToGameLayer(meatGrinderSprite_.get(), kGrinderSpriteZ);
    addNode(meatGrinderSprite_.get());
    meatGrinderDrawer_ = HXNodeDrawer::drawerWithNodeApplySelfTransform(meatGrinderSprite_.get(), false);
    if (meatGrinderDrawer_) HXGunSprites::addToGameLayer(meatGrinderDrawer_.get(), kGrinderDrawerZ);
    // The bodies.
    b2BodyDef gd;
    gd.type = b2_kinematicBody;
    gd.position = b2Vec2(-180 * qkContentScaleFactor() / HXPTMRatio, 1.6f);
    // No handler on the record: the grinder's own schedule updates it, once a frame.
    objBody_ = HXGunBodies::createBody(gd, 114, nullptr, nullptr);
    if (objBody_)
        if (TzoShapeCache* shapes = TzoShapeCache::sharedShapeCache()) shapes->addFixturesToBodyForShapeName(objBody_, "MeatGrinder");
    b2BodyDef sd;
    sd.type = b2_kinematicBody;
    sd.fixedRotation = true;
    // A provisional place. While the grinder is arriving, setBodyPositionAndAnge() overwrites it
    // on each update with a position worked out from the sprite.
    sd.position = gd.position + b2Vec2(3.6f, 7.5f);
    substrateBody_ = HXGunBodies::createBody(sd, 114, nullptr, nullptr);
    b2PolygonShape box;
    box.SetAsBox(2.15f, kFullHalfHeight);
    box.m_radius = 0.01f;
    HXGunBodies::addFixture(substrateBody_, box, 100, 1, 0.1f, 1, 0xFFFF, 0);
    substrateShapeHY_ = kFullHalfHeight;
    // The grinder comes to rest a little to the right of 35% of the width, so a character standing
    // left of 70% is first made to jump aside.
    if (grumbo->body() && grumbo->body()->GetPosition().x < 0.7f * HXWorldSize.x && grumbo->actionManager()) {
        auto jump = make<HXGrumboActionJumpToSide>();
        if (jump->initWithGrumboAndDirection(grumbo, 5, 4)) grumbo->actionManager()->replaceCurrentAction(jump.get());
    }
    grindingTimer_ = 0.15f;
    needDeatBlood_ = needCreateJointWithBody_ = true;
    appear();
    NSObjectScheduling::scheduleUpdate(this);
    scheduled_ = true;
    if (Ptr<QKSprite> bolt = HXGunSprites::looseSprite("MeatGrinder_GRINDER_bolt.png")) {
        bolt->setAnchorPoint(Point(1, 0.5f));
        bolt->setPosition(Point(-10.5f * qkContentScaleFactor(), 75 * qkContentScaleFactor()) + Point(meatGrinderSprite_->contentSize().width * 0.8f, 0));
        meatGrinderSprite_->addChildZ(bolt.get(), 2);
    }
    screwBolt_ = HXRotatingPolyhedron::polyhedronWithTextureNameFaceCountStartRotationIlluminant(
        "MeatGrinder_GRINDER_SIDE.png", 6, -45, b2Vec2(-1, -1));
    if (screwBolt_) {
        screwBolt_->setPosition(Point(-5.5f * qkContentScaleFactor(), 75 * qkContentScaleFactor()) + Point(meatGrinderSprite_->contentSize().width * 0.8f, 0));
        meatGrinderSprite_->addChildZ(screwBolt_.get(), 1);
        addNode(screwBolt_.get());
    }
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserver(this, "GrumboBigHeadNotification", [this](Notification*) { setOldHeadScale(); });
    center.addObserver(this, "kPowerUpImmortalityCallWakeUp", [this](Notification*) { forceImmortalityWakeUp(); });
    dump_ = StateDumpEntry("traps", "meatGrinder", [this] { return dumpState(); });
    return true;
}

nlohmann::json HXMeatGrinder::dumpState() const {
    static const char* names[] = {"waiting", "grinding", "arriving", "leaving"};
    nlohmann::json e;
    e["state"] = currentState_;
    // The clamp keeps the index inside the four names even if the state number is out of range.
    e["stateName"] = names[std::clamp(currentState_, 0, 3)];
    e["turnCount"] = turnCount_;
    e["turns"] = static_cast<int>(turnCount_ / 360);
    e["turnsPaid"] = turnCountfForMoney_;
    e["turnCountInverse"] = turnCountInverse_;
    e["columnHalfHeight"] = columnHalfHeight();
    // Counts strands still held by index; those already fading are in fading_ and do not show up
    // here.
    e["strands"] = minces_.size();
    unsigned flying = 0, landed = 0;
    for (const auto& [i, m] : minces_) {
        flying += m->isFly();
        landed += static_cast<unsigned>(m->pointsInButtom().size());
    }
    e["strandsFlying"] = flying;
    e["pointsLanded"] = landed;
    e["paid"] = paid_;
    e["damage"] = damage_;
    e["boards"] = boardLeft_ != nullptr && boardRight_ != nullptr;
    int joints = 0;
    for (b2Joint* j : captureJoints_) joints += j != nullptr;
    e["captureJoints"] = joints;
    e["outOfScreen"] = outOfScreen_;
    if (screwBolt_) e["screwRotation"] = screwBolt_->rotation();
    if (meatGrinderSprite_)
        e["anchor"] = {meatGrinderSprite_->position().x / HXPTMRatio, meatGrinderSprite_->position().y / HXPTMRatio};
    return e;
}

// Reading one vertex is enough because the code that reshapes the box gives its corners the same
// absolute y, differing in sign between top and bottom.
float HXMeatGrinder::columnHalfHeight() const {
    if (!substrateBody_ || !substrateBody_->GetFixtureList()) return 0;
    const auto* box = static_cast<const b2PolygonShape*>(substrateBody_->GetFixtureList()->GetShape());
    return std::fabs(box->m_vertices[0].y);
}

void HXMeatGrinder::appear() {
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound("toilet_ride.wav");
    currentState_ = kArriving;
    FlyData fly;
    fly.duration = 0.7f;
    fly.destination = Point(0.35f * screenWidth() + 126.5f * qkContentScaleFactor(), 1.6f * HXPTMRatio);
    fly.skew = -3;
    fly.moveByCenter = false;
    if (Ptr<QKFiniteTimeAction> in = largeObjectAppearAnimationWithData(fly)) meatGrinderSprite_->runAction(in.get());
    // The flight takes 0.7 s and the state ends at 0.75 s. The margin lets update() go on copying
    // the sprite's position to the bodies until the sprite has come to rest.
    runSelectorAfterDelay(this, callfunc_selector(HXMeatGrinder::appearFinished), 0.75f);
}

void HXMeatGrinder::appearFinished() {
    // The check keeps a late call from turning a grinder that is already leaving back into a
    // waiting one.
    if (currentState_ == kArriving) currentState_ = kWaiting;
}

void HXMeatGrinder::hide() {
    runSelectorAfterDelay(this, callfunc_selector(HXMeatGrinder::playMoveSound), 0.23f);
    // Leaving makes the handle dead and stops both capture and grinding, while update() resumes
    // moving the bodies along with the sprite.
    currentState_ = kLeaving;
    FlyData fly;
    fly.duration = 0.7f;
    fly.destination = Point(-180 * qkContentScaleFactor(), 1.6f * HXPTMRatio);
    fly.skew = 5;
    if (meatGrinderSprite_) {
        meatGrinderSprite_->stopAllActions();
        if (Ptr<QKFiniteTimeAction> out = largeObjectDissapearAnimationWithData(fly)) meatGrinderSprite_->runAction(out.get());
    }
    runSelectorAfterDelay(this, callfunc_selector(HXMeatGrinder::hideFinished), 0.75f);
}

void HXMeatGrinder::hideFinished() {
    // The scheduler holds the grinder while its update is scheduled: let go first.
    if (scheduled_) NSObjectScheduling::unscheduleUpdate(this);
    scheduled_ = false;
    postSuicideNotification();
}

void HXMeatGrinder::playMoveSound() {
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound("toilet_ride.wav");
}

void HXMeatGrinder::setBodyPositionAndAnge() {
    if (!meatGrinderSprite_) return;
    const Point p = meatGrinderSprite_->position();
    // The sprite's rotation is in degrees and runs the opposite way to Box2D's angle in radians,
    // hence the minus sign.
    const float angle = -meatGrinderSprite_->rotation() * kAngleDegToRad;
    if (objBody_) objBody_->SetTransform(b2Vec2(p.x / HXPTMRatio, p.y / HXPTMRatio), angle);
    if (substrateBody_) {
        // The 126.5 is the same offset that appear() adds to its destination. At rest it cancels
        // out, leaving the column at 0.35 of the screen width plus 3.85 m, and at a height of 1.6
        // - 1.35 = 0.25 m.
        substrateBody_->SetTransform(b2Vec2((p.x - 126.5f * qkContentScaleFactor()) / HXPTMRatio + 3.85f, p.y / HXPTMRatio - 1.35f), angle);
        substrateBody_->SetAwake(true);
    }
}

// ---- seizing -----------------------------------------------------------------------------------

void HXMeatGrinder::seize() {
    // Thaws the character, stops its effects and drops any touch holding it before moving it, then
    // makes it untakeable so that the player can't pull it out. hideGrumbo() and
    // objectWillRemoveFromCache() make it takeable again.
    NewGrumbo* grumbo = grumbo_.get();
    if (!grumbo) return;
    if (HXFreezeEffect* freeze = grumbo->existingFreezeEffect())
        if (freeze->frozenPartsCount() > 0) freeze->removeGlazeWithAnimationDuration(1);
    if (grumbo->particleEffect()) grumbo->particleEffect()->stopAllSystems();
    grumbo->resetGrumboTouches();
    grumbo->setIsTakeable(false);
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    // With power-up type 6 and a knocked-out character, the boards and the hiding of the legs wait
    // 0.65 s. The move into the hopper and the leg joints below don't wait.
    const bool immortal = stats && stats->powerUpManager().currentPowerupType() == 6 && grumbo->isKnockedOut();
    if (immortal)
        runSelectorAfterDelay(this, callfunc_selector(HXMeatGrinder::seizeLate), 0.65f);
    else
        seizeLate();
    // The parts must be moved before the joints are made, since a joint takes its length from the
    // distance at that moment.
    setGrumboInMeatGrinder();
    createCaptureJointByIndexWithPart(0, grumboParts_[kLLegPart]);
    createCaptureJointByIndexWithPart(1, grumboParts_[kRLegPart]);
    grumbo->setShadowVisible(false);
    if (HXGasolineHelper* gas = HXGasolineHelper::sharedHelper()) gas->setGrumboOnFire(false);
    // Backward turning also adds to this count while waiting, so it is cleared to start the round
    // without a leftover phase in the column's bobbing.
    turnCountInverse_ = 0;
    currentState_ = kGrinding;
    playPainSound();
}

void HXMeatGrinder::seizeLate() {
    createBoards();
    setGrumboPartVisible(grumboParts_[kLLegPart], false);
    setGrumboPartVisible(grumboParts_[kRLegPart], false);
}

void HXMeatGrinder::setGrumboInMeatGrinder() {
    // The point lies midway between the inner faces of the two boards. All parts are put on it
    // with their angles kept and their velocity cleared, so no earlier swing carries over.
    const b2Vec2 at(0.35f * screenWidth() / HXPTMRatio + 3.5f, 10.1f);
    for (b2Body* part : grumboParts_)
        if (part) {
            part->SetTransform(at, part->GetAngle());
            part->SetLinearVelocity(b2Vec2(0, 0));
        }
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic())
        stats->missionsManager().postMessageWithInfo("Grumbo_In_MeatGrinder", nullptr);
}

// Slots 0 and 1 hold the legs from the moment of seizure; slot 2 takes the body once kBodyGone is
// reached. An index out of range, a missing part or a missing column makes no joint.
void HXMeatGrinder::createCaptureJointByIndexWithPart(unsigned i, b2Body* part) {
    if (i >= captureJoints_.size() || !part || !substrateBody_) return;
    // A slot counts as taken only while its joint is still live; a stale pointer is replaced by a
    // new joint.
    if (captureJoints_[i] && HXTrapJoints::isLive(captureJoints_[i])) return;
    b2DistanceJointDef jd;
    jd.bodyA = substrateBody_;
    jd.bodyB = part;
    jd.collideConnected = true;
    // A rigid rod (0 Hz) of the length the part hangs at now, so the part stays where the
    // hopper put it rather than being dragged into the column's box.
    jd.length = std::max(1.0f, (part->GetPosition() - substrateBody_->GetPosition()).Length());
    jd.minLength = jd.maxLength = jd.length;
    b2SetFrequencyAndDampingRatio(jd, 0, 0);
    captureJoints_[i] = HXTrapJoints::create(jd);
}

void HXMeatGrinder::removeCaptureJoints() {
    HXTrapJoints::destroyAll(captureJoints_);
}

void HXMeatGrinder::createBoards() {
    // With half-widths of 0.5 m, boards centred at x0 - 0.5 and x0 + 7.5 leave a shaft from x0 to
    // x0 + 7, with the character placed at x0 + 3.5. Centred at mid-height with that same
    // half-height, they reach from 0 to the top of the world.
    const float x0 = 0.35f * screenWidth() / HXPTMRatio;
    for (auto [board, x] : {std::pair<b2Body**, float>{&boardLeft_, x0 - 0.5f}, {&boardRight_, x0 + 7.5f}}) {
        // A board that already stands is kept, so a repeated call doesn't leak a body.
        if (*board) continue;
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = b2Vec2(x, HXWorldCenter.y);
        *board = HXGunBodies::createBody(def, 114, nullptr, nullptr);
        b2PolygonShape box;
        box.SetAsBox(0.5f, HXWorldCenter.y);
        HXGunBodies::addFixture(*board, box, 0, 0.2f, 0, 1, 0xFFFF, 0);
    }
}

void HXMeatGrinder::removeBoards() {
    destroyBodyByProxy(&boardLeft_);
    destroyBodyByProxy(&boardRight_);
}

void HXMeatGrinder::resetSubstrateBody() {
    substrateShapeHY_ = kFullHalfHeight;
    if (!substrateBody_ || !substrateBody_->GetFixtureList()) return;
    auto* box = static_cast<b2PolygonShape*>(substrateBody_->GetFixtureList()->GetShape());
    // The corners are edited in place. copysign keeps the top ones above and the bottom ones below
    // the centre, so the box regains its full height without a new fixture.
    for (int k = 0; k < box->m_count; ++k) box->m_vertices[k].y = std::copysign(kFullHalfHeight, box->m_vertices[k].y);
    substrateBody_->ResetMassData();
    substrateBody_->SetAwake(true);
}

// ---- turning -----------------------------------------------------------------------------------

void HXMeatGrinder::setLenghtHandleAddAngle(float x) {
    // Takes the handle's change in degrees, positive for forward. The handle does nothing while
    // the grinder moves in or out; while waiting it pushes out the strands that are left but
    // neither creates new ones nor pays.
    if (currentState_ == kArriving || currentState_ == kLeaving) return;
    if (currentState_ == kWaiting) {
        moveMinceWithAngleShouldCreateNewMince(x, false);
        return;
    }
    if (substrateBody_ && substrateBody_->GetFixtureList()) {
        auto* box = static_cast<b2PolygonShape*>(substrateBody_->GetFixtureList()->GetShape());
        if (x >= 0) {
            // Turning back has stretched the column, so the first forward call returns it to the
            // height last reached going forward before lowering it further.
            if (turnCountInverse_ != 0)
                for (int k = 0; k < box->m_count; ++k)
                    box->m_vertices[k].y = std::copysign(substrateShapeHY_, box->m_vertices[k].y);
            // A full turn takes 0.25 m off the half-height at top and bottom alike: x = 36 moves
            // each corner by 0.025 m. The max and min below stop the corners at the centre line so
            // they can't cross.
            const float m = x * 0.25f / 360;
            for (int k = 0; k < box->m_count; ++k) {
                float& y = box->m_vertices[k].y;
                y = y > 0 ? std::max(0.0f, y - m) : std::min(0.0f, y + m);
            }
        } else {
            // Turning back makes the column rise by up to 0.8 m over a turn and then drop to its
            // base height: after 180 degrees back it stands 0.4 m above substrateShapeHY_. This
            // call's own degrees are added later, in moveMinceWithAngleShouldCreateNewMince().
            const float bob = static_cast<float>(static_cast<long>(turnCountInverse_) % 360) * 0.8f / 360 + substrateShapeHY_;
            for (int k = 0; k < box->m_count; ++k) box->m_vertices[k].y = std::copysign(bob, box->m_vertices[k].y);
        }
        // The reshaped box is set anew on an awake body so its bounds follow.
        substrateBody_->SetAwake(true);
        b2Fixture* f = substrateBody_->GetFixtureList();
        f->Refilter();
    }
    if (x > 0) {
        // Stores the new base height. Backward turns leave it alone, so no forward progress is
        // lost by them.
        substrateShapeHY_ = columnHalfHeight();
        turnCount_ += x;
        turnCountInverse_ = 0;
        const auto n = static_cast<unsigned>(std::floor(turnCount_ / 360));
        HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
        // Money is paid for whole turns. Going from 350 to 730 degrees in one call raises n from 0
        // to 2 and pays both turns at once; turning back never lowers turnCount_, so a turn can't
        // be paid twice in a round.
        if (n != turnCountfForMoney_) {
            if (stats) {
                const float amount = static_cast<float>(n - turnCountfForMoney_) * kPayPerTurn;
                const float paid = stats->addMoneyWithLevel(amount, stats->itemGradeManager().levelForItemID("MeatGrinder"));
                paid_ += paid;
                stats->addBlitzPoints(amount);
                stats->powerUpManager().applyMoneyAtPosition(paid, moneyPoint());
            }
            turnCountfForMoney_ = n;
        }
        if (NewGrumbo* grumbo = grumbo_.get()) {
            // Unlike money, damage is charged by the degree: 90 degrees cost a quarter of
            // kDamagePerTurn.
            const float damage = x * kDamagePerTurn / 360;
            grumbo->applyDamageFromElementCategory(damage, "");
            damage_ += damage;
        }
        if (stats) stats->powerUpManager().addExperienceAtPosition(x * kDamagePerTurn / 360 * 0.0047f, moneyPoint());
        // The loop is started when the timer has run out, not on each call. Every forward turn
        // refills the timer, and grindingProgress() counts it down and stops the sound 0.15 s
        // after the last one.
        if (grindingTimer_ <= 0) playLoopedSound(kGrindSound);
        grindingTimer_ = 0.15f;
    }
    moveMinceWithAngleShouldCreateNewMince(x, true);
}

// Forward, each strand advances by the fraction of a turn, so 90 degrees give 0.25, and an empty
// index gets a new strand if allowed; that one first moves on the next call. Backward, no strand
// is created and the existing ones sway sideways by up to 0.1, reaching the peak at 90 degrees.
void HXMeatGrinder::moveMinceWithAngleShouldCreateNewMince(float x, bool create) {
    if (x > 0) {
        for (unsigned i = 0; i < kStrands; ++i) {
            auto it = minces_.find(i);
            if (it != minces_.end()) {
                it->second->resetShiftX();
                it->second->setShift(x / 360);
            } else if (create) {
                createMinceByIndex(i);
            }
        }
    } else if (x < 0) {
        turnCountInverse_ -= x;
        for (auto& [i, m] : minces_) m->setCurShiftX(0.1f * std::sin(turnCountInverse_ * kAngleDegToRad));
    }
}

void HXMeatGrinder::createMinceByIndex(unsigned i) {
    const float u1 = Random::unit(), u2 = Random::unit(), u3 = Random::unit();
    // Strands start 0.5 m above one another by index, with random spread in place and length. With
    // u2 = 0.5 the length h is 2.5 + 1.25 = 3.75 m, and the second end lies that far to the left
    // of the first.
    const b2Vec2 a(0.35f * HXWorldSize.x + 10 - 0.5f * u1, 5.2f + 0.5f * static_cast<float>(i));
    const float h = 2.5f + 2.5f * u2;
    const b2Vec2 b = a - b2Vec2(h, 0);
    HXVerletNodeConfigPoint ends({a, b}, false, false);
    auto strand = make<HXMincer>();
    // On failure the index stays empty, so the next forward turn while grinding tries again.
    if (!strand->initWithConfigPointsCountSegmentsCountAndLengthFileNameGravityGroundHeightLBoard(
            ends, 11, 20, h, "MeatGrinder_MEAT_middle.png", b2Vec2(2.5f * static_cast<float>(i), -30),
            2.1f + 0.5f * u3 - 0.2f, 0.35f * HXWorldSize.x + 11))
        return;
    strand->setDamping(3);
    HXGunSprites::addToGameLayer(strand.get(), kStrandZ);
    minces_[i] = strand;
}

// ---- the frame -----------------------------------------------------------------------------------

void HXMeatGrinder::update(float dt) {
    if (currentState_ == kArriving || currentState_ == kLeaving) setBodyPositionAndAnge();
    // Strands that have left the grinder wait, fade and go; a new one may take the place.
    for (auto it = minces_.begin(); it != minces_.end();) {
        if (!it->second->isFly()) {
            ++it;
            continue;
        }
        // Holds a reference across the erase, which frees the index for a new strand.
        Ptr<HXMincer> m = it->second;
        it = minces_.erase(it);
        // This list keeps the strand alive while its own sequence takes it out of the layer after
        // 1.8 s of waiting and 1 s of fading. The sweep below then drops strands that no longer
        // have a parent.
        fading_.push_back(m);
        m->runAction(QKSequence::actions({QKDelayTime::actionWithDuration(1.8f).get(), QKFadeOut::actionWithDuration(1).get(),
                                          QKCallBlockN::actionWithBlock([](Object* o) {
                                              auto* n = static_cast<HXMincer*>(o);
                                              n->setUpdateCallback(nullptr);
                                              n->removeFromParentAndCleanup(true);
                                          }).get()})
                         .get());
    }
    fading_.erase(std::remove_if(fading_.begin(), fading_.end(), [](const Ptr<HXMincer>& m) { return !m->parent(); }),
                  fading_.end());
    NewGrumbo* grumbo = grumbo_.get();
    if (currentState_ == kWaiting && grumbo && grumbo->body()) {
        const b2Vec2 t = grumbo->body()->GetPosition();
        // Seizing sets the state to grinding, so the check below already runs grindingProgress()
        // in this same frame.
        if (captureRect().containsPoint(Point(t.x * HXPTMRatio, t.y * HXPTMRatio))) seize();
    }
    if (currentState_ == kGrinding) grindingProgress(dt);
}

void HXMeatGrinder::grindingProgress(float dt) {
    NewGrumbo* grumbo = grumbo_.get();
    const float T = turnCount_;
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    if (T >= kBodyGone && T <= kAllGone) {
        // The flag makes this step run once per round: torso and arms vanish and the body is tied
        // to the column, while the head stays visible and goes on shrinking.
        if (needCreateJointWithBody_) {
            // playPainSound() queues its own next call, so the pending one is dropped first;
            // otherwise a second chain of cries could run beside the first.
            stopSelector(this, callfunc_selector(HXMeatGrinder::playPainSound));
            playPainSound();
            stopGrumboCrying();
            for (int p : {kBodyPart, kLArmPart, kRArmPart}) setGrumboPartVisible(grumboParts_[p], false);
            createCaptureJointByIndexWithPart(2, grumboParts_[kBodyPart]);
            needCreateJointWithBody_ = false;
        }
        if (grumbo)
            if (QKSprite* head = grumbo->getSpriteForPart(grumbo->head()))
                head->setScale(oldHeadScale_ - 0.5f * oldHeadScale_ * (T - kBodyGone) / kBodyGone);
    }
    if (T >= kAllGone && needDeatBlood_) {
        // Immortality is switched off just around the knock-out and the clearing away, and back on
        // at the end of the block. The destructor and objectWillRemoveFromCache() also switch it
        // back on.
        if (stats) stats->powerUpManager().setImmortalityDisable(true);
        if (grumbo) grumbo->knockOut(100000);
        needDeatBlood_ = false;
        hideGrumbo();
        removeCaptureJoints();
        stopSelector(this, callfunc_selector(HXMeatGrinder::playPainSound));
        removeBoards();
        if (stats) stats->powerUpManager().setImmortalityDisable(false);
    }
    // Reads turnCount_ again instead of T, so a forceImmortalityWakeUp() that arrives during the
    // block above takes effect in this same frame.
    if (turnCount_ >= kReset) {
        resetSubstrateBody();
        // Visibility and head size are restored at once. Without power-up type 6 the character
        // itself is put back 5 s later; with it, just the off-screen state is cleared here.
        resetGrumboParams();
        if (stats && stats->powerUpManager().currentPowerupType() == 6)
            setOutOfScreenState(false);
        else
            runSelectorAfterDelay(this, callfunc_selector(HXMeatGrinder::resetGrumboPositionAndScreenState), 5);
        turnCount_ = 0;
        turnCountfForMoney_ = 0;
        // Re-arms both one-time steps for the next round.
        needDeatBlood_ = needCreateJointWithBody_ = true;
        currentState_ = kWaiting;
        // Once the state is waiting, grindingProgress() no longer runs to count the sound's timer
        // down, so the loop must be stopped here; the cries would also go on queueing themselves.
        stopLoopedSound(kGrindSound);
        stopSelector(this, callfunc_selector(HXMeatGrinder::playPainSound));
    }
    grindingTimer_ -= dt;
    if (grindingTimer_ <= 0) stopLoopedSound(kGrindSound);
}

// ---- the character -------------------------------------------------------------------------------

void HXMeatGrinder::hideGrumbo() {
    NewGrumbo* grumbo = grumbo_.get();
    if (!grumbo) return;
    // Parks the character left of the world, where x is negative, until
    // resetGrumboPositionAndScreenState() brings it back.
    grumbo->setNewPosition(b2Vec2(-20, 10));
    setOutOfScreenState(true);
    grumbo->setIsTakeable(true);
}

void HXMeatGrinder::setOutOfScreenState(bool out) {
    // The member, the shadow and the OutOfScreen flag change together here, so use this method
    // rather than setting one of them alone.
    outOfScreen_ = out;
    if (NewGrumbo* grumbo = grumbo_.get()) grumbo->setShadowVisible(!out);
    if (out)
        flagsHandler()->addFlagForKey("OutOfScreen");
    else
        flagsHandler()->removeFlagForKey("OutOfScreen");
}

void HXMeatGrinder::resetGrumboPositionAndScreenState() {
    NewGrumbo* grumbo = grumbo_.get();
    if (!grumbo) return;
    // The knock-out at kAllGone is given a duration of 100000, so the character is woken
    // explicitly before it is put back at 80% of the world's width.
    if (grumbo->isKnockedOut()) grumbo->wakeUp();
    grumbo->resetPositionAtPoint(b2Vec2(0.8f * HXWorldSize.x, 12.0625f));
    setOutOfScreenState(false);
}

void HXMeatGrinder::resetGrumboParams() {
    NewGrumbo* grumbo = grumbo_.get();
    if (!grumbo) return;
    if (QKSprite* head = grumbo->getSpriteForPart(grumbo->head())) head->setScale(oldHeadScale_);
    for (b2Body* part : grumboParts_) setGrumboPartVisible(part, true);
}

void HXMeatGrinder::setGrumboPartVisible(b2Body* part, bool visible) {
    NewGrumbo* grumbo = grumbo_.get();
    if (!grumbo || !part) return;
    if (QKSprite* s = grumbo->getSpriteForPart(part)) s->setVisible(visible);
    // The ropes tied to a part are hidden and shown with it, or they would hang from an invisible
    // limb.
    if (grumbo->grumboRopes()) grumbo->grumboRopes()->setRopeForBodyVisible(part, visible);
}

void HXMeatGrinder::playPainSound() {
    if (NewGrumbo* grumbo = grumbo_.get())
        if (grumbo->speech()) grumbo->speech()->playGeneralPainSound();
    // Each call queues the next after 1.5 s plus a random part, so the cries go on until the
    // selector is stopped.
    runSelectorAfterDelay(this, callfunc_selector(HXMeatGrinder::playPainSound), 1.5f + Random::unit());
}

void HXMeatGrinder::startGrumboCrying() {
    NewGrumbo* grumbo = grumbo_.get();
    if (currentState_ == kGrinding && grumbo && grumbo->face() && grumbo->face()->cryParticleCount() == 0 &&
        turnCount_ <= kBodyGone) {
        grumbo->face()->startCrying();
        return;
    }
    runSelectorAfterDelay(this, callfunc_selector(HXMeatGrinder::startGrumboCrying), 0.1f);
}

void HXMeatGrinder::stopGrumboCrying() {
    stopSelector(this, callfunc_selector(HXMeatGrinder::startGrumboCrying));
    if (NewGrumbo* grumbo = grumbo_.get())
        if (grumbo->face()) grumbo->face()->stopCrying();
}

// Each notification toggles the remembered size, 1.0 to 1.4 and back; any value other than exactly
// 1.0 becomes 1.0. The sprite isn't touched here, but later shrinking and restoring use the new
// value.
void HXMeatGrinder::setOldHeadScale() { oldHeadScale_ = oldHeadScale_ == 1.0f ? 1.4f : 1.0f; }

void HXMeatGrinder::forceImmortalityWakeUp() {
    for (auto sel : {callfunc_selector(HXMeatGrinder::playPainSound), callfunc_selector(HXMeatGrinder::startGrumboCrying),
                     callfunc_selector(HXMeatGrinder::resetGrumboPositionAndScreenState)})
        stopSelectorTag(this, qkSelectorTag(sel));
    // Clearing the flag skips the knock-out and the move off screen, and the count set below sends
    // a grinder that is still grinding into its reset on the next frame.
    needDeatBlood_ = false;
    turnCount_ = kReset;
}

void HXMeatGrinder::objectWillRemoveFromCache() {
    // Removal can come in the middle of a round. A seizeLate() still pending would put the boards
    // back after they are removed below, and a delayed return would move the character a second
    // time.
    for (auto sel : {callfunc_selector(HXMeatGrinder::appearFinished), callfunc_selector(HXMeatGrinder::playPainSound),
                     callfunc_selector(HXMeatGrinder::seizeLate),
                     callfunc_selector(HXMeatGrinder::resetGrumboPositionAndScreenState)})
        stopSelectorTag(this, qkSelectorTag(sel));
    NSObjectScheduling::stopAllActions(this);
    stopLoopedSound(kGrindSound);
    // The strands vanish at once; the destructor takes them out of the layer.
    for (auto& [i, m] : minces_) m->setVisible(false);
    removeCaptureJoints();
    removeBoards();
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) stats->powerUpManager().setImmortalityDisable(false);
    resetGrumboPositionAndScreenState();
    stopGrumboCrying();
    if (NewGrumbo* grumbo = grumbo_.get()) grumbo->setIsTakeable(true);
    resetGrumboParams();
    // Comes last because it queues timers of its own, which the cancelling above must not catch.
    // Its final one, hideFinished(), unschedules the update and asks for the grinder's removal.
    hide();
}
