// A named frame animation: sprite frames shown one after the other, each for the
// same delay. Sprites keep their animations by name.
#pragma once

#include <string>
#include <vector>

#include "engine/QKSpriteFrame.h"

class QKAnimation : public Object {
public:
    static Ptr<QKAnimation> animationWithNameDelayFrames(const std::string& name, float delay,
                                                         std::vector<Ptr<QKSpriteFrame>> frames = {});
    // The frames of the frame cache by name, in order; unknown names are skipped (logged).
    static Ptr<QKAnimation> animationWithNameDelayFrameNames(const std::string& name, float delay,
                                                             const std::vector<std::string>& frameNames);

    const std::string& name() const { return name_; }
    void setName(const std::string& n) { name_ = n; }
    float delay() const { return delay_; }
    void setDelay(float d) { delay_ = d; }
    const std::vector<Ptr<QKSpriteFrame>>& frames() const { return frames_; }
    void addFrame(QKSpriteFrame* frame);
    // A frame of the whole image file.
    void addFrameWithFilename(const std::string& file);
    void addFrameWithTextureRect(QKTexture2D* texture, const Rect& rect);

private:
    std::string name_;
    float delay_ = 0;
    std::vector<Ptr<QKSpriteFrame>> frames_;
};
