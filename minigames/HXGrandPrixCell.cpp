/*
 * Lays out one collection row and passes its card taps on. Which cards are won is read from the
 * slots manager once, at init, so a row does not follow later wins. A tap asks the delegate to
 * open the card pages; if they open, the row's cards fade out, and showCell() fades them back in.
 */
#include "minigames/HXGrandPrixCell.h"

#include "core/HXGlobalStatistic.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"

Ptr<HXGrandPrixCell> HXGrandPrixCell::cellWithElementSize(const HXSlotsManager::Element& element, Size size) {
    auto c = make<HXGrandPrixCell>();
    return c->initWithDictionaryItemIdAndCGSize(element, element.key, size) ? c : Ptr<HXGrandPrixCell>();
}

bool HXGrandPrixCell::initWithDictionaryItemIdAndCGSize(const HXSlotsManager::Element& element,
                                                       const std::string& itemId, Size size) {
    HXSlotsManager* slots = HXGlobalStatistic::sharedStatistic()->slotsManager();
    const float f = contentScaleFactor_ = qkContentScaleFactor();
    itemId_ = itemId;
    // The size comes in unscaled: 457 by 110 becomes 914 by 220 at scale 2.
    const Size s(size.width * f, size.height * f);
    setContentSize(s);
    if (Ptr<QKSprite> shine = QKSprite::spriteWithSpriteFrameName("Collection_LINE_shine.png")) {
        shine->setPosition(Point(s.width / 2, s.height / 2));
        addChildZ(shine.get(), 10);
    }
    if (Ptr<QKSprite> icon = QKSprite::spriteWithSpriteFrameName(element.iconFrameName)) {
        icon->setPosition(Point(60 * f, 55 * f));
        addChildZ(icon.get(), 0);
        wreath_ = slots->isElementUnlocked(itemId);
        if (wreath_)
            if (Ptr<QKSprite> wreath = QKSprite::spriteWithSpriteFrameName("Collection_BAY-wreath.png")) {
                const Size is = icon->contentSize();
                wreath->setPosition(Point(is.width / 2, is.height / 2));
                // As a child of the icon with a negative order, the wreath is drawn behind it.
                icon->addChildZ(wreath.get(), -1);
            }
    }
    if (Ptr<QKSprite> title = QKSprite::spriteWithSpriteFrameName(element.labelFrameName)) {
        title->setPosition(Point(s.width / 2, 0.85f * s.height));
        addChildZ(title.get(), 0);
    }
    for (size_t k = 0; k < element.cards.size() && k < 5; ++k) {
        const bool won = slots->isCardCollected(element.cards[k].id);
        Ptr<HXGrandPrixItem> card =
            HXGrandPrixItem::itemWithSpriteFrameName(won ? element.cards[k].smallFrameName : kUnknownCardFrame);
        if (!card) continue;
        // The page is the card's place in the element, not in itemsArray_: a card whose frame is
        // missing is skipped, and the later ones keep their page and position. wonShown_ grows in
        // step with itemsArray_.
        card->setPage(static_cast<unsigned>(k));
        // At scale 1 and width 457 the cards stand at x = 145.4, 210.4 and so on, 65 apart.
        card->setPosition(Point(70 * f + 0.165f * s.width + 65 * f * static_cast<float>(k), s.height / 2));
        addChildZ(card.get(), 0);
        itemsArray_.push_back(card);
        wonShown_.push_back(won);
    }
    return true;
}

void HXGrandPrixCell::cardClick(HXGrandPrixItem* card) {
    if (!card) return;
    Ptr<HXGrandPrixCell> keep(this);
    const Point P = card->parent() ? card->parent()->convertToWorldSpace(card->position()) : card->position();
    const Size s = card->contentSize();
    const Point A(card->anchorPoint().x * s.width, card->anchorPoint().y * s.height);
    // For a 60 by 80 card with a centred anchor, A is (30, 40), so the pages start 60 left of and
    // 60 below the card's position.
    const Point start(P.x - 2 * A.x, P.y - 1.5f * A.y);
    HXGrandPrixDelegate* d = delegate_.get();
    // When the pages do not open, the background stays bright and the cards stay visible.
    if (!d || !d->addCollectionNodeWithItemAndPageAndPositionSender(itemId_, card->page(), start, this)) return;
    d->changeBackgroundBrightness(0.5f);
    for (auto& c : itemsArray_) c->runAction(QKFadeOut::actionWithDuration(0.1f).get());
}

void HXGrandPrixCell::showCell() {
    for (auto& c : itemsArray_) c->runAction(QKFadeIn::actionWithDuration(0.1f).get());
}
