/*
 * Adds a "menuPages" section to the state dump that describes the menu pages open at that moment.
 * A static initializer registers the section; pagesJson then looks up the live widgets on each
 * dump and writes an entry only for those it finds, so a missing key means that the page is not
 * there. Nothing is kept between dumps.
 */
#include "ui/HXMenuPagesDump.h"

#include "audio/HXAudioPlayer.h"
#include "engine/QKDirector.h"
#include "engine/QKLabelBMFont.h"
#include "engine/QKMenu.h"
#include "engine/QKSprite.h"
#include "platform/StateDump.h"
#include "ui/HXAchievementLayer.h"
#include "ui/HXAppLinkButton.h"
#include "ui/HXMenuLayer.h"
#include "ui/HXMorePage.h"
#include "ui/HXNotepad.h"
#include "ui/HXNotepadExtraDataSource.h"
#include "ui/HXNotepadStatisticsDataSource.h"
#include "ui/HXSpinoffLastPageItemCell.h"
#include "ui/HXStatisticNode.h"
#include "ui/HXWidgetDump.h"

namespace {

// Looks only at the direct children of the running scene and gives null at the first missing link,
// so a dump also works before a director or scene exists.
HXAchievementLayer* achievementPage() {
    if (!QKDirector::hasDirector()) return nullptr;
    QKScene* scene = QKDirector::sharedDirector()->runningScene();
    if (!scene) return nullptr;
    for (const Ptr<QKNode>& child : scene->children())
        if (auto* page = dynamic_cast<HXAchievementLayer*>(child.get())) return page;
    return nullptr;
}

// The page's header and title, the cards on screen with their descriptions, the buttons.
nlohmann::json achievementsLayout(HXAchievementLayer& page) {
    HXWidgetDump::Layout layout;
    const Size win = QKDirector::sharedDirector()->winSize();
    const Rect screen(0, 0, win.width, win.height);
    if (QKPageView* view = page.pageView()) {
        // The view's sprites are its title and header parts; comparing with currentPageTitle tells
        // them apart.
        for (const Ptr<QKNode>& child : view->children())
            if (auto* sprite = dynamic_cast<QKSprite*>(child.get()))
                layout.addCaption(sprite, sprite == view->currentPageTitle() ? "title" : "header", &screen);
        for (const auto& [index, card] : view->cards()) {
            auto* sprite = dynamic_cast<QKSprite*>(card.get());
            // A card that is not a single sprite is measured by the pictures inside it.
            const Rect r = sprite ? HXWidgetDump::visibleWorldRect(sprite) : HXWidgetDump::picturesRect(card.get());
            // Touching the edge counts as off screen: in a window 480 wide, a card starting at 480
            // is skipped along with its texts.
            if (r.maxX() <= 0 || r.minX() >= win.width) continue;  // off screen
            layout.addPicture(sprite, "card " + std::to_string(index));
            for (const Ptr<QKNode>& text : card->children())
                layout.addLabel(dynamic_cast<QKLabelBMFont*>(text.get()), &r);
        }
    }
    for (const Ptr<QKNode>& child : page.children())
        if (dynamic_cast<QKMenu*>(child.get())) layout.addPictureOf(child.get(), "button");
    return layout.json();
}

// The constant exists so that its initializer runs at program start. The menu layer is looked up
// inside the callback, since none exists yet at that time.
const bool kMenuPagesSectionRegistered = [] {
    StateDump::addSection("menuPages", [] { return HXMenuPagesDump::pagesJson(HXMenuLayer::currentMenuLayer()); });
    return true;
}();
}  // namespace

namespace HXMenuPagesDump {
// A null layer is allowed: the banner, statistics and cross-promotion entries are then left out,
// while the toggles and the other pages are still written.
nlohmann::json pagesJson(HXMenuLayer* layer) {
    nlohmann::json j;
    HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer();
    // The settings are written beside the audio player's own state, so a dump shows when the two
    // disagree.
    j["toggles"] = {{"voice", HXNotepadExtraDataSource::voiceIsOn()},
                    {"sound", HXNotepadExtraDataSource::soundIsOn()},
                    {"playerVoice", audio->voiceIsPlayng()},
                    {"playerSound", audio->soundIsPlayng()}};
    if (HXAppLinkButton* banner = layer ? layer->appLinkButton() : nullptr) {
        j["banner"] = {{"shown", banner->isShown()},
                       {"touchEnabled", banner->isTouchEnabled()},
                       {"scale", banner->bloodAppButton()->scale()},
                       {"activeRect", jsonFromRect(banner->activeRect())}};
    }
    if (HXMorePage* more = HXMorePage::shownPage()) {
        nlohmann::json buttons;
        for (int i = 0; i < HXMorePage::kButtonsCount; ++i) {
            const auto b = static_cast<HXMorePage::Button>(i);
            buttons[HXMorePage::buttonName(b)] = jsonFromRect(more->buttonRect(b));
        }
        // A negative index means that no button is highlighted and is written as an empty name,
        // not converted to a button.
        const int h = more->highlightedButton();
        j["morePage"] = {{"highlighted", h >= 0 ? HXMorePage::buttonName(static_cast<HXMorePage::Button>(h)) : ""},
                         {"buttons", buttons}};
    }
    if (HXAchievementLayer* page = achievementPage()) {
        QKPageView* view = page->pageView();
        // Without a page view the counts are 0, and the service button counts as present only when
        // its menu has children.
        j["achievementsPage"] = {{"cards", view ? static_cast<int>(view->cards().size()) : 0},
                                 {"page", view ? view->currentPage() : 0},
                                 {"serviceButton", page->serviceMenu() && !page->serviceMenu()->children().empty()},
                                 {"layout", achievementsLayout(*page)}};
    }
    if (HXNotepad* notepad = layer ? layer->notepad() : nullptr) {
        if (auto* stats = dynamic_cast<HXNotepadStatisticsDataSource*>(notepad->dataSource()))
            if (HXStatisticNode* node = stats->statisticNode()) {
                // Rows are an array of pairs, because a JSON object would sort them by key and
                // merge equal keys, losing the order on the page.
                nlohmann::json rows = nlohmann::json::array();
                for (const auto& [key, value] : node->rowTexts()) rows.push_back({key, value});
                j["statistics"] = rows;
            }
        for (const Ptr<QKNode>& cell : notepad->currentCells())
            if (auto* last = dynamic_cast<HXSpinoffLastPageItemCell*>(cell.get()))
                j["crossPromotion"] = {{"pictures", last->animatedSprites().size()}};
    }
    return j;
}
}  // namespace HXMenuPagesDump
