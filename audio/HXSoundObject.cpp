/*
 * Passes gain, pitch and pan on to the held source, and stops it on destruction only when flagged
 * to.
 */
#include "audio/HXSoundObject.h"

HXSoundObject::~HXSoundObject() {
    if (stopSoundBeforeRemove_ && source_) source_->stop();
}

void HXSoundObject::setGain(float g) {
    if (source_) source_->setGain(g);
}

void HXSoundObject::setPitch(float p) {
    if (source_) source_->setPitch(p);
}

void HXSoundObject::setPan(float p) {
    if (source_) source_->setPan(p);
}
