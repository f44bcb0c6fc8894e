#include "ui/HXAlertView.h"

#include <algorithm>

#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKLabelBMFont.h"
#include "engine/QKSprite.h"
#include "engine/QKTouchDispatcher.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXAlertView, QKLayer);

namespace {
constexpr int kPanelTag = 1;
constexpr int kOkTag = 2;
constexpr int kCancelTag = 3;
constexpr const char* kTextFont = "messageFont20.fnt";
std::vector<HXAlertView*> gShown;

// The text broken at spaces into lines of at most `width` characters.
std::string wrapped(const std::string& text, size_t width) {
    std::string out, line, word;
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
}  // namespace

Ptr<HXAlertView> HXAlertView::alertWithName(const std::string& name) {
    Dictionary* alerts = QKFileCache::sharedFileCache()->dictionaryWithFile(kAlertsFile);
    Dictionary* entry = alerts ? alerts->objectForKey(name).dictionary() : nullptr;
    if (!entry) {
        QKLog("no pop-up named %s in %s", name.c_str(), kAlertsFile);
        return nullptr;
    }
    const std::string cls = entry->stringValueForKeyDefaultValue("ClassName", "HXAlertView");
    Ptr<HXAlertView> alert = createObjectOfClass<HXAlertView>(cls);
    if (!alert) {
        QKLog("pop-up %s names the class %s, which is no pop-up", name.c_str(), cls.c_str());
        alert = make<HXAlertView>();
    }
    if (!alert->initWithNameDictionary(name, entry)) return nullptr;
    return alert;
}

HXAlertView::HXAlertView() = default;
HXAlertView::~HXAlertView() = default;

bool HXAlertView::initWithNameDictionary(const std::string& name, const Dictionary* entry) {
    name_ = name;
    if (entry) {
        title_ = entry->stringValueForKeyDefaultValue("Title", "");
        message_ = entry->stringValueForKeyDefaultValue("Message", "");
        okButton_ = entry->stringValueForKeyDefaultValue("OkButton", "");
        cancelButton_ = entry->stringValueForKeyDefaultValue("CancelButton", "");
    }
    buildContent();
    setIsTouchEnabled(true);
    return true;
}

void HXAlertView::buildContent() {
    if (!QKDirector::hasDirector()) return;
    const Point c = QKDirector::sharedDirector()->winCenter();
    const float s = qkContentScaleFactor();
    if (Ptr<QKSprite> panel = QKSprite::spriteWithFile("AlertPanel.png")) {
        panel->setPosition(c);
        addChildZTag(panel.get(), 0, kPanelTag);
    }
    if (!title_.empty())
        if (Ptr<QKLabelBMFont> title = QKLabelBMFont::labelWithStringFntFile(wrapped(title_, 24), kTextFont)) {
            title->setScale(0.75f);
            title->setPosition(Point(c.x, c.y + 44 * s));
            addChildZ(title.get(), 1);
        }
    if (!message_.empty())
        if (Ptr<QKLabelBMFont> message = QKLabelBMFont::labelWithStringFntFile(wrapped(message_, 40), kTextFont)) {
            message->setScale(0.55f);
            message->setPosition(Point(c.x, c.y + 8 * s));
            addChildZ(message.get(), 1);
        }
    const bool two = !okButton_.empty() && !cancelButton_.empty();
    if (!okButton_.empty())
        if (Ptr<QKSprite> ok = QKSprite::spriteWithFile("AlertOkButton.png")) {
            ok->setPosition(Point(c.x + (two ? 60 * s : 0), c.y - 45 * s));
            addChildZTag(ok.get(), 1, kOkTag);
        }
    if (!cancelButton_.empty())
        if (Ptr<QKSprite> cancel = QKSprite::spriteWithFile("AlertCancelButton.png")) {
            cancel->setPosition(Point(c.x - (two ? 60 * s : 0), c.y - 45 * s));
            addChildZTag(cancel.get(), 1, kCancelTag);
        }
}

HXAlertViewDelegate* HXAlertView::delegate() const {
    if (delegateIsObject_ && !delegateObject_.lock()) return nullptr;
    return delegate_;
}

void HXAlertView::setDelegate(HXAlertViewDelegate* delegate) {
    delegate_ = delegate;
    auto* object = dynamic_cast<Object*>(delegate);
    delegateIsObject_ = object != nullptr;
    delegateObject_ = object;
}

bool HXAlertView::dismissWithButtonIndex(int buttonIndex) {
    Ptr<HXAlertView> self(this);
    HXAlertViewDelegate* d = delegate();
    if (d && !d->alertViewWillDismissWithButtonIndexForKey(this, buttonIndex, name_)) return false;
    removeFromParentAndCleanup(true);
    if ((d = delegate())) d->alertViewDidDismissWithButtonIndex(this, buttonIndex);
    return true;
}

std::vector<HXAlertView*> HXAlertView::shownAlerts() { return gShown; }

void HXAlertView::onEnter() {
    QKLayer::onEnter();
    gShown.push_back(this);
}

void HXAlertView::onExit() {
    gShown.erase(std::remove(gShown.begin(), gShown.end(), this), gShown.end());
    QKLayer::onExit();
}

void HXAlertView::registerWithTouchDispatcher() {
    // Above the field and the menus, and nothing under the pop-up gets the touch.
    QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(this, -500, true);
}

bool HXAlertView::touchBeganWithEvent(QKTouch*, QKEvent*) { return true; }

void HXAlertView::touchEndedWithEvent(QKTouch* touch, QKEvent*) {
    const Point p = QKDirector::sharedDirector()->convertToGL(touch->locationInView());
    for (int tag : {kOkTag, kCancelTag}) {
        QKNode* button = getChildByTag(tag);
        if (button && button->boundingBox().containsPoint(p)) {
            dismissWithButtonIndex(tag == kOkTag ? kOkButtonIndex : kCancelButtonIndex);
            return;
        }
    }
}
