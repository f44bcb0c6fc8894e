// A running scene on a 480 x 320 headless director, with a resource folder of the
// engine fixtures, for the touch widgets: touches are made at surface points (origin
// bottom-left) at given times, and frames are whole scheduler ticks of 1/60 s.
#pragma once

#include <map>

#include "engine/QKScene.h"
#include "engine/QKTouchDispatcher.h"
#include "tests/engine/RenderTextureTestView.h"
#include "tests/engine/TextureTestSupport.h"

class WidgetTest : public DirectorViewTest {
protected:
    int width() const override { return 480; }
    int height() const override { return 320; }
    void SetUp() override {
        DirectorViewTest::SetUp();
        res = std::make_unique<texturetest::Resources>();
        scene = QKScene::node();
        director->runWithScene(scene);
        frame();
    }
    void TearDown() override {
        touches.clear();
        QKTouchDispatcher::sharedDispatcher()->removeAllDelegates();
        QKSpriteFrameCache::purgeSharedSpriteFrameCache();
        QKTextureCache::purgeSharedTextureCache();
        res.reset();
        DirectorViewTest::TearDown();
    }
    // A touch of that id, moved (or made) to the surface point at time t.
    QKTouch* touchAt(long id, Point p, double t) {
        const Point inView(p.x, static_cast<float>(height()) - p.y);
        Ptr<QKTouch>& touch = touches[id];
        if (!touch) touch = make<QKTouch>(id, inView, t);
        else touch->moveTo(inView, t);
        return touch.get();
    }
    // Through the dispatcher, as the GL view hands touches over.
    void down(long id, Point p, double t) { dispatch(id, p, t, QKTouchPhase::Began); }
    void move(long id, Point p, double t) { dispatch(id, p, t, QKTouchPhase::Moved); }
    void up(long id, Point p, double t) {
        dispatch(id, p, t, QKTouchPhase::Ended);
        touches.erase(id);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) QKScheduler::sharedScheduler()->tick(1 / 60.0f);
    }

    std::unique_ptr<texturetest::Resources> res;
    Ptr<QKScene> scene;
    std::map<long, Ptr<QKTouch>> touches;

private:
    void dispatch(long id, Point p, double t, QKTouchPhase phase) {
        QKTouch* touch = touchAt(id, p, t);
        touch->setPhase(phase);
        auto event = make<QKEvent>();
        event->timestamp = t;
        QKTouchSet set{touch};
        QKTouchDispatcher* d = QKTouchDispatcher::sharedDispatcher();
        if (phase == QKTouchPhase::Began) d->touchesBeganWithEvent(set, event);
        else if (phase == QKTouchPhase::Moved) d->touchesMovedWithEvent(set, event);
        else d->touchesEndedWithEvent(set, event);
    }
};
