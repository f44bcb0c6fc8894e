// The decor effects on a plain stage: eight 8 x 8 sprite frames of one texture ("Piece-0.png" to
// "Piece-6.png" and the confetti's back), and a confetti system from a particle dictionary.
#pragma once

#include <string>
#include <vector>

#include "engine/QKActionManager.h"
#include "engine/QKSpriteFrame.h"
#include "tests/support/StageTestSupport.h"
#include "ui/HXConfettiSystem.h"

struct DecorTest : StageTest {
    static constexpr float kDt = 1.0f / 60;  // a frame
    Ptr<QKTexture2D> texture;
    void SetUp() override {
        openView(GRUMBO_RESOURCES);
        if (HasFatalFailure()) return;
        // Eight 8 x 8 cells of a 64 x 8 texture, named as sprite frames.
        std::vector<uint8_t> pixels(64 * 8 * 4, 255);
        texture = QKTexture2D::textureWithData(pixels.data(), kQKTexture2DPixelFormat_RGBA8888, Size(64, 8), false);
        ASSERT_TRUE(texture);
        for (int i = 0; i < 7; ++i) addFrame("Piece-" + std::to_string(i) + ".png", i);
        addFrame(HXConfettiSystem::kBackFrameName, 7);
    }
    void TearDown() override {
        QKActionManager::sharedManager()->removeAllActions();
        texture = nullptr;
        closeStage();
    }
    void addFrame(const std::string& name, int cell) {
        auto frame = QKSpriteFrame::frameWithTextureRect(texture.get(), Rect(8.0f * cell, 0, 8, 8));
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrameName(frame.get(), name);
    }
    // A confetti system from a particle dictionary with these frame names, not rotating.
    static Ptr<HXConfettiSystem> confetti(const std::vector<std::string>& frames, unsigned count = 120) {
        auto d = Dictionary::create();
        d->setObjectForKey(Value(static_cast<int>(count)), "maxParticles");
        d->setObjectForKey(Value(10.0), "particleLifespan");
        d->setObjectForKey(Value(40.0), "startParticleSize");
        d->setObjectForKey(Value(-1.0), "finishParticleSize");
        d->setObjectForKey(Value(200.0), "speed");
        d->setObjectForKey(Value(90.0), "angle");
        d->setObjectForKey(Value(1.0), "startColorRed");
        d->setObjectForKey(Value(1.0), "startColorGreen");
        d->setObjectForKey(Value(1.0), "startColorBlue");
        d->setObjectForKey(Value(1.0), "startColorAlpha");
        for (const char* key : {"finishColorRed", "finishColorGreen", "finishColorBlue", "finishColorAlpha"})
            d->setObjectForKey(Value(1.0), key);  // pieces keep their colour until their last second
        if (!frames.empty()) {
            auto list = Array::create();
            for (const auto& f : frames) list->items().push_back(Value(f));
            d->setObjectForKey(Value(list.get()), "spriteFrame");
        }
        auto c = make<HXConfettiSystem>();
        if (!c->initWithDictionary(d.get())) return nullptr;
        c->setGroundLine(-1000);  // far below, unless a test lays one
        return c;
    }
};
