// A script's worth of touches through the GL view: n fingers put down and lifted, each with
// its own id. The time per touch should not grow with n.
#include <benchmark/benchmark.h>

#include "engine/EAGLView.h"
#include "platform/GLContext.h"

namespace {
void touches(benchmark::State& state) {
    const GLContextFactory previous = EAGLView::setContextFactory(headlessGLContextFactory());
    Ptr<EAGLView> view =
        EAGLView::viewWithFramePixelFormatDepthFormatPreserveBackbuffer(Rect(0, 0, 480, 320), "RGBA8", 0, false);
    if (!view) {
        state.SkipWithError("no off-screen GL surface");
        EAGLView::setContextFactory(previous);
        return;
    }
    view->setMultipleTouchEnabled(true);
    const long n = state.range(0);
    for (auto _ : state) {
        for (long id = 0; id < n; ++id) view->handlePlatformTouch(QKTouchPhase::Began, id, Point(5, 5), 0.1);
        for (long id = 0; id < n; ++id) view->handlePlatformTouch(QKTouchPhase::Ended, id, Point(5, 5), 0.2);
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
    view = nullptr;
    EAGLView::setContextFactory(previous);
}
BENCHMARK(touches)->Arg(1000)->Arg(10000)->Arg(30000)->Complexity();
}  // namespace
