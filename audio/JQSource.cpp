/*
 * Wraps one OpenAL source and mirrors its pan, pitch and gains in fields, so that the getters need
 * not ask OpenAL. Setters limit the value, store it, then send it on. Both gain setters and the
 * mute meet in applyGain(), which alone writes AL_GAIN. The play state and the looping flag are
 * read from OpenAL itself.
 */
#include "audio/JQSource.h"

#include <algorithm>
#include <cfloat>

#include "audio/JQDirector.h"

JQSource::JQSource() {
    JQDirector::sharedDirector();  // the context the source lives in
    alGenSources(1, &alID_);
    setPitch(1);
    setGain(1);
    setMasterGain(1);
    setPan(0);
    setMute(false);
}

JQSource::~JQSource() {
    setBuffer(nullptr);
    if (alID_) alDeleteSources(1, &alID_);
}

Ptr<JQSource> JQSource::sourceWithBuffer(JQBuffer* buffer) {
    Ptr<JQSource> s = source();
    s->setBuffer(buffer);
    return s;
}

Ptr<JQSource> JQSource::sourceWithFileName(const std::string& name) {
    return sourceWithBuffer(JQBuffer::bufferWithFileName(name).get());
}

void JQSource::play() { alSourcePlay(alID_); }
void JQSource::pause() { alSourcePause(alID_); }
void JQSource::stop() { alSourceStop(alID_); }

void JQSource::resume() {
    if (state() == AL_PAUSED) play();
}

ALint JQSource::state() const {
    ALint s = AL_INITIAL;
    if (alID_) alGetSourcei(alID_, AL_SOURCE_STATE, &s);
    return s;
}

bool JQSource::isPlaying() const { return state() == AL_PLAYING; }

void JQSource::setBuffer(JQBuffer* buffer) {
    if (buffer == buffer_.get()) return;
    // OpenAL refuses a new AL_BUFFER on a playing or paused source, so it is stopped first.
    stop();
    alSourcei(alID_, AL_BUFFER, 0);
    alSourcei(alID_, AL_BUFFER, buffer ? static_cast<ALint>(buffer->bufferID()) : 0);
    // Comes last because OpenAL will not delete a buffer still attached to a source: the old one
    // is detached before its hold goes.
    buffer_ = buffer;  // takes the new hold, then drops the old one
}

void JQSource::setBufferID(ALuint bufferID) {
    stop();
    alSourcei(alID_, AL_BUFFER, 0);
    alSourcei(alID_, AL_BUFFER, static_cast<ALint>(bufferID));
    buffer_ = nullptr;
}

void JQSource::setPan(float pan) {
    pan_ = std::clamp(pan, -1.0f, 1.0f);
    alSource3f(alID_, AL_POSITION, pan_, 0, 0);
}

void JQSource::setPitch(float pitch) {
    // The floor keeps the pitch above zero, as duration() divides by it.
    pitch_ = std::max(pitch, FLT_EPSILON);
    alSourcef(alID_, AL_PITCH, pitch_);
}

void JQSource::setGain(float gain) {
    gain_ = std::clamp(gain, 0.0f, 1.0f);
    applyGain();
}

void JQSource::setMasterGain(float g) {
    masterGain_ = std::max(g, 0.0f);
    applyGain();
}

void JQSource::setMute(bool mute) {
    mute_ = mute;
    applyGain();
}

// Gain 0.5 with master gain 0.5 sends 0.25. A mute sends 0 but leaves both factors stored, so
// unmuting brings the level back.
void JQSource::applyGain() { alSourcef(alID_, AL_GAIN, mute_ ? 0.0f : gain_ * masterGain_); }

bool JQSource::looped() const {
    ALint v = AL_FALSE;
    alGetSourcei(alID_, AL_LOOPING, &v);
    return v == AL_TRUE;
}

void JQSource::setLooped(bool looped) { alSourcei(alID_, AL_LOOPING, looped ? AL_TRUE : AL_FALSE); }

float JQSource::duration() const { return buffer_ ? buffer_->duration() / pitch_ : 0.0f; }
