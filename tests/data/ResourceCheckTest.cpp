// The resource check over the real resource folder and over a small fixture
// folder with one thing wrong at a time.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Log.h"
#include "tools/rescheck/ResourceCheck.h"
#include "tools/reslib/Image.h"

namespace fs = std::filesystem;

namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

// ASSERT_NE returns only from this helper, which is why it is void; the calling test runs on after
// a failed open. The sound is mono 16-bit at 22050 Hz, so the fixture's 400 frames last about 18
// ms.
void writeWav(const fs::path& path, int frames) {
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = 1;
    // libsndfile reads rate, channels and format from info when it opens a file for writing, so
    // all three must be set before sf_open.
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr);
    std::vector<short> pcm(static_cast<size_t>(frames), 1000);
    sf_write_short(f, pcm.data(), frames);
    sf_close(f);
}

void writeImage(const fs::path& path, int w, int h) {
    Image img(w, h);
    // Each byte becomes 200, alpha included, so no pixel is fully transparent.
    std::fill(img.rgba.begin(), img.rgba.end(), 200);
    std::string error;
    ASSERT_TRUE(writePng(img, path.string(), error)) << error;
}

void writeText(const fs::path& path, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the caller goes on. Old content is replaced, which the cases below use to spoil existing
    // files.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A copy of the fixture folder in a temporary place, completed with the binary
// files it needs (a 16 x 8 sheet texture and a short sound).
class Fixture {
public:
    Fixture() {
        // The process id keeps test programs running side by side apart, the test name keeps tests
        // apart. Two fixtures within one test share the same path, so they must not be alive
        // together. A test must be running, because current_test_info() is null otherwise.
        dir_ = fs::temp_directory_path() / ("grumbo-rescheck-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by a run that was cut short must go first, since copy_file fails when its
        // target exists.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The copy is flat: a subfolder in the fixture would make copy_file throw.
        for (const auto& e : fs::directory_iterator(fs::path(GRUMBO_TEST_DATA) / "fixture"))
            fs::copy_file(e.path(), dir_ / e.path().filename());
        writeImage(dir_ / "Toys.png", 16, 8);
        writeWav(dir_ / "Boing.wav", 400);
    }
    ~Fixture() { fs::remove_all(dir_); }
    const fs::path& dir() const { return dir_; }

private:
    fs::path dir_;
};

}  // namespace

TEST(ResourceCheck, TheBuiltResourceFolderIsComplete) {
    ResourceReport report = checkResourceFolder(GRUMBO_RESOURCES);
    EXPECT_TRUE(report.ok()) << joined(report.lines());
    // A check that looked at next to nothing would find no faults either, so the count must show
    // real work.
    EXPECT_GT(report.checked, 50);
}

TEST(ResourceCheck, FindsFramesByAliasAndFileNameAndReportsTheMissingOne) {
    Fixture fx;
    ResourceReport report = checkResourceFolder(fx.dir());
    // This has to be an ASSERT because the next lines index missing[0].
    ASSERT_EQ(report.missing.size(), 1u) << joined(report.lines());
    EXPECT_EQ(report.missing[0].name, "Saw.png");
    EXPECT_EQ(report.missing[0].namedBy, "Items.plist");
    EXPECT_TRUE(report.broken.empty()) << joined(report.lines());
    // rfind with position 0 can match only at the start of the line, so 0 means the line begins
    // with this text.
    EXPECT_EQ(report.lines()[0].rfind("missing resource: Saw.png", 0), 0u) << report.lines()[0];
}

// One fault at a time on top of the fixture (whose only other fault is Saw.png).
TEST(ResourceCheck, ReportsEachKindOfFault) {
    struct Case {
        const char* what;
        // Changes the finished fixture folder, after the binary files are written and before the
        // check runs.
        std::function<void(const fs::path&)> spoil;
        const char* missing;  // expected among the missing, or null
        const char* broken;   // expected among the broken, or null
    };
    const Case cases[] = {
        {"sheet texture gone", [](const fs::path& d) { fs::remove(d / "Toys.png"); }, "Toys.png", nullptr},
        {"sound gone", [](const fs::path& d) { fs::remove(d / "Boing.wav"); }, "Boing.wav", nullptr},
        {"listed sheet gone", [](const fs::path& d) { fs::remove(d / "Toys.plist"); }, "Toys.plist", nullptr},
        // Only the tablet variant exists: every other device finds nothing.
        {"sound only for tablets",
         [](const fs::path& d) { fs::rename(d / "Boing.wav", d / "Boing@HD.wav"); }, "Boing.wav", nullptr},
        {"font page gone",
         [](const fs::path& d) {
             // The whole font file is read into memory before writeText truncates that same file.
             std::ifstream in(d / "Score.fnt");
             std::string text((std::istreambuf_iterator<char>(in)), {});
             // Only the first mention is replaced, by a name of the same eight letters. If the
             // font did not mention Toys.png, find would give npos and replace would throw, so the
             // case cannot pass unspoiled.
             text.replace(text.find("Toys.png"), 8, "Gone.png");
             writeText(d / "Score.fnt", text);
         },
         "Gone.png", nullptr},
        {"broken list", [](const fs::path& d) { writeText(d / "Items.plist", "<plist><dict><key>a</key></dict>"); },
         nullptr, "Items.plist"},
        {"frame outside its texture",
         [](const fs::path& d) {
             // The height stays 8 and only the width is halved from 16, so a frame reaching past x
             // = 8 no longer fits.
             writeImage(d / "Toys.png", 8, 8);
         },
         nullptr, "Kite.png"},
        {"corrupt sound", [](const fs::path& d) { writeText(d / "Boing.wav", "RIFF not really"); }, nullptr, "Boing.wav"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so faults do not add up; the previous one is destroyed at the
        // end of its turn, before this one takes the same path.
        Fixture fx;
        c.spoil(fx.dir());
        ResourceReport report = checkResourceFolder(fx.dir());
        EXPECT_FALSE(report.ok());
        if (c.missing) {
            // Looked up by name instead of counted, because Saw.png is missing as well.
            EXPECT_TRUE(report.isMissing(c.missing)) << joined(report.lines());
        }
        if (c.broken) {
            bool found = false;
            for (const auto& b : report.broken) found |= b.name == c.broken;
            EXPECT_TRUE(found) << joined(report.lines());
        }
    }
}

TEST(ResourceCheck, TellsWhichDevicesMissAVariant) {
    Fixture fx;
    fs::rename(fx.dir() / "Boing.wav", fx.dir() / "Boing@ret.wav");
    ResourceReport report = checkResourceFolder(fx.dir());
    // A phone of scale 2, a 4-inch phone and a tablet fall back to "@ret"; a plain phone does not.
    for (const auto& m : report.missing) {
        // Skips the entry for Saw.png, which the fixture lacks anyway.
        if (m.name == "Boing.wav") {
            EXPECT_EQ(m.detail, "for plain");
        }
    }
    // The loop above checks nothing when Boing.wav is not listed, so its presence needs its own
    // check.
    EXPECT_TRUE(report.isMissing("Boing.wav"));
}

TEST(MissingResourceLog, LogsEachNameOnce) {
    // The capture must exist before the first call, or that line would not be in its text.
    LogCapture log;
    qkLogMissingResource("NoSuchFrame_Once.png");
    qkLogMissingResource("NoSuchFrame_Once.png");
    qkLogMissingResource("NoSuchFrame_Other.png");
    const std::string& t = log.text();
    size_t first = t.find("missing resource: NoSuchFrame_Once.png");
    ASSERT_NE(first, std::string::npos) << t;
    // Searching from first + 1 steps past the match already found, so any hit would be a second
    // line for the same name.
    EXPECT_EQ(t.find("missing resource: NoSuchFrame_Once.png", first + 1), std::string::npos) << t;
    // A different name still gets its line: the silence goes by name and does not follow from the
    // first message.
    EXPECT_TRUE(log.contains("missing resource: NoSuchFrame_Other.png")) << t;
}
