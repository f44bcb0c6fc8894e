// A sprite in three parts: a middle that stretches to any width and two caps that follow
// its ends. Drawn at whole pixels so the seams never show.
#pragma once

#include "engine/QKNode.h"
#include "engine/QKProtocols.h"
#include "engine/QKSprite.h"

class HXCenterStretchableSprite : public QKNode, public QKRGBAProtocol {
public:
    static Ptr<HXCenterStretchableSprite> spriteWithLeftPartRightPartStretchPart(QKSprite* left, QKSprite* right,
                                                                                 QKSprite* middle);
    bool initWithLeftPartRightPartStretchPart(QKSprite* left, QKSprite* right, QKSprite* middle);
    void setWidth(float w);
    float width() const;

    void setColor(qkColor3B color) override;
    qkColor3B color() const override;
    uint8_t opacity() const override;
    void setOpacity(uint8_t opacity) override;

    QKSprite* leftPart() const { return leftPart_.get(); }
    QKSprite* rightPart() const { return rightPart_.get(); }
    QKSprite* stretchablePart() const { return stretchablePart_.get(); }

private:
    Ptr<QKSprite> leftPart_, rightPart_, stretchablePart_;
};
