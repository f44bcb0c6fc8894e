// Sprites already placed in the batch of their texture: one batch per texture on the
// game layer (z 600; the ground-level sheet "UnderGrumboElements.png" at 301), made
// on demand and dropped by purgeUnusedNodes once empty. The sprites belong to their
// batch; the returned handle is the caller's to keep or drop.
#pragma once

#include <string>
#include <vector>

#include "engine/QKSprite.h"
#include "platform/Object.h"
#include "platform/Value.h"

class HXGameLayer;
class QKTexture2D;
class QKSprite;
class QKSpriteFrame;
class QKSpriteBatchNode;

class HXBatchNodeCache : public Object {
public:
    static constexpr int kBatchZ = 600;
    static constexpr int kUnderGrumboZ = 301;
    static constexpr const char* kUnderGrumboFile = "UnderGrumboElements.png";

    // The cache of the current game scene's game layer; null without one.
    static HXBatchNodeCache* sharedBatchNodeCache();
    static HXBatchNodeCache* existingBatchNodeCache() { return sharedBatchNodeCache(); }

    HXBatchNodeCache();
    ~HXBatchNodeCache() override;
    bool initWithLayer(HXGameLayer* layer);

    // Null for a null texture.
    QKSpriteBatchNode* getNodeForTexture(QKTexture2D* texture);
    QKSpriteBatchNode* getNodeForFile(const std::string& file);
    QKSpriteBatchNode* getNodeForFrame(const std::string& frameName);
    // Null (logged) for an unknown frame or class.
    Ptr<QKSprite> createSpriteWithFrame(const std::string& frameName) { return createSpriteWithFrameZ(frameName, 0); }
    Ptr<QKSprite> createSpriteWithFrameZ(const std::string& frameName, int z);
    Ptr<QKSprite> createSpriteSubclassWithFrameNameZ(const std::string& className, const std::string& frameName, int z);
    Ptr<QKSprite> createSpriteSubclassWithFrameZ(const std::string& className, QKSpriteFrame* frame, int z);
    void purgeUnusedNodes();
    // The frame named by a "SpriteFrameName" value: the name itself, or one of a list at
    // random; empty for anything else.
    static std::string chooseFrameName(const Value& frames);

    size_t batchCount() const { return nodesMap_.size(); }

private:
    struct Entry {
        Ptr<QKTexture2D> texture;
        Ptr<QKSpriteBatchNode> batch;
    };
    WeakPtr<HXGameLayer> gameLayer_;
    std::vector<Entry> nodesMap_;  // keyed by texture identity
};
