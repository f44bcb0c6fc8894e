// The game's own composer for sharing the photo: a card over the photo screen with a title,
// a ruled text field (typed text arrives through TextInput as UTF-8), the attached picture,
// a counter of characters left (UTF-16 units, as the services count them), Cancel and Send.
// It swallows every touch while it is shown, right after the modal menus (its own buttons'
// menu among them); the screen under it switches its own buttons off meanwhile. Subclasses post
// in send and hand the service's answer to postDidFinish: a post that went out closes the
// composer, a failed one says so on the card and gives the text back for another try.
//
//   auto composer = make<HXFacebookPostController>();
//   composer->init(); composer->presentOnNode(screen);
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/QKLabelTTF.h"
#include "engine/QKLayer.h"
#include "engine/QKMenu.h"
#include "engine/QKMenuItemLabel.h"
#include "engine/QKSprite.h"
#include "platform/Image.h"
#include "platform/TextInput.h"
#include "ui/UILineTextView.h"

class TWViewController : public QKLayer, public TextInputReceiver {
public:
    static constexpr int kComposerZ = 1000;
    static constexpr qkColor4F kCounterColor{0.52f, 0.52f, 0.52f, 1};
    static constexpr qkColor4F kCounterOverColor{0.594f, 0.31f, 0.31f, 1};

    TWViewController();
    ~TWViewController() override;
    // Builds the card (the interface file's views), then viewDidLoad.
    bool init();
    virtual void viewDidLoad();
    // Shows the composer over the node (the key window's controller here: the photo screen)
    // and gives it the keyboard; viewDidAppear follows.
    void presentOnNode(QKNode* parent);
    virtual void viewDidAppear() {}

    // The character limit; 0: none, and no counter.
    void setMaxSymbols(unsigned n);
    unsigned maxSymbols() const { return maxSymbols_; }
    int symbolsRemaining() const { return symbolsRemaining_; }
    void textViewDidChange();

    void cancel(Object* sender = nullptr);
    virtual void send(Object* sender = nullptr);
    void close();
    // The service's answer to a post: 0 closes the composer; an error keeps it open with the
    // text editable again, Send back on and a line on the card that says the post failed.
    void postDidFinish(int error);
    // The failure line shown on the card, empty while there is none.
    std::string failureMessage() const;
    // On tablets: the card as a shadowed form sheet 150 points under the top.
    void magic();

    void setText(const std::string& text);
    const std::string& text() const;
    void setAttachedImage(const RGBAImage& image);
    void setTitle(const std::string& title);

    // TextInputReceiver
    void insertText(const std::string& utf8) override;
    void deleteBackward() override;

    QKNode* tweetView() const { return tweetView_.get(); }
    UILineTextView* textView() const { return textView_.get(); }
    QKLabelTTF* titleLabel() const { return titleLabel_.get(); }
    QKSprite* attachedView() const { return attachedView_.get(); }
    QKLabelTTF* letterCount() const { return letterCount_.get(); }
    bool isSendEnabled() const;
    bool isCounterVisible() const;
    bool isClosed() const { return closed_; }
    // Name → rectangle in window points of Cancel and Send (the dump, scripts).
    std::vector<std::pair<std::string, Rect>> buttonRects() const;
    // Called once when the composer closes (the screen under it takes its touches back).
    void setOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }
    // Which service the composer posts to ("microblog", "social").
    virtual std::string service() const { return "none"; }

    // The composer shown now, null when none.
    static TWViewController* presentedComposer();
    nlohmann::json dumpJson() const;

    void registerWithTouchDispatcher() override;
    bool touchBeganWithEvent(QKTouch* touch, QKEvent* event) override;
    void onExit() override;

    std::string className() const override { return "TWViewController"; }

protected:
    bool sending_ = false;

private:
    void layoutCard();

    Ptr<QKNode> tweetView_;
    Ptr<UILineTextView> textView_;
    Ptr<QKLabelTTF> titleLabel_;
    Ptr<QKSprite> attachedView_;
    Ptr<QKLabelTTF> letterCount_;
    Ptr<QKLabelTTF> failureLabel_;
    Ptr<QKMenuItemLabel> cancelButton_;
    Ptr<QKMenuItemLabel> sendButton_;
    Ptr<QKMenu> menu_;
    Ptr<QKNode> shadow_;
    int symbolsRemaining_ = 0;
    unsigned maxSymbols_ = 0;
    bool closed_ = false;
    std::function<void()> onClose_;
};
