// Reading sound files: which file serves a name, the decoded-sound cache, the
// OpenAL formats of sample layouts, and bad input.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "AudioTestSupport.h"
#include "audio/JQAudioFile.h"
#include "audio/JQAudioFileCAF.h"
#include "audio/JQAudioFileWAV.h"
#include "audio/JQBuffer.h"
#include "audio/JQDirector.h"
#include "platform/Log.h"

using namespace audiotest;
namespace fs = std::filesystem;

namespace {
// Only regular files directly in the folder count, each adding 1. The tests share this folder, so
// they compare the count before and after instead of expecting a fixed number.
size_t cacheEntries() {
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(cacheDirectory())) n += e.is_regular_file();
    return n;
}
}  // namespace

TEST(JQAudioFile, WavResourceIsReadAsItIsAndNothingIsCached) {
    makeToneResource("FileWavOnly.wav");
    size_t before = cacheEntries();
    Ptr<JQAudioFile> f = JQAudioFile::audioFileWithFileName("FileWavOnly.wav");
    ASSERT_TRUE(f);
    // The concrete reader class tells where the sound came from: JQAudioFileWAV reads a .wav
    // directly, while JQAudioFileCAF decodes.
    EXPECT_NE(dynamic_cast<JQAudioFileWAV*>(f.get()), nullptr);
    EXPECT_EQ(f->alFormat(), AL_FORMAT_MONO16);
    EXPECT_EQ(f->sampleRate(), 22050);
    ASSERT_NE(f->data(), nullptr);
    // 0.2 s at 22050 Hz are 4410 frames, and at 2 bytes each that makes 8820 bytes.
    EXPECT_EQ(f->fileSize(), static_cast<uint64_t>(22050 * 0.2) * 2);
    EXPECT_EQ(f->data()->length(), f->fileSize());
    EXPECT_EQ(cacheEntries(), before);
}

TEST(JQAudioFile, CafIsDecodedOnceAndTheCachedWavServesLaterLoads) {
    writeTone(resourcePath("FileDecoded.caf"), 440, 0.25, 22050, 2, SF_FORMAT_CAF | SF_FORMAT_ALAC_16);
    // A copy left in the cache would serve the first load and no decoding would be seen, so its
    // absence is a precondition.
    ASSERT_FALSE(fileExists(cachePath("FileDecoded.wav")));

    Ptr<JQAudioFile> first = JQAudioFile::audioFileWithFileName("FileDecoded.wav");
    ASSERT_TRUE(first);
    EXPECT_NE(dynamic_cast<JQAudioFileCAF*>(first.get()), nullptr);
    EXPECT_EQ(first->alFormat(), AL_FORMAT_STEREO16);
    ASSERT_NE(first->data(), nullptr);
    // 22050 * 0.25 is 5512.5, cut to 5512 whole frames; a stereo frame of 16-bit samples takes 4
    // bytes, so 22048 bytes.
    EXPECT_EQ(first->fileSize(), static_cast<uint64_t>(22050 * 0.25) * 4);
    ASSERT_TRUE(fileExists(cachePath("FileDecoded.wav")));

    // The cache alone decides from now on: even a broken CAF no longer matters.
    writeFile(resourcePath("FileDecoded.caf"), "not a sound");
    Ptr<JQAudioFile> second = JQAudioFile::audioFileWithFileName("FileDecoded.wav");
    ASSERT_TRUE(second);
    EXPECT_NE(dynamic_cast<JQAudioFileWAV*>(second.get()), nullptr);
    EXPECT_EQ(second->path(), cachePath("FileDecoded.wav"));
    EXPECT_EQ(second->alFormat(), AL_FORMAT_STEREO16);
    EXPECT_EQ(second->sampleRate(), 22050);
    ASSERT_NE(second->data(), nullptr);
    EXPECT_EQ(second->data()->bytes(), first->data()->bytes());
}

TEST(JQAudioFile, DamagedCachedCopyIsDecodedAgain) {
    writeTone(resourcePath("FileRedecode.caf"), 440, 0.1, 22050, 1, SF_FORMAT_CAF | SF_FORMAT_PCM_16);
    // The text starts like a WAV file but has no usable header, so a cached file that merely
    // exists is not enough to be served.
    writeFile(cachePath("FileRedecode.wav"), "RIFF broken");
    LogCapture log;
    Ptr<JQAudioFile> f = JQAudioFile::audioFileWithFileName("FileRedecode.wav");
    ASSERT_TRUE(f);
    ASSERT_NE(f->data(), nullptr);
    EXPECT_TRUE(log.contains("FileRedecode.wav"));
    // The second load shows that the damaged copy was replaced: it is now served from the cache
    // path itself.
    Ptr<JQAudioFile> again = JQAudioFile::audioFileWithFileName("FileRedecode.wav");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->path(), cachePath("FileRedecode.wav"));
}

TEST(JQAudioFile, CacheCAFFilesDecodesOnlyWhatHasNoWav) {
    // The subfolder is a setting of the shared director, so it is put back right after the batch;
    // otherwise later tests would look for their resources in the wrong folder.
    JQDirector::sharedDirector()->setBundleSubDirectory("batch");
    fs::create_directories(resourceDirectory() + "/batch");
    writeTone(resourcePath("batch/BatchA.caf"), 300, 0.05, 22050, 1, SF_FORMAT_CAF | SF_FORMAT_PCM_16);
    writeTone(resourcePath("batch/BatchB.caf"), 300, 0.05, 22050, 1, SF_FORMAT_CAF | SF_FORMAT_PCM_16);
    // BatchB has a .wav beside its .caf, so there is nothing to decode for it and no cached copy
    // may appear.
    writeTone(resourcePath("batch/BatchB.wav"), 300, 0.05);
    JQDirector::sharedDirector()->cacheCAFFiles();
    JQDirector::sharedDirector()->setBundleSubDirectory("");
    // The cached copy goes by its bare name, without the batch folder.
    EXPECT_TRUE(fileExists(cachePath("BatchA.wav")));
    EXPECT_FALSE(fileExists(cachePath("BatchB.wav")));
}

// The comparison of extensions is case-sensitive, so ".WAV" does not count as ".wav". Names with
// other extensions go to JQAudioFileCAF, which is not limited to CAF content: it reads the AU file
// here too.
TEST(JQAudioFile, ReaderIsChosenByTheExactExtension) {
    writeTone(resourcePath("FileUpper.WAV"), 440, 0.05);
    writeTone(resourcePath("FileOther.snd"), 440, 0.05, 22050, 1, SF_FORMAT_AU | SF_FORMAT_PCM_16);
    for (const char* name : {"FileUpper.WAV", "FileOther.snd"}) {
        Ptr<JQAudioFile> f = JQAudioFile::audioFileWithFileName(name);
        ASSERT_TRUE(f) << name;
        EXPECT_NE(dynamic_cast<JQAudioFileCAF*>(f.get()), nullptr) << name;
        EXPECT_EQ(f->alFormat(), AL_FORMAT_MONO16) << name;
    }
}

TEST(JQAudioFile, SampleLayoutsMapToOpenALFormats) {
    struct Case {
        const char* name;
        int channels;
        int format;
        // Zero means that no OpenAL format fits the layout. The file object is still made in that
        // case, so callers have to look at the format and not only at the pointer.
        ALenum expected;
    } cases[] = {
        {"LayoutMono8.wav", 1, SF_FORMAT_WAV | SF_FORMAT_PCM_U8, AL_FORMAT_MONO8},
        {"LayoutStereo8.wav", 2, SF_FORMAT_WAV | SF_FORMAT_PCM_U8, AL_FORMAT_STEREO8},
        {"LayoutStereo16.wav", 2, SF_FORMAT_WAV | SF_FORMAT_PCM_16, AL_FORMAT_STEREO16},
        {"Layout24.wav", 1, SF_FORMAT_WAV | SF_FORMAT_PCM_24, 0},
        {"LayoutFloat.wav", 1, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 0},
        {"LayoutBigEndian.wav", 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16 | SF_ENDIAN_BIG, 0},
        {"LayoutFourChannels.wav", 4, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0},
        {"LayoutULaw.wav", 1, SF_FORMAT_WAV | SF_FORMAT_ULAW, 0},
    };
    for (const Case& c : cases) {
        makeToneResource(c.name, 440, 0.05, 22050, c.channels, c.format);
        Ptr<JQAudioFile> f = JQAudioFile::audioFileWithFileName(c.name);
        ASSERT_TRUE(f) << c.name;
        EXPECT_EQ(f->alFormat(), c.expected) << c.name;
    }
}

TEST(JQAudioFile, MissingAndBrokenFilesGiveALogLineAndNoBuffer) {
    writeFile(resourcePath("BrokenNoise.wav"), "RIFF\x10\0\0\0WAVEjunkjunkjunk");
    writeFile(resourcePath("BrokenEmpty.wav"), "");
    // Only the .caf exists while the case below asks for the .wav, so the line in the log has to
    // name the file that was actually tried.
    writeFile(resourcePath("BrokenCompressed.caf"), "caff and nothing more");
    struct Case {
        const char* name;
        // The text that the log has to contain, which is not always the name asked for.
        const char* logged;
    } cases[] = {
        {"NoSuchSound.wav", "NoSuchSound.wav"},
        {"NoSuchSound.caf", "NoSuchSound.caf"},
        {"BrokenNoise.wav", "BrokenNoise.wav"},
        {"BrokenEmpty.wav", "BrokenEmpty.wav"},
        {"BrokenCompressed.wav", "BrokenCompressed.caf"},
        {"/no/such/folder/Sound.wav", "/no/such/folder/Sound.wav"},
    };
    size_t before = cacheEntries();
    for (const Case& c : cases) {
        // A new capture for each case keeps a line logged for an earlier name from passing for
        // this one.
        LogCapture log;
        EXPECT_FALSE(JQAudioFile::audioFileWithFileName(c.name)) << c.name;
        EXPECT_FALSE(JQBuffer::bufferWithFileName(c.name)) << c.name;
        EXPECT_TRUE(log.contains(c.logged)) << c.name << " logged: " << log.text();
    }
    // A load that fails must not leave anything in the cache, or the next request would find a
    // useless copy there.
    EXPECT_EQ(cacheEntries(), before);
}

TEST(JQAudioFile, TruncatedWavKeepsTheFramesThatAreThere) {
    std::string path = makeToneResource("FileTruncated.wav", 440, 0.1);
    // The cut is odd on purpose. 0.1 s are 2205 frames or 4410 bytes; with the samples at the end
    // of the file 4309 bytes remain, which is half a sample too many, and that half must be
    // dropped to keep the length even.
    fs::resize_file(resourcePath(path), fs::file_size(resourcePath(path)) - 101);
    Ptr<JQAudioFile> f = JQAudioFile::audioFileWithFileName(path);
    ASSERT_TRUE(f);
    ASSERT_NE(f->data(), nullptr);
    EXPECT_EQ(f->data()->length() % 2, 0u);
    EXPECT_LT(f->data()->length(), static_cast<size_t>(22050 * 0.1) * 2);
}

TEST(JQAudioFile, NamesCannotLeadAWriteOutOfTheCachesFolder) {
    fs::create_directories(rootDirectory() + "/outside");
    // A sound that can be decoded, with the same stem as most of the names, makes a write possible
    // at all. Without it those names would fail for want of a sound and show nothing about where
    // files land.
    writeTone(resourcePath("Escape.caf"), 440, 0.05, 22050, 1, SF_FORMAT_CAF | SF_FORMAT_PCM_16);
    const std::string outside = rootDirectory() + "/outside/Escape.wav";
    // The names try parent steps from the start and from inside a subfolder, an absolute path, and
    // names that end in dots or a slash.
    const std::string names[] = {"../outside/Escape.wav", "../../outside/Escape.wav", "x/../../outside/Escape.wav",
                                 outside, "..", "sub/..", "./", ".wav/.."};
    for (const std::string& name : names) {
        LogCapture log;
        // The result is ignored: whether a sound comes back is left open, and only the place of
        // any written file matters.
        JQAudioFile::audioFileWithFileName(name);
        EXPECT_FALSE(fileExists(outside)) << name;
        EXPECT_FALSE(fileExists(cacheDirectory() + "/../outside/Escape.wav")) << name;
    }
    // The last sweep covers the whole test root, so a copy that landed in some folder not named
    // above is found as well.
    for (const auto& e : fs::recursive_directory_iterator(rootDirectory())) {
        EXPECT_NE(e.path().filename(), "Escape.wav") << e.path();
    }
}

TEST(JQAudioFile, FailedCacheWriteLeavesNoFileAndTheDecodeStillServes) {
    writeTone(resourcePath("FileNoRoom.caf"), 440, 0.05, 22050, 1, SF_FORMAT_CAF | SF_FORMAT_PCM_16);
    std::string blocked = rootDirectory() + "/blocked";
    // A regular file stands where the cache folder should be, so creating anything beneath it
    // fails whatever the permissions are.
    writeFile(blocked, "a file where the folder should be");
    JQAudioFile::setCacheDirectory(blocked);
    Ptr<JQAudioFile> f = JQAudioFile::audioFileWithFileName("FileNoRoom.wav");
    // The folder is restored before the first ASSERT, because a failing ASSERT leaves the test at
    // once and later tests would keep the blocked folder.
    JQAudioFile::setCacheDirectory(cacheDirectory());
    ASSERT_TRUE(f);
    EXPECT_NE(f->data(), nullptr);
    EXPECT_EQ(f->alFormat(), AL_FORMAT_MONO16);
    // The blocked path lies directly in this folder. Searching for the stem instead of the full
    // name also catches a partly written file with a suffix.
    for (const auto& e : fs::directory_iterator(rootDirectory())) {
        EXPECT_EQ(e.path().filename().string().find("FileNoRoom"), std::string::npos) << e.path();
    }
}

TEST(JQBuffer, DurationFollowsWhatOpenALReports) {
    // 88200 bytes are 44100 samples of 16 bits, exactly one second at 44100 Hz.
    auto oneSecond = Data::create(std::vector<uint8_t>(88200));
    Ptr<JQBuffer> b = JQBuffer::bufferWithDataFormatSampleRate(oneSecond, AL_FORMAT_MONO16, 44100);
    ASSERT_TRUE(b);
    // The duration is worked out from what OpenAL says about the buffer, so the numbers below need
    // an open device.
    ASSERT_TRUE(JQDirector::sharedDirector()->hasDevice());
    EXPECT_FLOAT_EQ(b->duration(), 1.0f);
    // An unsupported layout still makes a buffer, which lasts nothing.
    Ptr<JQBuffer> none = JQBuffer::bufferWithDataFormatSampleRate(oneSecond, 0, 44100);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->duration(), 0.0f);
    // Null data gives no buffer at all, unlike an unsupported format.
    EXPECT_FALSE(JQBuffer::bufferWithDataFormatSampleRate(nullptr, AL_FORMAT_MONO16, 44100));
}

TEST(JQAudioFile, TheCacheWritesOnlyNewFilesOfItsOwn) {
    // Links planted under every temporary name the cache could pick point outside it: the
    // write must refuse them, never follow one.
    writeTone(resourcePath("FilePlanted.caf"), 440, 0.1, 22050, 1, SF_FORMAT_CAF | SF_FORMAT_ALAC_16);
    const std::string outside = resourcePath("outside.txt");
    writeFile(outside, "keep me");
    const std::string target = cachePath("FilePlanted.wav");
    // The pattern has to match the cache's own temporary names: target, ".part-", process id and a
    // number. If that naming changes, this loop must change with it, or the links no longer lie in
    // the way and the test passes without testing anything.
    for (int n = 0; n < 200; ++n)
        fs::create_symlink(outside, target + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(n));
    Ptr<JQAudioFile> f = JQAudioFile::audioFileWithFileName("FilePlanted.wav");
    EXPECT_TRUE(f) << "the sound still plays, decoded from its own file";
    std::ifstream in(outside);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "keep me");
    // Removing a link leaves its target alone. Links left behind would be counted by
    // cacheEntries(), since is_regular_file() follows them.
    for (int n = 0; n < 200; ++n) fs::remove(target + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(n));
}
