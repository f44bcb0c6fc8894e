// The statistics table of the notepad: five fixed rows (games played, the character's
// age in days, items owned of all items, knock-outs, bucks earned) and one row per
// entry of "StatisticsCells.plist" ({"keyName": row text, "valueName": the user-defaults
// counter it shows}), in a vertical scroll view with two arrow marks. The values are
// read when the table is made.
#pragma once

#include <string>
#include <vector>

#include "engine/QKNode.h"
#include "engine/QKScrollView.h"

class HXStatisticTableCell;

class HXStatisticNode : public QKNode, public QKScrollViewDelegate {
public:
    static constexpr const char* kCellsFile = "StatisticsCells.plist";
    static constexpr unsigned kFixedRows = 5;
    static Ptr<HXStatisticNode> node();
    bool init();
    void refreshStatisticCells();

    // Whole days from the first launch to now (seconds since 1970); 0 before it.
    static long ageInDays(double firstLaunch, double now);
    // "1 day", else "%d days".
    static std::string ageText(long days);

    QKScrollView* scrollView() const { return scrollView_.get(); }
    const std::vector<Ptr<HXStatisticTableCell>>& statisticCells() const { return statisticCells_; }
    // Each row's name and value (the state dump, tests).
    std::vector<std::pair<std::string, std::string>> rowTexts() const;
    std::string className() const override { return "HXStatisticNode"; }

private:
    Ptr<QKScrollView> scrollView_;
    std::vector<Ptr<HXStatisticTableCell>> statisticCells_;
    Ptr<Array> statisticsCellsInfo_;
};
