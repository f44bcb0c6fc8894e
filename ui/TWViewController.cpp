/*
 * Runs a composer card from building its views to closing. Presenting it attaches it to a parent
 * and takes the text input; typed text then passes through one setter into the text view, whose
 * delegate recounts the symbols. Sending here only locks the card: a subclass does the posting and
 * reports the result, which either closes the card or unlocks it for another try. Closing happens
 * once and lets go of input, observer and parent before telling the owner.
 */
#include "ui/TWViewController.h"

#include <algorithm>
#include <cstdio>

#include "economy/progression/HXProgressionReports.h"
#include "engine/QKColorLayer.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKTexture2D.h"
#include "engine/QKTouchDispatcher.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "ui/HXAlertMenu.h"

namespace {
// The composer presented last. The weak reference does not keep it alive, so readers must expect
// null.
WeakPtr<TWViewController> gPresented;

constexpr const char* kCardImage = "PHOTOSHOT_composer-card.png";
constexpr const char* kCardFont = "Trebuchet MS";
// The card's layout, in points at scale 1 from its lower-left corner.
constexpr float kCardWidth = 440, kCardHeight = 280;
constexpr float kTextX = 16, kTextY = 36, kTextWidth = 300, kTextHeight = 192;
// The attachment's position is its centre: it spans x 320 to 424 and starts 4 points right of the
// text, which ends at 16 + 300 = 316.
constexpr float kAttachX = 372, kAttachY = 184, kAttachWidth = 104, kAttachHeight = 72;

qkColor3B color3B(const qkColor4F& c) {
    // The cast cuts off fractions, so adding 0.5 rounds to the nearest: 0.5 gives 127.5 and then
    // 128. Components must lie in 0 to 1 to fit the byte.
    return qkColor3B{static_cast<uint8_t>(c.r * 255 + 0.5f), static_cast<uint8_t>(c.g * 255 + 0.5f),
                     static_cast<uint8_t>(c.b * 255 + 0.5f)};
}

Ptr<QKLabelTTF> textLabel(const std::string& text, float size, qkColor3B color) {
    auto l = QKLabelTTF::labelWithStringFontNameFontSize(text, kCardFont, size * qkContentScaleFactor());
    if (l) l->setColor(color);
    return l;
}
}  // namespace

TWViewController::TWViewController() = default;
// Covers a composer destroyed without having been closed, so that the text input does not keep
// pointing at it.
TWViewController::~TWViewController() { TextInput::resignFirstResponder(this); }

bool TWViewController::init() {
    const float s = qkContentScaleFactor();
    Ptr<QKSprite> card = QKSprite::spriteWithFile(kCardImage);
    if (card) {
        tweetView_ = card;
    } else {  // the card's picture is missing (logged): a plain paper card
        tweetView_ = QKColorLayer::layerWithColorWidthHeight(qkColor4B{250, 248, 240, 255}, kCardWidth * s,
                                                             kCardHeight * s);
        // The layout places the card by its centre, so the plain card needs this anchor too.
        tweetView_->setAnchorPoint(Point(0.5f, 0.5f));
    }
    addChildZ(tweetView_.get(), 1);

    titleLabel_ = textLabel("", 17, qkColor3B{30, 30, 30});
    textView_ = UILineTextView::viewWithSizeFontSize(Size(kTextWidth * s, kTextHeight * s), 14 * s);
    letterCount_ = textLabel("0", 15, color3B(kCounterColor));
    auto cancelLabel = textLabel("Cancel", 15, qkColor3B{40, 70, 140});
    auto sendLabel = textLabel("Send", 15, qkColor3B{40, 70, 140});
    cancelButton_ = QKMenuItemLabel::itemWithLabelTargetSelector(cancelLabel.get(), this,
                                                                 callfuncO_selector(TWViewController::cancel));
    sendButton_ = QKMenuItemLabel::itemWithLabelTargetSelector(sendLabel.get(), this,
                                                               callfuncO_selector(TWViewController::send));
    // Tested together before first use, because the lines below and the layout use these views
    // without checks.
    if (!titleLabel_ || !textView_ || !letterCount_ || !cancelButton_ || !sendButton_) {
        QKLogLine("composer: its views could not be made");
        return false;
    }
    tweetView_->addChildZ(titleLabel_.get(), 2);
    tweetView_->addChildZ(textView_.get(), 2);
    tweetView_->addChildZ(letterCount_.get(), 2);
    menu_ = HXAlertMenu::menu();
    menu_->addChild(cancelButton_.get());
    menu_->addChild(sendButton_.get());
    // With the menu at the card's corner, the button positions set in the layout are card
    // coordinates, like those of the labels.
    menu_->setPosition(Point());
    tweetView_->addChildZ(menu_.get(), 3);
    layoutCard();
    setIsTouchEnabled(true);
    // Comes last because it uses the text view and the counter.
    viewDidLoad();
    return true;
}

void TWViewController::layoutCard() {
    const float s = qkContentScaleFactor();
    const Size win = QKDirector::sharedDirector()->winSize();
    const Size card = tweetView_->contentSize();
    const float w = card.width > 0 ? card.width : kCardWidth * s;
    const float h = card.height > 0 ? card.height : kCardHeight * s;
    // On phones the composer covers the screen: the card fills it as far as it can.
    tweetView_->setPosition(Point(win.width / 2, win.height / 2));
    // Only shrinks, never enlarges. At scale 1 a 440 x 280 card in a 320 x 480 window gets min(1,
    // 312 / 440, 472 / 280), about 0.71. The positions below are in the card's unscaled units,
    // since its children shrink with it.
    const float fit = std::min({1.0f, (win.width - 8 * s) / w, (win.height - 8 * s) / h});
    tweetView_->setScale(fit);
    titleLabel_->setPosition(Point(w / 2, h - 22 * s));
    cancelButton_->setPosition(Point(46 * s, h - 22 * s));
    sendButton_->setPosition(Point(w - 40 * s, h - 22 * s));
    textView_->setPosition(Point(kTextX * s, kTextY * s));
    letterCount_->setAnchorPoint(Point(1, 0.5f));
    letterCount_->setPosition(Point(w - 20 * s, 20 * s));
}

void TWViewController::viewDidLoad() {
    // Zero means no limit: the counter is hidden and the text length does not control the Send
    // button.
    setMaxSymbols(0);
    textView_->setLineColor(qkColor4F{0.75f, 0.75f, 0.75f, 0.5f});
    // The composer owns the text view, so a strong reference in the view's delegate would form a
    // cycle and neither would be freed.
    WeakPtr<TWViewController> self(this);
    textView_->setDelegate([self] {
        if (TWViewController* c = self.get()) c->textViewDidChange();
    });
}

void TWViewController::presentOnNode(QKNode* parent) {
    if (!parent) {
        QKLogLine("composer: nowhere to show it");
        return;
    }
    // On tablets this replaces the scale and position set by the phone layout.
    if (QKDevice::currentDevice()->isIPad()) magic();
    parent->addChildZ(this, kComposerZ);
    TextInput::setFirstResponder(this);
    // Typed text arrives through the text input; of the window's keys only backspace
    // edits (a key that types also sends its text, so it must not type twice).
    NotificationCenter::defaultCenter().addObserver(this, "QKKeyPressedNotification", [this](Notification* n) {
        // Without this test, a backspace meant for another text field would also edit this text.
        if (TextInput::firstResponder() != this || !n) return;
        if (n->object().isString() && n->object().str() == "backspace") TextInput::deleteBackward();
    });
    gPresented = this;
    // Comes last because a subclass may start a log-in here whose failure closes the composer; by
    // then the parent and the observer must be in place for closing to undo them.
    viewDidAppear();
}

void TWViewController::magic() {
    const float s = qkContentScaleFactor();
    const Size win = QKDirector::sharedDirector()->winSize();
    tweetView_->setScale(1);
    const float h = tweetView_->contentSize().height;
    // 150 of the window's own units (the tablet's points), whatever its content scale.
    const Point centre(win.width / 2, win.height - (h / 2 + 150));
    // Leaves the card's top edge 150 below the window's: with a window 1024 high and a card 280
    // high, the centre is at 734 and the top at 874.
    tweetView_->setPosition(centre);
    // Made once and reused when the card is placed again. It lies at depth 0, behind the card at
    // depth 1.
    if (!shadow_) {
        const Size card = tweetView_->contentSize();
        shadow_ = QKColorLayer::layerWithColorWidthHeight(qkColor4B{0, 0, 0, 110}, card.width + 20 * s,
                                                          card.height + 20 * s);
        addChildZ(shadow_.get(), 0);
    }
    const Size sh = shadow_->contentSize();
    // The shadow is placed by its lower-left corner, hence the half sizes. It reaches 10 scaled
    // points past each side of the card and is shifted down by 3.
    shadow_->setPosition(Point(centre.x - sh.width / 2, centre.y - sh.height / 2 - 3));
}

// ---- text and counter ---------------------------------------------------------------------------

void TWViewController::setMaxSymbols(unsigned n) {
    if (letterCount_) letterCount_->setVisible(n != 0);
    maxSymbols_ = n;
    // The same text may be over or under the new limit, so the count is redone at once.
    textViewDidChange();
}

void TWViewController::textViewDidChange() {
    // Counts UTF-16 units, so a character outside the basic plane, such as most emoji, uses up two
    // symbols.
    const auto length = static_cast<long long>(TextInput::utf16Length(text()));
    // Subtracted as signed numbers, because an unsigned difference would wrap: a limit of 112 and
    // a length of 120 must give -8.
    symbolsRemaining_ = static_cast<int>(static_cast<long long>(maxSymbols_) - length);
    if (letterCount_) {
        char buf[24];
        std::snprintf(buf, sizeof buf, "%i", symbolsRemaining_);
        letterCount_->setString(buf);
    }
    if (maxSymbols_ != 0) {
        // Exactly 0 left may still be sent. During a post the button is left alone, so a recount
        // cannot enable a second send.
        if (sendButton_ && !sending_) sendButton_->setIsEnabled(symbolsRemaining_ >= 0);
        if (letterCount_) letterCount_->setColor(color3B(symbolsRemaining_ < 0 ? kCounterOverColor : kCounterColor));
    }
}

void TWViewController::setText(const std::string& text) {
    if (!TextInput::isValidUTF8(text)) {
        QKLogLine("composer: the text is not valid UTF-8; left as it was");
        return;
    }
    // There is no recount here; that is left to the delegate set on the text view.
    if (textView_) textView_->setText(text);
}

const std::string& TWViewController::text() const {
    // Static, so that the returned reference stays valid when there is no text view.
    static const std::string none;
    return textView_ ? textView_->text() : none;
}

void TWViewController::insertText(const std::string& utf8) {
    // Input is dropped while a post is running or after closing, so the text on the card stays the
    // one being posted. New text goes at the end; there is no cursor.
    if (sending_ || closed_ || !textView_ || !textView_->editable()) return;
    setText(text() + utf8);
}

void TWViewController::deleteBackward() {
    if (sending_ || closed_ || !textView_ || !textView_->editable()) return;
    setText(TextInput::withoutLastCharacter(text()));
}

void TWViewController::setTitle(const std::string& title) {
    if (titleLabel_) titleLabel_->setString(title);
}

void TWViewController::setAttachedImage(const RGBAImage& image) {
    // The old picture goes first, so passing an empty image simply removes it.
    if (attachedView_) attachedView_->removeFromParentAndCleanup(true);
    attachedView_ = nullptr;
    if (image.empty() || !tweetView_) return;
    Ptr<QKTexture2D> texture = QKTexture2D::textureWithData(
        image.pixels.data(), kQKTexture2DPixelFormat_RGBA8888,
        Size(static_cast<float>(image.width), static_cast<float>(image.height)), false);
    if (texture) attachedView_ = QKSprite::spriteWithTexture(texture.get());
    if (!attachedView_) {
        QKLogLine("composer: the picture could not be attached");
        return;
    }
    texture->setTexFilter(GL_LINEAR, GL_LINEAR);
    const float s = qkContentScaleFactor();
    attachedView_->setPosition(Point(kAttachX * s, kAttachY * s));
    tweetView_->addChildZ(attachedView_.get(), 2);
    const Size t = texture->contentSize();
    // The smaller ratio fits the whole picture in the box and keeps its proportions. At scale 1,
    // 960 x 640 gives min(0.108, 0.1125), so it is drawn about 104 x 69; a small picture is
    // enlarged the same way.
    attachedView_->setScale(std::min(kAttachWidth * s / t.width, kAttachHeight * s / t.height));
    attachedView_->setVisible(true);
}

bool TWViewController::isSendEnabled() const { return sendButton_ && sendButton_->isEnabled(); }
bool TWViewController::isCounterVisible() const { return letterCount_ && letterCount_->visible(); }

// ---- buttons ------------------------------------------------------------------------------------

void TWViewController::cancel(Object*) { close(); }

// Only locks the card and hides an earlier failure message. An override has to end in
// postDidFinish or close, or the card stays locked; Cancel keeps working meanwhile.
void TWViewController::send(Object*) {
    sending_ = true;
    if (failureLabel_) failureLabel_->setVisible(false);
    if (sendButton_) sendButton_->setIsEnabled(false);
    if (textView_) textView_->setEditable(false);
}

void TWViewController::postDidFinish(int error) {
    // The answer may come after the user has cancelled; it is then ignored, and the mission
    // message is not sent either.
    if (closed_) return;
    if (error == 0) {
        HXPostMissionMessageWithValue("PostPhoto", 1);
        close();
        return;
    }
    QKLog("composer: the post to the %s failed (error %d); the text stays for another try", service().c_str(), error);
    sending_ = false;
    if (textView_) textView_->setEditable(true);
    // The button was disabled by the send, so its state is worked out again from the last count; a
    // limit of 0 allows any length.
    if (sendButton_) sendButton_->setIsEnabled(maxSymbols_ == 0 || symbolsRemaining_ >= 0);
    if (!failureLabel_) {
        failureLabel_ = textLabel("", 13, color3B(kCounterOverColor));
        // Without the label the composer can still be used, as the text and button were unlocked
        // above.
        if (!failureLabel_) return;
        const float s = qkContentScaleFactor();
        failureLabel_->setAnchorPoint(Point(0, 0.5f));
        failureLabel_->setPosition(Point(kTextX * s, 20 * s));
        tweetView_->addChildZ(failureLabel_.get(), 2);
    }
    failureLabel_->setString("The photo was not posted. Try again later.");
    failureLabel_->setVisible(true);
}

std::string TWViewController::failureMessage() const {
    return failureLabel_ && failureLabel_->visible() ? failureLabel_->string() : "";
}

void TWViewController::close() {
    if (closed_) return;
    // Set before anything is let go, so that a call to close from one of the steps below returns
    // at once.
    closed_ = true;
    // Removal from the parent may drop the last other reference; this one keeps the object alive
    // until the callback has returned.
    Ptr<TWViewController> keep(this);
    TextInput::resignFirstResponder(this);
    // The key handler holds a plain pointer to this composer, so it must not stay registered after
    // the composer is gone.
    NotificationCenter::defaultCenter().removeObserver(this);
    removeFromParentAndCleanup(true);
    // Runs last, when the text input and the parent are already free, so the owner may present
    // another composer from it.
    if (auto onClose = std::move(onClose_)) onClose();
}

std::vector<std::pair<std::string, Rect>> TWViewController::buttonRects() const {
    std::vector<std::pair<std::string, Rect>> out;
    for (const auto& [name, item] : {std::pair<const char*, QKMenuItemLabel*>{"cancel", cancelButton_.get()},
                                     std::pair<const char*, QKMenuItemLabel*>{"send", sendButton_.get()}}) {
        if (!item) continue;
        const Size sz = item->contentSize();
        const AffineTransform t = item->nodeToWorldTransform();
        // Transforms two opposite corners; the minimum and the absolute differences keep the
        // rectangle upright even if the transform swaps them.
        const Point a = t.apply(Point()), b = t.apply(Point(sz.width, sz.height));
        out.emplace_back(name, Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)));
    }
    return out;
}

TWViewController* TWViewController::presentedComposer() {
    TWViewController* c = gPresented.get();
    // The running test also rules out a composer that left the scene without being closed.
    return c && !c->closed_ && c->isRunning() ? c : nullptr;
}

nlohmann::json TWViewController::dumpJson() const {
    // Views that were not made read as empty text or false, so the dump also works on a composer
    // whose set-up failed.
    nlohmann::json j;
    j["service"] = service();
    j["title"] = titleLabel_ ? titleLabel_->string() : "";
    j["text"] = text();
    j["maxSymbols"] = maxSymbols_;
    j["symbolsRemaining"] = symbolsRemaining_;
    j["counterVisible"] = isCounterVisible();
    j["counter"] = letterCount_ ? letterCount_->string() : "";
    if (letterCount_) {
        const qkColor3B c = letterCount_->color();
        j["counterColor"] = {c.r, c.g, c.b};
    }
    j["sendEnabled"] = isSendEnabled();
    j["sending"] = sending_;
    j["failure"] = failureMessage();
    j["hasPicture"] = attachedView_ && attachedView_->visible();
    nlohmann::json buttons = nlohmann::json::object();
    for (const auto& [name, r] : buttonRects()) buttons[name] = {r.origin.x, r.origin.y, r.size.width, r.size.height};
    j["buttons"] = buttons;
    return j;
}

// ---- touches -------------------------------------------------------------------------------------

void TWViewController::registerWithTouchDispatcher() {
    // Lower numbers hear touches first, so the card's own buttons, which sit in an alert menu,
    // come just before this layer.
    QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(
        this, HXAlertMenu::kTouchPriority + 1, true);
}

// Takes every touch the buttons did not, and swallowing then keeps it from whatever lies behind
// the composer.
bool TWViewController::touchBeganWithEvent(QKTouch*, QKEvent*) { return true; }

void TWViewController::onExit() {
    // The scene may be left without closing the composer, and typed text must not go on arriving
    // here.
    TextInput::resignFirstResponder(this);
    QKLayer::onExit();
}
