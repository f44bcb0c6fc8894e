#include "minigames/HXSpinsCounterButton.h"

#include <string>

#include "core/HXGlobalStatistic.h"
#include "engine/QKLabelBMFont.h"
#include "minigames/HXSlotsManager.h"

Ptr<HXSpinsCounterButton> HXSpinsCounterButton::node() {
    Ptr<HXSpinsCounterButton> button = make<HXSpinsCounterButton>();
    if (!button->init()) return nullptr;
    return button;
}

bool HXSpinsCounterButton::init() {
    label_ = QKLabelBMFont::labelWithStringFntFile("", "Items-FONT.fnt");
    if (label_) {
        label_->setAnchorPoint(Point(0.5f, 0.5f));
        addChild(label_.get());
    }
    return true;
}

void HXSpinsCounterButton::updateSpinButton() {
    setVisible(true);
    shownCount_ = HXGlobalStatistic::sharedStatistic()->slotsManager()->getSpinsCount();
    // Nothing to show without spins: the counter stays quiet.
    if (label_) label_->setString(shownCount_ ? std::to_string(shownCount_) : std::string());
}
