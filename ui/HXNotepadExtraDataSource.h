// The notepad's extra page: the achievements, the statistics, the voice and sound
// switches (kept in the user defaults by the audio player) and the music credit, which
// has an empty rectangle and so is shown but never touched.
#pragma once

#include "ui/HXNotepadFixedPageDataSource.h"

class HXNotepadExtraDataSource : public HXNotepadFixedPageDataSource {
public:
    static constexpr const char* kVoiceKey = "voiseIsOn";
    static constexpr const char* kSoundKey = "soundIsOn";
    static Ptr<HXNotepadExtraDataSource> dataSource() { return make<HXNotepadExtraDataSource>(); }

    std::string headerLabelForNotepad(HXNotepad*) override { return "Extra"; }
    void notepadCellWasSelected(HXNotepad* notepad, HXMenuItemCell* cell) override;

    // The icon of a switch for its state.
    static std::string voiceIconFrame(bool on) { return on ? "NP_Button_Voice_On.png" : "NP_Button_Voice_Off.png"; }
    static std::string soundIconFrame(bool on) { return on ? "NP_Button_Sound_On.png" : "NP_Button_Sound_Off.png"; }
    static bool voiceIsOn();
    static bool soundIsOn();

    std::string pageKind() const override { return "extra"; }
    std::string className() const override { return "HXNotepadExtraDataSource"; }

protected:
    const std::vector<HXNotepadFixedCell>& cells() const override;
    std::string iconFrameForCell(const HXNotepadFixedCell& cell) const override;
};
