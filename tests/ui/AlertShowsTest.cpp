// What the player sees of the pop-ups: each kind waiting a tenth of a second above the screen,
// dropping in with its bounce and lifting away along its path, its parts in their layers and
// places, the sibling edition's pulsing badge, the costume offer's price, and the not-enough-money
// pop-up's buttons, badges and the second badge's swing.
#include <gtest/gtest.h>

#include <functional>

#include "engine/QKLabelAtlas.h"
#include "engine/QKMenu.h"
#include "engine/QKMenuItemSprite.h"
#include "engine/QKSprite.h"
#include "platform/MainQueue.h"
#include "platform/Reachability.h"
#include "tests/ui/CellTestSupport.h"
#include "tests/ui/UiShowsSupport.h"
#include "ui/HXAlertBuyCostumeParts.h"
#include "ui/HXAlertView.h"
#include "ui/HXBloodVesionUpdateAd.h"
#include "ui/HXNoMoneyAlert.h"

namespace {

// Steps pop-ups frame by frame on a headless scene and compares what was drawn with expected
// values at given times. A ShowRecorder is set up first, the pop-up goes on stage, and record()
// advances the frames while a track of each node builds up. A track's changeSpan gives the moment
// a value first moved, and the knots are counted from that moment rather than from the start of
// the recording. The tests of layout instead wait a second, until the drop is over, and then
// measure places and z orders.
struct AlertShows : CellTest {
    float P() const { return HXPTMRatio; }
    float s() const { return qkContentScaleFactor(); }
    Size win() const { return QKDirector::sharedDirector()->winSize(); }
    // Adding a half before the cast rounds to the nearest frame, so a product a hair under a whole
    // number loses none: 0.6 s gives 36 frames, 2 s gives 120.
    void record(ShowRecorder& rec, float seconds) { rec.run([&] { frames(1); }, static_cast<int>(seconds * 60 + 0.5f)); }
    // The network status, the store and the drained main queue come first, so the pop-up is built
    // only after the work queued by the load has run. It is handed the scene as its parent, so
    // callers do not add it themselves. A refused init gives null, which callers must check.
    Ptr<HXNoMoneyAlert> noMoney(int bucks, int gold) {
        Reachability::setStatusOverride(Reachability::Status::ReachableViaWiFi);
        InAppPurchaseManager::sharedManager()->loadStore();
        MainQueue::drain();
        Ptr<HXNoMoneyAlert> alert = make<HXNoMoneyAlert>();
        if (!alert->initWithBucksCountCoinsCountParent(bucks, gold, scene.get())) return nullptr;
        return alert;
    }
};

// The drop in: up by `over` in 0.04 s, an eased fall (rate 2) to `over` below in 0.2 s, a bounce
// to `bounce` in 0.1 s, rest in 0.2 s; times from the show's start.
void alertShowsExpectDrop(const ShowTrack* t, float start, float initial, float over, float bounce) {
    // The pop-up first hops above its starting height, and the fall is measured from there. At
    // half of the fall the rate 2 ease has covered 0.5 squared, a quarter of the way. With initial
    // 300 and over 12, the fall runs from 312 to -12, a distance of 324, so the knot at 0.14 s is
    // 312 - 81 = 231.
    const float fallFrom = initial + over;
    // The last knot, at 0.8 s, lies well after the landing and shows that the pop-up stays at 0.
    expectShowKnots(t, uiShowOriginY, start,
                    {{0, initial}, {0.04f, fallFrom}, {0.14f, fallFrom - 0.25f * (fallFrom + over)}, {0.24f, -over},
                     {0.34f, bounce}, {0.44f, bounce / 2}, {0.54f, 0}, {0.8f, 0}},
                    0.3f, "dropping in");
    // The four steps add up to 0.04 + 0.2 + 0.1 + 0.2 = 0.54 s. The tolerance is a frame and a
    // half at 60 frames a second.
    EXPECT_NEAR(t->changeSpan(uiShowOriginY).duration(), 0.54f, 1.5f / 60) << "dropping in";
}

TEST_F(AlertShows, EachPopUpWaitsATenthThenDropsInAndLiftsAway) {
    struct Case {
        const char* what;
        // Both builds the pop-up and puts it on the scene, so the loop can treat the three kinds
        // alike.
        std::function<Ptr<QKNode>()> make;
        float over, bounce;  // how far it overshoots and bounces back
        // The two alerts are dismissed directly, while the money pop-up leaves through a press of
        // its cancel item.
        std::function<void(QKNode*)> close;
    };
    const float p = P(), S = s();
    // In each row the bounce is 0.8 of the overshoot: 0.64 against 0.8, and 9.6 against 12. The
    // alerts measure theirs in world units times the ratio, the money pop-up in points times the
    // content scale.
    const Case cases[] = {
        {"alert", [&] {
             Ptr<HXAlertView> a = HXAlertView::alertWithName("GPElement");
             if (a) scene->addChildZ(a.get(), 500);
             return Ptr<QKNode>(a);
         }, 0.8f * p, 0.64f * p, [](QKNode* n) { static_cast<HXAlertView*>(n)->dismiss(); }},
        {"sibling advertisement", [&] {
             Ptr<HXAlertView> a = HXAlertView::alertWithName("BloodUpdateAd");
             if (a) scene->addChildZ(a.get(), 500);
             return Ptr<QKNode>(a);
         }, 0.8f * p, 0.64f * p, [](QKNode* n) { static_cast<HXAlertView*>(n)->dismiss(); }},
        {"not enough money", [&] { return Ptr<QKNode>(noMoney(300, 0)); }, 12 * S, 9.6f * S,
         [](QKNode* n) { static_cast<HXNoMoneyAlert*>(n)->storeButtonPressed(static_cast<HXNoMoneyAlert*>(n)->cancelMenuItem()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made before the pop-up, so that time zero is its arrival and the wait of a tenth of a
        // second can be measured.
        ShowRecorder rec(scene.get());
        Ptr<QKNode> alert = c.make();
        ASSERT_TRUE(alert);
        // Read before a frame has run, while the pop-up is still at its starting height. The lift
        // at the end is measured against the same value.
        const float initial = alert->position().y;
        record(rec, 1);
        const ShowTrack* t = rec.trackOf(alert.get());
        ASSERT_TRUE(t);
        const float start = t->changeSpan(uiShowOriginY).start;
        EXPECT_NEAR(start, 0.1f + kDt, 1.5f * kDt) << "it waits a tenth of a second";
        alertShowsExpectDrop(t, start, initial, c.over, c.bounce);
        // The lowest and highest x are equal, so the pop-up moves straight down.
        EXPECT_FLOAT_EQ(t->range(uiShowOriginX).first, t->range(uiShowOriginX).second);

        // The track already holds the drop in. Passing this time to changeSpan makes it look only
        // at movement after the close.
        const float leave = rec.now();
        c.close(alert.get());
        record(rec, 0.6f);
        const float from = t->changeSpan(uiShowOriginY, leave).start;
        // Leaving mirrors the arrival: a dip to `over` below rest by 0.07 s, then 0.2 s up to
        // `over` above the starting height.
        expectShowKnots(t, uiShowOriginY, from, {{0.07f, -c.over}, {0.27f, initial + c.over}}, 0.3f, "lifting away");
        EXPECT_EQ(alert->parent(), nullptr) << "gone once up";
        // The recording runs on for 0.6 s, but a removed node gets no more samples, so its last
        // sample marks the removal.
        EXPECT_NEAR(t->samples.back().time - from, 0.27f, 2.5f * kDt) << "removed at the top";
    }
}

TEST_F(AlertShows, TheAlertsPartsLieInTheirLayersAndTheBodyInTheMiddle) {
    Ptr<HXAlertView> alert = HXAlertView::alertWithName("GPElement");
    ASSERT_TRUE(alert);
    scene->addChildZ(alert.get(), 500);
    // The wait of 0.1 s and the drop of 0.54 s end at 0.64 s, so after a second the alert is at
    // rest and its drawn places are final.
    seconds(1);
    ASSERT_TRUE(alert->alertBackground());
    EXPECT_EQ(alert->alertBackground()->zOrder(), 1);
    const Rect body = drawnRect(alert->alertBackground());
    EXPECT_NEAR(body.midX(), win().width / 2, 0.5f);
    EXPECT_NEAR(body.midY(), win().height / 2, 0.5f);
    // This is the lift that puts the bottom edge of the centred body on the top edge of the
    // screen. With a window 320 high and a body 200 high, the body's bottom rests at 60 and the
    // lift is 320 - 60 = 260.
    EXPECT_FLOAT_EQ(alert->initialAlertHeight(), win().height - (win().height - body.size.height) / 2);
    // The title picture, the art and the text are optional, so their layers are checked only when
    // the alert has them.
    if (alert->backTitle()) {
        EXPECT_EQ(alert->backTitle()->zOrder(), 4);
    }
    if (alert->art()) {
        EXPECT_EQ(alert->art()->zOrder(), 2);
    }
    if (alert->textSprite()) {
        EXPECT_EQ(alert->textSprite()->zOrder(), 3);
    }
    ASSERT_TRUE(alert->okButton());
    EXPECT_EQ(alert->okButton()->parent()->zOrder(), 2) << "the buttons' menu";
}

TEST_F(AlertShows, TheSiblingAdvertisementsBadgePulsesAndItsCloseCrossSitsInTheCorner) {
    Ptr<HXAlertView> alert = HXAlertView::alertWithName("BloodUpdateAd");
    ASSERT_TRUE(alert);
    // The cast shows that the name alone picked the advertisement's own class, and it gives access
    // to the badge.
    auto* ad = dynamic_cast<HXBloodVesionUpdateAd*>(alert.get());
    ASSERT_TRUE(ad);
    scene->addChildZ(alert.get(), 500);
    seconds(1);
    QKSprite* back = alert->alertBackground();
    ASSERT_TRUE(back);
    const Size bs = back->contentSize();
    EXPECT_NEAR(back->position().x, win().width / 2, 0.01f);
    EXPECT_NEAR(back->position().y, win().height / 2 - 20 * s(), 0.01f) << "20 points low on a phone";
    // Here the background's own y is added to the lift. With a window 320 high, a picture 240 high
    // and scale 1, that is 320 - 40 + 140 = 420.
    EXPECT_FLOAT_EQ(alert->initialAlertHeight(), win().height - (win().height - bs.height) / 2 + back->position().y);
    ASSERT_TRUE(alert->cancelButton());
    // The expected place is given in the picture's coordinates, 12 from its left and 14 below its
    // top. Going through world space lets it be compared with the button without the two sharing a
    // parent.
    const Point cross = back->convertToWorldSpace(Point(12 * s(), bs.height - 14 * s()));
    EXPECT_NEAR(alert->cancelButton()->convertToWorldSpace(Point(alert->cancelButton()->contentSize().width / 2,
                                                                 alert->cancelButton()->contentSize().height / 2)).x,
                cross.x, 0.5f);
    QKSprite* badge = ad->downloadBadge();
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->parent(), back);
    const Size gs = badge->contentSize();
    // Placed by its bottom-right corner at (width - 35, 54), then turned about its middle.
    EXPECT_NEAR(badge->position().x, bs.width - 35 * s() - gs.width / 2, 0.01f);
    // The badge's position is its middle, so half its height is added to the bottom edge: a badge
    // 40 high at scale 1 stands at 54 + 20 = 74.
    EXPECT_NEAR(badge->position().y, 54 * s() + gs.height / 2, 0.01f);
    ShowRecorder rec(scene.get());
    record(rec, 2);
    const ShowTrack* t = rec.trackOf(badge);
    ASSERT_TRUE(t);
    // The first sample over 1.0005 is already one step into the growth, so a frame is taken off to
    // reach the last moment at rest. The small margin keeps float noise from counting as a start.
    const float start = t->firstTime([&](const DrawnSample& d) { return d.scaleX > 1.0005f; }) - kDt;
    // Out to 1.05 in a quarter second and back in another, for ever.
    expectShowKnots(t, ShowTrack::scaleOf, start,
                    {{0.125f, 1.025f}, {0.25f, 1.05f}, {0.375f, 1.025f}, {0.5f, 1.0f}, {0.75f, 1.05f}, {1.0f, 1.0f}}, 0.004f,
                    "the badge pulsing");
    EXPECT_NEAR(t->range(ShowTrack::scaleOf).second, 1.05f, 0.002f);
    EXPECT_NEAR(t->range(ShowTrack::scaleOf).first, 1.0f, 0.002f);
}

TEST_F(AlertShows, TheCostumeOffersPriceStandsBesideItsIconUnderTheMiddle) {
    struct Case {
        int gold, bucks;
        const char* icon;
    } cases[] = {{12, 0, "GoldCount_Icon.png"}, {0, 340, "BucksCount_Icon.png"}};
    // One price is in gold and the other in bucks, and the icon has to follow.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        Ptr<HXAlertBuyCostumeParts> alert = HXAlertBuyCostumeParts::alertWithNameAndGoldAndBucks("BuyParts", c.gold, c.bucks);
        ASSERT_TRUE(alert);
        scene->addChildZ(alert.get(), 500);
        seconds(1);
        QKNode* label = alert->priceLabel();
        ASSERT_TRUE(label);
        EXPECT_EQ(label->zOrder(), 4);
        QKSprite* icon = nullptr;
        // The icon is a child of the price label, so its place is relative to the label, and the
        // negative x below puts it to the left of the digits.
        for (const Ptr<QKNode>& ch : label->children())
            if (auto* sp = dynamic_cast<QKSprite*>(ch.get()); sp && showsFrame(sp, c.icon)) icon = sp;
        ASSERT_TRUE(icon);
        EXPECT_NEAR(icon->position().x, -25.5f * s(), 0.01f);
        EXPECT_NEAR(icon->position().y, 6.3f * s(), 0.01f);
        const float iw = icon->contentSize().width, lw = label->contentSize().width;
        // The label shifts by half the difference between the icon with its gap and the digits.
        // With scale 1, a window 480 wide, an icon of 20 and digits of 30, x is 7.5 + 240 + (20 +
        // 7.5 - 30) / 2 = 246.25.
        EXPECT_NEAR(label->position().x, 7.5f * s() + win().width / 2 + (iw + 7.5f * s() - lw) / 2, 0.01f);
        EXPECT_NEAR(label->position().y, (HXWorldCenter.y - 0.15f) * P(), 0.01f);
        EXPECT_NEAR(alert->okButtonPos().x, 4 * P(), 0.01f);
        EXPECT_NEAR(alert->okButtonPos().y, -1.5f * P(), 0.01f);
        alert->removeFromParentAndCleanup(true);
    }
}

TEST_F(AlertShows, TheMoneyPopUpsButtonsAndBadgesStandInTheirPlacesAndTheSecondBadgeSwings) {
    Ptr<HXNoMoneyAlert> alert = noMoney(0, 200);  // tier 1 of gold: 320 and 550
    ASSERT_TRUE(alert);
    seconds(1);
    const float S = s();
    QKSprite* back = alert->background();
    EXPECT_EQ(alert->zOrder(), 500);
    EXPECT_EQ(back->zOrder(), 1);
    EXPECT_NEAR(back->position().x, win().width / 2, 0.01f);
    EXPECT_NEAR(back->position().y, win().height / 2 - 13 * S, 0.01f);
    EXPECT_EQ(alert->menu()->zOrder(), 2);
    struct Case {
        const char* what;
        QKNode* node;
        Point at;  // in the pop-up's art
        const char* frame;
    };
    // Each badge shares the height of its pack, 125 or 70. A null frame means that only the place
    // is checked.
    const Case cases[] = {
        {"first pack", alert->firstPurchaseMenuItem(), {111 * S, 125 * S}, nullptr},
        {"second pack", alert->secondPurchaseMenuItem(), {111 * S, 70 * S}, nullptr},
        {"not now", alert->cancelMenuItem(), {227.5f * S, 69.3f * S}, nullptr},
        {"first badge", alert->firstBadge(), {(5.25f + 23) * S, 125 * S}, "PriceBadge_1.png"},
        {"second badge", alert->secondBadge(), {(1.5f + 23) * S, 70 * S}, "PriceBadge_2.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.node);
        // The middle of the drawn rectangle is compared, not the position, so nodes with different
        // parents and anchors can be measured in the same way.
        const Rect r = drawnRect(c.node);
        const Point mid = back->convertToWorldSpace(c.at);
        EXPECT_NEAR(r.midX(), mid.x, 0.6f);
        EXPECT_NEAR(r.midY(), mid.y, 0.6f);
        // Only the badge rows name a frame, which is what makes the cast to a sprite valid.
        if (c.frame) {
            EXPECT_TRUE(showsFrame(static_cast<QKSprite*>(c.node), c.frame));
            EXPECT_EQ(c.node->zOrder(), 2);
        }
    }
    struct Label {
        QKSprite* badge;
        Point at;
        qkColor3B colour;
    } labels[] = {{alert->firstBadge(), {37, 28}, {197, 53, 7}}, {alert->secondBadge(), {42, 34}, {197, 53, 7}}};
    // The places in this table are unscaled and are multiplied by the content scale below. The
    // amount is expected as the badge's first child, hence the check for an empty list before
    // front().
    for (const Label& l : labels) {
        ASSERT_FALSE(l.badge->children().empty());
        auto* label = dynamic_cast<QKSprite*>(l.badge->children().front().get());
        ASSERT_TRUE(label);
        EXPECT_NEAR(label->position().x, l.at.x * S, 0.01f);
        EXPECT_NEAR(label->position().y, l.at.y * S, 0.01f);
        EXPECT_EQ(label->color(), l.colour);
        EXPECT_EQ(label->zOrder(), 2);
    }

    // A fresh pop-up: the second badge waits 0.65 s, then swings 10 degrees each way in 2 s while
    // it pulses down to 0.9 and back in 0.4 s each.
    alert->removeFromParentAndCleanup(true);
    ShowRecorder rec(scene.get());
    Ptr<HXNoMoneyAlert> fresh = noMoney(0, 200);
    ASSERT_TRUE(fresh);
    // Six seconds cover the wait and the last knot of the swing, 0.65 + 5 = 5.65 s.
    record(rec, 6);
    const ShowTrack* t = rec.trackOf(fresh->secondBadge());
    ASSERT_TRUE(t);
    const float start = t->changeSpan(ShowTrack::scaleOf).start;
    EXPECT_NEAR(start, 0.65f + kDt, 2 * kDt) << "it waits 0.65 s";
    EXPECT_NEAR(t->changeSpan(ShowTrack::rotationOf).start, start, 1.5f * kDt);
    // The first leg goes from 0 to 10 degrees in 2 s. The next covers 20 degrees in the same time,
    // so it is back at 0 after 3 s and at -10 after 4 s.
    expectShowKnots(t, ShowTrack::rotationOf, start, {{1, 5}, {2, 10}, {3, 0}, {4, -10}, {5, 0}}, 0.1f, "the swing");
    expectShowKnots(t, ShowTrack::scaleOf, start, {{0.2f, 0.95f}, {0.4f, 0.9f}, {0.8f, 1.0f}, {1.2f, 0.9f}}, 0.003f,
                    "the pulse");
    EXPECT_NEAR(t->range(ShowTrack::scaleOf).first, 0.9f, 0.003f);
}
}  // namespace
