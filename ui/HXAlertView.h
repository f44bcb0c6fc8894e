// A named pop-up of the game, described in "Alerts.plist": each entry names the class
// that shows it ("ClassName", an HXAlertView kind), its title, message and buttons. The
// caller sets the delegate and adds the pop-up to a layer; pressing a button asks the
// delegate, which may keep it open, and removes it.
//
// Entry keys: "ClassName", "Title", "Message", "OkButton", "CancelButton" (either
// button may be absent).
#pragma once

#include <string>
#include <vector>

#include "engine/QKLayer.h"
#include "platform/Value.h"
#include "ui/HXAlertViewDelegate.h"

class HXAlertView : public QKLayer {
public:
    static constexpr const char* kAlertsFile = "Alerts.plist";
    static constexpr int kOkButtonIndex = 1;
    static constexpr int kCancelButtonIndex = 0;

    // The named pop-up, of the class its entry names; null (and a log line) when
    // "Alerts.plist" has no such entry.
    static Ptr<HXAlertView> alertWithName(const std::string& name);

    HXAlertView();
    ~HXAlertView() override;
    virtual bool initWithNameDictionary(const std::string& name, const Dictionary* entry);

    const std::string& name() const { return name_; }
    const std::string& title() const { return title_; }
    const std::string& message() const { return message_; }
    const std::string& okButtonTitle() const { return okButton_; }
    const std::string& cancelButtonTitle() const { return cancelButton_; }
    // The delegate is not owned; a delegate that is a counted object is held weakly.
    HXAlertViewDelegate* delegate() const;
    void setDelegate(HXAlertViewDelegate* delegate);

    // The player pressed a button: asks the delegate, then closes (unless it said no).
    // Answers whether the pop-up closed.
    bool dismissWithButtonIndex(int buttonIndex);

    // The pop-ups on the stage now, oldest first (the state dump, the script).
    static std::vector<HXAlertView*> shownAlerts();

    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool touchBeganWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchEndedWithEvent(QKTouch* touch, QKEvent* event) override;
    std::string className() const override { return "HXAlertView"; }

protected:
    virtual void buildContent();

private:
    std::string name_, title_, message_, okButton_, cancelButton_;
    HXAlertViewDelegate* delegate_ = nullptr;
    WeakPtr<Object> delegateObject_;
    bool delegateIsObject_ = false;
};
