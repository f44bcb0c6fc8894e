/*
 * Runs a game in which the doll, held at the head by a mouse joint, bounces from mushroom to
 * mushroom and loses parts when it misses. init() takes hold of the doll and the settings,
 * initializeGame() builds the rest a moment later, and update() moves the joint's target. Contact
 * callbacks only change the direction, the counts and the lists; update() then breaks or remakes
 * joints and replaces mushrooms. grumboDirection_ decides whether a landing counts, and
 * grumboFallCount_ tells which parts are gone. The destructor gives the doll and the settings
 * back.
 */
#include "minigames/HXMushroomsController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "audio/HXAudioPlayer.h"
#include "character/HXFlagsHandler.h"
#include "character/HXGrumboFace.h"
#include "character/HXShadow.h"
#include "character/NewGrumbo.h"
#include "core/HXAcceleration.h"
#include "core/b2Additions.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXModHandler.h"
#include "damage/HXAlcoholEffect.h"
#include "damage/HXElectroShockEffect.h"
#include "damage/HXGrumboBubbleEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInterval.h"
#include "engine/QKFileUtils.h"
#include "engine/QKLabelAtlas.h"
#include "engine/QKMenu.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"
#include "core/HXParticleSystemsCache.h"
#include "damage/HXGrumboRopes.h"
#include "engine/QKProtocols.h"
#include "items/framework/HXShading.h"
#include "minigames/HXDeathMushroom.h"
#include "minigames/HXFireworkGameOverMenu.h"
#include "minigames/HXGeneralMushroom.h"
#include "minigames/HXJumperMushroom.h"
#include "minigames/HXMashroomBonus.h"
#include "minigames/HXMashroomMoney.h"
#include "minigames/HXMushroomFactory.h"
#include "minigames/HXMushroomFloor.h"
#include "minigames/HXMushroomMenu.h"
#include "minigames/HXMushroomsGrumboMarker.h"
#include "minigames/HXStrongMushroom.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "ui/HXMiniHelp.h"

GRUMBO_REGISTER_CLASS(HXMushroomsController, HXGameItemController);

namespace {
constexpr qkColor3B kShade{0, 5, 12};
void music(bool on) {
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) {
        if (on) audio->playBackGroundMusic("ShroomsBackMusic.mp3");
        else audio->stopBackGroundMusic("ShroomsBackMusic.mp3");
    }
}
UserDefaults* defaults() { return UserDefaults::standardUserDefaults(); }
void moodUp(NewGrumbo* g) {
    if (g && g->face()) g->face()->increaceMood();
}
// Impulses only move dynamic bodies (and wake them).
void push(b2Body* b, const b2Vec2& impulse) {
    if (b && b->GetType() == b2_dynamicBody) b->ApplyLinearImpulse(impulse, b->GetPosition(), true);
}
void placeAt(b2Body* b, const b2Vec2& p) {
    if (b) b->SetTransform(p, 0);
}
}  // namespace

HXMushroomsController::HXMushroomsController() = default;

// The kept key exists only between init() and the destructor, so finding it here means that an
// earlier run stopped in between. Its value goes back into the real switch and the key is removed;
// without the key nothing is touched.
void HXMushroomsController::restoreKeptMessageSwitch() {
    UserDefaults* d = defaults();
    if (!d) return;
    const Value kept = d->objectForKey(kKeptMessageKey);
    if (kept.isNull()) return;
    QKLogLine("HXMushroomsController: a game that never ended kept the message switch; putting it back");
    d->setBoolForKey(d->boolForKey(kKeptMessageKey), kMessageKey);
    d->removeObjectForKey(kKeptMessageKey);
}

int HXMushroomsController::baseJumpHeight() {
    const QKDevice* device = QKDevice::currentDevice();
    return device && device->isIPad() ? 24 : 21;
}

bool HXMushroomsController::init() {
    if (!HXMiniGameController::init()) return false;
    HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic();
    // The doll may be null here. The game still starts then, which is why its uses check the
    // pointer.
    grumbo_ = statistic ? statistic->grumbo() : nullptr;
    if (grumbo_) {
        if (HXAlcoholEffect* alcohol = grumbo_->alcoholEffect()) {
            alcohol->resetAlcoholAmount();
            alcohol->decreaceAlcohol();
        }
        if (HXGrumboFace* face = grumbo_->face()) {
            face->stopActionByTag(1005);
            face->setCrazyEyesWithAnimation(true, false);
        }
    }
    playingTime_ = speedDifficult_ = 0;
    speedChangeDelay_ = countChangeDelay_ = speedDelta_ = countDelta_ = 0;
    if (grumbo_) {
        push(grumbo_->body(), b2Vec2(0, 1000));
        if (HXElectroShockEffect* shock = grumbo_->electroShock()) shock->switchOffWithoutDelay();
    }
    flagsHandler()->addFlagForKey("BodyFixedRotation");
    flagsHandler()->addFlagForKey("HeadFixedRotation");
    flagsHandler()->addFlagForKey("DisableGroundCollisionTop");
    if (grumbo_) {
        if (HXGrumboFace* face = grumbo_->face()) face->setVeryHappyMoodAllowed(true);
        grumbo_->resetLinearDamping(10.9f);
        grumbo_->resetPosition();
    }
    b2Body* head = grumbo_ ? grumbo_->head() : nullptr;
    if (HXWorld && HXGroundBody && head) {
        b2MouseJointDef joint;
        joint.bodyA = HXGroundBody;
        joint.bodyB = head;
        joint.collideConnected = false;
        // Taken after resetPosition(), so the joint grips the head at its centre and starts
        // without a pull. From then on the target is the place the head is drawn to, unlike the
        // offset that the mushrooms' joints use.
        joint.target = head->GetPosition();
        joint.maxForce = 30000 * head->GetMass();
        b2SetFrequencyAndDampingRatio(joint, 30.0f, 0.7f);
        grumboJoint_ = static_cast<b2MouseJoint*>(HXWorld->CreateJoint(&joint));
    } else {
        QKLogLine("HXMushroomsController: no world or no doll; the doll is not held");
    }
    // The building waits 0.2 s. Until started_ is set at its end, pause() does nothing.
    scheduleInterval(schedule_selector(HXMushroomsController::initializeGame), 0.2f);
    music(true);
    // The switch is kept under its own key too, so a run that dies mid-game can give it back.
    restoreKeptMessageSwitch();
    // The recovery has to come before this read: a run that died left the switch off, and reading
    // it first would keep "off" as the user's choice. If the switch was on, true is remembered
    // here and under the kept key, and the switch itself goes off for the game.
    if (UserDefaults* d = defaults()) {
        isMessagesTurnedOn_ = d->boolForKey(kMessageKey);
        d->setBoolForKey(isMessagesTurnedOn_, kKeptMessageKey);
        d->setBoolForKey(false, kMessageKey);
    }
    if (grumbo_) {
        grumbo_->cleanGrumboFromParticlesAnimated(true);
        moodUp(grumbo_.get());
        if (HXGrumboBubbleEffect* bubbles = grumbo_->bubbleEffect()) bubbles->stopEffect();
        grumboMarker_ = HXMushroomsGrumboMarker::markerWithGrumbo(grumbo_.get());
    }
    return true;
}

void HXMushroomsController::initializeGame(float) {
    // The selector would repeat every 0.2 s; taking it off at once makes it run a single time.
    unschedule(schedule_selector(HXMushroomsController::initializeGame));
    const float ptm = HXPTMRatio;
    const float h = HXWorldSize.y;
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    menu_ = makePauseButtonMenu();
    if (layer) layer->addChildZ(menu_.get(), 1020);
    setIsMenuActive(false);
    setIsInterceptTouches(true);
    setIsGameOver(false);
    mushroomsMenu_ = HXMushroomMenu::menuWithDelegate(this);
    if (layer && mushroomsMenu_) layer->addChildZ(mushroomsMenu_.get(), 1020);
    currentScore_ = 0;
    gameOverMenu_ = HXFireworkGameOverMenu::menuWithScore(0);
    if (gameOverMenu_) {
        gameOverMenu_->setLeaderbordID(kBoard);
        gameOverMenu_->setGameName("MushroomGame");
        gameOverMenu_->setDelegate(this);
        if (layer) layer->addChildZ(gameOverMenu_.get(), 1020);
    }
    mushroomFactory_ = make<HXMushroomFactory>();
    mushrooms_.clear();
    floor_ = make<HXMushroomFloor>();
    floor_->setDelegate(this);
    // A failed floor is only logged. The game goes on, but then no miss can be reported.
    if (!floor_->init()) QKLogLine("HXMushroomsController: the floor could not be made");
    initMushrooms();
    grumboDirection_ = 1;
    grumboFallCount_ = 0;
    landedOnMushroom_ = false;
    mushroomsForDestroy_.clear();
    currentJumpHeight_ = baseJumpHeight();
    grumboSpeedCoef_ = 0.05f;
    // The lock on gravity is undone in closeGame() and again in the destructor, for a game that
    // ends without closeGame().
    if (HXModHandler* motion = HXModHandler::sharedHandler()) motion->setIsGravitationChangable(false);
    scheduleUpdateWithPriority(-1);
    bonus_ = HXMashroomBonus::bonusWithDelegate(this);
    money_ = HXMashroomMoney::moneyWithDelegate(this);

    scoreMashroom_ = QKSprite::spriteWithSpriteFrameName("Game_Shrooms_BigShrooms.png");
    const Size icon = scoreMashroom_->contentSize();
    scoreMashroom_->setAnchorPoint(Point(0, 1));
    // The picture hangs by its top left corner: it starts 4.333 m above the screen's upper edge
    // and drops to 1.333 m below it. The splash and the counter come down in the same 0.5 s, so
    // the group moves as one.
    scoreMashroom_->setPosition(Point(ptm, (h + 4.333f) * ptm));
    addChild(scoreMashroom_.get());
    runShowAnimationForSpriteFromFloorPositionAnimTimeAnimInterval(
        scoreMashroom_.get(), false, Point(ptm, (h - 1.333f) * ptm), 0.5f, showAnimationInterval());
    blueGarbage_ = QKSprite::spriteWithSpriteFrameName("Game_Shrooms_Splash.png");
    blueGarbage_->setAnchorPoint(Point(0, 0));
    blueGarbage_->setPosition(Point(ptm + icon.width * 0.25f, (h + 4.333f) * ptm - icon.height * 0.5f));
    addChild(blueGarbage_.get());
    runShowAnimationForSpriteFromFloorPositionAnimTimeAnimInterval(
        blueGarbage_.get(), false, Point(ptm + icon.width * 0.25f, (h - 1.333f) * ptm - icon.height * 0.5f), 0.5f,
        showAnimationInterval());
    scoreLabel_ = HXMiniGameMenu::scoreCounter(0);
    if (scoreLabel_) {
        scoreLabel_->setAnchorPoint(Point(0, 0.5f));
        scoreLabel_->setPosition(Point(5 * ptm, (h + 3.333f) * ptm));
        addChild(scoreLabel_.get());
        runShowAnimationForSpriteFromFloorPositionAnimTimeAnimInterval(
            scoreLabel_.get(), false, Point(5 * ptm, (h - 3.333f) * ptm), 0.5f, showAnimationInterval());
    }
    // Set last, so that update() finds the factory, the floor and the mushrooms ready.
    started_ = true;
}

void HXMushroomsController::initMushrooms() {
    // The same number twice: mushCnt_ keeps the fractions while the count drifts, mushroomsCount_
    // is its whole part.
    mushroomsCount_ = 8;
    mushCnt_ = 8;
    mushroomFactory_->setDifficult(0);
    speedDifficult_ = 0;
    // With thresholds of 100 and difficulty 0 each roll from 0 to 99 gives the general kind. The
    // difficulty must be 0 by now: at 3 the first threshold would be 70 and other kinds could
    // appear. The usual thresholds return after the eight are made.
    const int first[] = {100, 100, 100};
    mushroomFactory_->setShifts(first);
    for (int i = 0; i < 8; ++i) addNewMushroom();
    const int later[] = {80, 87, 94};
    mushroomFactory_->setShifts(later);
}

void HXMushroomsController::addNewMushroom() {
    Ptr<HXMushroom> m = mushroomFactory_ ? mushroomFactory_->createMushroom() : nullptr;
    if (!m) return;
    m->setDelegate(this);
    const Point step = m->mushroomSpeed();
    // The speed is fixed at birth: a step of 0.05 at difficulty 2 becomes 0.15, and later changes
    // of the difficulty don't reach this mushroom. The vertical rate stays as it is.
    m->setMushroomSpeed(Point(step.x * (speedDifficult_ + 1), step.y));
    mushrooms_.push_back(m);
}

// ---- the frame -------------------------------------------------------------------------------

void HXMushroomsController::update(float t) {
    playingTime_ += t;
    if (isGameOver() || !started_) return;
    // Rises from 0 to 3 in the first minute, by whole seconds: 45.7 s gives 45 / 20 = 2.25.
    const float d = static_cast<float>(std::min(static_cast<int>(playingTime_), 60)) / 20.0f;
    mushroomFactory_->setDifficult(d);
    if (playingTime_ <= 40) {
        speedDifficult_ = d;
    } else {
        // After 40 s the speed wanders. The delay starts at 0, so the first such frame draws a
        // goal of 0 to 3 and a time of 5 to 14 s, and the slope reaches the goal just as the time
        // runs out: from 2 to 0 in 8 s is -0.25 a second.
        speedChangeDelay_ -= t;
        speedDifficult_ += t * speedDelta_;
        if (speedChangeDelay_ <= 0) {
            speedChangeDelay_ = 5 + static_cast<float>(Random::next32() % 10);
            speedDelta_ = (static_cast<float>(Random::next32() & 3) - speedDifficult_) / speedChangeDelay_;
        }
        countChangeDelay_ -= t;
        mushCnt_ += t * countDelta_;
        mushroomsCount_ = static_cast<int>(mushCnt_);
        if (countChangeDelay_ <= 0) {
            countChangeDelay_ = 5 + static_cast<float>(Random::next32() % 10);
            // The count drifts in the same way towards 3 to 6: from 8 to 4 in 8 s is -0.5 a
            // second. A lower count takes no living mushroom away; it only stops the refilling at
            // the end of update().
            countDelta_ = static_cast<float>(3 + static_cast<int>(Random::next32() & 3) - mushroomsCount_) / countChangeDelay_;
        }
    }
    b2Body* head = grumbo_ ? grumbo_->head() : nullptr;
    HXModHandler* motion = HXModHandler::sharedHandler();
    if (grumboJoint_ && head) {
        const b2Vec2 target = grumboJoint_->GetTarget();
        // Only the turn at the top happens here. The turn at the bottom comes from a contact, with
        // a mushroom or with the floor.
        if (grumboDirection_ == 1 && target.y > currentJumpHeight_) grumboDirection_ = -1;
        float dx = 0;
        if (motion && motion->previosAcceleration()) {
            dx = -1.2f * motion->previosAcceleration()->y();
            // With the ground on this side the tilt reads the other way round, so the sideways
            // step is mirrored.
            if (motion->groundSide() == 1) dx = -dx;
        }
        // The step shrinks as the head nears the top. With a height of 21 it is (22.5 - 5) * 0.05
        // = 0.875 m at 5 m and 0.075 m at 21 m. The extra 1.5 keeps it above zero at the height
        // itself; without it the target would creep up to the height and might never pass it, and
        // the doll would not turn.
        const float dy = (static_cast<float>(currentJumpHeight_) + 1.5f - head->GetPosition().y) * grumboSpeedCoef_ *
                         static_cast<float>(grumboDirection_);
        const float k = motion ? motion->slowTimeFactor() : 1.0f;
        // The sideways target is held between 1 and 31 m, so no tilt can pull the head off the
        // sides. The slow-motion factor scales both steps, but not the clock of the difficulty.
        grumboJoint_->SetTarget(b2Vec2(std::clamp(target.x + dx * k, 1.0f, 31.0f), target.y + dy * k));
    }
    if (grumboFallen_ && grumbo_) {
        // The miss was noted in a contact callback, while Box2D's world is locked and no joint can
        // be destroyed. So the doll comes apart here, once for each noted miss.
        grumboFallen_ = false;
        switch (grumboFallCount_) {
        case 1:
            grumbo_->destroyLegJoints();
            flyPartsAway(grumbo_->leftLeg(), grumbo_->rightLeg());
            break;
        case 2:
            grumbo_->destroyArmJoints();
            flyPartsAway(grumbo_->leftArm(), grumbo_->rightArm());
            break;
        case 3:
            // After the third miss only the head is left: the trunk isn't thrown away like the
            // limbs but just fades out, with its shadow.
            grumbo_->destroyHeadJoints();
            setSpriteVisibleForGrumboPartWithAnimating(false, grumbo_->body(), true);
            if (grumbo_->grumboShadow()) grumbo_->grumboShadow()->setShadowVisibleWithAnimating(false, true);
            break;
        default:
            // The fourth miss ends the game. The head vanishes at once, in its own smoke, and the
            // return skips the bonus and the refilling.
            setSpriteVisibleForGrumboPartWithAnimating(false, grumbo_->head(), false);
            if (head)
                showSmokeAtPosition(Point(head->GetPosition().x * HXPTMRatio, head->GetPosition().y * HXPTMRatio));
            gameOver();
            return;
        }
    }
    // The bonus gives back the last loss only: after two misses the arms return and the count
    // falls to 1, so the legs stay away until another bonus. Standing after the miss above, it can
    // also undo a loss from the same frame.
    if (bonus_ && bonus_->isNeedToInitJoints() && grumbo_) {
        b2Body* trunk = grumbo_->body();
        switch (grumboFallCount_) {
        case 3:
            // The trunk is brought to the head before the joint is made, so the joint doesn't have
            // to tie two bodies that lie far apart. The arms and legs below are brought to the
            // trunk for the same reason.
            if (head) placeAt(trunk, head->GetWorldCenter());
            grumbo_->initHeadJoint();
            setSpriteVisibleForGrumboPartWithAnimating(true, trunk, true);
            if (grumbo_->grumboShadow()) grumbo_->grumboShadow()->setShadowVisibleWithAnimating(true, true);
            grumboFallCount_ = 2;
            break;
        case 2:
            placeAt(grumbo_->rightArm(), trunk->GetWorldCenter());
            placeAt(grumbo_->leftArm(), trunk->GetWorldCenter());
            grumbo_->initArmJoints();
            setSpriteVisibleForGrumboPartWithAnimating(true, grumbo_->rightArm(), true);
            setSpriteVisibleForGrumboPartWithAnimating(true, grumbo_->leftArm(), true);
            grumboFallCount_ = 1;
            break;
        case 1:
            placeAt(grumbo_->rightLeg(), trunk->GetWorldCenter());
            placeAt(grumbo_->leftLeg(), trunk->GetWorldCenter());
            grumbo_->initLegJoints();
            setSpriteVisibleForGrumboPartWithAnimating(true, grumbo_->rightLeg(), true);
            setSpriteVisibleForGrumboPartWithAnimating(true, grumbo_->leftLeg(), true);
            grumboFallCount_ = 0;
            break;
        // With nothing missing there is nothing to join, but the sound and the better mood still
        // come and the request is cleared.
        default:
            break;
        }
        HXAudioPlayer::sharedPlayer()->playSingleSound("Get_tablet.wav");
        moodUp(grumbo_.get());
        bonus_->setIsNeedToInitJoints(false);
    }
    // Removing comes before refilling, so a trampled mushroom is replaced within the same frame.
    if (!mushroomsForDestroy_.empty()) destroyUnwantedMushrooms();
    while (static_cast<int>(mushrooms_.size()) < mushroomsCount_) {
        const size_t before = mushrooms_.size();
        addNewMushroom();
        if (mushrooms_.size() == before) break;  // the factory made nothing: try again next frame
    }
}

// Throws a pair of limbs up and to opposite sides and lets them fade. The bodies stay in the
// world, hidden, so that the bonus can fetch them back.
void HXMushroomsController::flyPartsAway(b2Body* left, b2Body* right) {
    push(left, b2Vec2(-1000, 1000));
    push(right, b2Vec2(1000, 1000));
    setSpriteVisibleForGrumboPartWithAnimating(false, left, true);
    setSpriteVisibleForGrumboPartWithAnimating(false, right, true);
}

// ---- mushrooms and the floor ---------------------------------------------------------------------

bool HXMushroomsController::mushroomTrampled(HXMushroom* mushroom) {
    // A trample counts only on the way down. Turning the direction at once also refuses the other
    // contacts of the same landing, so several parts touching together trample one mushroom.
    if (grumboDirection_ != -1) return false;
    grumboDirection_ = 1;
    // From here on misses cost parts; until the first trample they don't.
    landedOnMushroom_ = true;
    if (blueGarbage_)
        blueGarbage_->runAction(QKSequence::actionOneTwo(QKScaleTo::actionWithDurationScale(0.06f, 1.3f).get(),
                                                         QKScaleTo::actionWithDurationScale(0.1f, 1.0f).get())
                                    .get());
    // Sets the plain height first, so the high jump of a jumper lasts for one bounce unless
    // another jumper follows.
    currentJumpHeight_ = baseJumpHeight();
    // The score here is the one before this mushroom's price, as the price is added later in
    // mushroomRemoved(). So the mood also rises at a score of 0.
    if (currentScore_ % 10 == 0) moodUp(grumbo_.get());
    const std::string kind = mushroom ? mushroom->className() : "";
    if (kind == "HXGeneralMushroom") {
        HXAudioPlayer::sharedPlayer()->playSingleSound("Mushroom_expl02.wav");
    } else if (kind == "HXJumperMushroom") {
        // 21 becomes 31 (31.5 cut down), and 24 becomes 36.
        currentJumpHeight_ = static_cast<int>(1.5f * static_cast<float>(currentJumpHeight_));
        HXAudioPlayer::sharedPlayer()->playSingleSound("Mega_jump02.wav");
    } else if (kind == "HXStrongMushroom") {
        const int hits = static_cast<HXStrongMushroom*>(mushroom)->hitCount();
        if (hits <= 2) {
            char name[32];
            // Hit counts 0, 1 and 2 choose the sounds 01, 02 and 03; above that the common burst
            // is played.
            std::snprintf(name, sizeof name, "Dude_mush0%d.wav", hits + 1);
            HXAudioPlayer::sharedPlayer()->playSingleSound(name);
        } else {
            HXAudioPlayer::sharedPlayer()->playSingleSound("Mushroom_expl02.wav");
        }
    } else if (kind == "HXDeathMushroom") {
        // After three misses the trunk is hidden, so the smoke has to rise from the head.
        b2Body* at = grumbo_ ? (grumboFallCount_ >= 3 ? grumbo_->head() : grumbo_->body()) : nullptr;
        if (at) showSmokeAtPosition(Point(at->GetPosition().x * HXPTMRatio, at->GetPosition().y * HXPTMRatio));
        // Sets the game-over flag, so a following mushroomRemoved() returns at once and this
        // mushroom's price isn't scored.
        gameOver();
    }
    return true;
}

void HXMushroomsController::mushroomRemoved(HXMushroom* mushroom) {
    if (isGameOver() || !mushroom) return;
    if (HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic()) statistic->increaseStatisticsForKey(kKilledKey);
    currentScore_ += mushroom->price();
    if (scoreLabel_) scoreLabel_->setString(std::to_string(currentScore_));
    // The mushroom is only queued, since this can come from a contact, where its body can't be
    // destroyed. It stays in mushrooms_ until update() clears the queue, and the search keeps it
    // from being queued twice.
    Ptr<HXMushroom> keep(mushroom);
    if (std::find(mushroomsForDestroy_.begin(), mushroomsForDestroy_.end(), keep) == mushroomsForDestroy_.end())
        mushroomsForDestroy_.push_back(keep);
}

void HXMushroomsController::grumboMissedMusroom() {
    // As with a trample, only a fall counts, and the turn that follows makes several parts hitting
    // the floor together a single miss.
    if (grumboDirection_ != -1) return;
    grumboDirection_ = 1;
    currentJumpHeight_ = baseJumpHeight();
    HXAudioPlayer::sharedPlayer()->playSingleSound("Jump_drop.wav");
    if (!landedOnMushroom_) return;  // the game's first falls: nothing comes off
    ++grumboFallCount_;
    // Only a note for the next update(), which takes the part off outside the physics step.
    grumboFallen_ = true;
    if (grumbo_ && grumbo_->face()) grumbo_->face()->setMood(1);
}

void HXMushroomsController::destroyUnwantedMushrooms() {
    std::vector<Ptr<HXMushroom>> going;
    // The queue is emptied before the loop, so a mushroom queued during the loop can't upset it.
    // The local list also holds the last references until the loop is over.
    going.swap(mushroomsForDestroy_);
    for (const Ptr<HXMushroom>& m : going) {
        // The smoke takes its place from the body, so it comes before the mushroom is let go.
        showSmokeForMushrooms(m.get());
        auto it = std::find(mushrooms_.begin(), mushrooms_.end(), m);
        if (it != mushrooms_.end()) mushrooms_.erase(it);
        // Without a delegate a mushroom that someone else still holds can no longer score or end
        // the game.
        m->setDelegate(nullptr);
        m->mushroomWillRemove();
    }
}

void HXMushroomsController::showSmokeForMushrooms(HXMushroom* mushroom) {
    if (!mushroom || !mushroom->objBody()) return;
    const b2Vec2 p = mushroom->objBody()->GetPosition();
    showSmokeAtPosition(Point(p.x * HXPTMRatio, p.y * HXPTMRatio));
}

void HXMushroomsController::showSmokeAtPosition(Point p) {
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    if (!layer) return;
    // Each trample starts two effects. A file that yields no system is passed over, and a finished
    // system takes itself off the layer, so nobody keeps it.
    for (const char* file : {"mushroomCrash.plist", "MushroomRemoveEmitter.plist"})
        if (Ptr<QKParticleSystem> s = HXParticleSystemsCache::systemWithFile(file)) {
            s->setPosition(p);
            s->setAutoRemoveOnFinish(true);
            layer->addChildZ(s.get(), 750);
            s->resetSystem();
        }
}

// Shows or hides a part together with its rope and with the child sprites that carry certain tags.
// Null parts are accepted, so callers needn't check which limbs exist.
void HXMushroomsController::setSpriteVisibleForGrumboPartWithAnimating(bool visible, b2Body* part, bool animated) {
    if (!grumbo_ || !part) return;
    if (HXGrumboRopes* ropes = grumbo_->grumboRopes()) ropes->setRopeForBodyVisible(part, visible);
    QKSprite* sprite = grumbo_->getSpriteForPart(part);
    if (!sprite) return;
    // Stops a fade-out that is still waiting; otherwise a part brought back shortly after its loss
    // would fade away again.
    sprite->stopAllActions();
    std::vector<QKNode*> nodes{sprite};
    for (const Ptr<QKNode>& child : sprite->children())
        if (child->tag() == 77 || child->tag() == 78 || child->tag() == 213) nodes.push_back(child.get());
    // The eyes hang under the face and not directly under the head's sprite, so the loop above
    // doesn't find them.
    if (part == grumbo_->head() && grumbo_->face() && grumbo_->face()->eyes())
        for (const Ptr<QKNode>& eye : grumbo_->face()->eyes()->children())
            if (eye->tag() == 213) nodes.push_back(eye.get());
    for (QKNode* node : nodes) {
        // Nodes without an opacity of their own are skipped.
        auto* rgba = dynamic_cast<QKRGBAProtocol*>(node);
        if (!rgba) continue;
        if (!animated) {
            rgba->setOpacity(visible ? 255 : 0);
        } else if (visible) {
            node->runAction(QKFadeIn::actionWithDuration(node == sprite ? 0.3f : 0.4f).get());
        } else {
            // The wait lets a thrown limb be seen in flight: it is gone only 0.6 s after the miss.
            node->runAction(QKSequence::actionOneTwo(QKDelayTime::actionWithDuration(0.3f).get(),
                                                     QKFadeOut::actionWithDuration(0.3f).get())
                                .get());
        }
    }
}

void HXMushroomsController::hidePartsAtOnce() {
    if (!grumbo_) return;
    for (b2Body* part : {grumbo_->head(), grumbo_->body(), grumbo_->leftArm(), grumbo_->rightArm(), grumbo_->leftLeg(),
                         grumbo_->rightLeg()})
        setSpriteVisibleForGrumboPartWithAnimating(false, part, false);
}

void HXMushroomsController::showPartsAtOnce() {
    if (!grumbo_) return;
    for (b2Body* part : {grumbo_->body(), grumbo_->leftArm(), grumbo_->rightArm(), grumbo_->leftLeg(), grumbo_->rightLeg(),
                         grumbo_->head()})
        setSpriteVisibleForGrumboPartWithAnimating(true, part, false);
}

// ---- the end of a game, pausing, restarting, leaving ------------------------------------------------

void HXMushroomsController::shade(float opacity, float duration) {
    if (HXShading* veil = HXMiniGameMenu::shading()) veil->fadeToWithDurationIsFinishZColor(opacity, duration, false, 1, kShade);
}

void HXMushroomsController::gameOver() {
    // Guards the payment below: a second call in the same game would add the bucks again.
    if (isGameOver()) return;
    hidePartsAtOnce();
    shade(100, 1.2f);
    // From here on update() stops after its clock, and removed mushrooms no longer score.
    setIsGameOver(true);
    setIsMenuActive(true);
    reportScore();
    if (menu_) menu_->setVisible(false);
    if (grumbo_) grumbo_->setCanSpeak(false);
    HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic();
    if (statistic) statistic->addWholeBucks(currentScore_);  // one buck a point, a score of 1 too
    // The row may be rising just now, or not be shown at all. Neither of its flags is set, so its
    // end doesn't bring the pause button back.
    if (mushroomsMenu_) mushroomsMenu_->runHideAnimation();
    if (gameOverMenu_) {
        gameOverMenu_->setScore(currentScore_);
        gameOverMenu_->runShowAnimation();
    }
    if (statistic && statistic->getStatistcsForKey(kBestKey) < currentScore_)
        statistic->setStatisticsIntegerValueForKey(currentScore_, kBestKey);
    HXAudioPlayer::sharedPlayer()->playSingleSound("fireworks_missed.wav");
    music(false);
}

void HXMushroomsController::reportScore() { reportScoreToBoard(currentScore_, kBoard); }

void HXMushroomsController::pause(Object*) {
    if (isGameOver() || isMenuActive() || !started_) return;
    moveFotoMenuAway(true);
    setIsMenuActive(true);
    // The engine isn't paused here, because the row still has to rise; menuShowActionStopped()
    // does that when it has arrived.
    if (mushroomsMenu_) mushroomsMenu_->runShowAnimation();
    shade(100, 1.2f);
    if (menu_) menu_->setVisible(false);
    playClick();
}

void HXMushroomsController::pauseInstant(Object*) {
    if (isGameOver() || isMenuActive()) return;
    moveFotoMenuAway(false);
    setIsMenuActive(true);
    // Puts the row straight in its place without an action, so the engine can be paused in the
    // same call.
    if (mushroomsMenu_ && mushroomsMenu_->menu())
        mushroomsMenu_->menu()->setPosition(Point(HXWorldSize.x / 2 * HXPTMRatio, 3.7f * HXPTMRatio));
    shade(100, 0);
    pauseEngine();
    if (menu_) menu_->setVisible(false);
    playClick();
}

void HXMushroomsController::menuShowActionStopped() {
    // If the game ended while the row was rising, the engine must keep running for the game-over
    // menu.
    if (!isGameOver()) pauseEngine();
}

void HXMushroomsController::menuHideActionStopped() {
    // The pause button comes back only after the row has sunk, and not when the game has ended
    // meanwhile.
    if (!isGameOver() && menu_) menu_->setVisible(true);
}

void HXMushroomsController::resumeGame() {
    if (HXShading* veil = HXMiniGameMenu::shading()) veil->fadeToWithDurationIsFinish(0, 0.3f, true);
    setIsMenuActive(false);
    // The row's sinking was started just before this call and needs the running engine to get to
    // its end.
    resumeEngine();
    moveFotoMenuBack();
}

void HXMushroomsController::restartGame() {
    setIsGameOver(false);
    setIsMenuActive(false);
    if (menu_) menu_->setVisible(true);
    resumeEngine();
    if (HXShading* veil = HXMiniGameMenu::shading()) veil->fadeToWithDurationIsFinish(0, 0.3f, true);
    // The clock also runs on while the game is over, so it has to be set back here, or the new
    // game would start with a high difficulty.
    playingTime_ = 0;
    if (mushroomFactory_) mushroomFactory_->setDifficult(0);
    speedDifficult_ = 0;
    speedChangeDelay_ = countChangeDelay_ = speedDelta_ = countDelta_ = 0;
    // The living mushrooms are added to the queue, those already in it being left out, and all go
    // at once. Only then does initMushrooms() add the new eight, so none of the old ones is
    // counted among them.
    for (const Ptr<HXMushroom>& m : mushrooms_)
        if (std::find(mushroomsForDestroy_.begin(), mushroomsForDestroy_.end(), m) == mushroomsForDestroy_.end())
            mushroomsForDestroy_.push_back(m);
    destroyUnwantedMushrooms();
    if (mushroomFactory_) initMushrooms();
    grumboFallCount_ = 0;
    // A miss still noted would be dangerous here: with the count back at 0, the switch in update()
    // would fall to its default case and end the new game at once.
    grumboFallen_ = false;
    landedOnMushroom_ = false;
    grumboDirection_ = 1;
    currentJumpHeight_ = baseJumpHeight();
    currentScore_ = 0;
    if (scoreLabel_) scoreLabel_->setString("0");
    if (grumbo_) {
        // The parts go to their places first and are joined after that. The joint's target then
        // moves to the head's new place; left where it was, it would drag the doll back to where
        // the last game ended.
        grumbo_->resetPosition();
        grumbo_->initGrumboJoints();
        if (grumboJoint_ && grumbo_->head()) grumboJoint_->SetTarget(grumbo_->head()->GetPosition());
    }
    if (bonus_) bonus_->restart();
    if (money_) money_->restart();
    if (grumbo_ && grumbo_->grumboShadow()) grumbo_->grumboShadow()->setShadowVisibleWithAnimating(true, false);
    // Puts the sprites back to full opacity at once, undoing gameOver() and the fades of single
    // parts.
    showPartsAtOnce();
    if (grumbo_) grumbo_->setCanSpeak(true);
    playClick();
    music(true);
}

// The leaving by the pause menu: it sends the score to the board but pays no bucks, unlike
// gameOver(). The controller doesn't end here; the menu ends it when its row has sunk.
void HXMushroomsController::closeGame() {
    const float ptm = HXPTMRatio;
    const float h = HXWorldSize.y;
    if (HXMiniHelp* help = HXMiniHelp::sharedHelp()) help->changeStateTo(0);
    reportScore();
    if (mushroomsMenu_) mushroomsMenu_->runHideAnimation();
    if (scoreMashroom_) {
        const Size icon = scoreMashroom_->contentSize();
        runHideAnimationForSpriteToFloorPositionAnimTimeAnimInterval(
            scoreMashroom_.get(), false, Point(ptm, (h + 4.333f) * ptm), 0.3f, showAnimationInterval());
        if (blueGarbage_)
            runHideAnimationForSpriteToFloorPositionAnimTimeAnimInterval(
                blueGarbage_.get(), false, Point(ptm + icon.width * 0.25f, (h + 3.333f) * ptm), 0.3f,
                showAnimationInterval());
    }
    if (scoreLabel_)
        runHideAnimationForSpriteToFloorPositionAnimTimeAnimInterval(
            scoreLabel_.get(), false, Point(5 * ptm, (h + 3.333f) * ptm), 0.3f, showAnimationInterval());
    if (HXModHandler* motion = HXModHandler::sharedHandler()) motion->setIsGravitationChangable(true);
    // The pause stopped the engine, and the motions started above need it to reach their ends.
    resumeEngine();
    playClick();
    moveFotoMenuBack();
}

HXMushroomsController::~HXMushroomsController() {
    if (grumbo_) {
        if (HXGrumboFace* face = grumbo_->face()) face->setVeryHappyMoodAllowed(false);
        showPartsAtOnce();
        // The comparisons build on each other: after three misses the head, arm and leg joints are
        // all remade, after one only those of the legs. So the doll leaves the game whole.
        if (grumboFallCount_ >= 3) {
            grumbo_->initHeadJoint();
            if (grumbo_->grumboShadow()) grumbo_->grumboShadow()->setShadowVisibleWithAnimating(true, false);
        }
        if (grumboFallCount_ >= 2) grumbo_->initArmJoints();
        if (grumboFallCount_ >= 1) grumbo_->initLegJoints();
    }
    music(false);
    if (UserDefaults* d = defaults()) {
        // Gives the user's choice back and removes the kept key, so the next game finds nothing to
        // recover.
        d->setBoolForKey(isMessagesTurnedOn_, kMessageKey);
        d->removeObjectForKey(kKeptMessageKey);
    }
    // The same queueing as in a restart; here it makes sure that no mushroom keeps a pointer to
    // the dying controller.
    for (const Ptr<HXMushroom>& m : mushrooms_)
        if (std::find(mushroomsForDestroy_.begin(), mushroomsForDestroy_.end(), m) == mushroomsForDestroy_.end())
            mushroomsForDestroy_.push_back(m);
    destroyUnwantedMushrooms();
    if (HXModHandler* motion = HXModHandler::sharedHandler()) {
        motion->setSlowTimeFactor(1.0f);
        motion->setIsGravitationChangable(true);
    }
    if (HXShading* veil = HXMiniGameMenu::shading()) veil->fadeToWithDurationIsFinish(0, 0.5f, true);
    // The floor, the bonus, the money and the menus may live on for a while if others hold them,
    // so each loses its pointer to the controller before it is let go.
    if (floor_) floor_->setDelegate(nullptr);
    floor_ = nullptr;
    if (bonus_) {
        bonus_->setDelegate(nullptr);
        bonus_->bonusWillRemove();
    }
    if (money_) {
        money_->setDelegate(nullptr);
        money_->bonusWillRemove();
    }
    // Destroying the world frees its joints, so the joint is destroyed only while the world is
    // still there.
    if (grumboJoint_ && HXWorld) HXWorld->DestroyJoint(grumboJoint_);
    grumboJoint_ = nullptr;
    // Called without a value, in contrast to the 10.9 that init() set for the game.
    if (grumbo_) grumbo_->resetLinearDamping();
    if (gameOverMenu_) {
        gameOverMenu_->setDelegate(nullptr);
        gameOverMenu_->removeFromParentWithCleanup();
    }
    if (mushroomsMenu_) {
        mushroomsMenu_->setDelegate(nullptr);
        mushroomsMenu_->removeFromParentWithCleanup();
    }
    if (menu_) menu_->removeFromParentWithCleanup();
    removeAllChildrenWithCleanup(true);
    mushrooms_.clear();
    mushroomFactory_ = nullptr;
    if (grumbo_) {
        grumbo_->wakeUp();
        grumbo_->setCanSpeak(true);
    }
    if (grumboMarker_) grumboMarker_->objectWillRemoveFromCache();
    grumboMarker_ = nullptr;
}

// Writes the state of play under the key "mushrooms". Entries for the bonus, the marker, the
// joint's target, the head and the star appear only when their objects exist, so a reader must
// allow for missing keys.
void HXMushroomsController::addToDump(nlohmann::json& e) const {
    nlohmann::json m;
    m["started"] = started_;
    m["score"] = currentScore_;
    m["direction"] = grumboDirection_;
    m["jumpHeight"] = currentJumpHeight_;
    m["misses"] = grumboFallCount_;
    m["landed"] = landedOnMushroom_;
    m["count"] = mushroomsCount_;
    m["playingTime"] = playingTime_;
    m["speedDifficult"] = speedDifficult_;
    m["kindDifficult"] = mushroomFactory_ ? mushroomFactory_->difficult() : 0.0f;
    nlohmann::json list = nlohmann::json::array();
    for (const Ptr<HXMushroom>& s : mushrooms_) {
        nlohmann::json one;
        one["kind"] = s->className();
        // A mushroom made without a world has no body and is listed without a position.
        if (s->objBody()) one["position"] = {s->objBody()->GetPosition().x, s->objBody()->GetPosition().y};
        one["step"] = s->mushroomSpeed().x;
        list.push_back(one);
    }
    m["mushrooms"] = list;
    if (bonus_) m["bonus"] = {{"active", bonus_->isActive()}, {"moving", bonus_->isMoving()}, {"clock", bonus_->bonusTime()}};
    if (grumboMarker_ && grumboMarker_->markerSprite()) m["markerOpacity"] = grumboMarker_->markerSprite()->opacity();
    if (grumboJoint_) m["target"] = {grumboJoint_->GetTarget().x, grumboJoint_->GetTarget().y};
    if (grumbo_ && grumbo_->head()) m["head"] = {grumbo_->head()->GetPosition().x, grumbo_->head()->GetPosition().y};
    m["keptMessageSwitch"] = isMessagesTurnedOn_;
    m["pauseButton"] = menu_ && menu_->visible();
    if (gameOverMenu_ && gameOverMenu_->fon())
        m["gameOverStar"] = {gameOverMenu_->fon()->position().x, gameOverMenu_->fon()->position().y};
    e["mushrooms"] = m;
}
