#include "ui/HXWebController.h"

#include "engine/QKDirector.h"
#include "platform/WebPage.h"

Ptr<HXWebController> HXWebController::controller() { return make<HXWebController>(); }

void HXWebController::loadRequest(const std::string& url) {
    url_ = url;
    Ptr<HXWebController> self(this);
    WebPage::present(title_, url_, [self] { self->done(); });
}

void HXWebController::done() {
    if (QKDirector::hasDirector()) QKDirector::sharedDirector()->resume();
}
