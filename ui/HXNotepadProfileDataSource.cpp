/*
 * Lays out the profile page as a fixed table and opens the bank, the "More" page or the wardrobe
 * by the key of the selected cell. The first two are pushed as scenes on the director, the
 * wardrobe as a data source on the notepad.
 */
#include "ui/HXNotepadProfileDataSource.h"

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "economy/HXBank.h"
#include "engine/QKDirector.h"
#include "ui/HXMenuItemCell.h"
#include "ui/HXMorePage.h"
#include "ui/HXNotepad.h"
#include "ui/HXNotepadWardrobeDataSource.h"

const std::vector<HXNotepadFixedCell>& HXNotepadProfileDataSource::cells() const {
    // The row of nulls holds index 2 without a cell, so the wardrobe keeps index 3.
    static const std::vector<HXNotepadFixedCell> kCells = {
        {"Bank", "NP_BANK_button.png", "BANK_TXT.png", 154, 422, 199, 237},
        {"More", "More_button.png", "More_button_TXT.png", 175, 162, 165, 194},
        {nullptr, nullptr, nullptr, 382, 494, 211, 220},
        {"Wardrobe", "NP_Button_Wardrobe.png", "NP_Warderobe_TXT.png", 348, 308, 182, 213},
    };
    return kCells;
}

void HXNotepadProfileDataSource::notepadCellWasSelected(HXNotepad* notepad, HXMenuItemCell* cell) {
    HXAudioPlayer::sharedPlayer()->playSystemSound("button_click.wav");
    const std::string key = cell->keyText();
    if (key == "Bank") {
        NewGrumbo* grumbo = NewGrumbo::mainCharacter();
        // Keeps a second bank scene from being pushed over an open one; the click has already
        // played.
        if (grumbo && grumbo->isBankOpened()) return;
        QKDirector::sharedDirector()->pushScene([]() -> Ptr<QKScene> {
            return HXBank::bankSceneWithCloseBlock([] { QKDirector::sharedDirector()->popScene(); });
        });
    } else if (key == "More") {
        QKDirector::sharedDirector()->pushScene([]() -> Ptr<QKScene> { return HXMorePage::scene(); });
    } else if (key == "Wardrobe") {
        notepad->pushDataSource(HXNotepadWardrobeDataSource::dataSource().get());
    }
}
