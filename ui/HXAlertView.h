// A pop-up of the game drawn inside the scene, described by name in "Alerts.plist":
// the class to build ("ClassName", HXAlertView or a kind of it), the sprite frames of
// its parts ("Background", "Title", "Art", "Text") and its buttons ("Buttons":
// "OkButton" and "CancelButton", each [normal frame, pressed frame]; an empty first name
// makes an invisible button that a kind of alert sizes itself). It waits 0.1 s above the
// screen, drops in with a bounce, swallows every touch below it while on stage, and asks
// its delegate when a button is pressed; on a yes it lifts away and removes itself.
//
// Older entries in text form are drawn too: "Title" or "Text" that names no frame is a
// line of text, "Message" a paragraph, and "OkButton" / "CancelButton" given as strings
// are the round tick and cross buttons, each with its caption beside it.
//
// A name that "Alerts.plist" does not hold gives no alert (null, one log line), so
// nothing can come to swallow touches with no way to close it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/HXModalLayer.h"
#include "platform/Value.h"
#include "ui/HXAlertViewDelegate.h"

class QKLabelBMFont;
class QKMenu;
class QKMenuItemSprite;
class QKSprite;

class HXAlertView : public HXModalLayer {
public:
    static constexpr const char* kAlertsFile = "Alerts.plist";
    static constexpr int kOkButtonIndex = 1;
    static constexpr int kCancelButtonIndex = 0;

    // Makes the alert of a class for a name and its definition.
    using Creator = std::function<Ptr<HXAlertView>(const std::string& className, const std::string& name,
                                                   const Dictionary* definition)>;
    static Ptr<HXAlertView> alertWithName(const std::string& name);
    static Ptr<HXAlertView> alertWithNameAndCreator(const std::string& name, const Creator& creator);
    // The definition of a name in "Alerts.plist"; null when absent.
    static Ptr<Dictionary> definitionForName(const std::string& name);

    HXAlertView();
    ~HXAlertView() override;
    virtual bool initWithAlertNameAndDefinition(const std::string& name, const Dictionary* definition);

    const std::string& alertKey() const { return alertKey_; }
    const std::string& name() const { return alertKey_; }
    // The delegate is not owned; a delegate that is a counted object is held weakly.
    HXAlertViewDelegate* delegate() const;
    void setDelegate(HXAlertViewDelegate* delegate);

    virtual float buttonsX() const;
    virtual float buttonsY() const;
    Point okButtonPos() const;
    Point cancelButtonPos() const;

    // The button actions: the click, then the delegate's answer (yes: dismiss).
    void okButtonTapped(Object* sender);
    void cancelButtonTapped(Object* sender);
    // As if the button of that index was pressed; answers whether the alert is leaving.
    bool dismissWithButtonIndex(int buttonIndex);
    // Lifts the alert away and removes it, without a button.
    void dismiss();
    void runShowAnimation();
    void runHideAnimation();
    bool isLeaving() const { return leaving_; }
    bool hasAppeared() const { return appeared_; }

    QKMenu* menu() const { return menu_.get(); }
    QKSprite* alertBackground() const { return alertBackground_.get(); }
    QKSprite* backTitle() const { return backTitle_.get(); }
    QKSprite* art() const { return art_.get(); }
    QKSprite* textSprite() const { return textSprite_.get(); }
    QKMenuItemSprite* okButton() const { return okButton_.get(); }
    QKMenuItemSprite* cancelButton() const { return cancelButton_.get(); }
    float initialAlertHeight() const { return initialAlertHeight_; }

    // The pop-ups on the stage now, oldest first (the state dump, the script).
    static std::vector<HXAlertView*> shownAlerts();
    // Name, class, position and each button's screen rectangle, for a tester.
    Ptr<Dictionary> dumpState();

    void onEnter() override;
    void onExit() override;
    std::string className() const override { return "HXAlertView"; }

protected:
    void setInitialAlertHeight(float y);
    void appearFinished();
    Ptr<QKMenuItemSprite> makeButton(const Value& entry, bool ok);
    // A text-form button's icon and caption (the normal face's), for the dump.
    struct TextButton {
        Ptr<QKSprite> icon;
        Ptr<QKLabelBMFont> caption;
    };
    Ptr<QKNode> textButtonFace(const std::string& caption, bool ok, bool pressed, TextButton* parts);
    void addTextPart(const std::string& text, float y, float scale, size_t width);

    Ptr<QKMenu> menu_;
    Ptr<QKSprite> alertBackground_, backTitle_, art_, textSprite_;
    Ptr<QKMenuItemSprite> okButton_, cancelButton_;
    float initialAlertHeight_ = 0;
    TextButton textButtons_[2];  // OK, cancel

private:
    std::string alertKey_;
    HXAlertViewDelegate* delegate_ = nullptr;
    WeakPtr<Object> delegateObject_;
    bool delegateIsObject_ = false;
    bool leaving_ = false;
    bool appeared_ = false;
    int closingButton_ = -1;
};
