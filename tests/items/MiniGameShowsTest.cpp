// What the player sees of the stage games' shows, read from the frames: the HUD of each game
// dropping in from above the screen to its place (overshooting half a metre and settling),
// flying away again on quit, the pause menus rising from below and sinking back, the game-over
// menu's title, star and buttons, the crosses of the fireworks game, the fish's gauge and
// needle. Places, times and sizes are the games' own: metres from the screen's edges, 0.05 s
// of lift, the move, then two 0.15 s settles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "character/NewGrumbo.h"
#include "engine/QKDirector.h"
#include "engine/QKLabelAtlas.h"
#include "engine/QKMenu.h"
#include "engine/QKParticleSystem.h"
#include "minigames/HXFireworkGameController.h"
#include "minigames/HXFireworkGameMenu.h"
#include "minigames/HXFireworkGameOverMenu.h"
#include "minigames/HXFireworkNew.h"
#include "minigames/HXFireworkVolcano.h"
#include "minigames/HXMushroom.h"
#include "minigames/HXMushroomMenu.h"
#include "minigames/HXMushroomsController.h"
#include "minigames/HXSpankGameController.h"
#include "minigames/HXSpankMenu.h"
#include "tests/items/MiniGameTestSupport.h"
#include "tests/support/ShowRecorder.h"

namespace {

// A node's move on the screen: where its anchor starts and settles (points), when it starts
// and how long it takes (seconds of the recorder), with the half-metre overshoot past both
// ends that every drop-in, rise and fly-away of these games has.
struct MiniGameShowsMove {
    const char* what;
    // May be null when the recorder never saw the picture. Callers pass rec.track(...) straight in
    // without a check, and miniGameShowsExpectMoves asserts on it before the first use.
    const ShowTrack* track;
    // Screen places in points, so callers multiply their metres by HXPTMRatio. They are the
    // resting places at both ends; the overshoot past them is added by the check itself and must
    // not be included here.
    Point from, to;
    // The duration is the whole show and not just the travel: 0.05 s of lift, the move and two
    // settles of 0.15 s. A drop with 0.5 s of travel is therefore entered as 0.85, and a fly-away
    // with 0.2 s as 0.55.
    float start, duration;
    bool byCorner = false;  // a menu stands on its lower-left corner: its place is its box's origin
};

// Checks each move at its two ends, in its timing and in its extremes. The frame argument scales
// the time tolerance, since a change can be seen no finer than the frames sampled; changes earlier
// than after are left out of the measurement. A null track ends this helper through its ASSERT, so
// the moves behind it in the list go unchecked and the caller carries on.
void miniGameShowsExpectMoves(const std::vector<MiniGameShowsMove>& moves, float frame, float after = 0) {
    const float m = HXPTMRatio;
    for (const MiniGameShowsMove& mv : moves) {
        SCOPED_TRACE(mv.what);
        ASSERT_TRUE(mv.track);
        const bool corner = mv.byCorner;
        // A menu's anchor does not tell where it is drawn from, so for a menu the origin of its
        // drawn box is compared; other nodes are compared by their anchor's place.
        const auto place = [corner](const DrawnSample& d) { return corner ? d.box.origin : d.at; };
        const auto placeY = [place](const DrawnSample& d) { return place(d).y; };
        // Read at the move's own start, when the node must still be resting at from. The later of
        // the two times is taken so that the sample never lies before the measured stretch.
        const DrawnSample& before = mv.track->at(std::max(after, mv.start));
        EXPECT_NEAR(place(before).x, mv.from.x, 1.5f);
        EXPECT_NEAR(place(before).y, mv.from.y, 1.5f);
        // The span is taken from y alone, as these shows move vertically; x is compared just at
        // the two ends. Start and duration may each be off by two and a half frames.
        const ShowTrack::Span span = mv.track->changeSpan(placeY, after);
        EXPECT_NEAR(span.start, mv.start, 2.5f * frame);
        EXPECT_NEAR(span.duration(), mv.duration, 2.5f * frame);
        EXPECT_NEAR(place(mv.track->last()).x, mv.to.x, 1.5f);
        EXPECT_NEAR(place(mv.track->last()).y, mv.to.y, 1.5f);
        // The extremes prove the overshoot, which the end places cannot show. A counter dropping
        // from h + 3.333 m to h - 3.333 m must reach about h + 3.833 m on its lift and h - 3.833 m
        // before it settles, each within 0.12 m.
        const auto [low, high] = mv.track->range(placeY, after);
        EXPECT_NEAR(low, std::min(mv.from.y, mv.to.y) - 0.5f * m, 0.12f * m) << "the overshoot below";
        EXPECT_NEAR(high, std::max(mv.from.y, mv.to.y) + 0.5f * m, 0.12f * m) << "the overshoot above";
    }
}

// The number label among the node's children (the games' score counters).
QKLabelAtlas* miniGameShowsCounterIn(QKNode* parent) {
    // Looks at direct children and returns the first label found, so a parent holding two labels
    // would yield the one added to its list first. Without a label the result is null.
    for (const Ptr<QKNode>& c : parent->children())
        if (auto* label = dynamic_cast<QKLabelAtlas*>(c.get())) return label;
    return nullptr;
}

// The centre of a drawn box.
Point miniGameShowsMiddle(const Rect& r) { return Point(r.midX(), r.midY()); }

// Runs whole games on the stage layer inherited from the base fixture. Several tests pick one game
// after another on that same layer, so each block takes its controller off before the next
// select().
struct MiniGameShowsTest : MiniGameStageTest {
    void SetUp() override {
        // The sheets of all three games are loaded together because one test goes through all of
        // them; a frame missing from the cache would leave its picture without a track to check.
        setUpWithSheets({"AllGamesAtlas", "FishSlappingGame", "FireworkGame", "MushroomsGame", "FinalGameScore"});
    }
    // Returns the controller in its own type, which callers assert before use. A show that begins
    // at the pick needs its recorder made beforehand and sampled right after this call, or the
    // starting place is lost.
    template <class C>
    C* select() {
        return putControllerOnLayer<C>(layer.get(), controller, nullptr);
    }
    // Advances actions and timers by one frame but does not step the physics world; a test that
    // needs bodies to move calls physics->step itself before it.
    void frame() { tick(kDt); }
    static Point metres(float x, float y) { return Point(x * HXPTMRatio, y * HXPTMRatio); }
    // The world's width in metres. Places on the screen are in points, hence the factor m after
    // nearly each use of w() and h().
    static float w() { return HXWorldSize.x; }
    static float h() { return HXWorldSize.y; }
};

}  // namespace

// Each game's HUD comes down from above the screen when the game starts: 0.5 s of drop plus
// 0.35 s of lift and settling, overshooting 0.5 m below its place.
TEST_F(MiniGameShowsTest, EachGamesHudDropsInFromAboveToItsPlace) {
    const float m = HXPTMRatio;
    {
        SCOPED_TRACE("mushrooms");
        // Each game gets a recorder of its own, so the times below count from the moment that game
        // was picked.
        ShowRecorder rec(layer.get());
        auto* game = select<HXMushroomsController>();
        ASSERT_TRUE(game);
        rec.sample();
        // 90 frames are 1.5 s at 60 a second, enough for the wait of 0.2 s and the drop of 0.85 s
        // to end with some frames at rest, which last() relies on.
        rec.run([&] { frame(); }, 90);
        // Looked up after the run, because this game sets itself up 0.2 s in and its pictures need
        // not be there at the first sample.
        const ShowTrack* icon = rec.track("Game_Shrooms_BigShrooms.png");
        ASSERT_TRUE(icon);
        // The splash is placed relative to the big mushroom, a quarter of its width to the right
        // and half its height down, so its expected place has to come from the picture's real
        // size.
        const Size is = icon->node.get()->contentSize();
        QKLabelAtlas* counter = miniGameShowsCounterIn(game);
        ASSERT_TRUE(counter);
        // The game is set up 0.2 s after it is picked.
        miniGameShowsExpectMoves(
            {{"big mushroom", icon, Point(m, (h() + 4.333f) * m), Point(m, (h() - 1.333f) * m), 0.2f, 0.85f},
             {"splash", rec.track("Game_Shrooms_Splash.png"), Point(m + is.width * 0.25f, (h() + 4.333f) * m - is.height * 0.5f),
              Point(m + is.width * 0.25f, (h() - 1.333f) * m - is.height * 0.5f), 0.2f, 0.85f},
             {"counter", rec.trackOf(counter), Point(5 * m, (h() + 3.333f) * m), Point(5 * m, (h() - 3.333f) * m), 0.2f, 0.85f}},
            rec.frameTime());
        const ShowTrack* pause = rec.track("Game_Over_Pause.png");
        ASSERT_TRUE(pause);
        EXPECT_TRUE(pause->last().shown);
        // The middle of the drawn box is compared instead of the node's position, which makes the
        // check independent of the button's anchor and of the menu it is nested in. It stands 2 m
        // from the right and the bottom edge.
        EXPECT_NEAR(miniGameShowsMiddle(pause->last().box).x, (w() - 2) * m, 1.5f);
        EXPECT_NEAR(miniGameShowsMiddle(pause->last().box).y, 2 * m, 1.5f);
        EXPECT_EQ(game->pauseMenu()->zOrder(), 1020);
        EXPECT_EQ(game->mushroomsMenu()->zOrder(), 1020);
        EXPECT_EQ(game->gameOverMenu()->zOrder(), 1020);
        // Without this the mushrooms' nodes would stay on the layer, and the next recorder would
        // find two pause buttons under the same picture name.
        takeControllerOffLayer(layer.get(), controller);
    }
    {
        SCOPED_TRACE("fish slapping");
        ShowRecorder rec(layer.get());
        auto* game = select<HXSpankGameController>();
        ASSERT_TRUE(game);
        rec.sample();  // as it is made, before its first frame
        rec.run([&] { frame(); }, 70);
        const ShowTrack* gauge = rec.track("Game_Fish_Levelo.png");
        miniGameShowsExpectMoves(
            {{"counter", rec.trackOf(game->speedLabel()), Point(6 * m, (h() + 6.333f) * m), Point(6 * m, (h() - 3.333f) * m), rec.frameTime(), 0.85f},
             {"gauge", gauge, Point(0.2f * m, (h() + 8.3f) * m), Point(0.2f * m, (h() - 0.3f) * m), rec.frameTime(), 0.85f}},
            rec.frameTime());
        // The helper has already refused a null gauge, but its ASSERT leaves the helper alone, so
        // the test has to stop here itself before the pointer is used below.
        ASSERT_TRUE(gauge);
        EXPECT_EQ(gauge->last().z, -5) << "under the rest of the game";
        // The needle stands upright at its pivot inside the gauge.
        const ShowTrack* needle = rec.trackOf(game->powerArrow());
        ASSERT_TRUE(needle);
        // The pivot is known in the gauge's own frame while the needle is recorded on the screen.
        // It is converted after the run, when the gauge has settled; during the drop the result
        // would be a moving point.
        const Point pivot = gauge->node.get()->convertToWorldSpace(metres(3.467f, 1.65f));
        EXPECT_NEAR(needle->last().at.x, pivot.x, 1.5f);
        EXPECT_NEAR(needle->last().at.y, pivot.y, 1.5f);
        EXPECT_NEAR(needle->last().rotation, 0, 0.01f);
        // The needle turns about its anchor, so these fractions put the pivot near the thick end
        // of the picture rather than in its middle.
        EXPECT_FLOAT_EQ(game->powerArrow()->anchorPoint().x, 0.83f);
        EXPECT_FLOAT_EQ(game->powerArrow()->anchorPoint().y, 0.23f);
        const ShowTrack* pause = rec.track("Game_Over_Pause.png");
        ASSERT_TRUE(pause);
        EXPECT_NEAR(miniGameShowsMiddle(pause->last().box).x, (w() - 2) * m, 1.5f);
        EXPECT_NEAR(miniGameShowsMiddle(pause->last().box).y, 2 * m, 1.5f);
        EXPECT_EQ(game->pauseMenu()->zOrder(), 102);
        EXPECT_EQ(game->spankMenu()->zOrder(), 102);
        takeControllerOffLayer(layer.get(), controller);
    }
    {
        SCOPED_TRACE("fireworks");
        ShowRecorder rec(layer.get());
        auto* game = select<HXFireworkGameController>();
        ASSERT_TRUE(game);
        rec.sample();
        rec.run([&] { frame(); }, 70);
        const ShowTrack* logo = rec.track("Game Fireworks_Logo.png");
        ASSERT_TRUE(logo);
        const Size ls = logo->node.get()->contentSize();
        // The emblem's places follow from its size: half its width in from the left edge, and half
        // its height plus 0.333 m under the top edge once it has settled. It starts half its
        // height plus 1.333 m above that edge.
        std::vector<MiniGameShowsMove> moves{
            {"emblem", logo, Point(ls.width / 2, h() * m + ls.height / 2 + 1.333f * m),
             Point(ls.width / 2, h() * m - ls.height / 2 - 0.333f * m), rec.frameTime(), 0.85f},
            {"counter", rec.trackOf(miniGameShowsCounterIn(game->nodeFrame())), Point(5 * m, (h() + 3.333f) * m),
             Point(5 * m, (h() - 3.333f) * m), rec.frameTime(), 0.85f}};
        // The three crosses, the first at the right; each smaller and turned the other way.
        const float heights[] = {h() - 1.333f, h() - 0.933f, h() - 0.533f};
        // Indexed like heights, from the rightmost cross inwards: full size leaning one way, 0.9
        // upright, 0.8 leaning the other way.
        const float scales[] = {1, 0.9f, 0.8f}, turns[] = {-25, 0, 25};
        for (int i = 0; i < 3; ++i) {
            // All three crosses show the same picture, so the index picks one of the tracks with
            // that name. It has to run in the same order as the tables above, the right cross
            // first.
            const ShowTrack* cross = rec.track("Game_Over_X_Not.png", static_cast<size_t>(i));
            ASSERT_TRUE(cross) << i;
            // The gaps narrow with the crosses' size. The first stands 2.625 m from the right
            // edge, the second 2.3 - 0.156 = 2.144 m further left, and the third 2 × (2.3 -
            // 0.3125) = 3.975 m left of the first.
            const float x = (w() - 2.625f) * m - static_cast<float>(i) * (2.3f * m - 0.15625f * static_cast<float>(i) * m);
            // Rounded down to a whole point, as the crosses' height is; the start is taken 4 m
            // above the rounded place, so both ends carry the same rounding.
            const float y = std::floor(heights[i] * m);
            moves.push_back({"cross", cross, Point(x, y + 4 * m), Point(x, y), rec.frameTime(), 0.85f});
            EXPECT_NEAR(cross->last().scaleX, scales[i], 1e-3) << i;
            EXPECT_NEAR(cross->last().rotation, turns[i], 0.2f) << i;
            // Anchored at the top edge, so the heights above are those of the crosses' upper ends
            // and the smaller ones shrink upwards.
            EXPECT_FLOAT_EQ(cross->node.get()->anchorPoint().y, 1) << i;
        }
        miniGameShowsExpectMoves(moves, rec.frameTime());
        // The volcanoes wait just off both sides; the pause button shows when play starts.
        const ShowTrack* left = rec.trackOf(game->leftVolcano());
        const ShowTrack* right = rec.trackOf(game->rightVolcano());
        ASSERT_TRUE(left && right);
        EXPECT_NEAR(left->last().at.x, -5 * m, 1) << "left volcano";
        EXPECT_NEAR(right->last().at.x, (w() + 5) * m, 1) << "right volcano";
        EXPECT_NEAR(left->last().at.y, 3 * m, 1);
        EXPECT_NEAR(right->last().at.y, 3 * m, 1);
        const ShowTrack* pause = rec.track("Game_Over_Pause.png");
        ASSERT_TRUE(pause);
        // The button is hidden at first and appears a quarter of a second into the game, while the
        // HUD is still dropping; firstShown gives the time of the first sample that draws it.
        EXPECT_NEAR(pause->firstShown(), 0.25f + rec.frameTime(), 2.5f * rec.frameTime());
        EXPECT_NEAR(miniGameShowsMiddle(pause->last().box).x, (w() - 2) * m, 1.5f);
        EXPECT_NEAR(miniGameShowsMiddle(pause->last().box).y, 2 * m, 1.5f);
        EXPECT_EQ(game->nodeFrame()->zOrder(), 1100) << "over the play field and its veil";
        EXPECT_EQ(game->fireworkMenu()->zOrder(), 10);
        EXPECT_EQ(game->gameOverMenu()->zOrder(), 40);
        EXPECT_EQ(game->pauseMenu()->zOrder(), 1);
    }
}

// The pause button raises the game's pause menu from below the screen to 3.7 m; play sinks it
// back 4 m below the screen, and the pause button shows again once it is down.
TEST_F(MiniGameShowsTest, PauseMenusRiseFromBelowTheScreenAndPlaySinksThemBack) {
    const float m = HXPTMRatio;
    // The three controllers name their menus differently, so each case wraps the calls it needs as
    // functions on the common base, and one loop can run the same show for all of them.
    struct Case {
        const char* game;
        std::function<HXMiniGameController*()> pick;
        std::function<QKMenu*(HXMiniGameController*)> row;
        std::function<QKMenu*(HXMiniGameController*)> pauseButton;
        // Presses the menu's play button through its handler, as a tap on it would.
        std::function<void(HXMiniGameController*)> play;
        float rise;  // the rise's own time
    };
    // The downcasts hold because each lambda receives the controller made by the pick of its own
    // row. The rise adds 0.35 s of lift and settling to the last number: 0.65 s for the first two
    // games, 0.85 s for the mushrooms.
    const Case cases[] = {
        {"fish slapping", [&] { return select<HXSpankGameController>(); },
         [](HXMiniGameController* g) { return static_cast<HXSpankGameController*>(g)->spankMenu()->menu(); },
         [](HXMiniGameController* g) { return static_cast<HXSpankGameController*>(g)->pauseMenu(); },
         [](HXMiniGameController* g) { static_cast<HXSpankGameController*>(g)->spankMenu()->resume(nullptr); }, 0.3f},
        {"fireworks", [&] { return select<HXFireworkGameController>(); },
         [](HXMiniGameController* g) { return static_cast<HXFireworkGameController*>(g)->fireworkMenu()->menu(); },
         [](HXMiniGameController* g) { return static_cast<HXFireworkGameController*>(g)->pauseMenu(); },
         [](HXMiniGameController* g) { static_cast<HXFireworkGameController*>(g)->fireworkMenu()->resume(nullptr); }, 0.3f},
        {"mushrooms", [&] { return select<HXMushroomsController>(); },
         [](HXMiniGameController* g) { return static_cast<HXMushroomsController*>(g)->mushroomsMenu()->menu(); },
         [](HXMiniGameController* g) { return static_cast<HXMushroomsController*>(g)->pauseMenu(); },
         [](HXMiniGameController* g) { static_cast<HXMushroomsController*>(g)->mushroomsMenu()->resume(nullptr); }, 0.5f},
    };
    // Both are places of the row's lower-left corner, which is why the moves below set byCorner.
    const Point up(0.5f * w() * m, 3.7f * m), down(0.5f * w() * m, -4 * m);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        HXMiniGameController* game = c.pick();
        ASSERT_TRUE(game);
        // The mushrooms game needs the longest: 0.2 s until it is set up and 0.85 s of drop make
        // 1.05 s. Pausing earlier would mix the HUD's entry with the menu's.
        tick(1.2f);  // the HUD is down, play has started
        QKMenu* row = c.row(game);
        ASSERT_TRUE(row && c.pauseButton(game));
        EXPECT_NEAR(row->position().y, down.y, 0.5f) << "waits below the screen";
        ShowRecorder rises(layer.get());
        // Sampled before pause() so that the first sample holds the row at rest below the screen;
        // the motion then begins one frame later, at frameTime().
        rises.sample();
        game->pause(nullptr);
        rises.run([&] { frame(); }, 70);
        miniGameShowsExpectMoves({{"rise", rises.trackOf(row), down, up, rises.frameTime(), c.rise + 0.35f, true}}, rises.frameTime());
        EXPECT_FALSE(c.pauseButton(game)->visible()) << "the pause button hides while the menu is up";
        EXPECT_TRUE(QKDirector::sharedDirector()->isPaused()) << "the game stands once the menu is up";
        // A second recorder restarts the clock at the press of play. Its first sample has the menu
        // up and the pause button hidden, so firstShown further down means the button's return and
        // not its earlier showing.
        ShowRecorder sinks(layer.get());
        sinks.sample();
        c.play(game);
        sinks.run([&] { frame(); }, 50);
        // 0.2 s of travel and the 0.35 s of lift and settles, the same for all three games
        // although their rises differ.
        miniGameShowsExpectMoves({{"sink", sinks.trackOf(row), up, down, sinks.frameTime(), 0.55f, true}}, sinks.frameTime());
        const ShowTrack* pause = sinks.trackOf(c.pauseButton(game));
        ASSERT_TRUE(pause);
        EXPECT_NEAR(pause->firstShown(), 0.55f + sinks.frameTime(), 2.5f * sinks.frameTime()) << "the pause button is back when the menu is down";
        EXPECT_FALSE(game->isMenuActive());
        takeControllerOffLayer(layer.get(), controller);
        // The director is shared by all cases and tests; a pause left on it would freeze the next
        // game before its first check.
        QKDirector::sharedDirector()->resume();
    }
}

// Quitting sends each game's HUD back up above the screen (dipping half a metre first and
// overshooting its place by half a metre).
TEST_F(MiniGameShowsTest, QuittingFliesEachGamesHudBackAboveTheScreen) {
    const float m = HXPTMRatio;
    {
        SCOPED_TRACE("mushrooms");
        auto* game = select<HXMushroomsController>();
        ASSERT_TRUE(game);
        tick(1.2f);
        ShowRecorder rec(layer.get());
        // The settled HUD is recorded before closeGame(), since the fly-away is measured against
        // it.
        rec.sample();
        const ShowTrack* icon = rec.track("Game_Shrooms_BigShrooms.png");
        ASSERT_TRUE(icon);
        const Size is = icon->node.get()->contentSize();
        QKLabelAtlas* counter = miniGameShowsCounterIn(game);
        game->closeGame();
        rec.run([&] { frame(); }, 45);
        // The splash ends 3.333 m above the top edge whatever the icon's height, whereas its
        // resting place does depend on that height. The travel takes 0.2 s, and with lift and
        // settles 0.55 s.
        miniGameShowsExpectMoves(
            {{"big mushroom", icon, Point(m, (h() - 1.333f) * m), Point(m, (h() + 4.333f) * m), rec.frameTime(), 0.55f},
             {"splash", rec.track("Game_Shrooms_Splash.png"), Point(m + is.width * 0.25f, (h() - 1.333f) * m - is.height * 0.5f),
              Point(m + is.width * 0.25f, (h() + 3.333f) * m), rec.frameTime(), 0.55f},
             {"counter", rec.trackOf(counter), Point(5 * m, (h() - 3.333f) * m), Point(5 * m, (h() + 3.333f) * m), rec.frameTime(), 0.55f}},
            rec.frameTime());
        takeControllerOffLayer(layer.get(), controller);
    }
    {
        SCOPED_TRACE("fish slapping");
        auto* game = select<HXSpankGameController>();
        ASSERT_TRUE(game);
        tick(1.2f);
        ShowRecorder rec(layer.get());
        rec.sample();
        game->closeGame();
        rec.run([&] { frame(); }, 60);
        // This HUD travels for 0.4 s, so the whole move lasts 0.75 s and the 60 frames recorded
        // above leave a quarter of a second of rest.
        miniGameShowsExpectMoves(
            {{"counter", rec.trackOf(game->speedLabel()), Point(6 * m, (h() - 3.333f) * m), Point(6 * m, (h() + 6.333f) * m), rec.frameTime(), 0.75f},
             {"gauge", rec.track("Game_Fish_Levelo.png"), Point(0.2f * m, (h() - 0.3f) * m), Point(0.2f * m, (h() + 8.3f) * m), rec.frameTime(), 0.75f}},
            rec.frameTime());
        takeControllerOffLayer(layer.get(), controller);
    }
    {
        SCOPED_TRACE("fireworks");
        auto* game = select<HXFireworkGameController>();
        ASSERT_TRUE(game);
        tick(1.2f);
        ShowRecorder rec(layer.get());
        rec.sample();
        const ShowTrack* logo = rec.track("Game Fireworks_Logo.png");
        ASSERT_TRUE(logo);
        const Size ls = logo->node.get()->contentSize();
        // Copied before the game closes: last() follows the track as it grows and would give the
        // emblem's final place after the run.
        const Point settled = logo->last().at;
        game->closeGame();
        rec.run([&] { frame(); }, 40);
        std::vector<MiniGameShowsMove> moves{
            {"emblem", logo, settled, Point(ls.width / 2, h() * m + ls.height / 2), rec.frameTime(), 0.45f},
            {"counter", rec.trackOf(miniGameShowsCounterIn(game->nodeFrame())), Point(5 * m, (h() - 3.333f) * m),
             Point(5 * m, (h() + 3.333f) * m), rec.frameTime(), 0.45f}};
        for (int i = 0; i < 3; ++i) {
            const ShowTrack* cross = rec.track("Game_Over_X_Not.png", static_cast<size_t>(i));
            ASSERT_TRUE(cross) << i;
            // The first sample was taken before closeGame(), so it is the cross at rest. Using it
            // spares the test the table of places, which the drop-in test already checks.
            const Point place = cross->first().at;
            moves.push_back({"cross", cross, place, Point(place.x, place.y + 4 * m), rec.frameTime(), 0.45f});
        }
        miniGameShowsExpectMoves(moves, rec.frameTime());
    }
}

// The fireworks game's misses mark the crosses one by one with a pop; the third brings the
// game-over menu: the title flashes up and away, then the star drops in from above and the
// buttons rise from below; restart sends both away again.
TEST_F(MiniGameShowsTest, MissesMarkTheCrossesAndTheThirdBringsTheGameOverMenu) {
    const float m = HXPTMRatio;
    auto* game = select<HXFireworkGameController>();
    ASSERT_TRUE(game);
    // Long enough for the pool of rockets to be made, which the next line insists on before
    // addFirework() is called.
    tick(2.2f);
    ASSERT_TRUE(game->isPoolMade());
    HXFireworkGameOverMenu* over = game->gameOverMenu();
    ASSERT_TRUE(over && over->fon() && over->menu() && over->gameOverSprite());
    EXPECT_NEAR(over->fon()->position().y, (h() + 8) * m, 0.5f) << "the star waits above the screen";
    EXPECT_NEAR(over->menu()->position().y, 0.234f * h() * m, 0.5f) << "the buttons wait below it";
    // Each round launches a rocket and reports it as missed at once, without waiting for it to
    // fall. Round k marks cross k, so k also gives the expected size.
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        game->addFirework();
        ASSERT_FALSE(game->fireworks().empty());
        ShowRecorder rec(layer.get());
        rec.sample();
        game->fireworkMissed(game->fireworks().back().get());
        // A pop takes 0.2 s, so 20 frames are enough. The third miss also starts the game-over
        // menu, whose last part ends 0.8 + 0.6 = 1.4 s later; 130 frames are a little over 2 s.
        rec.run([&] { frame(); }, k < 2 ? 20 : 130);
        const ShowTrack* cross = rec.trackOf(game->missedRocketSprites()[static_cast<size_t>(k)].get());
        ASSERT_TRUE(cross);
        EXPECT_EQ(cross->last().picture, "Game_Over_X.png");
        const ShowTrack::Span pop = cross->changeSpan(ShowTrack::scaleOf);
        EXPECT_NEAR(pop.duration(), 0.2f, 2.5f * rec.frameTime());
        // The pop goes 0.1 above the cross's own size and back to it: 1.1 to 1, 1.0 to 0.9, 0.9 to
        // 0.8. Comparing with one fixed peak would fail for the smaller crosses.
        EXPECT_NEAR(cross->range(ShowTrack::scaleOf).second, 1.1f - 0.1f * static_cast<float>(k), 0.01f);
        EXPECT_NEAR(cross->last().scaleX, 1 - 0.1f * static_cast<float>(k), 0.01f);
        if (k < 2) {
            EXPECT_FALSE(game->isGameOver());
            continue;
        }
        ASSERT_TRUE(game->isGameOver());
        EXPECT_FALSE(game->pauseMenu()->visible());
        const ShowTrack* title = rec.trackOf(over->gameOverSprite());
        ASSERT_TRUE(title);
        // Opacity and size are measured apart, though both run for the same 1.1 s, so that a fade
        // which outlasts the growth or stops short of it would be seen.
        const ShowTrack::Span flash = title->changeSpan(ShowTrack::opacityOf), grow = title->changeSpan(ShowTrack::scaleOf);
        EXPECT_NEAR(flash.start, rec.frameTime(), 2.5f * rec.frameTime());
        EXPECT_NEAR(flash.duration(), 1.1f, 2.5f * rec.frameTime());
        EXPECT_EQ(title->range(ShowTrack::opacityOf).second, 255);
        EXPECT_NEAR(grow.duration(), 1.1f, 2.5f * rec.frameTime());
        EXPECT_NEAR(title->range(ShowTrack::scaleOf).second, 1.2f, 0.01f);
        // The title's steps count from the first frame after the miss, not from the sample taken
        // before it.
        const float t0 = rec.frameTime();
        // A frame of these quick steps is 0.05 of scale.
        EXPECT_NEAR(title->at(t0 + 0.2f).scaleX, 1.0f, 0.06f) << "grown to its size in 0.2 s";
        // After growing to 1.0 it dips to 0.7 and comes back to 0.9, each within 0.1 s. At that
        // pace a sample one frame off is wrong by about 0.05, hence the tolerance of 0.06.
        EXPECT_NEAR(title->at(t0 + 0.3f).scaleX, 0.7f, 0.06f);
        EXPECT_NEAR(title->at(t0 + 0.4f).scaleX, 0.9f, 0.06f);
        EXPECT_FALSE(title->last().shown);
        // The star and the buttons set off at 0.8 s, while the title still has 0.3 s of its flash
        // to go. They move together but from opposite sides, and the buttons are a menu and so
        // compared by corner.
        miniGameShowsExpectMoves(
            {{"star", rec.trackOf(over->fon()), Point(0.5f * w() * m, (h() + 8) * m), Point(0.5f * w() * m, 13.4f * m), 0.8f + rec.frameTime(), 0.6f},
             {"buttons", rec.trackOf(over->menu()), Point(0.5f * w() * m, 0.234f * h() * m), Point(0.5f * w() * m, 13.1f * m), 0.8f + rec.frameTime(), 0.6f, true}},
            rec.frameTime());
        EXPECT_EQ(over->zOrder(), 40);
    }
    ShowRecorder rec(layer.get());
    rec.sample();
    // Called right after a sample that holds the menu at rest. The moves below swap the two ends
    // of the arrival, and at 0.55 s they are 0.05 s shorter.
    over->restart(nullptr);
    rec.run([&] { frame(); }, 45);
    miniGameShowsExpectMoves(
        {{"star", rec.trackOf(over->fon()), Point(0.5f * w() * m, 13.4f * m), Point(0.5f * w() * m, (h() + 8) * m), rec.frameTime(), 0.55f},
         {"buttons", rec.trackOf(over->menu()), Point(0.5f * w() * m, 13.1f * m), Point(0.5f * w() * m, 0.234f * h() * m), rec.frameTime(), 0.55f, true}},
        rec.frameTime());
    EXPECT_FALSE(game->isGameOver());
    // A restart has to unmark the crosses as well, or the new game would begin with three misses
    // showing.
    for (const Ptr<QKSprite>& cross : game->missedRocketSprites()) EXPECT_TRUE(showsFrame(cross.get(), "Game_Over_X_Not.png"));
}

// Each menu's buttons stand in their row at their places (metres from the row's middle), and the
// game-over menu's star carries its title and the score.
TEST_F(MiniGameShowsTest, MenusButtonsStandInTheirRowsAndTheStarCarriesTheScore) {
    const float m = HXPTMRatio;
    auto* fireworks = select<HXFireworkGameController>();
    ASSERT_TRUE(fireworks);
    tick(kDt);
    ShowRecorder rec(layer.get());
    // One sample is enough, as nothing is timed here. The recorder serves to find which node shows
    // which picture.
    rec.sample();
    // Offsets from the row's own position, already turned into points by the factor m in the
    // table.
    struct Button { const char* picture; float x, y; };
    struct Case {
        const char* menu;
        QKMenu* row;
        std::vector<Button> buttons;
    };
    // The game-over buttons are spaced by a fraction of the world's width, unlike the pause row
    // with its fixed 7.8 m. They hang 9.3 m under their row, so with the row up at 13.1 m they
    // stand at 3.8 m.
    const float side = 0.244141f * w() * m;
    const Case cases[] = {
        {"fireworks pause", fireworks->fireworkMenu()->menu(),
         {{"Game_Over_Button_Closed.png", 7.8f * m, 0}, {"Game_Over_Button_Retry.png", 0, 0}, {"Game_Over_Button_Play.png", -7.8f * m, 0}}},
        {"game over", fireworks->gameOverMenu()->menu(),
         {{"Game_Over_Button_Closed.png", side, -9.3f * m}, {"Game_Over_Button_Retry.png", -side, -9.3f * m}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        ASSERT_TRUE(c.row);
        EXPECT_EQ(c.row->zOrder(), 1);
        // An exact count, so an additional button in the row fails here even though the search
        // below would not notice it.
        EXPECT_EQ(c.row->children().size(), c.buttons.size()) << "signed out: no leaderboard button";
        for (const Button& b : c.buttons) {
            SCOPED_TRACE(b.picture);
            // The closing and the retry picture each occur in both menus, so the name alone is
            // ambiguous. A track counts when the picture's parent is an item of this very row, and
            // the item's place is what gets compared.
            QKNode* found = nullptr;
            for (const Ptr<QKNode>& item : c.row->children())
                for (const ShowTrack* t : rec.tracks(b.picture))
                    if (t->node.get() && t->node.get()->parent() == item.get()) found = item.get();
            ASSERT_TRUE(found);
            EXPECT_NEAR(found->position().x, b.x, 0.5f);
            EXPECT_NEAR(found->position().y, b.y, 0.5f);
        }
    }
    HXFireworkGameOverMenu* over = fireworks->gameOverMenu();
    const ShowTrack* title = rec.track("Game_Over_TXT_Score.png");
    ASSERT_TRUE(title);
    // The title and the score are children of the star, so their places are in its frame and they
    // travel with it when it drops in.
    EXPECT_EQ(title->node.get()->parent(), over->fon());
    EXPECT_NEAR(title->node.get()->position().x, 7.3f * m, 0.5f);
    EXPECT_NEAR(title->node.get()->position().y, 8 * m, 0.5f);
    ASSERT_TRUE(over->scoreLabel());
    EXPECT_EQ(over->scoreLabel()->parent(), over->fon());
    EXPECT_EQ(over->scoreLabel()->zOrder(), 1);
    EXPECT_NEAR(over->scoreLabel()->position().x, 7.0f * m, 0.5f);
    EXPECT_NEAR(over->scoreLabel()->position().y, 5.7f * m, 0.5f);
    EXPECT_FLOAT_EQ(over->scoreLabel()->anchorPoint().x, 0.5f);
    QKSprite* words = over->gameOverSprite();
    // The state before the game is over: the words are already in the tree, fully clear and at 0.7
    // of their size, ready to flash.
    EXPECT_EQ(words->opacity(), 0);
    EXPECT_FLOAT_EQ(words->scaleX(), 0.7f);
    EXPECT_NEAR(words->position().x, 0.5f * w() * m, 0.5f);
    EXPECT_NEAR(words->position().y, 0.375f * h() * m, 0.5f);
    takeControllerOffLayer(layer.get(), controller);
    // The two other games' pause rows: quit right, play left.
    for (int game = 0; game < 2; ++game) {
        QKMenu* row = nullptr;
        if (game == 0) {
            auto* fish = select<HXSpankGameController>();
            ASSERT_TRUE(fish);
            row = fish->spankMenu()->menu();
        } else {
            auto* mushrooms = select<HXMushroomsController>();
            ASSERT_TRUE(mushrooms);
            // This game builds its menu 0.2 s after the pick, so without the wait there would be
            // no row to read. The fish game has its row at once.
            tick(0.25f);
            row = mushrooms->mushroomsMenu()->menu();
        }
        SCOPED_TRACE(game ? "mushrooms" : "fish slapping");
        ASSERT_TRUE(row);
        ShowRecorder rows(layer.get());
        rows.sample();
        EXPECT_EQ(row->zOrder(), 1);
        for (auto [picture, x] : {std::pair{"Game_Over_Button_Closed.png", 5 * m}, std::pair{"Game_Over_Button_Play.png", -5 * m}}) {
            QKNode* found = nullptr;
            // Here the test goes from the picture upwards: its parent is the button and the
            // button's parent must be the row, which rules out the same picture shown elsewhere on
            // the layer.
            for (const ShowTrack* t : rows.tracks(picture))
                if (t->node.get() && t->node.get()->parent() && t->node.get()->parent()->parent() == row) found = t->node.get()->parent();
            ASSERT_TRUE(found) << picture;
            EXPECT_NEAR(found->position().x, x, 0.5f) << picture;
            EXPECT_NEAR(found->position().y, 0, 0.5f) << picture;
        }
        takeControllerOffLayer(layer.get(), controller);
    }
}

// A rocket climbs from under the screen, losing 0.2 of its upward speed a frame, turned along
// its flight; a tap within 2.4 m bursts it. Every 60 s the volcanoes come in from the sides in
// a second and the points count double.
TEST_F(MiniGameShowsTest, RocketsClimbTurnedAlongTheirFlightAndVolcanoesComeInFromTheSides) {
    // Rocket speeds are in points per frame before the content scale is applied, so distances
    // computed from them need the factor s.
    const float m = HXPTMRatio, s = qkContentScaleFactor();
    auto* game = select<HXFireworkGameController>();
    ASSERT_TRUE(game);
    tick(2.05f);
    ASSERT_TRUE(game->isPoolMade());
    game->addFirework();
    ASSERT_FALSE(game->fireworks().empty());
    HXFireworkNew* rocket = game->fireworks().back().get();
    // Copied before the first frame, because the rocket changes both as it flies and the formulas
    // below start from the launch.
    const Point p0 = rocket->currentPosition(), v0 = rocket->currentSpeed();
    // Ten points under the bottom edge, so the rocket comes into view by climbing. Its place,
    // upward speed and drift are random, hence the ranges; the drift may go either way but is at
    // least 0.5.
    EXPECT_FLOAT_EQ(p0.y, -10);
    EXPECT_GE(p0.x, 0);
    EXPECT_LE(p0.x, 31.9f * m + 0.01f);
    EXPECT_GE(v0.y, 7.0f);
    EXPECT_LE(v0.y, 10.49f + 1e-4f);
    EXPECT_GE(std::abs(v0.x), 0.5f);
    EXPECT_LE(std::abs(v0.x), 2.49f + 1e-4f);
    ShowRecorder rec(game->nodeFrame());
    rec.run([&] { frame(); }, 30);
    const ShowTrack* t = rec.trackOf(rocket->fireworkSprite());
    ASSERT_TRUE(t);
    for (int k : {1, 10, 30}) {
        SCOPED_TRACE(k);
        // There was no sample before the run, and the time of frame k is therefore k frame times.
        const DrawnSample& at = t->at(rec.frameTime() * static_cast<float>(k));
        const float fk = static_cast<float>(k);
        EXPECT_NEAR(at.at.x, p0.x + s * fk * v0.x, 0.5f);
        // The speed drops by 0.2 before each step, so the height gained is the sum of v - 0.2j for
        // j from 1 to k, or k·v - 0.1·k·(k + 1). With v = 8 and k = 10 that is 80 - 11 = 69, times
        // the scale.
        EXPECT_NEAR(at.at.y, p0.y + s * (fk * v0.y - 0.1f * fk * (fk + 1)), 0.5f);
        // At the last k, 30, the loss is 6 and the slowest launch is 7, so the speed stays above
        // zero and the division below is defined. Rotation runs clockwise from upright, so a drift
        // to the right gives a positive angle.
        const float vy = v0.y - 0.2f * fk;
        EXPECT_NEAR(at.rotation, std::atan(v0.x / vy) * 180 / 3.14159265f, 0.1f) << "turned along the flight";
    }
    EXPECT_EQ(rocket->fireworkSprite()->parent(), rocket);
    // Out of reach at 2.5 m, burst at 2.3 m.
    const Point at = rocket->fireworkSprite()->position();
    const int before = game->score();
    // down() takes metres while the sprite's position is in points, hence the division. No frame
    // runs between the two taps, so both distances are measured from the same place.
    up(down(7, b2Vec2(at.x / m + 2.5f, at.y / m)));
    EXPECT_FALSE(rocket->isExploded());
    up(down(8, b2Vec2(at.x / m + 2.3f, at.y / m)));
    EXPECT_TRUE(rocket->isExploded());
    EXPECT_EQ(game->score(), before + 1);

    ShowRecorder volcanoes(game->nodeFrame());
    volcanoes.sample();
    // Called directly, which spares the test the minute of play after which the volcanoes come by
    // themselves.
    game->showVolcanos();
    volcanoes.run([&] { frame(); }, 70);
    EXPECT_EQ(game->scoreMultiplier(), 2);
    struct Case { HXFireworkVolcano* volcano; float from, to; };
    // In metres and mirrored: each starts 5 m outside its edge and stops 5 m inside it, 10 m in a
    // second.
    const Case cases[] = {{game->leftVolcano(), -5, 5}, {game->rightVolcano(), w() + 5, w() - 5}};
    for (const Case& c : cases) {
        const ShowTrack* v = volcanoes.trackOf(c.volcano);
        ASSERT_TRUE(v);
        EXPECT_NEAR(v->first().at.x, c.from * m, 1);
        const ShowTrack::Span in = v->changeSpan(ShowTrack::xOf);
        EXPECT_NEAR(in.duration(), 1.0f, 2.5f * volcanoes.frameTime());
        EXPECT_NEAR(v->last().at.x, c.to * m, 1);
        EXPECT_NEAR(v->last().at.y, 3 * m, 1);
        EXPECT_TRUE(c.volcano->isActive());
    }
    const ShowTrack* cone = volcanoes.track("Game Fireworks_Vulcan.png");
    ASSERT_TRUE(cone);
    EXPECT_EQ(cone->last().z, 1);
}

// In the mushrooms game a trample pulses the splash at the score (to 1.3 in 0.06 s and back in
// 0.1 s) and pops the mushroom in smoke where it stood; a miss after a landing sends the legs
// flying off, each fading out after 0.3 s in 0.3 s; the fourth miss hides the head at once.
TEST_F(MiniGameShowsTest, ATramplePulsesTheSplashAndMissesFadeTheLostPartsOut) {
    const float m = HXPTMRatio;
    auto* game = select<HXMushroomsController>();
    ASSERT_TRUE(game);
    tick(0.25f);
    ASSERT_TRUE(game->isStarted());
    // Steps the world along with the frames, since the doll's rise and fall are those of a body.
    // The loop gives up after 600 frames, and the ASSERT then leaves just this lambda, not the
    // test.
    auto riseToTheTop = [&] {
        for (int i = 0; i < 600 && game->grumboDirection() != -1; ++i) {
            physics->step(kDt, 10, 3);
            tick(kDt);
        }
        ASSERT_EQ(game->grumboDirection(), -1);
    };
    riseToTheTop();
    // Held by a strong pointer, since the game lets go of the mushroom on removal. Its place is
    // copied below for the same reason: the smoke is looked for there after the body may be gone.
    Ptr<HXMushroom> first = game->mushrooms().front();
    const b2Vec2 stood = first->objBody()->GetPosition();
    ShowRecorder rec(layer.get());
    rec.sample();
    ASSERT_TRUE(game->mushroomTrampled(first.get()));
    game->mushroomRemoved(first.get());
    // The world is not stepped here, so the doll does not fall on and nothing but the trample's
    // own effects plays during the 20 frames.
    rec.run([&] { frame(); }, 20);
    const ShowTrack* splash = rec.track("Game_Shrooms_Splash.png");
    ASSERT_TRUE(splash);
    EXPECT_NEAR(splash->range(ShowTrack::scaleOf).second, 1.3f, 0.03f);
    // 0.06 s up and 0.1 s back make the 0.16 s. The peak is short enough to fall between two
    // frames, which is why its height has a tolerance of 0.03.
    EXPECT_NEAR(splash->changeSpan(ShowTrack::scaleOf).duration(), 0.16f, 2.5f * rec.frameTime());
    EXPECT_FLOAT_EQ(splash->last().scaleX, 1);
    int smokes = 0;
    // Picks out the smoke by its type, its layer order and its place within one point of where the
    // mushroom stood, so particles elsewhere on the layer are not counted.
    for (const Ptr<QKNode>& c : layer->children())
        if (dynamic_cast<QKParticleSystem*>(c.get()) && c->zOrder() == 750 &&
            std::hypot(c->position().x - stood.x * m, c->position().y - stood.y * m) < 1)
            ++smokes;
    EXPECT_EQ(smokes, 2) << "crash and removal smoke where the mushroom stood";
    EXPECT_EQ(game->currentScore(), 1);

    riseToTheTop();
    QKSprite* leftLeg = grumbo->getSpriteForPart(grumbo->leftLeg());
    QKSprite* rightLeg = grumbo->getSpriteForPart(grumbo->rightLeg());
    ASSERT_TRUE(leftLeg && rightLeg);
    ShowRecorder miss(layer.get());
    miss.sample();
    game->grumboMissedMusroom();
    // Zero means not caught yet. Should the legs never come off, both stay zero and the strict
    // comparisons at the end fail.
    b2Vec2 leftFlies(0, 0), rightFlies(0, 0);
    miss.run([&] {
        physics->step(kDt, 10, 3);
        frame();
        // Takes both velocities in the first frame in which the left leg's joint is gone, before
        // gravity can turn the upward throw into a fall. Reading them after the run would show the
        // legs' later motion instead.
        if (leftFlies.LengthSquared() == 0 && grumbo->isJointDestroyedForPart(grumbo->leftLeg())) {
            leftFlies = grumbo->leftLeg()->GetLinearVelocity();
            rightFlies = grumbo->rightLeg()->GetLinearVelocity();
        }
    }, 50);
    for (QKSprite* leg : {leftLeg, rightLeg}) {
        const ShowTrack* t = miss.trackOf(leg);
        ASSERT_TRUE(t);
        // 0.3 s of waiting and 0.3 s of fading end at 0.6 s, well inside the 50 frames recorded,
        // so the last sample must be fully clear.
        const ShowTrack::Span fade = t->changeSpan(ShowTrack::opacityOf);
        EXPECT_NEAR(fade.start, miss.frameTime() + 0.3f, 2.5f * miss.frameTime()) << "after 0.3 s";
        EXPECT_NEAR(fade.duration(), 0.3f, 2.5f * miss.frameTime());
        EXPECT_EQ(t->last().opacity, 0);
    }
    EXPECT_LT(leftFlies.x, 0) << "the left leg flies off to the left";
    EXPECT_GT(rightFlies.x, 0) << "the right one to the right";
    EXPECT_GT(leftFlies.y, 0) << "and up";
    EXPECT_GT(rightFlies.y, 0);
    // One miss costs the legs and leaves the head as it was.
    EXPECT_EQ(grumbo->getSpriteForPart(grumbo->head())->opacity(), 255);
}
