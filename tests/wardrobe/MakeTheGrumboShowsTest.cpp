// The make-the-doll book's pages as the player watches them: every part's picture, place,
// anchor, z and look when its page is made; every move of each page's loop, read frame by
// frame (when it starts, how long it takes, where it ends); the page as it was when the loop
// comes round again; the ease back after a drag; and the twinkling stars of the first pages.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/QKParticleSystem.h"
#include "engine/QKScene.h"
#include "engine/QKScheduler.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteFrameCache.h"
#include "tests/support/ShowRecorder.h"
#include "tests/support/StageTestSupport.h"
#include "ui/HXRopeKnotSprite.h"
#include "ui/HXStarsBlickAnimation.h"
#include "platform/StateDump.h"
#include "wardrobe/HXMakeTheGrumboDataSource.h"
#include "wardrobe/HXMakeTheGrumboLayer.h"

namespace {
// Films each page of the book at a fixed frame length and compares the film with tables of
// expected moves. makeCard puts a page on a running scene, playLoop runs its loop as the page view
// would, BookShowFilm ticks the shared scheduler and samples the parts after each tick, and
// expectMoves looks up every listed move in the recorded tracks. Parts are named by strings in the
// tables and resolved through the data source's page resources. A film has to be made while its
// card is alive, and a reset follows the order stop the card, then put the page back.
constexpr float kBookShowFrame = 1.0f / 60;

// The readings the tables name: the anchor's place on the page, the scale, the opacity, the
// x skew (degrees), the drawn part of the picture (its texture rectangle) and the scale a
// rope knot's mesh is drawn at (the mesh, not the node's transform, carries it).
enum BookShowReading { kBookX, kBookY, kBookScaleX, kBookScaleY, kBookOpacity, kBookSkew, kBookWidth, kBookHeight, kBookMeshScale };
const char* bookShowReadingName(BookShowReading r) {
    // Indexed by the enum's value, so the order must match it. A new reading needs a name here, a
    // case in BookShowFilm::reading and a look at the tolerances in expectMoves.
    static const char* names[] = {"x", "y", "scaleX", "scaleY", "opacity", "skew", "width", "height", "mesh scale"};
    return names[r];
}
// An end value meaning the whole picture (the width or height of the part's sprite frame).
constexpr float kBookFull = -1;

// The pages' loop lengths, as their steps add up.
const float kBookShowLoop[12] = {100, 100, 6.8f, 2.0f, 2.0f, 4.8f, 2.5f, 2.5f, 2.5f, 8.3f, 5.2f, 3.0f};

// Page 9's stitches, numbered from 1: place, anchor, the side that grows, the pencil's offset.
struct BookShowStitch {
    Point position, anchor;
    // True for a stitch drawn by its width, false for one drawn by its height; the other side is
    // full from the start.
    bool growsWidth;
    // Counted from where the stitch drawn before left the pencil, not from the page's corner or
    // from the stitch.
    Point pencil;
};
const BookShowStitch kBookShowStitches[10] = {
    {{113, 109.5f}, {0, 1}, false, {-5, -9.5f}}, {{114.5f, 97.5f}, {1, 0}, true, {-10, 2.5f}},
    {{104, 92}, {0, 0}, true, {9, -8}},          {{108, 94}, {0, 1}, false, {-5, -9.5f}},
    {{107.5f, 83}, {0, 0}, true, {10, 5.5f}},    {{116.5f, 83.5f}, {0, 0}, true, {12, -5.5f}},
    {{124, 84}, {0, 0}, false, {-4.5f, 9}},      {{124, 91}, {0, 0}, true, {9, 6.5f}},
    {{133.5f, 97}, {1, 0}, true, {-10.5f, 2}},   {{118, 99}, {0, 0}, false, {-4.5f, 8.5f}},
};
// The order in which the stitches are drawn, by their numbers from 1, so a lookup in the table
// above or in the page's sprites needs n - 1. The drawing begins with 9 and 10.
const int kBookShowStitchOrder[10] = {9, 10, 1, 2, 3, 4, 5, 6, 7, 8};

// A part of a page by the name the tables use.
QKNode* bookShowPart(const HXMakeTheGrumboPageResources& r, const std::string& name) {
    // The digits after the word are an index from 0 into the page's sprites; one past the end
    // gives null, as an unknown name does below.
    if (name.rfind("sprite", 0) == 0) {
        const size_t i = std::stoul(name.substr(6));
        return i < r.sprites.size() ? r.sprites[i].get() : nullptr;
    }
    // Built anew at each call from the resources passed in, so it follows a page that has been
    // made again. A part the page lacks is present in the map as null.
    const std::map<std::string, QKNode*> parts = {
        {"bag", r.bag.get()},       {"knotUp", r.ropeKnopUp.get()}, {"knotDown", r.ropeKnopDown.get()},
        {"thread", r.thread.get()}, {"needle", r.needle.get()},     {"pencil", r.pencil.get()},
        {"mouth", r.mouth.get()},   {"final", r.grumboFinal.get()}, {"rice", r.rice.get()}};
    auto it = parts.find(name);
    return it == parts.end() ? nullptr : it->second;
}

// The picture a part shows, by the name the tables use.
std::string bookShowPicture(int page, const std::string& part) {
    if (part.rfind("sprite", 0) == 0) {
        const int i = std::stoi(part.substr(6));
        // The numbering of the pictures differs by page: from 0 on page 2, by letter on page 5 and
        // from 1 on page 9, so sprite0 of page 9 is MakeTheGrumbo_STEP_9_1.png.
        if (page == 2) return "MakeTheGrumbo_STEP_2_" + std::to_string(i) + ".png";
        if (page == 5) return i == 0 ? "MakeTheGrumbo_STEP_5a.png" : "MakeTheGrumbo_STEP_5b.png";
        return "MakeTheGrumbo_STEP_9_" + std::to_string(i + 1) + ".png";
    }
    const std::map<std::pair<int, std::string>, std::string> pictures = {
        {{3, "bag"}, "MakeTheGrumbo_STEP_3a.png"},       {{4, "knotUp"}, "MakeTheGrumbo_STEP_4a.png"},
        {{4, "knotDown"}, "MakeTheGrumbo_STEP_4b.png"},  {{6, "thread"}, "MakeTheGrumbo_STEP_6a.png"},
        {{6, "needle"}, "MakeTheGrumbo_STEP_6b.png"},    {{7, "needle"}, "MakeTheGrumbo_STEP_7a.png"},
        {{8, "needle"}, "MakeTheGrumbo_STEP_8a.png"},    {{9, "pencil"}, "MakeTheGrumbo_STEP_9a.png"},
        {{10, "needle"}, "MakeTheGrumbo_STEP_10a.png"},  {{10, "pencil"}, "MakeTheGrumbo_STEP_10b.png"},
        {{10, "mouth"}, "MakeTheGrumbo_STEP_10c.png"},   {{11, "final"}, "MakeTheGrumbo_STEP_11a.png"}};
    auto it = pictures.find({page, part});
    // The rice lands here too: it has no picture, and an empty name marks that in the tables.
    return it == pictures.end() ? "" : it->second;
}

// The whole picture's size (its sprite frame's), which a reveal ends at.
Size bookShowFullSize(int page, const std::string& part) {
    QKSpriteFrame* f = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(bookShowPicture(page, part));
    // A missing frame gives a size no part can have, so a comparison with it fails instead of
    // matching a part that is still hidden at width 0.
    return f ? f->rect().size : Size(-1, -1);
}

// A page's film: the recorder over its card plus, each frame, the skew and the texture
// rectangle of every part (what the recorder does not read).
struct BookShowFilm {
    struct Extra {
        float skew = 0;
        Size texture;
        // Stays 1 for parts that are no rope knot, so the reading is level for them.
        float meshScale = 1;
    };
    explicit BookShowFilm(QKNode* card) : rec(card), card_(card) {}

    void run(float seconds) {
        // Rounded to whole frames: a loop of 6.8 s and three frames more is 411 frames. Cutting
        // off the fraction could lose one when the division comes out just below a whole number.
        const int n = static_cast<int>(std::lround(seconds / kBookShowFrame));
        for (int i = 0; i < n; ++i) {
            // Tick first, sample after, so a sample shows the page as that frame left it. The look
            // of the page before the first frame needs sampleFrame without a tick.
            QKScheduler::sharedScheduler()->tick(kBookShowFrame);
            sampleFrame();
        }
    }
    // A sample of the page as it stands, with no frame played.
    void sampleFrame() {
        rec.sample();
        for (const Ptr<QKNode>& c : card_->children()) {
            Extra e{c->skewX(), Size(), 1};
            if (auto* s = dynamic_cast<QKSprite*>(c.get())) e.texture = s->textureRect().size;
            // The node's own scale does not show the knot's stretching, so the mesh's scale is
            // taken here; a knot without vertices keeps 1.
            if (auto* k = dynamic_cast<HXRopeKnotSprite*>(c.get()); k && k->vertexCount() > 0) e.meshScale = k->scaleY();
            // Fills in the frames before a part was on the card with its first reading, so that
            // entry i belongs to frame i for every part. A part first seen with 30 frames taken
            // gets 30 copies and then its own; for one that has been there throughout the resize
            // changes nothing.
            extras_[c.get()].resize(static_cast<size_t>(frames_), e);
            extras_[c.get()].push_back(e);
        }
        // Counted after the loop, because the parts of one frame all have to be filled up to the
        // same number.
        ++frames_;
    }
    float now() const { return rec.now(); }

    // A reading of one part, for the recorder's spans.
    std::function<float(const DrawnSample&)> reading(QKNode* node, BookShowReading r) const {
        // Points into the film's own map, so a returned reading must not outlive the film. Filming
        // on is fine: the map's entries stay where they are when others are added.
        const std::vector<Extra>* extra = nullptr;
        if (auto it = extras_.find(node); it != extras_.end()) extra = &it->second;
        return [extra, r](const DrawnSample& s) -> float {
            // Turns a sample's time into its entry: the first sample is one frame in, so 0.5 s is
            // the 30th frame and entry 29.
            const size_t i = static_cast<size_t>(std::lround(s.time / kBookShowFrame)) - 1;
            // A part without entries, or a time beyond them, reads as no skew, no texture and a
            // mesh scale of 1.
            const Extra e = extra && i < extra->size() ? (*extra)[i] : Extra{};
            switch (r) {
                case kBookX: return s.at.x;
                case kBookY: return s.at.y;
                case kBookScaleX: return s.scaleX;
                case kBookScaleY: return s.scaleY;
                case kBookOpacity: return static_cast<float>(s.opacity);
                case kBookSkew: return e.skew;
                case kBookWidth: return e.texture.width;
                case kBookHeight: return e.texture.height;
                case kBookMeshScale: return e.meshScale;
            }
            return 0;
        };
    }

    ShowRecorder rec;

private:
    // A plain pointer that does not keep the card alive; the test holds the card for as long as it
    // films.
    QKNode* card_;
    long frames_ = 0;
    // Per part, one entry for each frame sampled so far, in step with the recorder's samples.
    std::map<const QKNode*, std::vector<Extra>> extras_;
};

// One move of a part: a reading that starts changing at `start`, takes `duration` seconds and
// ends at `end` (times from the loop's start, or from the drag for a reset). A jump is a move
// of no duration.
struct BookShowMove {
    std::string part;
    BookShowReading reading;
    // An end of exactly -1 is kBookFull and is replaced by the frame's width or height, so it
    // cannot be used as a real end for a skew or a place.
    float start, duration, end;
};
}  // namespace

struct MakeTheGrumboShowsTest : StageTest {
    Ptr<QKScene> stage;
    // Shared by all pages of a test. It keeps each page's parts and whether its loop is out, so a
    // page put back through it can be settled on again.
    Ptr<HXMakeTheGrumboDataSource> source;

    void SetUp() override {
        openView(GRUMBO_RESOURCES);
        if (HasFatalFailure()) return;
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("MakeTheGrumbo.plist",
                                                                                         "MakeTheGrumbo.png");
        stage = QKScene::node();
        stage->onEnter();
        source = HXMakeTheGrumboDataSource::dataSource();
    }
    void TearDown() override {
        for (int i = 0; i < 12; ++i) source->removeAnimationSoursOffNodeByIndex(i);
        source = nullptr;
        closeRunningScene(stage);
        closeStage();
    }

    // The page's card on the stage with its corner at the stage's origin, so that the stage's
    // points are the page's.
    Ptr<QKNode> makeCard(int page) {
        Ptr<QKNode> card = source->createNodeByIndex(page);
        // Callers assert on the null, since the parts of a page that was not made cannot be looked
        // up.
        if (!card) return nullptr;
        card->setAnchorPoint(Point(0, 0));
        card->setPosition(Point(0, 0));
        stage->addChild(card.get());
        return card;
    }
    // The page's loop, run as the page view runs it once it has settled on the page.
    void playLoop(QKNode* card, int page) {
        Ptr<QKActionInterval> loop = source->actionByIndex(page);
        // In a helper this ends playLoop but not the test, so the film afterwards would show a
        // still page and its moves would fail as well.
        ASSERT_TRUE(loop) << "page " << page;
        card->runAction(QKRepeatForever::actionWithAction(loop.get()).get());
    }
    // Needs a page that has been made and not yet let go of; the reference is into the source's
    // own record of that page.
    const HXMakeTheGrumboPageResources& parts(int page) { return *source->animationResours(page); }

    // Checks each move against the film: the window of a move reaches halfway to its
    // neighbours of the same part and reading (and no further than `last`).
    void expectMoves(int page, const BookShowFilm& film, const std::vector<BookShowMove>& moves,
                     float first, float last) {
        const float frame = kBookShowFrame;
        for (size_t i = 0; i < moves.size(); ++i) {
            const BookShowMove& m = moves[i];
            SCOPED_TRACE("page " + std::to_string(page) + " " + m.part + " " + bookShowReadingName(m.reading) + " from " +
                         std::to_string(m.start));
            QKNode* node = bookShowPart(parts(page), m.part);
            ASSERT_TRUE(node);
            const ShowTrack* track = film.rec.trackOf(node);
            ASSERT_TRUE(track);
            // Starts from the whole stretch given by the caller and is narrowed by the neighbours
            // below, so that a span holds one move and not the next one too.
            float from = first, to = last;
            for (size_t k = 0; k < moves.size(); ++k) {
                const BookShowMove& o = moves[k];
                if (k == i || o.part != m.part || o.reading != m.reading) continue;
                // For page 2's first stroke the fade ends at 6.1 s and the jump back comes at 6.8
                // s, so the fade is looked for up to 6.45 s and the jump after that. Moves that
                // touch, such as the bag's at 0.5 s, share their border.
                if (o.start + o.duration <= m.start + 1e-4f) from = std::max(from, (o.start + o.duration + m.start) / 2);
                else if (o.start >= m.start + m.duration - 1e-4f) to = std::min(to, (m.start + m.duration + o.start) / 2);
            }
            // A jump as a round ends is seen in the frames after it.
            if (m.duration == 0 && m.start >= last - 0.01f) to = last + 3.5f * frame;
            const auto reading = film.reading(node, m.reading);
            // The threshold is tiny on purpose: slow starts and moves of half a point have to
            // count as changes.
            const ShowTrack::Span span = track->changeSpan(reading, from, to, 1e-5f);
            // A part that never moved would otherwise pass when its value already equals the
            // expected end.
            ASSERT_TRUE(span.moved()) << "nothing moved between " << from << " and " << to;
            // The parts' actions, started by the page's loop, run a frame or two behind it.
            EXPECT_NEAR(span.start, m.start - (m.duration == 0 ? frame : 0), 3 * frame);
            // Even a jump takes up one frame between its two samples, hence the lower limit of one
            // frame on the duration.
            EXPECT_NEAR(span.duration(), std::max(m.duration, frame), 2 * frame);
            float end = m.end;
            if (end == kBookFull) end = m.reading == kBookWidth ? bookShowFullSize(page, m.part).width : bookShowFullSize(page, m.part).height;
            // The comparison with kBookY covers x and y by the enum's order, so nothing else may
            // be put before kBookY. The slack is 2 steps of opacity, half a point for places and
            // sizes, 0.05 degrees of skew and 0.005 of scale.
            const float tolerance = m.reading == kBookOpacity ? 2 : m.reading <= kBookY || m.reading == kBookWidth || m.reading == kBookHeight ? 0.5f
                                    : m.reading == kBookSkew                                         ? 0.05f
                                                                                                     : 0.005f;
            EXPECT_NEAR(reading(track->at(span.end)), end, tolerance);
        }
    }
};

TEST_F(MakeTheGrumboShowsTest, EachPagesPartsShowTheirPicturesInTheirPlacesAndLooks) {
    struct Part {
        int page;
        std::string part;
        std::string picture;  // "" for the rice
        Point anchor, position;
        int z;
        int opacity;
        float scale, rotation;
        // Tells which side is hidden when the page is made: a stroke growing sideways has width 0
        // and full height, one growing upwards the reverse.
        float width, height;  // of the drawn picture at the start: kBookFull or 0
    } table[] = {
        {2, "sprite0", "MakeTheGrumbo_STEP_2_0.png", {0, 0}, {33, 64}, 2, 255, 1, 0, 0, kBookFull},
        {2, "sprite1", "MakeTheGrumbo_STEP_2_1.png", {0, 0}, {52, 64}, 2, 255, 1, 0, 0, kBookFull},
        {2, "sprite2", "MakeTheGrumbo_STEP_2_2.png", {0, 0}, {71.5f, 64}, 2, 255, 1, 0, 0, kBookFull},
        {2, "sprite3", "MakeTheGrumbo_STEP_2_3.png", {0, 0}, {130, 68}, 2, 255, 1, 0, kBookFull, 0},
        {3, "rice", "", {0.5f, 0.5f}, {133, 104}, 3, 255, 1, 0, kBookFull, kBookFull},
        {3, "bag", "MakeTheGrumbo_STEP_3a.png", {0.77f, 0}, {145, 81.5f}, 2, 255, 1, 0, kBookFull, kBookFull},
        {4, "knotUp", "MakeTheGrumbo_STEP_4a.png", {0, 0}, {34.5f, 109}, 2, 255, 1, 0, kBookFull, kBookFull},
        {4, "knotDown", "MakeTheGrumbo_STEP_4b.png", {0, 0}, {144, 59.5f}, 2, 255, 1, 0, kBookFull, kBookFull},
        {5, "sprite0", "MakeTheGrumbo_STEP_5a.png", {0.5f, 0}, {90, 106}, 2, 255, 1, 0, kBookFull, kBookFull},
        {5, "sprite1", "MakeTheGrumbo_STEP_5b.png", {0, 0.5f}, {176, 115}, 2, 255, 1, 0, kBookFull, kBookFull},
        {6, "thread", "MakeTheGrumbo_STEP_6a.png", {0, 0.5f}, {138.5f, 131.5f}, 2, 255, 1, -38, kBookFull, kBookFull},
        {6, "needle", "MakeTheGrumbo_STEP_6b.png", {0, 0}, {148, 138}, 3, 255, 1, 0, kBookFull, kBookFull},
        {7, "needle", "MakeTheGrumbo_STEP_7a.png", {0, 0}, {130.5f, 85}, 2, 255, 1, 0, kBookFull, kBookFull},
        {7, "rice", "", {0.5f, 0.5f}, {101, 155}, 2, 255, 1, 0, kBookFull, kBookFull},
        {8, "needle", "MakeTheGrumbo_STEP_8a.png", {0, 1}, {151, 97}, 2, 255, 1, 0, kBookFull, kBookFull},
        {9, "pencil", "MakeTheGrumbo_STEP_9a.png", {0, 1}, {150, 79.5f}, 3, 0, 1.2f, 0, kBookFull, kBookFull},
        {10, "needle", "MakeTheGrumbo_STEP_10a.png", {0, 0}, {118, 126.5f}, 3, 255, 1, 0, kBookFull, kBookFull},
        {10, "pencil", "MakeTheGrumbo_STEP_10b.png", {0, 1}, {82, 48}, 2, 0, 1.2f, 0, kBookFull, kBookFull},
        {10, "mouth", "MakeTheGrumbo_STEP_10c.png", {0, 0}, {62, 67}, 2, 200, 1, 0, 0, kBookFull},
        {11, "final", "MakeTheGrumbo_STEP_11a.png", {0.5f, 0}, {120.5f, 82}, 2, 255, 1, 0, kBookFull, kBookFull},
    };
    std::vector<Part> rows(std::begin(table), std::end(table));
    // The stitches come from the table that the loop test also uses, so their places and the sides
    // they grow by are written down once.
    for (int n = 1; n <= 10; ++n) {
        const BookShowStitch& s = kBookShowStitches[n - 1];
        rows.push_back({9, "sprite" + std::to_string(n - 1), bookShowPicture(9, "sprite" + std::to_string(n - 1)), s.anchor,
                        s.position, 2, 255, 1, 0, s.growsWidth ? 0 : kBookFull, s.growsWidth ? kBookFull : 0});
    }
    std::map<int, Ptr<QKNode>> cards;
    std::map<int, size_t> partsOfPage;
    for (const Part& p : rows) {
        SCOPED_TRACE("page " + std::to_string(p.page) + " " + p.part);
        // Made at the page's first row and kept in the map, so later rows look at the same card.
        if (!cards.count(p.page)) cards[p.page] = makeCard(p.page);
        ++partsOfPage[p.page];
        QKNode* node = bookShowPart(parts(p.page), p.part);
        ASSERT_TRUE(node);
        // One sample without a tick shows the page as it was made, before a loop has touched it.
        ShowRecorder rec(cards[p.page].get());
        rec.sample();
        const DrawnSample& s = rec.trackOf(node)->first();
        EXPECT_NEAR(s.at.x, p.position.x, 0.01f);
        EXPECT_NEAR(s.at.y, p.position.y, 0.01f);
        EXPECT_EQ(s.z, p.z);
        EXPECT_NEAR(s.rotation, p.rotation, 0.01f);
        // For the rice the place, z, rotation and kind of node are checked; the picture, the
        // anchor and the look below belong to sprites.
        if (p.picture.empty()) {
            EXPECT_TRUE(dynamic_cast<QKParticleSystem*>(node)) << "the rice";
            continue;
        }
        EXPECT_EQ(node->anchorPoint(), p.anchor);
        // The moves in the other tests take their full sizes through this lookup, so it is held
        // against the table here.
        EXPECT_EQ(bookShowPicture(p.page, p.part), p.picture);
        EXPECT_EQ(s.opacity, p.opacity);
        EXPECT_NEAR(s.scaleX, p.scale, 1e-4f);
        EXPECT_NEAR(s.scaleY, p.scale, 1e-4f);
        auto* sprite = dynamic_cast<QKSprite*>(node);
        QKSpriteFrame* frame = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(p.picture);
        ASSERT_TRUE(sprite && frame);
        // The place in the sheet tells which picture is shown; the sizes are tested separately
        // because a hidden stroke has a 0 there.
        EXPECT_EQ(sprite->textureRect().origin, frame->rect().origin) << "shows " << p.picture;
        EXPECT_EQ(sprite->textureRect().size.width, p.width == kBookFull ? frame->rect().size.width : 0);
        EXPECT_EQ(sprite->textureRect().size.height, p.height == kBookFull ? frame->rect().size.height : 0);
    }
    // Each row counted one part of its page, so a card with an extra child, or a row that names a
    // part twice, fails here.
    for (const auto& [page, n] : partsOfPage) EXPECT_EQ(cards[page]->children().size(), n) << "page " << page << " has no other parts";
}

TEST_F(MakeTheGrumboShowsTest, EachPagesLoopMovesItsPartsInTurnAndComesRoundToTheSameStart) {
    const float P9x = 150, P9y = 79.5f;
    // Times are seconds from the loop's start. A value that is set back in one frame has a
    // duration of 0, and such jumps at the end of a round are what makes round two begin like
    // round one.
    std::map<int, std::vector<BookShowMove>> loops = {
        {2,
         {{"sprite0", kBookWidth, 0, 0.3f, kBookFull},
          {"sprite1", kBookWidth, 1.1f, 0.3f, kBookFull},
          {"sprite2", kBookWidth, 2.2f, 0.3f, kBookFull},
          {"sprite3", kBookHeight, 3.3f, 0.5f, kBookFull},
          {"sprite0", kBookOpacity, 5.8f, 0.3f, 0},
          {"sprite1", kBookOpacity, 5.8f, 0.3f, 0},
          {"sprite2", kBookOpacity, 5.8f, 0.3f, 0},
          {"sprite3", kBookOpacity, 5.8f, 0.3f, 0},
          {"sprite0", kBookOpacity, 6.8f, 0, 255},
          {"sprite1", kBookOpacity, 6.8f, 0, 255},
          {"sprite2", kBookOpacity, 6.8f, 0, 255},
          {"sprite3", kBookOpacity, 6.8f, 0, 255},
          {"sprite1", kBookWidth, 6.8f, 0, 0},
          {"sprite2", kBookWidth, 6.8f, 0, 0},
          {"sprite3", kBookHeight, 6.8f, 0, 0}}},
        {3,
         {{"bag", kBookScaleX, 0, 0.5f, 1.03f},
          {"bag", kBookScaleX, 0.5f, 0.5f, 1},
          {"bag", kBookScaleY, 0, 0.5f, 1.03f},
          {"bag", kBookScaleY, 0.5f, 0.5f, 1}}},
        {4,
         {{"knotUp", kBookMeshScale, 0, 0.5f, 1.1f},
          {"knotUp", kBookMeshScale, 0.5f, 0.5f, 1},
          {"knotDown", kBookMeshScale, 0, 0.5f, 1.1f},
          {"knotDown", kBookMeshScale, 0.5f, 0.5f, 1}}},
        {5,
         {{"sprite0", kBookSkew, 0, 0.6f, 5},
          {"sprite0", kBookSkew, 0.6f, 1.2f, -5},
          {"sprite0", kBookSkew, 1.8f, 0.6f, 0},
          {"sprite1", kBookScaleX, 0, 0.6f, 1.1f},
          {"sprite1", kBookScaleX, 0.65f, 0.4f, 1},
          {"sprite1", kBookScaleX, 1.2f, 0.6f, 1.1f},
          {"sprite1", kBookScaleX, 1.85f, 0.4f, 1}}},
        {6,
         {{"needle", kBookX, 0, 0.5f, 155.5f},
          {"needle", kBookX, 0.7f, 0.25f, 148},
          {"needle", kBookY, 0, 0.5f, 144},
          {"needle", kBookY, 0.7f, 0.25f, 138},
          {"thread", kBookScaleX, 0, 0.5f, 1.5f},
          {"thread", kBookScaleX, 0.7f, 0.25f, 1}}},
        {7,
         {{"needle", kBookScaleX, 0, 0.5f, 1.05f},
          {"needle", kBookScaleX, 0.7f, 0.25f, 1},
          {"needle", kBookScaleY, 0, 0.5f, 1.05f},
          {"needle", kBookScaleY, 0.7f, 0.25f, 1}}},
        {8, {{"needle", kBookScaleX, 0, 0.5f, 1.2f}, {"needle", kBookScaleX, 0.7f, 0.25f, 1}}},
        {10,
         {{"pencil", kBookOpacity, 0, 0.3f, 255},
          {"pencil", kBookX, 0, 0.3f, 57},
          {"pencil", kBookY, 0, 0.3f, 73},
          {"pencil", kBookScaleX, 0, 0.3f, 1},
          {"mouth", kBookWidth, 0.7f, 0.5f, kBookFull},
          {"pencil", kBookX, 0.7f, 0.5f, 123},
          {"pencil", kBookY, 0.7f, 0.5f, 99},
          {"pencil", kBookOpacity, 1.7f, 0.3f, 0},
          {"pencil", kBookX, 1.7f, 0.3f, 148},
          {"pencil", kBookY, 1.7f, 0.3f, 74},
          {"pencil", kBookScaleX, 1.7f, 0.3f, 1.2f},
          {"mouth", kBookOpacity, 4.0f, 0.3f, 0},
          {"mouth", kBookOpacity, 4.7f, 0, 255},
          {"mouth", kBookWidth, 4.7f, 0, 0},
          {"pencil", kBookX, 4.7f, 0, 82},
          {"pencil", kBookY, 4.7f, 0, 48},
          {"needle", kBookScaleX, 0, 0.5f, 1.05f},
          {"needle", kBookScaleX, 0.7f, 0.25f, 1},
          {"needle", kBookScaleX, 2.6f, 0.5f, 1.05f},
          {"needle", kBookScaleX, 3.3f, 0.25f, 1}}},
        {11, {{"final", kBookSkew, 0, 0.5f, 3}, {"final", kBookSkew, 0.5f, 0.75f, -1.5f}, {"final", kBookSkew, 1.25f, 0.25f, 0}}},
    };
    // Page 9: the pencil comes in, draws the stitches in their order, leaves; the stitches fade.
    std::vector<BookShowMove>& nine = loops[9];
    nine = {{"pencil", kBookOpacity, 0, 0.3f, 255}, {"pencil", kBookScaleX, 0, 0.3f, 1}};
    // The pencil comes in up and to the left, from (150, 79.5) to (130, 99.5); the stitches'
    // offsets are added from there.
    Point pencil(P9x - 20, P9y + 20);
    nine.push_back({"pencil", kBookX, 0, 0.3f, pencil.x});
    nine.push_back({"pencil", kBookY, 0, 0.3f, pencil.y});
    for (int k = 0; k < 10; ++k) {
        const int n = kBookShowStitchOrder[k];
        const BookShowStitch& s = kBookShowStitches[n - 1];
        // A stitch takes 0.2 s and is followed by a wait of 0.2 s. The tenth starts at 0.8 + 3.6 =
        // 4.4 s and is done at 4.6 s, before the pencil leaves at 4.8 s.
        const float t = 0.8f + 0.4f * static_cast<float>(k);
        const std::string part = "sprite" + std::to_string(n - 1);
        // Added up from stitch to stitch: the first drawn is number 9, which takes the pencil from
        // (130, 99.5) by (-10.5, 2) to (119.5, 101.5). A wrong offset would therefore shift each
        // place after it.
        pencil = Point(pencil.x + s.pencil.x, pencil.y + s.pencil.y);
        nine.push_back({part, s.growsWidth ? kBookWidth : kBookHeight, t, 0.2f, kBookFull});
        nine.push_back({"pencil", kBookX, t, 0.2f, pencil.x});
        nine.push_back({"pencil", kBookY, t, 0.2f, pencil.y});
        nine.push_back({part, kBookOpacity, 7.1f, 0.5f, 0});
        // The opacity comes back at the moment the stitch is cut to nothing, 0.6 s after the fade
        // has ended, so no finished stitch should reappear before the next round.
        nine.push_back({part, kBookOpacity, 8.2f, 0, 255});
        nine.push_back({part, s.growsWidth ? kBookWidth : kBookHeight, 8.2f, 0, 0});
    }
    nine.push_back({"pencil", kBookOpacity, 4.8f, 0.3f, 0});
    nine.push_back({"pencil", kBookScaleX, 4.8f, 0.3f, 1.2f});
    // The ten offsets add up to (0.5, 1.5), so the pencil leaves from (130.5, 101) to (150.5, 81).
    nine.push_back({"pencil", kBookX, 4.8f, 0.3f, pencil.x + 20});
    nine.push_back({"pencil", kBookY, 4.8f, 0.3f, pencil.y - 20});
    // A small jump, from (150.5, 81) to (150, 79.5), without which the pencil would start each
    // round a little further off.
    nine.push_back({"pencil", kBookX, 8.2f, 0, P9x});
    nine.push_back({"pencil", kBookY, 8.2f, 0, P9y});

    for (const auto& [page, moves] : loops) {
        Ptr<QKNode> card = makeCard(page);
        ASSERT_TRUE(card);
        // Two films of one card: the first takes a single sample of the page as made, before the
        // loop is asked for, and the second records the playing. They are compared at the end of
        // the round.
        BookShowFilm made(card.get()), film(card.get());
        made.sampleFrame();
        playLoop(card.get(), page);
        const float loop = kBookShowLoop[page];
        // Three frames beyond the round let the jumps at its very end be seen, since the parts'
        // actions can lag behind the loop.
        film.run(loop + 3 * kBookShowFrame);
        // Ends half a frame before the round does, which keeps the first moves of round two out of
        // the windows of ordinary moves.
        expectMoves(page, film, moves, 0, loop - 0.5f * kBookShowFrame);
        if (page == 10) {
            // The pencil draws the mouth along its curve: from where it came in, by its two
            // control points, to the mouth's corner; it passes through each point of the curve.
            const ShowTrack* pencilTrack = film.rec.trackOf(parts(10).pencil.get());
            // The outer points are the pencil's places after coming in and after drawing, as in
            // page 10's table.
            const Point p0(57, 73), c1(70, 72), c2(106, 73), p3(123, 99);
            for (float u : {0.25f, 0.5f, 0.75f}) {
                // The weights of a cubic curve. At u = 0.5 they are 0.125, 0.375, 0.375 and 0.125
                // and give (88.5, 75.875); a straight path would pass (90, 86), about ten points
                // higher, so the limit of 1.5 tells the two apart.
                const float a = (1 - u) * (1 - u) * (1 - u), b = 3 * u * (1 - u) * (1 - u), c = 3 * u * u * (1 - u), d = u * u * u;
                const Point on(a * p0.x + b * c1.x + c * c2.x + d * p3.x, a * p0.y + b * c1.y + c * c2.y + d * p3.y);
                // The samples fall between the chosen points of the curve, so the nearest one is
                // taken instead of an exact match. The time window holds the half second of
                // drawing and a little lag.
                float nearest = 1e9f;
                for (const DrawnSample& smp : pencilTrack->samples)
                    if (smp.time > 0.7f && smp.time < 1.3f) nearest = std::min(nearest, std::hypot(smp.at.x - on.x, smp.at.y - on.y));
                EXPECT_LT(nearest, 1.5f) << "the pencil's path misses (" << on.x << ", " << on.y << ")";
            }
        }
        // Before round two every part is back as it was made (page 2 goes back as the round ends, above).
        for (const Ptr<QKNode>& c : card->children()) {
            const ShowTrack* track = film.rec.trackOf(c.get());
            ASSERT_TRUE(track);
            if (page == 2) break;
            for (BookShowReading r : {kBookX, kBookY, kBookScaleX, kBookScaleY, kBookOpacity, kBookSkew, kBookWidth, kBookHeight, kBookMeshScale}) {
                if (page == 10 && r == kBookOpacity && c.get() == parts(10).mouth.get()) continue;  // 200 at first, then 255
                // Read one frame before the round ends, when the jumps of pages 9 and 10 are
                // already done, and held against the sample taken before the loop started.
                EXPECT_NEAR(film.reading(c.get(), r)(track->at(loop - kBookShowFrame)),
                            made.reading(c.get(), r)(made.rec.trackOf(c.get())->first()), 0.01f)
                    << "page " << page << " " << track->name << " " << bookShowReadingName(r);
            }
        }
        card->stopAllActions();
        // Taken off the stage so that the next page is filmed without this one still hanging
        // there.
        card->removeFromParentAndCleanup(true);
    }
}

TEST_F(MakeTheGrumboShowsTest, ADragEasesEachPagesPartsBackToTheirStartWithinAFifthOfASecond) {
    struct Reset {
        int page;
        // Seconds into the loop at which the drag comes, chosen so that parts are under way: on
        // page 2 the first stroke is complete at 1.25 s and the second, drawn from 1.1 to 1.4 s,
        // is half there.
        float dragAt;
        std::vector<BookShowMove> moves;
    };
    // An end of 255 for a stitch or the mouth is no standstill: the part fades and is then set
    // back to full opacity, once its width or height has been cut to 0. A part that had kept its
    // opacity would count as not moved and fail.
    std::vector<Reset> resets = {
        {2, 1.25f, {{"sprite0", kBookWidth, 0, 0, 0}, {"sprite1", kBookWidth, 0, 0, 0}}},
        {3, 0.25f, {{"bag", kBookScaleX, 0, 0.2f, 1}}},
        {4, 0.25f, {{"knotUp", kBookMeshScale, 0, 0.2f, 1}, {"knotDown", kBookMeshScale, 0, 0.2f, 1}}},
        {5, 0.3f, {{"sprite0", kBookSkew, 0, 0.2f, 0}, {"sprite1", kBookScaleX, 0, 0.2f, 1}}},
        {6, 0.3f, {{"needle", kBookX, 0, 0.2f, 148}, {"needle", kBookY, 0, 0.2f, 138}, {"thread", kBookScaleX, 0, 0.2f, 1}}},
        {7, 0.3f, {{"needle", kBookScaleX, 0, 0.2f, 1}}},
        {8, 0.3f, {{"needle", kBookScaleX, 0, 0.2f, 1}}},
        {9,
         1.7f,
         {{"pencil", kBookOpacity, 0, 0.2f, 0},
          {"pencil", kBookScaleX, 0, 0.2f, 1.2f},
          {"pencil", kBookX, 0, 0.2f, 150},
          {"pencil", kBookY, 0, 0.2f, 79.5f},
          {"sprite8", kBookOpacity, 0, 0.2f, 255},
          {"sprite8", kBookWidth, 0.2f, 0, 0},
          {"sprite0", kBookHeight, 0.2f, 0, 0}}},
        {10,
         0.9f,
         {{"needle", kBookScaleX, 0, 0.2f, 1},
          {"pencil", kBookOpacity, 0, 0.2f, 0},
          {"pencil", kBookScaleX, 0, 0.2f, 1.2f},
          {"pencil", kBookX, 0, 0.2f, 82},
          {"pencil", kBookY, 0, 0.2f, 48},
          {"mouth", kBookOpacity, 0, 0.2f, 255},
          {"mouth", kBookWidth, 0.2f, 0, 0}}},
        {11, 0.3f, {{"final", kBookSkew, 0, 0.2f, 0}}},
    };
    for (Reset& reset : resets) {
        Ptr<QKNode> card = makeCard(reset.page);
        ASSERT_TRUE(card);
        BookShowFilm film(card.get());
        playLoop(card.get(), reset.page);
        film.run(reset.dragAt);
        // Taken from the film's clock, which counts whole frames, so the drag's time and the
        // samples' times agree.
        const float drag = film.now();
        // A drag: the page view stops the card, then the page is put back.
        card->stopAllActions();
        source->preparedAnimationSoursAfterActionByIndex(reset.page);
        film.run(0.5f);
        // The table counts from the drag and the film from the loop's start, so the starts are
        // shifted before they are compared.
        for (BookShowMove& m : reset.moves) m.start += drag;
        // Opens half a frame before the drag, so that the sample at the drag is the value the
        // moves start from and nothing of the loop before it is included.
        expectMoves(reset.page, film, reset.moves, drag - 0.5f * kBookShowFrame, film.now());
        if (reset.page == 9 || reset.page == 10) {
            // The pencil leaves as it fades: down to the right by its page's offset, then is put back.
            const float by = reset.page == 9 ? 20 : 25;
            const ShowTrack* pencilTrack = film.rec.trackOf(parts(reset.page).pencil.get());
            const DrawnSample& at = pencilTrack->at(drag);
            // The greatest distance on the way is measured, because the pencil is set back to its
            // start when the ease is over and its last place would tell nothing.
            float right = 0, down = 0;
            for (const DrawnSample& smp : pencilTrack->samples)
                if (smp.time > drag && smp.time < drag + 0.2f) right = std::max(right, smp.at.x - at.at.x), down = std::max(down, at.at.y - smp.at.y);
            // A fifth of slack, 16 to 24 points on page 9, since the last sample before the end
            // falls short of the full way.
            EXPECT_NEAR(right, by, 0.2f * by) << "page " << reset.page;
            EXPECT_NEAR(down, by, 0.2f * by) << "page " << reset.page;
        }
        // Nothing moves again after the ease back.
        for (const Ptr<QKNode>& c : card->children()) {
            // Looks from 0.25 s after the drag: the ease of 0.2 s plus the three frames of lag
            // that expectMoves allows.
            const ShowTrack* track = film.rec.trackOf(c.get());
            for (BookShowReading r : {kBookX, kBookY, kBookScaleX, kBookOpacity, kBookSkew, kBookWidth, kBookHeight})
                EXPECT_FALSE(track->changeSpan(film.reading(c.get(), r), drag + 0.25f, film.now(), 1e-5f).moved())
                    << "page " << reset.page << " " << track->name << " " << bookShowReadingName(r);
        }
        // Also shows that the interrupted loop has been given back, since a loop that is still out
        // is not handed out twice.
        EXPECT_TRUE(source->actionByIndex(reset.page)) << "the loop starts again when the page settles";
        card->removeFromParentAndCleanup(true);
    }
}

TEST_F(MakeTheGrumboShowsTest, TheFirstPagesStarsTwinkleOnTheirPointsAfterTheirDelays) {
    struct Stars {
        int page;
        std::vector<Point> points;
        float minDelay, maxDelay;
    } pages[] = {
        {0, {{39, 163}, {70, 93}, {100, 140}, {150, 169}, {170, 86}, {219, 156}}, 0, 1.5f},
        {1, {{126, 105}, {173, 134}}, 0.4f, 1.2f},
    };
    for (const Stars& p : pages) {
        SCOPED_TRACE("page " + std::to_string(p.page));
        Ptr<QKNode> card = makeCard(p.page);
        ASSERT_TRUE(card);
        EXPECT_TRUE(card->children().empty()) << "no star before the page settles";
        BookShowFilm film(card.get());
        playLoop(card.get(), p.page);
        // Many times the longest delay of 1.5 s, so a star on each point has had time to light.
        film.run(12);
        // Places rounded to whole points in a set, so a point that twinkles again and again counts
        // once.
        std::set<std::pair<float, float>> lit;
        float shortest = 1e9f, longest = -1;
        for (const ShowTrack& t : film.rec.all()) {
            // Passes over the card itself and the stars that never became visible; a negative time
            // stands for the latter.
            if (t.node.get() == card.get() || t.firstShown() < 0) continue;
            const Point at = t.at(t.firstShown()).at;
            lit.insert({std::round(at.x), std::round(at.y)});
            // From the frame in which the star was first on the card to the one in which it could
            // first be seen.
            const float delay = t.firstShown() - t.first().time;
            shortest = std::min(shortest, delay);
            longest = std::max(longest, delay);
            EXPECT_EQ(t.first().z, 11);
        }
        std::set<std::pair<float, float>> points;
        for (Point q : p.points) points.insert({q.x, q.y});
        EXPECT_EQ(lit, points) << "a star on every point, and nowhere else";
        EXPECT_GE(shortest, p.minDelay - 2 * kBookShowFrame);
        // The shortest and longest delays are each held from both sides. On page 0 that is at most
        // 0.25 s and at least 1.25 s, so delays that were all alike would fail even if they were
        // within the range.
        EXPECT_LE(shortest, p.minDelay + 0.25f);
        EXPECT_LE(longest, p.maxDelay + 2 * kBookShowFrame);
        EXPECT_GE(longest, p.maxDelay - 0.25f);
        card->stopAllActions();
        source->preparedAnimationSoursAfterActionByIndex(p.page);
        // Checked without a tick in between: the stars leave at once and do not fade out.
        EXPECT_EQ(card->children().size(), 0u) << "a drag takes the stars off";
        // A page the view lets go of, or a book that closes, leaves no star twinkling on.
        for (bool closing : {false, true}) {
            SCOPED_TRACE(closing ? "the book closes" : "the page is let go of");
            // The closing case gets a source of its own, because dropping it ends that book while
            // the fixture's source is still needed for the next page.
            Ptr<HXMakeTheGrumboDataSource> book = closing ? HXMakeTheGrumboDataSource::dataSource() : source;
            Ptr<QKNode> page = book->createNodeByIndex(p.page);
            page->setAnchorPoint(Point(0, 0));
            stage->addChild(page.get());
            page->runAction(QKRepeatForever::actionWithAction(book->actionByIndex(p.page).get()).get());
            // Two seconds, past the longest delay, so there are stars on the page when it is let
            // go of.
            for (int i = 0; i < 120; ++i) QKScheduler::sharedScheduler()->tick(kBookShowFrame);
            if (closing) book = nullptr;
            else book->removeAnimationSoursOffNodeByIndex(p.page);
            page->stopAllActions();
            // Three more seconds, twice the longest delay, so a star still waiting for its turn
            // would have shown up by now.
            for (int i = 0; i < 180; ++i) QKScheduler::sharedScheduler()->tick(kBookShowFrame);
            EXPECT_TRUE(page->children().empty()) << page->children().size() << " stars";
            page->removeFromParentAndCleanup(true);
        }
        card->removeFromParentAndCleanup(true);
    }
}

TEST_F(MakeTheGrumboShowsTest, TheBookSpacesItsPagesForTheScreenAndLeavesTheTopRowToTheCloseButton) {
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        QKDirector::sharedDirector()->setContentScaleFactor(scale);
        // Read after the scale is set, as the expected values below are built from the window at
        // that scale.
        const Size win = QKDirector::sharedDirector()->winSize();
        EXPECT_FLOAT_EQ(source->pageWidth(), 242 * scale);
        EXPECT_EQ(source->maxVisiblePagesCount(), static_cast<int>(std::ceil(3 * win.width / (242 * scale))) + 1);
        Rect touches;
        ASSERT_TRUE(source->touchRect(touches));
        // The strip left out is the top one, 70 points high at scale 1 and 140 at scale 2; the
        // rectangle starts at the bottom.
        EXPECT_EQ(touches, Rect(0, 0, win.width, win.height - 70 * scale));
    }
    // Back to 1 for the number worked out below as well as for later tests: 3 * 480 / 242 is 5.95,
    // rounded up to 6, and one more makes 7.
    QKDirector::sharedDirector()->setContentScaleFactor(1);
    EXPECT_EQ(source->maxVisiblePagesCount(), 7) << "480 points: ceil(5.95) + 1";
    EXPECT_FLOAT_EQ(source->minPageScale(), 0.2f);
    EXPECT_EQ(source->textUpName(), "MakeTheGrumbo_TITLE.png");
}

TEST_F(MakeTheGrumboShowsTest, TheOpenBookTellsItsPageItsLoopAndItsPartsRevealsInTheDump) {
    Ptr<QKScene> scene = HXMakeTheGrumboLayer::scene();
    QKDirector* director = QKDirector::sharedDirector();
    director->runWithScene(scene.get());
    director->drawScene();
    HXMakeTheGrumboLayer* book = HXMakeTheGrumboLayer::shownLayer();
    ASSERT_TRUE(book && book->pageView());
    EXPECT_EQ(book->pageView()->zOrder(), 2) << "over the book's backdrop";
    EXPECT_EQ(book->pageView()->parent(), book);
    // The player turns to the third page; its loop starts once the row has snapped there.
    book->pageView()->setPage(2);
    // 42 frames are 0.7 s, time for the row to snap to the page and for the page to settle.
    for (int i = 0; i < 42; ++i) QKScheduler::sharedScheduler()->tick(kBookShowFrame);
    nlohmann::json j = StateDump::collect()["book"];
    ASSERT_TRUE(j.is_object()) << j.dump();
    EXPECT_EQ(j["pages"], 12);
    EXPECT_EQ(j["page"], 2);
    // The list may hold other pages as well, so just its last entry is compared.
    EXPECT_EQ(j["loopRunning"].back(), 2) << "the page's loop runs once the row has settled there";
    // 27 frames more are 0.45 s: enough for the first stroke's 0.3 s, while the second waits until
    // 1.1 s into the loop.
    for (int i = 0; i < 27; ++i) QKScheduler::sharedScheduler()->tick(kBookShowFrame);
    j = StateDump::collect()["book"];
    ASSERT_EQ(j["sprites"].size(), 4u) << "the four strokes";
    EXPECT_EQ(j["sprites"][0]["size"], j["sprites"][0]["fullSize"]) << "the first stroke drawn";
    // Entry 0 of a size is the width and entry 1 the height; the first three strokes grow in width
    // and the fourth in height.
    EXPECT_EQ(j["sprites"][1]["size"][0], 0) << "the second stroke still to come";
    EXPECT_EQ(j["sprites"][3]["size"][1], 0) << "the last grows upwards";
    const Size third = bookShowFullSize(2, "sprite2");
    EXPECT_EQ(j["sprites"][2]["fullSize"], nlohmann::json::array({third.width, third.height}));
    for (const auto& s : j["sprites"]) EXPECT_EQ(s["opacity"], 255);
    EXPECT_GT(j["cardActions"], 0);
    // The page's picture is looked up by the name in the list, and its untrimmed size is taken, as
    // a page is measured with its empty border.
    const Size page = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(
                          source->cardsInfo()->at(2).dictionary()->stringValueForKeyDefaultValue("name", ""))
                          ->originalSize();
    // The rectangle is x, y, width, height. A page that was still scaled down for being off the
    // middle would be narrower.
    EXPECT_NEAR(j["pageRect"][2].get<float>(), page.width, 0.5f) << "the current page at its full size";
    // This test gave the director a scene to run, so it ends that itself before the fixture closes
    // the stage.
    director->end();
}

TEST_F(MakeTheGrumboShowsTest, AsTheKnotsTightenTheirFixPointsStayAndTheirStretchedPointsFollow) {
    struct Knot {
        const char* part;
        // Vertex numbers of the knot's mesh. Those in neither list, such as 1 and 3 of the upper
        // knot, are not checked.
        std::vector<unsigned> fixed, stretched;
    } knots[] = {{"knotUp", {0, 2, 8, 9}, {4, 5, 6, 11, 12}}, {"knotDown", {4, 6, 11, 12}, {0, 1, 2, 7, 8, 9}}};
    Ptr<QKNode> card = makeCard(4);
    ASSERT_TRUE(card);
    playLoop(card.get(), 4);
    // 30 frames are 0.5 s, where the mesh's scale reaches its peak of 1.1 before it goes back.
    for (int i = 0; i < 30; ++i) QKScheduler::sharedScheduler()->tick(kBookShowFrame);  // near the loop's widest
    for (const Knot& k : knots) {
        SCOPED_TRACE(k.part);
        auto* knot = dynamic_cast<HXRopeKnotSprite*>(bookShowPart(parts(4), k.part));
        ASSERT_TRUE(knot && knot->vertexCount() > 0);
        // Makes sure the knot is really stretched at this moment; at a scale near 1 the fix points
        // would pass without proving anything.
        ASSERT_GT(knot->scaleY(), 1.05f);
        // How far a vertex is from its place at rest, in the knot's own coordinates, so the knot's
        // place on the page does not matter.
        auto moved = [&](unsigned v) {
            const Point a = knot->vertexPositionAtIndex(v), b = knot->restPositionAtIndex(v);
            return std::hypot(a.x - b.x, a.y - b.y);
        };
        for (unsigned v : k.fixed) EXPECT_LT(moved(v), 0.01f) << "fix point " << v;
        // The limit is five times the one for the fix points, so a vertex cannot count as both
        // staying and following.
        for (unsigned v : k.stretched) EXPECT_GT(moved(v), 0.05f) << "stretched point " << v;
    }
}
