// The game's fonts and the widgets drawn together from the built resources: every
// bitmap font the menus name holds the characters of the game's texts, and a scene
// with each widget is written to the build folder as "widgets_scene.png" for a person
// to look at.
#include <gtest/gtest.h>

#include <string>

#include "engine/HXPropertyOccilator.h"
#include "engine/HXSwitchGrip.h"
#include "engine/QKButtonSprite.h"
#include "engine/QKColorLayer.h"
#include "engine/QKLabelAtlas.h"
#include "engine/QKLabelBMMulticolorFont.h"
#include "engine/QKLabelTTF.h"
#include "engine/QKMenu.h"
#include "engine/QKMenuItemImage.h"
#include "engine/QKMenuItemLabel.h"
#include "engine/QKMenuItemToggle.h"
#include "engine/QKPageView.h"
#include "engine/QKTableView.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "tests/engine/WidgetTestSupport.h"

namespace {

// Each name is loaded once under every resource suffix, so a font added here needs its characters
// in all four variants.
const char* const kGameFonts[] = {"category-FONT.fnt",  "Items-FONT.fnt",         "messageFont20.fnt",
                                  "messageFont40.fnt",  "messageFont20White.fnt", "messageFont40White.fnt",
                                  "statisticFon.fnt",   "QLM_Font-0.fnt",         "powerup-count-FONT.fnt"};

class GameWidgets : public WidgetTest {
protected:
    // The base SetUp has to run first: it makes the fixture resources, which set a folder of their
    // own as the bundle. Only then can that folder be remembered and replaced by the built
    // resources. The caches are emptied so that nothing read from the fixture folder answers for a
    // file of the same name.
    void SetUp() override {
        WidgetTest::SetUp();
        previous_ = QKBundle::resourceDirectory();
        QKBundle::setResourceDirectory(GRUMBO_RESOURCES);
        QKFileCache::sharedFileCache()->removeAllObjects();
        QKLabelBMFont::purgeCachedData();
    }
    // Undone in reverse order: the fixture folder is put back before the base TearDown destroys
    // the Resources object, which in turn restores the folder that was set before it.
    void TearDown() override {
        QKLabelBMFont::purgeCachedData();
        QKFileCache::sharedFileCache()->removeAllObjects();
        QKBundle::setResourceDirectory(previous_);
        WidgetTest::TearDown();
    }
    std::string previous_;
};

TEST_F(GameWidgets, EveryFontTheMenusNameHoldsTheCharactersOfTheGamesTexts) {
    std::string texts;
    // Printable ASCII, from the space (32) to the tilde (126).
    for (int c = 32; c < 127; ++c) texts += static_cast<char>(c);
    texts += "©®°×ÀÉÈÊÄÖÜßàáâäçèéêëíîïñóôöùúûü";
    for (const char* suffix : {"", "@ret", "@4Inch", "@HD"}) {
        QKFileUtils::sharedFileUtils()->setCurrentSuffix(suffix);
        // The font names stay the same from one suffix to the next, so without the purge a
        // configuration cached under the previous suffix could be checked again.
        QKLabelBMFont::purgeCachedData();
        for (const char* name : kGameFonts) {
            SCOPED_TRACE(std::string(name) + " " + suffix);
            // A new capture for each font, so that a message logged while loading is reported
            // under the font and suffix named in the trace.
            LogCapture log;
            QKBMFontConfiguration* font = QKLabelBMFont::configurationForFile(name);
            ASSERT_TRUE(font);
            // The text is UTF-8, where the accented letters take two bytes each, so it is split
            // into code points before the lookup.
            for (unsigned c : qkCodePointsOfUTF8(texts)) EXPECT_TRUE(font->definitionForChar(c)) << "U+" << c;
            Ptr<QKLabelBMFont> label = QKLabelBMFont::labelWithStringFntFile(texts, name);
            ASSERT_TRUE(label);
            EXPECT_TRUE(label->texture());
            EXPECT_EQ(log.text(), "");
        }
    }
    // The suffix is kept in the shared file utilities, and neither the TearDown above nor the
    // destructor of Resources resets it.
    QKFileUtils::sharedFileUtils()->setCurrentSuffix("");
}

// ---- the scene ---------------------------------------------------------------------------

class Rows : public Object, public QKTableViewDataSource {
public:
    // Twenty rows of 26 make 520, far more than the 150 the table shows, so only part of the cells
    // should be active.
    Size cellSizeForTable(QKTableView*) override { return Size(120, 26); }
    unsigned numberOfCellsInTableView(QKTableView*) override { return 20; }
    Ptr<QKTableViewCell> tableCellWithIndex(QKTableView*, unsigned i) override {
        Ptr<QKTableViewCell> cell = QKTableViewCell::cellWithData(nullptr);
        Ptr<QKLabelBMFont> l = QKLabelBMFont::labelWithStringFntFile("Row " + std::to_string(i + 1), "Items-FONT.fnt");
        // Anchored at the middle of its left edge and placed at 13, half the row height, the label
        // is centred vertically.
        l->setAnchorPoint(Point(0, 0.5f));
        l->setPosition(Point(8, 13));
        cell->addChild(l);
        return cell;
    }
};

class Cards : public Object, public QKPageViewDataSource, public QKPageControlDelegate {
public:
    // One object serves as both data source and page control delegate. With four pages and at most
    // three visible, one page has to stay without a card.
    float minPageScale() override { return 0.4f; }
    float pageWidth() override { return 170; }
    int numberOfPages() override { return 4; }
    int maxVisiblePagesCount() override { return 3; }
    std::string textUpName() override { return "OrvettiIcon.png"; }
    std::string titleNameByPageIndex(int) override { return "OrvettiIconStar.png"; }
    Ptr<QKNode> createNodeByIndex(int i) override {
        static const char* const frames[] = {"Grumbo_Head.png", "Grumbo_Body.png", "OrvettiIcon.png",
                                             "Grumbo_Hand_R.png"};
        // The view scales its cards by their distance from the centre: the picture sits in a holder.
        Ptr<QKNode> card = QKNode::node();
        // The remainder keeps the index within the four names.
        Ptr<QKSprite> s = QKSprite::spriteWithSpriteFrameName(frames[i % 4]);
        s->setScale(2.5f);
        card->addChild(s);
        return card;
    }
    void playPageChangeSound() override {}
};

class Lever : public Object, public HXSwitchProtocol {
public:
    // The grip is allowed to do everything; the test only draws it and never pulls it.
    bool isAbleToTurnOn() override { return true; }
    bool isAbleToMove() override { return true; }
    void pushedDown() override {}
};

class Clicks : public Object {
public:
    // Gives the menu items and the button a target to name. The only touch in the test lies on the
    // list, so nothing depends on this being called.
    void clicked(Object*) {}
};

TEST_F(GameWidgets, ASceneWithEachWidgetDrawsAndIsWrittenForALook) {
    // Loaded before the log capture starts, so the check for an empty log covers the building and
    // drawing of the scene, not the loading of the frame list. The sprites named by frame further
    // down need these frames.
    QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesFromList("SpriteFrameFiles.xml");
    LogCapture log;
    auto clicks = make<Clicks>();
    auto bm = [](const std::string& text, const char* font, Point at, Point anchor) {
        Ptr<QKLabelBMFont> l = QKLabelBMFont::labelWithStringFntFile(text, font);
        l->setAnchorPoint(anchor);
        l->setPosition(at);
        return l;
    };
    // Added first and opaque, so it lies behind the other widgets. The frame rate check at the end
    // compares against this same colour.
    scene->addChild(QKColorLayer::layerWithColor(qkColor4B{246, 236, 206, 255}));

    scene->addChild(bm("Widgets", "category-FONT.fnt", Point(12, 310), Point(0, 1)));
    Ptr<QKLabelBMMulticolorFont> mission = QKLabelBMMulticolorFont::labelWithColoredStringFntFile(
        "Mission: <color={235,70,40}>hit the doll 5 times</color>\nReward: <color={60,170,60}>250 bucks</color>",
        "QLM_Font-0.fnt");
    mission->setAnchorPoint(Point(0, 1));
    mission->setPosition(Point(12, 276));
    scene->addChild(mission);
    Ptr<QKLabelBMFont> count = bm("10", "powerup-count-FONT.fnt", Point(262, 296), Point(0.5f, 0.5f));
    scene->addChild(count);

    // A statistics list that the finger holds, so that its indicator shows.
    Ptr<QKScrollView> list = QKScrollView::viewWithCGSize(Size(150, 150));
    list->setPosition(Point(12, 40));
    list->setEnableYScroll(true);
    list->setRewinderColor(qkColor3B{90, 60, 30});
    const char* const keys[] = {"Hits", "Knock-outs", "Items used", "Bucks", "Gold", "Days played",
                                "Bruises", "Cuts", "Explosions", "Resets"};
    // Rows go down from the top in steps of 24: the first label sits at y = 138, the tenth at -78,
    // below the window 150 high, so there is something to scroll to. Names are anchored on the
    // left and numbers on the right, which makes two straight columns.
    for (int i = 0; i < 10; ++i) {
        const float y = 150 - 24.0f * static_cast<float>(i + 1);
        list->addChild(bm(keys[i], "statisticFon.fnt", Point(4, y + 12), Point(0, 0.5f)));
        list->addChild(bm(std::to_string((i + 3) * 37), "statisticFon.fnt", Point(136, y + 12), Point(1, 0.5f)));
    }
    scene->addChild(list);

    Ptr<QKTableView> table = QKTableView::viewWithCGSize(Size(110, 150));
    auto rows = make<Rows>();
    table->setDataSource(rows);
    table->setPosition(Point(170, 40));
    // This brings the stretch from 60 to 210 of the rows into view: 60 / 26 is 2.3 and 210 / 26 is
    // 8.1, so indices 2 to 8 show at least in part, seven cells in all.
    table->setContainerPosition(Point(0, -60));
    scene->addChild(table);

    // The page view fills its window; shown here at 0.44 of its size.
    auto cards = make<Cards>();
    Ptr<QKNode> pageFrame = QKNode::node();
    // Scale and position go on a holder node, so the page view's own are left alone.
    pageFrame->setScale(0.44f);
    pageFrame->setPosition(Point(272, 66));
    // Page 1 has a neighbour on each side, so pages 0, 1 and 2 get cards, the three counted below.
    Ptr<QKPageView> pages = QKPageView::viewWithDataSourceCurrentPage(cards, 1);
    pages->setDelegate(cards);
    pageFrame->addChild(pages);
    scene->addChild(pageFrame);

    Ptr<QKMenuItemLabel> play = QKMenuItemLabel::itemWithLabelTargetSelector(
        QKLabelBMFont::labelWithStringFntFile("Play", "category-FONT.fnt"), clicks, callfuncO_selector(Clicks::clicked));
    Ptr<QKMenuItemImage> star = QKMenuItemImage::itemFromNormalImageSelectedImageTargetSelector(
        "OrvettiIconStar.png", "OrvettiIconStar.png", clicks, callfuncO_selector(Clicks::clicked));
    // The two labels have no target of their own; the toggle is the one that reports a tap. Their
    // Ptr temporaries live until the end of this statement, which keeps the raw pointers valid
    // throughout the call.
    Ptr<QKMenuItemToggle> sound = QKMenuItemToggle::itemWithTargetSelectorItems(
        clicks, callfuncO_selector(Clicks::clicked),
        {QKMenuItemLabel::itemWithLabelTargetSelector(QKLabelBMFont::labelWithStringFntFile("Sound on", "Items-FONT.fnt"),
                                                      nullptr, nullptr).get(),
         QKMenuItemLabel::itemWithLabelTargetSelector(
             QKLabelBMFont::labelWithStringFntFile("Sound off", "Items-FONT.fnt"), nullptr, nullptr).get()});
    Ptr<QKMenu> menu = QKMenu::menuWithItems({play.get(), star.get(), sound.get()});
    // Spreads the items within the menu; the position set next then moves them all together.
    menu->alignItemsHorizontallyWithPadding(14);
    menu->setPosition(Point(375, 40));
    scene->addChild(menu);

    Ptr<QKButtonSprite> button = QKButtonSprite::buttonWithSpriteFileSelectedFileNameTargetSelector(
        "OrvettiIcon.png", "OrvettiIconStar.png", clicks, callfuncO_selector(Clicks::clicked));
    button->setPosition(Point(330, 292));
    scene->addChild(button);

    Ptr<QKLabelTTF> price = QKLabelTTF::labelWithStringFontNameFontSize("$0.99", "Trebuchet MS", 20);
    ASSERT_TRUE(price);
    // An unusual colour that the pixel count at the end looks for, so the two must be changed
    // together.
    price->setColor(qkColor3B{197, 53, 7});
    price->setPosition(Point(400, 292));
    scene->addChild(price);

    auto lever = make<Lever>();
    Ptr<HXSwitchGrip> grip =
        HXSwitchGrip::switchWithGripSpriteNameBgrSpriteNameGripOffset("Grumbo_Hand_R.png", "Grumbo_rope_NECK.png",
                                                                     Point(0, 1));
    grip->setDelegate(lever);
    grip->setPosition(Point(458, 262));
    scene->addChild(grip);

    Ptr<QKSprite> swaying = QKSprite::spriteWithSpriteFrameName("Grumbo_Head.png");
    swaying->setPosition(Point(222, 294));
    swaying->setScale(0.5f);
    scene->addChild(swaying);
    Ptr<HXPropertyOccilator> sway =
        HXPropertyOccilator::propertyOccilatorWithTargetSetterSelector(swaying, floatsetter_selector(QKNode::setSkewX));
    sway->setParameters({0, 12, 1.5f, 0, 0});
    sway->setImpulse(1);

    director->setDisplayFPS(true);
    // The point lies inside the list, which spans 12 to 162 across and 40 to 190 up. No up()
    // follows the moves, so the finger still holds the list when the picture is taken.
    down(1, Point(80, 100), 1);
    move(1, Point(80, 110), 1.02);
    move(1, Point(80, 130), 1.04);  // the list moves up by 40 and stays held
    // The sway is stepped by hand, once before each frame. 62 frames make 1.03 s, just over the
    // second after which the rate label is expected to read 60.0.
    for (int i = 0; i < 62; ++i) {
        sway->update(1 / 60.0f);
        frame();
    }
    // One picture serves both the written file and the pixel checks, so a person sees exactly what
    // was tested.
    const RGBAImage img = screen();
    // The ".." puts the picture beside the resource folder, not among the resources.
    ASSERT_TRUE(writePNG(std::string(GRUMBO_RESOURCES) + "/../widgets_scene.png", img));

    EXPECT_EQ(director->FPSLabel()->string(), "60.0");
    EXPECT_GT(list->containerPosition().y, 0);
    EXPECT_TRUE(list->rewinderY()->rewinderVisible());
    EXPECT_EQ(table->activeCells().size(), 7u);  // rows 3 to 9 show
    EXPECT_EQ(pages->cards().size(), 3u);
    EXPECT_EQ(log.text(), "");
    // The price's own colour is drawn somewhere near its place.
    int priceRed = 0;
    // Looks through 40 x 20 pixels around the label's position (400, 292). Smoothed glyph edges
    // blend with the background, so a tolerance of 20 and a little over 10 matches are enough,
    // whatever the exact letter shapes.
    for (int y = 280; y < 300; ++y)
        for (int x = 380; x < 420; ++x) priceRed += nearColor(at(img, x, y), qkColor4B{197, 53, 7, 255}, 20);
    EXPECT_GT(priceRed, 10);
    // The frame rate in the lower-left corner is not the background.
    int fpsInk = 0;
    // Of these 64 x 24 = 1536 pixels more than 40 must differ from the background, which asks for
    // drawn digits without fixing their shape.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 64; ++x) fpsInk += !nearColor(at(img, x, y), qkColor4B{246, 236, 206, 255}, 10);
    EXPECT_GT(fpsInk, 40);
    // Drops the game's frames while its resource folder is still set. If an assertion ends the
    // test early, the base TearDown purges them.
    QKSpriteFrameCache::purgeSharedSpriteFrameCache();
}
}  // namespace
