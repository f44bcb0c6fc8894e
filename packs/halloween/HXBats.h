// One bat of the swarm: five tinted sprites in a sprite batch node of its own, flying in a
// pseudo depth: the node's vertex z rises every frame until the bat has passed the viewer. A
// kinematic body without fixtures carries it; nothing collides. At the screen plane, once, it
// bites a doll whose trunk is under 7 m away (a yank toward the middle, 30 damage, a buck) and,
// at a knocked-out doll under 5 m away, a fast bat that started near the middle tears off a
// part (head and limbs first, the trunk last) and carries it toward the viewer.
// User data: a dictionary with "type" "FastBat" or "SlowBat".
#pragma once

#include <vector>

#include <box2d/box2d.h>

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"
#include "core/HXGameObjectProtocolDefault.h"
#include "engine/QKSpriteBatchNode.h"
#include "packs/halloween/HXNodeDrawerPart.h"

class NewGrumbo;
struct GameObjectData;

class HXBatsDelegate {
public:
    virtual ~HXBatsDelegate() = default;
    virtual void setOutOfScreenState(bool out) = 0;
};

class HXBats : public HXGameObject, public HXGameObjectProtocolDefault, public HXDecorItemProtocol {
public:
    static constexpr int kBodyKind = 117;
    static constexpr int kScreenZ = 760;
    static constexpr float kBiteDistance = 7.0f, kPullDistance = 5.0f;
    static constexpr float kBiteDamage = 30.0f, kBitePay = 1.0f, kBiteImpulse = 50000.0f;
    static constexpr float kDepthStep = 40.0f;
    static constexpr const char* kHeadFrame = "Bats_HEAD.png";

    ~HXBats() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override {
        return initWithDictionaryPositionUserData(dict, position, nullptr);
    }
    bool initWithDictionaryPositionUserData(const Dictionary* dict, const b2Vec2& position, Object* userData) override;
    std::string className() const override { return "HXBats"; }
    std::string getItemID() const override { return itemID_; }
    bool shouldReleaseOnSwitchItem() const override { return false; }
    // A bat is never taken away to make room: it is gone within a second by itself, and the
    // swarm's stream is thinned by refusing new bats at the item's limit instead.
    bool shouldRemoveOnOverload(const std::string&) override { return false; }
    void objectWillRemoveFromCache() override;
    void update(float dt) override;

    void initGraphics();
    void bite();
    std::vector<b2Body*> getGrumboPartsToPull() const;
    HXBatsDelegate* delegate() const { return delegate_; }
    void setDelegate(HXBatsDelegate* d) { delegate_ = d; }

    // ---- state for the dump and tests ---------------------------------------------------
    bool isFast() const { return fast_; }
    bool canPull() const { return canPull_; }
    float zScale() const { return zScale_; }
    float scale() const { return scale_; }
    unsigned bites() const { return bites_; }
    HXNodeDrawerPart* partNode() const { return partNode_.get(); }
    b2Body* carriedPart() const { return carried_; }
    QKSpriteBatchNode* batchNode() const { return batchNode_.get(); }
    // For tests: the bat placed at the screen plane's last step before it.
    void setZScale(float z) { zScale_ = z; }

private:
    std::string itemID_;
    Ptr<QKSpriteBatchNode> batchNode_;
    Ptr<QKSprite> sprite_;
    Ptr<HXNodeDrawerPart> partNode_;
    Ptr<Array> animFrames_, colorArray_;
    WeakPtr<NewGrumbo> grumbo_;
    float zScale_ = 0, duration_ = 0, scale_ = 0;
    bool needToScale_ = false, needChangeVertexZ_ = false, canPull_ = false, fast_ = false;
    bool atScreen_ = false, gone_ = false;
    b2Body* carried_ = nullptr;
    unsigned bites_ = 0;
    HXBatsDelegate* delegate_ = nullptr;
};
