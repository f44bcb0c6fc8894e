// The game's store and social addresses, built from the settings file
// (platform/GameSettings.h): the store lookup for an id, an application's store page,
// its review and gift pages, the maker's list, the full and the other edition, and the
// social pages.
#pragma once

#include <string>

struct NSURL {
    static std::string itunesDataURLWithID(const std::string& storeID);
    static std::string appStoreLinkForAppleID(const std::string& storeID);
    static std::string fullVersionLink();
    static std::string reviewsLinkForAppleID(const std::string& storeID);
    static std::string giftLinkForAppleID(const std::string& storeID);
    static std::string appStoreDeveloperLinkWithID(const std::string& developer);
    static std::string bloodLink();
    static std::string faceBookURL();
    static std::string tweeterURL();
};

// The store id of the other edition for this device family (tablet or phone).
std::string bloodVersionAppleID();
