/*
 * Turns finger touches into snakes whose lines are kept in holds_. touchesBegin makes a snake for
 * a new finger, flings its head and stores the hold; touchesMoved passes drags on; touchesEnded
 * releases the line and schedules its removal. snakeCount_ is kept beside holds_, so the two have
 * to change together. A game reset makes the same removal call without the delay.
 */
#include "items/creatures/HXSnakeController.h"

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "engine/HXWorldGlobals.h"
#include "items/gadgets/HXFingerLinesDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/DelayedPerform.h"

GRUMBO_REGISTER_CLASS(HXSnakeController, HXGameItemController);

HXSnakeController::HXSnakeController() = default;
// publish was given the address of holds_ and a lambda that captures this, so the entry has to go
// before the object does.
HXSnakeController::~HXSnakeController() { HXFingerLinesDump::forget(this); }

bool HXSnakeController::initWithDictionary(const Dictionary* dict) {
    if (!HXGameItemController::initWithDictionary(dict)) return false;
    setIsInterceptTouches(true);  // every finger holds a line, on the doll or off it
    HXFingerLinesDump::publish(this, "BlackMamba", &holds_, [this](nlohmann::json& j) {
        j["held"] = snakeCount_;
        j["readySounds"] = readySounds_;
    });
    return true;
}

void HXSnakeController::touchesBegin(const QKTouchSet& touches) {
    const double now = HXFingerLine::clockNow();
    // With no stored time, the first event passes the spacing test. The count is tested once per
    // event, not per finger: with 2 held, a three-finger touch still goes through and can bring it
    // to 5.
    if ((lastSnakeCreateDate_ && now - *lastSnakeCreateDate_ < kSpacing) || snakeCount_ > kMostHeld) return;
    lastSnakeCreateDate_ = std::make_unique<double>(now);
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    for (const auto& touch : touches) {
        if (!touch || holds_.find(touch.get())) continue;
        const Point t = HXGameLayer::touchLocation(touch.get());
        const b2Vec2 m(t.x / HXPTMRatio, t.y / HXPTMRatio);
        const b2Vec2 d = HXFingerLine::trunkOffsetFrom(t);
        const float dx = d.x, dy = d.y;
        auto snake = make<HXSnake>();
        if (!snake->initWithPosWithAngleDirection(m, HXFingerLine::aimAngle(dx, dy), dx < 0 ? -1.0f : 1.0f)) continue;
        if (b2Body* head = snake->taserBody()) {
            const b2Vec2 v(kFlingFactor * dx, kFlingFactor * dy);
            if (v.x != 0 || v.y != 0) head->SetAwake(true);
            head->SetLinearVelocity(v);
        }
        snake->setObjectDefinitionName(itemName());
        ++snakeCount_;
        if (registry) registry->addNewObject(snake.get());
        holds_.hold(touch.get(), snake.get(), m, kMaxForce);
    }
    if (snakeCount_ >= 1) {
        ++readySounds_;
        if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound("mamba_ready.wav");
    }
}

void HXSnakeController::touchesMoved(const QKTouchSet& touches) { holds_.moveTo(touches); }

void HXSnakeController::touchesEnded(const QKTouchSet& touches) {
    for (const auto& touch : touches) {
        if (!touch) continue;
        const bool had = holds_.release(touch.get(), [](HXFingerLine* line) {
            if (!line) return;
            // Holds a reference while the delayed call is being set up.
            Ptr<HXFingerLine> held(line);
            DelayedPerform::performAfterDelay(line, [line] { static_cast<HXSnake*>(line)->checkTaserRemoving(); },
                                              kRemoveDelay);
        });
        // gameWillResetObjects zeroes the count, hence the guard against going negative.
        if (had && snakeCount_ > 0) --snakeCount_;
    }
}

void HXSnakeController::gameWillResetObjects() {
    holds_.forgetJoints();
    for (const auto& h : holds_.holds())
        if (HXFingerLine* line = h.line.get()) static_cast<HXSnake*>(line)->checkTaserRemoving();
    // Cleared last, because the loop above still reads the holds.
    holds_.clear();
    snakeCount_ = 0;
}
