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

// Asks for the hint of the key standing clear of a part of the screen that the player must see
// (a figure to trace): the notification's object is a dictionary of "key" and the rectangle's
// "x", "y", "width", "height" in points.
inline constexpr const char* kShowHelpMessageClearOfNotification = "ShowHelpMessageClearOf";

inline void HXShowHelpMessageClearOf(const std::string& key, float x, float y, float width, float height) {
    Ptr<Dictionary> d = Dictionary::create();
    d->setObjectForKey(Value(key), "key");
    d->setObjectForKey(Value(x), "x");
    d->setObjectForKey(Value(y), "y");
    d->setObjectForKey(Value(width), "width");
    d->setObjectForKey(Value(height), "height");
    NotificationCenter::defaultCenter().postNotificationName(kShowHelpMessageClearOfNotification, Value(d.get()));
}
