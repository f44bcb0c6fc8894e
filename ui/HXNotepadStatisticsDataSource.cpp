/*
 * Supplies the base page's widget and casts it back, null staying null.
 */
#include "ui/HXNotepadStatisticsDataSource.h"

#include "ui/HXStatisticNode.h"

Ptr<QKNode> HXNotepadStatisticsDataSource::makeWidget() { return HXStatisticNode::node(); }

HXStatisticNode* HXNotepadStatisticsDataSource::statisticNode() const { return dynamic_cast<HXStatisticNode*>(widget()); }
