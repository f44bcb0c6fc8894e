// The game's settings file: one property list among the resources,
// "GameSettings.plist", read once through the platform's property-list reader. It
// holds what the game is configured with rather than built with: the analytics key,
// the offer wall's application id and secret, the store ids, the maker's name, the
// store and social addresses, the short link, the network status of the window.
// Secret entries are handed out only as Secret (never as text), and the state dump
// shows only whether they are set.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/Secret.h"
#include "platform/Value.h"

class GameSettings {
public:
    // Keys of the file.
    static constexpr const char* kAnalyticsKey = "AnalyticsKey";                      // secret
    static constexpr const char* kOfferWallApplicationID = "OfferWallApplicationID";
    static constexpr const char* kOfferWallSecretKey = "OfferWallSecretKey";          // secret
    static constexpr const char* kOfferWallFirstKnockOutActionID = "OfferWallFirstKnockOutActionID";
    static constexpr const char* kAppStoreID = "AppStoreID";                          // this game
    static constexpr const char* kFullVersionAppStoreID = "FullVersionAppStoreID";
    static constexpr const char* kOtherEditionPhoneAppStoreID = "OtherEditionPhoneAppStoreID";
    static constexpr const char* kOtherEditionTabletAppStoreID = "OtherEditionTabletAppStoreID";
    static constexpr const char* kDeveloperName = "DeveloperName";
    static constexpr const char* kStoreLookupURL = "StoreLookupURL";      // "%@": a store id
    static constexpr const char* kStoreAppURL = "StoreAppURL";            // "%@": a store id
    static constexpr const char* kStoreReviewURL = "StoreReviewURL";      // "%@": a store id
    static constexpr const char* kStoreGiftURL = "StoreGiftURL";          // "%@": a store id
    static constexpr const char* kStoreDeveloperURL = "StoreDeveloperURL";  // "%@": the maker's name
    static constexpr const char* kFacebookURL = "FacebookURL";
    static constexpr const char* kTwitterURL = "TwitterURL";
    static constexpr const char* kTwitterHandle = "TwitterHandle";
    static constexpr const char* kShortLink = "ShortLink";
    static constexpr const char* kNetworkStatus = "NetworkStatus";        // "wifi", "cellular", "none"
    static constexpr const char* kMicroblogConsumerKey = "MicroblogConsumerKey";        // secret
    static constexpr const char* kMicroblogConsumerSecret = "MicroblogConsumerSecret";  // secret

    // The settings of the process, read on first use from the resource
    // "GameSettings.plist" (found through the path provider the engine installs). A
    // missing or broken file is logged once and every setting reads as empty.
    static GameSettings& shared();
    // Where the resource is found: name → full path ("" when absent).
    using PathProvider = std::function<std::string(const std::string& name)>;
    static void setPathProvider(PathProvider provider);
    // Reads the settings again from a file, or takes them from a dictionary (tests).
    bool loadFile(const std::string& path);
    void loadDictionary(const Dictionary* settings);

    // An ordinary (not secret) setting; "" when absent or not a string. Asking for a
    // secret entry this way answers "" and logs the key's name.
    std::string stringForKey(std::string_view key) const;
    // A secret entry; empty when absent.
    Secret secretForKey(std::string_view key) const;
    static bool isSecretKey(std::string_view key);

    // A URL setting with "%@" replaced by the argument, percent-encoded; "" when the
    // setting is absent.
    std::string formattedURL(std::string_view templateKey, const std::string& argument) const;

    // Shorthands.
    Secret analyticsKey() const { return secretForKey(kAnalyticsKey); }
    std::string offerWallApplicationID() const { return stringForKey(kOfferWallApplicationID); }
    Secret offerWallSecretKey() const { return secretForKey(kOfferWallSecretKey); }
    std::string offerWallFirstKnockOutActionID() const { return stringForKey(kOfferWallFirstKnockOutActionID); }
    std::string appStoreID() const { return stringForKey(kAppStoreID); }
    std::string developerName() const { return stringForKey(kDeveloperName); }
    std::string shortLink() const { return stringForKey(kShortLink); }

    // For the state dump: every ordinary setting, and "set"/"missing" for the secret ones.
    nlohmann::json dumpJson() const;
    bool isLoaded() const { return loaded_; }

private:
    void ensureLoaded() const;

    mutable bool loaded_ = false;
    mutable Ptr<Dictionary> settings_ = Dictionary::create();
};
