// The wardrobe's dress and undress animations as the player watches them after a tap on a
// piece's cell: for each kind of piece, where its picture starts on the part, how it grows,
// slides and tips (when each change starts, how long it takes, where it ends), the node's z
// and place on its body, when the picture goes; the shirt's sweep and mask; the pieces above
// that keep covering a new one; the sparkle of a costume; the part stubs' z.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/CNodeBinder.h"
#include "engine/QKParticleSystem.h"
#include "items/framework/HXMaskedSprite.h"
#include "platform/Clock.h"
#include "platform/StateDump.h"
#include "platform/UserDefaults.h"
#include "tests/wardrobe/WardrobeTestSupport.h"
#include "tests/support/ShowRecorder.h"
#include "ui/HXMenuItemCell.h"
#include "ui/HXMenuItemPrice.h"
#include "wardrobe/HXWardrobeAnimationNode.h"
#include "wardrobe/HXWardrobeLoader.h"
#include "wardrobe/HXWardrobeMenu.h"
#include "ui/HXTabBarNode.h"
#include "engine/QKScrollView.h"
#include "engine/QKMenu.h"

namespace {
// The film runs four samples a frame: the dress animations' steps last a few hundredths of a second.
constexpr float kWardrobeShowTick = 1.0f / 240;

// Readings of a picture on its animation node: its anchor's place in the node's axes, its scale
// and its turn (degrees clockwise) against the node's.
enum WardrobeShowReading { kWardrobeX, kWardrobeY, kWardrobeScaleX, kWardrobeScaleY, kWardrobeTurn };
const char* wardrobeShowReadingName(WardrobeShowReading r) {
    static const char* names[] = {"x", "y", "scaleX", "scaleY", "turn"};
    return names[r];
}

// One change of a picture: a reading that starts changing at `start` seconds after the tap,
// takes `duration` and ends at `end`; `duration` < 0 states the reading at the first frame.
struct WardrobeShowMove {
    const char* part;  // the part key of the node
    WardrobeShowReading reading;
    float start, duration, end;
};

Point wardrobeShowTurned(Point v, float degreesClockwise) {
    const float a = degreesClockwise * 3.14159265f / 180;  // undo a clockwise turn
    return Point(v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a));
}
}  // namespace

struct WardrobeShowsTest : WardrobeStageTest {
    std::unique_ptr<ShowRecorder> rec;

    void TearDown() override {
        rec.reset();
        WardrobeStageTest::TearDown();
    }
    // A tap on the piece's cell, as the wardrobe menu hands it on (the piece bought).
    void tap(const std::string& id) {
        Ptr<HXMenuItemCell> cell = HXMenuItemCell::cellWithItemDefCategoryKey(def(id), Value(0u));
        ASSERT_TRUE(cell) << id;
        cell->setIsItemLocked(false);
        EXPECT_TRUE(loader->loadWardrobeItemForCell(cell.get()));
    }
    // Starts filming the game layer; `run` plays the engine's timers (and samples, once filming).
    void film() { rec = std::make_unique<ShowRecorder>(layer.get(), kWardrobeShowTick); }
    void run(float seconds, const std::function<void()>& each = nullptr) {
        const int n = static_cast<int>(std::lround(seconds / kWardrobeShowTick));
        for (int i = 0; i < n; ++i) {
            clock->advance(kWardrobeShowTick);
            QKScheduler::sharedScheduler()->tick(kWardrobeShowTick);
            scheduler->tick(kWardrobeShowTick);
            if (rec) rec->sample();
            if (each) each();
        }
    }
    HXWardrobeAnimationNode* nodeFor(const std::string& part) {
        for (const Ptr<HXWardrobeAnimationNode>& n : loader->animationNodes())
            if (n->partKey() == part) return n.get();
        return nullptr;
    }
    // A reading of a picture's track against its node's track, frame by frame.
    static std::function<float(const DrawnSample&)> reading(const ShowTrack* node, WardrobeShowReading r) {
        return [node, r](const DrawnSample& s) -> float {
            const DrawnSample& n = node->at(s.time);
            const Point v = wardrobeShowTurned(Point(s.at.x - n.at.x, s.at.y - n.at.y), n.rotation);
            switch (r) {
                case kWardrobeX: return v.x;
                case kWardrobeY: return v.y;
                case kWardrobeScaleX: return s.scaleX / n.scaleX;
                case kWardrobeScaleY: return s.scaleY / n.scaleY;
                case kWardrobeTurn: return s.rotation - n.rotation;
            }
            return 0;
        };
    }
    // Checks each change against the film: a change's window reaches halfway to its neighbours
    // of the same part and reading. An action started between frames takes its first step a
    // frame later: the windows lie a frame later too.
    void expectMoves(const std::map<std::string, std::pair<const ShowTrack*, const ShowTrack*>>& tracks,
                     const std::vector<WardrobeShowMove>& moves, float last) {
        const float tick = kWardrobeShowTick;
        for (size_t i = 0; i < moves.size(); ++i) {
            const WardrobeShowMove& m = moves[i];
            SCOPED_TRACE(std::string(m.part) + " " + wardrobeShowReadingName(m.reading) + " from " + std::to_string(m.start));
            auto it = tracks.find(m.part);
            ASSERT_TRUE(it != tracks.end());
            const ShowTrack* picture = it->second.first;
            const auto value = reading(it->second.second, m.reading);
            const float tolerance = m.reading <= kWardrobeY ? 0.3f : m.reading == kWardrobeTurn ? 0.1f : 0.005f;
            if (m.duration < 0) {
                EXPECT_NEAR(value(picture->first()), m.end, tolerance) << "at the first frame";
                continue;
            }
            float from = 0, to = last;
            for (size_t k = 0; k < moves.size(); ++k) {
                const WardrobeShowMove& o = moves[k];
                if (k == i || o.duration < 0 || std::string(o.part) != m.part || o.reading != m.reading) continue;
                if (o.start + o.duration <= m.start + 1e-4f) from = std::max(from, (o.start + o.duration + m.start) / 2);
                else if (o.start >= m.start + m.duration - 1e-4f) to = std::min(to, (m.start + m.duration + o.start) / 2);
            }
            const float epsilon = m.reading <= kWardrobeY || m.reading == kWardrobeTurn ? 1e-3f : 1e-5f;  // above rounding
            const ShowTrack::Span span = picture->changeSpan(value, from + tick, to + tick, epsilon);
            ASSERT_TRUE(span.moved()) << "nothing changed between " << from << " and " << to;
            EXPECT_NEAR(span.start, m.start, 2.5f * tick);
            EXPECT_NEAR(span.duration(), m.duration, 2.5f * tick);
            // A picture that goes as its last change ends is last seen a frame short of its end.
            const float frameOfChange = std::fabs(m.end - value(picture->at(span.start))) * tick / m.duration;
            EXPECT_NEAR(value(picture->at(span.end)), m.end, tolerance + frameOfChange);
        }
    }
};

TEST_F(WardrobeShowsTest, EachKindOfPieceGrowsSlidesAndTipsOntoItsPartsThenIsDrawnThere) {
    const float P = HXPTMRatio;
    struct Kind {
        const char* id;
        std::vector<const char*> parts;
        std::vector<float> ends;  // when each part's picture goes, in the order of `parts`
        float wornAt;
        std::vector<WardrobeShowMove> moves;
    } kinds[] = {
        {"CapRed", {"Head"}, {0.28f}, 0.28f,
         {{"Head", kWardrobeX, 0, -1, 2.55f * P},
          {"Head", kWardrobeY, 0, -1, 0},
          {"Head", kWardrobeScaleX, 0, -1, 0},
          {"Head", kWardrobeScaleX, 0, 0.12f, 1},
          {"Head", kWardrobeX, 0, 0.06f, 1.275f * P},
          {"Head", kWardrobeX, 0.06f, 0.06f, 0},
          {"Head", kWardrobeY, 0, 0.06f, 1.275f * P},
          {"Head", kWardrobeY, 0.06f, 0.06f, 0},
          {"Head", kWardrobeTurn, 0.16f, 0.04f, -10},
          {"Head", kWardrobeTurn, 0.24f, 0.04f, 0}}},
        {"Bandana", {"Head"}, {0.256f}, 0.256f,
         {{"Head", kWardrobeX, 0, -1, 1.5f * P},
          {"Head", kWardrobeY, 0, -1, -1.5f * P},
          {"Head", kWardrobeScaleX, 0, -1, 0},
          {"Head", kWardrobeScaleX, 0, 0.136f, 1},
          {"Head", kWardrobeX, 0, 0.068f, 0.35f * P},
          {"Head", kWardrobeX, 0.068f, 0.068f, 0},
          {"Head", kWardrobeY, 0, 0.068f, -1.25f * P},
          {"Head", kWardrobeY, 0.068f, 0.068f, 0},
          {"Head", kWardrobeTurn, 0.176f, 0.04f, 10},
          {"Head", kWardrobeTurn, 0.216f, 0.04f, 0}}},
        {"HockeyMask", {"Head"}, {0.14f}, 0.14f,
         {{"Head", kWardrobeX, 0, -1, 0},
          {"Head", kWardrobeY, 0, -1, 0},
          {"Head", kWardrobeScaleX, 0, -1, 0},
          {"Head", kWardrobeScaleX, 0, 0.1f, 1.2f},
          {"Head", kWardrobeScaleX, 0.1f, 0.04f, 1}}},
        {"Gloves", {"LeftArm", "RightArm"}, {0.208f, 0.208f}, 0.208f,
         {{"LeftArm", kWardrobeX, 0, -1, 0},
          {"LeftArm", kWardrobeY, 0, -1, 0},
          {"LeftArm", kWardrobeScaleX, 0, -1, 0},
          {"LeftArm", kWardrobeScaleX, 0, 0.104f, 1.1f},
          {"LeftArm", kWardrobeScaleX, 0.104f, 0.104f, 1},
          {"RightArm", kWardrobeScaleY, 0, -1, 0},
          {"RightArm", kWardrobeScaleY, 0, 0.104f, 1.1f},
          {"RightArm", kWardrobeScaleY, 0.104f, 0.104f, 1}}},
        {"Sneakers", {"LeftLeg", "RightLeg"}, {0.408f, 0.192f}, 0.192f,
         {{"LeftLeg", kWardrobeScaleX, 0, -1, 0},
          {"LeftLeg", kWardrobeScaleX, 0, 0.104f, 1.3f},
          {"LeftLeg", kWardrobeScaleX, 0.104f, 0.104f, 1},
          {"RightLeg", kWardrobeScaleX, 0, -1, 0},
          {"RightLeg", kWardrobeScaleX, 0.064f, 0.064f, 1.15f},
          {"RightLeg", kWardrobeScaleX, 0.128f, 0.064f, 1},
          {"RightLeg", kWardrobeX, 0, -1, 0},
          {"RightLeg", kWardrobeY, 0, -1, 0}}},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.id);
        loader->clearWardrobeWithSaving(true);
        film();
        tap(k.id);
        std::map<std::string, std::pair<const ShowTrack*, const ShowTrack*>> tracks;
        std::map<std::string, std::pair<Ptr<QKNode>, Ptr<QKNode>>> nodes;  // held, so that their tracks stay theirs
        for (const char* part : k.parts) {
            HXWardrobeAnimationNode* node = nodeFor(part);
            ASSERT_TRUE(node) << part;
            ASSERT_FALSE(node->children().empty());
            nodes[part] = {node->children()[0], Ptr<QKNode>(node)};
        }
        EXPECT_EQ(loader->animationNodes().size(), k.parts.size()) << "a node for each part";
        float wornAt = -1;
        run(0.45f, [&] {
            if (wornAt < 0 && loader->currentWardrobe()->count() > 0) wornAt = rec->now();
        });
        EXPECT_NEAR(wornAt, k.wornAt, 2.5f * kWardrobeShowTick) << "only the animation shows it until then";
        EXPECT_EQ(loader->currentWardrobe()->count(), 1u) << "worn when its animation ends";
        for (const auto& [part, pair] : nodes) tracks[part] = {rec->trackOf(pair.first.get()), rec->trackOf(pair.second.get())};
        for (size_t i = 0; i < k.parts.size(); ++i) {
            SCOPED_TRACE(k.parts[i]);
            const ShowTrack* picture = tracks[k.parts[i]].first;
            const ShowTrack* node = tracks[k.parts[i]].second;
            ASSERT_TRUE(picture && node);
            // The node stands on the centre of its body, turned as the body, over the dressed pieces.
            b2Body* body = loader->grumboPartForKey(k.parts[i]);
            EXPECT_NEAR(node->first().at.x, body->GetPosition().x * P, 0.1f);
            EXPECT_NEAR(node->first().at.y, body->GetPosition().y * P, 0.1f);
            EXPECT_NEAR(node->first().rotation, -body->GetAngle() * 180 / 3.14159265f, 0.1f);
            EXPECT_EQ(node->first().z, 500);  // a dressing node
            EXPECT_EQ(node->first().z, 500);
            EXPECT_NEAR(picture->last().time, k.ends[i], 2.5f * kWardrobeShowTick) << "the picture goes when its part's animation ends";
        }
        expectMoves(tracks, k.moves, 0.45f);
    }
}

TEST_F(WardrobeShowsTest, AShirtSweepsDownUnderItsMaskAndIsDrawnAfterThreeTenths) {
    const float P = HXPTMRatio;
    film();
    tap("StripedShirt");
    Ptr<HXWardrobeAnimationNode> node(nodeFor("Body"));  // held, so that its track stays its own
    ASSERT_TRUE(node);
    Ptr<HXMaskedSprite> shirt(node->maskedSprite());
    ASSERT_TRUE(shirt && shirt->maskBinder() && shirt->mask());
    Ptr<HXMaskedSprite> fx;
    for (const Ptr<QKNode>& c : shirt->children())
        if (auto* m = dynamic_cast<HXMaskedSprite*>(c.get())) fx = Ptr<HXMaskedSprite>(m);
    ASSERT_TRUE(fx) << "the sweep";
    EXPECT_EQ(fx->zOrder(), 5);
    EXPECT_EQ(fx->mask(), shirt.get()) << "the sweep shows only over the shirt";
    EXPECT_EQ(shirt->maskBinder()->body(), grumbo->body());
    // The mask slides from 0.5 m above the trunk's centre to 1 m below in 0.2 s, a step each frame.
    std::vector<float> maskY;
    CBodyNodeBinder* maskBinder = shirt->maskBinder();
    maskY.push_back(maskBinder->localOffset().y);
    run(0.4f, [&] {
        if (loader->animationNodes().empty()) return;
        maskY.push_back(maskBinder->localOffset().y);
    });
    EXPECT_FLOAT_EQ(maskY.front(), 0.5f);
    EXPECT_FLOAT_EQ(maskY.back(), -1);
    int steps = 0;
    float arrived = -1;
    for (size_t i = 1; i < maskY.size(); ++i) {
        if (maskY[i] != maskY[i - 1]) ++steps;
        if (arrived < 0 && maskY[i] == -1) arrived = static_cast<float>(i) * kWardrobeShowTick;
    }
    EXPECT_NEAR(arrived, 0.2f, 1.0f / 60 + kWardrobeShowTick);
    EXPECT_NEAR(steps, 12, 1) << "one step each frame of a sixtieth";

    const ShowTrack* sweep = rec->trackOf(fx.get());
    const ShowTrack* body = rec->trackOf(node.get());
    ASSERT_TRUE(sweep && body);
    // The sweep starts 0.7 m above the shirt's middle with no height, and in 0.3 s comes down 1.8 m.
    expectMoves({{"Body", {sweep, body}}},
                {{"Body", kWardrobeX, 0, -1, 0},
                 {"Body", kWardrobeY, 0, -1, 0.7f * P},
                 {"Body", kWardrobeScaleY, 0, -1, 0},
                 {"Body", kWardrobeScaleY, 0, 0.2f, 1},
                 {"Body", kWardrobeScaleX, 0, -1, 1},
                 {"Body", kWardrobeY, 0, 0.3f, -1.1f * P}},
                0.4f);
    EXPECT_NEAR(rec->trackOf(shirt.get())->last().time, 0.3f, 2.5f * kWardrobeShowTick) << "the shirt's picture goes";
    EXPECT_EQ(loader->currentWardrobe()->count(), 1u);
}

TEST_F(WardrobeShowsTest, TakingPiecesOffSwellsAndShrinksThemAboutTheirAnchors) {
    loader->addWardrobeItemRedraw(def("CapRed"), true);
    loader->addWardrobeItemRedraw(def("Bandana"), true);
    struct Off {
        const char* id;
        Point anchor;  // the piece's anchor for its growing and shrinking
    } offs[] = {{"CapRed", {0.5f, 0.5f}}, {"Bandana", {0.5f, 0.2f}}};
    for (const Off& o : offs) {
        SCOPED_TRACE(o.id);
        film();
        tap(o.id);
        Ptr<HXWardrobeAnimationNode> node(nodeFor("Head"));  // held, so that the tracks stay theirs
        ASSERT_TRUE(node);
        EXPECT_EQ(node->kind(), "undress");
        Ptr<QKNode> picture = node->children()[0];
        const Size size = picture->contentSize();
        run(0.4f);
        const ShowTrack* track = rec->trackOf(picture.get());
        const ShowTrack* carrier = rec->trackOf(node.get());
        ASSERT_TRUE(track && carrier);
        EXPECT_EQ(carrier->first().z, 400) << "under the dress animations";
        // Its anchor stays where the picture's middle sits on the node.
        const Point offset((o.anchor.x - 0.5f) * size.width, (o.anchor.y - 0.5f) * size.height);
        expectMoves({{"Head", {track, carrier}}},
                    {{"Head", kWardrobeScaleX, 0, -1, 1},
                     {"Head", kWardrobeX, 0, -1, offset.x},
                     {"Head", kWardrobeY, 0, -1, offset.y},
                     {"Head", kWardrobeScaleX, 0, 0.13f, 1.2f},
                     {"Head", kWardrobeScaleX, 0.13f, 0.13f, 0}},
                    0.4f);
        EXPECT_NEAR(track->last().time, 0.26f, 2.5f * kWardrobeShowTick);
        EXPECT_TRUE(loader->animationNodes().empty());
    }
    EXPECT_EQ(loader->currentWardrobe()->count(), 0u);
}

TEST_F(WardrobeShowsTest, PiecesWornAboveANewOneKeepCoveringItWhileItAnimates) {
    struct Case {
        std::vector<const char*> worn;
        const char* put;
        const char* part;
        std::vector<int> covers;  // the z of each piece's picture drawn over the new one
    } cases[] = {
        {{"CapRed"}, "Bandana", "Head", {3}},            // the cap (3) over the bandana (2)
        {{"Bandana"}, "CapRed", "Head", {}},             // the bandana lies below the cap
        {{"StripedShirt"}, "Gloves", "LeftArm", {}},     // nothing worn on the arm
        {{"Gloves", "Bandana"}, "Sneakers", "RightLeg", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.put);
        loader->clearWardrobeWithSaving(true);
        for (const char* id : c.worn) loader->addWardrobeItemRedraw(def(id), true);
        film();
        tap(c.put);
        HXWardrobeAnimationNode* node = nodeFor(c.part);
        ASSERT_TRUE(node);
        ASSERT_EQ(node->children().size(), 1 + c.covers.size());
        run(kWardrobeShowTick);
        for (size_t i = 0; i < c.covers.size(); ++i) {
            QKNode* cover = node->children()[i + 1].get();
            const DrawnSample& s = rec->trackOf(cover)->first();
            EXPECT_EQ(s.z, c.covers[i]);
            EXPECT_GT(s.z, node->children()[0]->zOrder()) << "drawn over the new piece";
            EXPECT_NEAR(s.at.x, rec->trackOf(node)->first().at.x, 0.01f) << "on the node's centre";
            EXPECT_NEAR(s.at.y, rec->trackOf(node)->first().at.y, 0.01f);
            EXPECT_TRUE(s.shown);
        }
        run(0.5f);
    }
}

TEST_F(WardrobeShowsTest, ACostumeSparklesAMetreUpTheTrunkForSevenTenths) {
    film();
    tap("PirateCostume");
    QKParticleSystem* sparkle = loader->systemWardrobe();
    ASSERT_TRUE(sparkle);
    std::vector<bool> active;
    run(1.0f, [&] { active.push_back(sparkle->active()); });
    const ShowTrack* t = rec->trackOf(sparkle);
    ASSERT_TRUE(t);
    const b2Vec2 up = grumbo->body()->GetWorldPoint(b2Vec2(0, 1));
    EXPECT_NEAR(t->first().at.x, up.x * HXPTMRatio, 1);
    EXPECT_NEAR(t->first().at.y, up.y * HXPTMRatio, 1) << "drawn on the whole point";
    EXPECT_EQ(t->first().z, 700) << "over the dress animations";
    ASSERT_FALSE(active.empty());
    EXPECT_TRUE(active.front());
    float stopped = -1;
    for (size_t i = 0; i < active.size() && stopped < 0; ++i)
        if (!active[i]) stopped = static_cast<float>(i + 1) * kWardrobeShowTick;
    EXPECT_NEAR(stopped, 0.7f, 2.5f * kWardrobeShowTick);
}

TEST_F(WardrobeShowsTest, ThePartStubsWaitHiddenTheHeadsOverTheRest) {
    // Each stub rides its part of the doll (place and turn), hidden, with its pictures in order.
    const struct {
        const char* key;
        int z;
        std::vector<std::string> pictures;  // bottom to top
    } stubs[] = {{"Head", 750, {"Grumbo_Head_Placeholder.png"}},
                 {"LeftArm", 6, {"Grumbo_Hand_L.png", "Grumbo_L_Arm_Placeholder.png"}},
                 {"RightArm", 6, {"Grumbo_Hand_R.png", "Grumbo_R_Arm_Placeholder.png"}},
                 {"LeftLeg", 6, {"Grumbo_L_Leg_Placeholder.png"}},
                 {"RightLeg", 6, {"Grumbo_R_Leg_Placeholder.png"}}};
    for (const auto& s : stubs) {
        SCOPED_TRACE(s.key);
        QKNode* stub = loader->partStub(s.key);
        ASSERT_TRUE(stub);
        EXPECT_EQ(stub->zOrder(), s.z);
        EXPECT_FALSE(stub->visible());
        ASSERT_EQ(stub->children().size(), s.pictures.size());
        for (size_t i = 0; i < s.pictures.size(); ++i) {
            EXPECT_EQ(stub->children()[i]->zOrder(), static_cast<int>(i));
            EXPECT_TRUE(showsFrame(dynamic_cast<QKSprite*>(stub->children()[i].get()), s.pictures[i])) << s.pictures[i];
        }
        b2Body* body = loader->grumboPartForKey(s.key);
        EXPECT_NEAR(stub->position().x, body->GetPosition().x * HXPTMRatio, 0.1f);
        EXPECT_NEAR(stub->position().y, body->GetPosition().y * HXPTMRatio, 0.1f);
        EXPECT_NEAR(stub->rotation(), -body->GetAngle() * 180 / 3.14159265f, 0.1f);
    }
    EXPECT_FALSE(loader->partStub("Body"));
}

TEST_F(WardrobeShowsTest, TheMenuPageShowsItsArrowsButtonAndCellsInPlaceAndTakesTapsATenthApart) {
    const float P = HXPTMRatio;
    for (const char* sheet : {"NotepadPages", "WardrobeCells"})
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName(std::string(sheet) + ".plist",
                                                                               std::string(sheet) + ".png");
    Ptr<HXWardrobeMenu> menu = HXWardrobeMenu::node();
    ASSERT_TRUE(menu && menu->scrollView() && menu->clearMenu());
    ShowRecorder look(menu.get());
    look.sample();
    // The scrolling area, its indicator in the notepad's brown.
    QKScrollView* scroll = menu->scrollView();
    EXPECT_EQ(scroll->position(), Point(2.6f * P, 6.5f * P));
    EXPECT_NEAR(scroll->contentSize().width, 12 * P, 0.01f);
    EXPECT_NEAR(scroll->contentSize().height, 15.43f * P, 0.01f);
    EXPECT_TRUE(scroll->enableYScroll());
    const qkColor3B brown = scroll->rewinderColor();
    EXPECT_EQ(std::vector<int>({brown.r, brown.g, brown.b}), std::vector<int>({140, 110, 90}));
    // The two arrows, the lower one upside down, and the clear button, over the cells.
    const std::vector<const ShowTrack*> arrows = look.tracks("SCROLL_arrow.png");
    ASSERT_EQ(arrows.size(), 2u);
    const Point arrowAt[2] = {{15.2f * P, 20 * P}, {15.2f * P, 9.2f * P}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(arrows[i]->first().at.x, arrowAt[i].x, 0.01f);
        EXPECT_NEAR(arrows[i]->first().at.y, arrowAt[i].y, 0.01f);
        EXPECT_EQ(arrows[i]->first().z, 88);
        EXPECT_EQ(dynamic_cast<QKSprite*>(arrows[i]->node.get())->flipY(), i == 1);
    }
    EXPECT_EQ(menu->clearMenu()->position(), HXTabBarNode::standardWardrobeMenuPosition());
    EXPECT_EQ(menu->clearMenu()->zOrder(), 88);
    ASSERT_TRUE(look.track("Clean.png"));
    EXPECT_TRUE(look.track("Clean.png")->first().shown);
    // Each cell's picture on its place, its price (if it has one) 3.9 m below.
    ASSERT_GE(menu->cells().size(), 4u);
    int prices = 0;
    for (const Ptr<HXMenuItemCell>& cell : menu->cells()) {
        const DrawnSample& c = look.trackOf(cell.get())->first();
        ASSERT_TRUE(cell->image());
        const DrawnSample& image = look.trackOf(cell->image())->first();
        EXPECT_NEAR(image.at.x, c.at.x, 0.01f);
        EXPECT_NEAR(image.at.y, c.at.y, 0.01f);
        if (!cell->price()) continue;
        ++prices;
        const DrawnSample& price = look.trackOf(cell->price())->first();
        EXPECT_NEAR(price.at.x, c.at.x, 0.75f);  // drawn on a whole point
        EXPECT_NEAR(price.at.y, c.at.y - 3.9f * P, 0.75f);
    }
    EXPECT_GT(prices, 0);
    // A tap no more than a tenth of a second after the last one taken is ignored; one just
    // past it is taken. (The clock runs from round numbers so that the tenth is exact.)
    clock->set(0);
    clock->setWallTime(0.25);
    Ptr<HXWardrobeMenu> timed = HXWardrobeMenu::node();
    for (const Ptr<HXMenuItemCell>& cell : timed->cells()) cell->setIsItemLocked(false);
    clock->advance(1);
    timed->scrollViewTapAtPosition(timed->scrollView(), Point(3 * P, 12 * P));
    EXPECT_EQ(loader->lastItemID(), timed->cells()[0]->itemID());
    clock->advance(static_cast<double>(0.1f));  // a tenth, as the game's float holds it
    timed->scrollViewTapAtPosition(timed->scrollView(), Point(9 * P, 12 * P));
    EXPECT_EQ(loader->lastItemID(), timed->cells()[0]->itemID()) << "a tenth after: ignored";
    clock->advance(0.001);
    timed->scrollViewTapAtPosition(timed->scrollView(), Point(9 * P, 12 * P));
    EXPECT_EQ(loader->lastItemID(), timed->cells()[1]->itemID()) << "just past a tenth: taken";
    Rect rect;
    EXPECT_TRUE(menu->scrollViewGetRectForChild(scroll, menu->cells()[3].get(), rect));
    EXPECT_EQ(rect, HXWardrobeMenu::tapRectForPosition(Point(9 * P, 15.4998f * P - 5.1666f * P)));
    EXPECT_NEAR(rect.size.width, 5.5f * P, 0.01f);
    EXPECT_NEAR(rect.size.height, 5.1666f * P, 0.01f);
    EXPECT_NEAR(rect.origin.x, 9 * P - 2.75f * P, 0.01f);
    EXPECT_NEAR(rect.origin.y, 15.4998f * P - 2 * 5.1666f * P, 0.01f);
}

TEST_F(WardrobeShowsTest, TheDumpTellsEachRunningAnimationItsPartPieceAndLooks) {
    tap("Sneakers");
    tap("StripedShirt");
    nlohmann::json nodes = StateDump::collect()["wardrobe"]["nodes"];
    ASSERT_EQ(nodes.size(), 3u) << nodes.dump();
    std::map<std::string, nlohmann::json> byPart;
    for (const auto& n : nodes) byPart[n["part"].get<std::string>()] = n;
    struct Row {
        const char* part;
        const char* piece;
        const char* kind;
        bool carries, masked;
    } rows[] = {{"LeftLeg", "", "SneakersAnimation", false, false},
                {"RightLeg", "Sneakers", "SneakersAnimation", true, false},
                {"Body", "StripedShirt", "ShirtAnimation", true, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.part);
        ASSERT_TRUE(byPart.count(r.part));
        const nlohmann::json& n = byPart[r.part];
        EXPECT_EQ(n["piece"], r.piece);
        EXPECT_EQ(n["kind"], r.kind);
        EXPECT_EQ(n["z"], 500);
        EXPECT_EQ(n["carriesPiece"], r.carries);
        EXPECT_EQ(n["bound"], true);
        EXPECT_EQ(n["masked"], r.masked);
    }
    run(0.5f);
    EXPECT_TRUE(StateDump::collect()["wardrobe"]["nodes"].empty());
}

TEST_F(WardrobeShowsTest, WhatIsMissingIsPassedOverAndTheWornPiecesStay) {
    loader->addWardrobeItemRedraw(def("Gloves"), true);
    auto bare = Dictionary::create();  // a piece with no parts to show
    bare->setObjectForKey(Value("Bare"), "itemID");
    Ptr<HXWardrobeMenu> menu = HXWardrobeMenu::node();
    Rect rect;
    const struct {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"a tap with no cell", [&] { EXPECT_FALSE(loader->loadWardrobeItemForCell(nullptr)); }},
        {"no piece to put on", [&] { loader->applyAnimationForItemDef(nullptr); }},
        {"no piece to wear", [&] { loader->addWardrobeItemRedraw(nullptr, true); }},
        {"a piece with no parts put on", [&] { loader->applyAnimationForItemDef(bare.get()); }},
        {"a piece with no parts redrawn", [&] { loader->redrawWardrobeElementsForItem(bare.get()); }},
        {"a piece with no parts taken off", [&] { loader->applyRemoveAnimationForItems({bare}); }},
        {"no node to stop", [&] { loader->removeAnimationNode(nullptr); }},
        {"no child to measure", [&] { EXPECT_FALSE(menu->scrollViewGetRectForChild(menu->scrollView(), nullptr, rect)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        EXPECT_TRUE(loader->animationNodes().empty()) << "nothing animates";
        ASSERT_EQ(loader->currentWardrobe()->count(), 1u);
        EXPECT_EQ(loader->currentWardrobe()->at(0).asString(), "Gloves") << "the worn piece stays";
    }
}

// The wardrobe made with no stage under it (no game layer, no doll): nothing to hang its
// animations on.
struct WardrobeOffStageTest : StageTest {
    TempDir data{"grumbo-wardrobe-off-stage"};
    void SetUp() override {
        UserDefaults::setDataDirectory(data.path());
        openView(GRUMBO_RESOURCES);
    }
    void TearDown() override {
        HXWardrobeLoader::purgeLoader();
        closeStage();
    }
};

TEST_F(WardrobeOffStageTest, WithNoStageNothingAnimatesAndTheWornListStillKeeps) {
    HXWardrobeLoader* loader = HXWardrobeLoader::sharedLoader();
    loader->initPartStubs();
    EXPECT_FALSE(loader->partStub("Head")) << "no stubs without a doll";
    auto def = [&](const char* id) { return loader->getItemDefinitionForItemID(id); };
    for (const char* id : {"CapRed", "Bandana", "HockeyMask", "Gloves", "Sneakers", "StripedShirt", "PirateCostume"}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(def(id));
        loader->applyAnimationForItemDef(def(id));
        EXPECT_TRUE(loader->animationNodes().empty());
    }
    loader->addWardrobeItemRedraw(def("Gloves"), true);
    EXPECT_EQ(loader->currentWardrobe()->count(), 1u) << "worn, with nothing to draw it on";
    loader->applyAnimationForItemDef(def("Gloves"));
    EXPECT_TRUE(loader->animationNodes().empty()) << "no undress to show";
    EXPECT_EQ(loader->currentWardrobe()->count(), 0u) << "but taken off";
    const unsigned sparkles = loader->wardrobeEffectsCount();
    loader->startWardrobeEffect();
    EXPECT_EQ(loader->wardrobeEffectsCount(), sparkles + 1);
    EXPECT_FALSE(loader->effectIsBound()) << "no trunk to sparkle on";
}
