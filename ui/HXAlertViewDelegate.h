// The delegate of a pop-up (HXAlertView): asked when a button is pressed (answering
// false keeps the pop-up open), told when the drop-in has ended and after it closed.
// Button index 1 is the OK button, 0 the cancel button.
#pragma once

#include <string>

class HXAlertView;

class HXAlertViewDelegate {
public:
    virtual ~HXAlertViewDelegate() = default;
    virtual bool alertViewWillDismissWithButtonIndexForKey(HXAlertView* alert, int buttonIndex,
                                                           const std::string& key) = 0;
    virtual void appearAnimationDidFinishForAlertView(HXAlertView*) {}
    virtual void alertViewDidDismissWithButtonIndex(HXAlertView*, int) {}
};
