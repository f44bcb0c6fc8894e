// System alerts: a title, a message and buttons, shown one at a time over the game
// and answered by the player. The platform keeps the alerts and their answers; the
// engine draws the one shown and turns touches on its buttons into an answer (in the
// window), and the headless script answers it with `alert-answer <button index>`.
//
// Button indices follow the phone's alerts: the cancel button, when there is one, is
// index 0 and the other buttons follow in order. Main thread.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Object.h"

class SystemAlert;

class SystemAlertDelegate {
public:
    virtual ~SystemAlertDelegate() = default;
    // After the alert has gone; the index of the button pressed.
    virtual void alertViewDidDismissWithButtonIndex(SystemAlert* alert, int buttonIndex) = 0;
};

class SystemAlert : public Object {
public:
    // Cancel title may be ""; other titles follow it.
    static Ptr<SystemAlert> alertWithTitle(const std::string& title, const std::string& message,
                                           SystemAlertDelegate* delegate, const std::string& cancelButtonTitle,
                                           const std::vector<std::string>& otherButtonTitles);

    const std::string& title() const { return title_; }
    const std::string& message() const { return message_; }
    // Every button title by index (the cancel button first when there is one).
    const std::vector<std::string>& buttonTitles() const { return buttons_; }
    int cancelButtonIndex() const { return hasCancel_ ? 0 : -1; }
    int numberOfButtons() const { return static_cast<int>(buttons_.size()); }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    // The delegate is not owned. A delegate that is a counted object is held weakly
    // (once it is gone the alert has none); any other delegate must clear itself
    // (setDelegate(nullptr)) before it goes.
    SystemAlertDelegate* delegate() const;
    void setDelegate(SystemAlertDelegate* d);

    // Shows the alert, or queues it behind the one shown. The center holds it until answered.
    void show();
    bool isVisible() const;

    std::string className() const override { return "SystemAlert"; }

private:
    friend class SystemAlertCenter;
    std::string title_, message_;
    std::vector<std::string> buttons_;
    bool hasCancel_ = false;
    int tag_ = 0;
    SystemAlertDelegate* delegate_ = nullptr;
    WeakPtr<Object> delegateObject_;
    bool delegateIsObject_ = false;
};

// Who draws the alerts (the engine installs one); told when an alert comes up and goes.
class SystemAlertPresenter {
public:
    virtual ~SystemAlertPresenter() = default;
    virtual void presentAlert(SystemAlert* alert) = 0;
    virtual void dismissAlert(SystemAlert* alert) = 0;
};

class SystemAlertCenter {
public:
    static SystemAlertCenter& shared();

    // The alert shown now, or null.
    SystemAlert* currentAlert() const { return queue_.empty() ? nullptr : queue_.front().get(); }
    size_t queuedCount() const { return queue_.size(); }
    // Answers the alert shown with the button; false (and a log line) when no alert is
    // shown or the index is not one of its buttons. The delegate is told after the alert
    // has gone, and the next queued alert is shown.
    bool answerCurrentAlert(int buttonIndex);

    void setPresenter(SystemAlertPresenter* presenter);
    SystemAlertPresenter* presenter() const { return presenter_; }

    // The answers given in this run, oldest first: {"title", "button"} (the state dump).
    nlohmann::json dumpJson() const;
    // Drops every alert without answering (tests).
    void reset();

private:
    friend class SystemAlert;
    void enqueue(SystemAlert* alert);

    std::vector<Ptr<SystemAlert>> queue_;
    SystemAlertPresenter* presenter_ = nullptr;
    nlohmann::json answered_ = nlohmann::json::array();
};
