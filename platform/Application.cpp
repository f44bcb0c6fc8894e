/*
 * Turns platform reports into delegate calls and keeps the state that makes a repeated background
 * or foreground report do nothing. A missing delegate is allowed: the state still changes.
 */
#include "platform/Application.h"

Application& Application::shared() {
    static Application app;
    return app;
}

void Application::enterBackground() {
    if (state_ == State::Background) return;
    if (delegate_ && state_ == State::Active) delegate_->applicationWillResignActive();
    // Set between the two calls, so a delegate asking for state() sees Active while resigning and
    // Background once it has entered.
    state_ = State::Background;
    if (delegate_) delegate_->applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (state_ != State::Background) return;
    if (delegate_) delegate_->applicationWillEnterForeground();
    state_ = State::Active;
    if (delegate_) delegate_->applicationDidBecomeActive();
}

void Application::memoryWarning() {
    if (delegate_) delegate_->applicationDidReceiveMemoryWarning();
}

void Application::terminate() {
    if (delegate_) delegate_->applicationWillTerminate();
}

Dictionary* Application::infoDictionary() {
    // Built on the first call; later calls answer the same dictionary, which the application keeps
    // owning.
    if (!info_) {
        info_ = Dictionary::create();
        info_->setObjectForKey("Grumbo", "CFBundleName");
        info_->setObjectForKey("1.0", "CFBundleShortVersionString");
        info_->setObjectForKey("1.0", "CFBundleVersion");
        info_->setObjectForKey(Array::create({Value(1), Value(2)}), "UIDeviceFamily");
    }
    return info_.get();
}
