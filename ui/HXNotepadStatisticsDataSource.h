// The notepad's statistics page: the scrolling table of counters (HXStatisticNode),
// made afresh each time the page is shown.
#pragma once

#include "ui/HXNotepadWidgetPageDataSource.h"

class HXStatisticNode;

class HXNotepadStatisticsDataSource : public HXNotepadWidgetPageDataSource {
public:
    static Ptr<HXNotepadStatisticsDataSource> dataSource() { return make<HXNotepadStatisticsDataSource>(); }
    std::string headerLabelForNotepad(HXNotepad*) override { return "Statistics"; }
    HXStatisticNode* statisticNode() const;
    std::string pageKind() const override { return "statistics"; }
    std::string className() const override { return "HXNotepadStatisticsDataSource"; }

protected:
    Ptr<QKNode> makeWidget() override;
};
