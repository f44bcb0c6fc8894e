/*
 * Ties two pairs of notepad callbacks to outside state. Push and pop bracket the loader's open
 * flag, while becoming and resigning active bracket the banner hider, so the hider can be lifted
 * without marking the wardrobe closed.
 */
#include "ui/HXNotepadWardrobeDataSource.h"

#include "character/NewGrumbo.h"
#include "core/HXGlobalStatistic.h"
#include "wardrobe/HXWardrobeLoader.h"
#include "wardrobe/HXWardrobeMenu.h"

Ptr<QKNode> HXNotepadWardrobeDataSource::makeWidget() { return HXWardrobeMenu::node(); }

void HXNotepadWardrobeDataSource::dataSourceWillPushToNotepad(HXNotepad*) {
    HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic();
    statistic->clearScreen();
    HXWardrobeLoader::sharedLoader()->setIsWardobeOpen(true);
    // There may be no doll, in which case just the screen and the flag change.
    if (NewGrumbo* grumbo = statistic->grumbo()) grumbo->prepareGrumboBeforeOpenWardrobe();
}

void HXNotepadWardrobeDataSource::dataSourceDidBecomeActiveInNotepad(HXNotepad* notepad) {
    applinksHider.addHiderForNotepad(notepad);
}

void HXNotepadWardrobeDataSource::dataSourceWillResignActiveInNotepad(HXNotepad* notepad) {
    applinksHider.removeHiderForNotepad(notepad);
}

void HXNotepadWardrobeDataSource::dataSourceDidPopedInNotepad(HXNotepad*) {
    HXWardrobeLoader::sharedLoader()->setIsWardobeOpen(false);
    if (NewGrumbo* grumbo = HXGlobalStatistic::sharedStatistic()->grumbo()) grumbo->resetInactivity();
}
