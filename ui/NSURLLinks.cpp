/*
 * Builds addresses from the settings, which are read anew on each call. Most methods fill an id
 * into a pattern named by a settings key, and the social pages return a stored string as it is.
 * Both edition links find their id first and then go through the application link, so one pattern
 * serves every application page.
 */
#include "ui/NSURLLinks.h"

#include "engine/QKFileUtils.h"
#include "platform/GameSettings.h"

namespace {
GameSettings& settings() { return GameSettings::shared(); }
}

std::string NSURL::itunesDataURLWithID(const std::string& storeID) {
    return settings().formattedURL(GameSettings::kStoreLookupURL, storeID);
}
std::string NSURL::appStoreLinkForAppleID(const std::string& storeID) {
    return settings().formattedURL(GameSettings::kStoreAppURL, storeID);
}
std::string NSURL::fullVersionLink() {
    return appStoreLinkForAppleID(settings().stringForKey(GameSettings::kFullVersionAppStoreID));
}
std::string NSURL::reviewsLinkForAppleID(const std::string& storeID) {
    return settings().formattedURL(GameSettings::kStoreReviewURL, storeID);
}
std::string NSURL::giftLinkForAppleID(const std::string& storeID) {
    return settings().formattedURL(GameSettings::kStoreGiftURL, storeID);
}
std::string NSURL::appStoreDeveloperLinkWithID(const std::string& developer) {
    return settings().formattedURL(GameSettings::kStoreDeveloperURL, developer);
}
std::string NSURL::bloodLink() { return appStoreLinkForAppleID(bloodVersionAppleID()); }
std::string NSURL::faceBookURL() { return settings().stringForKey(GameSettings::kFacebookURL); }
std::string NSURL::tweeterURL() { return settings().stringForKey(GameSettings::kTwitterURL); }

std::string bloodVersionAppleID() {
    // The device family picks the settings key on each call, so the other edition's link leads a
    // tablet to the tablet id and other devices to the phone id.
    const bool tablet = QKDevice::currentDevice()->isIPad();
    return settings().stringForKey(tablet ? GameSettings::kOtherEditionTabletAppStoreID
                                          : GameSettings::kOtherEditionPhoneAppStoreID);
}
