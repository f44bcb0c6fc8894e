// The sniper scope's picture: every frame it renders what lies under the lens disc (the
// game layer's children up to z 849) into a small texture, which the disc draws at
// twice its size.
#pragma once

#include "engine/QKNode.h"
#include "engine/QKRenderTexture.h"
#include "items/weapons/HXCircleSprite.h"

class HXLensDrawer : public QKNode {
public:
    static constexpr int kLensZ = 850;
    static constexpr int kTopDrawnZ = 849;

    HXLensDrawer();
    ~HXLensDrawer() override;
    bool init();
    void draw() override;

    HXCircleSprite* lensSprite() const { return lensSprite_.get(); }
    QKRenderTexture* image() const { return image_.get(); }
    unsigned framesDrawn() const { return framesDrawn_; }

private:
    Ptr<QKRenderTexture> image_;
    Ptr<HXCircleSprite> lensSprite_;
    unsigned framesDrawn_ = 0;
};
