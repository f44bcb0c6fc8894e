/*
 * Builds the JSON "menu" section by reading the live widgets through their getters when a dump is
 * taken. menuJson goes over the parts of the menu layer and hands the notepad to notepadJson,
 * which in turn puts layoutJson's result under "layout". The rectangles that layoutJson compares
 * are brought to world space first, so rows inside a scrolling window can be tested against that
 * window. The one piece of state kept here is the flag in publish, which stops a second
 * registration.
 */
#include "ui/HXMenuStateDump.h"

#include <utility>

#include "economy/HXBankButton.h"
#include "engine/QKMenuItemSprite.h"
#include "engine/QKSprite.h"
#include "minigames/HXSpinsCounterButton.h"
#include "platform/StateDump.h"
#include "ui/HXAlertView.h"
#include "ui/HXAppLinkButton.h"
#include "ui/HXBucksLabel.h"
#include "ui/HXGoldLabel.h"
#include "ui/HXMenuDots.h"
#include "ui/HXMenuFavorites.h"
#include "ui/HXMenuItemCell.h"
#include "ui/HXMenuLayer.h"
#include "ui/HXNoMoneyAlert.h"
#include "ui/HXNotepad.h"
#include "ui/HXNotepadStatisticsDataSource.h"
#include "ui/HXNotepadWardrobeDataSource.h"
#include "ui/HXRecycle.h"
#include "ui/HXStatisticNode.h"
#include "ui/HXStatisticTableCell.h"
#include "ui/HXWidgetDump.h"
#include "wardrobe/HXWardrobeMenu.h"

namespace HXMenuStateDump {
namespace {

// The tests run in order of precedence: a notepad that is being dragged reports "dragging" even if
// it is active as well, and "closed" is what remains when no other test holds.
const char* notepadState(const HXNotepad& notepad) {
    if (notepad.isDragging()) return "dragging";
    if (notepad.isActive()) return "open";
    if (notepad.hidden()) return "hidden";
    return "closed";
}

// The statistics rows that show through the page's scrolling window.
void addStatisticRows(HXWidgetDump::Layout& layout, HXStatisticNode* table) {
    // Both rectangles are in world coordinates, since the rows move with the scrolling and the
    // window does not.
    const Rect window = HXWidgetDump::worldRect(table->scrollView());
    for (const Ptr<HXStatisticTableCell>& row : table->statisticCells()) {
        const Rect r = HXWidgetDump::worldRect(row.get());
        // A row must lie wholly inside the window, with half a point of slack for float rounding.
        // With a window from 100 to 300, a row starting at 99.6 is kept and one starting at 99.4
        // is left out.
        if (r.minY() < window.minY() - 0.5f || r.maxY() > window.maxY() + 0.5f) continue;
        layout.addLabel(row->keyLabel(), &r);
        layout.addLabel(row->valueLabel(), &r);
    }
}

// The wardrobe's pieces whose rows show whole through the menu's scrolling window, each
// within its row (the rectangle a tap on it must hit).
void addWardrobeRows(HXWidgetDump::Layout& layout, HXWardrobeMenu* menu) {
    QKScrollView* view = menu->scrollView();
    // Without a scrolling window or its container there is nothing to measure against, so no rows
    // are added.
    if (!view || !view->container()) return;
    const Rect window = HXWidgetDump::worldRect(view);
    // Read once for the loop: the cells' tap rectangles are in the container's space, and this one
    // transform, scroll offset included, takes them all to world space.
    const AffineTransform toWorld = view->container()->nodeToWorldTransform();
    for (const Ptr<HXMenuItemCell>& cell : menu->cells()) {
        const Rect row = toWorld.apply(HXWardrobeMenu::tapRectForPosition(cell->position()));
        if (row.minY() < window.minY() - 0.5f || row.maxY() > window.maxY() + 0.5f) continue;
        cell->addToLayout(layout, &row);
    }
}

// Collects the labels and pictures of the page now shown. The fixed parts come first, then the
// cells, then the rows of whichever special data source is on top.
nlohmann::json layoutJson(HXNotepad& notepad) {
    HXWidgetDump::Layout layout;
    layout.addLabel(notepad.header());
    layout.addPictureOf(notepad.backButton(), "back arrow");
    layout.addPictureOf(notepad.prevPageButton(), "previous page arrow");
    layout.addPictureOf(notepad.nextPageButton(), "next page arrow");
    layout.addPictureOf(notepad.bankButton(), "bank button");
    // A single dot means a single page, so the dots are listed from two upwards.
    if (notepad.dots() && notepad.dots()->dots().size() > 1) layout.addPictureOf(notepad.dots(), "page dots");
    for (HXMenuItemCell* cell : notepad.currentItemCells()) cell->addToLayout(layout);
    // The kind of page is found by casting the data source. A null source or another kind casts to
    // null, and the branch is skipped.
    if (auto* stats = dynamic_cast<HXNotepadStatisticsDataSource*>(notepad.dataSource()))
        if (HXStatisticNode* table = stats->statisticNode()) addStatisticRows(layout, table);
    if (auto* wardrobe = dynamic_cast<HXNotepadWardrobeDataSource*>(notepad.dataSource()))
        if (auto* menu = dynamic_cast<HXWardrobeMenu*>(wardrobe->widget())) addWardrobeRows(layout, menu);
    return layout.json();
}

// Describes the whole stack of pages, not just the top one; the cells, buttons and layout further
// down belong to the current page.
nlohmann::json notepadJson(HXNotepad& notepad) {
    nlohmann::json j;
    j["state"] = notepadState(notepad);
    j["position"] = {notepad.position().x, notepad.position().y};
    j["pageRect"] = jsonFromRect(notepad.pageWorldRect());
    // Any running action on the notepad counts as moving, so a reader can wait for false before
    // relying on the rectangles.
    j["moving"] = notepad.numberOfRunningActions() > 0;
    nlohmann::json stack = nlohmann::json::array();
    for (size_t i = 0; i < notepad.dataSourceStack().size(); ++i) {
        HXNotepadDataSource* source = notepad.dataSourceStack()[i].get();
        nlohmann::json page;
        page["kind"] = source->pageKind();
        page["header"] = source->headerLabelForNotepad(&notepad);
        // The page numbers are kept in a stack of their own, which may be shorter than the stack
        // of sources. With three sources and two numbers, the third is reported as page 0 instead
        // of reading past the end.
        page["page"] = i < notepad.currentPageStack().size() ? notepad.currentPageStack()[i] : 0;
        page["pages"] = source->pagesNumberForNotepad(&notepad);
        page["cells"] = source->cellsNumberForNotepad(&notepad);
        stack.push_back(page);
    }
    j["pageStack"] = stack;
    j["currentPage"] = notepad.currentPage();
    nlohmann::json cells = nlohmann::json::array();
    for (HXMenuItemCell* cell : notepad.currentItemCells()) cells.push_back(jsonFromValue(Value(cell->dumpState().get())));
    j["cells"] = cells;
    // A missing button and a hidden one both read as false.
    auto button = [](QKNode* b) { return b && b->visible(); };
    j["backButton"] = button(notepad.backButton());
    j["previousPageButton"] = button(notepad.prevPageButton());
    j["nextPageButton"] = button(notepad.nextPageButton());
    // Hidden or missing dots are reported as 0, so the number also tells whether they show.
    j["dots"] = notepad.dots() && notepad.dots()->visible() ? static_cast<int>(notepad.dots()->dots().size()) : 0;
    j["bankButton"] = notepad.bankButton() != nullptr;
    if (auto* bank = dynamic_cast<HXBankButton*>(notepad.bankButton()); bank && bank->button()) {
        QKMenuItemSprite* b = bank->button();
        // The button's position is in its parent's space. Without a parent it is taken as world
        // space already.
        const Point at = b->parent() ? b->parent()->convertToWorldSpace(b->position()) : b->position();
        const Size size = b->contentSize();
        // The position is treated as the button's middle: at (100, 50) with a size of 40 by 20 the
        // rectangle starts at (80, 40).
        j["bankButtonRect"] =
            jsonFromRect(Rect(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height));
    }
    j["applinksShown"] = notepad.applinksShown();
    j["layout"] = layoutJson(notepad);
    return j;
}
}  // namespace

// Without a layer the whole section is JSON null. Otherwise "notepad", "recycle",
// "spinsCounterRect" and "favorites" are left out when their widget is missing, so a reader must
// test for these keys.
nlohmann::json menuJson(HXMenuLayer* layer) {
    if (!layer) return nullptr;
    nlohmann::json j;
    if (HXNotepad* notepad = layer->notepad()) j["notepad"] = notepadJson(*notepad);
    j["tabRect"] = jsonFromRect(layer->notepadTabRect());
    j["draggingTab"] = layer->isDraggingTab();
    if (HXRecycle* bin = layer->recycle()) {
        j["recycle"] = {{"open", bin->isRecycleOpened()},
                        {"rect", jsonFromRect(bin->AABB())},
                        {"rotation", bin->recycle() ? bin->recycle()->rotation() : 0.0f}};
    }
    j["bucksRect"] = jsonFromRect(layer->bucksCounterRect());
    if (HXSpinsCounterButton* spins = layer->spinsCounter()) j["spinsCounterRect"] = jsonFromRect(spins->buttonRect());
    if (HXMenuFavorites* favorites = layer->favoritesNode())
        j["favorites"] = jsonFromValue(Value(favorites->dumpState().get()));
    // The HUD over the stage's top that shows the stage through it now.
    nlohmann::json seeThrough = nlohmann::json::array();
    // The entries may be null, as the getters' results are stored untested; isSeeThrough receives
    // them as they are.
    const std::pair<const char*, const QKNode*> hud[] = {{"notepad", layer->notepad()},
                                                         {"favorites", layer->favoritesNode()},
                                                         {"bucks", layer->bucksLabel()},
                                                         {"gold", layer->goldLabel()},
                                                         {"spinsCounter", layer->spinsCounter()}};
    for (const auto& [name, element] : hud)
        if (HXMenuLayer::isSeeThrough(element)) seeThrough.push_back(name);
    j["seeThrough"] = seeThrough;
    nlohmann::json alerts = nlohmann::json::array();
    // The array is written even when empty, so no alert on screen reads as an empty list and not
    // as a missing key.
    for (HXAlertView* alert : HXAlertView::shownAlerts()) alerts.push_back(jsonFromValue(Value(alert->dumpState().get())));
    j["alerts"] = alerts;
    nlohmann::json popUps = nlohmann::json::array();
    for (HXNoMoneyAlert* alert : HXNoMoneyAlert::shownAlerts()) popUps.push_back(jsonFromValue(Value(alert->dumpState().get())));
    j["noMoneyAlerts"] = popUps;
    j["banner"] = layer->appLinkButton() && layer->appLinkButton()->isShown();
    return j;
}

void publish() {
    // Kept for the life of the process, so repeated calls add the section once.
    static bool published = false;
    if (published) return;
    published = true;
    // The layer is looked up at each dump and not captured here, so the section follows a change
    // of scene without being registered again.
    StateDump::addSection("menu", [] { return menuJson(HXMenuLayer::currentMenuLayer()); });
}

}  // namespace HXMenuStateDump
