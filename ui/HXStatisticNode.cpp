/*
 * Fills a scrolling table with game statistics: a fixed group of rows first, then one for each
 * entry of a property list. init creates the rows once and keeps them both in the scroll view and
 * in statisticCells_; refreshStatisticCells gathers the texts again and writes them by index, so
 * it can be called repeatedly without building rows. The order of the texts is thus the order on
 * screen.
 */
#include "ui/HXStatisticNode.h"

#include <cmath>

#include "core/HXGlobalStatistic.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKLabelBMFont.h"
#include "engine/QKSprite.h"
#include "platform/Calendar.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "ui/HXStatisticTableCell.h"
#include "wardrobe/HXWardrobeLoader.h"

Ptr<HXStatisticNode> HXStatisticNode::node() {
    Ptr<HXStatisticNode> n = make<HXStatisticNode>();
    n->init();
    return n;
}

// Counts full 24-hour periods, not calendar dates: 200000 s is 2.31 days and gives 2. A clock set
// back before the first launch gives 0.
long HXStatisticNode::ageInDays(double firstLaunch, double now) {
    const double days = std::floor((now - firstLaunch) / 86400.0);
    return days > 0 ? static_cast<long>(days) : 0;
}

std::string HXStatisticNode::ageText(long days) { return days == 1 ? "1 day" : std::to_string(days) + " days"; }

bool HXStatisticNode::init() {
    const float s = qkContentScaleFactor();
    const float P = HXPTMRatio;
    scrollView_ = QKScrollView::viewWithCGSize(Size(180 * s, 231 * s));
    scrollView_->setPosition(Point(39 * s, 98 * s));
    scrollView_->setEnableYScroll(true);
    scrollView_->setScrollDelegate(this);
    scrollView_->setRewinderColor(qkColor3B{140, 110, 90});
    addChild(scrollView_.get());

    for (int i = 0; i < 2; ++i) {
        Ptr<QKSprite> arrow = QKSprite::spriteWithSpriteFrameName("SCROLL_arrow.png");
        if (!arrow) break;
        // The second arrow is the same picture flipped, placed lower.
        arrow->setPosition(Point(15.2f * P, (i == 0 ? 20 : 9.2f) * P));
        arrow->setFlipY(i == 1);
        addChildZ(arrow.get(), 88);
    }

    statisticsCellsInfo_ = QKFileCache::sharedFileCache()->arrayWithFile(kCellsFile);
    // A file that fails to load adds no rows, and the fixed ones still appear.
    const size_t extra = statisticsCellsInfo_ ? statisticsCellsInfo_->count() : 0;
    for (size_t i = 0; i < extra + kFixedRows; ++i) {
        Ptr<HXStatisticTableCell> row = HXStatisticTableCell::cellWithColorType(static_cast<int>(i % 2));
        row->setAnchorPoint(Point(0, 1));
        // The anchor is the row's top left corner, so row 0 touches the top of the 231 * s view
        // and each further row hangs one row height lower.
        row->setPosition(Point(0, 231 * s - static_cast<float>(i) * row->contentSize().height));
        statisticCells_.push_back(row);
        scrollView_->addChild(row.get());
    }
    refreshStatisticCells();
    return true;
}

void HXStatisticNode::refreshStatisticCells() {
    HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic();
    UserDefaults* defaults = UserDefaults::standardUserDefaults();
    const double now = Calendar::now();
    const Value first = defaults->objectForKey(HXGlobalStatistic::kFirstLaunchTimeKey);
    // With no stored launch time the present moment stands in, and the age reads "0 days".
    const double firstLaunch = first.isNumber() ? first.asDouble() : now;
    Ptr<Array> bought = defaults->arrayForKey(HXGlobalStatistic::kBoughtItemsKey);
    // The total joins the items and the wardrobe pieces offered in the menu; the count before "of"
    // is the length of the bought list, or 0 without one.
    const unsigned all = statistic->itemsCount() + HXWardrobeLoader::sharedLoader()->avaliableInMenuItemsCount();

    std::vector<std::pair<std::string, std::string>> texts = {
        {"Total Games Played", std::to_string(statistic->getStatistcsForKey(HXGlobalStatistic::kLaunchesCountKey))},
        {"Grumbo's Age", ageText(ageInDays(firstLaunch, now))},
        {"Available Stuff",
         std::to_string(bought ? static_cast<long>(bought->count()) : 0) + " of " + std::to_string(all)},
        {"Knockouts", std::to_string(statistic->getStatistcsForKey(HXGlobalStatistic::kKnockOutsKey))},
        {"Earned Bucks", std::to_string(statistic->money() + statistic->spendMoney())},
    };
    if (statisticsCellsInfo_) {
        for (size_t j = 0; j < statisticsCellsInfo_->count(); ++j) {
            Dictionary* entry = statisticsCellsInfo_->at(j).dictionary();
            if (!entry) {
                QKLog("statistics: entry %zu of %s is not a dictionary; its row stays empty", j, kCellsFile);
                // The empty pair keeps later entries on their own rows: with five fixed texts, a
                // bad entry 1 blanks index 6 and entry 2 still lands on index 7.
                texts.emplace_back("", "");
                continue;
            }
            texts.emplace_back(
                entry->stringValueForKeyDefaultValue("keyName", ""),
                std::to_string(statistic->getStatistcsForKey(entry->stringValueForKeyDefaultValue("valueName", ""))));
        }
    }
    // The shorter of the two lists ends the loop, so a surplus row keeps its old text and a
    // surplus text is dropped.
    for (size_t i = 0; i < statisticCells_.size() && i < texts.size(); ++i)
        statisticCells_[i]->setKeyValue(texts[i].first, texts[i].second);
}

// Reads back what the labels hold now, not the statistics; a missing label counts as an empty
// string.
std::vector<std::pair<std::string, std::string>> HXStatisticNode::rowTexts() const {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const Ptr<HXStatisticTableCell>& row : statisticCells_)
        rows.emplace_back(row->keyLabel() ? row->keyLabel()->string() : "", row->valueLabel() ? row->valueLabel()->string() : "");
    return rows;
}
