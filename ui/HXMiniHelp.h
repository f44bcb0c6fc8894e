// The mini help: the one help bubble of the game and the hints it shows. The texts are the
// "HelpMessage" entry of "Messages.plist": two sequences ("GameStartHelp" after the game
// scene opens, "GrumboSpankHelp" during the spanking game), fed by a timer every 0.2 s, and
// one-off hints by key (an item's first uses, the awake doll, the currency counters). How
// often each hint was shown is kept in the user defaults ("gameRunHelp", "GrumboSpankHelp",
// "objectHelp").
//
// A hint never comes over or under what holds the stage: while a show, a swarm, a panel or an
// alert holds it (HXStageHold) or a banner is down, every hint waits. A one-off hint asked
// then waits until the stage is clear (dropped when the player picks another item first); one
// on show gives way and comes back whole, counted once; a sequence hint on show goes back to
// the head of its queue, uncounted. The start-up hints also wait while a mini-game runs, an
// item holds the doll out of the player's hands (the ghost storm's tracing) or the level
// screen is open. A sequence hint may say when it fits ("when": "NotepadUnopened" while the
// player has not opened the notepad yet, "GrumboKnockedOut" while the doll is knocked out):
// the first queued hint that fits comes next, and one on show that stops fitting closes.
// A hint stands in the part of the stage that shows: right of the notepad while the notepad
// is out, short of the slot machine's button, under the favourites shelf while it is down,
// made smaller where it must. The bubble stays out of the scene photo.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/QKNode.h"
#include "platform/Value.h"

class HXHelpMessage;

class HXMiniHelp : public QKNode {
public:
    static constexpr const char* kMessagesFile = "Messages.plist";
    static constexpr float kStepInterval = 0.2f;
    static constexpr float kSequencePause = 11.1f;  // from one sequence hint to the next
    static constexpr float kStateChangeTime = 7.0f;  // the timer's start after a state change
    enum State { kStartUp = 0, kSpanking = 1, kNoSequence = 2 };

    static HXMiniHelp* sharedHelp();
    static void purgeSharedHelp();
    HXMiniHelp();
    ~HXMiniHelp() override;

    // Puts the bubble (z 0) and the timer node (z -100) on the game scene's play field; tries
    // again after 1 s while there is none.
    void installMessage();
    void installMessageOnLayer(QKNode* layer);
    // Shows (or queues) the hint of the key; answers whether a text was put into the bubble.
    bool showMessage(const std::string& key);
    // The same, the bubble standing clear of a part of the screen (points) the player must see.
    bool showMessageClearOf(const std::string& key, Rect clear);
    void changeStateTo(int state);
    // A sequence hint: {"text", optional "arrow", "x", "y" in metres}.
    bool setMessage(Dictionary* hint);
    void setMainColor(qkColor3B c) { mainColor_ = c; }
    void setNoMoneyColor(qkColor3B c) { noMoneyColor_ = c; }
    qkColor3B mainColor() const { return mainColor_; }
    qkColor3B noMoneyColor() const { return noMoneyColor_; }
    void changeMessageColor(qkColor3B c);
    int currentState() const { return currentState_; }
    void setCurrentState(int s) { currentState_ = s; }
    void step(float dt);

    HXHelpMessage* message() const { return message_.get(); }
    bool isInstalled() const;
    bool isStepScheduled() const { return stepScheduled_; }
    float time() const { return time_; }
    const std::vector<int>& startHelpMessageIndex() const { return startHelpMessageIndex_; }
    const std::vector<int>& grumboSpankMessageIndex() const { return grumboSpankMessageIndex_; }
    // The key of the hint shown last ("GameStartHelp" and "GrumboSpankHelp" for sequence hints).
    const std::string& currentKey() const { return currentKey_; }
    // The one-off hint waiting for the stage to clear ("" when none).
    const std::string& pendingKey() const { return pendingKey_; }
    // Whether the stage is clear for a hint now; a start-up hint asks for more (no mini-game,
    // no item holding the doll, no level screen).
    static bool stageIsClearForHint(bool startUpHint);
    // Whether a sequence hint fits the moment (its "when", if any).
    static bool hintFits(const Dictionary* hint);
    // The state for the dump: the bubble's text, place, opacity, arrow; state, timer, queues.
    nlohmann::json dumpState() const;

    std::string className() const override { return "HXMiniHelp"; }

private:
    void stopRetry();
    void ensureStepScheduled();
    std::string textForKey(const std::string& key) const;
    bool hasTextForKey(const std::string& key) const;
    void showText(const std::string& text, qkColor3B color);
    // Puts the text of a hint asked by key into the bubble at its place; false without a text.
    bool presentKeyedHint(const std::string& key, Rect clear);
    // The keyed hint waits for the stage to clear; `counted` when its showing is counted already.
    void holdBack(const std::string& key, Rect clear, bool counted);
    // Shows a one-off hint and counts it.
    bool presentOneOff(const std::string& key);
    // The hint on show gives way to what holds the stage.
    void giveWay();
    void queueSequence(const char* key, const char* countsKey, Ptr<Array>& hints, std::vector<int>& shows,
                       std::vector<int>& queue, int limit);
    void placeAtStandardPlace();
    // Whether the start-up hints must wait now: a mini-game, an item or the level screen has
    // the stage.
    static bool stageIsTaken();
    // The left edge of the stage that shows (the notepad's right edge while it is out).
    static float shownStageLeft();
    // The right edge of the stage that shows between two heights (the slot machine's button
    // stands at the top right).
    static float shownStageRight(float bottom, float top);
    // The top of the stage that shows over a span of x (under the favourites shelf's tab and
    // hint while the shelf is down).
    static float shownStageTop(float left, float right);
    // Moves the bubble from where it was asked to stand into the part of the stage that shows.
    void fitIntoShownStage();
    // The sequence hint on show goes back to the head of its queue and its count down again.
    void giveBackSequenceHint();

    Ptr<HXHelpMessage> message_;
    Ptr<Dictionary> dictionary_;
    Ptr<Dictionary> defaults_;
    Ptr<Dictionary> showTimes_;
    int currentState_ = kNoSequence;
    bool isActive_ = true;
    float time_ = 0;
    Ptr<Array> startHelp_;
    std::vector<int> startHelpMessageShow_;
    std::vector<int> startHelpMessageIndex_;
    Ptr<Array> grumboSpankHelp_;
    std::vector<int> grumboSpankMessageShow_;
    std::vector<int> grumboSpankMessageIndex_;
    qkColor3B mainColor_{0, 0, 0};
    qkColor3B noMoneyColor_{0, 0, 0};
    bool stepScheduled_ = false;
    std::string currentKey_;
    Rect clearRect_;  // what the hint on show must leave to be seen (empty: nothing)
    Point askedPosition_;  // where the bubble was placed, before it is fitted into the stage
    // The sequence hint on show: its queue and index (-1 none).
    std::vector<int>* shownQueue_ = nullptr;
    std::vector<int>* shownCounts_ = nullptr;
    const char* shownCountsKey_ = nullptr;
    int shownIndex_ = -1;
    Ptr<Dictionary> shownHint_;
    std::string shownKeyed_;  // the keyed hint on show ("" none, or a sequence hint)
    // The keyed hint that waits for the stage to clear, where it must stand clear of, and
    // whether it was counted when first shown.
    std::string pendingKey_;
    Rect pendingClear_;
    bool pendingCounted_ = false;
    Ptr<Object> retryTicket_;  // the target of the install retry
};
