/*
 * Describes the slot machine and its card collection as JSON for the state dump. publish()
 * registers two sections, and their callbacks look up the manager, the current scene and its
 * layers afresh at each call, so no pointer is kept between dumps. slotsJson() covers the stored
 * progress and the scene, and hands an open machine to machineJson(); collectionJson() covers the
 * grand prix layer. Most parts that may be absent are checked first and come out as null, false or
 * 0, so a dump can be taken with no slot scene open.
 */
#include "minigames/HXSlotsStateDump.h"

#include "audio/JQLongAudioSource.h"
#include "core/HXGlobalStatistic.h"
#include "engine/EAGLView.h"
#include "engine/QKDirector.h"
#include "minigames/HXCardLayer.h"
#include "minigames/HXCollectionLayer.h"
#include "minigames/HXGrandPrixLayer.h"
#include "minigames/HXSlotsButtonShine.h"
#include "minigames/HXSlotsGameLayer.h"
#include "minigames/HXSlotsGameScene.h"
#include "minigames/HXSlotsKnob.h"
#include "minigames/HXSlotsManager.h"
#include "minigames/HXSlotsTextBoard.h"
#include "minigames/HXSlotsTrianglesLane.h"
#include "minigames/HXSpinsCounterButton.h"
#include "minigames/HXSpinsDataSource.h"
#include "platform/StateDump.h"
#include "platform/UserDefaults.h"
#include "ui/HXMenuLayer.h"
#include "ui/HXSpinsLabel.h"

namespace HXSlotsStateDump {
namespace {

// The caller must pass a machine that exists: m is used unchecked, while the parts it may lack are
// tested one by one.
nlohmann::json machineJson(HXSlotsGameLayer* m) {
    nlohmann::json j;
    nlohmann::json reels = nlohmann::json::array();
    for (size_t i = 0; i < m->reels().size(); ++i) {
        HXSlotsReel* r = m->reels()[i].get();
        // After a landing on the first of 30 cards, middleIndex reads 30 rather than 0, because
        // the roll ends on the repeated cell past the last card. The cards value is the strip's
        // own count without repeats, or 0 for a reel that has no data source at its index.
        reels.push_back({{"rolling", r->animationIsRunning()},
                         {"middleIndex", r->currentCellIndex()},
                         {"middleCard", r->middleCard()},
                         {"contentY", r->container()->position().y},
                         {"activeCells", r->activeCells().size()},
                         {"running", r->isRunning()},
                         {"cards", i < m->dataSources().size() ? m->dataSources()[i]->cellsCount() : 0}});
    }
    j["reels"] = reels;
    j["running"] = m->isRunning();
    // This is the text on the label, or null without one; the stored count is the spins value in
    // slotsJson(), so the two can be compared.
    j["spinsShown"] = m->spinsLabel() ? nlohmann::json(m->spinsLabel()->text()) : nlohmann::json(nullptr);
    j["reelsRolling"] = m->reelsRolling();
    j["outcome"] = m->lastOutcome();
    j["winningCard"] = m->lastWinningCard();
    j["spinsPlayed"] = m->spinsPlayed();
    j["pullsRefused"] = m->pullsRefused();
    j["presentationsFinished"] = m->presentationsFinished();
    if (HXSlotsKnob* k = m->knob()) {
        // Both points are the grip's position, first in the knob's own coordinates and then in
        // world coordinates. Without a grip sprite they come from a default Point, and the scale
        // is 0.
        j["grip"] = {
            {"position", jsonFromPoint(k->gripSprite() ? k->gripSprite()->position() : Point())},
            {"world", jsonFromPoint(k->convertToWorldSpace(k->gripSprite() ? k->gripSprite()->position() : Point()))},
            {"scale", k->gripSprite() ? k->gripSprite()->scaleX() : 0},
            {"tracking", k->isTracking()},
            {"stars", k->starsShown()}};
    } else {
        j["grip"] = nullptr;
    }
    if (HXCardLayer* c = m->cardLayer()) {
        QKSprite* card = c->card();
        nlohmann::json layer;
        layer["cardID"] = c->cardID();
        layer["needChangeAnimation"] = c->needChangeAnimation();
        layer["touchEnabled"] = c->isTouchEnabled();
        layer["visible"] = c->visible();
        layer["taps"] = c->tapsTaken();
        layer["cardPosition"] = card ? jsonFromPoint(card->position()) : nlohmann::json(nullptr);
        // The card is tested first, so a layer without a card reports false here and null for the
        // position.
        layer["cardMoving"] = card && card->numberOfRunningActions() > 0;
        j["cardLayer"] = layer;
    } else {
        j["cardLayer"] = nullptr;
    }
    // Unlike the other parts, a missing board leaves its key out altogether, so a reader must
    // allow for boardText being absent.
    if (HXSlotsTextBoard* b = m->textBoard()) j["boardText"] = b->textFrameName();
    // False here means either that there is no shine or that it is idle; the dump does not tell
    // the two apart.
    j["grandPrixShine"] = m->grandPrixButtonShine() && m->grandPrixButtonShine()->isShining();
    j["moreSpinsShine"] = m->moreSpinsButtonShine() && m->moreSpinsButtonShine()->isShining();
    j["grandPrixEnabled"] = m->grandPrixButton() && m->grandPrixButton()->isEnabled();
    nlohmann::json lanes = nlohmann::json::array();
    for (const auto& l : m->triangleLanes()) lanes.push_back(l->isAnimating());
    j["lanes"] = lanes;
    // Gives a button's box in world coordinates as left, bottom, width and height, or null when
    // the button is missing or has no parent. The position is in the parent's coordinates, so the
    // parent converts it, and it is taken as the box's centre: a centre of (100, 50) and a size of
    // 40 × 20 give 80, 40, 40, 20. The size is used as it is, with no scale applied. The return
    // type is spelled out because the two returns differ in form.
    auto rect = [](QKMenuItemSprite* b) -> nlohmann::json {
        if (!b || !b->parent()) return nullptr;
        const Point c = b->parent()->convertToWorldSpace(b->position());
        const Size s = b->contentSize();
        return {c.x - s.width / 2, c.y - s.height / 2, s.width, s.height};
    };
    j["buttons"] = {{"grandPrix", rect(m->grandPrixButton())},
                    {"moreSpins", rect(m->moreSpinsButton())},
                    {"close", rect(m->closeButton())}};
    j["spinSoundPlaying"] = m->isPlayingLoopedSound(HXSlotsGameLayer::kSpinSound);
    return j;
}
}  // namespace

nlohmann::json slotsJson() {
    HXSlotsManager* slots = HXGlobalStatistic::sharedStatistic()->slotsManager();
    UserDefaults* ud = UserDefaults::standardUserDefaults();
    nlohmann::json j;
    j["spins"] = slots->getSpinsCount();
    j["cards"] = slots->allCardsArray().size();
    j["wonCards"] = slots->collectedCardsArray();
    // Holds the keys of the unlocked elements in the order of the catalogue, and stays an empty
    // array, not null, when there are none.
    nlohmann::json unlocked = nlohmann::json::array();
    for (const auto& e : slots->elements())
        if (slots->isElementUnlocked(e.key)) unlocked.push_back(e.key);
    j["unlockedElements"] = unlocked;
    j["total4Plays"] = ud->integerForKey(HXSlotsManager::kTotal4PlaysKey);
    j["total4Wins"] = ud->integerForKey(HXSlotsManager::kTotal4WinsKey);
    // Stays null unless there is a current menu layer and it has a spins counter.
    nlohmann::json hud = nullptr;
    if (HXMenuLayer* menu = HXMenuLayer::currentMenuLayer())
        if (HXSpinsCounterButton* b = menu->spinsCounter()) {
            const Rect r = b->buttonRect();
            hud = {{"hidden", b->hidden()},
                   {"iconPosition", b->icon() ? jsonFromPoint(b->icon()->position()) : nlohmann::json(nullptr)},
                   {"rect", {r.origin.x, r.origin.y, r.size.width, r.size.height}},
                   {"wiggles", b->wiggles()}};
        }
    j["hudIcon"] = hud;
    HXSlotsGameScene* scene = HXSlotsGameScene::currentScene();
    j["scene"] = scene != nullptr;
    j["scenesAlive"] = HXSlotsGameScene::liveCount();
    j["music"] = scene && scene->slotsMusic() ? nlohmann::json(scene->slotsMusic()->audioSourceFilePath()) : nullptr;
    j["collectionOpen"] = scene && scene->collectionLayer() != nullptr;
    j["machine"] = scene && scene->gameLayer() ? machineJson(scene->gameLayer()) : nlohmann::json(nullptr);
    bool multiTouch = false;
    // The director is asked for only if one exists already; without a director or a view the value
    // stays false.
    if (QKDirector::hasDirector())
        if (EAGLView* view = QKDirector::sharedDirector()->openGLView()) multiTouch = view->multipleTouchEnabled();
    j["multiTouch"] = multiTouch;
    return j;
}

// The whole section is null while no collection layer is open, so its keys are there only when the
// layer is.
nlohmann::json collectionJson() {
    HXSlotsGameScene* scene = HXSlotsGameScene::currentScene();
    HXGrandPrixLayer* c = scene ? scene->collectionLayer() : nullptr;
    if (!c) return nullptr;
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& row : c->cellArray()) {
        nlohmann::json cards = nlohmann::json::array();
        for (size_t k = 0; k < row->itemsArray().size(); ++k) {
            const Rect r = row->itemsArray()[k]->worldRect();
            // wonShown() may be shorter than the row's items; a card past its end counts as not
            // won instead of being read out of range.
            cards.push_back({{"won", k < row->wonShown().size() && row->wonShown()[k]},
                             {"rect", {r.origin.x, r.origin.y, r.size.width, r.size.height}}});
        }
        rows.push_back({{"element", row->itemId()}, {"wreath", row->hasWreath()}, {"cards", cards}});
    }
    nlohmann::json j;
    j["rows"] = rows;
    j["contentY"] = c->scrollView() ? c->scrollView()->container()->position().y : 0;
    j["cardTaps"] = c->cardTaps();
    // Pages that are still held but have no parent are reported as null, like pages that do not
    // exist. The page number has its sign turned, so a currentPage() of -2 is written as 2.
    if (HXCollectionLayer* pages = c->cardPages(); pages && pages->parent())
        j["pages"] = {{"page", -pages->currentPage()}, {"closing", pages->isLayerClose()}, {"scale", pages->scale()}};
    else
        j["pages"] = nullptr;
    j["backEnabled"] = c->closeButton() && c->closeButton()->isEnabled();
    j["open"] = c->isRunning();
    return j;
}

void publish() {
    // The flag lasts for the whole process, so further calls add no second pair of sections. The
    // callbacks capture nothing and can therefore outlive any scene.
    static bool published = false;
    if (published) return;
    published = true;
    StateDump::addSection("slots", [] { return slotsJson(); });
    StateDump::addSection("collection", [] { return collectionJson(); });
}

}  // namespace HXSlotsStateDump
