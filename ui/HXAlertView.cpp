/*
 * Builds a pop-up from a dictionary entry, drops it onto the stage and takes it away once a
 * button's answer allows it. The factories look up the entry, check its class and hand both to a
 * creator; the init then builds panel, texts and menu and schedules the drop. A tap goes through
 * dismissWithButtonIndex to the delegate, and a yes leads to dismiss, the lift animation and, as
 * its last step, removal from the parent. The flag leaving_ ties these steps together: once it is
 * set, no new drop and no second dismissal can start.
 */
#include "ui/HXAlertView.h"

#include <algorithm>

#include "audio/HXAudioPlayer.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKLabelBMFont.h"
#include "engine/QKMenuItemSprite.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"
#include "ui/HXAlertMenu.h"
#include "ui/HXWidgetDump.h"
#include "ui/HXWindow.h"

// An entry's "ClassName" is turned into an object through this registration, and the parent named
// here is what the isKindOf check in alertWithNameAndCreator relies on, so a new kind of alert
// needs such a line too.
GRUMBO_REGISTER_CLASS(HXAlertView, HXModalLayer);

namespace {
constexpr const char* kTextFont = "messageFont20.fnt";
// The panel and buttons of entries written in text form.
constexpr const char* kTextPanel = "AlertPanel.png";
constexpr const char* kTextOkButton = "AlertOkButton.png";
constexpr const char* kTextCancelButton = "AlertCancelButton.png";
constexpr float kTextIconScale = 0.75f;
constexpr float kTextCaptionScale = 0.6f;
constexpr float kTextCaptionGap = 4;      // points at scale 1, between the icon and its caption
constexpr float kTextButtonWidth = 110;   // points at scale 1: the most a button takes of the panel
// Filled in onEnter and emptied in onExit, so it holds alerts that are on stage, not those that
// were merely built.
HXOnStageList<HXAlertView> gShownAlerts;

// The text broken at spaces into lines of at most `width` characters.
std::string wrapped(const std::string& text, size_t width) {
    std::string out, line, word;
    // Moves the finished word to the current line, starting a new line first when it would not
    // fit. With width 10, "skip this mission" gives "skip this" (9), and "mission" would make 17,
    // so it goes to the next line. A word longer than the width is never split, and a run of
    // spaces counts as one because an empty word is ignored.
    auto flush = [&] {
        if (word.empty()) return;
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += (out.empty() ? "" : "\n") + line;
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        word.clear();
    };
    for (char c : text) {
        if (c == ' ') flush();
        else word += c;
    }
    flush();
    if (!line.empty()) out += (out.empty() ? "" : "\n") + line;
    return out;
}

// Whether the name is a picture: a frame of a loaded sheet, or an image file by its name. Text that
// names neither (a title, a message) is not looked up as a file.
bool isFrameName(const std::string& name) {
    if (name.empty()) return false;
    QKSpriteFrameCache* frames = QKSpriteFrameCache::sharedSpriteFrameCache();
    // The loaded sheets are asked first, whatever the name looks like. The lookup that may reach
    // for a file runs only for a name with a picture suffix, compared in lower case, so a title
    // such as "Well done." stops at the suffix test.
    if (frames->cachedSpriteFrameByName(name)) return true;
    const size_t dot = name.rfind('.');
    const std::string suffix = dot == std::string::npos ? "" : name.substr(dot);
    return (suffix == ".png" || suffix == ".jpg" || suffix == ".jpeg") && frames->spriteFrameByName(name) != nullptr;
}

// A sprite of a sheet frame, else of an image file; null (logged by the engine) when neither exists.
Ptr<QKSprite> partSprite(const std::string& name) {
    if (name.empty()) return nullptr;
    if (isFrameName(name)) return QKSprite::spriteWithSpriteFrameName(name);
    return QKSprite::spriteWithFile(name);
}

Point winCenter() { return hxWinCenter(); }
}  // namespace

Ptr<Dictionary> HXAlertView::definitionForName(const std::string& name) {
    Ptr<Dictionary> alerts = QKFileCache::sharedFileCache()->dictionaryWithFile(kAlertsFile);
    if (!alerts) return nullptr;
    // The returned pointer holds its own reference, so the entry stays valid after the dictionary
    // of the whole file is let go here.
    return Ptr<Dictionary>(alerts->objectForKey(name).dictionary());
}

Ptr<HXAlertView> HXAlertView::alertWithName(const std::string& name) {
    return alertWithNameAndCreator(name, [](const std::string& cls, const std::string& n, const Dictionary* def) {
        // The class was already checked by alertWithNameAndCreator. A failed init gives null as
        // well, so a half-built alert never reaches the caller.
        Ptr<HXAlertView> alert = createObjectOfClass<HXAlertView>(cls);
        if (!alert || !alert->initWithAlertNameAndDefinition(n, def)) return Ptr<HXAlertView>();
        return alert;
    });
}

// Does not call init itself: making and initialising the alert is left to the creator, which may
// therefore build it in its own way. The definition it receives is a plain pointer kept alive by
// the local entry, so a creator that needs it later must take a reference. An empty creator gives
// null.
Ptr<HXAlertView> HXAlertView::alertWithNameAndCreator(const std::string& name, const Creator& creator) {
    Ptr<Dictionary> entry = definitionForName(name);
    if (!entry) {
        // Nothing is shown: an empty alert would take every touch with no button to close it.
        QKLog("no alert named %s in %s: nothing shown", name.c_str(), kAlertsFile);
        return nullptr;
    }
    const std::string cls = entry->stringValueForKeyDefaultValue("ClassName", "HXAlertView");
    if (!ClassRegistry::shared().isKindOf(cls, "HXAlertView")) {
        QKLog("alert %s names the class %s, which is no alert: nothing shown", name.c_str(), cls.c_str());
        return nullptr;
    }
    return creator ? creator(cls, name, entry.get()) : nullptr;
}

HXAlertView::HXAlertView() = default;
HXAlertView::~HXAlertView() = default;

float HXAlertView::buttonsX() const { return 4.2f * HXPTMRatio; }
float HXAlertView::buttonsY() const { return -4.25f * HXPTMRatio; }

// A button without a partner stands in the middle (x 0); a pair stands at plus and minus buttonsX.
// The result is right only after both buttons have been made. The offsets are virtual, so a
// subclass moves the buttons by overriding buttonsX or buttonsY alone.
Point HXAlertView::okButtonPos() const { return Point(cancelButton_ ? buttonsX() : 0, buttonsY()); }
Point HXAlertView::cancelButtonPos() const { return Point(okButton_ ? -buttonsX() : 0, buttonsY()); }

void HXAlertView::addTextPart(const std::string& text, float y, float scale, size_t width) {
    if (text.empty()) return;
    if (Ptr<QKLabelBMFont> label = QKLabelBMFont::labelWithStringFntFile(wrapped(text, width), kTextFont)) {
        label->setScale(scale);
        label->setPosition(Point(winCenter().x, y));
        addChildZ(label.get(), 3);
    }
}

// The face of a text-form button: its round icon (smaller than the sprite alerts' buttons) and
// the caption to the right of it, both inside the face, so that the caption never crosses the
// icon and a tap on either presses the button. Two faces share the panel's width, so a long
// caption is made smaller.
Ptr<QKNode> HXAlertView::textButtonFace(const std::string& caption, bool ok, bool pressed, TextButton* parts) {
    Ptr<QKSprite> icon = partSprite(ok ? kTextOkButton : kTextCancelButton);
    if (!icon) return nullptr;
    const float s = qkContentScaleFactor();
    icon->setScale(kTextIconScale);
    if (pressed) icon->setColor(qkColor3B{200, 200, 200});
    const Size iconSize(icon->contentSize().width * kTextIconScale, icon->contentSize().height * kTextIconScale);
    Ptr<QKNode> face = QKNode::node();
    icon->setPosition(Point(iconSize.width / 2, iconSize.height / 2));
    face->addChild(icon.get());
    float width = iconSize.width;
    if (Ptr<QKLabelBMFont> label = QKLabelBMFont::labelWithStringFntFile(caption, kTextFont)) {
        // The room is what the button's share of the panel leaves beside the icon. At content
        // scale 1 with an icon drawn 30 wide it is 110 - 30 - 4 = 76. A caption 200 wide would
        // take 120 at scale 0.6, so its scale becomes 0.6 * 76 / 120 = 0.38, which fills the 76
        // exactly. A caption that fits keeps 0.6.
        const float room = kTextButtonWidth * s - iconSize.width - kTextCaptionGap * s;
        const float natural = label->contentSize().width * kTextCaptionScale;
        const float scale = natural > room && natural > 0 ? kTextCaptionScale * room / natural : kTextCaptionScale;
        label->setScale(scale);
        label->setAnchorPoint(Point(0, 0.5f));
        label->setPosition(Point(iconSize.width + kTextCaptionGap * s, iconSize.height / 2));
        if (pressed) label->setColor(qkColor3B{200, 200, 200});
        face->addChildZ(label.get(), 1);
        width = iconSize.width + kTextCaptionGap * s + label->contentSize().width * scale;
        if (parts) parts->caption = label;
    }
    // The face is sized to icon and caption together, since the menu item made from it should take
    // taps on both.
    face->setContentSize(Size(width, iconSize.height));
    if (parts) parts->icon = icon;
    return face;
}

// Accepts two forms of entry: an array of frame names or a caption string. For another kind of
// value, or when the normal picture cannot be made, it returns null, and the alert is then laid
// out as if that button had not been named.
Ptr<QKMenuItemSprite> HXAlertView::makeButton(const Value& entry, bool ok) {
    const SEL_CallFuncO action =
        ok ? callfuncO_selector(HXAlertView::okButtonTapped) : callfuncO_selector(HXAlertView::cancelButtonTapped);
    Ptr<QKNode> normal, pressed;
    if (const Array* frames = entry.array()) {
        const std::string first = frames->at(0).str();
        const std::string second = frames->at(1).str();
        // With an empty first name both sprites stay null and the item has no picture of its own;
        // HXBloodVesionUpdateAd gives such an item its size. An empty second name reuses the first
        // picture for the pressed state.
        if (!first.empty()) {
            normal = partSprite(first);
            pressed = partSprite(second.empty() ? first : second);
            if (!normal) return nullptr;
        }
    } else if (entry.isString()) {
        // A labelled button of the text form: the round icon with its caption beside it.
        TextButton& parts = textButtons_[ok ? 0 : 1];
        // Only the normal face reports its icon and caption to textButtons_; the pressed face
        // passes null so that it does not overwrite them.
        normal = textButtonFace(entry.str(), ok, false, &parts);
        pressed = textButtonFace(entry.str(), ok, true, nullptr);
        if (!normal) return nullptr;
    } else {
        return nullptr;
    }
    Ptr<QKMenuItemSprite> item =
        QKMenuItemSprite::itemFromNormalSpriteSelectedSpriteTargetSelector(normal.get(), pressed.get(), this, action);
    return item;
}

bool HXAlertView::initWithAlertNameAndDefinition(const std::string& name, const Dictionary* definition) {
    setIsTouchEnabled(true);
    alertKey_ = name;
    // A null definition is replaced by an empty dictionary, so the lookups below need no null
    // checks and simply find their defaults.
    Ptr<Dictionary> empty = Dictionary::create();
    const Dictionary* def = definition ? definition : empty.get();
    const Size win = hxWinSize();
    const Point c = winCenter();
    const float s = qkContentScaleFactor();

    // Entries in text form name no frames: a panel of the notepad's paper with the text on it.
    const bool textForm = !def->objectForKey("Background").isString() &&
                          (def->objectForKey("Message").isString() || def->objectForKey("OkButton").isString() ||
                           def->objectForKey("CancelButton").isString());
    const std::string background = textForm ? kTextPanel : def->stringValueForKeyDefaultValue("Background", "");
    if ((alertBackground_ = partSprite(background))) {
        alertBackground_->setPosition(c);
        addChildZ(alertBackground_.get(), 1);
    }
    const std::string title = def->stringValueForKeyDefaultValue("Title", "");
    const std::string text = def->stringValueForKeyDefaultValue("Text", "");
    const std::string artName = def->stringValueForKeyDefaultValue("Art", "");
    // A picture title is added without a position, and so are the art and text sprites below;
    // placing them is up to the subclass, as HXAlertWarning does with backTitle_. A title that is
    // no picture becomes a line of text placed here.
    if (isFrameName(title)) {
        backTitle_ = QKSprite::spriteWithSpriteFrameName(title);
        addChildZ(backTitle_.get(), 4);
    } else {
        addTextPart(title, c.y + 44 * s, 0.75f, 24);
    }
    if ((art_ = isFrameName(artName) ? QKSprite::spriteWithSpriteFrameName(artName) : nullptr))
        addChildZ(art_.get(), 2);
    if (isFrameName(text)) {
        textSprite_ = QKSprite::spriteWithSpriteFrameName(text);
        addChildZ(textSprite_.get(), 3);
    } else {
        addTextPart(text, c.y + 8 * s, 0.55f, 40);
    }
    addTextPart(def->stringValueForKeyDefaultValue("Message", ""), c.y + 8 * s, 0.55f, 40);

    const float bh = alertBackground_ ? alertBackground_->contentSize().height : 0;
    // This lifts the layer by just enough to put a centred panel above the window. With a window
    // 320 high and a panel of 200 it is 320 - 60 = 260: the panel's lower edge, at 60 when at
    // rest, starts at 320.
    setInitialAlertHeight(win.height - (win.height - bh) / 2);

    // The buttons: "Buttons" holds frame pairs; the text form names them by their titles.
    Value okEntry, cancelEntry;
    // A "Buttons" dictionary takes precedence; the entry's own OkButton and CancelButton are read
    // only without one. A key that is absent leaves a null value and so no button.
    if (const Dictionary* buttons = def->objectForKey("Buttons").dictionary()) {
        okEntry = buttons->objectForKey("OkButton");
        cancelEntry = buttons->objectForKey("CancelButton");
    } else {
        okEntry = def->objectForKey("OkButton");
        cancelEntry = def->objectForKey("CancelButton");
    }
    menu_ = HXAlertMenu::menu();
    // The menu stays deaf while the alert waits above the screen; runShowAnimation turns it on.
    menu_->setIsTouchEnabled(false);
    // Both buttons are made before either is placed, because each position depends on whether the
    // other one exists.
    okButton_ = okEntry.isNull() ? nullptr : makeButton(okEntry, true);
    cancelButton_ = cancelEntry.isNull() ? nullptr : makeButton(cancelEntry, false);
    if (okButton_) menu_->addChild(okButton_.get());
    if (cancelButton_) menu_->addChild(cancelButton_.get());
    const Point textButtons(60 * s, -45 * s);
    if (okButton_)
        okButton_->setPosition(textForm ? Point(cancelButton_ ? textButtons.x : 0, textButtons.y) : okButtonPos());
    if (cancelButton_)
        cancelButton_->setPosition(textForm ? Point(okButton_ ? -textButtons.x : 0, textButtons.y) : cancelButtonPos());
    addChildZ(menu_.get(), 2);

    // The drop starts from the scheduler, not from init, which leaves the caller time to set the
    // delegate and a subclass time to finish its layout. dismiss cancels this call if it comes
    // first.
    runSelectorAfterDelay(this, callfunc_selector(HXAlertView::runShowAnimation), 0.1f);
    return true;
}

// Also moves the layer there at once, so a subclass that shifts or resizes its panel can call this
// again at the end of its init.
void HXAlertView::setInitialAlertHeight(float y) {
    initialAlertHeight_ = y;
    setPosition(Point(0, y));
}

HXAlertViewDelegate* HXAlertView::delegate() const {
    // For a delegate that is a counted object the weak pointer tells whether it still lives, and a
    // dead one reads as null. For any other delegate there is no such check: its owner must call
    // setDelegate with null before it goes away.
    if (delegateIsObject_ && !delegateObject_.lock()) return nullptr;
    return delegate_;
}

void HXAlertView::setDelegate(HXAlertViewDelegate* delegate) {
    delegate_ = delegate;
    auto* object = dynamic_cast<Object*>(delegate);
    delegateIsObject_ = object != nullptr;
    delegateObject_ = object;
}

void HXAlertView::runShowAnimation() {
    if (leaving_) return;
    const float P = HXPTMRatio;
    // Buttons work from the start of the drop, so an alert can be dismissed before appeared_ is
    // set.
    if (menu_) menu_->setIsTouchEnabled(true);
    stopAllActions();
    // The layer overshoots to 0.8 units below its place, rebounds to 0.64 above it and settles at
    // 0, in 0.04 + 0.2 + 0.1 + 0.2 = 0.54 s. appearFinished is the last step, so it is not reached
    // when a dismissal stops the sequence midway.
    Ptr<QKFiniteTimeAction> drop = QKSequence::actions(
        {QKMoveTo::actionWithDurationPosition(0.04f, Point(0, initialAlertHeight_ + 0.8f * P)).get(),
         QKEaseIn::actionWithActionRate(QKMoveTo::actionWithDurationPosition(0.2f, Point(0, -0.8f * P)).get(), 2.0f)
             .get(),
         QKMoveTo::actionWithDurationPosition(0.1f, Point(0, 0.64f * P)).get(),
         QKMoveTo::actionWithDurationPosition(0.2f, Point(0, 0)).get(),
         QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXAlertView::appearFinished)).get()});
    runAction(drop.get());
}

void HXAlertView::appearFinished() {
    appeared_ = true;
    if (HXAlertViewDelegate* d = delegate()) d->appearAnimationDidFinishForAlertView(this);
}

void HXAlertView::runHideAnimation() {
    if (menu_) menu_->setIsTouchEnabled(false);
    const float P = HXPTMRatio;
    // Stops a drop that may still be running; otherwise both sequences would move the layer at the
    // same time.
    stopAllActions();
    Ptr<QKFiniteTimeAction> lift =
        QKSequence::actions({QKMoveTo::actionWithDurationPosition(0.07f, Point(0, -0.8f * P)).get(),
                             QKMoveTo::actionWithDurationPosition(0.2f, Point(0, initialAlertHeight_ + 0.8f * P)).get(),
                             QKCallBlock::actionWithBlock([this] {
                                 // Removing stops this very action: only locals are used after it.
                                 Ptr<HXAlertView> self(this);
                                 // Read here, at the end of the lift, so a value set after the
                                 // lift began still counts.
                                 const int button = self->closingButton_;
                                 self->removeFromParentAndCleanup(true);
                                 // The index is -1 when dismiss was called without a button, and
                                 // the delegate is then not told. The delegate is looked up only
                                 // now, so one that died during the lift is passed over.
                                 if (button >= 0)
                                     if (HXAlertViewDelegate* d = self->delegate())
                                         d->alertViewDidDismissWithButtonIndex(self.get(), button);
                             }).get()});
    runAction(lift.get());
}

void HXAlertView::dismiss() {
    if (leaving_) return;
    // Set before anything else, so further taps and calls to dismiss return at once while the
    // alert lifts away.
    leaving_ = true;
    stopSelector(this, callfunc_selector(HXAlertView::runShowAnimation));
    runHideAnimation();
}

bool HXAlertView::dismissWithButtonIndex(int buttonIndex) {
    if (leaving_) return false;
    // Keeps the alert alive through the delegate's answer, in which the delegate may drop its own
    // references to it.
    Ptr<HXAlertView> self(this);
    HXAudioPlayer::sharedPlayer()->playSystemSound(HXAudioPlayer::kButtonClickSound);
    HXAlertViewDelegate* d = delegate();
    // The click has already sounded, also when the answer is no. Without a delegate the answer
    // counts as no, so the buttons leave the alert open and only dismiss closes it.
    if (!d || !d->alertViewWillDismissWithButtonIndexForKey(this, buttonIndex, alertKey_)) return false;
    // Stored before dismiss, since the last step of the lift reads it to report the button.
    closingButton_ = buttonIndex;
    dismiss();
    return true;
}

void HXAlertView::okButtonTapped(Object*) { dismissWithButtonIndex(kOkButtonIndex); }
void HXAlertView::cancelButtonTapped(Object*) { dismissWithButtonIndex(kCancelButtonIndex); }

// The pointers hold no reference; a caller should use them at once and not keep them, as an alert
// may leave the stage on the next frame.
std::vector<HXAlertView*> HXAlertView::shownAlerts() { return gShownAlerts.items(); }

Ptr<Dictionary> HXAlertView::dumpState() {
    Ptr<Dictionary> d = Dictionary::create();
    d->setObjectForKey(alertKey_, "name");
    d->setObjectForKey(className(), "class");
    d->setObjectForKey(position().y, "y");
    d->setObjectForKey(appeared_, "appeared");
    d->setObjectForKey(leaving_, "leaving");
    Ptr<Dictionary> buttons = Dictionary::create();
    if (okButton_) buttons->setObjectForKey(HXWidgetDump::worldRectValue(okButton_.get()), "ok");
    if (cancelButton_) buttons->setObjectForKey(HXWidgetDump::worldRectValue(cancelButton_.get()), "cancel");
    d->setObjectForKey(buttons, "buttons");
    if (alertBackground_) d->setObjectForKey(HXWidgetDump::rectValue(HXWidgetDump::visibleWorldRect(alertBackground_.get())), "panel");
    // A text-form button's round icon and its caption, each where it is drawn.
    Ptr<Dictionary> captions = Dictionary::create();
    const char* names[] = {"ok", "cancel"};
    for (int i = 0; i < 2; ++i) {
        const TextButton& parts = textButtons_[i];
        // Buttons made from frames have no icon and caption stored, so they appear under "buttons"
        // but not under "captions".
        if (!parts.icon || !parts.caption) continue;
        Ptr<Dictionary> c = Dictionary::create();
        c->setObjectForKey(HXWidgetDump::rectValue(HXWidgetDump::visibleWorldRect(parts.icon.get())), "icon");
        c->setObjectForKey(HXWidgetDump::worldRectValue(parts.caption.get()), "caption");
        c->setObjectForKey(parts.caption->string(), "text");
        captions->setObjectForKey(c, names[i]);
    }
    d->setObjectForKey(captions, "captions");
    return d;
}

void HXAlertView::onEnter() {
    HXModalLayer::onEnter();
    gShownAlerts.add(this);
}

void HXAlertView::onExit() {
    // Taken off the list before the base class handles the exit, the reverse of the order in
    // onEnter.
    gShownAlerts.remove(this);
    HXModalLayer::onExit();
}

