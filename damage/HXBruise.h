// Bruises (spots), wounds, the pie, coloured blots and plasma glow on the character's
// parts, and their removal. Every mark is a child sprite of a part sprite under its own
// tag (bruises 10..13 at z 300, wounds 20..22 at z 200, blot 30 at z 450, pie 377 at
// z 451, plasma layers 40..42 at z 297..299); a new hit on a used tag reuses its sprite.
// Bruises and wounds show only on the hit that empties the part's damage pool
// (NewGrumbo::applyDamageForPartDestroyable). `part` is the part body's user data; a
// null part, or one that is not a character part, places nothing.
#pragma once

#include "platform/Geometry.h"

class NewGrumbo;
class b2Body;
struct GameObjectData;

class HXBruise {
public:
    // Tags and draw orders of the marks on a part sprite.
    enum : int {
        kBruiseFirstTag = 10, kBruiseLastTag = 13, kBruiseZ = 300,
        kWoundFirstTag = 20, kWoundLastTag = 22, kWoundZ = 200,
        kBlotTag = 30, kBlotZ = 450,
        kPieTag = 377, kPieZ = 451,
        kPlasmaFirstTag = 40, kPlasmaLastTag = 42, kPlasmaFirstZ = 297,
    };

    // The dump's "marks" section, there once any mark (the cut wounds of the damage handler
    // included) has been placed.
    static void publishMarksDump();

    static void placeSpotOnGrumboPartGrumboDamage(const GameObjectData* part, NewGrumbo* grumbo, float damage);
    static void placeWoundOnGrumboPartGrumboDamageDestroyable(const GameObjectData* part, NewGrumbo* grumbo,
                                                             float damage, bool destroyable);
    static void placePieOnGrumboPartGrumbo(const GameObjectData* part, NewGrumbo* grumbo);
    static void placeBlotOnGrumboPartGrumboLongLivingColor(const GameObjectData* part, NewGrumbo* grumbo,
                                                          bool longLiving, qkColor3B color);
    static void plasmaHitRecievedOnGrumboPart(NewGrumbo* grumbo, b2Body* part);

    static void cleanBlotsFromGrumboPartGrumbo(const GameObjectData* part, NewGrumbo* grumbo);
    static void cleanSpotsWithBlotsFromGrumboPartGrumbo(const GameObjectData* part, NewGrumbo* grumbo);
    static void hardCleanBlotsFromGrumboPart(const GameObjectData* part);
    static void hardCleanSpotsFromGrumboPart(const GameObjectData* part);

    static void removeMakeUpFromGrumboFace(NewGrumbo* grumbo);
    static void removeMakeUpFromGrumbo(NewGrumbo* grumbo);
    static void removeBlotsFromGrumbo(NewGrumbo* grumbo);
    static void removeWoundsFromGrumbo(NewGrumbo* grumbo);
    static void removePieFromGrumbo(NewGrumbo* grumbo);
    static void removePlasmaFromGrumbo(NewGrumbo* grumbo);
};
