/*
 * Builds the frame list of a named animation from ready sprite frames, from names in the shared
 * frame cache or from textures. A null frame or a missing texture is passed over, so the list can
 * come out shorter than what was asked for.
 */
#include "engine/QKAnimation.h"

#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTextureCache.h"
#include "platform/Log.h"

Ptr<QKAnimation> QKAnimation::animationWithNameDelayFrames(const std::string& name, float delay,
                                                           std::vector<Ptr<QKSpriteFrame>> frames) {
    auto a = make<QKAnimation>();
    a->name_ = name;
    a->delay_ = delay;
    for (auto& f : frames)
        if (f) a->frames_.push_back(f);
    return a;
}

Ptr<QKAnimation> QKAnimation::animationWithNameDelayFrameNames(const std::string& name, float delay,
                                                               const std::vector<std::string>& frameNames) {
    auto a = animationWithNameDelayFrames(name, delay);
    // A name the cache answers with null is dropped by addFrame and leaves no gap: of "a", "b",
    // "c" with "b" unknown, "c" plays second.
    for (const auto& n : frameNames) a->addFrame(QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(n));
    return a;
}

void QKAnimation::addFrame(QKSpriteFrame* frame) {
    if (frame) frames_.push_back(frame);
}

void QKAnimation::addFrameWithFilename(const std::string& file) {
    QKTexture2D* t = QKTextureCache::sharedTextureCache()->addImage(file);
    if (!t) return;  // logged by the cache
    // The rectangle runs from the origin over the texture's content size, so the frame shows the
    // whole image.
    addFrameWithTextureRect(t, Rect(Point(), t->contentSize()));
}

void QKAnimation::addFrameWithTextureRect(QKTexture2D* texture, const Rect& rect) {
    if (!texture) {
        QKLog("animation %s: no texture for a frame", name_.c_str());
        return;
    }
    frames_.push_back(QKSpriteFrame::frameWithTextureRect(texture, rect));
}
