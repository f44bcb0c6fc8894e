/*
 * Shows packs as a horizontal strip and turns taps on it into purchases. The derived bank supplies
 * parallel lists of pictures, store IDs and free badges; init creates the scroll view,
 * loadChildren fills it with badges still hidden and touches off, and showStoreButtons later turns
 * touches on and pops the prices in. A tap is matched to a pack by index and goes to itemSelected.
 * The two ways out differ in what they ask of the delegate: back has this bank alone removed,
 * close asks the owner to go as well.
 */
#include "economy/HXBankScrollable.h"

#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKMenu.h"
#include "engine/QKMenuItemSprite.h"
#include "engine/QKScrollViewContainer.h"
#include "platform/ClassRegistry.h"
#include "ui/HXAlertMenu.h"
#include "ui/HXStarsBlickAnimation.h"

GRUMBO_REGISTER_CLASS(HXBankScrollable, HXBankBase);

HXBankScrollable::HXBankScrollable() = default;
HXBankScrollable::~HXBankScrollable() = default;

namespace {
// A node's rectangle in its parent's coordinates.
Rect frameOf(QKNode* node) {
    // Scale is left out, so this is the node at full size. A 100 by 40 node with anchor (0.5, 0.5)
    // at (200, 100) gives the origin (150, 80).
    const Size size = node->contentSize();
    const Point anchor = node->anchorPoint();
    const Point at = node->position();
    return Rect(at.x - anchor.x * size.width, at.y - anchor.y * size.height, size.width, size.height);
}
}  // namespace

bool HXBankScrollable::init() {
    if (!HXBankBase::init()) return false;
    const Size win = QKDirector::sharedDirector()->winSize();
    const float s = qkContentScaleFactor();
    // 44 on a 960-wide screen, 22 on a 480-wide one. The same value serves as the side insets and
    // as the strip's starting position.
    edgeOffset_ = win.width / 960 * 44;
    if (Ptr<QKSprite> title = QKSprite::spriteWithSpriteFrameName("Bank_TITLE.png")) {
        title->setPosition(Point(win.width / 2, win.height - 33 * s));
        addChildZ(title.get(), 4);
    }
    if (Ptr<QKMenuItemSprite> backButton = itemWithFrames("Achievements_Left.png", "Achievements_Left_Press.png",
                                                          static_cast<SEL_CallFuncO>(&HXBankScrollable::back))) {
        backButton->setPosition(Point(51 * s, win.height - 38 * s));
        // Asked ahead of the bank's own claim on every touch, as its close button is.
        Ptr<HXAlertMenu> menu = HXAlertMenu::menu();
        menu->setPosition(Point(0, 0));
        menu->addChild(backButton.get());
        addChildZ(menu.get(), 4);
    }
    scrollView_ = QKScrollView::viewWithCGSize(win);
    if (!scrollView_) return false;
    scrollView_->setScrollDelegate(this);
    // Ahead of the bank itself, which claims every touch at the modal layers' priority (at equal
    // priority the bank, registered first, took them all: no drag or tap reached the strip).
    scrollView_->setTouchPriority(HXModalLayer::kTouchPriority - 1);
    scrollView_->setEnableXScroll(true);
    scrollView_->setEnableYScroll(false);
    scrollView_->setRewinderImagesBottomPartMidPart("BANK_Scroll-RIGHT.png", "BANK_Scroll-LEFT.png", "BANK_Scroll-MIDDLE.png");
    scrollView_->setRewinderXOffset(win.width / 2 - 124 * s);
    scrollView_->setRewinderYOffset(4 * s);
    scrollView_->setRewindersFadeEnabled(false);
    scrollView_->setRewindersScaleEnabled(false);
    scrollView_->setRewinderPlaceholderOffset("BANK_Scroll-PATH.png", 16);
    qkEdgeInsets insets;
    insets.left = insets.right = edgeOffset_;
    scrollView_->setEdgeInsets(insets);
    scrollView_->setRewindersTouchEnabled(true);
    addChildZ(scrollView_.get(), 2);
    priceButtons_.clear();
    // A virtual call that reaches the derived bank's version. It adds to scrollView_, so the view
    // must exist by now, and startChildAnimation has to follow because it may show the buttons,
    // which works on the badges made here.
    loadChildren();
    startChildAnimation();
    return true;
}

void HXBankScrollable::loadChildren() {
    const Size win = QKDirector::sharedDirector()->winSize();
    const float s = qkContentScaleFactor();
    const std::vector<std::string> icons = iconFrameNames();
    for (size_t i = 0; i < icons.size(); ++i) {
        Ptr<HXBankScrollableItem> item = HXBankScrollableItem::itemWithImage(icons[i]);
        if (!item) continue;
        // The step follows the screen's width while the margin follows s. On a 960-wide screen
        // with s = 1, the third pack (i = 2) lands at 72 + 568 = 640.
        const float x = 72 * s + 284 * static_cast<float>(i) * win.width / 960;
        item->setPosition(Point(x, win.height - 134 * win.height / 640 - item->contentSize().height / 2));
        scrollView_->addChildZTag(item.get(), 1, 0);
        itemIcons_.push_back(item);
        if (Ptr<QKSprite> badge = QKSprite::spriteWithSpriteFrameName("BANK_PriceBadge.png")) {
            badge->setPosition(Point(item->position().x - 30 * s, item->position().y - 85 * s));
            badge->setScale(0);
            scrollView_->addChildZTag(badge.get(), 2, 0);
            priceButtons_.push_back(badge);
        }
    }
    const std::vector<std::string> free = freeBadgeFrameNames();
    // Badge i belongs to icon i, so a shorter list leaves the last packs without one.
    for (size_t i = 0; i < free.size() && i < itemIcons_.size(); ++i) {
        Ptr<QKSprite> badge = QKSprite::spriteWithSpriteFrameName(free[i]);
        if (!badge) continue;
        const Point at = itemIcons_[i]->position();
        badge->setPosition(Point(at.x + 34 * s, at.y - 85 * s));
        badge->setScale(0);
        scrollView_->addChildZTag(badge.get(), 2, 0);
        // Being in both lists, the badge takes part in the base's scale-in and in its wobble.
        priceBadges_.push_back(badge);
        bestValueItems_.push_back(badge);
    }
    // Taps have to wait for the prices; showStoreButtons turns touches on again.
    scrollView_->setIsTouchEnabled(false);
    scrollView_->setContainerPosition(Point(edgeOffset_, 0));
}

void HXBankScrollable::setPriceLabels() {
    const float s = qkContentScaleFactor();
    const std::vector<std::string> ids = storeIDs();
    for (size_t j = 0; j < ids.size() && j < priceButtons_.size(); ++j)
        addPriceLabel(priceButtons_[j].get(), ids[j], Point(33 * s, 16 * s), 15 * s, qkColor3B{101, 90, 85}, 0, 2);
}

void HXBankScrollable::showStoreButtons() {
    scrollView_->setIsTouchEnabled(true);
    // Five badges wait 0.1, 0.19, 0.28, 0.37 and 0.46 s, so they pop in from the first pack to the
    // last.
    for (size_t j = 0; j < priceButtons_.size(); ++j)
        showLabelWithDelay(priceButtons_[j].get(), 0.1f + 0.09f * static_cast<float>(j));
    HXBankBase::showStoreButtons();
}

void HXBankScrollable::showLabelWithDelay(QKSprite* node, float delay) {
    node->setScale(0);
    node->setOpacity(0);
    // Runs beside the sequence below and is over after 0.1 s. With a delay at least that long the
    // badge is still at scale 0 then, so what shows is the growth to 1.2 and the settling to 1.0,
    // together 0.1 s.
    node->runAction(QKFadeIn::actionWithDuration(0.1f).get());
    node->runAction(QKSequence::actions({QKDelayTime::actionWithDuration(delay).get(),
                                         QKScaleTo::actionWithDurationScale(0.07f, 1.2f).get(),
                                         QKScaleTo::actionWithDurationScale(0.03f, 1.0f).get()})
                        .get());
}

void HXBankScrollable::scrollViewTapAtPosition(QKScrollView*, Point position) {
    const std::vector<std::string> ids = storeIDs();
    // The picture and its price badge both count as the pack, and the first match ends the search,
    // so a tap selects at most one pack. The position must be in the coordinates the items are
    // placed in.
    for (size_t i = 0; i < itemIcons_.size() && i < ids.size(); ++i) {
        if (frameOf(itemIcons_[i].get()).containsPoint(position) ||
            (i < priceButtons_.size() && frameOf(priceButtons_[i].get()).containsPoint(position))) {
            itemSelected(ids[i]);
            return;
        }
    }
}

void HXBankScrollable::back(Object*) {
    // The delegate may drop the last counted pointer to this bank while the call is still running;
    // this one holds it until the end.
    Ptr<HXBankScrollable> keep(this);
    prepareToRemove();
    if (HXBankDelegate* d = delegate()) d->bankShouldRemove(this);
}

void HXBankScrollable::close(Object*) {
    Ptr<HXBankScrollable> keep(this);
    prepareToRemove();
    if (HXBankDelegate* d = delegate()) d->bankShouldRemoveRecursively(this);
    else if (completionBlock_) completionBlock_();
}

nlohmann::json HXBankScrollable::dumpState() const {
    nlohmann::json j = HXBankBase::dumpState();
    // Null in the dump when there is no scroll view. Icons are made only after the view, so the
    // loop below can use it without a check.
    j["strip"] = scrollView_ ? nlohmann::json{scrollView_->containerPosition().x, scrollView_->containerPosition().y}
                             : nlohmann::json();
    nlohmann::json packs = nlohmann::json::array();
    const std::vector<std::string> ids = storeIDs();
    for (size_t i = 0; i < itemIcons_.size(); ++i) {
        nlohmann::json p;
        p["id"] = i < ids.size() ? ids[i] : "";
        QKNode* icon = itemIcons_[i].get();
        const Rect r = frameOf(icon);
        // The origin is converted to world coordinates, while the size is written as it stands in
        // the strip.
        const Point at = scrollView_->container()->convertToWorldSpace(r.origin);
        p["rect"] = {at.x, at.y, r.size.width, r.size.height};
        p["price"] = i < priceButtons_.size() ? priceLabelText(priceButtons_[i].get()) : "";
        nlohmann::json stars = nlohmann::json::array();
        // A pack without an animation still gets an empty star list in the dump.
        if (HXStarsBlickAnimation* blick = itemIcons_[i]->blickAnimation())
            for (const Ptr<QKSprite>& star : blick->starSprites()) {
                const Point w = icon->convertToWorldSpace(star->position());
                stars.push_back({w.x, w.y});
            }
        p["stars"] = stars;
        packs.push_back(p);
    }
    j["packs"] = packs;
    return j;
}
