/*
 * Draws a system alert as a tree of nodes and turns a tap on one of its buttons into the alert's
 * answer. The presenter builds a view for the alert, puts it on the running scene and moves it,
 * through a scheduled block, when another scene takes over. The view lays itself out once in
 * initWithAlert, filling buttonRects_ and buttonLayers_ in button order, so that one index serves
 * hit testing, highlighting and the answer. It listens for touches only between onEnter and
 * onExit, and a completed tap is passed to SystemAlertCenter.
 */
#include "engine/QKSystemAlertView.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "engine/QKColorLayer.h"
#include "engine/QKDirector.h"
#include "engine/QKScene.h"
#include "engine/QKScheduler.h"
#include "engine/QKSprite.h"
#include "engine/QKTexture2D.h"
#include "platform/Log.h"

namespace {
// Sizes in points; multiplied by the content scale.
constexpr float kBoxWidth = 280, kPadding = 16, kGap = 6, kButtonHeight = 44, kTitleSize = 17, kMessageSize = 13.5f;
constexpr float kOutline = 2;
constexpr qkColor4B kDim{0, 0, 0, 120};
constexpr qkColor4B kOutlineColor{26, 26, 26, 255};
constexpr qkColor4B kBoxColor{244, 244, 240, 255};
constexpr qkColor4B kButtonColor{226, 233, 244, 255};
constexpr qkColor3B kButtonPressed{190, 204, 228};
constexpr qkColor3B kTextColor{26, 26, 26};
constexpr qkColor3B kButtonTextColor{20, 86, 190};

// The disk is looked at once, on the first call, and the choice kept. Without the bold file the
// regular choice serves both weights; without the regular file a font name stands in for the path.
const std::string& fontPath(bool bold) {
    static const std::string regular = [] {
        const char* p = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        return std::filesystem::exists(p) ? std::string(p) : std::string("SystemAlertFont");
    }();
    static const std::string heavy = [] {
        const char* p = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        return std::filesystem::exists(p) ? std::string(p) : regular;
    }();
    return bold ? heavy : regular;
}

// Measures by rendering the text into a throwaway texture, so each call costs a whole text
// rendering. A failed rendering gives 0, which wrapped() takes as fitting.
float textWidth(const std::string& text, const std::string& font, float size) {
    if (text.empty()) return 0;
    Ptr<QKTexture2D> t = make<QKTexture2D>();
    return t->initWithStringFontNameFontSize(text, font, size) ? t->contentSize().width : 0;
}

// The text broken at spaces into lines no wider than the width (a single long word
// keeps its own line), paragraphs kept.
std::string wrapped(const std::string& text, const std::string& font, float size, float width) {
    std::string out;
    std::istringstream paragraphs(text);
    std::string paragraph;
    bool firstParagraph = true;
    while (std::getline(paragraphs, paragraph)) {
        // The break goes between paragraphs, so an empty paragraph survives as a blank line.
        if (!firstParagraph) out += '\n';
        firstParagraph = false;
        std::istringstream words(paragraph);
        std::string word, line;
        // Reading by words takes any run of spaces or tabs as one gap, which comes out as a single
        // space.
        while (words >> word) {
            std::string candidate = line.empty() ? word : line + " " + word;
            // With a width of 100, "one two" at 70 stays on the line, while "one two three" at 120
            // sends "three" to the next. An empty line takes its word unmeasured, so an overlong
            // word puts no blank line before itself.
            if (line.empty() || textWidth(candidate, font, size) <= width) {
                line = candidate;
            } else {
                out += line + '\n';
                line = word;
            }
        }
        out += line;
    }
    return out;
}

// A centred text sprite no wider than the width (scaled down if a word is longer).
Ptr<QKSprite> textSprite(const std::string& text, bool bold, float size, float width, qkColor3B color) {
    std::string lines = wrapped(text, fontPath(bold), size, width);
    // Text of nothing but blanks gives null, which the layout treats as no text and gives no room.
    if (lines.find_first_not_of(" \n") == std::string::npos) return nullptr;
    Ptr<QKTexture2D> t = make<QKTexture2D>();
    if (!t->initWithStringFontNameFontSize(lines, fontPath(bold), size)) return nullptr;
    Ptr<QKSprite> s = QKSprite::spriteWithTexture(t.get());
    if (!s) return nullptr;
    s->setColor(color);
    float w = t->contentSize().width;
    if (w > width && w > 0) s->setScale(width / w);
    return s;
}

// The content size does not include the scale set for overlong words, so it is multiplied in here.
float heightOf(QKSprite* s) { return s ? s->contentSize().height * s->scaleY() : 0; }
}  // namespace

Ptr<QKSystemAlertView> QKSystemAlertView::viewWithAlert(SystemAlert* alert) {
    Ptr<QKSystemAlertView> v = make<QKSystemAlertView>();
    if (!v->initWithAlert(alert)) return nullptr;
    return v;
}

bool QKSystemAlertView::initWithAlert(SystemAlert* alert) {
    if (!alert) return false;
    alert_ = alert;
    QKDirector* d = QKDirector::sharedDirector();
    const Size win = d->winSize();
    const float s = std::max(1.0f, d->contentScaleFactor());
    setContentSize(win);

    addChild(QKColorLayer::layerWithColor(kDim).get());

    // At scale 1 a window 320 wide gives min(280, 288) = 280 and leaves 248 for the text; one 300
    // wide narrows the box to 268.
    const float boxW = std::min(kBoxWidth * s, win.width - 2 * kPadding * s);
    const float inner = boxW - 2 * kPadding * s;
    Ptr<QKSprite> title = textSprite(alert->title(), true, kTitleSize * s, inner, kTextColor);
    Ptr<QKSprite> message = textSprite(alert->message(), false, kMessageSize * s, inner, kTextColor);

    const int n = alert->numberOfButtons();
    const bool sideBySide = n == 2;
    // Two buttons share one row, and any other number takes a row each: three at scale 1 add 132
    // to the height.
    const int rows = sideBySide ? 1 : n;
    const float buttonH = kButtonHeight * s;
    // The gap counts only when both texts exist.
    const float textH = heightOf(title.get()) + (title && message ? kGap * s : 0) + heightOf(message.get());
    const float boxH = std::min(win.height - 2 * kPadding * s, 2 * kPadding * s + textH + rows * buttonH);
    const Point origin((win.width - boxW) / 2, (win.height - boxH) / 2);

    const float o = kOutline * s;
    // A larger layer behind the box, added before it so that only a rim of width o is left
    // showing.
    Ptr<QKColorLayer> outline = QKColorLayer::layerWithColorWidthHeight(kOutlineColor, boxW + 2 * o, boxH + 2 * o);
    outline->setPosition(Point(origin.x - o, origin.y - o));
    addChild(outline.get());
    Ptr<QKColorLayer> box = QKColorLayer::layerWithColorWidthHeight(kBoxColor, boxW, boxH);
    box->setPosition(origin);
    addChild(box.get());

    // y grows upward, so top starts under the upper padding and is lowered past the title before
    // the message is placed.
    float top = origin.y + boxH - kPadding * s;
    if (title) {
        title->setPosition(Point(win.width / 2, top - heightOf(title.get()) / 2));
        addChild(title.get());
        top -= heightOf(title.get()) + kGap * s;
    }
    if (message) {
        message->setPosition(Point(win.width / 2, top - heightOf(message.get()) / 2));
        addChild(message.get());
    }

    // Buttons along the bottom of the box: two side by side, otherwise one per row with
    // the cancel button (index 0) at the bottom, as the phone lays them out.
    const float line = std::max(1.0f, s);
    for (int i = 0; i < n; ++i) {
        Rect r;
        if (sideBySide) {
            float w = boxW / 2;
            r = Rect(origin.x + w * static_cast<float>(i), origin.y, w, buttonH);
        } else {
            // With three buttons and cancel at index 0, button 0 gets row 0 at the bottom. With
            // any other cancel index the order is turned round: button 0 gets row 2 at the top and
            // button 2 the bottom.
            int row = alert->cancelButtonIndex() == 0 ? i : n - 1 - i;  // row 0 is the bottom one
            r = Rect(origin.x, origin.y + buttonH * static_cast<float>(row), boxW, buttonH);
        }
        // The rectangle for touches keeps its full size, so a touch in the gap between two faces
        // still finds a button.
        buttonRects_.push_back(r);
        // The button face, inset by a hairline so the box shows between buttons.
        Ptr<QKColorLayer> face = QKColorLayer::layerWithColorWidthHeight(kButtonColor, r.size.width - line,
                                                                         r.size.height - line);
        face->setPosition(Point(r.origin.x + line / 2, r.origin.y + line / 2));
        addChild(face.get());
        buttonLayers_.push_back(face);
        const std::string& label = alert->buttonTitles()[static_cast<size_t>(i)];
        bool bold = i == alert->cancelButtonIndex();
        // A blank label leaves the button without text, but it can still be pressed.
        if (Ptr<QKSprite> t = textSprite(label, bold, kMessageSize * 1.2f * s, r.size.width - kPadding * s, kButtonTextColor)) {
            t->setPosition(Point(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2));
            addChild(t.get());
        }
    }
    return true;
}

int QKSystemAlertView::buttonIndexAtPoint(Point p) const {
    for (size_t i = 0; i < buttonRects_.size(); ++i) {
        const Rect& r = buttonRects_[i];
        // The left and bottom edges belong to the button and the right and top ones do not, so a
        // point on a shared edge finds exactly one of two neighbours.
        if (p.x >= r.origin.x && p.x < r.origin.x + r.size.width && p.y >= r.origin.y && p.y < r.origin.y + r.size.height)
            return static_cast<int>(i);
    }
    return -1;
}

Point QKSystemAlertView::buttonCenter(int index) const {
    // A bad index gives (0, 0), which does not by itself tell the caller that there was no such
    // button.
    if (index < 0 || index >= static_cast<int>(buttonRects_.size())) return Point();
    const Rect& r = buttonRects_[static_cast<size_t>(index)];
    return Point(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
}

void QKSystemAlertView::onEnter() {
    QKNode::onEnter();
    // Swallowing keeps the touches claimed here from the other delegates; onExit must undo this
    // registration.
    QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(this, kTouchPriority, true);
}

void QKSystemAlertView::onExit() {
    QKTouchDispatcher::sharedDispatcher()->removeDelegate(this);
    // A move to another scene can come in the middle of a press. The press is forgotten, as a
    // pressedTouch_ left set would make touchBeganWithEvent ignore later fingers.
    highlight(-1);
    pressed_ = -1;
    pressedTouch_ = -1;
    QKNode::onExit();
}

Point QKSystemAlertView::touchPoint(QKTouch* touch) const {
    return QKDirector::sharedDirector()->convertToGL(touch->locationInView());
}

void QKSystemAlertView::highlight(int index) {
    for (size_t i = 0; i < buttonLayers_.size(); ++i) {
        bool on = static_cast<int>(i) == index;
        // The tint takes three channels, so the resting colour is kButtonColor without its alpha.
        // An index of -1 matches no layer and puts all of them back to rest.
        buttonLayers_[i]->setColor(on ? kButtonPressed : qkColor3B{kButtonColor.r, kButtonColor.g, kButtonColor.b});
    }
}

// Every touch is the alert's while it is up (the game under it hears none).
bool QKSystemAlertView::touchBeganWithEvent(QKTouch* touch, QKEvent*) {
    // Only the first finger is followed. It is remembered even when it lands off the buttons, with
    // pressed_ at -1, so sliding onto a button later does not press it.
    if (pressedTouch_ < 0) {
        pressedTouch_ = touch->touchId();
        pressed_ = buttonIndexAtPoint(touchPoint(touch));
        highlight(pressed_);
    }
    return true;
}

void QKSystemAlertView::touchMovedWithEvent(QKTouch* touch, QKEvent*) {
    if (touch->touchId() != pressedTouch_) return;
    // Sliding off the button takes the highlight away and sliding back restores it; a different
    // button never takes over the press.
    highlight(buttonIndexAtPoint(touchPoint(touch)) == pressed_ ? pressed_ : -1);
}

void QKSystemAlertView::touchEndedWithEvent(QKTouch* touch, QKEvent*) {
    if (touch->touchId() != pressedTouch_) return;
    int index = buttonIndexAtPoint(touchPoint(touch)) == pressed_ ? pressed_ : -1;
    // The press is cleared before the answer is given, since answering may remove this view or
    // bring up another alert.
    pressedTouch_ = -1;
    pressed_ = -1;
    highlight(-1);
    if (index < 0) return;
    Ptr<QKSystemAlertView> keep(this);  // answering takes the view off the scene
    // An alert that is no longer the current one gets no answer from this tap.
    if (SystemAlertCenter::shared().currentAlert() == alert_.get()) SystemAlertCenter::shared().answerCurrentAlert(index);
}

// Ends the press as a lifted finger does, but without answering.
void QKSystemAlertView::touchCancelledWithEvent(QKTouch* touch, QKEvent*) {
    if (touch->touchId() != pressedTouch_) return;
    pressedTouch_ = -1;
    pressed_ = -1;
    highlight(-1);
}

// ---- presenter ---------------------------------------------------------------------

QKSystemAlertPresenter* QKSystemAlertPresenter::sharedPresenter() {
    static Ptr<QKSystemAlertPresenter> presenter = make<QKSystemAlertPresenter>();
    return presenter.get();
}

void QKSystemAlertPresenter::presentAlert(SystemAlert* alert) {
    // The earlier view and its scheduled block go first, so there is one of each at most.
    if (view_) dismissAlert(view_->alert());
    if (!QKDirector::hasDirector()) return;  // nothing can draw yet; the alert still waits for its answer
    view_ = QKSystemAlertView::viewWithAlert(alert);
    if (!view_) return;
    // Attached at once, so the alert need not wait for the scheduler's first run of the block.
    attachToRunningScene();
    // A scene switch while the alert is up leaves the view behind: follow the running scene.
    QKScheduler::sharedScheduler()->scheduleBlockForKeyTargetIntervalPaused(
        "followRunningScene", this, 0, false, [this](float) { attachToRunningScene(); });
}

void QKSystemAlertPresenter::dismissAlert(SystemAlert* alert) {
    // A call for an alert other than the one shown changes nothing.
    if (!view_ || view_->alert() != alert) return;
    QKScheduler::sharedScheduler()->unscheduleBlockForKeyTarget("followRunningScene", this);
    // view_ is emptied before the removal, so attachToRunningScene finds nothing to put back.
    Ptr<QKSystemAlertView> v = std::move(view_);
    if (v->parent()) v->removeFromParentAndCleanup(true);
}

void QKSystemAlertPresenter::attachToRunningScene() {
    if (!view_ || !QKDirector::hasDirector()) return;
    QKScene* scene = QKDirector::sharedDirector()->runningScene();
    if (!scene || view_->parent() == scene) return;
    Ptr<QKSystemAlertView> keep = view_;
    // No cleanup, because the same view goes on living in the next scene.
    if (view_->parent()) view_->removeFromParentAndCleanup(false);
    scene->addChildZ(view_.get(), QKSystemAlertView::kZOrder);
}
