// Bitmap-font labels over a small fixture font: layout of lines and alignment,
// measuring, colour tags, and what a damaged font file still draws.
//
// The fixture font "box.fnt" (line height 12) over the 32 x 16 atlas "box.png":
//   'A' 8 x 10, advance 10;  'B' 4 x 10, advance 6;  'W' 16 x 16, advance 20;
//   ' ' 0 x 0, advance 5;    kerning A then B: -2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/QKLabelBMMulticolorFont.h"
#include "platform/Log.h"
#include "tests/engine/TextureTestSupport.h"

namespace {
using namespace texturetest;

// Lays out, measures, colours and draws bitmap-font labels against metrics small enough to add up
// by hand. Each test gets this font and an all-white atlas written afresh, and the font cache is
// purged before and after, since fonts are kept by file name. Character sprites are looked up by
// tag, which is the character's index in the text, with line breaks counted. Sprite positions are
// glyph centres, so expected values are the pen position plus half the glyph's size. The
// damaged-font tests feed text straight to the font configuration, then build labels from fonts
// with gaps, and read the log for what was reported.
const char* const kBoxFont =
    "info face=\"Box\" size=12 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0\n"
    "common lineHeight=12 base=10 scaleW=32 scaleH=16 pages=1 packed=0\n"
    "page id=0 file=\"box.png\"\n"
    "chars count=4\n"
    "char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n"
    "char id=66 x=8 y=0 width=4 height=10 xoffset=0 yoffset=0 xadvance=6 page=0 chnl=15\n"
    "char id=87 x=16 y=0 width=16 height=16 xoffset=0 yoffset=0 xadvance=20 page=0 chnl=15\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=66 amount=-2\n";

class BMFontLabelTest : public TextureTestBase {
protected:
    void SetUp() override {
        TextureTestBase::SetUp();
        // Without this a configuration cached under the same name would be used instead of the
        // file written below.
        QKLabelBMFont::purgeCachedData();
        res.write("box.fnt", kBoxFont);
        // A white atlas makes each drawn glyph show exactly its sprite's colour, which the drawing
        // test relies on to tell characters apart.
        res.writePicture("box.png", Picture(32, 16, kWhite));
    }
    void TearDown() override {
        QKLabelBMFont::purgeCachedData();
        TextureTestBase::TearDown();
    }
    Ptr<QKLabelBMFont> label(const std::string& text, Point anchor = Point(0.5f, 0.5f)) {
        Ptr<QKLabelBMFont> l = QKLabelBMFont::labelWithStringFntFile(text, "box.fnt");
        // The anchor is set after the text is laid out, so the tests that pass one also depend on
        // setAnchorPoint aligning the lines again.
        if (l) l->setAnchorPoint(anchor);
        return l;
    }
    // The tag must belong to an existing sprite, as the lookup is not checked for null.
    static Point at(QKLabelBMFont* l, int i) { return l->getChildByTag(i)->position(); }
    // Counts visible sprites only; those left over from a longer text stay children but are
    // hidden.
    static size_t shown(QKLabelBMFont* l) {
        size_t n = 0;
        for (auto& c : l->children()) n += c->visible();
        return n;
    }
};

TEST_F(BMFontLabelTest, LinesAlignByTheAnchorAgainstTheWiderLine) {
    // "A" over "WW": line widths 10 and 40. The wide line always starts at 0.
    const std::pair<float, float> cases[] = {{0.0f, 4.0f}, {0.5f, 19.0f}, {1.0f, 34.0f}};
    // The narrow line shifts by (40 - 10) * anchor, which is 0, 15 or 30. Half of A's width adds
    // 4, giving 4, 19 and 34.
    for (auto [ax, firstX] : cases) {
        Ptr<QKLabelBMFont> l = label("A\nWW", Point(ax, 0.5f));
        ASSERT_TRUE(l);
        EXPECT_FLOAT_EQ(at(l, 0).x, firstX) << "anchor " << ax;
        EXPECT_FLOAT_EQ(at(l, 0).y, 19.0f);  // y 12 + h 12 - half height 5
        // Tag 2 is the first 'W', because the line break uses up index 1. Its centre is half of 16
        // from the left edge.
        EXPECT_FLOAT_EQ(at(l, 2).x, 8.0f) << "anchor " << ax;
        EXPECT_FLOAT_EQ(at(l, 2).y, 4.0f);
        EXPECT_EQ(l->quantityOfLines(), 2u);
        EXPECT_FLOAT_EQ(l->lastLineWidth(), 40.0f);
        EXPECT_EQ(l->contentSize(), Size(40, 24));
        EXPECT_FLOAT_EQ(l->lastLinePosY(), 12.0f);
    }
}

TEST_F(BMFontLabelTest, OnlyTheFirstFiveLinesSetTheAlignmentWidthAndLongTextsKeepEveryLine) {
    // The five 'A' lines set the alignment width to 10. The sixth line is 60 wide and does not
    // raise it, so at anchor 1 it starts at 10 - 60 = -50. Tag 10 follows five letters and five
    // breaks.
    Ptr<QKLabelBMFont> six = label("A\nA\nA\nA\nA\nWWW", Point(1, 0.5f));
    EXPECT_FLOAT_EQ(at(six, 10).x, 10.0f - 60.0f + 8.0f);  // starts left of the origin

    // Twelve lines: the twelfth is aligned by its own width too.
    std::string text;
    for (int i = 0; i < 11; ++i) text += "A\n";
    Ptr<QKLabelBMFont> tall = label(text + "WW", Point(0.5f, 0.5f));
    EXPECT_EQ(tall->quantityOfLines(), 12u);
    // The width is again 10, from the first five lines, so the 40 wide last line starts at -15 and
    // its first centre is at -7.
    EXPECT_FLOAT_EQ(at(tall, 22).x, (10.0f - 40.0f) * 0.5f + 8.0f);
    EXPECT_FLOAT_EQ(at(tall, 22).y, 4.0f);
    EXPECT_EQ(tall->contentSize().height, 144.0f);
}

TEST_F(BMFontLabelTest, CarriageReturnDropsOneAndAHalfLinesButCountsAsOne) {
    Ptr<QKLabelBMFont> l = label("A\rA");
    // One and a half line heights of 12 are 18, yet the content height below is still two plain
    // lines, 24.
    EXPECT_FLOAT_EQ(at(l, 0).y - at(l, 2).y, 18.0f);
    EXPECT_EQ(l->quantityOfLines(), 2u);
    EXPECT_EQ(l->contentSize().height, 24.0f);
}

TEST_F(BMFontLabelTest, KerningMovesTheSecondCharacterOfAPair) {
    Ptr<QKLabelBMFont> l = label("AB", Point(0, 0));
    EXPECT_EQ(l->kerningAmountForFirstSecond('A', 'B'), -2);
    // Kerning belongs to the ordered pair, so the reverse order has none.
    EXPECT_EQ(l->kerningAmountForFirstSecond('B', 'A'), 0);
    // A's advance 10, kerning -2, and half of B's width 2 put the centre at 10.
    EXPECT_FLOAT_EQ(at(l, 1).x, 10.0f - 2.0f + 2.0f);
    EXPECT_FLOAT_EQ(l->contentSize().width, 14.0f);
}

TEST_F(BMFontLabelTest, MeasuresWhatFitsAWidthAndWhereACharacterStands) {
    // The label's own text does not matter here: the calls below measure the string they are
    // given, using the label's font.
    Ptr<QKLabelBMFont> l = label("");
    EXPECT_EQ(l->rangeInStringFittedInWidth("AAAA", 0), (qkRange{0, 0}));
    // Two characters take 20; a third would need 30.
    EXPECT_EQ(l->rangeInStringFittedInWidth("AAAA", 25), (qkRange{0, 2}));
    // An exact fit counts as fitting.
    EXPECT_EQ(l->rangeInStringFittedInWidth("AB", 14), (qkRange{0, 2}));  // 10 + 6 - 2
    // Measuring stops at the line break, however much width is left.
    EXPECT_EQ(l->rangeInStringFittedInWidth("A\nAAA", 100), (qkRange{0, 1}));

    // Kerning moves the characters after a pair's first, not the one asked for.
    EXPECT_EQ(l->positionForCharIndexWithString(1, "AB\nA"), Point(10 + 2, -5));
    // Index 3 is the 'A' after the break. Heights run down from the top of the text: one line of
    // 12, then half the glyph's 10.
    EXPECT_EQ(l->positionForCharIndexWithString(3, "AB\nA"), Point(4, -12 - 5));
    // In this measurement a carriage return goes down one line height, not the 18 that the label's
    // layout uses.
    EXPECT_EQ(l->positionForCharIndexWithString(2, "A\rA"), Point(4, -12 - 5));
}

TEST_F(BMFontLabelTest, NewTextReusesCharacterSpritesAndHidesTheRest) {
    Ptr<QKLabelBMFont> l = label("AAAA");
    QKNode* first = l->getChildByTag(0);
    l->setString("BB");
    // The same sprite object now shows 'B' in place of 'A'.
    EXPECT_EQ(l->getChildByTag(0), first);
    EXPECT_EQ(shown(l), 2u);
    EXPECT_EQ(l->children().size(), 4u);
    l->setColor(qkColor3B{1, 2, 3});
    l->setString("WWW");
    // This sprite was hidden when the colour was set, and must still have it when a longer text
    // shows it again.
    EXPECT_EQ(dynamic_cast<QKSprite*>(l->getChildByTag(2))->color(), (qkColor3B{1, 2, 3}));
}

// One tagged text and its expected result. Ranges index the text without tags, and ranges[i] goes
// with colours[i].
struct TagCase {
    const char* text;
    const char* shown;
    std::vector<qkRange> ranges;
    std::vector<qkColor3B> colours;
};

TEST_F(BMFontLabelTest, ColourTagsColourTheirRangesOfTheTextWithoutTags) {
    const qkColor3B red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};
    // A tag left open colours to the end of the text, and a stray closing tag is removed without
    // effect. Components keep their low eight bits, so 300 becomes 300 - 256 = 44, and missing
    // ones are 0. An opening tag without its closing brace is no tag and stays in the text. In the
    // second case the range starts at 6, after five letters and a space.
    const TagCase cases[] = {
        {"<color={255,0,0}>AAA</color> BB", "AAA BB", {{0, 3}}, {red}},
        {"BBBBB <color={0,255,0}>AAAAA</color>", "BBBBB AAAAA", {{6, 5}}, {green}},
        {"<color={0,0,255}>AB AB", "AB AB", {{0, 5}}, {blue}},
        {"A<color={300,0,0}>B</color>A", "ABA", {{1, 1}}, {qkColor3B{44, 0, 0}}},
        {"A<color={9}>B</color>", "AB", {{1, 1}}, {qkColor3B{9, 0, 0}}},
        {"<color={0,255,0}>A</color>B</color>A<color={0,0,255}>W</color>", "ABAW", {{0, 1}, {3, 1}}, {green, blue}},
        {"AB<color={1,2>AB", "AB<color={1,2>AB", {}, {}},
    };
    for (const TagCase& c : cases) {
        SCOPED_TRACE(c.text);
        Ptr<QKLabelBMMulticolorFont> l = QKLabelBMMulticolorFont::labelWithColoredStringFntFile(c.text, "box.fnt");
        ASSERT_TRUE(l);
        EXPECT_EQ(l->string(), c.shown);
        // The static function must strip tags exactly as the label does, so a caller can get the
        // plain text without building a label.
        EXPECT_EQ(QKLabelBMMulticolorFont::stringWithColorCodesRemoved(c.text), c.shown);
        EXPECT_EQ(l->characterColorRanges(), c.ranges);
        EXPECT_EQ(l->characterColorValues(), c.colours);
    }
}

TEST_F(BMFontLabelTest, TaggedCharactersTakeTheirColourUntilTheLabelIsRecoloured) {
    Ptr<QKLabelBMMulticolorFont> l =
        QKLabelBMMulticolorFont::labelWithColoredStringFntFile("<color={255,0,0}>AAA</color> BB", "box.fnt");
    auto colourOf = [&](int i) { return dynamic_cast<QKSprite*>(l->getChildByTag(i))->color(); };
    for (int i = 0; i < 3; ++i) EXPECT_EQ(colourOf(i), (qkColor3B{255, 0, 0})) << i;
    // Index 4 is the first 'B'; the space holds index 3.
    EXPECT_EQ(colourOf(4), (qkColor3B{255, 255, 255}));

    // The range covers indices 2 to 4 and overlaps the red one only at 2, so index 1 stays red.
    l->setColorInRange(qkColor3B{0, 0, 255}, qkRange{2, 3});  // the later range wins
    EXPECT_EQ(colourOf(2), (qkColor3B{0, 0, 255}));
    EXPECT_EQ(colourOf(1), (qkColor3B{255, 0, 0}));

    l->setColor(qkColor3B{10, 20, 30});
    // Index 3, the space, is left out. The plain colour replaces the tagged ones and drops their
    // ranges as well.
    for (int i : {0, 1, 2, 4, 5}) EXPECT_EQ(colourOf(i), (qkColor3B{10, 20, 30})) << i;
    EXPECT_TRUE(l->characterColorRanges().empty());
}

TEST_F(BMFontLabelTest, TaggedLabelDrawsItsColoursWhereItsCharactersStand) {
    Ptr<QKLabelBMMulticolorFont> l =
        QKLabelBMMulticolorFont::labelWithColoredStringFntFile("<color={255,0,0}>A</color>B<color={0,0,255}>A</color>",
                                                              "box.fnt");
    // With the anchor at the corner, the label's lower left is exactly at (10, 20), so the boxes
    // below are that point plus the layout.
    l->setAnchorPoint(Point(0, 0));
    l->setPosition(Point(10, 20));
    gl.begin();
    l->visit();
    const GLTestContext::Region r = gl.regionOf(kRed), w = gl.regionOf(kWhite), b = gl.regionOf(kBlue);
    EXPECT_EQ(r.box(), Rect(10, 22, 8, 10));  // line height 12, the glyph 10 high from its top
    EXPECT_EQ(w.box(), Rect(18, 22, 4, 10));  // 'B' kerned two pixels left onto A's advance
    // The last 'A' starts at 18 + 6 = 24, as B followed by A has no kerning.
    EXPECT_EQ(b.box(), Rect(24, 22, 8, 10));
}

// One damaged font: its text, how many characters must survive, and a piece of the message that
// must be logged.
struct BadFont {
    const char* name;
    std::string text;
    size_t characters;
    const char* logged;
};

TEST_F(BMFontLabelTest, DamagedFontFilesKeepWhatIsReadableAndSayWhatIsNot) {
    const std::string head = "common lineHeight=12 base=10\npage id=0 file=\"box.png\"\n";
    // A sound line for 'A' goes into nearly every case, so a count of 1 shows that the bad line
    // was dropped and the good one kept.
    const std::string a = "char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=10\n";
    const BadFont cases[] = {
        {"beyond", head + a + "char id=5000 x=0 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=10\n", 1,
         "outside 0..2047"},
        {"negative", head + a + "char id=-3 x=0 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=10\n", 1,
         "outside 0..2047"},
        {"not a number", head + a + "char id=66 x=abc y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=10\n", 1,
         "1 lines could not be read"},
        {"cut short", head + a + "char id=66 x=0 y=0 width=8\n", 1, "1 lines could not be read"},
        {"huge", head + a + "char id=66 x=99999999999 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=1\n", 1,
         "1 lines could not be read"},
        {"negative size", head + a + "char id=66 x=0 y=0 width=-8 height=10 xoffset=0 yoffset=0 xadvance=1\n", 1,
         "1 lines could not be read"},
        {"unclosed quote", "common lineHeight=12\npage id=0 file=\"box.png\n" + a, 1, "no atlas page"},
        {"stray line", head + "%%%% \x01\x02\n" + a, 1, "1 lines could not be read"},
        {"no line height", "page id=0 file=\"box.png\"\n" + a, 1, "no line height"},
        {"no characters", head, 0, "no characters"},
        {"kerning of big codes", head + a + "kerning first=70000 second=65 amount=3\n", 1,
         "1 lines could not be read"},
    };
    for (const BadFont& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        auto font = make<QKBMFontConfiguration>();
        // Damage of these kinds does not fail the load, even with no characters left; it is
        // reported in the log.
        ASSERT_TRUE(font->initWithStringName(c.text, c.name));
        EXPECT_EQ(font->characterCount(), c.characters);
        EXPECT_TRUE(log.contains(c.logged)) << log.text();
    }
    // Text with no font line at all is refused, and the message carries the name passed in.
    for (const char* notAFont : {"", "\n\n", "hello world\n", "<?xml version=\"1.0\"?>"}) {
        LogCapture log;
        EXPECT_FALSE(make<QKBMFontConfiguration>()->initWithStringName(notAFont, "junk")) << notAFont;
        EXPECT_TRUE(log.contains("junk")) << log.text();
    }
}

TEST_F(BMFontLabelTest, LabelsWithDamagedFontsDrawWhatTheyHave) {
    // Characters the font lacks, and codes past its table, take no room; each is logged once.
    {
        LogCapture log;
        // The literal is split because a hex escape takes every hex digit after it, and 'A' is
        // one. The euro sign is three bytes but one character, so the second 'A' has index 3.
        Ptr<QKLabelBMFont> l = label("AZ\xe2\x82\xac" "AZ", Point(0, 0));  // 'Z' and the euro sign are missing
        EXPECT_EQ(shown(l), 2u);
        // The missing characters add no advance: 10 for the first 'A' plus half a glyph, 4.
        EXPECT_FLOAT_EQ(at(l, 3).x, 14.0f);
        EXPECT_TRUE(log.contains("box.fnt has no character U+005A"));
        EXPECT_TRUE(log.contains("U+20AC"));
        const std::string text = log.text();
        // First and last match coincide, so the message appears once although 'Z' occurs twice.
        EXPECT_EQ(text.find("U+005A"), text.rfind("U+005A")) << text;
    }
    // A missing atlas: the text is laid out and nothing is drawn.
    {
        res.write("noatlas.fnt", std::string(kBoxFont).replace(std::string(kBoxFont).find("box.png"), 7, "gone.png"));
        LogCapture log;
        Ptr<QKLabelBMFont> l = QKLabelBMFont::labelWithStringFntFile("AB", "noatlas.fnt");
        ASSERT_TRUE(l);
        // The size comes from the font's metrics alone, 10 - 2 + 6 by one line of 12, and needs no
        // atlas.
        EXPECT_EQ(l->contentSize(), Size(14, 12));
        EXPECT_TRUE(log.contains("gone.png")) << log.text();
        gl.begin();
        l->visit();
        EXPECT_EQ(gl.regionOf(kWhite).count, 0);
    }
    // A font file that is not there gives no label.
    {
        LogCapture log;
        EXPECT_FALSE(QKLabelBMFont::labelWithStringFntFile("AB", "nothere.fnt"));
        EXPECT_TRUE(log.contains("nothere.fnt"));
    }
}

TEST_F(BMFontLabelTest, FontsAreReadOncePerFileUntilPurged) {
    QKBMFontConfiguration* first = QKLabelBMFont::configurationForFile("box.fnt");
    // The same pointer shows that the label took the cached configuration and did not read the
    // file again.
    EXPECT_EQ(label("A")->configuration(), first);
    QKLabelBMFont::purgeCachedData();
    res.write("box.fnt", std::string(kBoxFont).replace(std::string(kBoxFont).find("lineHeight=12"), 13, "lineHeight=30"));
    // The file name is unchanged, so 30 can only come from reading the rewritten file after the
    // purge.
    EXPECT_EQ(label("A")->lineHeight(), 30.0f);
}
}  // namespace
