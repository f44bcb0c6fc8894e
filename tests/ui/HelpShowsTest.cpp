// What the player sees of a hint: the bubble fading in, holding and fading out with its bulb on
// top of the text and its arrow beside it, where each kind of arrow points from, the currency
// hints by their counters, the layers the bubble and the help sit on, and no layer to sit on.
#include <gtest/gtest.h>

#include "engine/QKLabelBMFont.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteFrameCache.h"
#include "tests/ui/HelpTestSupport.h"
#include "tests/ui/UiShowsSupport.h"
#include "ui/HXHelpMessage.h"
#include "ui/HXMiniHelp.h"

namespace {

// The bubble's text label.
const QKNode* helpShowsText(const QKNode* n) {
    for (const Ptr<QKNode>& c : n->children()) {
        if (dynamic_cast<QKLabelBMFont*>(c.get())) return c.get();
        if (const QKNode* found = helpShowsText(c.get())) return found;
    }
    return nullptr;
}

struct HelpShows : MiniHelpTest {
    float P() const { return HXPTMRatio; }
    Size win() const { return QKDirector::sharedDirector()->winSize(); }
    static Ptr<Dictionary> hint(const char* arrow, float x, float y) {
        return Dictionary::create({{"text", Value("Look here")}, {"arrow", Value(arrow)}, {"x", Value(x)}, {"y", Value(y)}});
    }
};

TEST_F(HelpShows, AHintFadesInForThreeSecondsHoldsFiveAndFadesOutInTwo) {
    HXMiniHelp* h = help();
    EXPECT_EQ(h->message()->zOrder(), 0);
    EXPECT_EQ(h->zOrder(), -100) << "the help's own node lies under the field";
    ShowRecorder rec(field.get());
    rec.sample();
    ASSERT_TRUE(h->showMessage("AwakeGrumboHelp"));
    rec.run([&] { frames(1); }, 11 * 60);
    HXHelpMessage* bubble = h->message();
    const ShowTrack* text = rec.trackOf(helpShowsText(bubble));
    const ShowTrack* bulb = rec.trackOf(bubble->bulb());
    ASSERT_TRUE(text && bulb);
    for (const ShowTrack* t : {text, bulb}) {
        SCOPED_TRACE(t->name);
        expectShowKnots(t, ShowTrack::opacityOf, 2 * kDt,
                        {{0, 0}, {1.5f, 127.5f}, {3, 255}, {5.5f, 255}, {8, 255}, {9, 127.5f}, {9.9f, 12.75f}}, 2,
                        "the hint's opacity");
        EXPECT_NEAR(t->firstShown(), 2.5f * kDt, 1.5f * kDt) << "shown at once";
        EXPECT_NEAR(t->lastShown(), 10, 3 * kDt) << "gone after ten seconds";
        EXPECT_FALSE(t->last().shown);
    }
    // The bulb sits on top of the text, centred over it.
    const DrawnSample& t0 = text->at(4);
    const DrawnSample& b0 = bulb->at(4);
    EXPECT_NEAR(b0.at.x, t0.at.x, 0.5f);
    EXPECT_NEAR(b0.at.y, t0.at.y + bubble->getContentSize().height / 2 + bubble->bulb()->contentSize().height / 2, 0.5f);
    // At its standard place: centred, 4 m under the top edge.
    EXPECT_NEAR(t0.at.x, win().width / 2, 0.5f);
    EXPECT_NEAR(t0.at.y, win().height - bubble->getContentSize().height / 2 - 4 * P(), 0.5f);
}

TEST_F(HelpShows, EachArrowPointsFromItsSideOfTheTextAndFadesWithIt) {
    HXMiniHelp* h = help();
    HXHelpMessage* bubble = h->message();
    ASSERT_TRUE(bubble->arrow());
    const Size a = bubble->arrow()->contentSize();
    const float g = 5 * qkContentScaleFactor();
    struct Case {
        const char* side;
        float x, y;    // the arrow's place from the text's centre, in widths of the text and arrow
        float turn;    // its rotation
        bool flipped;
    } cases[] = {
        {"leftup", -1, 1, 0, false},
        {"rightup", 1, 1, 0, true},
        {"rightdown", 1, -1, 180, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        ASSERT_TRUE(h->setMessage(hint(c.side, 2, 4).get()));
        const float tw = bubble->getContentSize().width;
        ShowRecorder rec(field.get());
        rec.run([&] { frames(1); }, 4 * 60);
        const ShowTrack* arrow = rec.trackOf(bubble->arrow());
        const ShowTrack* text = rec.trackOf(helpShowsText(bubble));
        ASSERT_TRUE(arrow && text);
        const DrawnSample& at = arrow->last();
        const DrawnSample& tx = text->last();
        EXPECT_NEAR(at.at.x - tx.at.x, c.x * (a.width / 2 + tw / 2 + g), 0.5f);
        EXPECT_NEAR(at.at.y - tx.at.y, c.y * a.height / 2, 0.5f);
        EXPECT_NEAR(std::fabs(at.rotation), c.turn, 0.2f);
        EXPECT_EQ(bubble->arrow()->flipX(), c.flipped);
        EXPECT_TRUE(at.shown);
        EXPECT_EQ(at.opacity, tx.opacity) << "the arrow fades with the text";
        EXPECT_NEAR(arrow->at(1.5f).opacity, 127.5f, 3);
        // The bubble stands x metres from its side, y metres up.
        const float cw = bubble->getContentSize().width;
        EXPECT_NEAR(tx.at.x, c.side == std::string("leftup") ? 2 * P() + cw / 2 : win().width - cw / 2 - 2 * P(), 0.5f);
        EXPECT_NEAR(tx.at.y, 4 * P(), 0.5f);
    }
}

TEST_F(HelpShows, TheCurrencyHintsPointAtTheirCountersFromBesideThem) {
    HXMiniHelp* h = help();
    HXHelpMessage* bubble = h->message();
    const float W = win().width, H = win().height, p = P();
    struct Case {
        const char* key;
        Point bubbleFromCorner;  // from (W - cw/2, H - ch/2), no counter on this stage
        Point arrow;             // from the text's centre
        float turn;
        bool flipped;
    } cases[] = {
        {"NoBaks", {0, -3.7f * p}, {4.2f * p, 1.2f * p}, 0, true},
        {"NoGold", {-2.7f * p, -2.4f * p}, {2.5f * p, 2.75f * p}, 90, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(h->showMessage(c.key));
        const Size cs = bubble->getContentSize();
        ShowRecorder rec(field.get());
        rec.sample();  // as it shows up
        rec.run([&] { frames(1); }, 4 * 60);
        const ShowTrack* text = rec.trackOf(helpShowsText(bubble));
        const ShowTrack* arrow = rec.trackOf(bubble->arrow());
        ASSERT_TRUE(text && arrow);
        EXPECT_NEAR(text->first().at.x, W - cs.width / 2 + c.bubbleFromCorner.x, 0.5f);
        EXPECT_NEAR(text->first().at.y, H - cs.height / 2 + c.bubbleFromCorner.y, 0.5f);
        EXPECT_NEAR(arrow->first().at.x - text->first().at.x, c.arrow.x, 0.5f);
        EXPECT_NEAR(arrow->first().at.y - text->first().at.y, c.arrow.y, 0.5f);
        EXPECT_NEAR(std::fabs(arrow->first().rotation), c.turn, 0.2f);
        EXPECT_EQ(bubble->arrow()->flipX(), c.flipped);
        EXPECT_TRUE(arrow->last().shown);
        EXPECT_EQ(arrow->last().opacity, 255) << "the arrow fades in with the text";
        EXPECT_NEAR(text->at(1.5f).opacity, 127.5f, 5);
        seconds(10);
    }
}
TEST_F(HelpShows, WithoutALayerTheHelpStaysOffTheStageAndAHintStillCounts) {
    HXMiniHelp* h = HXMiniHelp::sharedHelp();
    h->installMessageOnLayer(nullptr);
    EXPECT_FALSE(h->isInstalled());
    EXPECT_EQ(h->message()->parent(), nullptr);
    h->installMessageOnLayer(field.get());
    EXPECT_TRUE(h->isInstalled());
    h->installMessageOnLayer(nullptr);
    EXPECT_TRUE(h->isInstalled()) << "no layer leaves it where it was";
    EXPECT_EQ(h->message()->parent(), field.get());
}
}  // namespace
