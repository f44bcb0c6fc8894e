// Every sprite frame of the game by name, read from sprite-sheet property lists in
// the four formats of the sheet tools (0 to 3). A frame is stored under the last
// path component of its key (and, in format 3, under each alias too). A name the
// cache does not know is tried as an image file, which then becomes a frame of the
// whole texture.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/QKSpriteFrame.h"
#include "platform/Value.h"

class QKSpriteFrameCache : public Object {
public:
    static QKSpriteFrameCache* sharedSpriteFrameCache();
    static void purgeSharedSpriteFrameCache();

    // Makes the frame to store from rect, rotated flag, offset and untrimmed size.
    using FrameBuilder = std::function<Ptr<QKSpriteFrame>(const Rect&, bool, Point, Size)>;
    void addSpriteFramesWithDictionaryCallBack(const Dictionary* dict, const FrameBuilder& build,
                                               const std::string& nameForLog = "sprite sheet");
    void addSpriteFramesWithDictionaryTexture(const Dictionary* dict, QKTexture2D* texture);
    // Reads the file (by resource name, device suffixes apply) and adds its frames.
    void addSpriteFramesWithFileTexture(const std::string& plist, QKTexture2D* texture);
    // The same with frames held by the texture key; the texture is not loaded.
    void addSpriteFramesWithFileTextureName(const std::string& plist, const std::string& textureKey);
    // For each base name of the array in the list file ("SpriteFrameFiles.xml"): the
    // frames of "<name>.plist" held by "<name>.png". Answers the number of sheets read.
    int addSpriteFramesFromList(const std::string& listFile);

    void addSpriteFrameName(QKSpriteFrame* frame, const std::string& name);
    // The frame, or a frame of the whole image file of that name; null (logged) when neither.
    QKSpriteFrame* spriteFrameByName(const std::string& name);
    // Only cached frames, nothing loaded.
    QKSpriteFrame* cachedSpriteFrameByName(const std::string& name) const;
    // The name a cached frame equal to this one is known by ("" when none): a walk over every
    // frame, for tools and tests that name what a sprite shows.
    std::string nameOfFrame(const QKSpriteFrame* frame) const;

    void removeSpriteFrames() { frames_.clear(); }
    void removeUnusedSpriteFrames();
    void removeSpriteFrameByName(const std::string& name);
    size_t count() const { return frames_.size(); }

    std::string description() const override;

private:
    std::unordered_map<std::string, Ptr<QKSpriteFrame>> frames_{100};
};
