/*
 * Describes the extra page as a fixed table of cells and acts on a selected cell by its key. The
 * two switches take their state from the user defaults, both when their cells are built and when
 * they are pressed, and the new value is handed to the audio player.
 */
#include "ui/HXNotepadExtraDataSource.h"

#include <cstring>

#include "audio/HXAudioPlayer.h"
#include "engine/QKDirector.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteFrame.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/UserDefaults.h"
#include "ui/HXAchievementLayer.h"
#include "ui/HXMenuItemCell.h"
#include "ui/HXNotepad.h"
#include "ui/HXNotepadStatisticsDataSource.h"

namespace {
// A switch that was never stored counts as on, because the default passed is true.
bool storedSwitch(const char* key) {
    return UserDefaults::standardUserDefaults()->boolForKeyDefaultValue(key, true);
}

// With no image or no such frame the old picture stays, and the caller still flips the switch.
void showIcon(HXMenuItemCell* cell, const std::string& frame) {
    QKSprite* image = cell->image();
    QKSpriteFrame* f = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame);
    if (image && f) image->setDisplayFrame(f);
}
}  // namespace

bool HXNotepadExtraDataSource::voiceIsOn() { return storedSwitch(kVoiceKey); }
bool HXNotepadExtraDataSource::soundIsOn() { return storedSwitch(kSoundKey); }

const std::vector<HXNotepadFixedCell>& HXNotepadExtraDataSource::cells() const {
    // The keys are compared as plain strings in iconFrameForCell and notepadCellWasSelected, so a
    // renamed key has to change there too.
    static const std::vector<HXNotepadFixedCell> kCells = {
        {"Achievements", "NP_Button_Achievements.png", "NP_Achievements_TXT.png", 144, 442, 164, 215},
        {"Statistics", "NP_Button_Stata.png", "NP_Stat_TXT.png", 346, 482, 178, 182},
        {"Voice", "NP_Button_Voice_On.png", "NP_Voice_TXT.png", 151, 181, 200, 212},
        {"Sound", "NP_Button_Sound_On.png", "NP_Sound_TXT.png", 347, 276, 180, 211},
        {"Morvessa", "Notepad_Morvessa_badge.png", nullptr, 324, 208, 0, 0},
    };
    return kCells;
}

std::string HXNotepadExtraDataSource::iconFrameForCell(const HXNotepadFixedCell& cell) const {
    if (std::strcmp(cell.key, "Voice") == 0) return voiceIconFrame(voiceIsOn());
    if (std::strcmp(cell.key, "Sound") == 0) return soundIconFrame(soundIsOn());
    return cell.icon;
}

void HXNotepadExtraDataSource::notepadCellWasSelected(HXNotepad* notepad, HXMenuItemCell* cell) {
    const std::string key = cell->keyText();
    HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer();
    // The credit leaves before the click sound at the end.
    if (key == "Morvessa") return;
    if (key == "Achievements") {
        QKDirector::sharedDirector()->pushScene([]() -> Ptr<QKScene> { return HXAchievementLayer::scene(); });
    } else if (key == "Statistics") {
        notepad->pushDataSource(HXNotepadStatisticsDataSource::dataSource().get());
    } else if (key == "Voice") {
        // The new state is worked out once, before the player is told, so icon and player agree: a
        // stored true gives false and the "Off" icon.
        const bool on = !voiceIsOn();
        showIcon(cell, voiceIconFrame(on));
        audio->setVoiceIsPlayng(on);
    } else if (key == "Sound") {
        const bool on = !soundIsOn();
        showIcon(cell, soundIconFrame(on));
        audio->setSoundIsPlayng(on);
    }
    audio->playSystemSound("button_click.wav");
}
