// The headless 4-inch view the stage benchmarks draw into, and its teardown: a 1136 x 640
// pbuffer under the director, the data folder in the temporary folder, resources read from
// the build's folder.
//
//   Ptr<EAGLView> view = openHeadlessBenchView(state, "grumbo-bench-confetti", GRUMBO_RESOURCES);
//   if (!view) return;  // skipped, with the reason
//   ...
//   closeHeadlessBenchView();
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/EAGLView.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTextureCache.h"
#include "platform/GLContext.h"
#include "platform/UserDefaults.h"

inline Ptr<EAGLView> openHeadlessBenchView(benchmark::State& state, const std::string& dataFolder,
                                           const std::string& resources) {
    UserDefaults::setDataDirectory((std::filesystem::temp_directory_path() / dataFolder).string());
    EAGLView::setContextFactory(headlessGLContextFactory());
    Ptr<EAGLView> view =
        EAGLView::viewWithFramePixelFormatDepthFormatPreserveBackbuffer(Rect(0, 0, 1136, 640), "RGBA8", 0, false);
    if (!view) {
        state.SkipWithError("no headless GL surface");
        return nullptr;
    }
    auto* director = static_cast<QKDirectorIOS*>(QKDirector::sharedDirector());
    director->setOpenGLView(view.get());
    director->setDeviceOrientation(1);
    QKBundle::setResourceDirectory(resources);
    return view;
}

inline void closeHeadlessBenchView() {
    NSObjectScheduling::setSchedulerActionManager(nullptr, nullptr);
    QKSpriteFrameCache::purgeSharedSpriteFrameCache();
    QKTextureCache::purgeSharedTextureCache();
    QKDirector::purgeSharedDirector();
}
