// The grumbo program: sets up the platform stand-ins from the command line, makes
// the GL view (a window, or a pbuffer headless), starts the game, and runs the
// main loop: platform events (or the script), one director frame, the main queue,
// the autorelease pool.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Options.h"
#include "app/Script.h"
#include "engine/QKTouch.h"
#include "platform/Object.h"

class EAGLView;
class SystemAlert;
class VornixAppDelegate;
class ManualClock;
class WindowEventPump;

class GrumboApp {
public:
    explicit GrumboApp(Options options);
    ~GrumboApp();

    // Runs the whole program; answers the process exit code.
    int run();

    // The frame count of the main loop and the game time of the run.
    long frame() const { return frame_; }
    double time() const;

private:
    bool setUpPlatform();
    bool createView();
    void startGame();
    int runHeadless();
    bool isFrameCaptured(size_t firstDue, long limit) const;
    int runWindowed();
    void finish();

    // Script and window input.
    void applyInput(const ScriptEvent& e);
    void applyOutput(const ScriptEvent& e);
    void openStore(const ScriptEvent& e);
    void selectItem(const ScriptEvent& e);
    void answerAlert(const ScriptEvent& e);
    // A line that cannot act stops the run: reported with its line, exit code 2.
    bool dollIsThere(const ScriptEvent& e);
    void failScript(const ScriptEvent& e, const std::string& why);
    void runFrame(double now);
    void touch(QKTouchPhase phase, long id, float surfaceX, float surfaceY);
    void key(const std::string& name);
    void enterBackground();
    void enterForeground();
    bool writeScreenshot(const std::string& path);
    bool writeStateDump(const std::string& path);
    void registerDumpSections();
    void answerWaitingAlert(double now);

    Options options_;
    ScriptParseResult script_;
    size_t nextEvent_ = 0;
    std::shared_ptr<ManualClock> clock_;
    Ptr<EAGLView> view_;
    std::unique_ptr<WindowEventPump> pump_;
    long frame_ = 0;
    double slowestFrameMs_ = 0;  // with --max-frame-ms: the slowest frame of play so far
    long slowestFrame_ = -1;
    // The real time each headless frame took, for the dump's "frameTimes": over the whole
    // run and over the frames since the previous dump.
    struct FrameTimes {
        long frames = 0;
        double totalMs = 0;
        double worstMs = 0;
        void add(double ms);
        nlohmann::json json() const;
    };
    FrameTimes runFrameTimes_;
    FrameTimes frameTimesSinceDump_;
    double busiestFrameCpuMs_ = 0;  // with --max-frame-ms: the frame of play that took the most CPU time
    long busiestFrame_ = -1;
    Ptr<VornixAppDelegate> appDelegate_;
    bool autoAnswerAlerts_ = false;
    WeakPtr<SystemAlert> waitingAlert_;
    double alertShownAt_ = -1;
    bool quit_ = false;
    bool scriptFailed_ = false;
    int exitCode_ = 0;
};
