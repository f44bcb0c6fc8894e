/*
 * Turns one touch into a series of eagle passes and keeps the count. The eagle reports a finished
 * pass to flightFinished, which either closes the series and makes the item ready again or queues
 * the next pass. A pass needs flipEagle before startGrumboChasing, since the flip decides the side
 * the bird starts from.
 */
#include "packs/independence/HXEagleController.h"

#include "core/HXGlobalStatistic.h"
#include "engine/NSObjectScheduling.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXEagleController, HXGameItemController);

HXEagleController::~HXEagleController() {
    // Cancels a queued next pass, which has the eagle as its target and could otherwise still run.
    if (eagle_) NSObjectScheduling::stopAllActions(eagle_.get());
}

bool HXEagleController::initWithDictionary(const Dictionary* dict) {
    if (!HXGameItemController::initWithDictionary(dict)) return false;
    eagle_ = make<HXEagle>();
    if (!eagle_->init()) {
        eagle_ = nullptr;
        return false;
    }
    eagle_->setDelegate(this);
    eagle_->setObjectDefinitionName(itemName());
    isEagleReady_ = true;
    pokeCount_ = 0;
    dumpEntry_ = StateDumpEntry("eagle", "eagle", [this] { return dumpJson(); });
    return true;
}

void HXEagleController::touchesBegin(const QKTouchSet&) {
    if (!isEagleReady_ || !eagle_) return;
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) stats->increaseStatisticsForKey(kCounter);
    eagle_->flipEagle();
    eagle_->startGrumboChasing();
    isEagleReady_ = false;
}

void HXEagleController::controllerWillChangedTo(const std::string* itemID) {
    HXGameItemController::controllerWillChangedTo(itemID);
    if (!eagle_) return;
    if (isEagleReady_) eagle_->setDelegate(nullptr);
    else eagle_->setEagleShouldBeReleased(true);
}

void HXEagleController::flightFinished() {
    isEagleReady_ = false;
    ++pokeCount_;
    ++passes_;
    // The tenth pass brings the count to 10, above 9, and ends the series. Ten flips return the
    // eagle to its old side, so the next full series starts from the same side as this one.
    if (pokeCount_ > kPassesInSeries - 1 || forceStopChasing_) {
        forceStopChasing_ = false;
        pokeCount_ = 0;
        isEagleReady_ = true;
        return;
    }
    if (!eagle_) return;
    runSelectorAfterDelay(eagle_.get(), callfunc_selector(HXEagle::flipEagle), kPassDelay);
    runSelectorAfterDelay(eagle_.get(), callfunc_selector(HXEagle::startGrumboChasing), kPassDelay);
}

nlohmann::json HXEagleController::dumpJson() const {
    nlohmann::json j;
    j["ready"] = isEagleReady_;
    j["passes"] = passes_;
    j["series"] = pokeCount_;
    if (eagle_) {
        j["caught"] = eagle_->isGrumboCatched();
        j["catches"] = eagle_->catches();
        j["throws"] = eagle_->throws();
        j["flying"] = eagle_->isChasing();
        j["fromLeft"] = eagle_->isEagleFlipped();
        const Point p = eagle_->position();
        j["x"] = p.x;
        j["y"] = p.y;
    }
    return j;
}
