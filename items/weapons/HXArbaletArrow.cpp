/*
 * Sets the arrow up as a dart, then asks for its whoosh; with no shared audio player the arrow is
 * still made, silently.
 */
#include "items/weapons/HXArbaletArrow.h"

#include "audio/HXAudioPlayer.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXArbaletArrow, HXDart);

bool HXArbaletArrow::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXDart::initWithDictionaryPosition(d, position)) return false;
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSoundWithDelay(kWhooshSound, kWhooshWindow);
    return true;
}
