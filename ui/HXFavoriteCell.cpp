/*
 * Builds a favourite's picture by finding the item's definition, making its menu cell and drawing
 * that cell's icon into a private texture. The menu cell then loses its icon and caption and stays
 * behind to answer itemID(). Highlighting scales the picture and leaves the cell itself at its
 * size.
 */
#include "ui/HXFavoriteCell.h"

#include <algorithm>

#include "core/HXElementsLoader.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKRenderTexture.h"
#include "engine/QKSprite.h"
#include "engine/QKTexture2D.h"
#include "platform/ClassRegistry.h"
#include "engine/QKFileUtils.h"
#include "engine/QKLabelBMFont.h"
#include "platform/Log.h"
#include "ui/HXMenuItemCell.h"

GRUMBO_REGISTER_CLASS(HXFavoriteCell, QKNode);

Ptr<HXFavoriteCell> HXFavoriteCell::cellWithItemID(const std::string& itemID, float sizeInMetres) {
    Ptr<HXFavoriteCell> c = make<HXFavoriteCell>();
    return c->initCellWithItemIDSize(itemID, sizeInMetres) ? c : nullptr;
}

HXFavoriteCell::HXFavoriteCell() = default;
HXFavoriteCell::~HXFavoriteCell() = default;

const std::string& HXFavoriteCell::itemID() const {
    // The method returns a reference, so the empty id has to be an object that outlives the call.
    static const std::string none;
    return prebuildCell_ ? prebuildCell_->itemID() : none;
}

bool HXFavoriteCell::initCellWithItemIDSize(const std::string& itemID, float sizeInMetres) {
    // 1. The item's cell, built from its definition in its category's list.
    Array* items = HXElementsLoader::sharedLoader()->getItemsForCurrentCategoryByItemID(itemID);
    if (items) {
        // The first definition with the id wins, and its index in the list goes to the menu cell
        // as the category key.
        for (size_t i = 0; i < items->count(); ++i) {
            const Dictionary* def = items->at(i).dictionary();
            if (def && def->stringValueForKeyDefaultValue("itemID", "") == itemID) {
                prebuildCell_ = HXMenuItemCell::cellWithItemDefCategoryKey(def, Value(static_cast<long long>(i)));
                break;
            }
        }
    }
    if (!prebuildCell_) {
        QKLog("favourites: no item %s in the catalogue: the slot stays empty", itemID.c_str());
        return false;
    }
    // 2.–3. Its icon drawn into a square texture of its own.
    const float a = sizeInMetres * HXPTMRatio;
    // The side is cut to a whole number and is at least 1, so a tiny size still asks for a valid
    // texture: 0.4 becomes 1 and 105.6 becomes 105.
    const unsigned side = static_cast<unsigned>(std::max(a, 1.0f));
    Ptr<QKRenderTexture> texture = QKRenderTexture::renderTextureWithWidthHeight(side, side);
    if (texture && prebuildCell_->normalFrame()) {
        Ptr<QKSprite> icon = QKSprite::spriteWithSpriteFrame(prebuildCell_->normalFrame());
        const Size is = icon->contentSize();
        // The longer side plus 10 is fitted to the square, which leaves a margin and keeps the
        // proportions. For a = 100, a 90 × 60 icon keeps scale 1 and has 5 free on its left and
        // right.
        icon->setScale(a / (std::max(is.width, is.height) + 10));
        icon->setPosition(Point(a / 2, a / 2));
        texture->begin();
        // Cleared to full transparency, so that the area around the icon does not show as a
        // background.
        texture->clear(qkColor4F{0, 0, 0, 0});
        icon->visitForceAntiAliasFilter();
        texture->end();
        texture->texture()->setTexFilter(GL_LINEAR, GL_LINEAR);
        image_ = QKSprite::spriteWithTexture(texture->texture());
    }
    // With no icon or no texture the cell still succeeds with an empty sprite, so image_ is set
    // whenever this method returns true.
    if (!image_) image_ = make<QKSprite>();
    addChild(image_.get());
    // 4. The prebuilt cell serves only for its id from now on.
    if (QKSprite* icon = prebuildCell_->image()) prebuildCell_->removeChildCleanup(icon, true);
    if (QKLabelBMFont* caption = prebuildCell_->label())
        prebuildCell_->removeChildCleanup(caption, true);
    prebuildCell_->setImage(nullptr);
    prebuildCell_->setLabel(nullptr);
    isHighlighted_ = false;
    return true;
}

void HXFavoriteCell::setHighlighted(bool highlighted) {
    // A repeated call with the same state changes nothing, so the running animation is not
    // restarted.
    if (highlighted == isHighlighted_ || !image_) return;
    isHighlighted_ = highlighted;
    const float big = QKDevice::currentDevice()->isIPad() ? 1.2f : 1.3f;
    // A quick change of state would otherwise leave two scalings pulling in opposite directions;
    // the new one starts from the scale reached so far.
    image_->stopAllActions();
    image_->runAction(QKScaleTo::actionWithDurationScale(0.1f, highlighted ? big : 1.0f).get());
}

// The size is that of the picture, and empty before the init has made one.
Size HXFavoriteCell::contentSize() const { return image_ ? image_->contentSize() : Size(); }
