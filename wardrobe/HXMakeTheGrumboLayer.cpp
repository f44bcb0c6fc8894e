/*
 * Builds the book from a data source and a page view, and reports its state as the "book" section
 * of the state dump. init creates the source first, hands the view a bare pointer to it and keeps
 * both in members, so the source lives as long as the layer. The dump finds the layer through
 * shownLayer and reads the view and source without changing them.
 */
#include "wardrobe/HXMakeTheGrumboLayer.h"

#include "audio/HXAudioPlayer.h"
#include "engine/QKDirector.h"
#include "engine/QKParticleSystem.h"
#include "platform/StateDump.h"
#include "ui/HXWidgetDump.h"
#include "wardrobe/HXMakeTheGrumboDataSource.h"

namespace {
// The book while it is shown: the page, the pages whose parts exist, the loops running,
// and the reveals of the current page (each part's texture size against its full size).
nlohmann::json bookJson() {
    // With no book on the running scene, or one whose init stopped early, the section is null
    // rather than an empty object.
    HXMakeTheGrumboLayer* layer = HXMakeTheGrumboLayer::shownLayer();
    if (!layer || !layer->pageView() || !layer->dataSource()) return nullptr;
    QKPageView* view = layer->pageView();
    HXMakeTheGrumboDataSource* source = layer->dataSource();
    nlohmann::json j;
    j["pages"] = source->numberOfPages();
    j["page"] = view->currentPage();
    j["cards"] = nlohmann::json::array();
    for (const auto& [index, card] : view->cards()) j["cards"].push_back(index);
    j["pagesBuilt"] = nlohmann::json::array();
    for (const auto& [index, r] : source->allAnimationResours()) j["pagesBuilt"].push_back(index);
    j["loopRunning"] = nlohmann::json::array();
    for (int i = 0; i <= source->numberOfPages(); ++i)
        if (source->isRunAnimation(i)) j["loopRunning"].push_back(i);
    // The current page may have no card; cardActions is then 0 and pageRect null.
    QKNode* card = view->cardByIndex(view->currentPage());
    j["cardActions"] = card ? card->numberOfRunningActions() : 0;
    if (card) {
        const Rect r = HXWidgetDump::worldRect(card);
        j["pageRect"] = {r.origin.x, r.origin.y, r.size.width, r.size.height};
    } else {
        j["pageRect"] = nullptr;
    }
    if (const HXMakeTheGrumboPageResources* r = source->animationResours(view->currentPage())) {
        nlohmann::json parts = nlohmann::json::array();
        for (size_t i = 0; i < r->sprites.size(); ++i) {
            const Rect& t = r->sprites[i]->textureRect();
            nlohmann::json p = {{"size", {t.size.width, t.size.height}}, {"opacity", r->sprites[i]->opacity()}};
            // Sprites and full sizes are paired by index, and a sprite beyond the end of the sizes
            // gets no fullSize. A size of 50x80 against a fullSize of 200x80 means a quarter is
            // showing.
            if (i < r->originalSizes.size())
                p["fullSize"] = {r->originalSizes[i].width, r->originalSizes[i].height};
            parts.push_back(p);
        }
        j["sprites"] = parts;
        if (r->rice) j["rice"] = {{"active", r->rice->active()}, {"particles", r->rice->particleCount()}};
    }
    return j;
}

// The initialiser runs during static initialisation, so the section is registered even if no book
// is ever opened.
const bool kBookSectionRegistered = [] {
    StateDump::addSection("book", bookJson);
    return true;
}();
}  // namespace

HXMakeTheGrumboLayer* HXMakeTheGrumboLayer::shownLayer() {
    if (!QKDirector::hasDirector()) return nullptr;
    QKScene* scene = QKDirector::sharedDirector()->runningScene();
    if (!scene) return nullptr;
    // Only direct children of the scene are searched, and the first match wins.
    for (const Ptr<QKNode>& child : scene->children())
        if (auto* layer = dynamic_cast<HXMakeTheGrumboLayer*>(child.get())) return layer;
    return nullptr;
}

bool HXMakeTheGrumboLayer::init() {
    if (!HXPageLayer::init()) return false;
    source_ = HXMakeTheGrumboDataSource::dataSource();
    pageView_ = make<QKPageView>();
    if (!pageView_->initWithDataSource(source_.get())) return false;
    pageView_->setDelegate(this);
    addChildZ(pageView_.get(), 2);
    return true;
}

void HXMakeTheGrumboLayer::playPageChangeSound() { HXAudioPlayer::sharedPlayer()->playSystemSound("win_appear.wav"); }
