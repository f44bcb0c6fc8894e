/*
 * Posts the composer's text and picture through an engine made when the composer first appears.
 * The engine reports back through the delegate methods: a failed log-in closes the composer, and a
 * finished request hands its error code to the base class.
 */
#include "ui/HXTwitterPostController.h"

#include "platform/GameSettings.h"
#include "platform/Log.h"
#include "platform/SecureStore.h"

HXTwitterPostController::~HXTwitterPostController() = default;

void HXTwitterPostController::viewDidAppear() {
    TextInput::setFirstResponder(this);
    // A second appearance keeps the engine, so the log-in is not started again.
    if (engine_) return;
    const GameSettings& settings = GameSettings::shared();
    engine_ = std::make_unique<MicroblogEngine>(this, settings.secretForKey(GameSettings::kMicroblogConsumerKey),
                                                settings.secretForKey(GameSettings::kMicroblogConsumerSecret));
    // The client shows its log-in screen only while no valid access data is stored.
    if (engine_->needsLoginScreen()) engine_->runLoginScreen();
}

// The user name is ignored: there is one slot, and new access data replaces the old.
void HXTwitterPostController::storeCachedAuthDataForUsername(const std::string& data, const std::string&) {
    SecureStore::shared().setDataForKey(data, kAuthDataKey);
}

std::optional<std::string> HXTwitterPostController::cachedAuthDataForUsername(const std::string&) {
    return SecureStore::shared().dataForKey(kAuthDataKey);
}

void HXTwitterPostController::loginDidFail() { close(); }

void HXTwitterPostController::send(Object* sender) {
    // The base class locks the text and the Send button first, so the text cannot change once it
    // is handed to the engine.
    TWViewController::send(sender);
    if (!engine_) {
        close();
        return;
    }
    engine_->sendUpdateWithImage(text(), picture_);
}

void HXTwitterPostController::requestDidFinish(int error) { postDidFinish(error); }
