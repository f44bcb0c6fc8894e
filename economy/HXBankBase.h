// The common store screen: a full-screen modal layer with the pages' background, a close
// button, the doll's off-screen voice ("Bank"), the store's states and the purchase on a
// button press. Kinds supply the buttons, the badges and the price labels.
//
// When it starts: without network the "NoInternet" warning (everything off until it is
// dismissed, which closes the screen); with product data the buttons; else "Loading" (only
// close on) and a refresh cycle, after which the buttons or the warning. A failed
// purchase with the store's generic error also shows the warning. Price badges scale in
// one after the other (0.09 s apart) and the best-value ones wobble. While a screen
// exists multi-touch is off and nothing under it hears a touch.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/HXBankDelegate.h"
#include "engine/QKScene.h"
#include "ui/HXAlertViewDelegate.h"
#include "ui/HXModalLayer.h"

class HXAlertMenu;
class HXOffscreenGrumboSpeech;
class QKMenuItemSprite;

class HXBankBase : public HXModalLayer, public HXAlertViewDelegate {
public:
    static constexpr int kCloseButtonTag = 234;
    static constexpr int kLoadingAlertTag = 665;
    static constexpr int kWarningAlertTag = 666;
    static constexpr const char* kClickSound = "button_click.wav";
    static constexpr const char* kBadgeSound = "scale_in_icons.wav";

    using CompletionBlock = std::function<void()>;

    // A new scene holding a new screen of the kind.
    template <class T>
    static Ptr<QKScene> sceneOf() {
        Ptr<T> bank = make<T>();
        if (!bank->init()) return nullptr;
        Ptr<QKScene> scene = QKScene::node();
        scene->addChild(bank.get());
        return scene;
    }

    // A menu item of a normal and a pressed frame calling the target (null, logged, when a frame is missing).
    static Ptr<QKMenuItemSprite> menuItemWithFrames(const std::string& normal, const std::string& pressed, Object* target,
                                                    SEL_CallFuncO action);

    HXBankBase();
    ~HXBankBase() override;
    virtual bool init();
    virtual void loadChildren() {}
    virtual void setPriceLabels() {}
    void startChildAnimation();
    void showLoading();
    void removeLoading();
    void showWarning();
    virtual void showStoreButtons();
    void showPrices();
    void productsDataRefreshFinished();
    void itemSelected(const std::string& productIdentifier);
    virtual void close(Object* sender);
    void prepareToRemove();
    void setSpeechEnabled(bool on);
    bool speechEnabled() const { return speechEnabled_; }

    bool alertViewWillDismissWithButtonIndexForKey(HXAlertView* alert, int buttonIndex, const std::string& key) override;

    void doScaleButtonsAnimationWithObjectsAfterDelayIntervalDelayRandom(const std::vector<Ptr<QKNode>>& objects,
                                                                        float delay, float interval, bool random);
    void doElasticScaleInAnimationWithObjectRotationWithDurationAfterDelay(QKNode* object, float rotation,
                                                                          float duration, float delay);
    void playpriceBadgesSound();

    void registerWithTouchDispatcher() override;
    bool touchBeganWithEvent(QKTouch* touch, QKEvent* event) override;

    // The owner is not held: a counted one is held weakly (gone, the screen has none).
    HXBankDelegate* delegate() const;
    void setDelegate(HXBankDelegate* d);
    const CompletionBlock& completionBlock() const { return completionBlock_; }
    void setCompletionBlock(CompletionBlock b) { completionBlock_ = std::move(b); }

    HXAlertMenu* closeMenu() const { return closeMenu_.get(); }
    QKMenuItemSprite* closeButton() const { return closeButton_.get(); }
    HXAlertMenu* menu() const { return menu_.get(); }
    const std::vector<Ptr<QKNode>>& priceBadges() const { return priceBadges_; }
    const std::vector<Ptr<QKNode>>& bestValueItems() const { return bestValueItems_; }
    bool isPricesAdded() const { return isPricesAdded_; }
    bool isLoading() const { return isLoading_; }
    bool isWarningShowing() const { return isWarningShowing_; }
    bool closeRequest() const { return closeRequest_; }
    HXOffscreenGrumboSpeech* grumboSpeech() const { return grumboSpeech_.get(); }

    // The store screens alive now, oldest first (the state dump).
    static std::vector<HXBankBase*> liveBanks();
    virtual nlohmann::json dumpState() const;

    std::string className() const override { return "HXBankBase"; }

protected:
    // The store menu of a kind, at the origin, z 3, touches off until the buttons are shown.
    void makeStoreMenu();
    // A menu item of one frame for both states (or a pressed frame), calling the kind's action.
    Ptr<QKMenuItemSprite> itemWithFrames(const std::string& normal, const std::string& pressed, SEL_CallFuncO action);
    // The screen's title at the top centre, y points under the top edge (times the scale), z 2.
    void addTitle(const std::string& frame, float y);
    // The store's price of a product ("Trebuchet MS") on a badge, in the badge's own
    // coordinates; nothing when the store has not sent the product.
    void addPriceLabel(QKNode* badge, const std::string& productIdentifier, Point at, float fontSize, qkColor3B color,
                       float rotation, int z);
    // The price text a badge shows ("" for none; the state dump).
    static std::string priceLabelText(QKNode* badge);

    Ptr<HXAlertMenu> closeMenu_;
    Ptr<QKMenuItemSprite> closeButton_;
    Ptr<HXAlertMenu> menu_;
    std::vector<Ptr<QKNode>> bestValueItems_;
    std::vector<Ptr<QKNode>> priceBadges_;
    bool isPricesAdded_ = false;
    bool isLoading_ = false;
    bool isWarningShowing_ = false;
    Ptr<HXOffscreenGrumboSpeech> grumboSpeech_;
    bool speechEnabled_ = false;
    HXBankDelegate* delegate_ = nullptr;
    WeakPtr<Object> delegateObject_;
    bool delegateIsObject_ = false;
    CompletionBlock completionBlock_;
    bool closeRequest_ = false;

private:
    // Puts the named alert over the bank (z 100, under `tag`) with the close button taking
    // touches or not and the packs' buttons not; false when there is no such alert.
    bool putUpAlert(const char* name, int tag, bool closeTakesTouches);
};
