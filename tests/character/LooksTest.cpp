// The character's looks: overlays that fade onto the parts and off again, the tiled
// overlay drawn into its placeholder region of the doll's own sprite sheet (read back
// from the frame buffer), look sets that cross-fade, and the costume concealer.
#include <algorithm>
#include <cstdlib>

#include "character/HXGrumboEffectSpritesHandler.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboSpriteReplacer.h"
#include "damage/HXCutableSprite.h"
#include "damage/HXFreezeEffect.h"
#include "damage/HXGrumboRopes.h"
#include "damage/HXOverlayedGrumboEffect.h"
#include "damage/HXWardrobeConcealer.h"
#include "engine/QKRenderTexture.h"
#include "engine/QKSpriteFrame.h"
#include "platform/Log.h"
#include "tests/character/CharacterTestSupport.h"

namespace {
// The order matters: the overlay test collects its sprites in this order and later takes element 1
// as the head's overlay.
constexpr int kAll[] = {kGrumboPartBody, kGrumboPartHead, kGrumboPartRightArm,
                        kGrumboPartLeftArm, kGrumboPartRightLeg, kGrumboPartLeftLeg};

// Counts the sounds of new overlay sprites.
class CountingOverlay : public HXOverlayedGrumboEffect {
public:
    // Replaces the real sound with a counter. As a sound belongs to a newly made overlay sprite,
    // the count tells a test whether a sprite was created or an old one was used again.
    void playAddEffectSound() override { ++sounds; }
    int sounds = 0;
};

// RGBA pixels of a region, rows top first as the texture stores them, addressed in the
// frame's own unturned picture (a frame stored turned lies a quarter turn clockwise).
struct Region {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    bool rotated = false;
    // Takes u in 0..w-1 and v in 0..h-1, unchecked, and returns a pointer into px, so the Region
    // must outlive it. For a turned frame with w = 10 and h = 4 the stored rows are 4 pixels long:
    // (0,0) lies at column 3, row 0, byte 12, and (9,3) at column 0, row 9, byte 144.
    const uint8_t* at(int u, int v) const {
        const int stride = rotated ? h : w;
        const int col = rotated ? h - 1 - v : u, row = rotated ? u : v;
        return &px[static_cast<size_t>((row * stride + col) * 4)];
    }
};

Region readFrame(QKRenderTexture* rt, QKSpriteFrame* frame) {
    Region r;
    const Rect rect = frame->rect();
    r.w = static_cast<int>(rect.size.width);
    r.h = static_cast<int>(rect.size.height);
    r.rotated = frame->rotated();
    // The frame's rect gives the upright size, but a turned frame covers the sheet with width and
    // height swapped. A 40 by 60 frame is therefore read as 60 by 40, while w and h stay 40 and 60
    // for at() to undo the turn.
    const Size stored = r.rotated ? Size(rect.size.height, rect.size.width) : rect.size;
    r.px = rt->bindAndReadPixelsFromRect(Rect(rect.origin, stored));
    return r;
}

Region readTexture(QKTexture2D* texture) {
    Region r;
    auto rt = QKRenderTexture::renderTextureWithTexture(texture);
    r.w = static_cast<int>(texture->contentSize().width);
    r.h = static_cast<int>(texture->contentSize().height);
    // Without a render texture px stays empty although w and h are set. The picture is read whole
    // and unturned, so at() walks plain rows.
    if (rt) r.px = rt->bindAndReadPixelsFromRect(Rect(0, 0, static_cast<float>(r.w), static_cast<float>(r.h)));
    return r;
}

QKSpriteFrame* frameNamed(const std::string& name) {
    return QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
}
}  // namespace

struct LooksTest : CharacterTest {
    QKSprite* sprite(int p) const { return grumbo->getSpriteForPart(part(p)); }
    // Finds the name by comparing the displayed frame with six candidates from the frame cache and
    // returns the first equal one. The list has no left arm or leg frames, so "?" means none of
    // these six, not that the part shows nothing. Candidates the cache does not hold are skipped.
    std::string shownFrame(int p) const {
        Ptr<QKSpriteFrame> shown = sprite(p)->displayedFrame();
        for (const char* name : {"Grumbo_Body.png", "Grumbo_Head.png", "Grumbo_Body_BBQ.png",
                                        "Grumbo_Head_BBQ.png", "Grumbo_Hand_R.png", "Grumbo_Hand_R_BBQ.png"})
            if (frameNamed(name) && shown && shown->isEqual(frameNamed(name))) return name;
        return "?";
    }
    HXGrumboSpriteReplacer* replacer() const { return grumbo->spriteReplacer(); }
};

// ---- overlays ---------------------------------------------------------------------------------

TEST_F(LooksTest, AnOverlayFadesOntoEveryPartOnceAndOffAgain) {
    // A second burn effect, separate from the character's own one, so its tag, marks and sounds
    // belong to this test alone.
    auto burn = make<CountingOverlay>();
    ASSERT_TRUE(burn->initWithGrumboNameAndZOrder(grumbo.get(), "Burn", 289));
    const int tag = static_cast<int>(burn->spriteTag());
    EXPECT_FALSE(burn->isGrumboHasEffectedParts());

    burn->addEffectWithDuration(1.0f);
    // One new sprite on each of the six parts, so six sounds.
    EXPECT_EQ(burn->sounds, 6);
    std::vector<QKSprite*> overlays;
    for (int p : kAll) {
        auto* overlay = dynamic_cast<HXCutableSprite*>(sprite(p)->getChildByTag(tag));
        ASSERT_TRUE(overlay) << "part " << p;
        EXPECT_EQ(overlay->zOrder(), 289);
        // No time has passed yet: the sprites are attached at once but start fully transparent.
        EXPECT_EQ(overlay->opacity(), 0);
        overlays.push_back(overlay);
    }
    wait(0.5f);
    // Halfway through the 1 s fade the opacity is 255 * 0.5, about 128. The margin of 12 allows
    // for roughly 0.05 s of frame steps.
    for (QKSprite* overlay : overlays) EXPECT_NEAR(overlay->opacity(), 128, 12);
    wait(0.6f);
    for (QKSprite* overlay : overlays) EXPECT_EQ(overlay->opacity(), 255);
    EXPECT_TRUE(burn->isGrumboHasEffectedParts());

    // Twice changes nothing: no second sprite, no second sound.
    burn->addEffectWithDuration(1.0f);
    EXPECT_EQ(burn->sounds, 6);
    for (size_t i = 0; i < overlays.size(); ++i) {
        // The same pointer, not just some child with the tag, shows that the sprite was kept. Its
        // opacity must not restart from 0 either.
        EXPECT_EQ(sprite(kAll[i])->getChildByTag(tag), overlays[i]);
        EXPECT_EQ(overlays[i]->opacity(), 255);
    }

    // The head's mark goes at once, its sprite when the fade ends; marked again on the
    // way, the same sprite fades back in.
    burn->removeEffectFromPartWithDuration(part(kGrumboPartHead), 0.5f);
    EXPECT_FALSE(burn->isPartEffected(kGrumboPartHead));
    wait(0.25f);
    // The lookup still finds the sprite although the part is no longer marked: marks and sprites
    // have separate lifetimes during a fade.
    QKSprite* head = burn->overlaySpriteForPart(part(kGrumboPartHead));
    ASSERT_EQ(head, overlays[1]);
    // After 0.25 s of the 0.5 s removal about 128 is left, so staying under 200 proves that the
    // fade is under way.
    EXPECT_LT(head->opacity(), 200);
    burn->addEffectOnGrumboPartWithDuration(part(kGrumboPartHead), 0.2f);
    EXPECT_EQ(burn->sounds, 6);
    // Long enough for the 0.2 s fade in and also for the 0.25 s that were left of the removal. If
    // the old fade's ending were still pending, it would take the sprite off within this wait.
    wait(0.5f);
    EXPECT_EQ(burn->overlaySpriteForPart(part(kGrumboPartHead)), head);
    EXPECT_EQ(head->opacity(), 255);

    // Removing from a part that does not carry it does nothing.
    burn->removeEffectFromPartWithDuration(part(kGrumboPartHead), 0);
    EXPECT_FALSE(burn->overlaySpriteForPart(part(kGrumboPartHead)));
    burn->removeEffectFromPartWithDuration(part(kGrumboPartHead), 0);
    // Six marks less the head's one. The second removal must not bring the count down to 4.
    EXPECT_EQ(burn->effectedPartsCount(), 5);

    // Dissolving takes a second; the marks go at once.
    burn->dissolveEffect();
    EXPECT_FALSE(burn->isGrumboHasEffectedParts());
    wait(0.5f);
    // Half a second into the one-second fade the sprite is still attached; after 1.1 s in all, no
    // part may have a child with the tag.
    EXPECT_TRUE(burn->overlaySpriteForPart(part(kGrumboPartBody)));
    wait(0.6f);
    for (int p : kAll) EXPECT_FALSE(sprite(p)->getChildByTag(tag)) << "part " << p;
}

TEST_F(LooksTest, EveryEffectHasItsOwnTagAndTheCharactersTwoLieTogether) {
    HXOverlayedGrumboEffect* burn = grumbo->burnEffect();
    HXFreezeEffect* freeze = grumbo->freezeEffect();
    ASSERT_TRUE(burn && freeze);
    EXPECT_EQ(freeze->spriteTag(), burn->spriteTag() + 1) << "tags follow the order of creation";
    EXPECT_GE(burn->spriteTag(), 530u) << "the tags count up from 530";
    EXPECT_EQ(burn->zOrder(), 289);
    EXPECT_EQ(freeze->zOrder(), 290);

    burn->addEffectWithDuration(0);
    freeze->setFreezeTime(5);  // a freeze without time thaws at the next update
    // Only the leg is frozen while the burn covers all parts, so the leg carries two overlays and
    // the frozen count is 1.
    freeze->addEffectOnGrumboPartWithDuration(part(kGrumboPartLeftLeg), 0);
    wait(0.05f);
    QKSprite* leg = sprite(kGrumboPartLeftLeg);
    // Both overlays are children of the same sprite and are told apart by tag alone, which is why
    // two effects must not share one.
    EXPECT_TRUE(leg->getChildByTag(static_cast<int>(burn->spriteTag())));
    EXPECT_TRUE(leg->getChildByTag(static_cast<int>(freeze->spriteTag())));
    EXPECT_TRUE(freeze->isPartFrozen(kGrumboPartLeftLeg));
    EXPECT_EQ(freeze->frozenPartsCount(), 1);

    // The character's clean-up takes the burn off at once and thaws the glaze at the
    // freeze effect's next update, fading it off over 0.1 s.
    grumbo->removeGrumboSpriteEffects();
    EXPECT_FALSE(burn->isGrumboHasEffectedParts());
    EXPECT_FALSE(leg->getChildByTag(static_cast<int>(burn->spriteTag())));
    // One short step, enough for the freeze effect's update to clear its marks. The glaze sprite
    // is still fading then and is checked after a further 0.2 s.
    wait(0.02f);
    EXPECT_FALSE(freeze->isGrumboHasEffectedParts());
    wait(0.2f);
    EXPECT_FALSE(leg->getChildByTag(static_cast<int>(freeze->spriteTag())));
}

// ---- drawing into the sheet --------------------------------------------------------------------

TEST_F(LooksTest, ABurnIsDrawnIntoThePartsPlaceholderOfTheBuiltSheet) {
    HXGrumboEffectSpritesHandler* handler = grumbo->effectSpritesHandler();
    QKRenderTexture* sheet = handler->effectRenderTexture();
    if (!sheet) GTEST_SKIP() << "no frame-buffer objects";
    EXPECT_EQ(sheet->texture(), sprite(kGrumboPartBody)->texture()) << "it draws into the doll's own sheet";
    QKSpriteFrame* placeholder = frameNamed("Grumbo_Body_Burn_Placeholder.png");
    ASSERT_TRUE(placeholder);
    // Must be read before the sprite is created, because creating it draws into this region.
    const Region empty = readFrame(sheet, placeholder);
    // 56 * 56 pixels of 4 bytes are 12544 bytes. The check also catches a failed read, for which
    // all_of on an empty vector would pass.
    ASSERT_EQ(empty.px.size(), 56u * 56 * 4);
    EXPECT_TRUE(std::all_of(empty.px.begin(), empty.px.end(), [](uint8_t b) { return b == 0; }))
        << "the built placeholder is an empty canvas";

    Ptr<HXCutableSprite> overlay = handler->createSpriteByEffectNameForGrumboPart("Burn", part(kGrumboPartBody));
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->displayedFrame()->isEqual(placeholder));
    // The handler remembers which part frame a placeholder was last drawn for; the reuse checks
    // below depend on this record.
    EXPECT_EQ(handler->drawedFrameForPlaceholder("Grumbo_Body_Burn_Placeholder.png"), "Grumbo_Body.png");

    const Region drawn = readFrame(sheet, placeholder);
    // The plain trunk comes from the texture the handler gives for the frame name, so it can be
    // compared with the drawn overlay pixel by pixel.
    const Region trunk = readTexture(handler->textureForFrameName("Grumbo_Body.png"));
    ASSERT_EQ(trunk.w, 56);
    ASSERT_EQ(trunk.h, 56);
    int inside = 0, scorched = 0, lighter = 0, outline = 0;
    for (int v = 0; v < 56; ++v)
        for (int u = 0; u < 56; ++u) {
            // Both regions are addressed in upright coordinates, so the same u and v mean the same
            // spot even if the placeholder is stored turned.
            const uint8_t* d = drawn.at(u, v);
            const uint8_t* t = trunk.at(u, v);
            if (t[3] == 0) {
                EXPECT_EQ(d[3], 0) << "nothing outside the trunk's outline, at " << u << "," << v;
                continue;
            }
            // Full opacity and unchanged colour rules are checked on solid pixels; a half-covered
            // rim pixel would blur both.
            if (t[3] < 255) continue;  // the anti-aliased rim
            ++inside;
            EXPECT_EQ(d[3], 255) << u << "," << v;
            int darker = 0;
            for (int c = 0; c < 3; ++c) {
                // Counts colour channels, not pixels. The 2 levels of slack absorb rounding, and
                // the sum is an int, so a bright channel such as 254 + 2 does not wrap.
                lighter += d[c] > t[c] + 2;
                darker += t[c] - d[c];
            }
            // The drops of the three channels are added up. A trunk pixel of 200, 150, 120 drawn
            // as 120, 90, 70 loses 80 + 60 + 50 = 190 and counts as scorched; drawn as 180, 135,
            // 110 it loses 45 and does not.
            scorched += darker > 150;
            // A trunk pixel counts as outline when all three channels are under 40, and it has to
            // keep its red under 40 in the drawing.
            outline += t[0] < 40 && t[1] < 40 && t[2] < 40 && d[0] < 40;
        }
    // Of the 3136 pixels more than 1500 must be solid, or the shares below would say little. With
    // 2000 solid pixels the scorched ones must number from 101 to 999.
    EXPECT_GT(inside, 1500);
    EXPECT_EQ(lighter, 0) << "a burn only darkens";
    EXPECT_GT(scorched, inside / 20) << "charred patches";
    EXPECT_LT(scorched, inside / 2) << "the part still shows through";
    EXPECT_GT(outline, 100) << "the dark outline stays dark";

    // The same frame again draws nothing new; another look of the part draws it anew.
    const unsigned draws = handler->placeholderDrawsCount();
    EXPECT_TRUE(handler->createSpriteByEffectNameForGrumboPart("Burn", part(kGrumboPartBody)));
    // The call still returns a sprite; just the drawing is skipped, because the placeholder
    // already holds the overlay for the frame the part shows.
    EXPECT_EQ(handler->placeholderDrawsCount(), draws);
    // Pushed without animation, so the trunk shows the new frame at once. That differs from the
    // recorded "Grumbo_Body.png" and forces exactly one new drawing.
    replacer()->pushSpriteFrameToGrumboPartForKeyAnimated(part(kGrumboPartBody), "Barbeque", false);
    EXPECT_TRUE(handler->createSpriteByEffectNameForGrumboPart("Burn", part(kGrumboPartBody)));
    EXPECT_EQ(handler->placeholderDrawsCount(), draws + 1);
    EXPECT_EQ(handler->drawedFrameForPlaceholder("Grumbo_Body_Burn_Placeholder.png"), "Grumbo_Body_BBQ.png");
    const Region toasted = readFrame(sheet, placeholder);
    // Reading the region again must give other pixels, which shows that the counted drawing really
    // reached the sheet.
    EXPECT_NE(toasted.px, drawn.px);
}

TEST_F(LooksTest, TwoTiledEffectsOnOnePlaceholderShareTheDrawingAndBadNamesGiveNoSprite) {
    HXGrumboEffectSpritesHandler* handler = grumbo->effectSpritesHandler();
    if (!handler->effectRenderTexture()) GTEST_SKIP() << "no frame-buffer objects";
    auto list = Dictionary::create();
    // Builds a tiled effect with a placeholder for the head alone. Both effects below get the same
    // placeholder name and differ just in their tile texture.
    auto tiled = [](const char* texture) {
        auto placeholders = Dictionary::create();
        placeholders->setObjectForKey(Value("Grumbo_Head_Freeze_Placeholder.png"), "GrumboHead");
        auto effect = Dictionary::create();
        effect->setObjectForKey(Value(texture), "tiledTextureName");
        effect->setObjectForKey(Value(placeholders), "placeholders");
        return effect;
    };
    list->setObjectForKey(Value(tiled("Grumbo_Ice_TILED.png")), "Frost");
    list->setObjectForKey(Value(tiled("Grumbo_Burn_TILED.png")), "Soot");
    auto looks = Dictionary::create();
    // A ready-drawn effect is looked up by part name and then by look name. This one has a frame
    // for the head in the look "Defaults" and for no other look.
    looks->setObjectForKey(Value("Grumbo_Eyes_X.png"), "Defaults");
    auto parts = Dictionary::create();
    parts->setObjectForKey(Value(looks), "GrumboHead");
    auto drawn = Dictionary::create();
    drawn->setObjectForKey(Value(parts), "parts");
    list->setObjectForKey(Value(drawn), "Mark");
    // The character's own handler is set up again with this list, so from here on it is asked for
    // Frost, Soot and Mark.
    ASSERT_TRUE(handler->initWithGrumboList(grumbo.get(), list.get()));

    EXPECT_TRUE(handler->createSpriteByEffectNameForGrumboPart("Frost", part(kGrumboPartHead)));
    // Taken after the first drawing, so the test does not depend on what the count was before.
    const unsigned draws = handler->placeholderDrawsCount();
    EXPECT_TRUE(handler->createSpriteByEffectNameForGrumboPart("Soot", part(kGrumboPartHead)));
    // Reuse goes by the placeholder and the shown part frame, not by the tile texture. Soot
    // therefore shows the picture drawn with Frost's tiles.
    EXPECT_EQ(handler->placeholderDrawsCount(), draws) << "the second effect reuses the first one's drawing";

    // Ready-drawn frames by part and by the look it shows.
    Ptr<HXCutableSprite> mark = handler->createSpriteByEffectNameForGrumboPart("Mark", part(kGrumboPartHead));
    ASSERT_TRUE(mark);
    EXPECT_TRUE(mark->displayedFrame()->isEqual(frameNamed("Grumbo_Eyes_X.png")));

    // Opened after the successful calls, so the messages checked below come from the four failing
    // ones.
    LogCapture log;
    EXPECT_FALSE(handler->createSpriteByEffectNameForGrumboPart("Nope", part(kGrumboPartHead)));
    EXPECT_FALSE(handler->createSpriteByEffectNameForGrumboPart("Frost", part(kGrumboPartBody))) << "no placeholder";
    EXPECT_FALSE(handler->createSpriteByEffectNameForGrumboPart("Frost", nullptr));
    // Has to come before the next call: the head leaves the look "Defaults", the one look for
    // which Mark has a frame.
    replacer()->pushSpriteFrameToGrumboPartForKeyAnimated(part(kGrumboPartHead), "Barbeque", false);
    EXPECT_FALSE(handler->createSpriteByEffectNameForGrumboPart("Mark", part(kGrumboPartHead))) << "no frame for that look";
    EXPECT_TRUE(log.contains("no effect named \"Nope\""));
    EXPECT_TRUE(log.contains("no placeholder for GrumboBody"));
    EXPECT_TRUE(log.contains("not a part"));
    EXPECT_TRUE(log.contains("in the look \"Barbeque\""));
}

// ---- look sets ---------------------------------------------------------------------------------

TEST_F(LooksTest, ALookSetCrossFadesOntoEveryPartAndComesOffByItsName) {
    ASSERT_EQ(shownFrame(kGrumboPartBody), "Grumbo_Body.png");
    replacer()->pushSpritesByKeyAnimated("Barbeque", true);
    EXPECT_EQ(replacer()->currentKey(), "Barbeque");
    for (int p : kAll) EXPECT_EQ(replacer()->getCurrentSpriteKeyForPart(part(p)), "Barbeque");
    // The part's own sprite changes its frame at once, before any time passes. The cross-fade is a
    // separate child showing the old frame above it.
    EXPECT_EQ(shownFrame(kGrumboPartBody), "Grumbo_Body_BBQ.png");
    EXPECT_EQ(shownFrame(kGrumboPartHead), "Grumbo_Head_BBQ.png");
    EXPECT_EQ(replacer()->getCurrentSpriteNameForPart(part(kGrumboPartRightArm)), "Grumbo_Hand_R_BBQ.png");

    // The old look lies on top and dissolves after the set's delay.
    auto* fading = dynamic_cast<QKSprite*>(sprite(kGrumboPartHead)->getChildByTag(HXGrumboSpriteReplacer::kCrossFadeTag));
    ASSERT_TRUE(fading);
    EXPECT_TRUE(fading->displayedFrame()->isEqual(frameNamed("Grumbo_Head.png")));
    EXPECT_EQ(fading->zOrder(), 0);
    EXPECT_EQ(fading->opacity(), 255);
    // The set's delay of 0.1 s and then half of the 1 s fade.
    wait(0.1f + 0.5f);
    EXPECT_NEAR(fading->opacity(), 128, 20) << "halfway through its 1 s fade";
    // 1.6 s have now passed since the push. The last part starts 0.5 s late and fades for 1 s, so
    // it ends at 1.5 s.
    wait(1.0f);  // the last part starts 0.5 s late
    for (int p : kAll) EXPECT_FALSE(sprite(p)->getChildByTag(HXGrumboSpriteReplacer::kCrossFadeTag)) << p;

    // The set hides the costume carriers and the ropes, and forbids the head bump.
    EXPECT_FALSE(grumbo->shiskaAvaliable());
    EXPECT_TRUE(grumbo->grumboRopes()->isPartDisabled(kGrumboPartRightArm));
    for (int p : kAll) EXPECT_FALSE(sprite(p)->getChildByTag(HXWardrobeConcealer::kPlaceholderTag)->visible()) << p;

    // The same set again changes no frame; another name does not pop it.
    replacer()->pushSpritesByKeyAnimated("Barbeque", true);
    // A cross-fade child would show that the head's frame had been set once more.
    EXPECT_FALSE(sprite(kGrumboPartHead)->getChildByTag(HXGrumboSpriteReplacer::kCrossFadeTag));
    // Popping works just for the current set's name, and pushing an unknown name is ignored. Both
    // leave the key and the frames alone.
    replacer()->popSpritesByKeyAnimated("Defaults", true);
    replacer()->pushSpritesByKeyAnimated("NoSuchLook", true);
    EXPECT_EQ(replacer()->currentKey(), "Barbeque");
    EXPECT_EQ(shownFrame(kGrumboPartBody), "Grumbo_Body_BBQ.png");

    replacer()->popSpritesByKeyAnimated("Barbeque", false);
    EXPECT_EQ(replacer()->currentKey(), "Defaults");
    EXPECT_EQ(shownFrame(kGrumboPartBody), "Grumbo_Body.png");
    EXPECT_FALSE(sprite(kGrumboPartBody)->getChildByTag(HXGrumboSpriteReplacer::kCrossFadeTag)) << "not animated";
    EXPECT_FALSE(grumbo->grumboRopes()->isPartDisabled(kGrumboPartRightArm));
    // The costume carriers grow back over time, so their full scale is checked after a pause,
    // unlike the part frames, which are back at once.
    wait(0.6f);
    for (int p : kAll) {
        QKNode* carrier = sprite(p)->getChildByTag(HXWardrobeConcealer::kPlaceholderTag);
        EXPECT_TRUE(carrier->visible()) << p;
        EXPECT_FLOAT_EQ(carrier->scale(), 1.0f);
    }
    EXPECT_EQ(replacer()->getCurrentSpriteKeyForPart(nullptr), "");

    // Once a costume was hidden, opening the wardrobe puts the plain look back at once and
    // drops the overlays drawn for the old one.
    replacer()->pushSpritesByKeyAnimated("Barbeque", true);
    // A duration of 0 puts the burn on fully before the wardrobe opens. No time passes after the
    // push either, so the cross-fade is still in its delay and must be cut short.
    grumbo->burnEffect()->addEffectWithDuration(0);
    replacer()->wardrobeWasOpened();
    EXPECT_EQ(replacer()->currentKey(), "Defaults");
    EXPECT_EQ(shownFrame(kGrumboPartHead), "Grumbo_Head.png");
    EXPECT_FALSE(sprite(kGrumboPartHead)->getChildByTag(HXGrumboSpriteReplacer::kCrossFadeTag));
    EXPECT_FALSE(grumbo->burnEffect()->isGrumboHasEffectedParts());
    EXPECT_FALSE(grumbo->burnEffect()->overlaySpriteForPart(part(kGrumboPartHead)));
}

TEST_F(LooksTest, EyesFollowTheSetAndAPartWithoutAFrameFades) {
    auto list = Dictionary::create();
    // Builds a look set with a head frame, optional dead eyes, and an empty frame name for the
    // left leg. With eyes null the "DieEyes" key is left out, which is a different case from an
    // empty name.
    auto set = [](const char* head, const char* eyes) {
        auto entry = Dictionary::create();
        entry->setObjectForKey(Value(head), "frameName");
        if (eyes) entry->setObjectForKey(Value(eyes), "DieEyes");
        auto s = Dictionary::create();
        s->setObjectForKey(Value(entry), "GrumboHead");
        auto leg = Dictionary::create();
        leg->setObjectForKey(Value(""), "frameName");
        s->setObjectForKey(Value(leg), "GrumboLLeg");
        s->setObjectForKey(Value(true), "shiskaAvailable");
        return s;
    };
    list->setObjectForKey(Value(set("Grumbo_Head.png", nullptr)), "Defaults");
    list->setObjectForKey(Value(set("Grumbo_Head_BBQ.png", "Grumbo_Eye_Blue.png")), "Odd");
    list->setObjectForKey(Value(set("Grumbo_Head_BBQ.png", nullptr)), "Plain");
    // A second replacer with its own list works on the same part bodies, so the sets named here do
    // not touch the character's own replacer or its list.
    auto r = make<HXGrumboSpriteReplacer>();
    ASSERT_TRUE(r->initWithGrumboPartsList(
        {part(kGrumboPartBody), part(kGrumboPartHead), part(kGrumboPartRightArm), part(kGrumboPartLeftArm),
         part(kGrumboPartRightLeg), part(kGrumboPartLeftLeg)},
        list.get()));
    HXGrumboFace* face = grumbo->face();
    ASSERT_TRUE(face && face->eyes());

    // Must come before the push: with the character knocked out the dead eyes are on display, so a
    // new "DieEyes" name shows at once.
    grumbo->knockOut(30);
    r->pushSpritesByKeyAnimated("Odd", false);
    EXPECT_EQ(face->currentEyesDead(), "Grumbo_Eye_Blue.png");
    EXPECT_TRUE(face->eyes()->displayedFrame()->isEqual(frameNamed("Grumbo_Eye_Blue.png"))) << "knocked out: at once";
    r->pushSpritesByKeyAnimated("Plain", false);
    EXPECT_EQ(face->currentEyesAlive(), "Grumbo_Eyes.png");
    // "Plain" names no eyes, so the standard names return; the blue eye of the set before must not
    // linger.
    EXPECT_EQ(face->currentEyesDead(), "Grumbo_Eyes_X.png");
    EXPECT_EQ(face->currentEyesSleep(), "Grumbo_eyes_ZZZ_1.png");
    EXPECT_TRUE(face->eyes()->displayedFrame()->isEqual(frameNamed("Grumbo_Eyes_X.png")));
    EXPECT_TRUE(grumbo->shiskaAvaliable());

    // An empty frame: gone at once without animation, faded over 0.5 s with it.
    EXPECT_EQ(sprite(kGrumboPartLeftLeg)->opacity(), 0) << "not animated";
    r->pushSpritesByKeyAnimated("Defaults", false);
    EXPECT_EQ(sprite(kGrumboPartLeftLeg)->opacity(), 0) << "Defaults has no frame for the leg either";
    // Made visible by hand, because a leg that is already at 0 could not show the fade.
    sprite(kGrumboPartLeftLeg)->setOpacity(255);
    r->pushSpritesByKeyAnimated("Odd", true);
    wait(0.25f);
    // Half of the 0.5 s fade leaves about 128; 0.55 s after the push it has ended.
    EXPECT_NEAR(sprite(kGrumboPartLeftLeg)->opacity(), 128, 20);
    wait(0.3f);
    EXPECT_EQ(sprite(kGrumboPartLeftLeg)->opacity(), 0);

    // A frame name that is not a name leaves the part as it is, with a log line.
    auto broken = set("Grumbo_Head.png", nullptr);
    // Swaps the head's frame name for a number, leaving the rest of the set well formed.
    broken->dictionaryForKey("GrumboHead")->setObjectForKey(Value(12), "frameName");
    // Added after the replacer was initialised, so the log line expected below also needs the
    // replacer to see later entries of its list.
    list->setObjectForKey(Value(broken), "Broken");
    LogCapture log;
    r->pushSpritesByKeyAnimated("Broken", false);
    // "Odd" was the last good set, and its blue eye stays. The broken set has no eyes of its own,
    // so handling its head entry further would have brought the standard eyes back.
    EXPECT_TRUE(face->eyes()->displayedFrame()->isEqual(frameNamed("Grumbo_Eye_Blue.png")));
    EXPECT_EQ(sprite(kGrumboPartHead)->opacity(), 255);
    EXPECT_TRUE(log.contains("GrumboHead's frameName is not a name"));
}

// ---- the costume concealer -------------------------------------------------------------------------

TEST_F(LooksTest, TheConcealerHidesACostumeAndShowsEveryOneAgainWhenItGoes) {
    auto concealer = make<HXWardrobeConcealer>();
    ASSERT_TRUE(concealer->init());
    // The carriers are hidden, not removed, so these pointers still serve for the checks after the
    // concealer is gone.
    QKNode* head = sprite(kGrumboPartHead)->getChildByTag(HXWardrobeConcealer::kPlaceholderTag);
    QKNode* arm = sprite(kGrumboPartLeftArm)->getChildByTag(HXWardrobeConcealer::kPlaceholderTag);
    ASSERT_TRUE(head && arm);

    concealer->clearGrumboPartWithAnimation(part(kGrumboPartHead), HXWardrobeConcealer::kShrinkAway);
    concealer->clearGrumboPartWithAnimation(part(kGrumboPartLeftArm), HXWardrobeConcealer::kFadeAway);
    wait(0.25f);
    // The shrink takes 0.5 s, so the scale is about half after 0.25 s. After 0.6 s in all, both
    // ways of hiding have ended.
    EXPECT_NEAR(head->scale(), 0.5f, 0.1f);
    wait(0.35f);
    EXPECT_FALSE(head->visible());
    EXPECT_FALSE(arm->visible());

    // Bodies that are not the character's, and unknown types, change nothing.
    b2BodyDef def;
    b2Body* stranger = physics->createBody(def);
    concealer->clearGrumboPartWithAnimation(stranger, HXWardrobeConcealer::kFadeAway);
    concealer->clearGrumboPartWithAnimation(part(kGrumboPartBody), 7);
    EXPECT_TRUE(sprite(kGrumboPartBody)->getChildByTag(HXWardrobeConcealer::kPlaceholderTag)->visible());

    // Dropping the last reference destroys the concealer, whose clean-up makes the costumes
    // visible immediately. Their scale and opacity need the wait below to return to full.
    concealer = nullptr;  // shows every costume again
    EXPECT_TRUE(head->visible());
    EXPECT_TRUE(arm->visible());
    wait(0.6f);
    EXPECT_FLOAT_EQ(head->scale(), 1.0f);
    // The head was shrunk and the arm was faded, so one is checked by its scale and the other by
    // its opacity. The cast is needed to read the opacity through a plain node pointer.
    EXPECT_EQ(dynamic_cast<QKSprite*>(arm)->opacity(), 255);
}
