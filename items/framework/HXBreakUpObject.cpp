/*
 * Builds an object out of breakable parts and sheds them one at a time. init gives each part a
 * child sprite, fixtures tagged with a record, and an emission component, all found by the same
 * index. hitGrumbo counts the hits and only raises a flag; the next update sees it and calls
 * breakPart, which destroys the part's fixtures and sprite and emits the part as a separate object
 * in its place.
 */
#include "items/framework/HXBreakUpObject.h"

#include <algorithm>

#include "core/GameObjectData.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXPhysicsWorld.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/HXWorldGlobals.h"
#include "items/framework/HXBreakableObject.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXBreakUpObject, HXSimpleObject);

// The fixtures hold raw pointers to records that die with this object. Only fixtures whose pointer
// matches one of these records are cleared; other user data is left alone.
HXBreakUpObject::~HXBreakUpObject() {
    // The body may outlive this object's records only if it is still there: clear the links.
    if (objBody_)
        for (b2Fixture* f = objBody_->GetFixtureList(); f; f = f->GetNext())
            for (const auto& r : partRecords_)
                if (b2GetUserData<FixtureData>(f) == r.get()) b2SetUserData(f, nullptr);
}

bool HXBreakUpObject::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(d, position)) return false;
    HXPublishBreakablesSection();
    // No "EmittedOnBreakObjects": nothing emitted at a break (and nothing to say about it).
    if (d->has("EmittedOnBreakObjects"))
        emittedOnBreakObjectsComponent_ = HXEmissionComponent::componentWithDictionary(d->objectForKey("EmittedOnBreakObjects"));
    // With the default 0 hits break nothing, because the counter is raised before it is compared
    // and so starts at 1.
    breakUpHitCount_ = static_cast<unsigned>(d->unsignedIntegerValueForKeyDefaultValue("BreakUpHitCount", 0));
    const Array* parts = d->arrayForKey("BreakParts");
    if (!parts) return true;
    const Dictionary* params = d->dictionaryForKey("PartsEmissionParams");
    unsigned index = 0;
    for (const Value& entry : *parts) {
        const Dictionary* part = entry.dictionary();
        if (!part) {
            QKLog("HXBreakUpObject %s: part %u is not a dictionary; skipped", itemID_.c_str(), index);
            // The index does not advance here, so a bad entry leaves no gap: a good, a bad and a
            // good entry become parts 0 and 1.
            continue;
        }
        const b2Vec2 shift(part->floatValueForKeyDefaultValue("ShiftX", 0), part->floatValueForKeyDefaultValue("ShiftY", 0));
        Ptr<QKSprite> partSprite = QKSprite::spriteWithSpriteFrameName(part->stringValueForKeyDefaultValue("SpriteFrameName", ""));
        if (sprite_) {
            partSprite->setPosition(Point(shift.x * HXPTMRatio, shift.y * HXPTMRatio) + sprite_->anchorPointInPixels());
            sprite_->addChildZTag(partSprite.get(), part->intValueForKeyDefaultValue("zOrder", 0), static_cast<int>(index));
        }
        // Each record has its own heap allocation, so the address stored in the fixtures stays
        // valid when the vector grows.
        auto record = std::make_unique<FixtureData>();
        record->type = 1;
        record->name = std::to_string(index);
        record->third = objBody_ ? HXBodyData(objBody_) : nullptr;
        createFixtureWithDictionaryShiftSpriteData(part, shift, partSprite.get(), record.get());
        partRecords_.push_back(std::move(record));

        // The shared parameters are copied for each part, since "Objects" is written into them
        // next; without the copy the parts would overwrite one another's entry and change the
        // definition.
        Ptr<Dictionary> emission = params ? Value(const_cast<Dictionary*>(params)).deepCopy().dictionary() : nullptr;
        Ptr<Dictionary> own = emission ? emission : Dictionary::create();
        own->setObjectForKey(Value(Array::create({Value(const_cast<Dictionary*>(part))})), "Objects");
        Ptr<HXEmissionComponent> component = HXEmissionComponent::componentWithDictionary(Value(own));
        // An empty component fills the place, so that component n still belongs to part n.
        if (!component) component = make<HXEmissionComponent>();
        partsEmissionComponents_.push_back(component);
        ++index;
    }
    return true;
}

void HXBreakUpObject::setObjectDefinitionName(const std::string& name) {
    HXSimpleObject::setObjectDefinitionName(name);
    // Reaches only the components that exist by now, so the name has to be set after init.
    for (const auto& c : partsEmissionComponents_) c->setObjectDefinitionName(name);
}

void HXBreakUpObject::hitGrumbo(NewGrumbo* grumbo) {
    HXSimpleObject::hitGrumbo(grumbo);
    // With a count of 3, every third hit asks for a break. Several requests before one update
    // still shed a single part, as the flag does not count them.
    if (++hitCounts_ == breakUpHitCount_) {
        isBreakingUp_ = true;
        hitCounts_ = 0;
    }
}

void HXBreakUpObject::update(float dt) {
    // Keeps the object alive to the end of the call, even if the base update or the break lets go
    // of it.
    Ptr<HXBreakUpObject> keep(this);
    HXSimpleObject::update(dt);
    if (!isBreakingUp_) return;
    // Once the last part is gone, further requests are simply dropped.
    if (currentPart_ < partsEmissionComponents_.size()) breakPart(currentPart_++);
    isBreakingUp_ = false;
}

size_t HXBreakUpObject::fixturesOfPart(unsigned part) const {
    if (!objBody_) return 0;
    const std::string name = std::to_string(part);
    size_t n = 0;
    for (const b2Fixture* f = objBody_->GetFixtureList(); f; f = f->GetNext())
        if (const auto* r = b2GetUserData<FixtureData>(f))
            if (std::any_of(partRecords_.begin(), partRecords_.end(), [r](const auto& p) { return p.get() == r; }) &&
                r->name == name)
                ++n;
    return n;
}

void HXBreakUpObject::breakPart(unsigned n) {
    if (!objBody_ || n >= partsEmissionComponents_.size()) return;
    if (emittedOnBreakObjectsComponent_) emittedOnBreakObjectsComponent_->emitObjectsWithTransform(objBody_->GetTransform());
    const std::string name = std::to_string(n);
    HXPhysicsWorld* world = HXPhysicsWorld::owning(objBody_->GetWorld());
    // Collect first, destroy after: the list changes under a destroying walk.
    std::vector<b2Fixture*> going;
    for (b2Fixture* f = objBody_->GetFixtureList(); f; f = f->GetNext()) {
        const auto* r = b2GetUserData<FixtureData>(f);
        if (r && n < partRecords_.size() && r == partRecords_[n].get()) going.push_back(f);
    }
    for (b2Fixture* f : going) {
        // Unlinked before destruction, so that code run by it, such as an end-contact callback,
        // finds no record. The record itself stays in the vector and keeps the indices in step.
        b2SetUserData(f, nullptr);
        if (world) world->destroyFixture(objBody_, f);
        else objBody_->DestroyFixture(f);
    }
    // The body's position serves when the part has no sprite. Otherwise the sprite's place is read
    // before its removal, while its parent can still convert it.
    Point origin = Point(objBody_->GetPosition().x, objBody_->GetPosition().y) * HXPTMRatio;
    if (QKNode* partSprite = sprite_ ? sprite_->getChildByTag(static_cast<int>(n)) : nullptr) {
        origin = partSprite->convertToWorldSpace(partSprite->anchorPointInPixels());  // the part's middle
        partSprite->removeFromParentAndCleanup(true);
    }
    b2Transform at(b2Vec2(origin.x / HXPTMRatio, origin.y / HXPTMRatio), b2Rot(objBody_->GetAngle()));
    partsEmissionComponents_[n]->emitObjectsWithTransform(at);
    HXPostItemMissionMessage(itemID_, "_BrokenUp");
    // Counts the object once, at its last part: with four parts, when n is 3.
    if (!statisticsKey_.empty() && n + 1 == partsEmissionComponents_.size())
        HXGlobalStatistic::sharedStatistic()->increaseStatisticsForKey(statisticsKey_);
}
