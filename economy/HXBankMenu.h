// The bank menu: a choice between gold and bucks, each a big twinkling button that opens its
// scrolling bank over the menu. A bank's back returns here; its close closes both.
#pragma once

#include <functional>

#include "economy/HXBankDelegate.h"
#include "engine/QKLayer.h"

// Declares a layer that stands between two levels of ownership: it is the delegate of the gold or
// bucks bank it opens, and itself reports to a delegate or a close block. Its choice buttons are
// filled in by init and stay null where a frame is missing, so their accessors can return null.
class HXBankBase;
class HXBucksLabel;
class HXGoldLabel;
class HXOffscreenGrumboSpeech;
class HXStarsBlickAnimation;
class QKMenu;
class QKMenuItemSprite;
class QKScene;

class HXBankMenu : public QKLayer, public HXBankDelegate {
public:
    using CompletionBlock = std::function<void()>;
    static Ptr<QKScene> bankMenuSceneWithCloseBlock(CompletionBlock close);
    HXBankMenu();
    ~HXBankMenu() override;
    bool init();
    void launchBank(Object* sender);
    void bankShouldRemove(QKLayer* bank) override;
    void bankShouldRemoveRecursively(QKLayer* bank) override;
    void close(Object* sender);

    HXBankDelegate* delegate() const { return delegate_; }
    void setDelegate(HXBankDelegate* d) { delegate_ = d; }
    const CompletionBlock& completionBlock() const { return completionBlock_; }
    void setCompletionBlock(CompletionBlock b) { completionBlock_ = std::move(b); }
    QKMenuItemSprite* goldBankButton() const { return goldBankBtn_.get(); }
    QKMenuItemSprite* bucksBankButton() const { return bucksBankBtn_.get(); }
    HXBucksLabel* bucksLabel() const { return bucksLabel_.get(); }
    // Searches the children on each call, so no pointer has to be kept in step; null while no bank
    // is open.
    HXBankBase* openBank() const;
    std::string className() const override { return "HXBankMenu"; }

private:
    Ptr<QKMenuItemSprite> goldBankBtn_, bucksBankBtn_;
    Ptr<QKMenu> menu_;
    // Not counted: the owner must outlive the menu or clear this first. When set, completionBlock_
    // is not run.
    HXBankDelegate* delegate_ = nullptr;
    Ptr<HXGoldLabel> goldLabel_;
    Ptr<HXBucksLabel> bucksLabel_;
    Ptr<HXStarsBlickAnimation> bucksBlick_, goldBlick_;
    Ptr<HXOffscreenGrumboSpeech> grumboSpeech_;
    CompletionBlock completionBlock_;
    // Set by the first close and not reset, so a menu object closes once.
    bool closeRequest_ = false;
};
