// A menu of one sprite button (normal and pressed frames) at a point: the close and
// service buttons of the full-screen pages.
#pragma once

#include <string>

#include "engine/QKMenu.h"

namespace HXPageMenus {
// A menu at (0, 0) with the button; the menu is empty when the normal frame is missing.
Ptr<QKMenu> menuWithButton(const std::string& normal, const std::string& pressed, Point at, Object* target,
                           SEL_CallFuncO selector, int tag = 0);
}  // namespace HXPageMenus
