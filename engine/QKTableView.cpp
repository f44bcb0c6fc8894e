/*
 * Shows a scrolling column of equal rows while keeping cells only for those in view. On each
 * update updateCells turns the container's position into a range of row indices, drops the active
 * cells outside it and has updateCellWithIndex fetch or reuse a cell for each row inside. Position
 * and index are converted by indexFromPosition and positionFromIndex, which both depend on the
 * fill order and the data source's cell height.
 */
#include "engine/QKTableView.h"

#include <algorithm>
#include <cmath>

#include "engine/QKTableViewContainer.h"

Ptr<QKTableView> QKTableView::viewWithCGSize(Size size) {
    auto v = make<QKTableView>();
    return v->initWithCGSize(size) ? v : Ptr<QKTableView>();
}

Ptr<QKScrollViewContainer> QKTableView::makeContainer() { return make<QKTableViewContainer>(); }

bool QKTableView::initWithCGSize(Size size) {
    if (!QKScrollView::initWithCGSize(size)) return false;
    activeCells_.clear();
    fillOrder_ = 1;
    setEnableXScroll(false);
    setEnableYScroll(true);
    return true;
}

// The scroll bounds are worked out here alone, so set the source again after its row count or cell
// size changes.
void QKTableView::setDataSource(QKTableViewDataSource* d) {
    dataSource_.set(d);
    if (!d) return;
    const Size cell = d->cellSizeForTable(this);
    const unsigned n = d->numberOfCellsInTableView(this);
    container_->setOccupiedRect(Rect(0, 0, cell.width, static_cast<float>(n) * cell.height));
    recalculateRewinders();
}

void QKTableView::setFillOrder(int order) {
    if (order == fillOrder_) return;
    fillOrder_ = order;
    for (auto& c : std::vector<Ptr<QKTableViewCell>>(activeCells_)) setIndexForCell(c->index(), c);
}

unsigned QKTableView::indexFromPosition(float y) {
    QKTableViewDataSource* d = dataSource_.get();
    if (!d) return 0;
    const float h = d->cellSizeForTable(this).height;
    const unsigned n = d->numberOfCellsInTableView(this);
    // Written as a negation so that a height of NaN is turned away along with zero and negative
    // ones.
    if (!(h > 0) || n == 0) return 0;
    float q = (fillOrder_ == 0 ? -y : y) / h;
    if (!std::isfinite(q)) q = 0;
    // With ten rows of height 50 in fill order 1, y = 120 gives 2.4 and so row 2, while y = 900
    // gives 18 and is held to row 9.
    q = std::min(std::max(q, 0.0f), static_cast<float>(n - 1));
    return static_cast<unsigned>(q);
}

float QKTableView::positionFromIndex(unsigned i) {
    QKTableViewDataSource* d = dataSource_.get();
    const float h = d ? d->cellSizeForTable(this).height : 0;
    const float y = static_cast<float>(i) * h;
    return fillOrder_ == 0 ? -y : y;
}

void QKTableView::updateCells() {
    QKTableViewDataSource* d = dataSource_.get();
    const unsigned n = d ? d->numberOfCellsInTableView(this) : 0;
    if (n == 0) {
        // Walks a copy, because inactivateCell erases from activeCells_.
        for (auto& c : std::vector<Ptr<QKTableViewCell>>(activeCells_)) inactivateCell(c);
        return;
    }
    const Point P = container_->position();
    // In fill order 1, with the container at y = -120, a view 200 high and rows of 50, the range
    // runs from row 2 (120 / 50) to row 6 (320 / 50).
    unsigned first = indexFromPosition(-P.y), last = indexFromPosition(contentSize_.height - P.y);
    if (first > last) std::swap(first, last);  // fill order 0 counts downward
    for (auto& c : std::vector<Ptr<QKTableViewCell>>(activeCells_))
        if (c->index() < first || c->index() > last) inactivateCell(c);
    for (unsigned i = first; i <= last && i != kQKTableViewNoIndex; ++i) updateCellWithIndex(i);
}

void QKTableView::updateCellWithIndex(unsigned i) {
    QKTableViewDataSource* d = dataSource_.get();
    if (!d || i == kQKTableViewNoIndex || i >= d->numberOfCellsInTableView(this)) return;
    Ptr<QKTableViewCell> cell(cellWithIndex(i));
    if (!cell) cell = d->tableCellWithIndex(this, i);
    if (!cell) return;
    // The index must be set before the cell is added, as addCellIfNecessary derives the z order
    // from it.
    setIndexForCell(i, cell);
    addCellIfNecessary(cell);
}

QKTableViewCell* QKTableView::cellWithIndex(unsigned i) const {
    for (auto& c : activeCells_)
        if (c->index() == i) return c.get();
    return nullptr;
}

void QKTableView::setIndexForCell(unsigned i, QKTableViewCell* cell) {
    QKTableViewDataSource* d = dataSource_.get();
    if (!cell || !d) return;
    cell->setContentSize(d->cellSizeForTable(this));
    cell->setAnchorPoint(Point());
    cell->setPosition(Point(0, positionFromIndex(i)));
    cell->setIndex(i);
}

void QKTableView::addCellIfNecessary(QKTableViewCell* cell) {
    // Row 3 gets z order -3. Capping the index first keeps the conversion to int in range.
    if (!cell->parent())
        container_->addChildZTag(cell, -static_cast<int>(std::min(cell->index(), kQKTableViewNoIndex)), kQKNodeTagInvalid);
    if (std::find(activeCells_.begin(), activeCells_.end(), cell) == activeCells_.end()) activeCells_.push_back(cell);
}

void QKTableView::inactivateCell(QKTableViewCell* cell) {
    // The list and the container may be the last holders, so the cell is kept alive until both
    // have let go.
    Ptr<QKTableViewCell> keep(cell);
    activeCells_.erase(std::remove(activeCells_.begin(), activeCells_.end(), cell), activeCells_.end());
    if (cell->parent() == container_.get()) container_->removeChildCleanup(cell, true);
}

void QKTableView::update(float dt) {
    updateCells();
    QKScrollView::update(dt);
}
