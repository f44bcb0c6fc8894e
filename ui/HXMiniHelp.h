// The context help: a bubble on the game layer that shows a short hint for a help key
// ("GameStartHelp", "FlameHelp", an item's "MiniHelpMessage"), as long as the key's
// show count in the user defaults allows it. The texts come from "Messages.plist".
#pragma once

#include <string>

#include "platform/Object.h"

class QKNode;

class HXMiniHelp : public Object {
public:
    static constexpr int kMaxShows = 3;
    static constexpr const char* kMessagesFile = "Messages.plist";

    static HXMiniHelp* sharedHelp();
    static void purgeSharedHelp();

    // Adds the bubble to the game layer; tries again after 1 s while there is none.
    void installMessage();
    // Shows the hint of the key when its show count allows; answers whether it did.
    bool showMessage(const std::string& key);
    // How often the key's hint has been shown (from the user defaults).
    int showCountForKey(const std::string& key) const;
    bool isInstalled() const;
    const std::string& currentKey() const { return currentKey_; }

    std::string className() const override { return "HXMiniHelp"; }

private:
    void retryInstall();
    void setShowCountForKey(const std::string& key, int count);
    WeakPtr<QKNode> bubble_;
    std::string currentKey_;
};
