#include "damage/HXBruise.h"

#include <functional>

#include "character/NewGrumbo.h"
#include "engine/QKSprite.h"

namespace {
// Removes the children of every part sprite whose tag lies in [first, last].
void removeTagsFromGrumbo(NewGrumbo* grumbo, int first, int last) {
    if (!grumbo) return;
    grumbo->enumerateGrumboPartsSpritesUsingBlock([&](QKSprite* sprite) {
        if (!sprite) return;
        for (int tag = first; tag <= last; ++tag)
            while (QKNode* child = sprite->getChildByTag(tag)) sprite->removeChildCleanup(child, true);
    });
}
}  // namespace

void HXBruise::removeMakeUpFromGrumboFace(NewGrumbo* grumbo) {
    if (!grumbo || !grumbo->head()) return;
    QKSprite* head = grumbo->getSpriteForPart(grumbo->head());
    if (!head) return;
    for (int tag = 10; tag <= 13; ++tag)
        while (QKNode* child = head->getChildByTag(tag)) head->removeChildCleanup(child, true);
}
void HXBruise::removeMakeUpFromGrumbo(NewGrumbo* grumbo) { removeTagsFromGrumbo(grumbo, 10, 13); }
void HXBruise::removeWoundsFromGrumbo(NewGrumbo* grumbo) { removeTagsFromGrumbo(grumbo, 20, 22); }
void HXBruise::removeBlotsFromGrumbo(NewGrumbo* grumbo) { removeTagsFromGrumbo(grumbo, 30, 30); }
void HXBruise::removePlasmaFromGrumbo(NewGrumbo* grumbo) { removeTagsFromGrumbo(grumbo, 40, 42); }
void HXBruise::removePieFromGrumbo(NewGrumbo* grumbo) { removeTagsFromGrumbo(grumbo, 377, 377); }
