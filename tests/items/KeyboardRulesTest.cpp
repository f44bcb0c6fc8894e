// The keyboard's rules as the player meets them: where each of its 79 keys sits on the picture,
// and what a key knocked loose does as it flies off.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/QKDirector.h"
#include "items/gadgets/HXKeyboard.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

struct KeyboardRulesTest : QuietCatalogueItemsTest {
    void SetUp() override {
        QuietCatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        openQuietStage("HXShapes", "HomeAndFood");
    }
};

// The layout in pixels of the large picture, group by group, in the order the keys are laid.
struct KeyboardRulesColumn {
    const char* frame;
    float x;
    std::vector<float> ys;
};

std::vector<HXKeyboard::KeyPlace> keyboardRulesLayout() {
    const std::vector<KeyboardRulesColumn> columns = {
        {"Game_Keyboard2.png", 115, {130}},
        {"Game_Keyboard3.png", 115, {187, 73}},
        {"Game_Keyboard4.png", 115, {207, 52, 34, 15}},
        {"Game_Keyboard5.png", 96, {27, 251}},
        {"Game_Keyboard6.png", 78, {22, 255}},
        {"Game_Keyboard7.png", 119, {226, 262, 244}},
        {"Game_Keyboard7.png", 110, {244}},
        {"Game_Keyboard7.png", 27, {16, 35, 54, 73, 92, 111, 130, 149, 168, 186, 205, 224, 243, 262}},
        {"Game_Keyboard8.png", 61, {20}},
        {"Game_Keyboard8.png", 43, {257}},
        {"Game_Keyboard9.png", 43, {15, 34, 52, 70, 88, 107, 125, 143, 161, 180, 198, 216, 234}},
        {"Game_Keyboard9.png", 61, {43, 61, 79, 97, 116, 134, 152, 170, 189, 207, 225, 243, 243, 262}},
        {"Game_Keyboard9.png", 78, {47, 65, 84, 102, 120, 138, 157, 175, 193, 212, 230}},
        {"Game_Keyboard9.png", 96, {56, 75, 93, 111, 129, 148, 166, 184, 202, 221}},
    };
    std::vector<HXKeyboard::KeyPlace> keys;
    for (const KeyboardRulesColumn& c : columns)
        for (float y : c.ys) keys.push_back({c.frame, c.x, y});
    return keys;
}

// Every key of a new keyboard shows its own picture at its own place of the layout, the last
// one too; a key out of place or of another picture shows as a hole in the keyboard.
TEST_F(KeyboardRulesTest, EveryKeySitsAtItsPlaceOfTheLayoutWithItsPicture) {
    Ptr<HXKeyboard> kb = made<HXKeyboard>("Keyboard", b2Vec2(4, 12));
    ASSERT_TRUE(kb && kb->sprite());
    const std::vector<HXKeyboard::KeyPlace> layout = keyboardRulesLayout();
    ASSERT_EQ(layout.size(), 79u);
    ASSERT_EQ(kb->keys().size(), layout.size());
    const Size size = kb->sprite()->contentSize();
    const Point anchor = kb->sprite()->anchorPoint();
    for (size_t i = 0; i < layout.size(); ++i) {
        const HXKeyboard::KeyPlace& want = layout[i];
        SCOPED_TRACE(std::to_string(i) + ": " + want.frame + " (" + std::to_string(want.x) + ", " + std::to_string(want.y) + ")");
        const HXKeyboard::Key& key = kb->keys()[i];
        EXPECT_EQ(key.frame, want.frame);
        const Point at = HXKeyboard::keyPosition(want, size, anchor, qkContentScaleFactor());
        EXPECT_NEAR(key.sprite->position().x, at.x, 1e-3f);
        EXPECT_NEAR(key.sprite->position().y, at.y, 1e-3f);
    }
}

// A key knocked loose starts where it sat on the keyboard (the body's place plus its place on
// the picture), lives one second and fades over one more, flies at the emission's velocity
// within its spread and spins 600 to 1200 degrees a second; it leaves the keyboard.
TEST_F(KeyboardRulesTest, AKnockedOffKeyStartsAtItsPlaceAndFliesSpinsAndFadesByTheEmission) {
    Random::seed(7);
    Ptr<HXKeyboard> kb = made<HXKeyboard>("Keyboard", b2Vec2(6, 14));
    ASSERT_TRUE(kb && kb->objBody());
    std::map<const QKSprite*, std::pair<std::string, Point>> home;
    for (const auto& key : kb->keys()) home[key.sprite.get()] = {key.frame, key.sprite->position()};
    const b2Vec2 body = kb->objBody()->GetPosition();
    Ptr<Dictionary> d = definition({{"Objects", Value(Array::create({Value("Key")}))},
                                    {"ObjectsCount", Value(6)},
                                    {"EmissionVelocity", Value(point(3, 8))},
                                    {"EmissionVelocityVar", Value(point(2, 1))}});
    kb->emitObjectsWithDictionary(d.get());
    ASSERT_EQ(kb->keyIdx(), 6u);
    ASSERT_EQ(kb->keysLeft(), 79u - 6);
    std::map<const QKSprite*, bool> still;
    for (const auto& key : kb->keys()) still[key.sprite.get()] = true;
    const float P = HXPTMRatio;
    for (unsigned i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const PhysicParticle& p = kb->part(i);
        EXPECT_FLOAT_EQ(p.lifeTime, 1.0f);
        EXPECT_FLOAT_EQ(p.fadeTime, 1.0f);
        EXPECT_GE(p.rotationSpeed, 600);
        EXPECT_LT(p.rotationSpeed, 1200);
        EXPECT_GE(p.dir.x, P * (3 - 2) - 1e-3f);
        EXPECT_LE(p.dir.x, P * (3 + 2) + 1e-3f);
        EXPECT_GE(p.dir.y, P * (8 - 1) - 1e-3f);
        EXPECT_LE(p.dir.y, P * (8 + 1) + 1e-3f);
        // One key gone from the keyboard sat where this one starts.
        const Point own(p.position.x - body.x * P, p.position.y - body.y * P);
        bool found = false;
        for (const auto& [sprite, place] : home) {
            if (still.count(sprite)) continue;
            found = found || (std::fabs(place.second.x - own.x) < 1e-2f && std::fabs(place.second.y - own.y) < 1e-2f);
        }
        EXPECT_TRUE(found) << "starts at " << own.x << "," << own.y << " on the picture";
        EXPECT_TRUE(p.sprite.get()) << "it shows while it flies";
    }
    // The keys that fly spread over the spread: not all at the emission's middle velocity.
    float lowX = 1e9f, highX = -1e9f;
    for (unsigned i = 0; i < 6; ++i) {
        lowX = std::min(lowX, kb->part(i).dir.x);
        highX = std::max(highX, kb->part(i).dir.x);
    }
    EXPECT_GT(highX - lowX, 0.5f * P);
    // Flown away, each key ends: 2 s of flight and fade, and its picture goes.
    for (int i = 0; i < 2.2f / HXKeyboard::kPreStepInterval; ++i) kb->preStep(HXKeyboard::kPreStepInterval);
    EXPECT_EQ(kb->flyingKeys(), 0u);
}

}  // namespace
