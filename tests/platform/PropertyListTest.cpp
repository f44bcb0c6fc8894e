/*
 * Checks the property list reader and writer, the brace notation for points, sizes and rectangles,
 * and Base64. The parsing tests wrap a small body in a full document, read it, and look at both
 * the value and the captured log, since a failed read answers null and says why in the log.
 * Salvaging reads keep what they can and may hand the damage to a report instead. The file tests
 * check that a failed or interrupted write leaves the previous document readable.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>

#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "tests/platform/TestSupport.h"

namespace {

std::string doc(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           body + "\n</plist>\n";
}

// A dictionary with every kind the writer can hold and the awkward values of each. It has no NaN,
// since NaN never equals itself and the whole comparison would fail.
Value everyType() {
    std::vector<uint8_t> bytes;
    // Every byte value once, so the Base64 round trip cannot lose zeros or high bytes unnoticed.
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<uint8_t>(i));
    // The string values include markup that needs escaping, white space that must not be trimmed,
    // and bell and escape characters, which XML 1.0 does not allow but which still have to come
    // back unchanged.
    return Value(Dictionary::create({
        {"string", Value("plain")},
        {"markup", Value("a < b && c > d \"q\" 'x' ]]>")},
        {"spaces", Value("  padded\tand\nnew lines\r\n ")},
        {"control", Value("bell\x07 and escape\x1b")},
        {"unicode", Value("grüße ✓ 😀")},
        {"empty", Value("")},
        {"zero", Value(0)},
        {"negative", Value(-1)},
        {"min", Value(static_cast<long long>(INT64_MIN))},
        {"max", Value(static_cast<long long>(INT64_MAX))},
        {"real", Value(0.1)},
        {"whole real", Value(2.0)},
        {"tiny", Value(-1e-300)},
        {"huge", Value(1.7976931348623157e308)},
        {"infinity", Value(-HUGE_VAL)},
        {"yes", Value(true)},
        {"no", Value(false)},
        {"bytes", Value(Data::create(bytes))},
        {"no bytes", Value(Data::create())},
        {"date", Value::date(819540000)},  // 2026-12-21T10:00:00Z
        {"old date", Value::date(-978307200)},  // 1970-01-01
        {"list", Value(Array::create({1, "two", Value(Array::create()), Value(Dictionary::create())}))},
        {"nested", Value(Dictionary::create({{"deeper", Value(Dictionary::create({{"k", Value("v")}}))}}))},
        {"", Value("empty key")},
        {"key <&>", Value("escaped key")},
    }));
}

TEST(PropertyList, EveryTypeRoundTripsWithItsKind) {
    Value original = everyType();
    LogCapture log;
    Value back = plist::parse(plist::write(original), "round trip");
    // Nothing in this dictionary may cause even a warning, neither when written nor when read.
    EXPECT_EQ(log.text(), "");
    ASSERT_TRUE(back.isDictionary());
    EXPECT_EQ(back, original);
    // Equality is numeric across kinds; the kinds themselves must survive too.
    for (const auto& [k, v] : *original.dictionary()) {
        // If the real 2.0 came back as the integer 2, the comparison above would still pass; only
        // the type gives it away.
        EXPECT_EQ(back.dictionary()->objectForKey(k).type(), v.type()) << k;
    }
    EXPECT_EQ(back.dictionary()->objectForKey("date").dateValue(), 819540000);
}

TEST(PropertyList, ReadsWhatOtherToolsWrite) {
    // Forms this writer need not produce but the reader has to take: comments, hexadecimal and
    // signed integers, exponents, an empty element, CDATA, character references and Base64 broken
    // over lines.
    Value v = plist::parse(doc(R"(<!-- a comment -->
<dict>
	<key>when</key><date>2026-12-21T10:00:00Z</date>
	<key>hex</key><integer> 0x1F </integer>
	<key>plus</key><integer>+5</integer>
	<key>exp</key><real>1.5E3</real>
	<key>nan</key><real>nan</real>
	<key>inf</key><real>+infinity</real>
	<key>blank</key><string/>
	<key>space</key><string>   </string>
	<key>cdata</key><string><![CDATA[<raw> & text]]></string>
	<key>entity</key><string>&#x263A;&amp;&#13;</string>
	<key>wrapped</key><data>
		AAEC
		/w==
	</data>
	<key>dup</key><integer>1</integer>
	<key>dup</key><integer>2</integer>
</dict>)"),
                           "sample");
    Dictionary* d = v.dictionary();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->objectForKey("when").dateValue(), 819540000);
    // White space around a number is ignored, so " 0x1F " is 1 * 16 + 15 = 31. Inside a string it
    // is kept, as the three spaces below show.
    EXPECT_EQ(d->objectForKey("hex"), Value(31));
    EXPECT_EQ(d->objectForKey("plus"), Value(5));
    EXPECT_EQ(d->objectForKey("exp"), Value(1500.0));
    EXPECT_TRUE(std::isnan(d->objectForKey("nan").asDouble()));
    EXPECT_EQ(d->objectForKey("inf").asDouble(), HUGE_VAL);
    EXPECT_EQ(d->objectForKey("blank"), Value(""));
    EXPECT_EQ(d->objectForKey("space"), Value("   "));
    EXPECT_EQ(d->objectForKey("cdata"), Value("<raw> & text"));
    // The reference &#13; keeps its carriage return; a bare one in the text would be turned into a
    // line feed by XML's rules.
    EXPECT_EQ(d->objectForKey("entity"), Value("\xE2\x98\xBA&\r"));
    // AAEC holds the bytes 0, 1, 2 and /w== the single byte 0xFF; the tabs and line breaks between
    // them do not count.
    EXPECT_EQ(d->objectForKey("wrapped").data()->bytes(), (std::vector<uint8_t>{0, 1, 2, 0xFF}));
    EXPECT_EQ(d->objectForKey("dup"), Value(2));
}

TEST(PropertyList, DateEpochAndLeapDays) {
    struct Case {
        const char* text;
        // Seconds from the start of 2001 in UTC, negative before it. The leap day case is three
        // years of 365 days plus 31 and 28 days, 1154 days in all.
        double since2001;
    };
    const Case cases[] = {
        {"2001-01-01T00:00:00Z", 0},
        {"2000-12-31T23:59:59Z", -1},
        {"2004-02-29T00:00:00Z", (365 * 3 + 31 + 28) * 86400.0},
        {"1970-01-01T00:00:00Z", -978307200},
    };
    for (const auto& c : cases) {
        Value v = plist::parse(doc(std::string("<date>") + c.text + "</date>"));
        EXPECT_EQ(v.type(), Value::Type::Date) << c.text;
        EXPECT_EQ(v.dateValue(), c.since2001) << c.text;
        // Writing the value again must give the same text, so an error made alike in both
        // directions is still caught by the number above.
        EXPECT_NE(plist::write(v).find(c.text), std::string::npos) << c.text;
    }
}

TEST(PropertyList, TheReaderAcceptsOnlyDatesTheWriterCanWriteBack) {
    // Year 0 and a leap second have no place in what the writer writes: a save holding one
    // could never be saved again.
    for (const char* bad : {"0000-01-01T00:00:00Z", "9999-12-31T23:59:60Z", "2016-12-31T23:59:60Z"}) {
        LogCapture log;
        EXPECT_TRUE(plist::parse(doc(std::string("<date>") + bad + "</date>")).isNull()) << bad;
        EXPECT_TRUE(log.contains("bad <date>")) << bad;
    }
    // The first and last seconds that a four-digit year can hold. If .999 were rounded up, it
    // would land in the year 10000, so only the kind of the value is asked for after the round
    // trip, not the fraction.
    for (const char* edge : {"0001-01-01T00:00:00Z", "9999-12-31T23:59:59Z", "9999-12-31T23:59:59.999Z"}) {
        Value v = plist::parse(doc(std::string("<date>") + edge + "</date>"));
        ASSERT_TRUE(v.isDate()) << edge;
        LogCapture log;
        Value back = plist::parse(plist::write(v));
        EXPECT_TRUE(back.isDate()) << edge;
        // A value the writer has to leave out is logged with these words, so their absence shows
        // that the date was really written.
        EXPECT_FALSE(log.contains("written without")) << edge << log.text();
    }
}

TEST(PropertyList, ASalvagingReadKeepsEveryValueThatParsed) {
    // Five faults among good values: an integer past 64 bits, an unknown element, bad Base64, a
    // date in year 0, and a bad real inside the array.
    const std::string text = doc(
        "<dict><key>bucks</key><integer>120</integer>"
        "<key>huge</key><integer>99999999999999999999</integer>"
        "<key>odd</key><thing>1</thing>"
        "<key>blob</key><data>!!not base64!!</data>"
        "<key>when</key><date>0000-01-01T00:00:00Z</date>"
        "<key>list</key><array><integer>1</integer><real>x</real><integer>3</integer></array>"
        "<key>name</key><string>player</string></dict>");
    EXPECT_TRUE(plist::parse(text).isNull()) << "a strict read refuses the document";

    LogCapture log;
    // The last argument turns salvaging on: a bad value is dropped together with its key, and
    // reading goes on behind it.
    Value v = plist::parse(text, "save", true);
    ASSERT_TRUE(v.dictionary());
    const Dictionary& d = *v.dictionary();
    EXPECT_EQ(d.objectForKey("bucks"), Value(120));
    EXPECT_EQ(d.objectForKey("name"), Value("player"));
    // The bad real leaves no gap or null in the array, so the 3 moves up from the third place to
    // the second.
    EXPECT_EQ(d.objectForKey("list"), Value(Array::create({1, 3})));
    for (const char* dropped : {"huge", "odd", "blob", "when"}) {
        EXPECT_FALSE(d.has(dropped)) << dropped;
        // Each loss is logged with its key in quotes, so the log tells which entries of a save are
        // gone.
        EXPECT_TRUE(log.contains(std::string("\"") + dropped + "\"")) << dropped << log.text();
    }

    // A save cut off keeps what came before the cut, and does not read whole. With a report the
    // damage is the caller's to say: nothing is logged.
    const std::string cut = doc("<dict><key>bucks</key><integer>120</integer><key>name</key><string>pla");
    LogCapture quiet;
    plist::ReadReport report;
    v = plist::parse(cut.substr(0, cut.find("pla") + 3), "save", true, &report);
    EXPECT_EQ(report.status, plist::ReadStatus::Partial);
    EXPECT_NE(report.problem.find("(line 4)"), std::string::npos) << report.problem;
    ASSERT_TRUE(v.dictionary());
    EXPECT_EQ(v.dictionary()->objectForKey("bucks"), Value(120));
    // The report is used again, so each read has to overwrite what the last one left in it.
    plist::parse(text, "save", true, &report);
    EXPECT_EQ(report.status, plist::ReadStatus::Partial);
    // The first of the five faults is spelled out and the other four are counted.
    EXPECT_NE(report.problem.find("and 4 more"), std::string::npos) << report.problem;
    EXPECT_EQ(quiet.text(), "");

    plist::parse(doc("<dict><key>a</key><true/></dict>"), "save", true, &report);
    // A clean read has to clear the status and the problem of the damaged one before it.
    EXPECT_TRUE(report.whole());
    EXPECT_EQ(report.problem, "");
}

TEST(PropertyList, UnsignedNumbersPastTheSignedRangeKeepTheirValue) {
    // This is 2^64 - 1, which does not fit a signed 64-bit integer.
    Value v = plist::parse(doc("<integer>18446744073709551615</integer>"));
    EXPECT_EQ(v.asUnsigned(), UINT64_MAX);
    // The signed view stops at its largest value. Plain conversion would wrap round to -1, turning
    // a huge amount into a negative one.
    EXPECT_EQ(v.asInt(), INT64_MAX) << "never -1";
    EXPECT_EQ(v.asString(), "18446744073709551615");
    EXPECT_EQ(v.asDouble(), 18446744073709551615.0);
    EXPECT_NE(v, Value(-1));
    const std::string out = plist::write(v);
    EXPECT_NE(out.find("<integer>18446744073709551615</integer>"), std::string::npos) << out;
    EXPECT_EQ(plist::parse(out).asUnsigned(), UINT64_MAX);
    // 2^63 - 1 is the last value that fits the signed range, so it has to come through exactly and
    // not by being limited.
    EXPECT_EQ(plist::parse(doc("<integer>9223372036854775807</integer>")).asInt(), INT64_MAX);
}

TEST(PropertyList, MalformedDocumentsGiveNullAndOneLogLine) {
    std::string deepOpen, deepClosed;
    // 3000 open arrays test the limit on nesting: closed properly they are refused for their
    // depth, and unclosed they must still end in a single log line.
    for (int i = 0; i < 3000; ++i) deepOpen += "<array>";
    deepClosed = deepOpen;
    for (int i = 0; i < 3000; ++i) deepClosed += "</array>";
    struct Case {
        // A std::string and not a C string, because one case begins with a zero byte and would
        // otherwise end before its first character.
        std::string text;
        const char* why;  // a word of the log line
    };
    // The integer cases sit on either side of the range: twenty nines are more than 2^64 - 1, and
    // -9223372036854775809 is one below the smallest signed value.
    const Case cases[] = {
        {"", "document"},
        {"not xml at all", ""},
        {"<plist><dict>", ""},
        {std::string("\0\xff\xfe garbage", 11), ""},
        {"bplist00\x01\x02", "binary property list"},
        {doc("<dict><key>a</key></dict>"), "no value"},
        {doc("<dict><key>a</key><key>b</key><string>x</string></dict>"), "no value"},
        {doc("<dict><string>x</string></dict>"), "key"},
        {doc("<dict>loose text<key>a</key><true/></dict>"), "text"},
        {doc("<array>loose text</array>"), "text"},
        {doc("<integer>12x</integer>"), "integer"},
        {doc("<integer></integer>"), "integer"},
        {doc("<integer>99999999999999999999</integer>"), "integer"},
        {doc("<integer>-9223372036854775809</integer>"), "range"},
        {doc("<real>abc</real>"), "real"},
        {doc("<real>1.5.5</real>"), "real"},
        {doc("<data>@@@@</data>"), "base64"},
        {doc("<data>QQ==QQ==</data>"), "base64"},
        {doc("<date>2026-13-01T00:00:00Z</date>"), "date"},
        {doc("<date>2025-02-29T00:00:00Z</date>"), "date"},
        {doc("<date>yesterday</date>"), "date"},
        {doc("<true>x</true>"), "empty"},
        {doc("<string>a<b/></string>"), "unexpected"},
        {doc("<foo/>"), "unknown"},
        {doc(""), "no value"},
        {doc("<string>a</string><string>b</string>"), "more than one"},
        {doc(deepClosed), "deeper"},
        {doc(deepOpen), ""},
    };
    for (const auto& c : cases) {
        // Only the start of the text is shown on failure, as the nested cases run to tens of
        // thousands of characters.
        SCOPED_TRACE(c.text.substr(0, 120));
        LogCapture log;
        Value v = plist::parse(c.text, "broken.plist");
        EXPECT_TRUE(v.isNull());
        EXPECT_TRUE(log.contains("broken.plist")) << log.text();
        EXPECT_TRUE(log.contains(c.why)) << log.text();
        // One fault gives one line. An error inside nested elements must not be reported again by
        // each level it passes on the way out.
        EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 1) << log.text();
    }
}

TEST(PropertyList, LineNumberOfTheFault) {
    LogCapture log;
    plist::parse(doc("<dict>\n<key>a</key>\n<integer>1</integer>\n<key>b</key>\n<integer>oops</integer>\n</dict>"),
                 "lines.plist");
    EXPECT_TRUE(log.contains("line 8")) << log.text();
}

// What the reader accepts (as the phone's did) but logs: a repeated key keeps its last
// value, and a bare value without its <plist> element is read as the document.
TEST(PropertyList, AcceptedOdditiesAreLoggedWithTheirLine) {
    {
        LogCapture log;
        Value v = plist::parse("<plist><dict>\n<key>a</key><true/>\n<key>a</key><false/></dict></plist>", "twice.plist");
        ASSERT_TRUE(v.isDictionary());
        // The default is true, so the false has to come from the second entry in the document.
        EXPECT_FALSE(v.dictionary()->boolValueForKeyDefaultValue("a", true));
        EXPECT_TRUE(log.contains("twice.plist: <key> \"a\" appears twice")) << log.text();
        EXPECT_TRUE(log.contains("(line 3)")) << log.text();
    }
    LogCapture log;
    Value v = plist::parse("<array><integer>1</integer></array>", "bare.plist");
    ASSERT_TRUE(v.isArray());
    EXPECT_TRUE(log.contains("bare.plist: no <plist> element")) << log.text();
}

TEST(PropertyList, ReadingAMissingFileLogsAndAnswersNull) {
    TempDir dir;
    LogCapture log;
    EXPECT_TRUE(plist::readFile(dir.file("absent.plist")).isNull());
    EXPECT_TRUE(log.contains("absent.plist"));
    EXPECT_TRUE(plist::readFile(dir.path()).isNull());  // a folder
}

TEST(PropertyList, WriteFileRefusesValuesAListCannotHold) {
    TempDir dir;
    const std::string path = dir.file("x.plist");
    // A good file goes in first; the refused writes below all aim at the same path and must leave
    // it as it is.
    ASSERT_TRUE(plist::writeFile(Value(Array::create({1})), path));
    LogCapture log;
    // Neither an object without a property list form nor null can be written, and nor can a date
    // far outside the years the format holds. Each is refused as a whole instead of writing a
    // document that lacks something.
    EXPECT_FALSE(plist::writeFile(Value(Array::create({Value(make<Object>())})), path));
    EXPECT_FALSE(plist::writeFile(Value(), path));
    EXPECT_FALSE(plist::writeFile(Value::date(1e300), path));
    EXPECT_FALSE(plist::writeFile(Value(std::string("nul\0inside", 11)), path));  // XML cannot hold it
    EXPECT_TRUE(log.contains("x.plist"));
    EXPECT_EQ(plist::readFile(path), Value(Array::create({1})));  // the old file stands
    // The value is fine but the folders do not exist, and writeFile answers false instead of
    // creating them.
    EXPECT_FALSE(plist::writeFile(Value(1), dir.file("no/such/folder/x.plist")));
}

TEST(PropertyList, WriteFileLeavesNoTemporaryBehind) {
    TempDir dir;
    ASSERT_TRUE(plist::writeFile(everyType(), dir.file("a.plist")));
    // The second write replaces an existing file, so both the creating and the replacing path are
    // checked for leftovers.
    ASSERT_TRUE(plist::writeFile(Value("again"), dir.file("a.plist")));
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        ++files;
        EXPECT_EQ(e.path().filename(), "a.plist");
    }
    EXPECT_EQ(files, 1);
    EXPECT_EQ(plist::readFile(dir.file("a.plist")), Value("again"));
}

// A writer killed half-way through its write leaves the old document whole. The child
// runs under a file-size limit below the size of the new document, so the kernel kills
// it (SIGXFSZ) in the middle of writing it out.
TEST(PropertyList, AKilledWriteLeavesTheOldFileWhole) {
    TempDir dir;
    const std::string path = dir.file("save.plist");
    const Value old = Value(Dictionary::create({{"version", Value("old")}}));
    ASSERT_TRUE(plist::writeFile(old, path));

    auto big = Array::create();
    // Makes the new document large, so that a limit of half its size cuts the writing well after
    // it has begun.
    for (int i = 0; i < 20000; ++i) big->add(Value("entry number " + std::to_string(i)));
    const Value fresh = Value(Dictionary::create({{"version", Value("new")}, {"items", Value(big)}}));
    const size_t size = plist::write(fresh).size();

    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child may have inherited SIGXFSZ as ignored, in which case a write over the limit would
    // fail with an error and not kill it. The default action is therefore restored before the
    // limit is set, and the limit applies to the child alone.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{static_cast<rlim_t>(size / 2), static_cast<rlim_t>(size / 2)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Should this return after all, the child leaves with _exit and status 0. It does not run
        // on into the other tests, and the parent's check for a signal fails.
        plist::writeFile(fresh, path);
        ::_exit(0);  // not reached: the write is cut off
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // An ordinary exit would mean that the write was never interrupted, and the checks below would
    // prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);

    LogCapture log;
    EXPECT_EQ(plist::readFile(path), old);
    // The old document has to read without any complaint, not just be recovered in part.
    EXPECT_EQ(log.text(), "");
    // The cut-off temporary is in the way of nothing.
    ASSERT_TRUE(plist::writeFile(fresh, path));
    EXPECT_EQ(plist::readFile(path), fresh);
}

TEST(BracedStrings, PointsSizesRects) {
    struct PointCase {
        const char* text;
        Point p;
    };
    const PointCase points[] = {
        {"{3, 4}", {3, 4}},          {"{3,4}", {3, 4}},      {" { -1.5 , 2e1 } ", {-1.5f, 20}},
        {"{3, 4", {}},               {"3, 4", {}},           {"{a, b}", {}},
        {"{1, 2, 3}", {}},           {"", {}},               {"{1, 2} trailing", {}},
    };
    for (const auto& c : points) {
        // Reading is all or nothing: a missing brace, a third number or trailing text gives the
        // zero point and not the numbers read so far.
        EXPECT_EQ(pointFromString(c.text), c.p) << c.text;
        EXPECT_EQ(sizeFromString(c.text), Size(c.p.x, c.p.y)) << c.text;
    }
    EXPECT_EQ(rectFromString("{{1, 2}, {3, 4}}"), Rect(1, 2, 3, 4));
    EXPECT_EQ(rectFromString("{{1,2},{3,4}}"), Rect(1, 2, 3, 4));
    EXPECT_EQ(rectFromString("{{1, 2}, {3}}"), Rect());
    // Four numbers in one pair of braces are not a rectangle; the origin and the size each need
    // their own.
    EXPECT_EQ(rectFromString("{1, 2, 3, 4}"), Rect());

    EXPECT_EQ(stringFromPoint(Point(3, 4)), "{3, 4}");
    EXPECT_EQ(stringFromSize(Size(0.5f, 2)), "{0.5, 2}");
    EXPECT_EQ(stringFromRect(Rect(1, 2, 3, 4)), "{{1, 2}, {3, 4}}");
    const Rect odd(0.1f, -7.25f, 1e-3f, 123456.7f);
    // Compared exactly, so the text must carry enough digits to give back the same float; 0.1f,
    // for one, has no exact decimal short form.
    EXPECT_EQ(rectFromString(stringFromRect(odd)), odd);
}

TEST(Base64, EncodeDecode) {
    struct Case {
        std::vector<uint8_t> bytes;
        const char* text;
    };
    // Lengths from zero to three bytes cover each kind of ending: one byte left over needs two
    // padding signs, two bytes need one, three need none.
    const Case cases[] = {{{}, ""}, {{'f'}, "Zg=="}, {{'f', 'o'}, "Zm8="}, {{'f', 'o', 'o'}, "Zm9v"}};
    for (const auto& c : cases) {
        EXPECT_EQ(base64Encode(c.bytes.data(), c.bytes.size()), c.text);
        std::vector<uint8_t> out;
        EXPECT_TRUE(base64Decode(c.text, out));
        EXPECT_EQ(out, c.bytes);
    }
    std::vector<uint8_t> out;
    // White space is skipped anywhere, even inside a group of four, as wrapped data elements need.
    EXPECT_TRUE(base64Decode(" Zm\n9v ", out));
    EXPECT_EQ(out, (std::vector<uint8_t>{'f', 'o', 'o'}));
    // One character carries six bits, too few for a byte. A sign outside the alphabet and a third
    // padding sign are refused below as well.
    EXPECT_FALSE(base64Decode("Z", out));
    EXPECT_FALSE(base64Decode("Zm9v!", out));
    EXPECT_FALSE(base64Decode("Zg===", out));
}

}  // namespace
