// One slot's picture on the favourites panel: the item's icon drawn into a square
// texture of its own, with the item's cell kept for its id.
#pragma once

#include <string>

#include "engine/QKNode.h"

class HXMenuItemCell;
class QKSprite;

class HXFavoriteCell : public QKNode {
public:
    static constexpr float kDefaultSize = 3.5f;  // metres

    // Null (and a log line) when the catalogue has no item of that id.
    static Ptr<HXFavoriteCell> cellWithItemID(const std::string& itemID, float sizeInMetres = kDefaultSize);
    HXFavoriteCell();
    ~HXFavoriteCell() override;
    bool initCellWithItemIDSize(const std::string& itemID, float sizeInMetres);
    bool initCellWithItemID(const std::string& itemID) { return initCellWithItemIDSize(itemID, kDefaultSize); }

    HXMenuItemCell* prebuildCell() const { return prebuildCell_.get(); }
    const std::string& itemID() const;
    QKSprite* image() const { return image_.get(); }
    bool isHighlighted() const { return isHighlighted_; }
    void setHighlighted(bool highlighted);
    Size contentSize() const override;

    std::string className() const override { return "HXFavoriteCell"; }

private:
    Ptr<HXMenuItemCell> prebuildCell_;
    Ptr<QKSprite> image_;
    bool isHighlighted_ = false;
};
