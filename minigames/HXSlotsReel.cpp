/*
 * Rolls a strip of cards past a window and stops it on a chosen card. A roll is one sequence run
 * on the table's container: any extra turns from the present cell, a jump that takes no time, a
 * last turn that ends at the target, and a bounce. The middle index is worked out from the
 * container's position, so no count of it is kept. The delegate hears of a normal roll twice,
 * before the bounce and when the reel stands.
 */
#include "minigames/HXSlotsReel.h"

#include <algorithm>
#include <cmath>

#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "minigames/HXSpinsDataSource.h"
#include "platform/Log.h"

Ptr<HXSlotsReel> HXSlotsReel::reelWithCGSize(Size size) {
    auto r = make<HXSlotsReel>();
    return r->initWithCGSize(size) ? r : Ptr<HXSlotsReel>();
}

bool HXSlotsReel::initWithCGSize(Size size) {
    if (!QKTableView::initWithCGSize(size)) return false;
    setIsTouchEnabled(false);
    setRewindersEnabled(false);
    animationIsRunning_ = false;
    return true;
}

void HXSlotsReel::setSpinsDataSource(HXSpinsDataSource* source) {
    spinsSource_ = source;
    // The base table and the reel's own arithmetic must use the same source, or the cells drawn
    // and the indices worked out would disagree.
    setDataSource(source);
}

float HXSlotsReel::cellHeight() { return spinsSource_ ? spinsSource_->cellSizeForTable(this).height : 0; }

unsigned HXSlotsReel::currentCellIndex() { return indexFromPosition(contentSize().height / 2 - container()->position().y); }

std::string HXSlotsReel::middleCard() { return spinsSource_ ? spinsSource_->cardAtIndex(currentCellIndex()) : ""; }

// Positive cells lower the container, which raises the middle index. moveByCells passes negative
// seconds for a negative count; the clamp turns that into an immediate move.
Ptr<QKMoveBy> HXSlotsReel::moveByCellsWithDuration(float cells, float seconds) {
    return QKMoveBy::actionWithDurationPosition(std::max(0.0f, seconds), Point(container()->position().x, -cells * cellHeight()));
}

// One turn that comes back to index i. With N = 33 and i = 5 it moves 26 cells to index 31, places
// the container at 0, where index 1 is in the middle, and moves 4 more. The jump stays unseen
// because the strip's end repeats its start.
Ptr<QKFiniteTimeAction> HXSlotsReel::moveByCicleFromIndex(unsigned i) {
    const float N = static_cast<float>(spinsSource_ ? spinsSource_->numberOfCellsInTableView(this) : 0);
    const float x = container()->position().x;
    return QKSequence::actions({moveByCells(N - static_cast<float>(i) - 2).get(),
                                QKPlace::actionWithPosition(Point(x, 0)).get(),
                                moveByCells(static_cast<float>(i) - 1).get()});
}

unsigned HXSlotsReel::turnsForDuration(float seconds) {
    const unsigned N = spinsSource_ ? spinsSource_->numberOfCellsInTableView(this) : 0;
    if (N == 0 || !(seconds > 0)) return 1;
    // For 3.3 s and 33 cells this is 3 × 30 / 33 = 2.7, so 2 turns.
    const unsigned n = static_cast<unsigned>(std::floor(std::floor(seconds) * kCellsPerSecond / static_cast<float>(N)));
    return n < 1 ? 1 : n;
}

float HXSlotsReel::rollDurationForTurns(unsigned turns) {
    const float N = static_cast<float>(spinsSource_ ? spinsSource_->numberOfCellsInTableView(this) : 0);
    // The whole seconds that hold these turns (turnsForDuration cuts to whole seconds): on a strip
    // of 30 cells or more each whole second holds at most one turn, so the turns come out exact.
    return std::ceil(static_cast<float>(turns) * std::max(N, kCellsPerSecond) / kCellsPerSecond) + 0.3f;
}

unsigned HXSlotsReel::landingIndexForKey(const std::string& card) {
    unsigned t = spinsSource_ ? spinsSource_->indexForCellWithKey(card) : kQKTableViewNoIndex;
    if (t == kQKTableViewNoIndex) {
        QKLog("slots: card %s is not on the reel; it lands where it stands", card.c_str());
        return currentCellIndex();
    }
    // The last leg of a turn moves t − 1 cells: the first card is shown again by the
    // repeated cell that follows the last card.
    if (t == 0) t = spinsSource_->cellsCount();
    return t;
}

void HXSlotsReel::rollDownWithDurationResultKeyWinningCard(float seconds, const std::string& card,
                                                          const std::string& winning) {
    // With nothing to roll, the finish is reported before this call returns, and no notice of the
    // bounce comes first.
    if (!spinsSource_ || spinsSource_->cellsCount() == 0) {
        animationFinishedWithWinningCard(winning);
        return;
    }
    animationIsRunning_ = true;
    const unsigned t = landingIndexForKey(card);
    const unsigned s = currentCellIndex();
    const unsigned n = turnsForDuration(seconds);
    std::vector<Ptr<QKFiniteTimeAction>> list;
    for (unsigned k = 1; k < n; ++k) list.push_back(moveByCicleFromIndex(s));
    // Shifts from the old index to the target in no time, so that the last turn starts and ends at
    // t.
    list.push_back(moveByCellsWithDuration(static_cast<float>(t) - static_cast<float>(s), 0));
    list.push_back(moveByCicleFromIndex(t));
    WeakPtr<HXSlotsReel> weak(this);
    // The moves add up to 0.56 − 0.1 + 0.06 − 0.02 = 0.5 cells. A turn ends with the window's
    // middle on a cell's edge; this half cell brings it to the cell's centre.
    list.push_back(QKSequence::actions({
        QKCallBlock::actionWithBlock([weak] { if (Ptr<HXSlotsReel> r = weak.lock()) r->animationWillFinish(); }).get(),
        moveByCellsWithDuration(0.56f, 0.56f / kCellsPerSecond).get(),
        moveByCellsWithDuration(-0.1f, 0.035f).get(),
        moveByCellsWithDuration(0.06f, 0.03f).get(),
        moveByCellsWithDuration(-0.02f, 0.025f).get(),
        QKCallBlock::actionWithBlock([weak, winning] {
            if (Ptr<HXSlotsReel> r = weak.lock()) r->animationFinishedWithWinningCard(winning);
        }).get(),
    }));
    Ptr<QKFiniteTimeAction> all = QKSequence::actionsWithArray(list);
    // A roll still under way is dropped here, along with those of its callbacks that have not run
    // yet.
    container()->stopAllActions();
    container()->runAction(QKEaseSineInOut::actionWithAction(static_cast<QKActionInterval*>(all.get())).get());
}

void HXSlotsReel::animationWillFinish() {
    if (HXSlotsReelAnimationProtocol* d = animationDelegate_.get()) d->animationWillFinishForReel(this);
}

void HXSlotsReel::animationFinishedWithWinningCard(const std::string& card) {
    // Cleared before the delegate is told, so that a roll started from the callback keeps its
    // running flag.
    animationIsRunning_ = false;
    if (HXSlotsReelAnimationProtocol* d = animationDelegate_.get()) d->animationFinishedForReelWinningCard(this, card);
}
