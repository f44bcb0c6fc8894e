// A scroll view over a column of equal rows from a data source. Only the rows inside
// the visible area exist as cells: each frame the table drops the cells that left it
// and asks the data source for the rows that entered it. With fill order 1 row 0 sits
// at y = 0 and rows grow upward; with 0 they grow downward from y = 0.
#pragma once

#include <vector>

#include "engine/QKDelegateRef.h"
#include "engine/QKScrollView.h"
#include "engine/QKTableViewCell.h"

class QKTableView;

class QKTableViewDataSource {
public:
    virtual ~QKTableViewDataSource() = default;
    virtual Size cellSizeForTable(QKTableView* table) = 0;
    virtual unsigned numberOfCellsInTableView(QKTableView* table) = 0;
    // Null: nothing is shown for that row.
    virtual Ptr<QKTableViewCell> tableCellWithIndex(QKTableView* table, unsigned index) = 0;
};

constexpr unsigned kQKTableViewNoIndex = 2147483647u;

class QKTableView : public QKScrollView {
public:
    static Ptr<QKTableView> viewWithCGSize(Size size);
    bool initWithCGSize(Size size);

    // Not held. Asks the count and size once, now, for the scroll bounds.
    void setDataSource(QKTableViewDataSource* d);
    QKTableViewDataSource* dataSource() const { return dataSource_.get(); }
    void setFillOrder(int order);
    int fillOrder() const { return fillOrder_; }

    unsigned indexFromPosition(float y);
    float positionFromIndex(unsigned i);
    void updateCells();
    void updateCellWithIndex(unsigned i);
    QKTableViewCell* cellWithIndex(unsigned i) const;
    void setIndexForCell(unsigned i, QKTableViewCell* cell);
    void addCellIfNecessary(QKTableViewCell* cell);
    void inactivateCell(QKTableViewCell* cell);
    const std::vector<Ptr<QKTableViewCell>>& activeCells() const { return activeCells_; }

    void update(float dt) override;
    void recalculateChildrenVisibility() override {}

protected:
    Ptr<QKScrollViewContainer> makeContainer() override;

private:
    int fillOrder_ = 1;
    std::vector<Ptr<QKTableViewCell>> activeCells_;
    QKDelegateRef<QKTableViewDataSource> dataSource_;
};
