// The game screen's interface drawn over an empty stage on the 4-inch screen (1136 x 640):
// the HUD alone (counters, recycle bin, spins counter, favourites tab, camera button and the
// notepad's hanging tab), and the same with the notepad open on a page of item cells
// (the menu fixture catalogue of tests/ui/data, its icons drawn in code). Per frame: the
// update (the shared scheduler: actions, the notepad's flap) and the draw (the scene's
// visit), with the draw calls of a frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "bench/BenchFrame.h"
#include "bench/HeadlessBenchView.h"
#include "core/HXElementsLoader.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKSpriteFrame.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTextureCache.h"
#include "engine/QKTexture2D.h"
#include "platform/Clock.h"
#include "ui/HXMenuLayer.h"
#include "ui/HXNotepad.h"
#include "ui/HXNotepadItemsDataSource.h"

namespace {
constexpr float kFrame = 1 / 60.0f;
constexpr int kFrames = 300;

// The built resources with the menu fixture catalogue over them.
std::string resourceFolder() {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("grumbo-bench-menu-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const auto& e : fs::directory_iterator(GRUMBO_RESOURCES)) {
        std::error_code ec;
        fs::create_symlink(e.path(), dir / e.path().filename(), ec);
    }
    for (const auto& e : fs::directory_iterator(GRUMBO_UI_FIXTURES "/catalogue")) {
        fs::remove(dir / e.path().filename());
        fs::copy_file(e.path(), dir / e.path().filename(), fs::copy_options::overwrite_existing);
    }
    return dir.string();
}

void addIconFrame(const std::string& name) {
    constexpr int side = 140;
    std::vector<uint8_t> px(side * side * 4, 200);
    Ptr<QKTexture2D> t = QKTexture2D::textureWithData(px.data(), kQKTexture2DPixelFormat_RGBA8888, Size(side, side), true);
    QKTextureCache::sharedTextureCache()->setTextureObjectForKey(t.get(), name);
    QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrameName(
        QKSpriteFrame::frameWithTextureRect(t.get(), Rect(0, 0, side, side)).get(), name);
}

void runMenu(benchmark::State& state, bool openNotepad) {
    Ptr<EAGLView> view = openHeadlessBenchView(state, "grumbo-bench-menu-data", resourceFolder());
    if (!view) return;
    QKSpriteFrameCache* frames = QKSpriteFrameCache::sharedSpriteFrameCache();
    for (const char* sheet : {"Notepad", "HUD"})
        frames->addSpriteFramesWithFileTextureName(std::string(sheet) + ".plist", std::string(sheet) + ".png");
    for (const char* icon : {"TestCrate_Icon.png", "TestAnvil_Icon.png", "TestSafe_Icon.png", "TestPrize_Icon.png"})
        addIconFrame(icon);
    HXPTMRatio = 30;
    Random::seed(7);
    auto scheduler = make<QKScheduler>();
    auto actions = make<QKActionManager>(scheduler.get());
    NSObjectScheduling::setSchedulerActionManager(scheduler.get(), actions.get());

    BenchFrameTotals totals;
    for (auto _ : state) {
        state.PauseTiming();
        HeadlessStage stage;  // the empty field under the menu
        Ptr<HXMenuLayer> menu = HXMenuLayer::node();
        stage.scene->addChildZTag(menu.get(), 100, kQKNodeTagInvalid);
        stage.enter();
        if (openNotepad) {
            menu->notepad()->pushDataSource(HXNotepadItemsDataSource::dataSourceWithCategory("TestTools").get());
            menu->showMenu();
            for (int f = 0; f < 60; ++f) QKScheduler::sharedScheduler()->tick(kFrame);
        }
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) {
            totals.frame(stage.scene.get(), [&] {
                QKScheduler::sharedScheduler()->tick(kFrame);
                scheduler->tick(kFrame);
            });
        }
        state.PauseTiming();
        stage.leave();
        stage.scene->cleanup();
        menu = nullptr;
        stage.close();
        state.ResumeTiming();
    }
    totals.report(state);
    HXElementsLoader::purgeSharedLoader();
    HXGlobalStatistic::purgeSharedStatistic();
    closeHeadlessBenchView();
}

void BM_MenuHUD(benchmark::State& state) { runMenu(state, false); }
void BM_MenuOpenNotepad(benchmark::State& state) { runMenu(state, true); }
}  // namespace

BENCHMARK(BM_MenuHUD)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MenuOpenNotepad)->Unit(benchmark::kMillisecond)->Iterations(3);
