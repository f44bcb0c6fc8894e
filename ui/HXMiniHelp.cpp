/*
 * Shows the player's hints one at a time in a single bubble. A request comes in through
 * showMessage, directly or by notification, and is shown at once, held in the one pending slot
 * while the stage is busy, or, for the start-up and spanking sequences, turned into a queue. The
 * step timer then does the rest: it withdraws a hint when the stage gets busy, brings back the
 * pending one, and plays the queue with a pause between hints. Placement starts from
 * askedPosition_ and is worked out anew by fitIntoShownStage. The show counts are written to the
 * user defaults as they change.
 */
#include "ui/HXMiniHelp.h"

#include <algorithm>

#include "core/HXGameLayer.h"
#include "core/HXGameScene.h"
#include "core/HXGameObject.h"
#include "core/HXMenuNotifications.h"
#include "core/HXStageHold.h"
#include "character/NewGrumbo.h"
#include "core/HXGlobalStatistic.h"
#include "economy/HXAchievementView.h"
#include "economy/progression/HXExperienceMenu.h"
#include "minigames/HXMiniGameController.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKLabelBMFont.h"
#include "engine/QKScheduler.h"
#include "engine/QKSprite.h"
#include "platform/Log.h"
#include "platform/StateDump.h"
#include "platform/UserDefaults.h"
#include "ui/HXBucksLabel.h"
#include "ui/HXHelpMessage.h"
#include "ui/HXMenuLayer.h"
#include "ui/HXMenuFavorites.h"
#include "ui/HXNotepad.h"
#include "ui/HXScreenCapture.h"
#include "ui/HXWidgetDump.h"
#include "minigames/HXSpinsCounterButton.h"

namespace {
// Owns the single instance. The blocks registered with it test it before use, because the dump
// section stays registered after purgeSharedHelp has let it go.
Ptr<HXMiniHelp> gHelp;
constexpr int kBubbleZ = 0;
// The help node sits in the layer so that its timer runs. The bubble is a sibling at kBubbleZ, not
// a child of this node.
constexpr int kHelpNodeZ = -100;
constexpr int kStartUpLimit = 2;   // a start-up hint is shown twice in all
constexpr int kSpankingLimit = 4;  // a spanking hint four times
// The one-off hints whose counts carry over from "objectHelp" at creation.
const char* const kOneOffKeys[] = {"WeaponInsertedHelp", "FlameHelp", "ColdWeaponTrajectoryHelp",
                                   "GrenadeTrajectoryHelp", "MinePositionHelp", "MissileTrajectoryHelp",
                                   "C4TimerHelp", "BallHelp", "KubikHelp", "LiquidHelp", "ChainsawHelp",
                                   "BallisticKnifeHelp", "BurrettHelp", "TomahawkHelp", "WhipHelp",
                                   "MilitaryLaserHelp"};

// The texts may spell a line break as a backslash followed by the letter n. Each such pair becomes
// one newline character, and the search goes on behind it.
std::string withLineBreaks(std::string text) {
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

// A missing array gives an empty list, with which queueSequence queues nothing.
std::vector<int> countsFromDefaults(const char* key) {
    std::vector<int> counts;
    if (Ptr<Array> stored = UserDefaults::standardUserDefaults()->arrayForKey(key))
        for (const Value& v : *stored) counts.push_back(static_cast<int>(v.asInt()));
    return counts;
}

// Writes the whole list back, so the positions must stay those of the hints in the file.
void storeCounts(const std::vector<int>& counts, const char* key) {
    Ptr<Array> a = Array::create();
    for (int c : counts) a->add(Value(c));
    UserDefaults::standardUserDefaults()->setObjectForKey(a, key);
}

nlohmann::json colorJson(qkColor3B c) { return {c.r, c.g, c.b}; }
}  // namespace

// The first call creates the helper and registers its observers under the instance's own pointer,
// which purgeSharedHelp needs to remove them again.
HXMiniHelp* HXMiniHelp::sharedHelp() {
    if (!gHelp) {
        gHelp = make<HXMiniHelp>();
        // The items and effects ask for their hints by notification (they do not include the menus).
        NotificationCenter::defaultCenter().addObserver(gHelp.get(), kShowHelpMessageNotification, [](Notification* n) {
            if (gHelp && n->object().isString()) gHelp->showMessage(n->object().str());
        });
        NotificationCenter::defaultCenter().addObserver(gHelp.get(), kShowHelpMessageClearOfNotification, [](Notification* n) {
            // An object that is no dictionary is ignored. Missing numbers become 0, and a width of
            // 0 means there is nothing to keep clear of.
            const Dictionary* d = n->object().dictionary();
            if (!gHelp || !d) return;
            const Rect clear(d->floatValueForKeyDefaultValue("x", 0), d->floatValueForKeyDefaultValue("y", 0),
                             d->floatValueForKeyDefaultValue("width", 0), d->floatValueForKeyDefaultValue("height", 0));
            gHelp->showMessageClearOf(d->stringValueForKeyDefaultValue("key", ""), clear);
        });
        // A hint still waiting for the stage was asked about the item the player leaves.
        NotificationCenter::defaultCenter().addObserver(gHelp.get(), kControllerWillChangeNotification, [](Notification*) {
            if (gHelp) gHelp->pendingKey_.clear();
        });
    }
    return gHelp.get();
}

// The order matters: observers, retry and timers are taken down while the instance still exists,
// and the pointer is dropped last. The bubble is removed by itself because it hangs on the layer
// and not on this node.
void HXMiniHelp::purgeSharedHelp() {
    if (gHelp) {
        NotificationCenter::defaultCenter().removeObserver(gHelp.get(), kShowHelpMessageNotification);
        NotificationCenter::defaultCenter().removeObserver(gHelp.get(), kShowHelpMessageClearOfNotification);
        NotificationCenter::defaultCenter().removeObserver(gHelp.get(), kControllerWillChangeNotification);
        gHelp->stopRetry();
        gHelp->cleanup();
        if (gHelp->message_) gHelp->message_->removeFromParentAndCleanup(true);
        gHelp->removeFromParentAndCleanup(true);
    }
    gHelp = nullptr;
}

HXMiniHelp::HXMiniHelp() {
    message_ = HXHelpMessage::node();
    Ptr<Dictionary> file = QKFileCache::sharedFileCache()->dictionaryWithFile(kMessagesFile);
    if (!file) QKLog("help: no \"%s\": no hints", kMessagesFile);
    else if (!file->dictionaryForKey("HelpMessage")) QKLog("help: \"%s\" has no \"HelpMessage\" dictionary", kMessagesFile);
    else dictionary_ = Dictionary::create(file->dictionaryForKey("HelpMessage")->map());
    // From here on dictionary_ and defaults_ are never null, and the other methods use them
    // without a test. A missing file just leaves no texts to find.
    if (!dictionary_) dictionary_ = Dictionary::create();
    defaults_ = UserDefaults::standardUserDefaults()->dictionaryForKey("objectHelp");
    if (!defaults_) defaults_ = Dictionary::create();
    showTimes_ = Dictionary::create();
    // showTimes_ counts on during the run while defaults_ keeps the counts from its start; their
    // difference is the number of shows in this run. A new one-off key must be listed in
    // kOneOffKeys for its stored count to be carried over.
    for (const char* k : kOneOffKeys) showTimes_->setObjectForKey(defaults_->intValueForKeyDefaultValue(k, 0), k);
    ensureStepScheduled();
    StateDump::addSection("help", [] { return gHelp ? gHelp->dumpState() : nlohmann::json(nullptr); });
}

HXMiniHelp::~HXMiniHelp() = default;

// True once both the bubble and this node have a parent; one without the other does not count.
bool HXMiniHelp::isInstalled() const { return message_ && message_->parent() && parent(); }

// Tries again each second until the scene has a game layer. The try that succeeds stops the retry
// and installs the bubble.
void HXMiniHelp::installMessage() {
    HXGameScene* scene = HXGameScene::sharedGameScene();
    HXGameLayer* layer = scene ? scene->gameLayer() : nullptr;
    if (!layer) {
        // The node is off stage, so its own timers are paused: the retry ticks for a stand-in target.
        if (!retryTicket_) retryTicket_ = make<Object>();
        QKScheduler::sharedScheduler()->scheduleBlockForKeyTargetIntervalPaused(
            "installMessage", retryTicket_.get(), 1.0f, false, [this](float) { installMessage(); });
        return;
    }
    stopRetry();
    installMessageOnLayer(layer);
}

void HXMiniHelp::stopRetry() {
    // The ticket exists only after a failed try, so calling this without one does nothing.
    if (retryTicket_) QKScheduler::sharedScheduler()->unscheduleBlockForKeyTarget("installMessage", retryTicket_.get());
}

void HXMiniHelp::installMessageOnLayer(QKNode* layer) {
    if (!layer || !message_) return;
    // Removed without cleanup, so that running actions and the step timer survive the move to
    // another layer.
    if (message_->parent()) message_->removeFromParentAndCleanup(false);
    if (parent()) removeFromParentAndCleanup(false);
    // The bubble is the player's help, not part of the scene: the photo leaves it out.
    layer->addChildZTag(message_.get(), kBubbleZ, HXScreenCapture::kHXPhotoHiddenTag);
    layer->addChildZ(this, kHelpNodeZ);
}

// step unschedules itself when it has nothing left to do, so code that queues or holds back a hint
// has to call this afterwards. stepScheduled_ mirrors the timer for the dump.
void HXMiniHelp::ensureStepScheduled() {
    stepScheduled_ = true;
    scheduleInterval(schedule_selector(HXMiniHelp::step), kStepInterval);
}

// The silent counterpart of textForKey, for asking beforehand whether a hint is worth holding
// back.
bool HXMiniHelp::hasTextForKey(const std::string& key) const {
    const Value& v = dictionary_->objectForKey(key);
    return v.isString() && !v.str().empty();
}

std::string HXMiniHelp::textForKey(const std::string& key) const {
    const Value& v = dictionary_->objectForKey(key);
    if (!v.isString() || v.str().empty()) {
        QKLog("help: no text for \"%s\" in \"%s\"", key.c_str(), kMessagesFile);
        return "";
    }
    return withLineBreaks(v.str());
}

// The rectangle is set after showMessage, because showText clears it on the way. If the hint was
// held back instead, holdBack has stored an empty rectangle, which is replaced here; the key is
// compared so that another waiting hint is left alone.
bool HXMiniHelp::showMessageClearOf(const std::string& key, Rect clear) {
    const bool shown = showMessage(key);
    if (shown) {
        clearRect_ = clear;
        fitIntoShownStage();
    } else if (pendingKey_ == key) {
        pendingClear_ = clear;
    }
    return shown;
}

// Wipes the record of whatever was shown before. Callers must therefore set clearRect_,
// shownKeyed_ or shownIndex_ after this call, not before it.
void HXMiniHelp::showText(const std::string& text, qkColor3B color) {
    shownIndex_ = -1;  // a sequence hint on show gives way to this one
    shownHint_ = nullptr;
    shownKeyed_.clear();
    clearRect_ = Rect();
    message_->setMessageColor(color);
    message_->showNewMessage(text);
}

// Centres the bubble near the top edge. It has to follow showText, since the place depends on the
// size of the new text.
void HXMiniHelp::placeAtStandardPlace() {
    const Size win = QKDirector::sharedDirector()->winSize();
    const Size c = message_->getContentSize();
    message_->setPosition(Point(win.width / 2, win.height - c.height / 2 - 4 * HXPTMRatio));
    // The wished place is kept apart from the fitted one, so the hint can go back to it once the
    // notepad or the shelf is out of the way.
    askedPosition_ = message_->position();
    fitIntoShownStage();
}

bool HXMiniHelp::stageIsTaken() {
    if (HXMiniGameController::runningGame()) return true;
    // The level screen covers the stage while it is open.
    if (HXMenuLayer* menu = HXMenuLayer::currentMenuLayer())
        if (HXExperienceMenu* level = menu->experienceMenu(); level && level->isActive()) return true;
    // Without a doll the stage counts as free.
    NewGrumbo* grumbo = HXGlobalStatistic::sharedStatistic()->grumbo();
    return grumbo && !grumbo->isTakeable();
}

// A held stage or an achievement banner blocks all hints. A mini-game, the open level screen or a
// doll that cannot be taken blocks just the start-up ones, so spanking and keyed hints may still
// appear then.
bool HXMiniHelp::stageIsClearForHint(bool startUpHint) {
    if (HXStageHold::stageIsHeld() || HXAchievementView::bannerShown()) return false;
    return !startUpHint || !stageIsTaken();
}

// Tests the hint's "when" condition. A missing hint or an empty condition fits at any time.
bool HXMiniHelp::hintFits(const Dictionary* hint) {
    const std::string when = hint ? hint->stringValueForKeyDefaultValue("when", "") : "";
    if (when.empty()) return true;
    if (when == "NotepadUnopened") {
        HXMenuLayer* menu = HXMenuLayer::currentMenuLayer();
        HXNotepad* pad = menu ? menu->notepad() : nullptr;
        // Without a notepad the hint fits; otherwise the notepad must never have been opened and
        // must not be on its way out now.
        return !pad || (pad->timesOpened() == 0 && !pad->isActive() && !pad->isDragging());
    }
    if (when == "GrumboKnockedOut") {
        // Unlike the condition above, this one fails when its object is missing.
        NewGrumbo* grumbo = HXGlobalStatistic::sharedStatistic()->grumbo();
        return grumbo && grumbo->isKnockedOut();
    }
    // Remembers the last unknown condition, because step asks again on each tick and would
    // otherwise fill the log with the same line.
    static std::string unknown;
    if (unknown != when) QKLog("help: a hint of \"%s\" fits \"when\" %s, which the game does not know: it always fits", kMessagesFile, when.c_str());
    unknown = when;
    return true;
}

// The x where the free stage begins: the right edge of the notepad's page, or 0 when the notepad
// covers nothing.
float HXMiniHelp::shownStageLeft() {
    HXMenuLayer* menu = HXMenuLayer::currentMenuLayer();
    HXNotepad* pad = menu ? menu->notepad() : nullptr;
    if (!pad || !pad->visible() || pad->hidden()) return 0;
    const Rect page = pad->pageWorldRect();
    // Pulled up at the top, only its tab shows.
    if (page.size.width <= 0 || page.minY() >= QKDirector::sharedDirector()->winSize().height - page.size.height / 4) return 0;
    return std::max(0.0f, page.maxX());
}

// The slot machine's button limits the stage just for a hint at its own height. A button from 280
// to 310 does not narrow a hint from 200 to 240, which may use the full width.
float HXMiniHelp::shownStageRight(float bottom, float top) {
    const float right = QKDirector::sharedDirector()->winSize().width;
    HXMenuLayer* menu = HXMenuLayer::currentMenuLayer();
    HXSpinsCounterButton* spins = menu ? menu->spinsCounter() : nullptr;
    if (!spins || !spins->visible()) return right;
    const Rect button = spins->buttonRect();
    if (button.size.width <= 0 || button.minY() >= top || button.maxY() <= bottom) return right;
    return std::min(right, button.minX());
}

// The lowest edge of the shelf's visible parts that overlap the span from left to right; parts
// beside the hint do not push it down.
float HXMiniHelp::shownStageTop(float left, float right) {
    float top = QKDirector::sharedDirector()->winSize().height;
    HXMenuLayer* menu = HXMenuLayer::currentMenuLayer();
    HXMenuFavorites* shelf = menu ? menu->favoritesNode() : nullptr;
    if (!shelf || !shelf->isFavoritesActive()) return top;
    const QKNode* parts[] = {shelf->arrow(), shelf->message()};  // its tab and its own hint hang lowest
    for (const QKNode* part : parts) {
        if (!part || !part->visible()) continue;
        // The cast is needed because worldRect takes a pointer to a non-const node; here the part
        // is just measured.
        const Rect r = HXWidgetDump::worldRect(const_cast<QKNode*>(part));
        if (r.maxX() > left && r.minX() < right) top = std::min(top, r.minY());
    }
    return top;
}

// Finds scale and place from askedPosition_ each time, not from the last result, so repeated calls
// do not shrink or shift the bubble further. The steps build on each other: first the width and x,
// then the height under the shelf, and last the rectangle to keep clear.
void HXMiniHelp::fitIntoShownStage() {
    if (!message_) return;
    const Size win = QKDirector::sharedDirector()->winSize();
    const float margin = HXPTMRatio;
    const float left = shownStageLeft();
    const float width = message_->getContentSize().width;
    const float height = message_->getContentSize().height;
    // Right of the notepad when it is open, and short of the slot machine's button at the top
    // right (on a narrow screen the hint at its middle would run under it); lower down, the
    // cross-promotion banner stands by the notepad.
    Point at = askedPosition_;
    // Asked with the unscaled height, since the scale is not known yet and itself depends on this
    // edge.
    const float right = shownStageRight(at.y - height / 2, at.y + height / 2);
    const float room = right - left - 2 * margin;
    float scale = 1.0f;
    // With the notepad open to 200, the right edge at 480 and a margin of 10 there is room for
    // 260: a hint 300 wide is scaled to about 0.87 and centred at 340. With the notepad shut, a
    // hint 300 wide centred at 240 before a button at 360 gets 2 * 110 / 300, about 0.73, and
    // stays centred.
    if (left > 0) {
        scale = width > room && width > 0 ? room / width : 1.0f;
        if (at.x - width * scale / 2 < left + margin || at.x + width * scale / 2 > right - margin)
            at.x = left + margin + room / 2;
    } else if (width > 0 && at.x + width / 2 > right - margin) {
        // The notepad shut: the hint keeps its middle (clear of the buttons at the top left) and is
        // made smaller.
        scale = std::max(0.0f, std::min(1.0f, 2 * (right - margin - at.x) / width));
    }
    // Set before the bulb is measured below, because the bulb's world rectangle depends on the
    // bubble's scale.
    message_->setScale(scale);
    // Whole on the screen.
    if (at.x + width * scale / 2 > win.width - margin / 2) at.x = std::max(left + width * scale / 2, win.width - margin / 2 - width * scale / 2);
    // Under the favourites shelf while it is down, its bulb too.
    float reach = height * scale / 2;
    // The bubble still stands at its earlier place here, so the bulb's top is taken relative to
    // the bubble's position. That distance stays right wherever the bubble is moved next.
    if (QKSprite* bulb = message_->bulb(); bulb && bulb->visible())
        if (QKNode* field = message_->parent())
            reach = std::max(reach, HXWidgetDump::worldRect(bulb).maxY() - field->convertToWorldSpace(message_->position()).y);
    // Asked only now, as the parts of the shelf that matter depend on the final x and scale.
    const float top = shownStageTop(at.x - width * scale / 2, at.x + width * scale / 2);
    // With the shelf's edge at 320, a margin of 10 and a reach of 30, the middle goes no higher
    // than 285.
    if (at.y + reach > top - margin / 2) at.y = top - margin / 2 - reach;
    // Beside what the player must see, on its wider side, made smaller where it must.
    const Rect bubble(at.x - width * scale / 2, at.y - height * scale / 2, width * scale, height * scale);
    // With the free stage starting at 0, a screen 480 wide, a margin of 10 and a rectangle from
    // 100 to 200, the left side has 80 and the right side 260. A hint 300 wide goes right, scaled
    // to about 0.87 and centred at 340.
    if (clearRect_.size.width > 0 && bubble.intersects(clearRect_)) {
        const float leftRoom = clearRect_.minX() - left - 2 * margin;
        const float rightRoom = win.width - clearRect_.maxX() - 2 * margin;
        const float side = std::max(leftRoom, rightRoom);
        // When neither side has any room the bubble stays where it was, over the rectangle.
        if (side > 0 && width > 0) {
            // Measured from the full width, so this scale replaces the one set above and is not
            // multiplied with it.
            const float s = std::min(1.0f, side / width);
            message_->setScale(s);
            at.x = leftRoom >= rightRoom ? left + margin + side / 2 : clearRect_.maxX() + margin + side / 2;
        }
    }
    message_->setPosition(at);
}

// Undoes what step did when it showed the hint: the index returns to the front of its queue and
// the count goes down, so a hint that was cut off does not use up one of its shows. The saved
// pointers refer to the member lists, which is why queueSequence resets shownIndex_ when it
// refills them.
void HXMiniHelp::giveBackSequenceHint() {
    if (shownIndex_ < 0 || !shownQueue_ || !shownCounts_) return;
    shownQueue_->insert(shownQueue_->begin(), shownIndex_);
    int& count = (*shownCounts_)[static_cast<size_t>(shownIndex_)];
    if (count > 0) --count;
    storeCounts(*shownCounts_, shownCountsKey_);
    shownIndex_ = -1;
    shownHint_ = nullptr;
    if (message_) message_->closeMessage();
}

// There is one slot, and a later request replaces the one that waits. A true counted means the
// show needs no counting when it comes, so step presents it without raising a count.
void HXMiniHelp::holdBack(const std::string& key, Rect clear, bool counted) {
    pendingKey_ = key;
    pendingClear_ = clear;
    pendingCounted_ = counted;
    ensureStepScheduled();
}

// Takes the shown hint down for a busy stage and arranges its return: a sequence hint goes back to
// its queue, a keyed one to the pending slot.
void HXMiniHelp::giveWay() {
    if (shownIndex_ >= 0) {
        giveBackSequenceHint();
        return;
    }
    // A hint asked for since waits in its place: it is the newer word.
    if (!shownKeyed_.empty() && pendingKey_.empty()) holdBack(shownKeyed_, clearRect_, true);
    shownKeyed_.clear();
    if (message_) message_->closeMessage();
}

// Asking for the current state again changes nothing, so a shown hint is not cut off and the pause
// is not restarted.
void HXMiniHelp::changeStateTo(int state) {
    if (state == currentState_) return;
    currentState_ = state;
    shownIndex_ = -1;
    shownHint_ = nullptr;
    shownKeyed_.clear();
    if (message_) message_->closeMessage();
    // The pause before the first hint of the new state is what kSequencePause exceeds this value
    // by.
    time_ = kStateChangeTime;
}

void HXMiniHelp::changeMessageColor(qkColor3B c) {
    if (message_) message_->setMessageColor(c);
}

// The stored counts of a sequence queue the hints still to show. The last stored count is
// never looked at (n - 1 of n); counts past the hints of the file are left out.
void HXMiniHelp::queueSequence(const char* key, const char* countsKey, Ptr<Array>& hints, std::vector<int>& shows,
                               std::vector<int>& queue, int limit) {
    // Read again from the defaults, which step keeps up to date after each show. The reset of
    // shownIndex_ below keeps a hint on show from being given back into the new queue.
    shows = countsFromDefaults(countsKey);
    queue.clear();
    shownIndex_ = -1;
    shownHint_ = nullptr;
    hints = dictionary_->arrayForKey(key);
    if (!hints && dictionary_->has(key)) QKLog("help: \"%s\" in \"%s\" is no array of hints", key, kMessagesFile);
    else if (!hints) QKLog("help: no \"%s\" in \"%s\"", key, kMessagesFile);
    const size_t available = hints ? hints->count() : 0;
    int skipped = 0;
    // With a limit of 2 and stored counts 0, 2, 1, 0, the queue becomes 0 and 2: index 1 has
    // reached the limit and index 3 is not examined. Written as i + 1 so that an empty list does
    // not wrap round below zero.
    for (size_t i = 0; i + 1 < shows.size(); ++i) {
        if (shows[i] >= limit) continue;
        if (i >= available) {
            ++skipped;
            continue;
        }
        queue.push_back(static_cast<int>(i));
    }
    if (skipped > 0 && hints)
        QKLog("help: the save counts %zu \"%s\" hints, the file has %zu: %d left out", shows.size(), key, available,
              skipped);
}

// Shows a hint by its key without looking at the stage or the counts; callers have done that.
// Without a text it returns false and leaves the bubble as it was.
bool HXMiniHelp::presentKeyedHint(const std::string& key, Rect clear) {
    const std::string text = textForKey(key);
    if (text.empty()) return false;
    if (key == "NoBaks" || key == "NoGold") {
        const Size win = QKDirector::sharedDirector()->winSize();
        const float P = HXPTMRatio;
        float L = 0;
        // The currency hints are moved left by the width of the bucks label; without a label the
        // shift is 0.
        if (HXMenuLayer* menu = HXMenuLayer::currentMenuLayer())
            if (HXBucksLabel* bucks = menu->bucksLabel()) L = bucks->contentSize().width;
        message_->closeMessage();
        showText(text, noMoneyColor_);
        const Size c = message_->getContentSize();
        if (key == "NoBaks") {
            message_->setPosition(Point(win.width - c.width / 2 - L, win.height - c.height / 2 - 3.7f * P));
            message_->setArrowPosRotationFlip(Point(4.2f * P, 1.2f * P), 0, true);
        } else {
            message_->setPosition(Point(win.width - c.width / 2 - 2.7f * P - L, win.height - c.height / 2 - 2.4f * P));
            message_->setArrowPosRotationFlip(Point(2.5f * P, 2.75f * P), 90, false);
        }
        // Makes this the wished place, or the next step would fit the bubble from the place of an
        // earlier hint.
        askedPosition_ = message_->position();
        // Undoes a scale left by an earlier hint.
        message_->setScale(1);
        // The arrow is the point of these hints: shown even after an arrow-less hint hid it.
        if (message_->arrow()) message_->arrow()->setVisible(true);
    } else {
        showText(text, mainColor_);
        message_->setArrowPad("");
        placeAtStandardPlace();
        // Follows showText, which cleared clearRect_, and fits a second time because the first fit
        // did not know the rectangle.
        if (clear.size.width > 0) {
            clearRect_ = clear;
            fitIntoShownStage();
        }
    }
    // Set at the end, since showText empties it. giveWay relies on it to know what to hold back.
    shownKeyed_ = key;
    currentKey_ = key;
    return true;
}

// Raises the count in showTimes_ and saves it at once. defaults_ is left alone, so the key counts
// as used for the rest of the run.
bool HXMiniHelp::presentOneOff(const std::string& key) {
    const bool shown = presentKeyedHint(key, Rect());
    showTimes_->setObjectForKey(showTimes_->intValueForKeyDefaultValue(key, 0) + 1, key);
    UserDefaults::standardUserDefaults()->setObjectForKey(Dictionary::create(showTimes_->map()), "objectHelp");
    return shown;
}

// Returns true only if the bubble shows the hint now. False may also mean that it was queued, is
// waiting, or has been shown often enough.
bool HXMiniHelp::showMessage(const std::string& key) {
    if (key.empty() || !message_) return false;
    if (key == "GameStartHelp") {
        // Closed here because changeStateTo does nothing when the start-up state is already
        // current.
        message_->closeMessage();
        queueSequence("GameStartHelp", "gameRunHelp", startHelp_, startHelpMessageShow_, startHelpMessageIndex_, kStartUpLimit);
        changeStateTo(kStartUp);
        ensureStepScheduled();
        return false;
    }
    if (key == "GrumboSpankHelp") {
        // Built once and then kept, so hints already played in this run are not queued again by
        // the next spanking.
        if (!grumboSpankHelp_)
            queueSequence("GrumboSpankHelp", "GrumboSpankHelp", grumboSpankHelp_, grumboSpankMessageShow_, grumboSpankMessageIndex_,
                          kSpankingLimit);
        changeStateTo(kSpanking);
        ensureStepScheduled();
        return false;
    }
    // The currency hints, the awake doll and the ghost storm show every time they are asked for,
    // uncounted; they change no state.
    if (key == "NoBaks" || key == "NoGold" || key == "AwakeGrumboHelp" || key == "GhostStormHelp") {
        if (!stageIsClearForHint(false)) {
            // Only a key with a text may take the single waiting slot.
            if (hasTextForKey(key)) holdBack(key, Rect(), true);
            return false;
        }
        return presentKeyedHint(key, Rect());
    }
    // A one-off hint: once a run, twice in all; counted when it shows.
    const int s = showTimes_->intValueForKeyDefaultValue(key, 0);
    const int d = defaults_->intValueForKeyDefaultValue(key, 0);
    bool shown = false;
    // With a stored count of 1, s and d are both 1 and the hint shows, raising s to 2, which ends
    // it for good. With a stored count of 0 it shows once; then s - d is 1 and it is refused until
    // the next run.
    if (s <= 1 && s - d < 1) {
        if (hasTextForKey(key) && !stageIsClearForHint(false)) holdBack(key, Rect(), false);
        else shown = presentOneOff(key);
    }
    // Set directly and not through changeStateTo, which would close the hint just shown. The
    // start-up queue may go on afterwards.
    currentState_ = kStartUp;
    return shown;
}

// One tick: first look after the hint on show, then bring the pending one, and last take the next
// from the current sequence. At most one new hint is shown per tick.
void HXMiniHelp::step(float dt) {
    time_ += dt;
    if (!message_) return;
    const bool sequenceHint = shownIndex_ >= 0;
    if (message_->visible()) {
        // A start-up hint is held to the stricter test; spanking and keyed hints stay during a
        // mini-game.
        if (!stageIsClearForHint(sequenceHint && currentState_ == kStartUp)) {
            giveWay();
            return;
        }
        // A sequence hint that no longer fits the moment (the notepad came out) has done its work.
        if (sequenceHint && !hintFits(shownHint_.get())) {
            // Closed without being given back, so this show stays counted.
            message_->closeMessage();
        } else {
            fitIntoShownStage();  // the notepad may have come out or gone up
        }
    }
    // Asked again, as the bubble may have been closed just above.
    const bool shown = message_->visible();
    // Forgets a finished hint, so that giveWay cannot later put it back in its queue.
    if (!shown) {
        shownIndex_ = -1;
        shownHint_ = nullptr;
        shownKeyed_.clear();
    }
    // The pending hint goes before the sequences and does not wait for the pause.
    if (!shown && !pendingKey_.empty() && stageIsClearForHint(false)) {
        // Copied out, because the slot is emptied before the hint is presented.
        const std::string key = pendingKey_;
        const Rect clear = pendingClear_;
        const bool counted = pendingCounted_;
        pendingKey_.clear();
        if (counted) presentKeyedHint(key, clear);
        else presentOneOff(key);
        return;
    }
    if (currentState_ == kNoSequence || shown || !isActive_ || time_ < kSequencePause) return;
    if (!stageIsClearForHint(currentState_ == kStartUp)) return;
    Array* hints = nullptr;
    std::vector<int>* queue = nullptr;
    std::vector<int>* shows = nullptr;
    const char* key = nullptr;
    if (currentState_ == kStartUp && !startHelpMessageIndex_.empty()) {
        hints = startHelp_.get(), queue = &startHelpMessageIndex_, shows = &startHelpMessageShow_, key = "gameRunHelp";
    } else if (currentState_ == kSpanking && !grumboSpankMessageIndex_.empty()) {
        hints = grumboSpankHelp_.get(), queue = &grumboSpankMessageIndex_, shows = &grumboSpankMessageShow_,
        key = "GrumboSpankHelp";
    } else {
        // With no queue and nothing waiting the timer stops itself; ensureStepScheduled starts it
        // again for new work.
        if (!pendingKey_.empty()) return;  // the timer still brings the hint that waits
        unschedule(schedule_selector(HXMiniHelp::step));
        stepScheduled_ = false;
        return;
    }
    // The first queued hint that fits the moment; the others keep their places.
    auto next = std::find_if(queue->begin(), queue->end(), [hints](int i) {
        return hintFits(hints ? hints->at(static_cast<size_t>(i)).dictionary() : nullptr);
    });
    // Nothing is used up and time_ is not reset, so the next tick asks again.
    if (next == queue->end()) return;
    const int i = *next;
    // Taken from the queue, counted and saved before it is shown. An entry that turns out to be
    // unusable is therefore passed over and does not hold up the queue.
    queue->erase(next);
    ++(*shows)[static_cast<size_t>(i)];
    storeCounts(*shows, key);
    Dictionary* hint = hints ? hints->at(static_cast<size_t>(i)).dictionary() : nullptr;
    if (!hint) QKLog("help: hint %d of \"%s\" is no dictionary", i, currentState_ == kStartUp ? "GameStartHelp" : key);
    else if (setMessage(hint)) {
        currentKey_ = currentState_ == kStartUp ? "GameStartHelp" : "GrumboSpankHelp";
        // Recorded after setMessage, whose showText resets shownIndex_ and shownHint_. These
        // fields are what giveBackSequenceHint needs to undo the show.
        shownQueue_ = queue, shownCounts_ = shows, shownCountsKey_ = key, shownIndex_ = i;
        shownHint_ = Ptr<Dictionary>(hint);
    }
    // The pause runs from the moment a hint appears. If it stays up longer than that, the next may
    // follow as soon as it closes.
    time_ = 0;
}

// Shows one entry of a sequence. It starts at the standard place, and an entry with an "arrow"
// then moves from there by its own x and y.
bool HXMiniHelp::setMessage(Dictionary* hint) {
    if (!hint || !message_) return false;
    const Value& t = hint->objectForKey("text");
    if (!t.isString() || t.str().empty()) {
        QKLog("help: a hint of \"%s\" has no \"text\"", kMessagesFile);
        return false;
    }
    showText(withLineBreaks(t.str()), mainColor_);
    placeAtStandardPlace();
    const Value& arrow = hint->objectForKey("arrow");
    std::string side;
    if (arrow.isString()) {
        side = arrow.str();
        const Size win = QKDirector::sharedDirector()->winSize();
        const Size c = message_->getContentSize();
        const float P = HXPTMRatio;
        Point at = message_->position();
        const float y = hint->floatValueForKeyDefaultValue("y", 0) * P;
        // A height in the upper half of the screen is not used, and the standard one stays: on a
        // screen 320 high, 100 is taken and 200 is not.
        if (y < win.height / 2) at.y = y;
        const float x = hint->floatValueForKeyDefaultValue("x", 0) * P;
        // x is the gap between the bubble and the screen's edge, the left one for "leftup" and the
        // right one otherwise. On a screen 480 wide, a bubble 100 wide with a gap of 20 is centred
        // at 70 or at 410.
        at.x = side == "leftup" ? x + c.width / 2 : win.width - c.width / 2 - x;
        askedPosition_ = at;
        fitIntoShownStage();
    }
    // Called without an arrow too: the empty side replaces the setting of the hint before.
    message_->setArrowPad(side);
    return true;
}

// Reports the timer's state, both queues and the bubble as it is drawn. Without a bubble the
// "bubble" key is left out.
nlohmann::json HXMiniHelp::dumpState() const {
    nlohmann::json j;
    j["state"] = currentState_;
    j["time"] = time_;
    j["timerScheduled"] = stepScheduled_;
    j["startQueue"] = startHelpMessageIndex_;
    j["spankQueue"] = grumboSpankMessageIndex_;
    j["installed"] = isInstalled();
    j["lastKey"] = currentKey_;
    j["pending"] = pendingKey_;
    j["stageHeldBy"] = HXStageHold::holders();
    if (message_) {
        const Size c = message_->getContentSize();
        nlohmann::json b;
        b["visible"] = message_->visible();
        b["text"] = message_->text();
        b["opacity"] = message_->opacity();
        b["color"] = colorJson(message_->color());
        b["position"] = {message_->position().x, message_->position().y};
        b["scale"] = message_->scale();
        b["bulbColor"] = message_->bulb() ? colorJson(message_->bulb()->color()) : nlohmann::json(nullptr);
        b["size"] = {c.width, c.height};
        b["arrow"] = nullptr;
        // "arrow" stays null unless the arrow is in use and visible, so an arrow left over from an
        // earlier hint is not reported.
        if (message_->isArrow() && message_->arrow() && message_->arrow()->visible()) {
            QKSprite* a = message_->arrow();
            b["arrow"] = {{"position", {a->position().x, a->position().y}},
                          {"rotation", a->rotation()},
                          {"flipX", a->flipX()}};
        }
        // What the player sees of it: the text, the bulb and the arrow, in screen points.
        b["drawn"] = nlohmann::json::array();
        // A hidden bubble gives an empty list.
        if (message_->visible())
            for (const auto& [part, r] : message_->drawnRects())
                b["drawn"].push_back({{"part", part}, {"rect", {r.origin.x, r.origin.y, r.size.width, r.size.height}}});
        j["bubble"] = b;
    }
    return j;
}
