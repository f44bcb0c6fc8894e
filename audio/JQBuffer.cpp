/*
 * Uploads a sound's samples into an OpenAL buffer. The three factories each build an object and
 * return it only if its init succeeds; the inits narrow down from name to reader to raw bytes,
 * where the upload happens. When the static-data extension is found, OpenAL uses the caller's
 * bytes in place and the object holds on to them; otherwise OpenAL copies them.
 */
#include "audio/JQBuffer.h"

#include <atomic>

#include "audio/JQAudioFile.h"
#include "audio/JQDirector.h"

namespace {
using StaticUpload = void (*)(ALuint, ALenum, const ALvoid*, ALsizei, ALsizei);

// The in-place upload of the static-data extension, looked up until found.
StaticUpload staticUpload() {
    static std::atomic<StaticUpload> found{nullptr};
    StaticUpload f = found.load(std::memory_order_acquire);
    // A failed lookup is not remembered, so a later call tries again. Threads that get here
    // together at worst repeat the lookup.
    if (!f) {
        f = reinterpret_cast<StaticUpload>(alGetProcAddress("alBufferDataStatic"));
        if (f) found.store(f, std::memory_order_release);
    }
    return f;
}
}  // namespace

Ptr<JQBuffer> JQBuffer::bufferWithDataFormatSampleRate(Data* data, ALenum format, int sampleRate) {
    auto b = make<JQBuffer>();
    return b->initWithDataFormatSampleRate(data, format, sampleRate) ? b : nullptr;
}

Ptr<JQBuffer> JQBuffer::bufferWithAudioFile(JQAudioFile* file) {
    auto b = make<JQBuffer>();
    return b->initWithAudioFile(file) ? b : nullptr;
}

Ptr<JQBuffer> JQBuffer::bufferWithFileName(const std::string& name) {
    auto b = make<JQBuffer>();
    return b->initWithFileName(name) ? b : nullptr;
}

bool JQBuffer::initWithDataFormatSampleRate(Data* data, ALenum format, int sampleRate) {
    if (!data) return false;
    // This must come before the first OpenAL call and before the extension lookup.
    JQDirector::sharedDirector();  // the context the buffer lives in
    alGenBuffers(1, &alID_);
    const auto& bytes = data->bytes();
    auto size = static_cast<ALsizei>(bytes.size());
    if (StaticUpload upload = staticUpload()) {
        upload(alID_, format, bytes.data(), size, sampleRate);
        // OpenAL keeps reading these very bytes, so they must live, unchanged, as long as the
        // buffer does.
        data_ = data;
    } else {
        alBufferData(alID_, format, bytes.data(), size, sampleRate);
    }
    return true;
}

bool JQBuffer::initWithAudioFile(JQAudioFile* file) {
    if (!file) return false;
    // A reader without data passes null here, and the init fails before a buffer is generated.
    return initWithDataFormatSampleRate(file->data(), file->alFormat(), static_cast<int>(file->sampleRate()));
}

bool JQBuffer::initWithFileName(const std::string& name) {
    Ptr<JQAudioFile> file = JQAudioFile::audioFileWithFileName(name);
    return initWithAudioFile(file.get());
}

JQBuffer::~JQBuffer() {
    // The buffer goes before the bytes are released, since OpenAL may use them until then. An id
    // of 0 means that none was generated.
    if (alID_) alDeleteBuffers(1, &alID_);
    data_ = nullptr;
}

float JQBuffer::duration() const {
    ALint size = 0, frequency = 0, channels = 0, bits = 0;
    alGetBufferi(alID_, AL_SIZE, &size);
    alGetBufferi(alID_, AL_FREQUENCY, &frequency);
    alGetBufferi(alID_, AL_CHANNELS, &channels);
    alGetBufferi(alID_, AL_BITS, &bits);
    // Guards the division below, including a depth under 8 bits, which gives 0 whole bytes.
    if (frequency == 0 || channels == 0 || bits / 8 == 0) return 0;
    // For example, 176400 bytes at 44100 Hz, 2 channels and 16 bits give 176400 / (44100 * 2 * 2)
    // = 1 second.
    return static_cast<float>(size) / static_cast<float>(frequency * channels * (bits / 8));
}
