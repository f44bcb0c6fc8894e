/*
 * Shares a text and a picture through one shared helper: it either shows an alert and returns
 * null, or builds a composer, puts it over the given node and fills it in. A null result means no
 * composer is on screen.
 */
#include "ui/TwitterHelper.h"

#include <mutex>

#include "engine/QKDirector.h"
#include "platform/MicroblogClient.h"
#include "platform/SystemAlert.h"
#include "ui/HXTwitterPostController.h"

TwitterHelper* TwitterHelper::sharedInstance() {
    static std::mutex lock;
    static Ptr<TwitterHelper> instance;
    std::lock_guard<std::mutex> guard(lock);
    if (!instance) instance = make<TwitterHelper>();
    return instance.get();
}

Ptr<HXTwitterPostController> TwitterHelper::presentSendTweetSheetOnViewControllerWithInitialTextWithImage(
    QKNode* controller, const std::string& text, const RGBAImage& image) {
    if (MicroblogEngine::systemTweetSheetExists()) {
        // The system's sheet would take the text and the picture; this platform has none to send with.
        SystemAlert::alertWithTitle(kCantSendTitle, kCantSendMessage, nullptr, "OK", {})->show();
        return nullptr;
    }
    auto composer = make<HXTwitterPostController>();
    if (!composer->init()) return nullptr;
    composer->setTitle("Twitter");
    composer->picture_ = image;
    composer->presentOnNode(controller);
    // The limit is set before the text, so the count made when the text arrives already uses it:
    // 112 with a picture, 140 for an empty image.
    composer->setMaxSymbols(image.empty() ? HXTwitterPostController::kMaxSymbols
                                          : HXTwitterPostController::kMaxSymbolsWithPicture);
    composer->setText(text);
    composer->setAttachedImage(image);
    return composer;
}
