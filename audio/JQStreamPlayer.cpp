/*
 * Decodes a sound file in chunks and feeds them to one OpenAL source through a small ring of
 * buffers. A buffer is either in freeBuffers_ or, once filled, in queue_, which mirrors the
 * source's own queue in the same order. service() drives the cycle: it takes back played buffers,
 * refills them and tells a source that ran dry from one that reached the end. The decoder works
 * ahead of the ear, so decodeFrame_ is not the heard position while buffers are queued.
 */
#include "audio/JQStreamPlayer.h"

#include <AL/alc.h>

#include <algorithm>

#include "audio/JQAudioFile.h"
#include "audio/JQDirector.h"
#include "platform/Log.h"

Ptr<JQStreamPlayer> JQStreamPlayer::playerWithContentsOfFile(const std::string& path) {
    SF_INFO info;
    SNDFILE* f = JQOpenSoundFile(path, info);
    if (!f) return nullptr;
    if ((info.channels != 1 && info.channels != 2) || info.samplerate <= 0) {
        QKLogOnce("Zelkova: music file " + path + " is neither mono nor stereo");
        sf_close(f);
        return nullptr;
    }
    // From here the player owns the open file and closes it in its destructor.
    return Ptr<JQStreamPlayer>::adopt(new JQStreamPlayer(path, f, info));
}

JQStreamPlayer::JQStreamPlayer(std::string path, SNDFILE* file, const SF_INFO& info)
    : path_(std::move(path)), file_(file), info_(info),
      format_(info.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16) {
    // Room for one chunk of interleaved samples: 8192 frames of stereo need 16384 shorts.
    chunk_.resize(static_cast<size_t>(kChunkFrames) * static_cast<size_t>(info.channels));
    JQDirector::sharedDirector();  // the context the source lives in
    alGenSources(1, &source_);
    if (source_) {
        buffers_.resize(kQueueLength);
        alGenBuffers(kQueueLength, buffers_.data());
        freeBuffers_ = buffers_;
        // Music plays from the listener's own place, untouched by the effects' panning.
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source_, AL_POSITION, 0, 0, 0);
        applyGain();
    }
    JQAudioSession::sharedInstance()->addObserver(this);
}

JQStreamPlayer::~JQStreamPlayer() {
    JQAudioSession::sharedInstance()->removeObserver(this);
    if (source_) {
        alSourceStop(source_);
        // Detaching empties the queue; OpenAL would refuse to delete buffers that a source still
        // holds.
        alSourcei(source_, AL_BUFFER, 0);
        alDeleteSources(1, &source_);
        alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
    }
    sf_close(file_);
}

void JQStreamPlayer::setVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    applyGain();
}

void JQStreamPlayer::applyGain() {
    if (!source_) return;
    // The player's volume is its own: the listener's master gain for the effects
    // must not scale the music, so it is divided out again here.
    ALfloat listener = 1.0f;
    alGetListenerf(AL_GAIN, &listener);
    // With volume 0.8 and a listener gain of 0.5 the source gets 1.6, which is heard as 0.8. A
    // listener at 0 gives 0 instead of a division by zero.
    float gain = listener > 0 ? volume_ / listener : 0.0f;
    // A source's gain is capped by AL_MAX_GAIN, 1 by default, so the cap has to rise with a
    // quotient above 1.
    alSourcef(source_, AL_MAX_GAIN, std::max(1.0f, gain));
    alSourcef(source_, AL_GAIN, gain);
}

void JQStreamPlayer::setNumberOfLoops(int n) {
    numberOfLoops_ = n;
    // The decoder runs ahead of what is heard: a count raised after it reached the
    // end of the file lets it go on.
    if (decoderEnded_ && (n < 0 || loopsDone_ < n)) decoderEnded_ = false;
}

bool JQStreamPlayer::fillBuffer(ALuint buffer) {
    sf_count_t got = sf_readf_short(file_, chunk_.data(), kChunkFrames);
    // At the end of the file, rewinds if loops are left. With a count of 1 the first end passes (0
    // < 1) and the second does not (1 < 1), so the file plays twice. A decoder still at frame 0
    // has read nothing, so an empty file ends here without a rewind.
    if (got <= 0 && (numberOfLoops_ < 0 || loopsDone_ < numberOfLoops_) && decodeFrame_ > 0) {
        ++loopsDone_;
        seekToFrame(0);
        got = sf_readf_short(file_, chunk_.data(), kChunkFrames);
    }
    if (got <= 0) {
        decoderEnded_ = true;
        return false;
    }
    // The size is in bytes, two for each 16-bit sample: a full stereo chunk is 8192 × 2 × 2 =
    // 32768.
    alBufferData(buffer, format_, chunk_.data(), static_cast<ALsizei>(got * info_.channels * 2), info_.samplerate);
    // Recorded before decodeFrame_ moves on, as currentTime() needs the frame where this buffer
    // starts.
    queue_.push_back({buffer, decodeFrame_, got});
    decodeFrame_ += got;
    return true;
}

void JQStreamPlayer::seekToFrame(sf_count_t frame) {
    // A failed seek falls back to the start, so that decodeFrame_ still matches the file.
    if (sf_seek(file_, frame, SEEK_SET) < 0) {
        frame = 0;
        sf_seek(file_, 0, SEEK_SET);
    }
    decodeFrame_ = frame;
}

void JQStreamPlayer::fillQueue() {
    while (!freeBuffers_.empty() && !decoderEnded_) {
        ALuint b = freeBuffers_.back();
        // The buffer leaves the free list only once filled, so a failed fill loses nothing.
        if (!fillBuffer(b)) break;
        freeBuffers_.pop_back();
        alSourceQueueBuffers(source_, 1, &b);
    }
}

void JQStreamPlayer::unqueueProcessed() {
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0 && !queue_.empty()) {
        ALuint b = 0;
        // OpenAL hands back the oldest buffer first, which is the front entry of queue_.
        alSourceUnqueueBuffers(source_, 1, &b);
        queue_.pop_front();
        freeBuffers_.push_back(b);
    }
}

bool JQStreamPlayer::prepareToPlay() {
    if (!source_) return false;
    fillQueue();
    return true;
}

bool JQStreamPlayer::play() {
    playing_ = true;
    if (!source_) return false;
    // After the whole file has played, play starts over. As playing_ is already true,
    // setCurrentTime() calls play() again; that inner call finds decoderEnded_ cleared and does
    // not rewind a second time.
    if (queue_.empty() && decoderEnded_) setCurrentTime(0);
    fillQueue();
    alSourcePlay(source_);
    return true;
}

void JQStreamPlayer::pause() {
    playing_ = false;
    if (source_) alSourcePause(source_);
}

void JQStreamPlayer::stop() { pause(); }

double JQStreamPlayer::currentTime() const {
    if (queue_.empty()) return static_cast<double>(decodeFrame_) / info_.samplerate;
    ALint offset = 0;
    // The offset counts from the start of the oldest queued buffer. If that one starts at frame
    // 8192 and the offset is 100, the position is frame 8292.
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    return static_cast<double>(queue_.front().startFrame + offset) / info_.samplerate;
}

void JQStreamPlayer::setCurrentTime(double seconds) {
    bool wasPlaying = playing_;
    if (source_) {
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);  // un-queues everything
    }
    // Only after the source is detached may these buffers be filled again.
    for (const Queued& q : queue_) freeBuffers_.push_back(q.buffer);
    queue_.clear();
    decoderEnded_ = false;
    // A jump also starts the loop count afresh.
    loopsDone_ = 0;
    auto frame = static_cast<sf_count_t>(std::max(0.0, seconds) * info_.samplerate);
    seekToFrame(std::min<sf_count_t>(frame, std::max<sf_count_t>(info_.frames, 0)));
    if (wasPlaying) play();
}

double JQStreamPlayer::duration() const {
    return info_.frames > 0 ? static_cast<double>(info_.frames) / info_.samplerate : 0.0;
}

long JQStreamPlayer::queuedFrames() const {
    long n = 0;
    for (const Queued& q : queue_) n += static_cast<long>(q.frames);
    return n;
}

void JQStreamPlayer::service() {
    if (!source_ || !alcGetCurrentContext()) return;
    // Played buffers come back first, so that fillQueue() can reuse them in the same call.
    unqueueProcessed();
    fillQueue();
    // Repeated on each call so that the music follows changes of the listener's gain.
    applyGain();
    if (!playing_) return;
    ALint state = AL_PLAYING;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return;
    if (!queue_.empty()) {
        alSourcePlay(source_);  // ran dry between two frames
        return;
    }
    // Played through: rewound and stopped, as a player that reached its end.
    playing_ = false;
    // With playing_ already false this rewinds without starting again. The delegate is told last,
    // so a play() from its callback begins at the start and stays in force.
    setCurrentTime(0);
    if (delegate_) delegate_->audioPlayerDidFinishPlayingSuccessfully(this, true);
}

void JQStreamPlayer::sessionBeginInterruption() {
    if (playing_) pause();
    if (delegate_) delegate_->audioPlayerBeginInterruption(this);
}

// Nothing resumes by itself here; sound returns only when play() is called.
void JQStreamPlayer::sessionEndInterruption() {
    if (delegate_) delegate_->audioPlayerEndInterruption(this);
}
