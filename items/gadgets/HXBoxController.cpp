/*
 * Fills a grid with objects from the factory as part of its own initialisation, then plays one
 * sound even if none were made.
 */
#include "items/gadgets/HXBoxController.h"

#include "audio/HXAudioPlayer.h"
#include "core/HXObjectFactory.h"
#include "engine/HXWorldGlobals.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXBoxController, HXGameItemController);

bool HXBoxController::initWithDictionary(const Dictionary* dict) {
    if (!HXGameItemController::initWithDictionary(dict)) return false;
    const std::string name = itemName();
    // With HXWorldCenter.x at 10 the columns fall at 14.625, 16.625 and 18.625. Refused spots are
    // skipped, so an index in dropped_ need not match a grid cell.
    if (HXObjectFactory* factory = HXObjectFactory::sharedFactory())
        for (float y : kRows)
            for (float dx : kColumns)
                if (Ptr<HXGameObject> o =
                        factory->createNewObjectInPosition(name, b2Vec2(1.5f * HXWorldCenter.x - 0.375f + dx, y)))
                    dropped_.push_back(o);
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound(kSound);
    return true;
}
