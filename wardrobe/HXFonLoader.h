// The backgrounds: one background node (a class named by the user default "fonName",
// "HXFonBox" by default) stands behind the play field. setNewFonWithName switches it and
// posts "kHXFonLoaderNewFonNotification"; a scissor rectangle (points; zero: the whole
// background) limits where the background is drawn (the notepad's decor page).
#pragma once

#include <string>

#include "engine/QKNode.h"

class HXFonLoader : public Object {
public:
    static constexpr int kFonZ = -10;
    static constexpr const char* kNewFonNotification = "kHXFonLoaderNewFonNotification";

    static HXFonLoader* sharedFonLoader();
    static void purgeLoader();

    // Switches to the background class (null or unknown: the default); nothing when it
    // is already the current one.
    void setNewFonWithName(const std::string* className);
    void setNewFonWithName(const std::string& className) { setNewFonWithName(&className); }
    QKNode* currentFon() const { return currentFon_.get(); }
    const std::string& currentFonName() const { return currentFonName_; }
    const Rect& scissorRect() const { return scissorRect_; }
    void setScissorRect(const Rect& r);

    std::string className() const override { return "HXFonLoader"; }

private:
    Ptr<QKNode> currentFon_;
    std::string currentFonName_;
    Rect scissorRect_;
};
