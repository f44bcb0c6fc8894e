// One reel of the slot machine: a table view two cells high over a card strip
// (HXSpinsDataSource) that rolls down through whole turns at 30 cells a second, lands on a
// card with a damped bounce and tells its delegate. The strip fills upwards from index 0;
// the cell in the middle of the window is the one shown.
#pragma once

#include <string>
#include <vector>

#include "engine/QKActionInterval.h"
#include "engine/QKDelegateRef.h"
#include "engine/QKTableView.h"

class HXSlotsReel;
class HXSpinsDataSource;

class HXSlotsReelAnimationProtocol {
public:
    virtual ~HXSlotsReelAnimationProtocol() = default;
    // Just before the final bounce.
    virtual void animationWillFinishForReel(HXSlotsReel* reel) = 0;
    // The reel stands; the winning card of the spin, or empty.
    virtual void animationFinishedForReelWinningCard(HXSlotsReel* reel, const std::string& card) = 0;
};

class HXSlotsReel : public QKTableView {
public:
    static constexpr float kCellsPerSecond = 30;
    static Ptr<HXSlotsReel> reelWithCGSize(Size size);
    bool initWithCGSize(Size size);

    // The data source is held by the reel's owner.
    void setSpinsDataSource(HXSpinsDataSource* source);
    HXSpinsDataSource* spinsDataSource() const { return spinsSource_; }

    unsigned currentCellIndex();
    float cellHeight();
    Ptr<QKMoveBy> moveByCellsWithDuration(float cells, float seconds);
    Ptr<QKMoveBy> moveByCells(float cells) { return moveByCellsWithDuration(cells, cells / kCellsPerSecond); }
    Ptr<QKFiniteTimeAction> moveByCicleFromIndex(unsigned index);
    // The number of whole turns a roll of that many seconds makes (at least the last one).
    unsigned turnsForDuration(float seconds);
    // A roll's seconds for that many turns of this strip: 3.3, 4.3 and 5.3 s for 2, 3 and 4 turns
    // of the 33 cells of 30 cards; more for a longer strip, whose turns take longer. A strip
    // shorter than 30 cards turns more than once a second: it makes at least that many turns,
    // and more for each further turn asked.
    float rollDurationForTurns(unsigned turns);
    // The strip index a roll onto the card lands on (a card at index 0 lands on the
    // repeated copy past the end).
    unsigned landingIndexForKey(const std::string& card);
    void rollDownWithDurationResultKeyWinningCard(float seconds, const std::string& card, const std::string& winning);
    void animationWillFinish();
    void animationFinishedWithWinningCard(const std::string& card);

    bool animationIsRunning() const { return animationIsRunning_; }
    HXSlotsReelAnimationProtocol* animationDelegate() const { return animationDelegate_.get(); }
    void setAnimationDelegate(HXSlotsReelAnimationProtocol* d) { animationDelegate_.set(d); }
    // The card in the middle of the window.
    std::string middleCard();

    std::string className() const override { return "HXSlotsReel"; }

private:
    bool animationIsRunning_ = false;
    QKDelegateRef<HXSlotsReelAnimationProtocol> animationDelegate_;
    HXSpinsDataSource* spinsSource_ = nullptr;
};
