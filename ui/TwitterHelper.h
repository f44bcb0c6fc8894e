// Picks how the photo goes to the microblog: the system's tweet sheet where the platform
// has one (this one has none), else the game's own composer (HXTwitterPostController),
// limited to 112 characters with a picture and 140 without.
#pragma once

#include <string>

#include "platform/Image.h"
#include "platform/Object.h"

class QKNode;
class HXTwitterPostController;

class TwitterHelper : public Object {
public:
    static constexpr const char* kCantSendTitle = "Can't send tweet";
    static constexpr const char* kCantSendMessage =
        "You can't send a tweet right now. Make sure your device has an internet connection and you have at least one "
        "Twitter account setup";

    // The one helper, made on first use under a lock.
    static TwitterHelper* sharedInstance();

    // Over the node (the photo screen); answers the game's composer when it shows one.
    Ptr<HXTwitterPostController> presentSendTweetSheetOnViewControllerWithInitialTextWithImage(
        QKNode* controller, const std::string& text, const RGBAImage& image);
    Ptr<HXTwitterPostController> presentSendTweetSheetOnViewControllerWithTextImage(QKNode* controller,
                                                                                    const std::string& text,
                                                                                    const RGBAImage& image) {
        return presentSendTweetSheetOnViewControllerWithInitialTextWithImage(controller, text, image);
    }

    std::string className() const override { return "TwitterHelper"; }
};
