// The in-application web page: a title, a page and a Done button. Done closes it and
// resumes the director. Shown through the platform's web page (platform/WebPage.h).
#pragma once

#include <string>

#include "platform/Object.h"

class HXWebController : public Object {
public:
    static Ptr<HXWebController> controller();

    void setTitleString(const std::string& title) { title_ = title; }
    const std::string& titleString() const { return title_; }
    // Loads the page and shows it; Done resumes the director.
    void loadRequest(const std::string& url);
    const std::string& url() const { return url_; }
    void done();

    std::string className() const override { return "HXWebController"; }

private:
    std::string title_, url_;
};
