// A row of the grand prix collection: the element's icon (in a laurel wreath once the
// element is complete), its title and its five cards, each the small card when won or a
// question-mark card when not. A tap on a card asks the delegate to open the card pages.
#pragma once

#include <string>
#include <vector>

#include "engine/QKDelegateRef.h"
#include "engine/QKNode.h"
#include "minigames/HXGrandPrixItem.h"
#include "minigames/HXSlotsManager.h"

class HXGrandPrixCell;

class HXGrandPrixDelegate {
public:
    virtual ~HXGrandPrixDelegate() = default;
    // Whether the card pages opened.
    virtual bool addCollectionNodeWithItemAndPageAndPositionSender(const std::string& element, unsigned page,
                                                                  Point start, HXGrandPrixCell* row) = 0;
    virtual void changeBackgroundBrightness(float brightness) = 0;
    virtual void setCloseButtonEnabled(bool on) = 0;
};

class HXGrandPrixCell : public QKNode {
public:
    static constexpr const char* kUnknownCardFrame = "GrandPrix_???_CardSMALL.png";
    static Ptr<HXGrandPrixCell> cellWithElementSize(const HXSlotsManager::Element& element, Size size);
    bool initWithDictionaryItemIdAndCGSize(const HXSlotsManager::Element& element, const std::string& itemId, Size size);

    void cardClick(HXGrandPrixItem* card);
    void showCell();

    const std::string& itemId() const { return itemId_; }
    const std::vector<Ptr<HXGrandPrixItem>>& itemsArray() const { return itemsArray_; }
    // Which cards show as won, and the wreath (the state dump).
    const std::vector<bool>& wonShown() const { return wonShown_; }
    bool hasWreath() const { return wreath_; }
    HXGrandPrixDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(HXGrandPrixDelegate* d) { delegate_.set(d); }
    std::string className() const override { return "HXGrandPrixCell"; }

private:
    float contentScaleFactor_ = 1;
    std::string itemId_;
    std::vector<Ptr<HXGrandPrixItem>> itemsArray_;
    std::vector<bool> wonShown_;
    bool wreath_ = false;
    QKDelegateRef<HXGrandPrixDelegate> delegate_;
};
