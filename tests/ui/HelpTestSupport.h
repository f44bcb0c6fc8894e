// The help bubble on the widgets' stage: the help sheet loaded, a play field node on the running
// scene to install the bubble on, and a fresh mini help (a new run) for each test.
#pragma once

#include <string>

#include "engine/QKSpriteFrameCache.h"
#include "tests/ui/CellTestSupport.h"
#include "ui/HXHelpMessage.h"
#include "ui/HXMiniHelp.h"

struct MiniHelpTest : CellTest {
    Ptr<QKNode> field;
    void SetUp() override {
        CellTest::SetUp();
        if (HasFatalFailure()) return;
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Help.plist", "Help.png");
        HXMiniHelp::purgeSharedHelp();
        field = QKNode::node();
        scene->addChild(field.get());
    }
    void TearDown() override {
        HXMiniHelp::purgeSharedHelp();
        field = nullptr;
        CellTest::TearDown();
    }
    // A fresh mini help (a new run) on the play field.
    HXMiniHelp* help() {
        HXMiniHelp::purgeSharedHelp();
        HXMiniHelp* h = HXMiniHelp::sharedHelp();
        h->installMessageOnLayer(field.get());
        return h;
    }
    bool shown() const { return HXMiniHelp::sharedHelp()->message()->visible(); }
    std::string text() const { return HXMiniHelp::sharedHelp()->message()->text(); }
};
