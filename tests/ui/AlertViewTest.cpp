// Sprite alerts built by name from "Alerts.plist": where their buttons stand, that they
// take every touch while on stage and hand only their buttons' to the delegate, how they
// leave, and names or classes that give no alert at all.
#include <gtest/gtest.h>

#include "engine/HXWorldGlobals.h"
#include "engine/QKMenu.h"
#include "engine/QKMenuItemSprite.h"
#include "engine/QKSprite.h"
#include "platform/Log.h"
#include "tests/ui/CellTestSupport.h"
#include "engine/QKLabelAtlas.h"
#include "engine/QKLabelBMFont.h"
#include "engine/QKRenderTexture.h"
#include "platform/Image.h"
#include "ui/HXAlertBuyCostumeParts.h"
#include "ui/HXAlertView.h"
#include "ui/HXBloodVesionUpdateAd.h"
#include "ui/HXWidgetDump.h"

namespace {

// Shows alerts built by name, taps at world points and reads three records: what the delegate was
// asked, how many touches reached the floor beneath, and whether the alert is leaving. The
// delegate's answer decides if a pressed alert goes, and tests change it between taps to press the
// same alert again. The fixture lays the floor before an alert is added, and show() waits until
// the alert has dropped in, because a button must be at rest before a tap can be aimed at it.
class Delegate : public Object, public HXAlertViewDelegate {
public:
    // True lets the alert leave after a press, false keeps it on stage.
    bool answer = true;
    // One index and key for each question, in the order asked, so a size that has not grown means
    // that a tap did not reach a button.
    std::vector<std::pair<int, std::string>> asked;
    int appeared = 0;
    bool alertViewWillDismissWithButtonIndexForKey(HXAlertView*, int index, const std::string& key) override {
        asked.emplace_back(index, key);
        return answer;
    }
    void appearAnimationDidFinishForAlertView(HXAlertView*) override { ++appeared; }
};

struct AlertViewTest : CellTest {
    // The fixture holds the reference that keeps the delegate alive; alerts are given a plain
    // pointer to it.
    Ptr<Delegate> delegate = make<Delegate>();
    Ptr<TouchFloor> floor;

    void SetUp() override {
        CellTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function. Without this check
        // the lines below would go on with a scene that may not exist.
        if (HasFatalFailure()) return;
        // Lies under the alerts and counts the touches they let through.
        floor = make<TouchFloor>();
        scene->addChild(floor.get());
    }
    // Gives null, with nothing added to the scene, when the name makes no alert. The delegate is
    // set before the alert goes on stage, so it is there to hear that the drop has finished.
    Ptr<HXAlertView> show(const std::string& name) {
        Ptr<HXAlertView> alert = HXAlertView::alertWithName(name);
        if (!alert) return nullptr;
        alert->setDelegate(delegate.get());
        scene->addChildZ(alert.get(), 500);
        seconds(1);  // waits 0.1 s, then drops in
        return alert;
    }
    // The middle of the node's rectangle in world coordinates, which is where the tests aim their
    // taps.
    static Point centreOf(QKNode* node) {
        const Rect r = HXWidgetDump::worldRect(node);
        return Point(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
    }
};

TEST_F(AlertViewTest, TwoButtonsStandSymmetricAboutTheCentreAndOneStandsOnIt) {
    Ptr<HXAlertView> alert = show("GPElement");
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->className(), "HXAlertAd");
    ASSERT_TRUE(alert->okButton() && alert->cancelButton());
    const float P = HXPTMRatio;
    // The two buttons differ only in the sign of x. The check in world coordinates below shows
    // that the line they mirror about is the world's centre.
    EXPECT_EQ(alert->okButton()->position(), Point(4.2f * P, -4.25f * P));
    EXPECT_EQ(alert->cancelButton()->position(), Point(-4.2f * P, -4.25f * P));
    EXPECT_EQ(alert->position(), Point(0, 0)) << "dropped in";
    // Exactly one call: the end of the drop is reported once.
    EXPECT_EQ(delegate->appeared, 1);
    const Point c(HXWorldCenter.x * P, HXWorldCenter.y * P);
    EXPECT_FLOAT_EQ(centreOf(alert->okButton()).x - c.x, c.x - centreOf(alert->cancelButton()).x);

    // An alert with the OK button alone has it in the middle.
    Ptr<Dictionary> only = Dictionary::create(
        {{"Background", Value("GPElement_Back.png")},
         {"Buttons", Value(Dictionary::create({{"OkButton", Value(Array::create({Value("Alert_Button_Close.png"),
                                                                               Value("Alert_Button_Close_Press.png")}))}})
                                .get())}});
    // This alert is never added to the scene, so no drop runs and it can still be seen at its
    // starting height at the end of the test.
    Ptr<HXAlertView> single = make<HXAlertView>();
    ASSERT_TRUE(single->initWithAlertNameAndDefinition("Single", only.get()));
    EXPECT_EQ(single->cancelButton(), nullptr);
    ASSERT_NE(single->okButton(), nullptr);
    EXPECT_EQ(single->okButton()->position(), Point(0, -4.25f * P));
    EXPECT_FLOAT_EQ(single->initialAlertHeight(),
                    HXWorldSize.y * P - (HXWorldSize.y * P - single->alertBackground()->contentSize().height) / 2);
    EXPECT_EQ(single->position().y, single->initialAlertHeight()) << "it starts above the screen";
}

TEST_F(AlertViewTest, TheAlertSwallowsEveryTouchAndOnlyItsButtonsAnswer) {
    Ptr<HXAlertView> alert = show("GPElement");
    ASSERT_TRUE(alert);
    // Neither this tap nor the next hits a button. The floor must stay at 0 for both, and the
    // delegate must not be asked.
    tap(Point(10, 10));                                 // outside the alert
    tap(Point(centreOf(alert->alertBackground()).x, centreOf(alert->alertBackground()).y + 40));  // on its picture
    EXPECT_EQ(floor->touches, 0) << "nothing under the alert hears a touch";
    EXPECT_TRUE(delegate->asked.empty());

    // Refusing the first press keeps the alert on stage, so the same alert can be used for the
    // cancel press that follows.
    delegate->answer = false;
    tap(centreOf(alert->okButton()));
    ASSERT_EQ(delegate->asked.size(), 1u);
    // The key passed to the delegate is the name the alert was made with.
    EXPECT_EQ(delegate->asked[0], std::make_pair(HXAlertView::kOkButtonIndex, std::string("GPElement")));
    EXPECT_FALSE(alert->isLeaving()) << "the delegate keeps it";

    delegate->answer = true;
    tap(centreOf(alert->cancelButton()));
    ASSERT_EQ(delegate->asked.size(), 2u);
    EXPECT_EQ(delegate->asked[1].first, HXAlertView::kCancelButtonIndex);
    EXPECT_TRUE(alert->isLeaving());
    // The alert is still on stage here but already leaving, so a second answer could otherwise
    // reach the delegate. The count stays at 2.
    tap(centreOf(alert->okButton()));
    EXPECT_EQ(delegate->asked.size(), 2u) << "a leaving alert's buttons are off";
    // Gives the alert time to lift away and take itself off the scene.
    seconds(1);
    EXPECT_EQ(alert->parent(), nullptr) << "it removed itself";
    EXPECT_TRUE(HXAlertView::shownAlerts().empty());
    // The same point as the first tap of this test, which the alert swallowed. Now the floor
    // counts it.
    tap(Point(10, 10));
    EXPECT_EQ(floor->touches, 1) << "with the alert gone the touch goes through";
}

TEST_F(AlertViewTest, AnAlertWithoutADelegateClicksAndStays) {
    Ptr<HXAlertView> alert = HXAlertView::alertWithName("GPElement");
    ASSERT_TRUE(alert);
    scene->addChild(alert.get());
    seconds(1);
    // With no delegate there is nobody to agree to the dismissal, so the press alone does not
    // close the alert.
    tap(centreOf(alert->okButton()));
    seconds(1);
    EXPECT_FALSE(alert->isLeaving());
    EXPECT_EQ(alert->parent(), scene.get());
    // A direct dismissal needs no delegate.
    alert->dismiss();
    seconds(1);
    EXPECT_EQ(alert->parent(), nullptr) << "the owner can still close it";
}

// The bank's warning without network titles itself in words: the title is written, and nothing
// is looked for as a picture of that name.
TEST_F(AlertViewTest, AWordedTitleIsWrittenNotLookedUpAsAPicture) {
    // Made before the alert, so that messages logged while it is being built are caught.
    LogCapture log;
    Ptr<HXAlertView> alert = show("NoInternet");
    ASSERT_TRUE(alert);
    // backTitle is the title as a picture, so a title in words leaves it null.
    EXPECT_FALSE(alert->backTitle());
    EXPECT_FALSE(log.contains("missing resource")) << log.text();
}

TEST_F(AlertViewTest, AnUnknownNameShowsNothingAndSwallowsNoTouch) {
    {
        // The capture lives only inside these braces, and the checks after them run without it.
        LogCapture log;
        EXPECT_FALSE(show("NoSuchAlert"));
        EXPECT_TRUE(log.contains("NoSuchAlert")) << log.text();
    }
    // This creator would build an alert for whatever it is given, so a null result shows that the
    // lookup of the name decides first.
    EXPECT_FALSE(HXAlertView::alertWithNameAndCreator(
        "Odd", [](const std::string&, const std::string&, const Dictionary*) { return make<HXAlertView>(); }))
        << "a name absent from the file makes nothing, whatever the creator";
    // The middle of the 480 x 320 view, where an alert would have stood.
    tap(Point(240, 160));
    EXPECT_EQ(floor->touches, 1) << "no invisible alert takes the touches";
    EXPECT_TRUE(HXAlertView::shownAlerts().empty());
}

TEST_F(AlertViewTest, ATitleInWordsIsWrittenOutAndNotLookedUpAsAFile) {
    LogCapture log;
    Ptr<HXAlertView> alert = show("NoInternet");
    ASSERT_TRUE(alert);
    EXPECT_FALSE(log.contains("missing resource")) << log.text();
    // The text is searched for among the alert's children. Once a label matches, the flag stays
    // true whatever later labels say.
    bool titled = false;
    for (const auto& child : alert->children())
        if (auto* label = dynamic_cast<QKLabelBMFont*>(child.get())) titled = titled || label->string() == "No Connection";
    EXPECT_TRUE(titled) << "the title is a line of text on the alert";
}

TEST_F(AlertViewTest, TheAdvertisementIsOneBigOkButtonBesideItsCloseCross) {
    Ptr<HXAlertView> alert = show("BloodUpdateAd");
    ASSERT_TRUE(alert);
    auto* ad = dynamic_cast<HXBloodVesionUpdateAd*>(alert.get());
    ASSERT_NE(ad, nullptr);
    ASSERT_NE(ad->downloadBadge(), nullptr);
    ASSERT_NE(ad->sideOkButton(), nullptr);
    // With the alert kept, both taps below can be made on the same one.
    delegate->answer = false;  // stays, to be tapped again
    const Rect picture = HXWidgetDump::worldRect(alert->alertBackground());
    const Rect cross = HXWidgetDump::worldRect(alert->cancelButton());
    EXPECT_LT(cross.origin.x - picture.origin.x, 30) << "the cross is near the top-left corner";
    // World y grows upwards, so a top edge is origin plus height. With the picture's top at 300
    // and the cross's top at 286, the gap is 14.
    EXPECT_LT(picture.origin.y + picture.size.height - (cross.origin.y + cross.size.height), 30);

    // Both points miss the cross, one near the bottom edge and one 40 to its right, and both must
    // count as OK.
    tap(Point(picture.origin.x + picture.size.width / 2, picture.origin.y + 20));  // low on the picture
    tap(Point(cross.origin.x + cross.size.width + 40, cross.origin.y + cross.size.height / 2));  // beside the cross
    ASSERT_EQ(delegate->asked.size(), 2u);
    EXPECT_EQ(delegate->asked[0].first, HXAlertView::kOkButtonIndex);
    EXPECT_EQ(delegate->asked[1].first, HXAlertView::kOkButtonIndex);
}

TEST_F(AlertViewTest, TheCostumeOfferShowsGoldBeforeBucksAndNoPriceWithoutEither) {
    struct Case {
        int gold, bucks;
        const char* shown;
    };
    // Gold wins when both prices are given, so 25 and 300 show 25. Bucks are shown only when gold
    // is 0.
    const Case cases[] = {{25, 300, "25"}, {0, 300, "300"}, {0, 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Ptr<HXAlertBuyCostumeParts> alert = HXAlertBuyCostumeParts::alertWithNameAndGoldAndBucks("BuyParts", c.gold, c.bucks);
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->okButton()->position(), Point(4 * HXPTMRatio, -1.5f * HXPTMRatio));
        // With both prices at 0 no label is made, so there is no text left to compare.
        if (std::string(c.shown).empty()) {
            EXPECT_EQ(alert->priceLabel(), nullptr);
            continue;
        }
        ASSERT_NE(alert->priceLabel(), nullptr);
        EXPECT_EQ(alert->priceLabel()->string(), c.shown);
    }
    // The offer as the player sees it, drawn off-screen and written as a picture (into the test's
    // own folder: a run from anywhere leaves nothing behind).
    Ptr<HXAlertBuyCostumeParts> alert = HXAlertBuyCostumeParts::alertWithNameAndGoldAndBucks("BuyParts", 25, 300);
    scene->addChild(alert.get());
    seconds(1);
    Ptr<QKRenderTexture> shot = QKRenderTexture::renderTextureWithWidthHeight(480, 320);
    ASSERT_TRUE(shot);
    // What is drawn between begin and end goes into the texture. Only the alert is visited, so the
    // rest of the scene is not in the picture.
    shot->begin();
    shot->clear(qkColor4F{0.3f, 0.3f, 0.35f, 1});
    alert->visit();
    shot->end();
    // The folder is removed when this object goes at the end of the test, so the picture has to be
    // read back before then.
    const TempDir out("grumbo-costume-offer");
    ASSERT_TRUE(writePNG(out.file("costume_offer.png"), shot->getUIImageFromBuffer()));
    RGBAImage back;
    // Reading the file again shows that a whole picture was written, in the size of the texture.
    ASSERT_TRUE(readPNG(out.file("costume_offer.png"), back));
    EXPECT_EQ(back.width, 480);
    EXPECT_EQ(back.height, 320);
}

}  // namespace
