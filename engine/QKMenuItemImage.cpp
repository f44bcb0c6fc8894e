/*
 * Loads up to three image files as sprites and hands them to the sprite item's init, which does
 * the showing. Only the normal image is required: without it the init fails and the factories
 * answer null.
 */
#include "engine/QKMenuItemImage.h"

#include "engine/QKSprite.h"

Ptr<QKMenuItemImage> QKMenuItemImage::itemFromNormalImageSelectedImageTargetSelector(const std::string& normal,
                                                                                    const std::string& selected,
                                                                                    Object* target,
                                                                                    SEL_CallFuncO sel) {
    // The empty name stands for no disabled image.
    return itemFromNormalImageSelectedImageDisabledImageTargetSelector(normal, selected, "", target, sel);
}

Ptr<QKMenuItemImage> QKMenuItemImage::itemFromNormalImageSelectedImageDisabledImageTargetSelector(
    const std::string& normal, const std::string& selected, const std::string& disabled, Object* target,
    SEL_CallFuncO sel) {
    auto i = make<QKMenuItemImage>();
    return i->initFromNormalImageSelectedImageDisabledImageTargetSelector(normal, selected, disabled, target, sel)
               ? i
               : Ptr<QKMenuItemImage>();
}

bool QKMenuItemImage::initFromNormalImageSelectedImageDisabledImageTargetSelector(const std::string& normal,
                                                                                 const std::string& selected,
                                                                                 const std::string& disabled,
                                                                                 Object* target, SEL_CallFuncO sel) {
    Ptr<QKSprite> n = QKSprite::spriteWithFile(normal);
    if (!n) return false;  // logged by the loader
    // An empty name skips the loader. A null sprite, from an empty name or a failed load, leaves
    // its slot empty, and showOne then falls back to the normal image.
    Ptr<QKSprite> s = selected.empty() ? Ptr<QKSprite>() : QKSprite::spriteWithFile(selected);
    Ptr<QKSprite> d = disabled.empty() ? Ptr<QKSprite>() : QKSprite::spriteWithFile(disabled);
    // The init takes plain pointers, so n, s and d must live until it has stored them in its own
    // slots.
    return initFromNormalSpriteSelectedSpriteDisabledSpriteTargetSelector(n, s, d, target, sel);
}
