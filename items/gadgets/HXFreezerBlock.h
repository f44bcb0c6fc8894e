// The ice block the freezer encases the doll in: a data-driven object (definition "Freezer",
// kind 45) made at the trunk and welded rigidly to the trunk and to every part still joined
// to it. It grows in, steams, and melts by itself after 15 s: a one-second fade after which
// it goes. Every heat hit (flames, hot liquids, the laser, the toaster) calls meltBlock and
// the 50th starts the melting; a body of kind 61 melts it at once. A contact faster than
// 25 m/s (its own speed or the other body's) shatters it. The doll inside never collides
// with it, nor does a bear trap that holds something. Its going frees the doll.
#pragma once

#include "engine/QKParticleSystem.h"
#include "items/framework/HXSimpleObject.h"

struct GameObjectData;
class HXFreezerBlockDelegate;

class HXFreezerBlock : public HXSimpleObject {
public:
    static constexpr int kGameObjectDataKindFreezerBlock = 45;
    static constexpr int kMeltingKind = 61;
    static constexpr int kMeltHitsToMelt = 50;
    static constexpr float kMeltDuration = 1.0f;
    static constexpr float kThawTime = 15.0f;
    static constexpr float kShatterSpeed = 25.0f;  // m/s, more than this
    static constexpr int kBannedRandomAction = 7;
    static constexpr float kGrowFrom = 0.2f, kGrowTime = 0.3f, kFadeInTime = 0.2f;
    static constexpr const char* kFumeFile = "freezerBlock.plist";
    static constexpr const char* kFreezeSound = "Freezer_freeze_new.wav";
    static constexpr const char* kMeltSound = "Freezer_melt_water.wav";
    static constexpr const char* kBreakSound = "Nitrogen_break.wav";

    HXFreezerBlock();
    ~HXFreezerBlock() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;

    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void handleBeginContact(b2Contact* contact) override;
    void objectWillRemoveFromCache() override;

    // One heat hit; the 50th starts the melting (later ones change nothing).
    void meltBlock();
    // A heat hit on the body of the data, when it is an ice block (kind 45); false otherwise.
    static bool meltBlockOfData(const GameObjectData* data);
    // Starts the melting now: the block fades and shrinks for a second and then asks to go.
    void forceMeltBlock();
    // Shatters the block at once.
    void breakBlock();

    HXFreezerBlockDelegate* delegate() const;
    void setDelegate(HXFreezerBlockDelegate* d);

    int meltBlockCount() const { return meltBlockCount_; }
    bool isMelting() const { return isMelting_; }
    bool isBroken() const { return isBroken_; }
    QKParticleSystem* fume() const { return fume_.get(); }
    // The doll inside (null when none was near or it went).
    NewGrumbo* grumbo() const { return grumbo_.get(); }
    // The welds that hold the doll (live ones).
    unsigned weldCount() const;
    // Seconds until it thaws by itself (0 once melting).
    float thawTimeLeft() const;

    std::string className() const override { return "HXFreezerBlock"; }

private:
    void createWelds();

    int meltBlockCount_ = 0;
    bool isMelting_ = false;
    bool isBroken_ = false;
    bool bannedAction_ = false;
    WeakPtr<Object> delegate_;
    WeakPtr<NewGrumbo> grumbo_;
    Ptr<QKParticleSystem> fume_;
};
