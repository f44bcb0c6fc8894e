// The melting soft body of any sprite (an egg's shell, say): the sprite's picture on
// a render texture, a floor with its top at 1.6 m, no smoke and no notifications.
#pragma once

#include "damage/HXMeltedGrumboPart.h"

class QKSprite;
class QKRenderTexture;

class HXMeltedBody : public HXMeltedGrumboPart {
public:
    static constexpr float kFloorTopForSprite = 1.6f;

    // Null (logged) for a null sprite or without a world.
    static Ptr<HXMeltedBody> meltedBodyWithSprite(QKSprite* sprite);
    bool initWithSprite(QKSprite* sprite);
    Ptr<QKRenderTexture> prepareRenderTextureForSprite(QKSprite* sprite);
    void createMeltingSprite() override;
    std::string className() const override { return "HXMeltedBody"; }

private:
    WeakPtr<QKSprite> meltingSprite_;
    Ptr<QKRenderTexture> renderTexture_;
};
