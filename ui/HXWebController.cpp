/*
 * Hands a title and an address to the platform's page and resumes the director when that page is
 * done, or at once for an empty address.
 */
#include "ui/HXWebController.h"

#include "engine/QKDirector.h"
#include "platform/Log.h"
#include "platform/WebPage.h"

Ptr<HXWebController> HXWebController::controller() { return make<HXWebController>(); }

void HXWebController::loadRequest(const std::string& url) {
    url_ = url;
    if (url.empty()) {
        // An address setting left empty: nothing to show; the game goes on.
        QKLog("web page %s: no address is set; nothing is shown", title_.c_str());
        done();
        return;
    }
    // The callback holds this reference, so the controller lives on even if its caller lets go of
    // it.
    Ptr<HXWebController> self(this);
    WebPage::present(title_, url_, [self] { self->done(); });
}

void HXWebController::done() {
    if (QKDirector::hasDirector()) QKDirector::sharedDirector()->resume();
}
