// A scroll indicator: a top cap, a stretched middle and a bottom cap that show which
// part of a scroll view's content is visible along one axis. It fades in while the
// content moves and out when it rests, and shrinks while the content is pulled past
// an edge (both can be switched off).
#pragma once

#include <string>

#include "engine/QKNode.h"
#include "engine/QKSprite.h"

class QKRewinder : public QKNode {
public:
    static Ptr<QKRewinder> rewinderWithXDirection(bool xDirection);
    static Ptr<QKRewinder> rewinderWithXDirectionTopPartBotttomPartMidPart(bool xDirection, const std::string& top,
                                                                           const std::string& bottom,
                                                                           const std::string& mid);
    bool initWithXDirection(bool xDirection);
    bool initWithXDirectionTopPartBotttomPartMidPart(bool xDirection, const std::string& top,
                                                     const std::string& bottom, const std::string& mid);

    // The content's rectangle in the parent's (the scroll view's) coordinates.
    void setContainerRect(const Rect& r);
    const Rect& containerRect() const { return containerRect_; }
    void locateToBLTr(Point bottomLeft, Point topRight);
    void setColor(qkColor3B c);
    qkColor3B color() const { return color_; }
    void fadeIn();
    void fadeOut();
    bool containsWorldPoint(Point world) override;

    float borderXOffset() const { return borderXOffset_; }
    void setBorderXOffset(float v) { borderXOffset_ = v; }
    float borderYOffset() const { return borderYOffset_; }
    void setBorderYOffset(float v) { borderYOffset_ = v; }
    bool scaleEnabled() const { return scaleEnabled_; }
    void setScaleEnabled(bool on) { scaleEnabled_ = on; }
    bool fadeEnabled() const { return fadeEnabled_; }
    void setFadeEnabled(bool on) { fadeEnabled_ = on; }
    bool isXDirection() const { return isXDirection_; }
    bool rewinderVisible() const { return rewinderVisible_; }
    QKSprite* topPart() const { return topPart_.get(); }
    QKSprite* midPart() const { return midPart_.get(); }
    QKSprite* botPart() const { return botPart_.get(); }

    void setParent(QKNode* p) override;

private:
    Ptr<QKSprite> topPart_, midPart_, botPart_;
    bool rewinderVisible_ = false;
    bool isXDirection_ = false;
    Rect containerRect_;
    qkColor3B color_{255, 255, 255};
    float borderXOffset_ = 0, borderYOffset_ = 0;
    bool scaleEnabled_ = true, fadeEnabled_ = true;
};
