#include "app/GrumboApp.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include <SDL2/SDL.h>

#include "audio/JQAudioSession.h"
#include "audio/JQDirector.h"
#include "character/HXGrumboLifeScript.h"
#include "character/HXGrumboLooksScript.h"
#include "character/HXGrumboFlagsManager.h"
#include "character/NewGrumbo.h"
#include "core/HXElementsLoader.h"
#include "core/HXGameLayer.h"
#include "core/HXGameScene.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXLaunchNode.h"
#include "core/VornixAppDelegate.h"
#include "economy/HXBankMenu.h"
#include "economy/HXPowerUpsBank.h"
#include "engine/EAGLView.h"
#include "engine/QKAnimatedNode.h"
#include "engine/QKDirector.h"
#include "engine/QKGL.h"
#include "engine/QKFileUtils.h"
#include "engine/QKLabelProtocol.h"
#include "engine/QKNode.h"
#include "engine/QKScene.h"
#include "engine/QKTextureCache.h"
#include "platform/TextInput.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/DelayedPerform.h"
#include "platform/Device.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/LogHistory.h"
#include "platform/MainQueue.h"
#include "platform/Motion.h"
#include "platform/NotificationCenter.h"
#include "platform/Reachability.h"
#include "platform/RunMode.h"
#include "platform/StateDump.h"
#include "platform/StoreLookup.h"
#include "platform/SystemAlert.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"

namespace {
constexpr double kHeadlessStep = 1.0 / 60;
constexpr long kDefaultHeadlessFrames = 60;
constexpr double kAutoAnswerDelay = 1.0;

// The CPU time of all the program's threads so far, in milliseconds (the software renderer draws
// on threads of its own while the main thread waits for it).
double programCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

nlohmann::json nodeToJson(const QKNode* node) {
    nlohmann::json j;
    j["class"] = node->className();
    j["tag"] = node->tag();
    j["z"] = node->zOrder();
    j["position"] = {node->position().x, node->position().y};
    j["visible"] = node->visible();
    if (const auto* animated = dynamic_cast<const QKAnimatedNode*>(node)) {
        nlohmann::json animations = nlohmann::json::object();
        for (const auto& [name, a] : animated->allAnimations())
            animations[name] = {{"weight", a->weight()}, {"phase", a->time()}};
        j["animations"] = animations;
    }
    // A label shows its text; its character sprites are left out.
    if (const auto* label = dynamic_cast<const QKLabelProtocol*>(node)) {
        j["text"] = label->string();
        return j;
    }
    nlohmann::json kids = nlohmann::json::array();
    for (const auto& child : node->children()) kids.push_back(nodeToJson(child.get()));
    if (!kids.empty()) j["children"] = kids;
    return j;
}

QKTouchPhase touchPhaseOf(PlatformEventType t) {
    switch (t) {
        case PlatformEventType::TouchDown: return QKTouchPhase::Began;
        case PlatformEventType::TouchMove: return QKTouchPhase::Moved;
        case PlatformEventType::TouchUp: return QKTouchPhase::Ended;
        default: return QKTouchPhase::Cancelled;
    }
}

}  // namespace

GrumboApp::GrumboApp(Options options) : options_(std::move(options)) {}

GrumboApp::~GrumboApp() = default;

double GrumboApp::time() const {
    double t = 0;
    Clock::shared().now(t);
    return t;
}

int GrumboApp::run() {
    if (!options_.script.empty()) {
        script_ = parseScriptFile(options_.script, [](ScriptEvent::Verb verb, const std::string& command) {
            return verb == ScriptEvent::Verb::Look ? HXGrumboLooksScriptCheck(command) : HXGrumboLifeScriptCheck(command);
        });
        if (!script_.ok()) {
            std::fprintf(stderr, "grumbo: %s: %s\n", options_.script.c_str(), script_.error.c_str());
            return 2;
        }
    }
    if (!setUpPlatform()) return 1;
    if (!createView()) return 1;
    startGame();
    int code = options_.headless ? runHeadless() : runWindowed();
    finish();
    if (scriptFailed_) return 2;
    return code != 0 ? code : exitCode_;
}

bool GrumboApp::setUpPlatform() {
    MainQueue::setMainThread();
    DeviceProfile::setCurrent(*DeviceProfile::named(options_.device));
    QKDevice::resetCurrentDevice();
    if (!options_.dataDir.empty()) UserDefaults::setDataDirectory(options_.dataDir);
    if (!options_.resourceDir.empty()) {
        QKBundle::setResourceDirectory(options_.resourceDir);
    } else if (!std::getenv("GRUMBO_RESOURCES")) {
#ifdef GRUMBO_RESOURCES
        QKBundle::setResourceDirectory(GRUMBO_RESOURCES);  // the build's resource folder
#endif
    }
    Random::seed(options_.seed);
    RunMode::setHeadless(options_.headless);  // headless: links logged, network not reachable
    if (options_.headless) {
        clock_ = std::make_shared<ManualClock>(0.0);
        Clock::setShared(clock_);
    }
    UserDefaults::standardUserDefaults();  // loads (or sets aside a corrupt file) now
    registerDumpSections();
    appDelegate_ = make<VornixAppDelegate>();
    Application::shared().setDelegate(appDelegate_.get());
    // A headless run whose script answers no alert answers each one itself, as a
    // player who dismisses it would, so that the game goes on.
    autoAnswerAlerts_ = options_.headless;
    for (const ScriptEvent& e : script_.events)
        if (e.verb == ScriptEvent::Verb::AlertAnswer) autoAnswerAlerts_ = false;
    return true;
}

bool GrumboApp::createView() {
    const DeviceProfile& p = DeviceProfile::current();
    std::string error;
    if (options_.headless) {
        EAGLView::setContextFactory(headlessGLContextFactory());
    } else {
        EAGLView::setContextFactory(windowedGLContextFactory("Grumbo"));
    }
    // The view's frame is the landscape screen in points; retina devices draw at twice that.
    float scale = p.retina ? p.contentScale : 1.0f;
    Rect frame(0, 0, p.surfaceSize.width / scale, p.surfaceSize.height / scale);
    view_ = EAGLView::viewWithFramePixelFormatDepthFormatPreserveBackbuffer(frame, "RGBA8", 0, false);
    if (!view_) {
        if (options_.headless) {
            std::fprintf(stderr, "grumbo: cannot create an off-screen GL surface (EGL with Mesa is needed)\n");
        } else {
            std::fprintf(stderr,
                         "grumbo: cannot open a window (no display?). Run it off-screen instead:\n"
                         "  grumbo --headless --frames 120 --screenshot out.png\n");
        }
        return false;
    }
    view_->setMultipleTouchEnabled(true);
    if (!options_.headless) {
        pump_ = std::make_unique<WindowEventPump>(frame.size, frame.size);
    }
    return true;
}

void GrumboApp::startGame() {
    HXLogBuildInformation();
    appDelegate_->setGLView(view_.get());
    appDelegate_->applicationDidFinishLaunchingWithOptions(nullptr);
    if (options_.fillProgressionSlots) {
        QKLog("developer option: the progression layer's slots are filled");
        HXGlobalStatistic::sharedStatistic()->fillProgressionSlots();
    }
    if (options_.skipLogo) {
        // Past the logo: its hand-over runs at once, without the fade.
        appDelegate_->loadData();
        appDelegate_->restoreSoundsEnabled();
        QKDirector::sharedDirector()->replaceScene(appDelegate_->createNextScene().get());
    }
}

// Headless runs answer an alert nobody answers with its cancel button (or its only
// one) after a second on screen.
void GrumboApp::answerWaitingAlert(double now) {
    SystemAlert* alert = SystemAlertCenter::shared().currentAlert();
    if (!alert) {
        alertShownAt_ = -1;
        return;
    }
    if (alert != waitingAlert_.lock().get()) {
        waitingAlert_ = alert;
        alertShownAt_ = now;
    }
    if (now - alertShownAt_ < kAutoAnswerDelay) return;
    QKLog("headless: alert \"%s\" answered with \"%s\"", alert->title().c_str(),
          alert->buttonTitles().empty() ? "" : alert->buttonTitles()[0].c_str());
    waitingAlert_ = nullptr;
    alertShownAt_ = -1;
    SystemAlertCenter::shared().answerCurrentAlert(0);
}

int GrumboApp::runHeadless() {
    const auto& events = script_.events;
    long limit = options_.frames;
    if (limit < 0 && events.empty()) limit = kDefaultHeadlessFrames;
    auto* director = QKDirector::sharedDirector();
    while (!quit_) {
        double now = time();
        // Input due by now happens before the frame is drawn...
        size_t firstDue = nextEvent_;
        while (!quit_ && nextEvent_ < events.size() && events[nextEvent_].time <= now + 1e-9)
            applyInput(events[nextEvent_++]);
        if (quit_) break;  // a line that could not act
        if (autoAnswerAlerts_) answerWaitingAlert(now);
        if (options_.fillCapturedFramesOnly) director->setFillsScreen(isFrameCaptured(firstDue, limit));
        const auto started = std::chrono::steady_clock::now();
        const double startedCpu = programCpuMs();
        runFrame(now);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        runFrameTimes_.add(ms);
        frameTimesSinceDump_.add(ms);
        // The frames of play, from the script's first input on (the start-up's loading comes before).
        if (options_.maxFrameMs > 0 && nextEvent_ > 0) {
            if (ms > slowestFrameMs_) {
                slowestFrameMs_ = ms;
                slowestFrame_ = frame_ - 1;
            }
            // A busy machine stretches real time; the CPU time the program spent is what the frame cost.
            const double cpuMs = programCpuMs() - startedCpu;
            if (cpuMs > busiestFrameCpuMs_) {
                busiestFrameCpuMs_ = cpuMs;
                busiestFrame_ = frame_ - 1;
            }
            // A frame fails by the CPU time it cost, which the rest of a busy machine does not stretch.
            if (cpuMs > static_cast<double>(options_.maxFrameMs)) {
                std::fprintf(stderr, "grumbo: frame %ld took %.0f ms of CPU time (%.0f ms of real time), more than the %ld ms allowed\n",
                             frame_ - 1, cpuMs, ms, options_.maxFrameMs);
                exitCode_ = 1;
                break;
            }
        }
        // ...and what it asks to see of that moment is taken after it.
        for (size_t i = firstDue; i < nextEvent_; ++i) applyOutput(events[i]);
        if (limit >= 0 && frame_ >= limit) break;
        if (limit < 0 && nextEvent_ >= events.size()) break;
        clock_->advance(director->isAnimating() ? director->animationInterval() : kHeadlessStep);
    }
    if (options_.maxFrameMs > 0)
    {
        std::fprintf(stderr, "grumbo: the slowest frame of play was frame %ld, %.0f ms\n", slowestFrame_, slowestFrameMs_);
        std::fprintf(stderr, "grumbo: the frame of play with the most CPU time was frame %ld, %.1f ms\n", busiestFrame_,
                     busiestFrameCpuMs_);
    }
    return 0;
}

// Whether a screenshot reads the frame about to be drawn: one of the script's due by now, or the
// --screenshot of the last frame.
bool GrumboApp::isFrameCaptured(size_t firstDue, long limit) const {
    const auto& events = script_.events;
    bool quits = false;
    for (size_t i = firstDue; i < nextEvent_; ++i) {
        if (events[i].verb == ScriptEvent::Verb::Screenshot) return true;
        quits = quits || events[i].verb == ScriptEvent::Verb::Quit;
    }
    if (options_.screenshot.empty()) return false;
    if (quits || (limit >= 0 && frame_ + 1 >= limit)) return true;
    return limit < 0 && nextEvent_ >= events.size();
}

int GrumboApp::runWindowed() {
    auto* director = QKDirector::sharedDirector();
    Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    while (!quit_ && !Application::shared().quitRequested()) {
        for (const PlatformEvent& e : pump_->poll()) {
            switch (e.type) {
                case PlatformEventType::TouchDown:
                case PlatformEventType::TouchMove:
                case PlatformEventType::TouchUp:
                case PlatformEventType::TouchCancel:
                    view_->handlePlatformTouch(touchPhaseOf(e.type), e.touchId, e.location, e.timestamp);
                    break;
                case PlatformEventType::Key:
                    if (e.key == "escape") quit_ = true;
                    else key(e.key);
                    break;
                case PlatformEventType::Text:
                    // Only a field with the keyboard takes text; keys still reach the game.
                    if (TextInput::firstResponder()) TextInput::insertText(e.key);
                    break;
                case PlatformEventType::Quit: quit_ = true; break;
                case PlatformEventType::Background: enterBackground(); break;
                case PlatformEventType::Foreground: enterForeground(); break;
                case PlatformEventType::MemoryWarning: Application::shared().memoryWarning(); break;
            }
        }
        runFrame(time());
        if (options_.frames >= 0 && frame_ >= options_.frames) break;
        // Pace to the director's interval (the swap may already wait for the display).
        double interval = director->isAnimating() ? director->animationInterval() : 0.1;
        Uint64 nowTicks = SDL_GetPerformanceCounter();
        double spent = static_cast<double>(nowTicks - last) / static_cast<double>(freq);
        if (spent < interval) SDL_Delay(static_cast<Uint32>((interval - spent) * 1000));
        last = SDL_GetPerformanceCounter();
    }
    return 0;
}

// One turn of the main loop after the input: motion samples, layout, the director's
// frame, what background work handed back, and the frame's autoreleased objects.
void GrumboApp::runFrame(double now) {
    MotionService::shared().tick(now);
    view_->layoutIfNeeded();
    QKDirector* director = QKDirector::sharedDirector();
    if (director->isAnimating()) director->drawScene();
    MainQueue::drain();
    DelayedPerform::runDue();  // delayed calls timed by the platform's clock
    AutoreleasePool::drain();
    ++frame_;
}

void GrumboApp::finish() {
    if (!options_.screenshot.empty() && !writeScreenshot(options_.screenshot)) exitCode_ = 1;
    if (!options_.dumpState.empty() && !writeStateDump(options_.dumpState)) exitCode_ = 1;
    Application::shared().terminate();  // saves the state and ends the director
    StoreLookup::waitForBackgroundLookups();
    MainQueue::drain();
    // A run that ends without its save has lost what it did: a tester must see that.
    if (options_.headless && UserDefaults::standardUserDefaults()->lastSynchronizeFailed()) {
        std::fprintf(stderr, "grumbo: the saved state could not be written (see the log)\n");
        exitCode_ = 1;
    }
    AutoreleasePool::drain();
    QKDirector::purgeSharedDirector();
    view_ = nullptr;
}

// ---- input -------------------------------------------------------------------

void GrumboApp::applyInput(const ScriptEvent& e) {
    switch (e.verb) {
        case ScriptEvent::Verb::TouchDown: touch(QKTouchPhase::Began, e.touchId, e.x, e.y); break;
        case ScriptEvent::Verb::TouchMove: touch(QKTouchPhase::Moved, e.touchId, e.x, e.y); break;
        case ScriptEvent::Verb::TouchUp: touch(QKTouchPhase::Ended, e.touchId, e.x, e.y); break;
        case ScriptEvent::Verb::Tilt: MotionService::shared().setTilt(e.x, e.y, e.z); break;
        case ScriptEvent::Verb::Shake: MotionService::shared().shake(); break;
        case ScriptEvent::Verb::Key:
            if (e.text == "backspace" && !TextInput::firstResponder()) {
                failScript(e, "finds no text field with the keyboard");
                break;
            }
            key(e.text);
            break;
        case ScriptEvent::Verb::Background: enterBackground(); break;
        case ScriptEvent::Verb::Foreground: enterForeground(); break;
        case ScriptEvent::Verb::MemoryWarning: Application::shared().memoryWarning(); break;
        case ScriptEvent::Verb::SelectItem: selectItem(e); break;
        case ScriptEvent::Verb::RaiseFlag:
        case ScriptEvent::Verb::DropFlag:
            if (!dollIsThere(e)) break;
            if (!NewGrumbo::mainCharacter()->flagManger() ||
                !NewGrumbo::mainCharacter()->flagManger()->getFlagByKey(e.text)) {
                failScript(e, "names no flag of the doll");
                break;
            }
            NewGrumbo::setTesterHoldsFlag(e.text, e.verb == ScriptEvent::Verb::RaiseFlag);
            break;
        case ScriptEvent::Verb::Character:
            if (dollIsThere(e))
                if (std::string why = HXGrumboLifeScriptCommand(e.text); !why.empty()) failScript(e, why);
            break;
        case ScriptEvent::Verb::Text:
            if (!TextInput::firstResponder()) failScript(e, "finds no text field with the keyboard");
            else TextInput::insertText(e.text);
            break;
        case ScriptEvent::Verb::Network:  // the network status of the run from here on
            if (e.text == "wifi") Reachability::setStatusOverride(Reachability::Status::ReachableViaWiFi);
            else if (e.text == "cellular") Reachability::setStatusOverride(Reachability::Status::ReachableViaWWAN);
            else Reachability::setStatusOverride(Reachability::Status::NotReachable);
            break;
        case ScriptEvent::Verb::Date:
            if (clock_) clock_->setWallTime(e.x);
            break;
        case ScriptEvent::Verb::Look:
            if (dollIsThere(e))
                if (std::string why = HXGrumboLooksScriptCommand(e.text); !why.empty()) failScript(e, why);
            break;
        case ScriptEvent::Verb::Open: openStore(e); break;
        case ScriptEvent::Verb::AlertAnswer: answerAlert(e); break;
        default: break;  // outputs and quit come after the frame
    }
}

// A line for the doll stops the run when there is no doll to act on (before the game scene, or
// after it): the run would go on with a doll that does what the script did not ask.
bool GrumboApp::dollIsThere(const ScriptEvent& e) {
    if (NewGrumbo::mainCharacter()) return true;
    failScript(e, "finds no doll on the stage");
    return false;
}

// A choice of an item the catalogue holds acts as a player's in the notepad (while the stage is
// covered the loader keeps it until it can act); an id the catalogue has not, or a choice before
// the stage is there, stops the run.
void GrumboApp::selectItem(const ScriptEvent& e) {
    HXElementsLoader* loader = HXElementsLoader::sharedLoader();
    if (loader->categoryNameForItemID(e.text).empty()) {
        failScript(e, "names no item of the catalogue");
        return;
    }
    if (!HXGameLayer::sharedLayer()) {
        failScript(e, "finds no stage to choose it on");
        return;
    }
    loader->loadElementWithItemID(e.text);
}

void GrumboApp::answerAlert(const ScriptEvent& e) {
    SystemAlert* alert = SystemAlertCenter::shared().currentAlert();
    if (!alert) {
        failScript(e, "finds no alert shown");
        return;
    }
    if (e.buttonIndex >= alert->numberOfButtons()) {
        failScript(e, "finds no such button on the alert \"" + alert->title() + "\"");
        return;
    }
    SystemAlertCenter::shared().answerCurrentAlert(e.buttonIndex);
}

void GrumboApp::failScript(const ScriptEvent& e, const std::string& why) {
    std::fprintf(stderr, "grumbo: %s: line %d: %s %s %s at %.2f s\n", options_.script.c_str(), e.line,
                 scriptVerbName(e.verb), e.text.c_str(), why.c_str(), e.time);
    scriptFailed_ = true;
    quit_ = true;
}

// The stores nothing in the game opens, for a tester with the developer option: each a scene
// pushed over the running one, popped by its close button.
void GrumboApp::openStore(const ScriptEvent& e) {
    if (!options_.fillProgressionSlots) {
        failScript(e, "needs --fill-progression-slots");
        return;
    }
    QKDirector* director = QKDirector::sharedDirector();
    Ptr<QKScene> scene = e.text == "powerup-shop"
                             ? HXPowerUpsBank::bankSceneWithCloseBlock([director] { director->popScene(); })
                             : HXBankMenu::bankMenuSceneWithCloseBlock([director] { director->popScene(); });
    if (scene) director->pushScene(scene.get());
}

void GrumboApp::applyOutput(const ScriptEvent& e) {
    switch (e.verb) {
        case ScriptEvent::Verb::Screenshot:
            if (!writeScreenshot(e.text)) exitCode_ = 1;
            break;
        case ScriptEvent::Verb::DumpState:
            if (!writeStateDump(e.text)) exitCode_ = 1;
            break;
        case ScriptEvent::Verb::Quit: quit_ = true; break;
        default: break;
    }
}

// Leaving for the background interrupts the audio session, as a phone call would.
void GrumboApp::enterBackground() {
    JQAudioSession::sharedInstance()->beginInterruption();
    Application::shared().enterBackground();
}

void GrumboApp::enterForeground() {
    Application::shared().enterForeground();
    JQAudioSession::sharedInstance()->endInterruptionWithFlags(JQAudioSession::kInterruptionFlagShouldResume);
}

void GrumboApp::touch(QKTouchPhase phase, long id, float surfaceX, float surfaceY) {
    // Script positions are surface units with the origin bottom-left, like node
    // positions; the view takes points with the origin top-left.
    Point viewPoint = QKDirector::sharedDirector()->convertToUI(Point(surfaceX, surfaceY));
    view_->handlePlatformTouch(phase, id, viewPoint, time());
}

void GrumboApp::key(const std::string& name) {
    NotificationCenter::defaultCenter().postNotificationName("QKKeyPressedNotification", Value(name));
}

// ---- output ------------------------------------------------------------------

bool GrumboApp::writeScreenshot(const std::string& path) {
    RGBAImage image = view_->readPixels();
    if (image.width == 0 || !writePNG(path, image)) {
        QKLog("cannot write screenshot %s", path.c_str());
        return false;
    }
    return true;
}

bool GrumboApp::writeStateDump(const std::string& path) {
    const bool written = StateDump::writeFile(path, StateDump::collect());
    frameTimesSinceDump_ = FrameTimes();
    return written;
}

void GrumboApp::FrameTimes::add(double ms) {
    ++frames;
    totalMs += ms;
    if (ms > worstMs) worstMs = ms;
}

nlohmann::json GrumboApp::FrameTimes::json() const {
    return nlohmann::json{{"frames", frames}, {"meanMs", frames > 0 ? totalMs / static_cast<double>(frames) : 0.0},
                          {"worstMs", worstMs}};
}

void GrumboApp::registerDumpSections() {
    StateDump::addSection("frame", [this] { return nlohmann::json(frame_); });
    StateDump::addSection("time", [this] { return nlohmann::json(time()); });
    StateDump::addSection("frameTimes", [this] {
        return nlohmann::json{{"run", runFrameTimes_.json()}, {"sinceLastDump", frameTimesSinceDump_.json()}};
    });
    StateDump::addSection("log", [] {
        return nlohmann::json{{"lines", logLineCount()}, {"recent", recentLogLines()}};
    });
    StateDump::addSection("device", [] {
        const DeviceProfile& p = DeviceProfile::current();
        return nlohmann::json{{"name", p.name},
                              {"surface", {p.surfaceSize.width, p.surfaceSize.height}},
                              {"contentScale", p.contentScale},
                              {"suffix", p.suffix}};
    });
    StateDump::addSection("director", [] {
        if (!QKDirector::hasDirector()) return nlohmann::json();
        QKDirector* d = QKDirector::sharedDirector();
        return nlohmann::json{{"animating", d->isAnimating()},
                              {"paused", d->isPaused()},
                              {"scenesInStack", d->scenesInStackCount()},
                              {"winSize", {d->winSize().width, d->winSize().height}},
                              {"drawnFrames", d->totalFrames()},
                              {"drawCalls", qkGLDrawCallCount()}};
    });
    StateDump::addSection("runningScene", [] {
        QKScene* s = QKDirector::hasDirector() ? QKDirector::sharedDirector()->runningScene() : nullptr;
        return s ? nlohmann::json(s->className()) : nlohmann::json();
    });
    StateDump::addSection("userDefaults", [] {
        return jsonFromValue(Value(UserDefaults::standardUserDefaults()->dictionaryRepresentation()));
    });
    StateDump::addSection("heldTextures", [] {
        // The textures the game scene read ahead while the loading picture showed, by name.
        QKScene* s = QKDirector::hasDirector() ? QKDirector::sharedDirector()->runningScene() : nullptr;
        auto* game = dynamic_cast<HXGameScene*>(s);
        if (!game) return nlohmann::json();
        QKTextureCache* cache = QKTextureCache::sharedTextureCache();
        std::vector<std::string> names;
        for (const Ptr<QKTexture2D>& t : game->heldTextures()) names.push_back(cache->keyForTexture(t.get()));
        std::sort(names.begin(), names.end());
        return nlohmann::json(names);
    });
    StateDump::addSection("sceneGraph", [] {
        QKScene* s = QKDirector::hasDirector() ? QKDirector::sharedDirector()->runningScene() : nullptr;
        return s ? nodeToJson(s) : nlohmann::json();
    });
}
