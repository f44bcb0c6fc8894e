// Bruises, wounds, blots, pies and plasma marks on the character's parts. The marks
// are children of the part sprites under their own tags; the removers take them off.
#pragma once

class NewGrumbo;

class HXBruise {
public:
    static void removeMakeUpFromGrumboFace(NewGrumbo* grumbo);
    static void removeMakeUpFromGrumbo(NewGrumbo* grumbo);
    static void removeBlotsFromGrumbo(NewGrumbo* grumbo);
    static void removeWoundsFromGrumbo(NewGrumbo* grumbo);
    static void removePieFromGrumbo(NewGrumbo* grumbo);
    static void removePlasmaFromGrumbo(NewGrumbo* grumbo);
};
