// The backgrounds: one background (an HXFon, named by its class; the user default
// "fonName", "HXFonBox" by default) stands at z −1 on the game layer. setNewFonWithName
// swaps it for a new one that keeps the old one's tint, stores the name and posts
// "kHXFonLoaderNewFonNotification" with the name. Only HXFon classes are made: any
// other or no name shows "HXFonBox", logged. A scissor rectangle (points; zero: the
// whole background) limits where the background is drawn (the naval mine's flood).
#pragma once

#include <string>

#include "wardrobe/HXFon.h"

class HXFonLoader : public Object {
public:
    static constexpr int kFonZ = -1;
    static constexpr const char* kNewFonNotification = "kHXFonLoaderNewFonNotification";
    static constexpr const char* kFonNameKey = "fonName";
    static constexpr const char* kDefaultFon = "HXFonBox";

    static HXFonLoader* sharedFonLoader();
    static void purgeLoader();

    void setNewFonWithName(const std::string* className);
    void setNewFonWithName(const std::string& className) { setNewFonWithName(&className); }
    HXFon* currentFon() const { return currentFon_.get(); }
    std::string currentFonName() const { return currentFon_ ? currentFon_->className() : ""; }
    const Rect& scissorRect() const { return scissorRect_; }
    void setScissorRect(const Rect& r);

    std::string className() const override { return "HXFonLoader"; }

private:
    WeakPtr<HXFon> currentFon_;  // the game layer holds it
    Ptr<HXFon> detachedFon_;     // held here while there is no game layer (tests)
    Rect scissorRect_;
};
