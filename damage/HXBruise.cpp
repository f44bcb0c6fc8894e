/*
 * Puts bruises, wounds, pie, blots and plasma on the doll as child sprites of its part sprites.
 * Each kind has its own tag range, and the tag is the only record of a mark: placing looks it up
 * to reuse a sprite, and the removals and the dump search by it. The placing methods resolve the
 * part with partOf, test the doll's state, pick or create the sprite and then run a timed fade on
 * it. Most faded marks stay as invisible children for the next hit; plasma layers remove
 * themselves, and the hard removals delete children at once.
 */
#include "damage/HXBruise.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "character/HXGrumboDamageHandler.h"
#include "character/HXGrumboEffectSpritesHandler.h"
#include "character/HXGrumboFace.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/b2Additions.h"
#include "engine/HXWorldGlobals.h"
#include "damage/HXBloodSwitcher.h"
#include "damage/HXCutableSprite.h"
#include "damage/HXFreezeEffect.h"
#include "damage/HXGrumboCutHandler.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

namespace {
// Declared ahead because the helpers below call it, while its body needs other helpers defined
// after them.
void publishMarksSection();

// The part sprite and type of a part's user data; false for anything but a character part.
bool partOf(const GameObjectData* part, QKSprite*& sprite, int& type) {
    // Work on a part also registers the dump section; calls after the first do nothing.
    publishMarksSection();
    // The type is tested before userInfo is cast, since only a character part's userInfo is read
    // as GrumboPartInfo.
    if (!part || part->type != kGameObjectDataTypeCharacterPart || !part->userInfo) return false;
    type = static_cast<const GrumboPartInfo*>(part->userInfo)->partIndex;
    sprite = dynamic_cast<QKSprite*>(part->sprite);
    // Callers rely on this range: the blot table is indexed by the type without another check. The
    // outputs may already be written when the answer is false, so they are to be used only after
    // true.
    return sprite && type >= kGrumboPartBody && type <= kGrumboPartLeftLeg;
}

void removeTagsFromSprite(QKSprite* sprite, int first, int last) {
    if (!sprite) return;
    // Both ends are included. The inner loop repeats until the tag is no longer found, so several
    // children sharing one tag all go.
    for (int tag = first; tag <= last; ++tag)
        while (QKNode* child = sprite->getChildByTag(tag)) sprite->removeChildCleanup(child, true);
}

// Removes the children of every part sprite whose tag lies in [first, last].
void removeTagsFromGrumbo(NewGrumbo* grumbo, int first, int last) {
    publishMarksSection();
    if (!grumbo) return;
    grumbo->enumerateGrumboPartsSpritesUsingBlock([&](QKSprite* sprite) { removeTagsFromSprite(sprite, first, last); });
}

// Names the kind of mark behind a tag; null means the child is no mark, and the dump skips it. The
// burn range stops before its end value, while the others include their last tag.
const char* markKind(int tag) {
    if (tag >= HXBruise::kBruiseFirstTag && tag <= HXBruise::kBruiseLastTag) return "bruise";
    if (tag >= HXBruise::kWoundFirstTag && tag <= HXBruise::kWoundLastTag) return "wound";
    if (tag == HXBruise::kBlotTag) return "blot";
    if (tag == HXBruise::kPieTag) return "pie";
    if (tag >= HXBruise::kPlasmaFirstTag && tag <= HXBruise::kPlasmaLastTag) return "plasma";
    if (tag >= HXGrumboDamageHandler::kCutWoundFirstTag && tag <= HXGrumboDamageHandler::kCutWoundLastTag) return "cutWound";
    if (tag >= HXGrumboDamageHandler::kBurnFirstTag &&
        tag < HXGrumboDamageHandler::kBurnFirstTag + HXGrumboDamageHandler::kBurnMarksPerPart)
        return "burn";
    return nullptr;
}

// Where a mark is drawn, in metres of the stage: the middle of its quad, carried through its
// own and its part sprite's transforms as the doll's batch draws it.
b2Vec2 drawnPlace(QKSprite* part, QKSprite* mark) {
    const Rect& r = mark->textureRect();
    Point middle(mark->offsetPosition().x + r.size.width / 2, mark->offsetPosition().y + r.size.height / 2);
    if (!mark->isRelativeAnchorPoint()) middle = middle - mark->anchorPointInPixels();
    // The mark's own transform comes first and takes the point into the part sprite's space; the
    // part's transform then takes it into its parent's. Dividing by HXPTMRatio turns points into
    // metres.
    const Point p = part->nodeToParentTransform().apply(mark->nodeToParentTransform().apply(middle));
    return b2Vec2(p.x / HXPTMRatio, p.y / HXPTMRatio);
}

// Whether the mark is drawn at all: it and every node above it shown.
bool drawn(const QKNode* mark) {
    for (const QKNode* n = mark; n; n = n->parent())
        if (!n->isDrawing()) return false;
    // One hidden ancestor is enough for false, whatever the mark's opacity.
    return true;
}

// Whether a point lies on the part's body, or within a hair of its outline (a mark on the rim).
bool onPart(const b2Body* part, const b2Vec2& p) {
    constexpr float kRim = 0.15f;  // metres
    if (b2BodyTestPoint(part, p)) return true;
    for (int i = 0; i < 8; ++i) {
        // Steps of an eighth of a turn give eight probes around the point; the second lies about
        // 0.106 m away on both axes.
        const float a = static_cast<float>(i) * 0.785398f;
        if (b2BodyTestPoint(part, p + b2Vec2(kRim * std::cos(a), kRim * std::sin(a)))) return true;
    }
    return false;
}

// The dump's "marks": per part of the main character, each mark with its tag and opacity, where
// it is drawn, its size and whether it lies on the part.
void publishMarksSection() {
    // The static initialiser runs once per process, so the section is registered a single time
    // however often this is called.
    static const bool published = [] {
        StateDump::addSection("marks", []() -> nlohmann::json {
            // The character is looked up at each dump, so the callback holds no pointer to a doll
            // that may have been replaced.
            NewGrumbo* grumbo = NewGrumbo::mainCharacter();
            if (!grumbo) return nlohmann::json();
            nlohmann::json parts = nlohmann::json::object();
            int shown = 0;
            grumbo->enumerateGrumboPartsUsingBlock([&](b2Body* part) {
                QKSprite* sprite = grumbo->getSpriteForPart(part);
                // A part without a sprite is left out of the dump, while one without marks appears
                // with an empty list.
                if (!sprite) return;
                nlohmann::json list = nlohmann::json::array();
                for (const auto& child : sprite->children()) {
                    const char* kind = markKind(child->tag());
                    auto* mark = dynamic_cast<QKSprite*>(child.get());
                    if (!kind || !mark) continue;
                    const qkColor3B c = mark->color();
                    const b2Vec2 at = drawnPlace(sprite, mark);
                    const Size size = mark->contentSize();
                    list.push_back({{"kind", kind},
                                    {"tag", child->tag()},
                                    {"opacity", mark->opacity()},
                                    {"color", {c.r, c.g, c.b}},
                                    {"drawn", drawn(mark)},
                                    {"drawnAt", {at.x, at.y}},
                                    {"size", {size.width, size.height}},
                                    {"onPart", onPart(part, at)}});
                    // Counts by opacity alone: a mark under a hidden node still counts here,
                    // though its "drawn" entry is false.
                    if (mark->opacity() > 0) ++shown;
                }
                parts[grumbo->getSymbolicNameForPart(part)] = list;
            });
            return nlohmann::json{{"shown", shown}, {"parts", parts}};
        });
        return true;
    }();
    (void)published;
}

bool anyPartFrozen(NewGrumbo* grumbo) {
    HXFreezeEffect* freeze = grumbo->existingFreezeEffect();
    // No freeze effect means nothing is frozen.
    return freeze && freeze->isGrumboHasEffectedParts();
}
bool partFrozen(NewGrumbo* grumbo, int type) {
    HXFreezeEffect* freeze = grumbo->existingFreezeEffect();
    return freeze && freeze->isPartFrozen(type);
}
bool partCut(NewGrumbo* grumbo, const GameObjectData* part) {
    HXGrumboCutHandler* cut = grumbo->cutHandler();
    return cut && cut->isCuttedGrumboPart(part);
}
// The face shows no marks while it is very sad, very happy or crying.
bool faceRefusesMarks(NewGrumbo* grumbo, int type) {
    if (type != kGrumboPartHead) return false;
    const HXGrumboFace* face = grumbo->face();
    // Without a face the mood is -1, which matches none of the refused moods, so marks are
    // allowed.
    const int mood = face ? face->currentMood() : -1;
    return mood == 0 || mood == 4 || mood == 5;
}

bool isRetina() { return qkContentScaleFactor() == 2; }
bool bruiseOnTablet() { return QKDevice::currentDevice() && QKDevice::currentDevice()->isIPad(); }

// Describes one mark to place. The tag identifies it on its part; frame and position matter only
// when no sprite has that tag yet.
struct MarkChoice {
    int tag = 0;
    const char* frame = nullptr;
    b2Vec2 position{0, 0};  // points
    // When false, a reused mark keeps its present opacity, so the fade that follows starts from
    // there instead of jumping to full.
    bool resetOpacity = true;
};

// The mark on a used tag stops and, when asked, shows fully again; else a new sprite of
// the frame at opacity 0. Null when the frame is unknown (logged).
QKSprite* markSprite(QKSprite* part, const MarkChoice& c, int z, bool* isNew = nullptr) {
    if (isNew) *isNew = false;
    // A reused sprite keeps its old frame and position. Its running actions must stop first, or
    // the earlier fade would go on working against the new one.
    if (auto* old = dynamic_cast<QKSprite*>(part->getChildByTag(c.tag))) {
        old->stopAllActions();
        if (c.resetOpacity) old->setOpacity(255);
        return old;
    }
    // The cache is asked first, so an unknown frame ends in the logged null below and no sprite is
    // built from it.
    Ptr<QKSprite> mark = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(c.frame)
                             ? QKSprite::spriteWithSpriteFrameName(c.frame)
                             : nullptr;
    if (!mark) {
        QKLogLine(std::string("HXBruise: no frame ") + c.frame);
        return nullptr;
    }
    mark->setPosition(Point(c.position.x, c.position.y));
    mark->setOpacity(0);
    part->addChildZTag(mark.get(), z, c.tag);
    // The parent shows whether the child was accepted. On success the part owns the sprite, which
    // is why a plain pointer can be returned.
    if (mark->parent() != part) return nullptr;  // refused by the part's batch (logged)
    if (isNew) *isNew = true;
    return mark.get();
}

Ptr<QKFiniteTimeAction> bruiseSequence(std::initializer_list<Ptr<QKFiniteTimeAction>> parts) {
    return QKSequence::actionsWithArray(std::vector<Ptr<QKFiniteTimeAction>>(parts));
}
Ptr<QKFiniteTimeAction> removeBruise() {
    // The node is taken from the action's target, so the block holds no pointer to a sprite and
    // one form serves every layer.
    return QKCallBlockN::actionWithBlock([](Object* target) {
        if (auto* node = dynamic_cast<QKNode*>(target)) node->removeFromParentWithCleanup();
    });
}

// Picks a bruise for the part. Trunk and head choose at random among several tags, so different
// bruises can sit side by side, up to three on the trunk and four on the head; a repeated pick
// refreshes the bruise already there. Each limb has one.
MarkChoice bruiseFor(int type) {
    const float r = HXPTMRatio;
    // Offsets are written in metres and turned into points here, as markSprite expects.
    auto m = [r](float x, float y) { return b2Vec2(x * r, y * r); };
    switch (type) {
        case kGrumboPartBody:
            switch (Random::range(0, 2)) {
                case 0: return {10, "Bruise7.png", m(0.1f, 0.65f), true};
                case 1: return {11, "Bruise6.png", m(-0.8f, -0.9f), true};
                default: return {12, "Bruise5.png", m(0.73f, -0.17f), true};
            }
        case kGrumboPartHead:
            switch (Random::range(0, 3)) {
                case 0: return {10, "Bruise1.png", m(-0.65f, 1.3f), true};
                case 1: return {11, "Bruise4.png", isRetina() ? m(bruiseOnTablet() ? -0.7f : -0.73f, 0.3f) : m(-0.7f, 0.28f), true};
                case 2: return {12, "Bruise3.png", isRetina() ? m(0.67f, 0.14f) : m(0.67f, 0.12f), true};
                default: return {13, "Bruise2.png", m(0.7f, -0.7f), false};
            }
        case kGrumboPartRightArm: return {10, "Bruise9.png", m(0.2f, 0.1f), false};
        case kGrumboPartLeftArm: return {10, "Bruise8.png", m(-0.3f, 0), true};
        case kGrumboPartRightLeg:
            return {10, "Bruise10.png", isRetina() && !bruiseOnTablet() ? m(0.1f, 0.24f) : m(0.1f, 0.22f), false};
        // Given the range partOf allows, only the left leg is left for this case.
        default: return {10, "Bruise11.png", m(0.1f, 0.13f), false};
    }
}

// Picks a wound for the part. Its tags start at 20, apart from the bruises' 10 to 13, so a wound
// and a bruise can share a part without replacing each other.
MarkChoice woundFor(int type) {
    // Unlike the bruises, these offsets are already in points and only scaled. The head offset
    // (22, 20) becomes (8.8, 8) at content scale 1, and (20.9, 19) on a tablet at another scale.
    const float f = qkContentScaleFactor() == 1 ? 0.4f : (bruiseOnTablet() ? 0.95f : 1.0f);
    auto m = [f](float x, float y) { return b2Vec2(x * f, y * f); };
    switch (type) {
        case kGrumboPartBody:
            if (Random::range(0, 1) == 1) return {21, "Wound_Body1.png", m(0, 0), true};
            return {20, "Wound_Body2.png", bruiseOnTablet() ? m(7, 1) : m(6.9f, 0), true};
        case kGrumboPartHead:
            switch (Random::range(0, 2)) {
                case 0: return {20, "Wound_Head3.png", m(-17, -11), true};
                case 1: return {21, "Wound_Head2.png", m(0, 0), true};
                default: return {22, "Wound_Head1.png", m(22, 20), false};
            }
        case kGrumboPartRightArm: return {20, "Wound_Hand_R.png", m(0, 0), false};
        case kGrumboPartLeftArm: return {20, "Wound_Hand_L.png", m(0, -2), true};
        case kGrumboPartRightLeg: return {20, "Wound_Food_R.png", m(0, 0), false};
        default: return {20, "Wound_Food_L.png", m(-3, 7), false};
    }
}

// Indexed by the part type, so the six entries must keep the order of the part indices.
const char* const kBlotFrames[] = {"Blot_Body.png", "Blot_Head.png", "Blot_Hand_R.png",
                                   "Blot_Hand_L.png", "Blot_Foot_R.png", "Blot_Foot_L.png"};

// One plasma layer: up by the step (capped), hold, fade away and go. Answers the new opacity.
int raisePlasmaLayer(QKSprite* layer, int step, float hold, float fadeOut) {
    // Adds to the opacity the layer has at this moment, so a hit during the fade-out builds on
    // what is left. The result is the target of the fade, not yet the visible value.
    const int opacity = std::min(255, layer->opacity() + step);
    // Also cancels the removal waiting at the end of the previous sequence; otherwise a layer hit
    // again would vanish on the old schedule.
    layer->stopAllActions();
    layer->runAction(bruiseSequence({QKFadeTo::actionWithDurationOpacity(0.2f, static_cast<uint8_t>(opacity)),
                               QKDelayTime::actionWithDuration(hold),
                               QKFadeTo::actionWithDurationOpacity(fadeOut, 0), removeBruise()})
                         .get());
    return opacity;
}
}  // namespace

// Lets the dump section be registered before any mark has been placed or removed.
void HXBruise::publishMarksDump() { publishMarksSection(); }

// ---- bruises and wounds -----------------------------------------------------------------

void HXBruise::placeSpotOnGrumboPartGrumboDamage(const GameObjectData* part, NewGrumbo* grumbo, float damage) {
    QKSprite* sprite = nullptr;
    int type = 0;
    if (!grumbo || !partOf(part, sprite, type)) return;
    // One frozen part anywhere on the doll is enough to refuse. All these tests come before the
    // damage, so a refused bruise costs no health.
    if (anyPartFrozen(grumbo) || partCut(grumbo, part) || partFrozen(grumbo, type) || grumbo->isKnockedOut()) return;
    if (faceRefusesMarks(grumbo, type)) return;
    // The damage is dealt here; a false answer means no bruise is drawn.
    if (!grumbo->applyDamageForPartDestroyable(damage, type, false)) return;
    const MarkChoice choice = bruiseFor(type);
    // Tag 10 is a bruise on every part, so the part type has to be tested as well.
    const bool bump = type == kGrumboPartHead && choice.tag == 10;
    if (bump && !grumbo->shiskaAvaliable()) return;  // the pool is spent all the same
    QKSprite* mark = markSprite(sprite, choice, kBruiseZ);
    if (!mark) return;
    // Lasts 9 s: 1 s in, 6 s held by fading from full to full, 2 s out. The sprite then stays on
    // the part at opacity 0, and markSprite finds it again by tag.
    mark->runAction(bruiseSequence({QKFadeTo::actionWithDurationOpacity(1, 255), QKFadeTo::actionWithDurationOpacity(6, 255),
                              QKFadeOut::actionWithDuration(2)})
                        .get());
    if (bump) {
        // The bump takes the head sprite's own colour and grows out of it. Its second sequence
        // runs beside the fade above: 1 s up from a fifth of its size, 6 s held, 1 s back down.
        // The last step restores full scale after the fades.
        mark->setColor(sprite->color());
        mark->setScale(0.2f);
        mark->runAction(bruiseSequence({QKScaleTo::actionWithDurationScale(1, 1.0f), QKFadeTo::actionWithDurationOpacity(6, 255),
                                  QKScaleTo::actionWithDurationScale(1, 0.2f), QKFadeOut::actionWithDuration(2),
                                  QKScaleTo::actionWithDurationScale(1, 1.0f)})
                            .get());
    }
}

void HXBruise::placeWoundOnGrumboPartGrumboDamageDestroyable(const GameObjectData* part, NewGrumbo* grumbo,
                                                             float damage, bool destroyable) {
    QKSprite* sprite = nullptr;
    int type = 0;
    if (!grumbo || !partOf(part, sprite, type)) return;
    // Unlike a bruise, a wound does not test for a cut part.
    if (anyPartFrozen(grumbo) || partFrozen(grumbo, type)) return;
    // A knocked-out doll still takes the damage but gets no mark. This comes before the face test,
    // so a hit on the head counts here in any mood.
    if (grumbo->isKnockedOut()) {
        grumbo->applyDamageForPartDestroyable(damage, type, destroyable);
        return;
    }
    if (faceRefusesMarks(grumbo, type)) return;
    if (!grumbo->applyDamageForPartDestroyable(damage, type, destroyable)) return;
    QKSprite* mark = markSprite(sprite, woundFor(type), kWoundZ);
    if (!mark) return;
    // Set on reused wounds too, so an old wound takes the colour of the current blood.
    mark->setColor(HXBloodSwitcher::sharedBloodSwitcher()->currentBloodColor());
    // Lasts 6 s: 1 s in, 3 s held, 2 s out.
    mark->runAction(bruiseSequence({QKFadeTo::actionWithDurationOpacity(1, 255), QKDelayTime::actionWithDuration(3),
                              QKFadeOut::actionWithDuration(2)})
                        .get());
}

// ---- pie and blots ------------------------------------------------------------------------

void HXBruise::placePieOnGrumboPartGrumbo(const GameObjectData* part, NewGrumbo* grumbo) {
    QKSprite* sprite = nullptr;
    int type = 0;
    if (!grumbo || !partOf(part, sprite, type)) return;
    // Mood and knock-out are not asked about here, and the pie deals no damage.
    if (partCut(grumbo, part) || partFrozen(grumbo, type)) return;
    QKSprite* pie = dynamic_cast<QKSprite*>(sprite->getChildByTag(kPieTag));
    if (pie) {
        pie->stopAllActions();
        pie->setOpacity(255);
    } else {
        // A new pie is made only on the head; a hit on another part without one changes nothing.
        if (type != kGrumboPartHead) return;
        pie = markSprite(sprite, {kPieTag, "ApplePie1.png", b2Vec2(0, 0), true}, kPieZ);
        if (!pie) return;
        pie->setOpacity(255);
    }
    // The fade starts at once and leaves the pie at opacity 0 after 6 s. The sprite remains, so
    // the next hit takes the reuse branch above.
    pie->runAction(QKFadeOut::actionWithDuration(6).get());
}

void HXBruise::placeBlotOnGrumboPartGrumboLongLivingColor(const GameObjectData* part, NewGrumbo* grumbo,
                                                          bool longLiving, qkColor3B color) {
    QKSprite* sprite = nullptr;
    int type = 0;
    if (!grumbo || !partOf(part, sprite, type)) return;
    if (partCut(grumbo, part)) return;
    // Seconds at full opacity before the 5 s fade, so a refreshed blot lasts 40 s or 20 s in all.
    const float hold = longLiving ? 35.0f : 15.0f;
    // An existing blot is handled apart: it takes the new colour and starts its time again.
    if (auto* blot = dynamic_cast<QKSprite*>(sprite->getChildByTag(kBlotTag))) {
        blot->stopAllActions();
        blot->setColor(color);
        blot->setOpacity(255);
        blot->runAction(bruiseSequence({QKDelayTime::actionWithDuration(hold), QKFadeOut::actionWithDuration(5)}).get());
        return;
    }
    QKSprite* blot = markSprite(sprite, {kBlotTag, kBlotFrames[type], b2Vec2(0, 0), true}, kBlotZ);
    if (!blot) return;
    blot->setColor(color);
    blot->setOpacity(255);
    // The blot is already at full opacity, so the first step only holds it for 1 s more; a new
    // long-lived blot lasts 1 + 35 + 5 = 41 s.
    blot->runAction(bruiseSequence({QKFadeTo::actionWithDurationOpacity(1, 255), QKDelayTime::actionWithDuration(hold),
                              QKFadeOut::actionWithDuration(5)})
                        .get());
}

void HXBruise::cleanBlotsFromGrumboPartGrumbo(const GameObjectData* part, NewGrumbo*) {
    QKSprite* sprite = nullptr;
    int type = 0;
    if (!partOf(part, sprite, type)) return;
    auto* blot = dynamic_cast<QKSprite*>(sprite->getChildByTag(kBlotTag));
    // Only a blot at full opacity is washed off. One already fading is left to finish, so repeated
    // calls do not restart the 1 s fade.
    if (!blot || blot->opacity() != 255) return;
    blot->stopAllActions();
    blot->runAction(QKFadeTo::actionWithDurationOpacity(1, 0).get());
}

// ---- plasma ---------------------------------------------------------------------------------

void HXBruise::plasmaHitRecievedOnGrumboPart(NewGrumbo* grumbo, b2Body* partBody) {
    if (!grumbo || !partBody) return;
    const GameObjectData* part = HXBodyData(partBody);
    QKSprite* sprite = nullptr;
    int type = 0;
    if (!partOf(part, sprite, type)) return;
    QKSprite* layers[3] = {nullptr, nullptr, nullptr};
    // The first layer's tag decides for all three: if it is there the set is looked up, otherwise
    // the set is created.
    if (sprite->getChildByTag(kPlasmaFirstTag)) {
        for (int i = 0; i < 3; ++i) layers[i] = dynamic_cast<QKSprite*>(sprite->getChildByTag(kPlasmaFirstTag + i));
    } else {
        HXGrumboEffectSpritesHandler* effects = grumbo->effectSpritesHandler();
        if (!effects) return;
        static const char* const kNames[] = {"Plasma", "PlasmaAdd", "PlasmaAdd"};
        for (int i = 0; i < 3; ++i) {
            Ptr<HXCutableSprite> layer = effects->createSpriteByEffectNameForGrumboPart(kNames[i], partBody);
            if (!layer) continue;  // no effect art for the part yet
            // New layers start invisible; raisePlasmaLayer below brings them up one after another.
            layer->setOpacity(0);
            sprite->addChildZTag(layer.get(), kPlasmaFirstZ + i, kPlasmaFirstTag + i);
            // A layer refused by the part sprite leaves its slot null, and the raising below stops
            // at that slot.
            if (layer->parent() == sprite) layers[i] = layer.get();
        }
    }
    // Each layer must reach full opacity before the next is raised. With hits close together, but
    // each after the 0.2 s rise, the first layer goes 85, 170, 255. The third hit also starts the
    // second layer at 50, which is full on the eighth hit, when the third layer goes straight to
    // 255.
    if (!layers[0] || raisePlasmaLayer(layers[0], 85, 3.0f, 1.2f) != 255) return;
    if (!layers[1] || raisePlasmaLayer(layers[1], 50, 2.4f, 1.2f) != 255) return;
    // Higher layers go sooner: this one is removed after 0.2 + 1.8 + 0.6 = 2.6 s, the second after
    // 3.8 s and the first after 4.4 s, unless another hit renews them.
    if (layers[2]) raisePlasmaLayer(layers[2], 255, 1.8f, 0.6f);
}

// ---- removals -------------------------------------------------------------------------------

void HXBruise::cleanSpotsWithBlotsFromGrumboPartGrumbo(const GameObjectData* part, NewGrumbo* grumbo) {
    if (!part) return;
    // Clears blots and bruises at once; wounds and plasma stay on the part.
    hardCleanBlotsFromGrumboPart(part);
    hardCleanSpotsFromGrumboPart(part);
    QKSprite* sprite = nullptr;
    int type = 0;
    // The pie is reached through the doll, not the part data, so without a doll only blots and
    // bruises go.
    if (grumbo && partOf(part, sprite, type) && type == kGrumboPartHead) removePieFromGrumbo(grumbo);
}

void HXBruise::hardCleanBlotsFromGrumboPart(const GameObjectData* part) {
    QKSprite* sprite = nullptr;
    int type = 0;
    // Deletes the sprite instead of fading it, so the next blot on this part is built anew.
    if (partOf(part, sprite, type)) removeTagsFromSprite(sprite, kBlotTag, kBlotTag);
}

void HXBruise::hardCleanSpotsFromGrumboPart(const GameObjectData* part) {
    QKSprite* sprite = nullptr;
    int type = 0;
    // Covers the whole bruise range, so every bruise on the part goes, the invisible faded ones
    // included.
    if (partOf(part, sprite, type)) removeTagsFromSprite(sprite, kBruiseFirstTag, kBruiseLastTag);
}

void HXBruise::removeMakeUpFromGrumboFace(NewGrumbo* grumbo) {
    if (!grumbo || !grumbo->head()) return;
    // Bruises on the head only; removeMakeUpFromGrumbo does the same for every part sprite. A head
    // without a sprite is accepted, since the helper ignores null.
    removeTagsFromSprite(grumbo->getSpriteForPart(grumbo->head()), kBruiseFirstTag, kBruiseLastTag);
}
void HXBruise::removeMakeUpFromGrumbo(NewGrumbo* grumbo) { removeTagsFromGrumbo(grumbo, kBruiseFirstTag, kBruiseLastTag); }
// Deleting a sprite also drops its running fade, so these removals need not stop any actions
// first.
void HXBruise::removeWoundsFromGrumbo(NewGrumbo* grumbo) { removeTagsFromGrumbo(grumbo, kWoundFirstTag, kWoundLastTag); }
void HXBruise::removeBlotsFromGrumbo(NewGrumbo* grumbo) { removeTagsFromGrumbo(grumbo, kBlotTag, kBlotTag); }
void HXBruise::removePlasmaFromGrumbo(NewGrumbo* grumbo) { removeTagsFromGrumbo(grumbo, kPlasmaFirstTag, kPlasmaLastTag); }
void HXBruise::removePieFromGrumbo(NewGrumbo* grumbo) {
    if (!grumbo || !grumbo->head()) return;
    // Only the head is searched, because placePieOnGrumboPartGrumbo creates pies nowhere else.
    removeTagsFromSprite(grumbo->getSpriteForPart(grumbo->head()), kPieTag, kPieTag);
}
