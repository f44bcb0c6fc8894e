// The shared services of objects that burst into sprite pieces: where each piece of an
// item sits on its whole sprite ("ExplosionSpritesPositions.plist": item id -> one entry
// per piece, in piece order), and a cap of 25 loose pieces on the screen (the oldest go
// first, removed from the scene).
#pragma once

#include <string>
#include <vector>

#include "engine/QKSprite.h"
#include "platform/Value.h"

class HXExplosionSpritesHandler : public Object {
public:
    static constexpr const char* kPositionsFile = "ExplosionSpritesPositions.plist";
    static constexpr size_t kMaxSprites = 25;

    static HXExplosionSpritesHandler* sharedHandler();
    // Forgets the handler (tests, a change of resource folder).
    static void purgeSharedHandler();

    bool init();
    const Array* getPositionArrayForKey(const std::string& itemID) const;
    bool isExistPositionsForKey(const std::string& itemID) const { return getPositionArrayForKey(itemID) != nullptr; }
    // Adds the pieces of one burst, then removes the oldest from the scene while more
    // than 25 are held.
    void addSprites(const std::vector<Ptr<QKSprite>>& sprites);
    // Forgets the pieces (they stay in the scene).
    void removeSprites(const std::vector<Ptr<QKSprite>>& sprites);
    size_t spritesCount() const { return sprites_.size(); }
    const std::vector<Ptr<QKSprite>>& sprites() const { return sprites_; }

private:
    Ptr<Dictionary> positionDict_;
    std::vector<Ptr<QKSprite>> sprites_;
};
