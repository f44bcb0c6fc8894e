/*
 * Turns a sound name into a reader, and holds the parts that both reader kinds share. A name is
 * looked up in the bundle, then in the caches folder, then as a "caf" that is decoded and written
 * back to the cache. Format, size and data form a chain: asking for data settles the size, which
 * settles the format, and the virtual update methods of the reader fill in each step. The caches
 * folder is process-wide state behind a mutex. Writing goes through the same chain, so a reader
 * that has just been cached already holds its samples.
 */
#include "audio/JQAudioFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>

#include "audio/JQAudioFileCAF.h"
#include "audio/JQAudioFileWAV.h"
#include "audio/JQDirector.h"
#include "engine/QKFileUtils.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {
std::mutex& cacheDirMutex() {
    static std::mutex m;
    return m;
}
// An unset optional means the folder has not been looked up yet, while a set but empty string
// means there is none. Callers hold cacheDirMutex for as long as they use the reference.
std::optional<std::string>& cacheDirSlot() {
    static std::optional<std::string> dir;
    return dir;
}

// Values that are not absolute are passed over, so the cache cannot end up relative to the working
// directory. With XDG_CACHE_HOME unset and HOME=/home/u the result is /home/u/.cache/grumbo.
std::string defaultCacheDirectory() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/grumbo";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.cache/grumbo";
    return {};
}

// The position of the dot that starts the name's extension; npos when it has none.
size_t extensionDot(const std::string& name) {
    size_t slash = name.rfind('/');
    size_t dot = name.rfind('.');
    // A dot before the last slash belongs to a folder: in "a.b/c" the dot is at 1 and the slash at
    // 3, so the name has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string::npos;
    return dot;
}

std::string extensionOf(const std::string& name) {
    size_t dot = extensionDot(name);
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// Without an extension the count is npos, and substr then returns the whole name.
std::string withoutExtension(const std::string& name) { return name.substr(0, extensionDot(name)); }

// A resource of the bundle's sound folder; "" when there is none.
std::string soundResourcePath(const std::string& name) {
    const std::string& sub = JQDirector::sharedDirector()->bundleSubDirectory();
    return QKBundle::pathForResource(sub.empty() ? name : sub + "/" + name);
}

// The error_code overload makes a missing or unreachable path answer false instead of throwing.
bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}
}  // namespace

SNDFILE* JQOpenSoundFile(const std::string& path, SF_INFO& info) {
    // libsndfile expects a zeroed format field when it opens a file for reading.
    info = SF_INFO{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    // No handle exists after a failed open, so the null argument asks for the library's own last
    // error.
    if (!f) QKLogOnce("Zelkova: cannot open sound file " + path + " (" + sf_strerror(nullptr) + ")");
    return f;
}

std::string JQCacheFileNameForSound(const std::string& name) {
    size_t slash = name.rfind('/');
    std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
    // A name ending in a slash, such as "fx/", leaves an empty last component and is refused here
    // too.
    if (last.empty() || last == "." || last == "..") {
        QKLogOnce("Zelkova: sound name \"" + name + "\" names no file; nothing is cached for it");
        return {};
    }
    if (last != name) QKLogOnce("Zelkova: sound name \"" + name + "\" carries a folder; cached as \"" + last + "\"");
    return last;
}

JQAudioFile::~JQAudioFile() {
    if (file_) sf_close(file_);
}

// ---- caches folder ----------------------------------------------------------

std::string JQAudioFile::cacheDirectory() {
    // The lock covers both the first lookup and the copy made for the return value, so a
    // concurrent setCacheDirectory cannot change the string while it is read.
    std::lock_guard<std::mutex> lock(cacheDirMutex());
    if (!cacheDirSlot()) cacheDirSlot() = defaultCacheDirectory();
    return *cacheDirSlot();
}

void JQAudioFile::setCacheDirectory(const std::string& dir) {
    std::lock_guard<std::mutex> lock(cacheDirMutex());
    // Set before the first lookup, this keeps the environment from being consulted at all. An
    // empty folder turns caching off; sounds are then decoded on each load.
    cacheDirSlot() = dir;
}

// ---- resolving a name -------------------------------------------------------

Ptr<JQAudioFile> JQAudioFile::audioFileWithContentsOfURL(const std::string& path) {
    if (extensionOf(path) == "wav") return JQAudioFileWAV::audioFileWithContentsOfURL(path);
    return JQAudioFileCAF::audioFileWithContentsOfURL(path);
}

Ptr<JQAudioFile> JQAudioFile::audioFileWithFileName(const std::string& name) {
    if (name.empty()) return nullptr;
    // Absolute paths skip the bundle and the cache, and have no "caf" fallback.
    if (name[0] == '/') return audioFileWithContentsOfURL(name);

    std::string resource = soundResourcePath(name);
    if (!resource.empty()) return audioFileWithContentsOfURL(resource);
    // Only a name ending in exactly "wav" can stand for a "caf" resource; the rest end here.
    if (extensionOf(name) != "wav") {
        QKLogOnce("Zelkova: no sound file for \"" + name + "\"");
        return nullptr;
    }

    // The decoded copy lives directly in the caches folder, under the name's last
    // component only: no name may lead a write out of that folder.
    std::string cacheName = JQCacheFileNameForSound(name);
    if (cacheName.empty()) return nullptr;
    std::string dir = cacheDirectory();
    // An empty candidate stands for "no cache" and disables both the read below and the write at
    // the end.
    std::string candidate = dir.empty() ? std::string() : dir + "/" + cacheName;
    if (!candidate.empty() && isRegularFile(candidate)) {
        if (Ptr<JQAudioFile> cached = audioFileWithContentsOfURL(candidate)) return cached;
        // A damaged copy would silence the sound for good: decode it again instead.
        QKLogOnce("Zelkova: cached sound " + candidate + " is unreadable; decoding it again");
        std::error_code ec;
        // The result is ignored, since a successful writeToURL replaces the file anyway.
        fs::remove(candidate, ec);
    }

    // The folder part is kept here, unlike in the cache name: "fx/hit.wav" looks for the resource
    // "fx/hit.caf" but is cached as "hit.wav".
    std::string caf = soundResourcePath(withoutExtension(name) + ".caf");
    if (caf.empty()) {
        QKLogOnce("Zelkova: no sound file for \"" + name + "\"");
        return nullptr;
    }
    Ptr<JQAudioFile> reader = JQAudioFileCAF::audioFileWithContentsOfURL(caf);
    if (!reader) return nullptr;
    // A failed write costs only another decode next time; the reader is still good and is returned
    // either way.
    if (!candidate.empty() && !reader->writeToURL(candidate))
        QKLogOnce("Zelkova: cannot write the decoded sound " + candidate);
    return reader;
}

// ---- lazy properties ----------------------------------------------------------

void JQAudioFile::ensureFormat() {
    // The pointer doubles as the done flag. It must be set before updateFileFormat runs, because
    // the readers write through it.
    if (fileFormat_) return;
    fileFormat_ = std::make_unique<JQStreamDescription>();
    updateFileFormat();
}

void JQAudioFile::ensureSize() {
    if (sizeDone_) return;
    // The flag goes up before the work, so a file that yields no size is not tried again on later
    // calls.
    sizeDone_ = true;
    ensureFormat();
    updateFileSize();
}

void JQAudioFile::ensureData() {
    if (dataDone_) return;
    dataDone_ = true;
    // The readers allocate by fileSize_, so the size must be settled before updateData.
    ensureSize();
    updateData();
}

const JQStreamDescription& JQAudioFile::fileFormat() {
    ensureFormat();
    return *fileFormat_;
}

unsigned JQAudioFile::chanelsCount() { return fileFormat().channelsPerFrame; }
unsigned JQAudioFile::bitsPerChanel() { return fileFormat().bitsPerChannel; }
double JQAudioFile::sampleRate() { return fileFormat().sampleRate; }
bool JQAudioFile::isNativeEndian() { return (fileFormat().formatFlags & kJQAudioFormatFlagIsBigEndian) == 0; }

// The answer can shrink: updateData lowers the size when the file holds less than its header
// promised. Call data() first when the two must agree.
uint64_t JQAudioFile::fileSize() {
    ensureSize();
    return fileSize_;
}

Data* JQAudioFile::data() {
    ensureData();
    return data_.get();
}

// Covers integer PCM with one or two channels at 8 or 16 bits. A 24-bit file, for example, falls
// through to 0 although it is linear PCM.
ALenum JQAudioFile::alFormatForDescription(const JQStreamDescription& d) {
    if (d.formatID != kJQAudioFormatLinearPCM || (d.formatFlags & kJQAudioFormatFlagIsBigEndian)) return 0;
    if (d.formatFlags & kJQAudioFormatFlagIsFloat) return 0;
    if (d.channelsPerFrame == 1 && d.bitsPerChannel == 8) return AL_FORMAT_MONO8;
    if (d.channelsPerFrame == 1 && d.bitsPerChannel == 16) return AL_FORMAT_MONO16;
    if (d.channelsPerFrame == 2 && d.bitsPerChannel == 8) return AL_FORMAT_STEREO8;
    if (d.channelsPerFrame == 2 && d.bitsPerChannel == 16) return AL_FORMAT_STEREO16;
    return 0;
}

ALenum JQAudioFile::alFormat() { return alFormatForDescription(fileFormat()); }

// ---- writing ----------------------------------------------------------------

bool JQAudioFile::writeToURL(const std::string& path) {
    const JQStreamDescription& d = fileFormat();
    // The samples are written raw below, without conversion, so big-endian or non-PCM data has to
    // be turned away here.
    if (d.formatID != kJQAudioFormatLinearPCM || (d.formatFlags & kJQAudioFormatFlagIsBigEndian) ||
        d.channelsPerFrame == 0 || d.sampleRate < 1)
        return false;
    int sub = 0;
    bool isFloat = d.formatFlags & kJQAudioFormatFlagIsFloat;
    // Zero marks a width with no matching WAVE encoding, such as 16-bit float or 64-bit samples,
    // and the write is refused before anything touches the disk.
    switch (d.bitsPerChannel) {
        case 8: sub = SF_FORMAT_PCM_U8; break;
        case 16: sub = isFloat ? 0 : SF_FORMAT_PCM_16; break;
        case 24: sub = isFloat ? 0 : SF_FORMAT_PCM_24; break;
        case 32: sub = isFloat ? SF_FORMAT_FLOAT : SF_FORMAT_PCM_32; break;
        default: break;
    }
    if (!sub) return false;
    // The data is fetched before the size because reading a short file corrects the size
    // downwards.
    Data* bytes = data();
    uint64_t size = fileSize();
    if (!bytes || bytes->length() < size) return false;

    std::error_code ec;
    fs::path target(path);
    // An error here is not checked: if the folder is still missing, the open below fails and logs
    // the reason.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);

    // Written under a temporary name and moved into place when complete, so that an
    // interrupted or failed write never leaves a half file that later loads would trust.
    static std::atomic<unsigned> serial{0};
    // The process id separates concurrent processes and the serial separates writes within one,
    // giving names like "hit.wav.part-812-0". The file stays in the target's folder so that the
    // final rename does not cross file systems.
    std::string temp = path + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
    SF_INFO info{};
    info.samplerate = static_cast<int>(d.sampleRate);
    info.channels = static_cast<int>(d.channelsPerFrame);
    info.format = SF_FORMAT_WAV | sub;
    // A new file of our own: never one planted under the name, nor a link to somewhere else.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        QKLog("cannot write sound %s: %s", temp.c_str(), std::strerror(errno));
        return false;
    }
    // SF_TRUE hands the descriptor over to the library, so the sf_close below closes it as well.
    SNDFILE* out = sf_open_fd(fd, SFM_WRITE, &info, SF_TRUE);
    if (!out) {
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }

    std::vector<uint8_t> converted;
    const uint8_t* src = bytes->bytes().data();
    if (d.bitsPerChannel == 8 && (d.formatFlags & kJQAudioFormatFlagIsSignedInteger)) {
        // WAVE keeps 8-bit samples unsigned.
        converted.assign(src, src + size);
        // Flipping the top bit shifts signed to unsigned: -128 (0x80) becomes 0 and 0 becomes 128.
        // It works on a copy, since the reader's own data must stay as its format describes it.
        for (uint8_t& b : converted) b ^= 0x80;
        src = converted.data();
    }
    sf_count_t written = sf_write_raw(out, src, static_cast<sf_count_t>(size));
    bool ok = written == static_cast<sf_count_t>(size);
    // sf_close stands first so that it runs even after a short write. Its result counts too,
    // because closing can still fail to complete the file.
    ok = (sf_close(out) == 0) && ok;
    if (ok) {
        // On POSIX the rename replaces an existing target in one step, so a reader sees either the
        // old file or the whole new one.
        fs::rename(temp, path, ec);
        ok = !ec;
    }
    if (!ok) fs::remove(temp, ec);
    return ok;
}
