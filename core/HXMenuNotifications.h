// What the play field's objects and effects ask of the menus, and hear from them, by
// notification: the items, the effects and the character never include the menus
// (docs/design.md, the floors).
#pragma once

#include <string>

#include "platform/NotificationCenter.h"

// Posted by the menu layer when the recycle bin clears the field.
inline constexpr const char* kTrashDidUsedNotification = "TrashDidUsed";

// Asks the help bubble for the one-off hint of a key, the notification's object (a string).
inline constexpr const char* kShowHelpMessageNotification = "ShowHelpMessage";

// Asks the help bubble for the hint of the key (as the help's showMessage does).
inline void HXShowHelpMessage(const std::string& key) {
    NotificationCenter::defaultCenter().postNotificationName(kShowHelpMessageNotification, Value(key));
}
