// The TV set: a breakable object whose screen shows static ("TV4.png" and "TV5.png" in
// turn every 0.05 s, behind the set's picture) while it is whole. On reaching its last
// break frame the static goes out and ten pieces of "TV_particles.png" fly off and fall
// as light physical particles, once. A definition without break frames makes no pieces.
// Dump section "household".
#pragma once

#include <array>

#include "core/PhysicParticle.h"
#include "items/framework/HXBreakableObject.h"

class HXTVSet : public HXBreakableObject {
public:
    static constexpr unsigned kPieces = 10;
    static constexpr float kNoizeInterval = 0.05f, kPieceStep = 0.01f;
    static constexpr const char* kNoizeFrames[2] = {"TV4.png", "TV5.png"};
    static constexpr const char* kPiecesImage = "TV_particles.png";
    // The four piece pictures in the image at content scale 2 (x, y, width, height).
    static constexpr float kPieceRects[4][4] = {{0, 0, 57, 57}, {58, 0, 57, 57}, {115, 0, 57, 57}, {172, 0, 57, 57}};
    // Piece `index`'s picture for a content scale factor.
    static Rect pieceRect(unsigned index, float contentScale);

    HXTVSet();
    ~HXTVSet() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void changeNoizeRect(float dt);
    void update(float dt) override;
    void tvCrashParticles();
    void preStep(float dt);
    void objectWillRemoveFromCache() override;
    std::string className() const override { return "HXTVSet"; }

    QKSprite* noizeSprite() const { return noizeSprite_.get(); }
    int currentNoizeRect() const { return currentNoizeRect_; }
    const PhysicParticle& part(unsigned i) const { return parts_[i]; }
    unsigned crashes() const { return crashes_; }
    // The picture index of each crash piece (-1 before the crash).
    int pieceImage(unsigned i) const { return pieceImage_[i]; }

private:
    Ptr<QKSprite> noizeSprite_;
    int currentNoizeRect_ = 0;
    std::array<PhysicParticle, kPieces> parts_;
    std::array<int, kPieces> pieceImage_;
    unsigned crashes_ = 0;
};
