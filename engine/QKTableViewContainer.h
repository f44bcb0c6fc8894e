// The content node of a table view: its occupied rectangle is set by the table from
// the row count, not measured from the cells that happen to exist.
#pragma once

#include "engine/QKScrollViewContainer.h"

class QKTableViewContainer : public QKScrollViewContainer {
public:
    void recalculateOccupiedRect() override {}
};
