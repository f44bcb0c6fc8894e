// Turns a definition name of "ItemsDefinition.plist" and a position (metres) into a
// live object: resolves the definition with its ancestors ("Parent"), decides whether
// it may be made (the character's state, the registry's limits, the spacing between
// objects of one class), builds it through the class its "ClassName" names, records
// the definition name on it and registers it with the item's limit.
//
// A chain of "Parent" names that leads back to itself is refused with a log line. A key of
// the wrong kind is left out of the resolved definition (the item's reader takes its default),
// and a physical value (speed, spin, force, cadence, count, size) is kept to what the engine
// can step; each with a log line naming the file, the definition and the key.
#pragma once

#include <functional>
#include <map>
#include <string>

#include <box2d/box2d.h>

#include "core/HXGameObject.h"
#include "platform/Value.h"

class HXObjectFactory : public Object {
public:
    static constexpr const char* kDefinitionsFile = "ItemsDefinition.plist";
    using CreationBlock = std::function<Ptr<HXGameObject>(const std::string& className, const Dictionary* def)>;

    static HXObjectFactory* sharedFactory();
    // Forgets the shared factory (tests, and a change of resource folder).
    static void purgeSharedFactory();

    HXObjectFactory();
    ~HXObjectFactory() override;
    // Reads the file (through the file cache); an unreadable file gives no definitions.
    bool init();
    // Takes these definitions instead (tests); log lines name them as the file.
    bool initWithDefinitions(const Dictionary* definitions, const std::string& fileName = kDefinitionsFile);

    // ---- definitions ---------------------------------------------------------------
    // The resolved definition (shared: read only); null for an unknown name or a loop.
    const Dictionary* itemDefinitionWithName(const std::string& name);
    bool isDefinitionExistsWithName(const std::string& name) { return itemDefinitionWithName(name) != nullptr; }
    std::string getItemIDForName(const std::string& name);
    unsigned getMaxObjectsForName(const std::string& name);
    static unsigned getMaxObjectsWithDictionary(const Dictionary* def);
    std::string getItemClassForName(const std::string& name);
    bool isDefinitionCached(const std::string& name) const { return cachedDefinitions_.count(name) != 0; }

    // ---- deciding ------------------------------------------------------------------
    bool canCreateNewObjectWithDictionaryInPosition(const Dictionary* def, const b2Vec2& position);
    bool canCreateNewObjectInPosition(const std::string& name, const b2Vec2& position);
    bool checkPositionAccessibilityForClassInPositionMinDistanse(const std::string& className, const b2Vec2& position,
                                                                 float minDistance);
    bool canAddNewObjectWithReserved(const std::string& name, unsigned reserved);

    // ---- creating (null when refused; the registry holds what it registers) --------
    Ptr<HXGameObject> createNewObjectInPositionWithCreationBlock(const std::string& name, const b2Vec2& position,
                                                                 const CreationBlock& block);
    Ptr<HXGameObject> createNewObjectInPosition(const std::string& name, const b2Vec2& position);
    Ptr<HXGameObject> createNewObjectInPositionWithUserData(const std::string& name, const b2Vec2& position,
                                                            Object* userData);
    Ptr<HXGameObject> createMissileObjectPositionVelocityAngleAngularVelocity(const std::string& name,
                                                                              const b2Vec2& position,
                                                                              const b2Vec2& velocity, float angle,
                                                                              float angularVelocity);
    Ptr<HXGameObject> createPistolObjectPositionTarget(const std::string& name, const b2Vec2& position,
                                                       b2Body* target);

private:
    const Dictionary* resolve(const std::string& name, std::vector<std::string>& chain);

    std::map<std::string, Ptr<Dictionary>> cachedDefinitions_;
    Ptr<Dictionary> definitionFile_;
    std::string definitionFileName_ = kDefinitionsFile;
};
