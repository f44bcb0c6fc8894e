// A touch button that shows a normal sprite, and a selected one while pressed.
#pragma once

#include <string>

#include "engine/QKButton.h"
#include "engine/QKSprite.h"

// The factories and init methods are templates over the selector type, so one body serves both
// selector forms and overload resolution picks the matching initWithTargetSelector. Each of them
// ends in initWithSpriteSelectedSpriteTargetSelector.
class QKButtonSprite : public QKButton {
public:
    // The init result is dropped, so a missing picture still returns a button, with its call set
    // but no sprites.
    template <class Sel>
    static Ptr<QKButtonSprite> buttonWithSpriteFrameNameSelectedFrameNameTargetSelector(const std::string& normal,
                                                                                         const std::string& selected,
                                                                                         Object* target, Sel sel) {
        auto b = make<QKButtonSprite>();
        b->initWithSpriteFrameNameSelectedFrameNameTargetSelector(normal, selected, target, sel);
        return b;
    }
    // Works like the frame name factory, with the pictures loaded from files, and drops the init
    // result in the same way.
    template <class Sel>
    static Ptr<QKButtonSprite> buttonWithSpriteFileSelectedFileNameTargetSelector(const std::string& normal,
                                                                                   const std::string& selected,
                                                                                   Object* target, Sel sel) {
        auto b = make<QKButtonSprite>();
        b->initWithSpriteFileSelectedFileNameTargetSelector(normal, selected, target, sel);
        return b;
    }
    // Stores the call before the sprites, so the call stays set even when this returns false. The
    // result speaks for the sprites only, not for a null target or selector.
    template <class Sel>
    bool initWithSpriteSelectedSpriteTargetSelector(QKSprite* normal, QKSprite* selected, Object* target, Sel sel) {
        initWithTargetSelector(target, sel);
        return setSprites(normal, selected);
    }
    // If either name yields no sprite, setSprites refuses both and the result is false.
    template <class Sel>
    bool initWithSpriteFrameNameSelectedFrameNameTargetSelector(const std::string& normal, const std::string& selected,
                                                                Object* target, Sel sel) {
        return initWithSpriteSelectedSpriteTargetSelector(QKSprite::spriteWithSpriteFrameName(normal),
                                                          QKSprite::spriteWithSpriteFrameName(selected), target, sel);
    }
    template <class Sel>
    bool initWithSpriteFileSelectedFileNameTargetSelector(const std::string& normal, const std::string& selected,
                                                          Object* target, Sel sel) {
        return initWithSpriteSelectedSpriteTargetSelector(QKSprite::spriteWithFile(normal),
                                                          QKSprite::spriteWithFile(selected), target, sel);
    }

    // Null until setSprites has succeeded.
    QKSprite* normalSprite() const { return normalSprite_.get(); }
    QKSprite* selectedSprite() const { return selectedSprite_.get(); }

protected:
    // Reached through setIsSelected after isSelected_ has taken its new value.
    void isSelectedChanged() override;

private:
    // False (logged) when either sprite is missing.
    bool setSprites(QKSprite* normal, QKSprite* selected);
    // Set together or not at all; these references keep the sprites alive even if they are removed
    // from the button's children.
    Ptr<QKSprite> normalSprite_, selectedSprite_;
};
