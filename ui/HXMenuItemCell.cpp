/*
 * Builds one menu tile from a frame name, a category or an item definition, then runs its
 * purchase, highlight and padlock shake. Each factory makes a cell and calls its init, which hangs
 * the icon first and then whatever else the data asks for; a failed init yields a null pointer
 * instead of a half-built cell. For items, the stored list of bought ids decides whether a price
 * tag is added, and unlockItem later pays through the player's statistic object and takes that tag
 * off again. One enlarged icon is shared by all the cells through a process-wide cache. The
 * padlock shake keeps its progress in fields between frame callbacks.
 */
#include "ui/HXMenuItemCell.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/HXGameScene.h"
#include "core/HXGlobalStatistic.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKLabelBMFont.h"
#include "engine/QKRenderTexture.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteFrame.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTexture2D.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "ui/HXAlertView.h"
#include "ui/HXDampedSwing.h"
#include "ui/HXMenuItemPrice.h"
#include "ui/HXMiniHelp.h"
#include "ui/HXMenuLayer.h"
#include "ui/HXWidgetDump.h"

GRUMBO_REGISTER_CLASS(HXMenuItemCell, QKNode);

namespace {
constexpr const char* kRepresentationFile = "itemsRepresentation.plist";
constexpr int kAdvertisementZ = 1000;

float s() { return qkContentScaleFactor(); }
// Icon and caption both hang from this point by the middle of their top edge, so their pictures
// overlap unless the frame or font leaves room. Twice its x, 90 at scale 1, also serves as the
// first guess at the cell's width.
Point iconPoint() { return Point(45 * s(), 129 * s()); }
Point lockPoint() { return Point(45 * s(), 45 * s()); }

// The one cached enlarged icon: its name, render texture and frame, kept for the process.
struct ScaledIconCache {
    std::string name;
    Ptr<QKRenderTexture> texture;
    Ptr<QKSpriteFrame> frame;
};
ScaledIconCache& scaledIconCache() {
    // Held by a pointer that is never deleted, so no destructor releases the texture while the
    // process is shutting down.
    static ScaledIconCache* cache = new ScaledIconCache();  // lives until the process ends
    return *cache;
}

// Midnight (local time) at the start of a "day.month.year" date; false for a text of another form.
bool startOfDay(const std::string& text, std::time_t& out) {
    int d = 0, m = 0, y = 0;
    char rest = 0;
    // The extra %c catches trailing text: "1.2.2024" converts three fields and passes, "1.2.2024x"
    // converts four and "1.2" only two, so both of these are refused.
    if (std::sscanf(text.c_str(), "%d.%d.%d%c", &d, &m, &y, &rest) != 3) return false;
    if (d < 1 || d > 31 || m < 1 || m > 12 || y < 1970 || y > 9999) return false;
    std::tm tm{};
    tm.tm_mday = d;
    tm.tm_mon = m - 1;
    tm.tm_year = y - 1900;
    // A negative value lets mktime work out whether daylight saving applies on that day; a fixed 0
    // or 1 could move the result by an hour.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    // mktime rolls impossible days over instead of failing: 31.4.2024 becomes 1 May, tm_mday
    // changes from 31 to 1, and the date is refused here.
    if (t == static_cast<std::time_t>(-1) || tm.tm_mday != d) return false;
    out = t;
    return true;
}
}  // namespace

Ptr<HXMenuItemCell> HXMenuItemCell::cellWithIconFrameLabelLabelFont(const std::string& frame, const std::string& label,
                                                                    const std::string& font) {
    Ptr<HXMenuItemCell> c = make<HXMenuItemCell>();
    return c->initWithIconFrameLabelLabelFont(frame, label, font) ? c : nullptr;
}

Ptr<HXMenuItemCell> HXMenuItemCell::cellWithIconFrameLabel(const std::string& frame, const std::string& label) {
    Ptr<HXMenuItemCell> c = make<HXMenuItemCell>();
    return c->initWithIconFrameLabel(frame, label) ? c : nullptr;
}

Ptr<HXMenuItemCell> HXMenuItemCell::cellWithCategoryInfo(const Dictionary* info) {
    Ptr<HXMenuItemCell> c = make<HXMenuItemCell>();
    return c->initWithCategoryInfo(info) ? c : nullptr;
}

Ptr<HXMenuItemCell> HXMenuItemCell::cellWithItemDefCategoryKey(const Dictionary* def, const Value& categoryKey) {
    Ptr<HXMenuItemCell> c = make<HXMenuItemCell>();
    return c->initWithItemDefCategoryKey(def, categoryKey) ? c : nullptr;
}

HXMenuItemCell::HXMenuItemCell() = default;
HXMenuItemCell::~HXMenuItemCell() = default;

// Never fails: for an unknown frame image_ is an empty sprite and normalFrame_ stays null. The
// name is kept even then, since the highlight and the drag look up the enlarged copy by it.
bool HXMenuItemCell::addIcon(const std::string& frameName) {
    iconFrameName_ = frameName;
    normalFrame_ = Ptr<QKSpriteFrame>(QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName));
    Ptr<QKSprite> icon = normalFrame_ ? QKSprite::spriteWithSpriteFrame(normalFrame_.get()) : nullptr;
    if (!icon) {
        QKLog("menu cell: no icon frame \"%s\": the cell shows no icon", frameName.c_str());
        icon = make<QKSprite>();  // an empty icon keeps the cell usable
    }
    icon->setAnchorPoint(Point(0.5f, 1));
    icon->setPosition(iconPoint());
    addChildZ(icon.get(), 1);
    // A bare pointer, valid because the child list holds the sprite; taking the icon out of the
    // cell means setting image_ anew.
    image_ = icon.get();
    return true;
}

// With an empty text, or a font that gives no label, label_ stays null and fitCaption does
// nothing.
void HXMenuItemCell::addCaption(const std::string& text, const std::string& font) {
    if (text.empty()) return;
    Ptr<QKLabelBMFont> caption = QKLabelBMFont::labelWithStringFntFile(text, font);
    if (!caption) return;
    caption->setAnchorPoint(Point(0.5f, 1));
    caption->setPosition(iconPoint());
    addChildZ(caption.get(), 0);
    label_ = caption.get();
    fitCaption(2 * iconPoint().x);  // the width the icon's place implies, until a page sizes the cell
}

void HXMenuItemCell::fitCaption(float width) {
    if (!label_ || width <= 0) return;
    // A long caption is narrowed so that a neighbour's stays clearly apart from it, farther
    // than the spaces between its own words.
    const float room = width - 10 * s();
    const float w = label_->contentSize().width;
    // At scale 1 a cell 90 wide leaves room for 80: a caption of 100 gets scale 0.8, one of 60
    // keeps scale 1. Short captions are never stretched, and a cell that grows gives its caption
    // the full size back.
    label_->setScale(w > room ? room / w : 1);
}

// The caption must be refitted whenever a page sizes the cell, because the init could only assume
// a width. A width of zero leaves the earlier fit in place.
void HXMenuItemCell::setContentSize(Size size) {
    QKNode::setContentSize(size);
    fitCaption(size.width);
}

bool HXMenuItemCell::initWithIconFrameLabelLabelFont(const std::string& frame, const std::string& label,
                                                     const std::string& font) {
    isSelected_ = false;
    addIcon(frame);
    addCaption(label, font);
    return true;
}

bool HXMenuItemCell::initWithIconFrameLabel(const std::string& frame, const std::string& label) {
    return initWithIconFrameLabelLabelFont(frame, label, kItemsFont);
}

bool HXMenuItemCell::initWithCategoryInfo(const Dictionary* info) {
    isSelected_ = false;
    if (!info) {
        QKLog("menu cell: a category without a description");
        return false;
    }
    addIcon(info->stringValueForKeyDefaultValue("iconFrameName", ""));
    // Without a frame name here highlightedFrame_ is null, and setHighlighted falls back to the
    // enlarged icon.
    setHighlightedFrame(info->stringValueForKeyDefaultValue("highlightedIconFrameName", ""));
    key_ = info->objectForKey("key");
    addCaption(info->stringValueForKeyDefaultValue("categoryName", ""), kItemsFont);
    return true;
}

// The date is checked before anything is added, so a refused item leaves no children behind. The
// price depends on the bought list, while the padlock and the NEW badge depend on the definition
// alone and can appear on a bought item too.
bool HXMenuItemCell::initWithItemDefCategoryKey(const Dictionary* def, const Value& categoryKey) {
    isSelected_ = false;
    if (!def) {
        QKLog("menu cell: an item without a definition");
        return false;
    }
    const std::string itemID = def->stringValueForKeyDefaultValue("itemID", "");
    // 1. Not before its day.
    const Value hideBefore = def->objectForKey("hideBefore");
    if (!hideBefore.isNull()) {
        std::time_t day = 0;
        // A value that can't be read as a date counts as no restriction: the problem is logged and
        // the item shown.
        if (!hideBefore.isString() || !startOfDay(hideBefore.str(), day)) {
            QKLog("menu cell %s: \"hideBefore\" is not a day.month.year date: shown", itemID.c_str());
        } else if (std::difftime(day, static_cast<std::time_t>(Clock::shared().wallTime())) > 0) {
            // Only a day still ahead hides the item; from local midnight of that day the
            // difference is zero or less and the cell is built.
            return false;
        }
    }
    // 2.
    itemID_ = itemID;
    isItemLocked_ = false;
    key_ = categoryKey;
    // 3.–5. Icon and caption, from the definition or the item's representation.
    std::string caption;
    std::string icon = def->stringValueForKeyDefaultValue("iconFrameName", "");
    // The representation file is consulted only when the definition names no icon, and it is the
    // only source of the caption. A definition with its own icon therefore gives a cell without
    // one.
    if (icon.empty()) {
        Ptr<Dictionary> all = QKFileCache::sharedFileCache()->dictionaryWithFile(kRepresentationFile);
        // rep is a bare pointer into the loaded data, so "all" has to stay in scope for as long as
        // rep is read.
        const Dictionary* rep = all ? all->objectForKey(itemID).dictionary() : nullptr;
        if (!rep) QKLog("menu cell %s: no icon in the definition nor in %s", itemID.c_str(), kRepresentationFile);
        else {
            caption = rep->stringValueForKeyDefaultValue("itemName", "");
            icon = rep->stringValueForKeyDefaultValue("iconFrameName", "");
        }
    }
    addIcon(icon);
    addCaption(caption, kItemsFont);
    // 6. The price, unless bought.
    Ptr<Array> bought = UserDefaults::standardUserDefaults()->arrayForKey(HXGlobalStatistic::kBoughtItemsKey);
    // A missing list means that nothing has been bought yet, so the item gets its price.
    if (!bought || !bought->contains(Value(itemID_))) {
        // The presence of the key makes a sale, not its value: a discount of 0 leaves the price
        // unchanged but still adds a badge.
        const bool discounted = !def->objectForKey("discount").isNull();
        int discount = def->intValueForKeyDefaultValue("discount", 0);
        if (discount < 0 || discount > 100) {
            const int clamped = std::clamp(discount, 0, 100);
            QKLog("menu cell %s: \"discount\" %d is outside 0..100; taken as %d", itemID_.c_str(), discount, clamped);
            discount = clamped;
        }
        const double factor = discounted ? 1.0 - discount / 100.0 : 1.0;
        const int coins = def->intValueForKeyDefaultValue("priceInCoins", 0);
        const int bucks = def->intValueForKeyDefaultValue("price", 0);
        // The first match wins: spins, then coins, then bucks, so an entry with several prices is
        // sold in one currency only. An item with none of them gets no tag and isn't locked here.
        if (def->boolValueForKeyDefaultValue("givenForSpins", false)) {
            givenForSpins_ = true;
            price_ = HXMenuItemPrice::priceWithPriceInSpins();
            isItemLocked_ = true;
        } else if (coins > 0) {
            // Discounted prices round down, so 25% off 99 gives 74. The tiny addend makes up for
            // binary fractions: 90% off 10 comes out as 0.9999999999999998, which floor alone
            // would turn into 0 instead of 1. The branch tests the full price, so at 100% off the
            // item still has a tag, showing 0, and stays locked.
            itemPriceInCoins_ = static_cast<int>(std::floor(factor * coins + 1e-9));
            price_ = HXMenuItemPrice::priceWithPriceInCoins(itemPriceInCoins_);
            soldForCoins_ = isItemLocked_ = true;
        } else if (bucks > 0) {
            itemPriceInBucks_ = static_cast<int>(std::floor(factor * bucks + 1e-9));
            price_ = HXMenuItemPrice::priceWithPriceInBucks(itemPriceInBucks_);
            isItemLocked_ = true;
        }
        if (price_) {
            price_->setPosition(Point(45 * s(), 39 * s()));
            addChildZ(price_.get(), 2);
            if (!def->objectForKey("costumeElements").isNull()) price_->addCostumeIdent();
            if (discounted) price_->addDiscountBadge(discount);
        }
    }
    // 7. Locked by the data.
    if (def->boolValueForKeyDefaultValue("isLocked", false)) {
        if ((lock_ = QKSprite::spriteWithSpriteFrameName("Padlock.png"))) {
            lock_->setPosition(lockPoint());
            addChildZ(lock_.get(), 100);
        }
        // unlockItem branches on this name: while it is empty the item is bought, otherwise the
        // purchase is skipped. The name and the locked flag are set even when the padlock picture
        // is missing.
        popUpName_ = def->stringValueForKeyDefaultValue("popUp", kDefaultPopUp);
        isItemLocked_ = true;
    }
    // 8.
    if (def->boolValueForKeyDefaultValue("IsNew", false))
        if (Ptr<QKSprite> badge = QKSprite::spriteWithSpriteFrameName("NEW-badge.png")) {
            badge->setPosition(Point(19 * s(), 100 * s()));
            addChildZ(badge.get(), 2);
        }
    return true;
}

// An empty popUpName_ leads to a purchase, the default name to the padlock shake and the
// advertisement; for other names nothing happens here.
void HXMenuItemCell::unlockItem() {
    if (popUpName_.empty()) {
        HXGlobalStatistic* state = HXGlobalStatistic::sharedStatistic();
        const int price = soldForCoins_ ? itemPriceInCoins_ : itemPriceInBucks_;
        // Holds the cell until the function returns: should the purchase make its page drop the
        // cell, itemID_ and price_ are still used below.
        Ptr<HXMenuItemCell> self(this);
        const bool paid = state->buyItemWithPriceInCoins(price, soldForCoins_);
        // Without a main character there is no voice, and the purchase goes on in silence.
        HXGrumboSpeech* voice = NewGrumbo::mainCharacter() ? NewGrumbo::mainCharacter()->speech() : nullptr;
        if (paid) {
            if (voice) voice->playUpgradeSound();
            state->addItemToBought(itemID_);
            removePriceLabel();
        } else {
            if (voice) voice->playNoMoneySound();
            if (price_) price_->shake();
            // The hint by the counters points the player to where more of that currency comes from.
            if (HXMiniHelp* help = HXMiniHelp::sharedHelp()) help->showMessage(soldForCoins_ ? "NoGold" : "NoBaks");
        }
        return;
    }
    if (popUpName_ == kDefaultPopUp) {
        shakeLock();
        HXAudioPlayer::sharedPlayer()->playSystemSound("NoMoney.wav");
        HXGameScene* scene = HXGameScene::sharedGameScene();
        HXMenuLayer* menu = scene ? scene->menuLayer() : nullptr;
        if (Ptr<HXAlertView> ad = HXGlobalStatistic::sharedStatistic()->bloodVersionUpdateAdAlert())
            if (menu) menu->addChildZ(ad.get(), kAdvertisementZ);
    }
}

// Clears the locked flag even when there is no tag. The tag is detached from the cell before the
// field lets go of it, and the clean-up ends its running actions and scheduled shake.
void HXMenuItemCell::removePriceLabel() {
    isItemLocked_ = false;
    if (!price_) return;
    removeChildCleanup(price_.get(), true);
    price_ = nullptr;
}

// Selection and highlight are separate states; passing false for the second changes the selection
// without touching the picture.
void HXMenuItemCell::setIsSelectedIsChangeHighlightedValue(bool selected, bool highlight) {
    isSelected_ = selected;
    if (highlight) setHighlighted(selected);
}

void HXMenuItemCell::setHighlightedFrame(QKSpriteFrame* frame) { highlightedFrame_ = Ptr<QKSpriteFrame>(frame); }

void HXMenuItemCell::setHighlightedFrame(const std::string& frameName) {
    highlightedFrame_ =
        frameName.empty() ? nullptr : Ptr<QKSpriteFrame>(QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName));
}

// Repeated calls with the same value do nothing, and a static cell records the state without
// changing its picture. Set or clear highlightedFrame_ only while the cell isn't highlighted: the
// branch is chosen afresh on each change, and only the one without a frame touches the scale.
void HXMenuItemCell::setHighlighted(bool highlighted) {
    if (highlighted == isHighlighted_) return;
    if (!isFrameStatic_ && image_) {
        if (highlightedFrame_) {
            image_->setDisplayFrame(highlighted ? highlightedFrame_.get() : normalFrame_.get());
        } else if (highlighted) {
            // If no enlarged copy can be made, the icon keeps its normal frame and merely grows to
            // 1.1.
            if (Ptr<QKSpriteFrame> big = getScaleSpriteFrameWithFrameNamed(iconFrameName_)) image_->setDisplayFrame(big.get());
            image_->setScale(1.1f);
        } else {
            if (normalFrame_) image_->setDisplayFrame(normalFrame_.get());
            image_->setScale(1.0f);
        }
    }
    isHighlighted_ = highlighted;
}

Ptr<QKSpriteFrame> HXMenuItemCell::spriteFrameForDragItem() { return getScaleSpriteFrameWithFrameNamed(iconFrameName_); }

// The result has the icon's original size; it is the caller's scale that enlarges it. Asking for
// another name replaces the single entry, while a frame that someone still holds stays alive
// through its Ptr.
Ptr<QKSpriteFrame> HXMenuItemCell::getScaleSpriteFrameWithFrameNamed(const std::string& frameName) {
    ScaledIconCache& cache = scaledIconCache();
    if (cache.frame && cache.name == frameName) return cache.frame;
    QKSpriteFrame* source = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
    if (!source) return nullptr;
    const Size size = source->originalSize();
    const unsigned w = static_cast<unsigned>(size.width), h = static_cast<unsigned>(size.height);
    Ptr<QKRenderTexture> texture = QKRenderTexture::renderTextureWithWidthHeightHasPremultipliedAlpha(w, h, true);
    if (!texture) return nullptr;
    // The cache is changed only once the texture exists, so a failure above keeps the previous
    // entry intact.
    cache.name = frameName;
    cache.texture = texture;
    // The enlarged icon is drawn scaled: it filters linearly.
    texture->texture()->setTexFilter(GL_LINEAR, GL_LINEAR);
    cache.frame = QKSpriteFrame::frameWithTextureRectRotatedOffsetOriginalSize(
        texture->texture(), Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), false, Point(0, 0), size);
    Ptr<QKSprite> icon = QKSprite::spriteWithSpriteFrame(source);
    // With the corner as anchor the icon fills the texture exactly; around a centre anchor only
    // its upper right quarter would fall inside.
    icon->setAnchorPoint(Point(0, 0));
    icon->setPosition(Point(0, 0));
    texture->begin();
    // A new render texture may hold leftover pixels, so it is made fully transparent before the
    // icon is drawn over it.
    texture->clear(qkColor4F{0, 0, 0, 0});
    icon->visit();
    texture->end();
    return cache.frame;
}

void HXMenuItemCell::purgeScaledIconCache() {
    ScaledIconCache& cache = scaledIconCache();
    cache.name.clear();
    cache.frame = nullptr;
    cache.texture = nullptr;
}

bool HXMenuItemCell::checkIfDiscount() const { return price_ && price_->isOnDiscount(); }

void HXMenuItemCell::showDiscountAppearAfterDelay(float seconds) {
    if (price_) price_->showDiscountAppearAfterDelay(seconds);
}

// A new shake may begin while the last one is running: the padlock goes back to its place first,
// so offsets don't add up, and unscheduling keeps a single callback per frame.
void HXMenuItemCell::shakeLock() {
    if (!lock_) return;
    lock_->setPosition(lockPoint());
    shakeLockCount_ = 0;
    shakeMultiplier_ = -0.9f * HXPTMRatio;
    lockShaking_ = true;
    unschedule(schedule_selector(HXMenuItemCell::updateLockShake));
    schedule(schedule_selector(HXMenuItemCell::updateLockShake));
}

// The swing object lives for one frame only. Its count and multiplier have to be copied back into
// the fields, or every frame would start the shake over and it would not end.
void HXMenuItemCell::updateLockShake(float dt) {
    if (!lock_) return;
    HXDampedSwing swing{lockPoint().x, 3 * s(), shakeMultiplier_, kLockShakes, 0.2f * HXPTMRatio,
                        static_cast<int>(shakeLockCount_)};
    bool done = false;
    const float x = swing.step(lock_->position().x, dt, done);
    shakeLockCount_ = static_cast<unsigned>(swing.count);
    shakeMultiplier_ = swing.multiplier;
    // The last step puts the padlock exactly on its resting point, so no rounding remainder is
    // left.
    lock_->setPosition(done ? lockPoint() : Point(x, lock_->position().y));
    if (!done) return;
    unschedule(schedule_selector(HXMenuItemCell::updateLockShake));
    lockShaking_ = false;
}

std::string HXMenuItemCell::keyText() const { return key_.asString(); }

Rect HXMenuItemCell::worldRect() { return HXWidgetDump::worldRect(this); }

void HXMenuItemCell::addToLayout(HXWidgetDump::Layout& layout) {
    const Rect cell = worldRect();
    // A cell that no page has sized yet has no rectangle to limit its parts, so null is passed.
    addToLayout(layout, contentSize().width > 0 && contentSize().height > 0 ? &cell : nullptr);
}

void HXMenuItemCell::addToLayout(HXWidgetDump::Layout& layout, const Rect* within) {
    layout.addLabel(label_, within);
    layout.addPicture(image_, iconFrameName_, within, "icon");
    if (price_) {
        // The tag with its amount and dress label; the sale badge on it is a mark of its own.
        layout.addPictureOf(price_->priceBackground(), "price", within, "price");
        layout.addPicture(price_->discountBadge(), "sale badge", within, "mark");
    }
    layout.addPicture(lock_.get(), "padlock", within, "lock");
    for (const Ptr<QKNode>& child : children()) {
        auto* sprite = dynamic_cast<QKSprite*>(child.get());
        // Icon and padlock are reported above; skipping them here keeps them from being listed
        // twice. What remains is told apart by tag: a page's caption picture or a badge.
        if (!sprite || sprite == image_ || sprite == lock_.get()) continue;
        if (sprite->tag() == kCaptionPictureTag) layout.addCaption(sprite, "caption of " + keyText(), within);
        else layout.addPicture(sprite, "badge", within, "mark");
    }
}

Ptr<Dictionary> HXMenuItemCell::dumpState() {
    Ptr<Dictionary> d = Dictionary::create();
    if (!itemID_.empty()) d->setObjectForKey(itemID_, "itemID");
    else d->setObjectForKey(keyText(), "key");
    d->setObjectForKey(isItemLocked_, "locked");
    if (lock_) d->setObjectForKey(popUpName_, "popUp");
    if (price_) {
        Ptr<Dictionary> p = Dictionary::create();
        p->setObjectForKey(givenForSpins_ ? "spins" : soldForCoins_ ? "gold" : "bucks", "currency");
        // An item given for spins reports 0, since neither price field was set for it. After a
        // purchase price_ is null and the whole entry is left out.
        p->setObjectForKey(soldForCoins_ ? itemPriceInCoins_ : itemPriceInBucks_, "amount");
        p->setObjectForKey(price_->isOnDiscount(), "sale");
        d->setObjectForKey(p, "price");
    }
    d->setObjectForKey(isSelected_, "selected");
    // The icon is what the player sees and taps; the cell's own size is the page slot's.
    d->setObjectForKey(HXWidgetDump::worldRectValue(contentSize().width > 0 ? static_cast<QKNode*>(this) : image_), "rect");
    return d;
}
