// The make-the-doll book's pages: the loop handed out once per settling, the reset after a
// drag, the loop lengths, the parts' places at content scales 1 and 2, pages past the
// twelfth, and a missing, short or broken page list.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/QKScheduler.h"
#include "engine/QKGL.h"
#include "engine/QKPageView.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKScene.h"
#include "engine/QKSprite.h"
#include "platform/Log.h"
#include "tests/support/StageTestSupport.h"
#include "tests/support/TempDir.h"
#include "ui/HXRopeKnotSprite.h"
#include "ui/HXStarsBlickAnimation.h"
#include "wardrobe/HXMakeTheGrumboDataSource.h"

namespace fs = std::filesystem;

// Checks the book's data source directly, mostly without a page view. A test makes a card with
// createNodeByIndex, puts it on the running scene, asks actionByIndex for the loop and looks at
// the parts through animationResours. A drag is played by hand in the page view's order: stop the
// card's actions first, then have the page put back. Tests of other page lists point the bundle at
// a temporary folder, and the scale test changes the shared director and restores it at the end.
struct MakeTheGrumboBookTest : StageTest {
    TempDir folder{"grumbo-book"};
    Ptr<QKScene> stage;  // running, so that the cards put on it play their actions

    void SetUp() override {
        openView(GRUMBO_RESOURCES);
        if (HasFatalFailure()) return;
        loadSheet();
        stage = QKScene::node();
        // The scene is not given to the director, so it is entered by hand; actions on the cards
        // added to it play from then on.
        stage->onEnter();
    }
    void TearDown() override {
        closeRunningScene(stage);
        closeStage();
    }
    static void loadSheet() {
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("MakeTheGrumbo.plist",
                                                                                         "MakeTheGrumbo.png");
    }
    // The resources with the book's list replaced by `list` (none when empty).
    void useList(const std::string& list) {
        // Links each entry of the resource folder except the list, so the pictures and sheets stay
        // the real ones and just the list differs.
        for (const auto& e : fs::directory_iterator(GRUMBO_RESOURCES))
            if (e.path().filename() != HXMakeTheGrumboDataSource::kListFile)
                fs::create_symlink(e.path(), fs::path(folder.path()) / e.path().filename());
        // An empty text leaves the file out altogether, which is a different case from a list with
        // no entries.
        if (!list.empty()) std::ofstream(fs::path(folder.path()) / HXMakeTheGrumboDataSource::kListFile) << list;
        QKBundle::setResourceDirectory(folder.path());
        // Without this a list read earlier could be served from the cache instead of the new
        // folder.
        QKFileCache::sharedFileCache()->removeAllObjects();
    }
    static std::string listOf(const std::string& entries) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<array>\n" + entries +
               "</array>\n</plist>\n";
    }
    // The picture repeats after twelve pages while the title keeps counting: page 13 shows picture
    // 1 under the title T13.
    static std::string page(int n) {
        return "<dict><key>name</key><string>MakeTheGrumbo_PAGE_" + std::to_string(n % 12) +
               ".png</string><key>title</key><string>T" + std::to_string(n) + "</string></dict>\n";
    }
    static QKSprite* asSprite(const Ptr<QKNode>& n) { return dynamic_cast<QKSprite*>(n.get()); }
    static void step(float seconds) {
        // The small margin stops the added-up rounding of t from causing one tick too many: 0.45 s
        // is nine ticks of 0.05 s.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) QKScheduler::sharedScheduler()->tick(0.05f);
    }
};

TEST_F(MakeTheGrumboBookTest, ALoopIsHandedOutOncePerSettlingAndADragPutsThePageBack) {
    auto source = HXMakeTheGrumboDataSource::dataSource();
    ASSERT_EQ(source->numberOfPages(), 12);
    Ptr<QKNode> card = source->createNodeByIndex(2);
    ASSERT_TRUE(card);
    stage->addChild(card.get());
    const auto* r = source->animationResours(2);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->sprites.size(), 4u);
    QKSprite* first = r->sprites[0].get();
    // A stroke is revealed by widening its texture rectangle, so a width of 0 means not drawn yet.
    EXPECT_EQ(first->textureRect().size.width, 0);

    Ptr<QKActionInterval> loop = source->actionByIndex(2);
    ASSERT_TRUE(loop);
    EXPECT_TRUE(source->isRunAnimation(2));
    EXPECT_FALSE(source->actionByIndex(2)) << "settling again without a drag starts no second loop";

    card->runAction(QKRepeatForever::actionWithAction(loop.get()));
    // At 0.45 s the first stroke is complete and the second, which starts at 1.1 s, is still
    // hidden.
    step(0.45f);  // the first stroke is drawn in 0.3 s
    EXPECT_FLOAT_EQ(first->textureRect().size.width, r->originalSizes[0].width);
    EXPECT_EQ(r->sprites[1]->textureRect().size.width, 0);

    // A drag: the page view stops the card, then the page is put back.
    card->stopAllActions();
    // No tick follows before the checks: this page goes back at once, not by easing.
    source->preparedAnimationSoursAfterActionByIndex(2);
    EXPECT_FALSE(source->isRunAnimation(2));
    EXPECT_EQ(first->textureRect().size.width, 0);
    EXPECT_EQ(first->textureRect().origin, r->originPoints[0]);
    EXPECT_EQ(first->opacity(), 255);
    // This call also hands the loop out again, so the page counts as running from here until it is
    // next put back.
    EXPECT_TRUE(source->actionByIndex(2)) << "the loop starts again from the beginning";

    // A page made again keeps the parts it has.
    const size_t children = card->children().size();
    source->addAnimationResoursForNodeByIndex(asSprite(card), 2);
    EXPECT_EQ(card->children().size(), children);
    EXPECT_EQ(source->animationResours(2)->sprites.size(), 4u);

    // Putting back a page whose loop is not out does nothing.
    card->stopAllActions();
    // The first call takes back the loop handed out above; the second finds none out and must
    // change nothing.
    source->preparedAnimationSoursAfterActionByIndex(2);
    source->preparedAnimationSoursAfterActionByIndex(2);
    EXPECT_FALSE(source->isRunAnimation(2));
}

TEST_F(MakeTheGrumboBookTest, EachPagesLoopLastsAsLongAsItsSteps) {
    // Pages 0 and 1 only twinkle, for 100 s; the others as their steps and waits add up.
    const float lengths[12] = {100, 100, 6.8f, 2.0f, 2.0f, 4.8f, 2.5f, 2.5f, 2.5f, 8.3f, 5.2f, 3.0f};
    auto source = HXMakeTheGrumboDataSource::dataSource();
    std::vector<Ptr<QKNode>> cards;
    for (int i = 0; i < 12; ++i) {
        cards.push_back(source->createNodeByIndex(i));
        stage->addChild(cards.back().get());
        Ptr<QKActionInterval> loop = source->actionByIndex(i);
        ASSERT_TRUE(loop) << "page " << i;
        EXPECT_NEAR(loop->duration(), lengths[i], 1e-3) << "page " << i;
    }
    // Twinkling pages stop their stars when they are put back.
    const auto* stars = source->animationResours(0);
    ASSERT_TRUE(stars && stars->stars);
    // The loop has been handed out but not run on the card, so the stars are started directly to
    // give the reset something to clear.
    stars->stars->runStarsAnimation();
    source->preparedAnimationSoursAfterActionByIndex(0);
    EXPECT_TRUE(stars->stars->starSprites().empty());
    // The rice pours while its pages play, and stops when they are put back.
    QKParticleSystem* rice = source->animationResours(3)->rice.get();
    ASSERT_TRUE(rice);
    // The rice is active although the loop was never run on its card; having handed it out is
    // enough.
    EXPECT_TRUE(rice->active());
    step(0.3f);
    EXPECT_GT(rice->particleCount(), 0u);
    const auto draws = qkGLDrawCallCount();
    // Drawn by a direct visit with the draw counter read on both sides, since no frame is drawn by
    // the director here.
    rice->visit();
    EXPECT_GT(qkGLDrawCallCount(), draws) << "the grains are drawn";
    // Built loops set the bag's and the needle's clip to the page's top.
    const Rect clip = source->animationResours(3)->bag->scissorRect();
    // The clip spans the 480 points of width and ends at a height of 160 + 87 = 247.
    EXPECT_EQ(clip, Rect(0, 0, 480, 160 + 87));
    EXPECT_EQ(source->animationResours(6)->needle->scissorRect(), clip);
    // A drag puts the page back at its first step; its further steps leave the easing back alone.
    source->preparedAnimationSoursAfterActionByIndex(3);
    step(0.1f);
    // The ease back takes 0.2 s. With 0.1 s gone before this second call and 0.15 s after it, the
    // first ease is over; if the call had started a new one, it would have 0.05 s to go and the
    // clip would still be on.
    source->preparedAnimationSoursAfterActionByIndex(3);
    step(0.15f);
    EXPECT_EQ(source->animationResours(3)->bag->scissorRect(), Rect()) << "the clip is off once the bag is back";
    EXPECT_FALSE(rice->active());
    for (int i = 0; i < 12; ++i) source->removeAnimationSoursOffNodeByIndex(i);
}

TEST_F(MakeTheGrumboBookTest, PartsStandTwiceAsFarOnADoubleScaleScreenWhileTheMeshesStayFractions) {
    struct Places {
        std::vector<Point> points;
        std::vector<Point> knotVertices;
    };
    // Sets the scale before the source and the cards are made, and empties the file cache so that
    // files read at the other scale are not used again. The places are read straight after making,
    // before anything moves.
    auto placesAt = [&](float scale) {
        QKDirector::sharedDirector()->setContentScaleFactor(scale);
        QKFileCache::sharedFileCache()->removeAllObjects();
        auto source = HXMakeTheGrumboDataSource::dataSource();
        Places p;
        for (int i = 0; i < 12; ++i) {
            Ptr<QKNode> card = source->createNodeByIndex(i);
            // Taken in child order, page by page, so the same index means the same part in both
            // runs.
            for (const Ptr<QKNode>& c : card->children()) p.points.push_back(c->position());
            if (i == 4) {
                const auto* r = source->animationResours(4);
                for (HXRopeKnotSprite* k : {r->ropeKnopUp.get(), r->ropeKnopDown.get()}) {
                    const Size s = k->contentSize();
                    for (unsigned v = 0; v < k->vertexCount(); ++v) {
                        const Point q = k->restPositionAtIndex(v);
                        // Dividing by the knot's own size turns a vertex into a fraction of the
                        // picture, which should come out the same at both scales.
                        p.knotVertices.push_back(Point(q.x / s.width, q.y / s.height));
                    }
                }
            }
            source->removeAnimationSoursOffNodeByIndex(i);
        }
        return p;
    };
    const Places one = placesAt(1);
    // The places the book's layout gives at scale 1, a few of them.
    auto source = HXMakeTheGrumboDataSource::dataSource();
    // Relies on the scale still being 1 from the call above, so this block has to stay ahead of
    // the run at scale 2. Holding the card keeps its parts in use while they are read.
    Ptr<QKNode> stitches = source->createNodeByIndex(9);
    const auto* r9 = source->animationResours(9);
    EXPECT_EQ(r9->pencil->position(), Point(150, 79.5f));
    EXPECT_EQ(r9->sprites[0]->position(), Point(113, 109.5f));
    EXPECT_EQ(r9->sprites[8]->position(), Point(133.5f, 97));
    EXPECT_EQ(r9->sprites[1]->anchorPoint(), Point(1, 0));
    source->removeAnimationSoursOffNodeByIndex(9);

    const Places two = placesAt(2);
    // Stops on a different number of parts, since the loop below indexes both lists by the same i.
    ASSERT_EQ(one.points.size(), two.points.size());
    for (size_t i = 0; i < one.points.size(); ++i)
        EXPECT_EQ(two.points[i], Point(one.points[i].x * 2, one.points[i].y * 2)) << "part " << i;
    // 13 vertices of the upper knot come first, then 14 of the lower one.
    ASSERT_EQ(one.knotVertices.size(), 13u + 14u);
    for (size_t i = 0; i < one.knotVertices.size(); ++i) {
        EXPECT_NEAR(two.knotVertices[i].x, one.knotVertices[i].x, 1e-4) << i;
        EXPECT_NEAR(two.knotVertices[i].y, one.knotVertices[i].y, 1e-4) << i;
    }
    EXPECT_NEAR(one.knotVertices[0].x, 0.181, 1e-4);
    EXPECT_NEAR(one.knotVertices[2].y, 0.191, 1e-4);
    // The director is shared, so the scale must not stay at 2 for the tests that follow.
    QKDirector::sharedDirector()->setContentScaleFactor(1);
}

TEST_F(MakeTheGrumboBookTest, APagePastTheTwelfthHasAPictureButNoPartsAndNoLoop) {
    std::string entries;
    for (int i = 0; i < 14; ++i) entries += page(i);
    useList(listOf(entries));
    auto source = HXMakeTheGrumboDataSource::dataSource();
    ASSERT_EQ(source->numberOfPages(), 14);
    // Indexes from 0, so these are the thirteenth and fourteenth pages.
    for (int i : {12, 13}) {
        Ptr<QKNode> card = source->createNodeByIndex(i);
        ASSERT_TRUE(card);
        EXPECT_GT(card->contentSize().width, 0) << "page " << i << " shows its picture";
        EXPECT_TRUE(card->children().empty());
        EXPECT_FALSE(source->animationResours(i));
        EXPECT_FALSE(source->actionByIndex(i));
        // A page without parts can still be dragged, so putting it back has to do nothing rather
        // than fail.
        source->preparedAnimationSoursAfterActionByIndex(i);
    }
    EXPECT_EQ(source->titleNameByPageIndex(13), "T13");
}

TEST_F(MakeTheGrumboBookTest, AMissingShortOrBrokenListGivesABookThatStillTurnsWithALogLine) {
    // The number of pages counts the broken entries too: two good ones, a dictionary without a
    // name and a plain string make 4.
    struct Case {
        const char* what;
        std::string list;
        int pages;
        const char* logged;
    } cases[] = {
        {"missing", "", 0, "is missing or not an array"},
        {"not an array", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>", 0, "is missing or not an array"},
        {"short", listOf(page(0) + page(1) + page(2)), 3, "lists 3 pages of 12"},
        {"an entry without a picture",
         listOf(page(0) + page(1) + "<dict><key>title</key><string>T2</string></dict>\n<string>junk</string>\n"), 4,
         "names no picture"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is emptied for each case because creating a link that already exists throws.
        fs::remove_all(folder.path());
        fs::create_directories(folder.path());
        useList(c.list);
        // Starts before the source is made, so that the complaint about the list is caught as the
        // list is read.
        LogCapture log;
        Ptr<QKScene> scene = QKScene::node();
        auto source = HXMakeTheGrumboDataSource::dataSource();
        auto view = make<QKPageView>();
        ASSERT_TRUE(view->initWithDataSource(source.get()));
        scene->addChild(view.get());
        EXPECT_EQ(source->numberOfPages(), c.pages);
        // Kept within the list: with 3 pages the turns go 0, 1, 2, 2, and with none they stay at
        // 0.
        for (int i = 0; i < 4; ++i) view->setPage(std::min(i, std::max(c.pages - 1, 0)));
        // A drag and its settling, which take the view through the source's pages without a tick;
        // the updates below are called by hand for the same reason.
        view->moveContainerBy(-300);
        view->snapToFinalPage();
        for (int i = 0; i < 5; ++i) view->updatePages();
        // The index equal to the page count is the first one past the end; the next line goes
        // further out still.
        EXPECT_FALSE(source->createNodeByIndex(c.pages)) << "no page past the list";
        EXPECT_FALSE(source->actionByIndex(c.pages + 3));
        EXPECT_TRUE(log.contains(c.logged)) << log.text();
        closeRunningScene(scene);
    }
}
