// The game screen's menu for the tests: the widgets' stage (480 x 320, content scale 1,
// 15 points a metre, the menu fixture catalogue, touches through the dispatcher) with a
// menu layer and its notepad on the running scene. The fixture icons are drawn in code.
#pragma once

#include "core/HXElementsLoader.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXObjectFactory.h"
#include "engine/QKSpriteFrame.h"
#include "engine/QKTexture2D.h"
#include "tests/ui/CellTestSupport.h"
#include "ui/HXMenuLayer.h"
#include "ui/HXNotepad.h"

struct NotepadTest : CellTest {
    Ptr<HXMenuLayer> menu;
    HXNotepad* notepad = nullptr;

    void SetUp() override {
        CellTest::SetUp();
        if (HasFatalFailure()) return;
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Notepad.plist", "Notepad.png");
        for (const char* icon : {"TestCrate_Icon.png", "TestAnvil_Icon.png", "TestSafe_Icon.png", "TestPrize_Icon.png"})
            addIconFrame(icon);
        menu = HXMenuLayer::node();
        ASSERT_TRUE(menu);
        scene->addChild(menu.get());  // running: the layers take touches
        notepad = menu->notepad();
    }

    void TearDown() override {
        if (menu) menu->removeFromParentAndCleanup(true);
        notepad = nullptr;
        menu = nullptr;
        HXObjectFactory::purgeSharedFactory();
        CellTest::TearDown();
    }

    double now() const {
        double t = 0;
        clock->now(t);
        return t;
    }
    void run(float s) { seconds(s); }

    void openNotepad() {
        menu->showMenu();
        run(0.6f);
        ASSERT_TRUE(notepad->isActive());
    }

    // A 40 x 40 square icon frame of its own texture.
    static void addIconFrame(const std::string& name) {
        constexpr int side = 40;
        std::vector<uint8_t> px(side * side * 4, 200);
        Ptr<QKTexture2D> t =
            QKTexture2D::textureWithData(px.data(), kQKTexture2DPixelFormat_RGBA8888, Size(side, side), true);
        ASSERT_TRUE(t);
        QKTextureCache::sharedTextureCache()->setTextureObjectForKey(t.get(), name);
        Ptr<QKSpriteFrame> frame = QKSpriteFrame::frameWithTextureRect(t.get(), Rect(0, 0, side, side));
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrameName(frame.get(), name);
    }

    // The centre of a page slot (0 to 3) in notepad coordinates.
    static Point slotCentre(unsigned slot) {
        static constexpr float kCentres[4][2] = {{150, 445}, {333, 445}, {150, 180}, {333, 180}};
        const float u = qkContentScaleFactor() / 2;
        return Point(kCentres[slot][0] * u, kCentres[slot][1] * u);
    }
    // The same point on the surface.
    Point slotOnScreen(unsigned slot) const { return notepad->convertToWorldSpace(slotCentre(slot)); }
};
