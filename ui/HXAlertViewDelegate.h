// The delegate of a pop-up (HXAlertView): asked before the pop-up closes (answering
// false keeps it open) and told after it has closed. Button index 1 is the OK button,
// 0 the cancel button.
#pragma once

#include <string>

class HXAlertView;

class HXAlertViewDelegate {
public:
    virtual ~HXAlertViewDelegate() = default;
    virtual bool alertViewWillDismissWithButtonIndexForKey(HXAlertView* alert, int buttonIndex,
                                                           const std::string& key) = 0;
    virtual void alertViewDidDismissWithButtonIndex(HXAlertView* alert, int buttonIndex) = 0;
};
