// A sprite menu item from image files.
#pragma once

#include <string>

#include "engine/QKMenuItemSprite.h"

class QKMenuItemImage : public QKMenuItemSprite {
public:
    // Null, logged, when the normal image cannot be loaded; a missing selected or
    // disabled image leaves the normal one showing.
    static Ptr<QKMenuItemImage> itemFromNormalImageSelectedImageTargetSelector(const std::string& normal,
                                                                              const std::string& selected,
                                                                              Object* target, SEL_CallFuncO sel);
    static Ptr<QKMenuItemImage> itemFromNormalImageSelectedImageDisabledImageTargetSelector(
        const std::string& normal, const std::string& selected, const std::string& disabled, Object* target,
        SEL_CallFuncO sel);
    bool initFromNormalImageSelectedImageDisabledImageTargetSelector(const std::string& normal,
                                                                    const std::string& selected,
                                                                    const std::string& disabled, Object* target,
                                                                    SEL_CallFuncO sel);
};
