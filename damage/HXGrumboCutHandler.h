// Cuts the character apart by recipe. Blades, claws, lasers and biting creatures hand
// it a part body and an item key; it looks the part's next cut up in
// "GrumboCutsOffsets.plist" (an empty hit entry takes the entry of
// "HXPredefinedGrumboCuts.plist"), clips the part's sprites along the recipe's line,
// launches the cut-off pieces as flying particles, covers the edges with stubs, and as
// the entry says tears the part off (next frame), hides eyes, mouth, shadow or ropes,
// zooms in or knocks the character out. The character owns one.
//
// Part types: 0 trunk, 1 head, 2 right arm, 3 left arm, 4 right leg, 5 left leg.
#pragma once

#include <box2d/box2d.h>
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <map>
#include <string>

#include "economy/progression/HXPowerUpImmortalityFlag.h"
#include "engine/cppArray.h"
#include "damage/HXCutableSprite.h"
#include "engine/QKScheduler.h"
#include "platform/Object.h"
#include "platform/Value.h"

struct GameObjectData;
class NewGrumbo;
struct PhysicParticle;

inline constexpr const char* kHXCutRecipesFile = "GrumboCutsOffsets.plist";
inline constexpr const char* kHXPredefinedCutsFile = "HXPredefinedGrumboCuts.plist";
inline constexpr int kHXCutStubTagFirst = 209;  // 209 trunk ... 214 left leg

class HXGrumboCutHandler : public Object, public QKUpdatable {
public:
    HXGrumboCutHandler();
    ~HXGrumboCutHandler() override;

    // Reads both recipe files, resets every cut, observes "ControllerWillChange" and
    // schedules update. The character is not owned (it owns the handler).
    bool initWithGrumbo(NewGrumbo* grumbo);
    // The same with recipes given (tests, fixtures); null dictionaries count as empty.
    bool initWithGrumboRecipes(NewGrumbo* grumbo, const Dictionary* cuts, const Dictionary* predefined);
    // The main character's handler form (no character: cuts find no sprites).
    bool init();

    // Carries out the part's next cut for the key; true only for a "KillGrumbo" entry.
    bool grumboPartCuttedForItemKey(b2Body* part, const std::string& key);
    // Carries out every cut left on the part for the key.
    void cutGrumboPartForItemKey(b2Body* part, const std::string& key);
    // Cuts left on the part for the key.
    unsigned getPossibleCutCountForGrumboPartForItemKey(b2Body* part, const std::string& key) const;
    // A cut is left and allowed now (the trunk only once the rest is off, or with
    // "CutWithOtherParts").
    bool avaliableCutForPartForItemKey(b2Body* part, const std::string& key) const;
    // No part has a cut left for the key.
    bool grumboIsCuttedForItemKey(const std::string& key) const;
    // Launches the first n numbered pieces of the laser's trunk recipe from the part's
    // sprite without cutting anything.
    void showGrumboPartForItemKeyAndNumber(b2Body* part, const std::string& key, unsigned n);

    // The part (by its body's record) has been cut at least once.
    bool isCuttedGrumboPart(const GameObjectData* data) const;
    bool isCuttedAtLeastOnePiece() const;
    bool isCuttedPart(int partType) const { return partType >= 0 && partType < 6 && cutInPart_[partType]; }
    int partsCutCount(int partType) const { return partType >= 0 && partType < 6 ? partsCutCount_[partType] : 0; }
    unsigned cutsCount() const;

    // Restores every part: sprites unclipped, stubs gone, joints rebuilt, face and shadow shown.
    void resetPartsCuts();
    void resetCuttingForGrumboPart(b2Body* part);
    // The "ControllerWillChange" observer.
    void preparedGrumboBeforeLoadingNewController();
    // Tears off the parts queued by "CutPart" entries.
    void update(float dt) override;
    unsigned pendingTearOffs() const { return partsForDestroyJoints_.count; }

    // The corners (TR, TL, BR, BL, normalised) of the strip one cut removed, from the
    // sprite's offsets before the cut and its offsets now; all at (0, 0) for none.
    static _RelativeQuadOffsets getPartCoordsForSpriteOldOffsets(const HXCutableSprite* sprite,
                                                                 const _RelativeQuadOffsets& oldOffsets);
    static _RelativeQuadOffsets getPartCoordsForOffsets(const _RelativeQuadOffsets& oldOffsets,
                                                        const _RelativeQuadOffsets& newOffsets);

    // The hit entry the part's cut number (1, 2 ...) uses for the key: the recipe's own
    // or, when empty, the predefined one; null when there is none. For "HXLaser" an
    // empty entry stays empty.
    const Dictionary* hitEntryForPartNameCutNumberItemKey(const std::string& partName, int cutNumber,
                                                          const std::string& key) const;
    const Dictionary* cutsDict() const { return cutsDict_.get(); }
    const Dictionary* predefinedCuts() const { return predefinedCuts_.get(); }

    // Checks read recipes against the parts (sizes in points by part name): drops hit
    // entries whose line is missing or misses the part, pieces whose lines are
    // incomplete and piece numbers nobody defines; one log line per drop. Returns a
    // cleaned copy (null input: an empty dictionary).
    static Ptr<Dictionary> sanitizedCutRecipes(const Dictionary* cuts, const std::map<std::string, Size>& partSizes,
                                               const char* fileName);
    // The same for the predefined lists (part name -> hit entries); a dropped entry keeps
    // its place as a null, so the later ones keep their positions.
    static Ptr<Dictionary> sanitizedPredefinedCuts(const Dictionary* predefined,
                                                   const std::map<std::string, Size>& partSizes, const char* fileName);

    // The "cuts" section of the state dump.
    nlohmann::json stateDumpSection() const;

private:
    int partTypeOf(b2Body* part) const;
    std::string partNameOf(b2Body* part) const;
    const Dictionary* partRecipe(const std::string& key, const std::string& partName) const;

    WeakPtr<NewGrumbo> grumbo_;
    HXPowerUpImmortalityFlag immortalityFlag_;  // raised while a cut knocks the doll out
    std::array<int, 6> partsCutCount_{};
    std::array<bool, 6> cutInPart_{};
    Ptr<Dictionary> cutsDict_;
    Ptr<Dictionary> predefinedCuts_;
    cppArray<b2Body*> partsForDestroyJoints_{10};
    bool observing_ = false;
    bool scheduled_ = false;
};
