/*
 * Sets out the five boxes, brings the screen in from above and passes taps on to the boxes. The
 * bonus day decides how many boxes are open, and the spins are dealt among those at random. A tap
 * goes through hitBox, which adds chips and a sound and then calls breakBox; the box answers
 * through the delegate calls. Between the started and finished calls taps are swallowed, so one
 * prize flies at a time, and when the last open box has paid out the screen removes itself.
 */
#include "minigames/HXBonusBoxesGameLayer.h"

#include <algorithm>
#include <cstdio>

#include "audio/HXAudioPlayer.h"
#include "economy/DailyBonusManager.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSBackRandomizer.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"
#include "engine/QKWiredSprite.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/StateDump.h"
#include "ui/HXMenuLayer.h"

namespace {
constexpr int kBackgroundZ = 1, kBoxesLayerZ = 3, kHitZ = 600;
// The history is read by the dump alone, so a short tail of it is enough.
constexpr size_t kSoundsKept = 12;

}  // namespace

Ptr<HXBonusBoxesGameLayer> HXBonusBoxesGameLayer::layerWithSpinsCount(int spinsCount) {
    Ptr<HXBonusBoxesGameLayer> layer = make<HXBonusBoxesGameLayer>();
    if (!layer->initWithSpinsCount(spinsCount)) return nullptr;
    return layer;
}

bool HXBonusBoxesGameLayer::initWithSpinsCount(int spinsCount) {
    return initWithSpinsCountDay(spinsCount, DailyBonusManager::sharedManager()->currentDailyBonusType());
}

bool HXBonusBoxesGameLayer::initWithSpinsCountDay(int spinsCount, int day) {
    // Checked before the play is counted and anything is built, so a refused day leaves no trace.
    if (day < 1 || day > kBoxes) {
        QKLog("daily bonus: no boxes screen for bonus day %d (days are 1 to %d)", day, kBoxes);
        return false;
    }
    publishDump();
    const float s = qkContentScaleFactor();
    const float m = HXPTMRatio;
    const Size win = QKDirector::sharedDirector()->winSize();
    setIsTouchEnabled(true);
    // Waits above the window until appear() brings it down.
    setPosition(Point(0.5f * win.width, 1.8f * win.height));
    randomizer_ = NSBackRandomizer::randomizerWithStackSize(3);
    boxAnimationStarted_ = false;
    DailyBonusManager::sharedManager()->increasePlaysCount();
    // The day is also the number of open boxes: on day 3 boxes 0, 1 and 2 are open, 3 and 4
    // locked.
    bonusType_ = day;

    Ptr<QKSprite> background = QKSprite::spriteWithSpriteFrameName("Daily_Bonus_BG.png");
    background->setPosition(Point(0, -25 * s));
    addChildZ(background.get(), kBackgroundZ);

    // Spins go only into open boxes, drawn without repeats: more than there are open boxes
    // could never all be placed.
    const int capped = std::clamp(spinsCount, 0, bonusType_);
    if (capped != spinsCount)
        QKLog("daily bonus: %d spin boxes asked for %d open boxes; %d are given", spinsCount, bonusType_, capped);
    spinsCount_ = capped;
    std::array<bool, kBoxes> spin{};
    std::vector<int> open;
    for (int i = 0; i < bonusType_; ++i) open.push_back(i);
    // Each draw removes its box from the list. As the count is capped at the number of open boxes,
    // the list is not empty when the remainder is taken. On day 3 with two spins the draws are
    // from 3 and then 2 boxes, and the one left holds bucks.
    for (int n = 0; n < spinsCount_; ++n) {
        const size_t at = Random::next32() % open.size();
        spin[static_cast<size_t>(open[at])] = true;
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(at));
    }

    boxesArray_.clear();
    for (int i = 0; i < kBoxes; ++i) {
        Ptr<HXBonusBox> box =
            HXBonusBox::boxActiveWithSpinPrizeDayNumber(i < bonusType_, spin[static_cast<size_t>(i)], static_cast<unsigned>(i));
        if (!box) return false;
        const Size bs = box->boxSprite()->contentSize();
        // Box 2 stands in the middle and the others one or two steps to its sides. The content
        // size ignores scaling, so it does not matter that the boxes have just been set to scale 0
        // for their entrance.
        box->setPosition(Point(static_cast<float>(i - 2) * (bs.width + 0.33f * m), -25 * s - m - bs.height / 2));
        box->setDelegate(this);
        addChildZ(box.get(), kBoxesLayerZ);
        boxesArray_.push_back(box);
    }
    HXAudioPlayer::sharedPlayer()->playSingleSoundWithDelay("achievment2.wav", 0.5f);
    return true;
}

HXBonusBox* HXBonusBoxesGameLayer::box(int i) const {
    return i >= 0 && static_cast<size_t>(i) < boxesArray_.size() ? boxesArray_[static_cast<size_t>(i)].get() : nullptr;
}

// Drops to a little below the middle, swings a little above it and settles, 0.62 s in all.
void HXBonusBoxesGameLayer::appear() {
    appeared_ = true;
    const float m = HXPTMRatio;
    const Size win = QKDirector::sharedDirector()->winSize();
    const float x = 0.5f * win.width, y = 0.5f * win.height;
    runAction(QKSequence::actions({QKEaseIn::actionWithActionRate(
                                       QKMoveTo::actionWithDurationPosition(0.4f, Point(x, y - 0.8f * m)).get(), 2.0f)
                                       .get(),
                                   QKMoveTo::actionWithDurationPosition(0.07f, Point(x, y + 0.64f * m)).get(),
                                   QKMoveTo::actionWithDurationPosition(0.15f, Point(x, y)).get()})
                  .get());
    QKLog("daily bonus: the boxes of day %d appear, %d of them with spins", bonusType_, spinsCount_);
}

void HXBonusBoxesGameLayer::dissapear() {
    leaving_ = true;
    // Switched off first, so no box can be hit during the 0.4 s in which the screen leaves.
    setIsTouchEnabled(false);
    const Size win = QKDirector::sharedDirector()->winSize();
    runAction(QKSequence::actions({QKMoveBy::actionWithDurationPosition(0.1f, Point(0, 0.8f * HXPTMRatio)).get(),
                                   QKMoveTo::actionWithDurationPosition(0.3f, Point(0.5f * win.width, 1.5f * win.height)).get(),
                                   QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXBonusBoxesGameLayer::removeSelf)).get()})
                  .get());
}

void HXBonusBoxesGameLayer::removeSelf() { removeFromParentAndCleanup(true); }

void HXBonusBoxesGameLayer::onEnter() {
    QKLayer::onEnter();
    // Taken after the base class has entered and given back before it exits, so the hold lies
    // within the layer's time on stage.
    stageHold_.hold();
}

void HXBonusBoxesGameLayer::onExit() {
    stageHold_.release();
    QKLayer::onExit();
}

void HXBonusBoxesGameLayer::registerWithTouchDispatcher() {
    QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(this, kTouchPriority, true);
}

// Claims every touch, hit or miss. With the swallowing registration, nothing of lower priority is
// touched while the screen accepts touches.
bool HXBonusBoxesGameLayer::touchBeganWithEvent(QKTouch* touch, QKEvent*) {
    const Point location = locationInGL(touch);
    if (boxAnimationStarted_) {
        ++ignoredTaps_;
        return true;
    }
    for (const Ptr<HXBonusBox>& b : boxesArray_) {
        // The rectangle is in the box's own space, so the location is converted for each box,
        // which also holds while the layer is moving. The gap between boxes means a tap falls into
        // one at most.
        if (b->opened() || !b->touchRect().containsPoint(b->convertToNodeSpace(location))) continue;
        hitBox(b.get());
    }
    return true;
}

void HXBonusBoxesGameLayer::hitBox(HXBonusBox* box) {
    // Keeps the box alive through the call, whatever the delegate calls from breakBox set off.
    Ptr<HXBonusBox> keep = box;
    // Chips fly off where the box was hit.
    Ptr<QKParticleSystem> hit = QKParticleSystem::systemWithFile("FX_DailyBonus_HIT.plist");
    if (hit && box->boxSprite()) {
        // The chips go above the boxes on the menu layer, or on the nearest node there is without
        // one.
        QKNode* host = HXMenuLayer::currentMenuLayer();
        if (!host) host = parent() ? parent() : this;
        const float m = HXPTMRatio;
        // Measured before breakBox replaces the sprite; the random shift is up to one HXPTMRatio
        // each way.
        const Point middle = box->boxSprite()->convertToWorldSpaceAR(Point(0, box->boxSprite()->contentSize().height / 2));
        const Point at(middle.x + m * Random::minusOneToOne(), middle.y + m * Random::minusOneToOne());
        hit->setPosition(host->convertToNodeSpace(at));
        host->addChildZ(hit.get(), kHitZ);
        hit->resetSystem();
        hit->setAutoRemoveOnFinish(true);
    }
    if (box->active()) {
        char name[32];
        std::snprintf(name, sizeof name, "box_break%u.wav", 1 + randomizer_->getRandomWithMaximum(4));
        playSound(name);
    } else {
        playSound("Mace_Kick.wav");
        // A locked box gives off fewer chips: a rate of 100 becomes 30.
        if (hit) hit->setEmissionRate(0.3f * hit->emissionRate());
    }
    box->breakBox();
}

void HXBonusBoxesGameLayer::playSound(const std::string& name) {
    HXAudioPlayer::sharedPlayer()->playSingleSound(name);
    hitSounds_.push_back(name);
    if (hitSounds_.size() > kSoundsKept) hitSounds_.pop_front();
}

void HXBonusBoxesGameLayer::boxAnimationStarted() { boxAnimationStarted_ = true; }

// Locked boxes are left out of the test, otherwise the screen would stay open on any day before
// the fifth. Clearing the flag after dissapear() lets no tap through, as touches are off by then.
void HXBonusBoxesGameLayer::boxAnimationFinished() {
    const bool more = std::any_of(boxesArray_.begin(), boxesArray_.end(),
                                  [](const Ptr<HXBonusBox>& b) { return b->active() && !b->opened(); });
    if (!more) dissapear();
    boxAnimationStarted_ = false;
}

// ---- the dump -------------------------------------------------------------------------------

nlohmann::json HXBonusBoxesGameLayer::dumpJson() const {
    // Indexed by the value of HXBonusBox::Prize, so the names must keep the order of that enum.
    static constexpr const char* kPrize[] = {"none", "waiting", "flying", "credited", "arrived"};
    nlohmann::json boxes = nlohmann::json::array();
    // Stays null unless a prize is in the air; one value is enough because taps wait during a
    // flight.
    nlohmann::json flight = nullptr;
    for (const Ptr<HXBonusBox>& b : boxesArray_) {
        nlohmann::json j = {{"active", b->active()},
                            {"spin", b->prizeIsSpin()},
                            {"taps", b->tapsToUnlock()},
                            {"opened", b->opened()},
                            {"prize", kPrize[static_cast<int>(b->prize())]},
                            {"dent", b->dentVariant()},
                            {"chains", b->chainsCount()}};
        if (QKWiredSprite* sprite = b->boxSprite()) {
            const Rect r = b->touchRect();
            const Point lo = b->convertToWorldSpace(r.origin);
            j["rect"] = {lo.x, lo.y, r.size.width, r.size.height};
            j["sprite"] = {{"position", jsonFromPoint(sprite->position())},
                           {"rotation", sprite->rotation()},
                           {"scale", sprite->scale()}};
        }
        if (QKNode* lock = b->lockHolder())
            j["lock"] = {{"position", jsonFromPoint(lock->position())}, {"rest", jsonFromPoint(b->lockRestPosition())}};
        if (QKSprite* prize = b->prizeSprite(); prize && (b->prize() == HXBonusBox::Prize::kFlying ||
                                                          b->prize() == HXBonusBox::Prize::kCredited)) {
            // The prize hangs on another node than the box, so its position is converted from its
            // own parent.
            const Point at = prize->parent() ? prize->parent()->convertToWorldSpace(prize->position()) : prize->position();
            flight = {{"box", b->dayNumber()},
                      {"spin", b->prizeIsSpin()},
                      {"position", jsonFromPoint(at)},
                      {"scale", prize->scale()},
                      {"credited", b->prize() == HXBonusBox::Prize::kCredited},
                      {"target", jsonFromPoint(b->prizeTarget())}};
        }
        boxes.push_back(j);
    }
    nlohmann::json sounds = nlohmann::json::array();
    for (const std::string& s : hitSounds_) sounds.push_back(s);
    return {{"day", bonusType_},
            {"spinsCount", spinsCount_},
            {"appeared", appeared_},
            {"position", jsonFromPoint(position())},
            {"onScreen", parent() != nullptr},
            {"leaving", leaving_},
            {"touchEnabled", isTouchEnabled()},
            {"prizeFlying", boxAnimationStarted_},
            {"ignoredTaps", ignoredTaps_},
            {"boxes", boxes},
            {"flight", flight},
            {"sounds", sounds}};
}

void HXBonusBoxesGameLayer::publishDump() {
    // The section is registered once per run, however many layers are made. Its callback asks the
    // manager for the current layer instead of holding this one, so it outlives any single screen
    // and gives null when none is open.
    static bool published = false;
    if (published) return;
    published = true;
    StateDump::addSection("bonusBoxes", [] {
        HXBonusBoxesGameLayer* layer = DailyBonusManager::sharedManager()->boxesGameLayer();
        return layer ? layer->dumpJson() : nlohmann::json();
    });
}
