/*
 * Stacks the two sprites of a button and swaps which one is visible as the selected state changes.
 */
#include "engine/QKButtonSprite.h"

#include "platform/Log.h"

bool QKButtonSprite::setSprites(QKSprite* normal, QKSprite* selected) {
    if (!normal || !selected) {
        QKLog("sprite button: missing picture");
        return false;
    }
    normalSprite_ = normal;
    selectedSprite_ = selected;
    // The normal sprite alone sets the button's size; a selected sprite of another size is placed
    // at the same centre.
    setContentSize(normal->contentSize());
    setAnchorPoint(Point(0.5f, 0.5f));
    setIsRelativeAnchorPoint(true);
    const Point centre(contentSize_.width / 2, contentSize_.height / 2);
    for (QKSprite* s : {normal, selected}) {
        s->setPosition(centre);
        addChild(s);
    }
    selected->setVisible(false);
    return true;
}

void QKButtonSprite::isSelectedChanged() {
    // Both are null when setSprites was refused or has not run yet.
    if (!normalSprite_ || !selectedSprite_) return;
    selectedSprite_->setVisible(isSelected_);
    normalSprite_->setVisible(!isSelected_);
}
