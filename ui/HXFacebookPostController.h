// The social-network composer: no character limit; it opens the client's session with the
// one publish permission that posting a photo needs, and posts the picture with the text to
// "/me/photos". The composer closes when the request finishes, whatever its result.
#pragma once

#include "ui/TWViewController.h"

class HXFacebookPostController : public TWViewController {
public:
    static constexpr const char* kPublishPermission = "publish_stream";
    static constexpr const char* kDefaultAudience = "friends";

    // The composer with the text and the picture over the node (the photo screen).
    static Ptr<HXFacebookPostController> presentOnNodeWithTextImage(QKNode* parent, const std::string& text,
                                                                    const RGBAImage& image);
    void viewDidLoad() override;
    void login();
    void send(Object* sender = nullptr) override;

    std::string service() const override { return "social"; }
    std::string className() const override { return "HXFacebookPostController"; }

private:
    RGBAImage picture_;
};
