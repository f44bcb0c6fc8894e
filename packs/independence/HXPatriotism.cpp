/*
 * Plays a timed show: a ring of balls descends, the balls hover and spread, and a 0.2 s ticker
 * sends them one by one at the doll's trunk. The show decides when each ball leaves; from then on
 * the ball steers itself in its own per-frame update and bursts on arrival. A ball moves from the
 * waiting list to the removed list one tick after it is sent, possibly still in flight, so
 * clean-up has to walk both lists. Balls must be invalidated before they are dropped, which takes
 * their update off the scheduler.
 */
#include "packs/independence/HXPatriotism.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXParticleSystemsCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKBindToNode.h"
#include "engine/QKBlend.h"
#include "engine/QKDirector.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXPatriotism, HXGameObject);

// ---- a ball ---------------------------------------------------------------------------------------

HXPatriotismBall::~HXPatriotismBall() { removeTail(); }

// Succeeds even without the sprite frame: an empty sprite takes its place, so the ring and the
// flight still have a node to move.
bool HXPatriotismBall::initWithSpriteFrameSplashColorTailColorPosition(const std::string& frame, qkColor3B splash,
                                                                       qkColor4F tail, Point position) {
    sprite_ = QKSprite::spriteWithSpriteFrameName(frame);
    if (!sprite_) {
        QKLogLine("HXPatriotismBall: no sprite frame " + frame);
        sprite_ = make<QKSprite>();
    }
    sprite_->setPosition(position);
    splashColor_ = splash;
    // Interval 0 means every frame. The update does nothing until the show sets the move flag.
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXPatriotismBall::update), 0);
    // The curl is in radians per point of distance, to either side at random. At 500 points from
    // the trunk the heading is off by 0.5 rad, at 100 points by 0.1.
    deltaAngle_ = Random::range(0, 1) ? 0.001f : -0.001f;
    tailSystem_ = HXParticleSystemsCache::systemWithFile("PatriotismTailSystem.plist");
    if (tailSystem_) {
        // The tail is stopped while the ball hovers and restarted for the flight, so it must not
        // remove itself when it runs dry. removeTail turns this back on.
        tailSystem_->setAutoRemoveOnFinish(false);
        tailSystem_->setStartColor(tail);
        tailSystem_->setEndColor(tail);
        const Size c = sprite_->contentSize();
        bindToNodeRelativePositionUpdateAngle(tailSystem_.get(), sprite_.get(), Point(c.width / 2, c.height / 2), false);
        tailSystem_->resetSystem();
    }
    return true;
}

// Hovering and trailing exclude each other: going idle stops the tail, leaving idle restarts it.
// Clearing the flag also breaks the chain of hops in runIdleAnimation.
void HXPatriotismBall::setIsRunIdleAction(bool on) {
    isRunIdleAction_ = on;
    if (!tailSystem_) return;
    if (on) tailSystem_->stopSystem();
    else tailSystem_->resetSystem();
}

// One hop of 2 to 6 points along each axis in 0.2 s, after which the block calls this method
// again. Each hop starts where the last one ended, so the ball drifts at random and isn't drawn
// back to its place. The chain ends when the idle flag is cleared or the sprite's actions are
// stopped.
void HXPatriotismBall::runIdleAnimation() {
    if (!isRunIdleAction_ || !sprite_) return;
    const float dx = (Random::range(0, 1) ? 1 : -1) * (Random::range(0, 4) + 2);
    const float dy = (Random::range(0, 1) ? 1 : -1) * (Random::range(0, 4) + 2);
    // The ball owns the sprite, the sprite's action owns the block; a strong pointer in the block
    // would close the circle and keep the ball alive.
    WeakPtr<HXPatriotismBall> self(this);
    sprite_->runAction(QKSequence::actionOneTwo(QKMoveBy::actionWithDurationPosition(0.2f, Point(dx, dy)).get(),
                                                QKCallBlock::actionWithBlock([self] {
                                                    if (HXPatriotismBall* b = self.get()) b->runIdleAnimation();
                                                }).get())
                           .get());
}

void HXPatriotismBall::startBallOutAnimation() {
    if (!sprite_) return;
    // Ends the hop in progress, which would otherwise move the sprite along with the spread.
    sprite_->stopAllActions();
    setIsRunIdleAction(true);
    // Positions are relative to the ring's centre, so scaling by 1.5 pushes the ball straight
    // outwards: from 3 m to 4.5 m, give or take its drift.
    const Point p = sprite_->position();
    WeakPtr<HXPatriotismBall> self(this);
    sprite_->runAction(
        QKSequence::actionOneTwo(
            QKEaseBackInOut::actionWithAction(QKMoveTo::actionWithDurationPosition(1.5f, Point(p.x * 1.5f, p.y * 1.5f)).get()).get(),
            QKCallBlock::actionWithBlock([self] {
                if (HXPatriotismBall* b = self.get()) b->runIdleAnimation();
            }).get())
            .get());
}

// Turns the direction to the target by an angle proportional to the distance, so the path curls
// when far away and straightens on approach. The length of the step doesn't depend on the
// distance. With l = 200, curl = 0.001, K = 10 and t = 0.5 the heading is turned by 0.2 rad and
// the ball moves 15 points.
Point HXPatriotismBall::flightStep(Point p, Point T, float t, float curl, float K) {
    b2Vec2 d(T.x - p.x, T.y - p.y);
    const float l = d.Length();
    // A ball right on the trunk has no direction: it takes no step.
    if (!(l > 1e-4f)) return p;
    const float a = l * curl, c = std::cos(a), s = std::sin(a);
    d = b2Vec2(c * d.x - s * d.y, s * d.x + c * d.y);
    // The turned vector still has length l, so dividing by l leaves a step of K * (t + 1) points
    // per call.
    const float step = K * (t + 1) / l;
    return Point(p.x + d.x * step, p.y + d.y * step);
}

void HXPatriotismBall::update(float dt) {
    if (!isMoveToGrumbo_ || !sprite_ || !sprite_->parent()) return;
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
    if (!g || !g->body()) return;
    // Holds the ball until the end of the step, whatever the calls below release.
    Ptr<HXPatriotismBall> keep(this);
    time_ += dt;
    // The trunk is in metres in the layer's frame, the ball in the frame of the ring, which has
    // moved and turned. The target goes through world space each frame, so the ball follows a
    // moving doll.
    const b2Vec2 t = g->body()->GetPosition();
    Point T(t.x * HXPTMRatio, t.y * HXPTMRatio);
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) T = layer->convertToWorldSpace(T);
    T = sprite_->parent()->convertToNodeSpace(T);
    const Point p = sprite_->position();
    // Measured before the step: a ball that steps inside 0.6 m bursts on its next update.
    const float l = std::hypot(T.x - p.x, T.y - p.y);
    sprite_->setPosition(flightStep(p, T, time_, deltaAngle_, qkDirectorContentScaleFactor() == 1 ? 10.0f : 30.0f));
    if (l < 0.6f * HXPTMRatio) {
        // Cleared first, since the update stays scheduled until invalidate runs and would
        // otherwise burst the ball again.
        isMoveToGrumbo_ = false;
        splash();
        removeTail();
        // By then the flash, two scalings of 0.06 s, has run its course.
        runSelectorAfterDelay(this, callfunc_selector(HXPatriotismBall::invalidate), 0.2f);
        HXAudioPlayer::sharedPlayer()->playSingleSound("hero_invasion.wav");
        sprite_->removeFromParentWithCleanup();
    }
}

void HXPatriotismBall::splash() {
    // Set even when there is no trunk or layer to show the flash on, so the dump counts the
    // arrival.
    splashed_ = true;
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
    b2Body* trunk = g ? g->body() : nullptr;
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    if (trunk && layer) {
        splashSprite_ = QKSprite::spriteWithFile("Flare.png");
        if (splashSprite_) {
            splashSprite_->setScale(5);
            splashSprite_->setBlendType(QKBlendAdditive);
            splashSprite_->setPosition(Point(trunk->GetPosition().x * HXPTMRatio, trunk->GetPosition().y * HXPTMRatio));
            splashSprite_->setColor(splashColor_);
            layer->addChildZ(splashSprite_.get(), 900);
            // The block holds the flash itself, not the ball, so the flash is taken off the layer
            // even if the ball has gone.
            Ptr<QKSprite> flash = splashSprite_;
            splashSprite_->runAction(QKSequence::actions({QKScaleTo::actionWithDurationScale(0.06f, 12).get(),
                                                          QKScaleTo::actionWithDurationScale(0.06f, 0).get(),
                                                          QKCallBlock::actionWithBlock([flash] { flash->removeFromParentWithCleanup(); }).get()})
                                         .get());
        }
    }
    // An impulse changes the velocity at once, by 15000 divided by the trunk's mass; the last
    // argument wakes a sleeping body.
    if (trunk && trunk->GetType() == b2_dynamicBody) trunk->ApplyLinearImpulse(b2Vec2(0, 15000), trunk->GetPosition(), true);
}

// Lets the particles already out fade before the tail removes itself. The pointer is cleared, so a
// second call, such as the destructor's after a hit, does nothing.
void HXPatriotismBall::removeTail() {
    if (!tailSystem_) return;
    tailSystem_->setAutoRemoveOnFinish(true);
    tailSystem_->stopSystem();
    tailSystem_ = nullptr;
}

void HXPatriotismBall::invalidate() { NSObjectScheduling::unscheduleAllSelectors(this); }

// ---- the show -------------------------------------------------------------------------------------

HXPatriotism::~HXPatriotism() {
    // The ball being sent is still in balls_, and those sent earlier may still be flying, so both
    // lists are needed.
    for (auto* list : {&balls_, &removedBalls_})
        for (auto& b : *list) b->invalidate();
}

// Neither argument is used: light and ring are placed by the world's size. The delays set here
// count from this call: sound at 1 s, hovering at 3 s, spreading at 3.3 s. The ticker follows at
// 4.3 s, and the first ball leaves about 0.2 s later.
bool HXPatriotism::initWithDictionaryPosition(const Dictionary*, const b2Vec2&) {
    if (!HXGameObject::init()) return false;
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    const float r = HXPTMRatio;
    ballsCircle_ = QKNode::node();
    light_ = QKSprite::spriteWithSpriteFrameName("Patriotism_light.png");
    if (light_ && layer) {
        // Anchored at its top middle, the light grows downwards from the upper edge of the stage.
        light_->setAnchorPoint(Point(0.5f, 1));
        light_->setPosition(Point(HXWorldSize.x * 0.5f * r, HXWorldSize.y * r));
        light_->setScale(0);
        layer->addChildZ(light_.get(), kLightZ);
        light_->runAction(QKScaleTo::actionWithDurationScale(0.4f, 1).get());
    } else if (!light_) {
        QKLogLine("HXPatriotism: no sprite frame Patriotism_light.png");
    }
    struct BallLook {
        const char* frame;
        qkColor3B splash;
        qkColor4F tail;
        float turn;
    } looks[] = {{"Patriotism_partile_RED.png", {250, 50, 40}, {1, 0, 0, 1}, 0},
                 {"Patriotism_partile_BLUE.png", {50, 130, 255}, {0, 95 / 255.0f, 1, 1}, 2.0943952f},
                 {"Patriotism_partile_WHITE.png", {230, 255, 255}, {225 / 255.0f, 220 / 255.0f, 205 / 255.0f, 1}, 4.1887903f}};
    for (const BallLook& k : looks) {
        const float R = 3 * r;
        // The turns are 0, 120 and 240 degrees; with a radius of 3 m the second ball sits at about
        // (2.6, 1.5) m and the third at (-2.6, 1.5) m.
        const Point at(R * std::sin(k.turn), -R * std::cos(k.turn));  // (0, -R) turned counter-clockwise
        auto ball = make<HXPatriotismBall>();
        ball->initWithSpriteFrameSplashColorTailColorPosition(k.frame, k.splash, k.tail, at);
        ballsCircle_->addChildZ(ball->sprite(), 1);
        balls_.push_back(ball);
    }
    // Starts 6 m above the stage, drops 11 m in 2 s and then swings through the last 2 m, towards
    // a place 7 m below the top edge.
    ballsCircle_->setPosition(Point(HXWorldCenter.x * r, (HXWorldSize.y + 6) * r));
    ballsCircle_->runAction(QKSequence::actionOneTwo(
                                QKMoveBy::actionWithDurationPosition(2, Point(0, -11 * r)).get(),
                                QKEaseElasticOut::actionWithAction(QKMoveBy::actionWithDurationPosition(4.5f, Point(0, -2 * r)).get()).get())
                                .get());
    // Runs alongside the descent; -340 and -20 degrees add up to one full turn.
    ballsCircle_->runAction(QKSequence::actionOneTwo(
                                QKRotateBy::actionWithDurationAngle(2.5f, -340).get(),
                                QKEaseElasticOut::actionWithAction(QKRotateBy::actionWithDurationAngle(2.5f, -20).get()).get())
                                .get());
    runSelectorAfterDelay(this, callfunc_selector(HXPatriotism::startBallsIdleAnimation), 3.0f);
    runSelectorAfterDelay(this, callfunc_selector(HXPatriotism::startBallsOutAnimation), 3.3f);
    runSelectorAfterDelay(this, callfunc_selector(HXPatriotism::startBallMagicSound), 1.0f);
    if (NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter())
        if (g->isGrumboHasDisassembledParts()) {
            g->resetPosition();
            g->initGrumboJoints();
        }
    if (layer) layer->addChildZTag(ballsCircle_.get(), kCircleZ, kCircleTag);
    HXAudioPlayer::sharedPlayer()->playSingleSound("gate_magic.wav");
    dumpEntry_ = StateDumpEntry("patriotism", "show", [this] { return dumpJson(); });
    return true;
}

void HXPatriotism::startBallMagicSound() { HXAudioPlayer::sharedPlayer()->playSingleSound("magic_ball.wav"); }

void HXPatriotism::startBallsIdleAnimation() {
    for (auto& b : balls_) {
        // The flag must be set first, as runIdleAnimation returns at once without it. It also puts
        // out the tails shown during the descent.
        b->setIsRunIdleAction(true);
        b->runIdleAnimation();
    }
}

void HXPatriotism::startBallsOutAnimation() {
    // At 3.3 s the elastic parts of the descent and the spin are still running; this freezes the
    // ring where it is.
    if (ballsCircle_) ballsCircle_->stopAllActions();
    for (auto& b : balls_) b->startBallOutAnimation();
    runSelectorAfterDelay(this, callfunc_selector(HXPatriotism::startBallsCircleMoving), 1.0f);
}

void HXPatriotism::startBallsCircleMoving() {
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXPatriotism::runNextBall), 0.2f);
}

// Each tick files away the ball sent on the last one and sends another. With three balls, the
// first three ticks send one each and the fourth finds the list empty and closes the show. Ticks
// don't wait for a ball to arrive.
void HXPatriotism::runNextBall(float) {
    Ptr<HXPatriotism> keep(this);
    if (movingBall_) {
        for (auto it = balls_.begin(); it != balls_.end(); ++it)
            if (*it == movingBall_) {
                balls_.erase(it);
                break;
            }
        removedBalls_.push_back(movingBall_);
    }
    // The chosen ball stays in balls_ until the next tick; dumpJson relies on this.
    movingBall_ = balls_.empty() ? nullptr : balls_[Random::range(0, static_cast<int>(balls_.size()) - 1)];
    if (movingBall_) {
        movingBall_->setIsRunIdleAction(false);
        movingBall_->setIsMoveToGrumbo(true);
        // The spread takes 1.5 s and the first ball is sent after about 1.2 s, so a spread or hop
        // may be under way. It would fight the flight over the sprite's position.
        if (movingBall_->sprite()) movingBall_->sprite()->stopAllActions();
        return;
    }
    if (light_) {
        // The block keeps the light alive until it is off the layer, but holds the show weakly, so
        // a closing light doesn't prolong the show's life.
        Ptr<QKSprite> light = light_;
        WeakPtr<HXPatriotism> self(this);
        light_->runAction(QKSequence::actions({QKDelayTime::actionWithDuration(0.5f).get(),
                                               QKScaleTo::actionWithDurationScale(0.3f, 0).get(),
                                               QKCallBlock::actionWithBlock([light, self] {
                                                   light->removeFromParentWithCleanup();
                                                   if (HXPatriotism* p = self.get()) p->light_ = nullptr;
                                               }).get()})
                              .get());
    }
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) stats->increaseStatisticsForKey(kCounter);
    finished_ = true;
    awakeGrumbo();
    // Ends the ticker, so the counter goes up once per show.
    NSObjectScheduling::unschedule(this, schedule_selector(HXPatriotism::runNextBall));
}

void HXPatriotism::awakeGrumbo() {
    if (ballsCircle_) ballsCircle_->stopAllActions();
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
    if (g && g->isKnockedOut()) {
        g->wakeUp();
        woke_ = true;
    }
}

void HXPatriotism::objectWillRemoveFromCache() {
    // Halts the show's own timers first, so no delayed stage starts on a show being taken down.
    NSObjectScheduling::stopAllActions(this);
    NSObjectScheduling::unscheduleAllSelectors(this);
    if (light_) {
        Ptr<QKSprite> light = light_;
        // Stops an opening or closing in progress before the light's last one. The block below
        // holds just the light, which can therefore shrink away after the show has gone.
        light_->stopAllActions();
        light_->runAction(QKSequence::actionOneTwo(QKScaleTo::actionWithDurationScale(0.5f, 0).get(),
                                                   QKCallBlock::actionWithBlock([light] { light->removeFromParentWithCleanup(); }).get())
                              .get());
        light_ = nullptr;
    }
    if (ballsCircle_) ballsCircle_->stopAllActions();
    for (auto* list : {&balls_, &removedBalls_}) {
        // Invalidate comes before clear, while the balls can still be reached. A ball in flight
        // ends here without a burst.
        for (auto& b : *list) b->invalidate();
        list->clear();
    }
    movingBall_ = nullptr;
    if (ballsCircle_) ballsCircle_->removeFromParentWithCleanup();
}

nlohmann::json HXPatriotism::dumpJson() const {
    nlohmann::json j;
    // The ball being sent is in balls_ but counts as sent. After the second tick of three, balls_
    // holds 2 and removedBalls_ 1, which gives waiting 1 and sent 2.
    j["waiting"] = balls_.size() - (movingBall_ ? 1 : 0);
    j["sent"] = removedBalls_.size() + (movingBall_ ? 1 : 0);
    unsigned splashed = 0;
    for (const auto* list : {&balls_, &removedBalls_})
        for (const auto& b : *list) splashed += b->splashed() ? 1 : 0;
    j["splashed"] = splashed;
    j["finished"] = finished_;
    j["woke"] = woke_;
    j["light"] = light_ != nullptr;
    return j;
}
