// Sound-file readers: a WAV reader that hands over the file's own sample bytes and a
// decoding reader (CAF and everything else) that delivers 16-bit signed native PCM.
// A reader reads its format, size and data lazily, each at most once, and can write
// what it holds as a WAVE file. Every "caf" resource is decoded once into a "wav" of
// the same base name in the caches folder and read from there later on.
#pragma once

#include <AL/al.h>
#include <sndfile.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Object.h"
#include "platform/Value.h"

// The linear-PCM stream description of a file (the platform's layout).
struct JQStreamDescription {
    double sampleRate = 0;
    uint32_t formatID = 0;
    uint32_t formatFlags = 0;
    uint32_t bytesPerPacket = 0;
    uint32_t framesPerPacket = 0;
    uint32_t bytesPerFrame = 0;
    uint32_t channelsPerFrame = 0;
    uint32_t bitsPerChannel = 0;
    uint32_t reserved = 0;
};

constexpr uint32_t kJQAudioFormatLinearPCM = 0x6c70636d;  // 'lpcm'
constexpr uint32_t kJQAudioFormatFlagIsFloat = 1;
constexpr uint32_t kJQAudioFormatFlagIsBigEndian = 2;
constexpr uint32_t kJQAudioFormatFlagIsSignedInteger = 4;
constexpr uint32_t kJQAudioFormatFlagIsPacked = 8;

// Opens a sound file for reading; null and a log line (once per file) when it fails.
SNDFILE* JQOpenSoundFile(const std::string& path, SF_INFO& info);

class JQAudioFile : public Object {
public:
    // The caches folder: $XDG_CACHE_HOME/grumbo, else ~/.cache/grumbo; "" when neither
    // is known. Looked up once; setCacheDirectory replaces it (tests, start-up).
    static std::string cacheDirectory();
    static void setCacheDirectory(const std::string& dir);

    // A reader for a sound name or an absolute path, by the lookup rules: the
    // resource of that name, then the decoded copy in the caches folder, then the
    // "caf" resource of the same base name (decoded now and written to the cache).
    // Null when none serves.
    static Ptr<JQAudioFile> audioFileWithFileName(const std::string& name);
    // A reader for a file: "wav" (exactly) gives the WAV reader, any other extension
    // the decoding reader. Null when the file cannot be opened.
    static Ptr<JQAudioFile> audioFileWithContentsOfURL(const std::string& path);

    // Writes the data as a WAVE file with the reader's format (replacing the file).
    // The file appears only complete: a failed write leaves nothing behind.
    bool writeToURL(const std::string& path);

    unsigned chanelsCount();
    unsigned bitsPerChanel();
    double sampleRate();
    bool isNativeEndian();
    ALenum alFormat();  // 0 when OpenAL cannot play the layout
    uint64_t fileSize();
    Data* data();       // null when there is nothing to read or the read failed
    const JQStreamDescription& fileFormat();
    const std::string& path() const { return path_; }

    // The OpenAL format of a stream description (0 when unsupported).
    static ALenum alFormatForDescription(const JQStreamDescription& d);

    ~JQAudioFile() override;

protected:
    // Takes over an open file, closed when the reader goes.
    JQAudioFile(std::string path, SNDFILE* file, const SF_INFO& info)
        : path_(std::move(path)), file_(file), info_(info) {}
    // Opens the file and makes a reader of kind R on it; null when it cannot be opened.
    template <class R>
    static Ptr<R> openReader(const std::string& path) {
        SF_INFO info;
        SNDFILE* f = JQOpenSoundFile(path, info);
        return f ? Ptr<R>::adopt(new R(path, f, info)) : nullptr;
    }
    // Each runs once per object, on first use of what it provides.
    virtual void updateFileFormat() = 0;
    virtual void updateFileSize() = 0;
    virtual void updateData() = 0;

    std::string path_;
    SNDFILE* file_;
    SF_INFO info_;
    std::unique_ptr<JQStreamDescription> fileFormat_;
    uint64_t fileSize_ = 0;
    Ptr<Data> data_;

private:
    void ensureFormat();
    void ensureSize();
    void ensureData();
    bool sizeDone_ = false;
    bool dataDone_ = false;
};

// The file name a sound name may be cached under: its last path component; "" (and
// a log line) when nothing usable is left ("", ".", "..").
std::string JQCacheFileNameForSound(const std::string& name);
