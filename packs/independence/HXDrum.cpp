/*
 * Plays a drum's sound and sprays notes when it is grabbed, and sprays notes alone when it hits
 * the doll. Both paths end in playEffect() for the spray, but just the grab informs the delegate.
 * The base class still handles each event as usual.
 */
#include "packs/independence/HXDrum.h"

#include "audio/HXAudioPlayer.h"
#include "core/HXParticleSystemsCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKParticleSystem.h"
#include "packs/independence/HXTreatsDump.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXDrum, HXSimpleObject);

HXDrum::~HXDrum() { delegate_ = nullptr; }

bool HXDrum::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(dict, position)) return false;
    drumSoundName_ = dict->stringValueForKeyDefaultValue("DrumSoundName", "");
    HXPublishTreatsSections();
    return true;
}

void HXDrum::attachToPoint(const b2Vec2& point) {
    // An empty name skips the sound alone; the notes and the delegate call follow regardless.
    if (!drumSoundName_.empty())
        if (HXAudioPlayer* player = HXAudioPlayer::sharedPlayer())
            player->playSingleSoundWithDelayAndVolumeAndPos(drumSoundName_, kSoundWindow, 1.0f,
                                                            Point(point.x * HXPTMRatio, point.y * HXPTMRatio));
    playEffect();
    if (delegate_) delegate_->drumDidTap();
    HXSimpleObject::attachToPoint(point);
}

void HXDrum::grumboWasHit() {
    HXSimpleObject::grumboWasHit();
    playEffect();
}

void HXDrum::playEffect() {
    // The count goes up before the checks, so it includes calls that spray nothing for lack of a
    // body or a particle file.
    ++effectsPlayed_;
    if (!objBody_) return;
    Ptr<QKParticleSystem> notes = HXParticleSystemsCache::systemWithFile(kNotesFile);
    if (!notes) return;
    // The drum keeps no pointer to the spray, so the system has to remove itself once it has
    // finished.
    notes->setAutoRemoveOnFinish(true);
    const b2Vec2 p = objBody_->GetPosition();
    notes->setPosition(Point(p.x * HXPTMRatio, p.y * HXPTMRatio));
    notes->resetSystem();
}
