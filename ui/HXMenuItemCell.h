// The tile the notepad shows for one entry of a page: an item of the catalogue, a decor
// entry, a category, a menu entry or a costume. It draws the icon and caption and, for
// what must be bought, the price badge, a padlock, a NEW badge and a sale badge. It
// buys its item through the player's state (unlockItem) and offers the enlarged copy of
// its icon that the notepad shows while it is touched and that a drag lifts out.
//
// The cell takes no touches itself: the notepad hit-tests it and the page's data source
// decides between buying and using.
#pragma once

#include <string>

#include "engine/QKNode.h"
#include "platform/Value.h"
#include "ui/HXWidgetDump.h"

class HXMenuItemPrice;
class QKLabelBMFont;
class QKSprite;
class QKSpriteFrame;

class HXMenuItemCell : public QKNode {
public:
    static constexpr const char* kItemsFont = "Items-FONT.fnt";
    static constexpr const char* kDefaultPopUp = "BloodFullVersion";
    static constexpr int kLockShakes = 8;
    // The tag of a caption picture that a page adds to a cell of its own.
    static constexpr int kCaptionPictureTag = 0x43415054;

    static Ptr<HXMenuItemCell> cellWithIconFrameLabelLabelFont(const std::string& frame, const std::string& label,
                                                               const std::string& font);
    static Ptr<HXMenuItemCell> cellWithIconFrameLabel(const std::string& frame, const std::string& label);
    static Ptr<HXMenuItemCell> cellWithCategoryInfo(const Dictionary* info);
    // Null (no cell) when the definition's "hideBefore" lies in the future.
    static Ptr<HXMenuItemCell> cellWithItemDefCategoryKey(const Dictionary* def, const Value& categoryKey);

    HXMenuItemCell();
    ~HXMenuItemCell() override;
    // An empty label means no caption.
    bool initWithIconFrameLabelLabelFont(const std::string& frame, const std::string& label, const std::string& font);
    bool initWithIconFrameLabel(const std::string& frame, const std::string& label);
    bool initWithCategoryInfo(const Dictionary* info);
    bool initWithItemDefCategoryKey(const Dictionary* def, const Value& categoryKey);

    // Buys the item or tells why not (badge shake, padlock shake, the advertisement).
    void unlockItem();
    void removePriceLabel();
    void setIsSelected(bool selected) { setIsSelectedIsChangeHighlightedValue(selected, true); }
    void setIsSelectedIsChangeHighlightedValue(bool selected, bool highlight);
    void setHighlighted(bool highlighted);
    Ptr<QKSpriteFrame> spriteFrameForDragItem();
    // The icon frame drawn alone into a texture of its own; one name is cached.
    static Ptr<QKSpriteFrame> getScaleSpriteFrameWithFrameNamed(const std::string& frameName);
    // Forgets the cached enlarged icon (tests, whose GL context goes between them).
    static void purgeScaledIconCache();
    bool checkIfDiscount() const;
    void showDiscountAppearAfterDelay(float seconds);
    void shakeLock();
    void updateLockShake(float dt);

    const std::string& iconFrameName() const { return iconFrameName_; }
    QKSprite* image() const { return image_; }
    void setImage(QKSprite* image) { image_ = image; }
    QKLabelBMFont* label() const { return label_; }
    void setLabel(QKLabelBMFont* label) { label_ = label; }
    QKSprite* lock() const { return lock_.get(); }
    QKSpriteFrame* normalFrame() const { return normalFrame_.get(); }
    QKSpriteFrame* highlightedFrame() const { return highlightedFrame_.get(); }
    void setHighlightedFrame(QKSpriteFrame* frame);
    void setHighlightedFrame(const std::string& frameName);
    HXMenuItemPrice* price() const { return price_.get(); }
    // "" for category and menu-entry cells.
    const std::string& itemID() const { return itemID_; }
    const Value& key() const { return key_; }
    void setKey(const Value& key) { key_ = key; }
    // The key as text ("" when it is none): a category key, or an index number.
    std::string keyText() const;
    // The notepad's index of the cell on its page (for the dump and the data sources).
    unsigned cellIndex() const { return cellIndex_; }
    void setCellIndex(unsigned index) { cellIndex_ = index; }
    bool isHighlighted() const { return isHighlighted_; }
    bool isSelected() const { return isSelected_; }
    bool isFrameStatic() const { return isFrameStatic_; }
    void setIsFrameStatic(bool on) { isFrameStatic_ = on; }
    bool isItemLocked() const { return isItemLocked_; }
    void setIsItemLocked(bool on) { isItemLocked_ = on; }
    int itemPriceInBucks() const { return itemPriceInBucks_; }
    int itemPriceInCoins() const { return itemPriceInCoins_; }
    bool soldForCoins() const { return soldForCoins_; }
    bool givenForSpins() const { return givenForSpins_; }
    const std::string& popUpName() const { return popUpName_; }
    unsigned shakeLockCount() const { return shakeLockCount_; }
    bool isLockShaking() const { return lockShaking_; }

    // What a tester needs of the cell: id or key, lock, price, its rectangle on screen.
    Ptr<Dictionary> dumpState();
    // The cell's rectangle in world (screen) points.
    Rect worldRect();
    // Its caption, icon, caption picture and badges as the player sees them, within its
    // own rectangle, or within the given one (a wardrobe row).
    void addToLayout(HXWidgetDump::Layout& layout);
    void addToLayout(HXWidgetDump::Layout& layout, const Rect* within);
    // A caption is narrowed to the cell's width.
    void setContentSize(Size size) override;

    std::string className() const override { return "HXMenuItemCell"; }

private:
    bool addIcon(const std::string& frameName);
    void addCaption(const std::string& text, const std::string& font);
    void fitCaption(float width);

    std::string iconFrameName_;
    QKSprite* image_ = nullptr;       // a child (the node owns it)
    QKLabelBMFont* label_ = nullptr;  // a child
    Ptr<QKSprite> lock_;
    Ptr<QKSpriteFrame> normalFrame_;
    Ptr<QKSpriteFrame> highlightedFrame_;
    Ptr<HXMenuItemPrice> price_;
    std::string itemID_;
    Value key_;
    unsigned cellIndex_ = 0;
    bool isHighlighted_ = false;
    bool isSelected_ = false;
    bool isFrameStatic_ = false;
    bool isItemLocked_ = false;
    int itemPriceInBucks_ = 0;
    int itemPriceInCoins_ = 0;
    bool soldForCoins_ = false;
    bool givenForSpins_ = false;
    bool lockShaking_ = false;
    std::string popUpName_;
    unsigned shakeLockCount_ = 0;
    float shakeMultiplier_ = 0;
};
