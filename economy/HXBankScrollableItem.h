// A pack picture of a scrolling bank, with stars twinkling over it once given their points.
#pragma once

#include <vector>

#include "engine/QKSprite.h"

class HXStarsBlickAnimation;

class HXBankScrollableItem : public QKSprite {
public:
    static Ptr<HXBankScrollableItem> itemWithImage(const std::string& frameName);
    bool initWithImageName(const std::string& frameName);
    ~HXBankScrollableItem() override;
    // Points in pixels of the picture, y down; only the first call starts the stars.
    void setBlickPoints(const std::vector<Point>& pixels);
    // Stars twinkling over a picture at points given in pixels of its scale-2 art, y down.
    static Ptr<HXStarsBlickAnimation> twinkleOverPicture(QKNode* picture, const std::vector<Point>& pixels);
    HXStarsBlickAnimation* blickAnimation() const { return blickAnimation_.get(); }
    std::string className() const override { return "HXBankScrollableItem"; }

private:
    Ptr<HXStarsBlickAnimation> blickAnimation_;
};
