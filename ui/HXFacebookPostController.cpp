/*
 * Opens a composer with a text and a picture, asks for a posting session as soon as its view
 * loads, and sends both in one photo request when the user posts. The request's result comes back
 * through a callback to postDidFinish().
 */
#include "ui/HXFacebookPostController.h"

#include "platform/SocialClient.h"

Ptr<HXFacebookPostController> HXFacebookPostController::presentOnNodeWithTextImage(QKNode* parent,
                                                                                   const std::string& text,
                                                                                   const RGBAImage& image) {
    auto c = make<HXFacebookPostController>();
    if (!c->init()) return nullptr;
    c->setTitle("Facebook");
    // Kept in the controller because send() reads it later, long after this call has returned.
    c->picture_ = image;
    c->presentOnNode(parent);
    c->setAttachedImage(image);
    c->setText(text);
    return c;
}

void HXFacebookPostController::viewDidLoad() {
    TWViewController::viewDidLoad();
    login();
}

void HXFacebookPostController::login() {
    // Posting a photo needs the publish permission only; no page management is asked for.
    SocialClient::shared().openActiveSessionWithPublishPermissions({kPublishPermission}, kDefaultAudience, true,
                                                                   nullptr);
}

void HXFacebookPostController::send(Object* sender) {
    TWViewController::send(sender);
    // The request can outlast the composer; the weak pointer lets a late answer be dropped instead
    // of reaching a destroyed object.
    WeakPtr<HXFacebookPostController> self(this);
    SocialClient::shared().startGraphRequest("/me/photos", "POST", picture_, text(), [self](int error) {
        if (HXFacebookPostController* c = self.get()) c->postDidFinish(error);
    });
}
