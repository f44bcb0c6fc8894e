// The photo screen on the character's stage: the photo sheet loaded, the doll in the registry,
// the album and the system alerts reset, and a running photo screen over a photo of one colour.
#pragma once

#include "engine/QKRenderTexture.h"
#include "platform/Image.h"
#include "platform/MainQueue.h"
#include "platform/PhotoAlbum.h"
#include "platform/SystemAlert.h"
#include "tests/character/CharacterTestSupport.h"
#include "ui/HXScreenCaptureMenu.h"

constexpr qkColor4F kPhotoBlue{0, 0, 1, 1};

struct PhotoTest : CharacterTest {
    Ptr<HXScreenCaptureMenu> screen;

    void SetUp() override {
        CharacterTest::SetUp();
        if (HasFatalFailure()) return;
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Photo.plist", "Photo.png");
        layer->gameObjectCache()->characters().push_back(grumbo);
        PhotoAlbum::shared().clearAccessOverride();
        SystemAlertCenter::shared().reset();
        MainQueue::drain();
    }
    void TearDown() override {
        closeScreen();
        SystemAlertCenter::shared().reset();
        PhotoAlbum::shared().clearAccessOverride();
        if (layer) layer->gameObjectCache()->characters().clear();
        CharacterTest::TearDown();
    }

    // A photo of one colour, shown on a running photo screen.
    void openScreen() {
        Ptr<QKRenderTexture> photo = QKRenderTexture::renderTextureWithCGSize(QKDirector::sharedDirector()->winSize());
        ASSERT_TRUE(photo);
        photo->setInverseYDrawing(false);
        photo->clear(kPhotoBlue);
        screen = HXScreenCaptureMenu::menuWithTextureHUDLayer(photo.get(), nullptr);
        ASSERT_TRUE(screen);
        screen->onEnter();
    }
    void closeScreen() {
        if (!screen) return;
        screen->onExit();
        screen->cleanup();
        screen = nullptr;
    }
    void tick(float seconds) {
        for (float t = 0; t < seconds; t += kDt) QKScheduler::sharedScheduler()->tick(kDt);
    }
    void saveAndAnswer() {
        screen->saveFile();
        MainQueue::drain();
        tick(0.4f);
    }
    bool saveShown() const { return screen->saveOnDevice()->visible() && screen->saveOnDevice()->isEnabled(); }
    // The middle row (from the top) of the rows where the picture is not the photo's blue.
    static float captionRow(const RGBAImage& image) {
        int first = -1, last = -1;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const qkColor4B p = image.pixel(x, y);
                if (p.r > 60 || p.g > 60 || p.b < 190) {
                    if (first < 0) first = y;
                    last = y;
                    break;
                }
            }
        return first < 0 ? -1 : (first + last) / 2.0f;
    }
};
