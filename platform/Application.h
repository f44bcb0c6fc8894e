// The application framework's side of the life cycle: the platform (the window's
// event loop, or the headless script player) reports launch, activation,
// background, foreground, termination and memory warnings to one delegate.
#pragma once

#include <string>

#include "platform/Value.h"

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual bool applicationDidFinishLaunchingWithOptions(Dictionary* options) { return true; }
    virtual void applicationWillResignActive() {}
    virtual void applicationDidBecomeActive() {}
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    virtual void applicationWillTerminate() {}
    virtual void applicationDidReceiveMemoryWarning() {}
    virtual void applicationSignificantTimeChange() {}
};

class Application {
public:
    static Application& shared();

    void setDelegate(ApplicationDelegate* d) { delegate_ = d; }
    ApplicationDelegate* delegate() const { return delegate_; }

    enum class State { Active, Inactive, Background };
    State state() const { return state_; }

    // What the platform reports; each goes to the delegate in the phone's order
    // (going to the background resigns first; coming back becomes active after).
    void enterBackground();
    void enterForeground();
    void memoryWarning();
    void terminate();

    // Asks the main loop to stop after the current frame.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    void resetQuit() { quitRequested_ = false; }

    // The application's information dictionary (bundle version, device families).
    Dictionary* infoDictionary();

private:
    ApplicationDelegate* delegate_ = nullptr;
    State state_ = State::Active;
    bool quitRequested_ = false;
    Ptr<Dictionary> info_;
};
