// The strip of one slot-machine reel: a cell per grand prix card in an order shuffled for
// that reel, and three more rows at the end that show the first three cells again, so
// that a turn can jump back to the start without a visible change.
#pragma once

#include <string>
#include <vector>

#include "engine/QKTableView.h"

class HXSpinsDataSource : public Object, public QKTableViewDataSource {
public:
    static constexpr unsigned kRepeatedCells = 3;

    bool init();
    Size cellSizeForTable(QKTableView* table) override;
    unsigned numberOfCellsInTableView(QKTableView* table) override;
    Ptr<QKTableViewCell> tableCellWithIndex(QKTableView* table, unsigned index) override;
    // The strip position of the card's cell; kQKTableViewNoIndex when it is not there.
    unsigned indexForCellWithKey(const std::string& card) const;
    unsigned cellsCount() const { return static_cast<unsigned>(spinCells_.size()); }
    // The card shown at a strip index.
    std::string cardAtIndex(unsigned index) const;
    std::vector<std::string> cardOrder() const;

    std::string className() const override { return "HXSpinsDataSource"; }

private:
    // Each cell with the card it shows, in strip order.
    struct SpinCell {
        Ptr<QKTableViewCell> cell;
        std::string card;
    };
    std::vector<SpinCell> spinCells_;
};
