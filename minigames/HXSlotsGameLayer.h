// The slot machine: three reels behind glass, the lever, the LED board, two chaser lanes,
// the spins counter and the grand prix, more-spins and close buttons. A pull of the lever
// spends a spin and rolls the reels onto the outcome of the slots manager; a win is
// presented (HXCardLayer) and added to the collection.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/HXSwitchGrip.h"
#include "engine/QKDelegateRef.h"
#include "engine/QKLayer.h"
#include "engine/QKMenuItemSprite.h"
#include "minigames/HXCardLayer.h"
#include "minigames/HXSlotsReel.h"
#include "ui/HXAlertViewDelegate.h"

class HXBucksLabel;
class HXOffscreenGrumboSpeech;
class HXSlotsButtonShine;
class HXSlotsGameSceneDelegate;
class HXSlotsKnob;
class HXSlotsMenu;
class HXSlotsTextBoard;
class HXSlotsTrianglesLane;
class HXSpinsDataSource;
class HXSpinsLabel;
class JQLoopedSoundsPlayerPad;
class QKScene;

// One object takes the callbacks of its parts: the lever reports through HXSwitchProtocol, the
// reels through HXSlotsReelAnimationProtocol, the card presentation through HXCardLayerDelegate
// and the alerts through HXAlertViewDelegate. Requests that reach beyond the machine (closing, the
// spins bank, the collection, the background tint) leave through the scene delegate.
class HXSlotsGameLayer : public QKLayer,
                         public HXSwitchProtocol,
                         public HXSlotsReelAnimationProtocol,
                         public HXAlertViewDelegate,
                         public HXCardLayerDelegate {
public:
    static constexpr unsigned kReels = 3;
    // Three above the smallest 32-bit int (-2147483648 + 3), which leaves just three lower values
    // for a listener that has to rank beyond the layer.
    static constexpr int kTouchPriority = -2147483645;
    static constexpr int kWinBucks = 50;
    static constexpr const char* kSpinSound = "slots_reel_spin.wav";
    // The key is what tells the alerts apart in alertViewWillDismissWithButtonIndexForKey, so the
    // two strings must stay different.
    static constexpr const char* kBuySpinsAlert = "BuySpins";
    static constexpr const char* kFirstCardAlert = "FirstCard";

    static Ptr<HXSlotsGameLayer> layerWithDelegate(HXSlotsGameSceneDelegate* delegate);
    // HXSlotsGameScene::init passes itself in while it is still being set up: its flags handler
    // and its music do not exist yet, so nothing here may count on them.
    bool initWithDelegate(HXSlotsGameSceneDelegate* delegate);
    ~HXSlotsGameLayer() override;

    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool touchBeganWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchMovedWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchEndedWithEvent(QKTouch* touch, QKEvent* event) override;
    // A touch that the system takes away ends like a lifted finger, so a change to
    // touchEndedWithEvent changes both cases.
    void touchCancelledWithEvent(QKTouch* touch, QKEvent* event) override { touchEndedWithEvent(touch, event); }

    // The scene calls this after the spins bank has been popped, because the count may have grown
    // while the machine was covered.
    void updateLabel();
    // The lever.
    bool isAbleToTurnOn() override { return false; }
    bool isAbleToMove() override;
    void pushedDown() override;
    // The spin.
    void startAnimation();
    void animationWillFinishForReel(HXSlotsReel* reel) override;
    void animationFinishedForReelWinningCard(HXSlotsReel* reel, const std::string& card) override;
    // Not an override like the two reel callbacks above, so no reel reaches it through the
    // protocol; the step from single reels to the whole spin is the layer's own.
    void animationFinishedWithCard(const std::string& card);
    bool reelsAnimationIsRunning() const;
    // Buttons.
    void openGrandPrixCollection(Object* sender);
    void getMoreSpins(Object* sender);
    // The scene's close() recognises its caller by pointer, so the delegate has to be handed this
    // layer. A button passed on as the sender would match neither branch there and nothing would
    // close.
    void close(Object* sender);
    void startGPButtonShining();
    // Alerts.
    void showBuySpinsAlert();
    void showFirstCardAlert(const std::string& card);
    bool alertViewWillDismissWithButtonIndexForKey(HXAlertView* alert, int buttonIndex, const std::string& key) override;

    // The win presentation.
    void startWinningAnimationWithCardAndElementUnlock(const std::string& card, bool unlock);
    void burstForCard(QKSprite* card, bool unlock);
    void showReflectionForCard(Object* card);
    // The plain Object* argument gives this the shape of a SEL_CallFuncO selector; with QKSprite*
    // it would no longer match that type.
    void showCardIconStarForCard(Object* card);
    void showIconStarForIcon(Object* icon);
    void showChangeAnimationForCard(QKSprite* card) override;
    // The name has to match the base declaration letter for letter, or override stops the build.
    void finishtWinningAnimationWithCard(QKSprite* card) override;
    // Where a won card flies: the grand prix button, where it stands.
    Point grandPrixButtonWorldPosition() const;

    // Looped sounds through the layer's own pad.
    void playLoopedSound(const std::string& name);
    void playLoopedSoundRewinded(const std::string& name);
    void stopLoopedSound(const std::string& name);
    void stopAllLoopedSounds();
    void setSoundIsPlaying(const std::string& name, bool playing);
    void pauseAllSounds();
    void resumeAllSounds();
    bool isPlayingLoopedSound(const std::string& name) const;

    HXSlotsGameSceneDelegate* sceneDelegate() const { return sceneDelegate_.get(); }
    void setSceneDelegate(HXSlotsGameSceneDelegate* d) { sceneDelegate_.set(d); }

    // For the state dump and tests.
    const std::vector<Ptr<HXSlotsReel>>& reels() const { return reels_; }
    // The accessors here lend references and raw pointers without ownership; a caller that may
    // outlive the layer has to take its own Ptr.
    const std::vector<Ptr<HXSpinsDataSource>>& dataSources() const { return dataSources_; }
    HXSlotsKnob* knob() const { return slotsKnob_.get(); }
    HXCardLayer* cardLayer() const { return cardLayer_.get(); }
    HXSlotsTextBoard* textBoard() const { return textBoard_.get(); }
    HXSpinsLabel* spinsLabel() const { return spinsLabel_.get(); }
    HXSlotsButtonShine* grandPrixButtonShine() const { return grandPrixButtonShine_.get(); }
    HXSlotsButtonShine* moreSpinsButtonShine() const { return moreSpinsButtonShine_.get(); }
    QKMenuItemSprite* grandPrixButton() const { return grandPrixButton_.get(); }
    QKMenuItemSprite* moreSpinsButton() const { return moreSpinsButton_.get(); }
    QKMenuItemSprite* closeButton() const { return closeButton_.get(); }
    const std::vector<Ptr<HXSlotsTrianglesLane>>& triangleLanes() const { return triangleLanes_; }
    HXOffscreenGrumboSpeech* grumboSpeech() const { return grumboSpeech_.get(); }
    bool reelsRolling() const { return reelsRolling_; }
    const std::vector<std::string>& lastOutcome() const { return lastOutcome_; }
    const std::string& lastWinningCard() const { return lastWinningCard_; }
    unsigned spinsPlayed() const { return spinsPlayed_; }
    unsigned pullsRefused() const { return pullsRefused_; }
    unsigned presentationsFinished() const { return presentationsFinished_; }
    std::string className() const override { return "HXSlotsGameLayer"; }

private:
    QKScene* scene() const;
    // The action is called with one Object*, which is why the button handlers
    // openGrandPrixCollection, getMoreSpins and close take a sender.
    Ptr<QKMenuItemSprite> makeButton(const char* normal, const char* pressed, SEL_CallFuncO action);
    // The room's picture belongs to the scene, which tints it through
    // tintBackgroundWithDurationColor with the same two arguments.
    void tintAll(float seconds, qkColor3B color);
    void stopPresentationRepeats();
    JQLoopedSoundsPlayerPad* pad();

    std::vector<Ptr<HXSlotsReel>> reels_;
    std::vector<Ptr<HXSpinsDataSource>> dataSources_;
    Ptr<HXSlotsKnob> slotsKnob_;
    // Held weakly, unlike the neighbouring parts: it does not keep the card layer alive and reads
    // as null once that is gone, so check cardLayer() before use.
    WeakPtr<HXCardLayer> cardLayer_;
    Ptr<HXSpinsLabel> spinsLabel_;
    Ptr<HXBucksLabel> bonusBucksLabel_;
    Ptr<HXSlotsTextBoard> textBoard_;
    Ptr<HXSlotsButtonShine> grandPrixButtonShine_, moreSpinsButtonShine_;
    Ptr<QKMenuItemSprite> grandPrixButton_, moreSpinsButton_, closeButton_;
    Ptr<HXSlotsMenu> menu_;
    Ptr<QKNode> confettiNode_;
    // The scene owns this layer through a Ptr; an owning Ptr back to the scene would close a cycle
    // and neither would be freed.
    QKDelegateRef<HXSlotsGameSceneDelegate> sceneDelegate_;
    Ptr<JQLoopedSoundsPlayerPad> loopedSoundsPad_;
    std::vector<Ptr<HXSlotsTrianglesLane>> triangleLanes_;
    Ptr<HXOffscreenGrumboSpeech> grumboSpeech_;
    bool reelsRolling_ = false;
    // The scene answers a close from this layer with popScene(), so the request should go out just
    // once per visit.
    bool closed_ = false;
    std::vector<std::string> lastOutcome_;
    std::string lastWinningCard_;
    // These start at zero with a new layer, unlike the spins balance, which the slots manager
    // keeps in UserDefaults.
    unsigned spinsPlayed_ = 0, pullsRefused_ = 0, presentationsFinished_ = 0;
};
