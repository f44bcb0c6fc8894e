/*
 * Makes one cell per card, shuffles them and serves them to the table as a strip whose end repeats
 * its start. Row numbers wrap by the number of cells, so cell and card lookups agree for the
 * repeated rows too.
 */
#include "minigames/HXSpinsDataSource.h"

#include "core/HXGlobalStatistic.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "minigames/HXMotionBlurSprite.h"
#include "minigames/HXSlotsManager.h"

bool HXSpinsDataSource::init() {
    HXSlotsManager* slots = HXGlobalStatistic::sharedStatistic()->slotsManager();
    spinCells_.clear();
    for (const std::string& id : slots->allCardsArray()) {
        Ptr<QKTableViewCell> cell = QKTableViewCell::cellWithData(nullptr);
        // A card whose picture can't be loaded still gets a blank cell, so the strip keeps one
        // cell for each card in the list.
        if (Ptr<HXMotionBlurSprite> picture = HXMotionBlurSprite::spriteWithSpriteFrameName(slots->cardFrameNameByID(id))) {
            picture->setPosition(Point(4.035f * HXPTMRatio, 2.83f * HXPTMRatio));
            cell->addChildZ(picture.get(), 1);
        }
        spinCells_.push_back({cell, id});
    }
    // Cell and card id are shuffled as one record and stay matched. The random numbers come from
    // the slots manager.
    randomize(spinCells_, [slots](size_t n) { return slots->randomIndex(n); });
    return true;
}

Size HXSpinsDataSource::cellSizeForTable(QKTableView*) {
    const float s = qkContentScaleFactor();
    return Size(121 * s, 85 * s);
}

unsigned HXSpinsDataSource::numberOfCellsInTableView(QKTableView*) {
    // Ten cards, for example, make 13 rows, and rows 10, 11 and 12 show cells 0, 1 and 2. An empty
    // strip has no rows, which also keeps the table away from a modulo by zero.
    return spinCells_.empty() ? 0 : cellsCount() + kRepeatedCells;
}

Ptr<QKTableViewCell> HXSpinsDataSource::tableCellWithIndex(QKTableView*, unsigned index) {
    if (spinCells_.empty()) return nullptr;
    Ptr<QKTableViewCell> cell = spinCells_[index % spinCells_.size()].cell;
    // A repeated row returns the same cell object as its first row, so the index is rewritten on
    // each request and tells the latest row asked for.
    cell->setIndex(index);
    return cell;
}

unsigned HXSpinsDataSource::indexForCellWithKey(const std::string& card) const {
    // Searches the unrepeated cells only, so the result is below cellsCount().
    for (size_t i = 0; i < spinCells_.size(); ++i)
        if (spinCells_[i].card == card) return static_cast<unsigned>(i);
    return kQKTableViewNoIndex;
}

std::string HXSpinsDataSource::cardAtIndex(unsigned index) const {
    if (spinCells_.empty()) return "";
    return spinCells_[index % spinCells_.size()].card;
}

std::vector<std::string> HXSpinsDataSource::cardOrder() const {
    std::vector<std::string> out;
    for (unsigned i = 0; i < cellsCount(); ++i) out.push_back(cardAtIndex(i));
    return out;
}
