// The game's own mission list: every beginner key but the generated background one is in
// "Missions.plist", every mission of the file makes a mission, and every message a mission
// or condition waits for is one the game posts; a beginner mission waits for no item that
// is not in the catalogue. The grade and blitz tables name catalogue items.
#include <fstream>
#include <set>

#include "ProgressionTestSupport.h"

namespace {
// The first two sets hold whole messages. The third holds suffixes with their leading underscore,
// which count only behind a catalogue id.
struct Vocabulary {
    std::set<std::string> game, items, formats;
};

// A heading line picks the set that takes the lines after it; until the first heading the pointer
// is null and lines are dropped. A file that cannot be opened gives three empty sets, which the
// ASSERT on the game set turns into a failure.
Vocabulary readVocabulary() {
    Vocabulary v;
    std::ifstream in(GRUMBO_TEST_DATA "/MissionMessages.txt");
    std::set<std::string>* into = nullptr;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (line == "game:") into = &v.game;
        else if (line == "items:") into = &v.items;
        else if (line == "formats:") into = &v.formats;
        else if (into) into->insert(line);
    }
    return v;
}

class MissionsData : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        QKBundle::setResourceDirectory(GRUMBO_RESOURCES);
        // The file cache and the factory are shared between tests, so both are emptied after the
        // directory is set. Lists read under another directory could otherwise be used again.
        QKFileCache::sharedFileCache()->removeAllObjects();
        HXMissionFactory::purgeSharedMissionFactory();
        Ptr<Dictionary> items = QKFileCache::dictionaryWithFileShared("items.plist");
        ASSERT_TRUE(items);
        for (const auto& [category, list] : *items)
            for (const Value& item : *list.array()) catalogue.insert(item.dictionary()->stringValueForKeyDefaultValue("itemID", ""));
    }
    // Posted by the game's own parts, or made from a catalogue item's id.
    bool postedWithoutNewItems(const std::string& m) const {
        if (vocabulary.game.count(m)) return true;
        // The cut is at the first underscore, which stays with the suffix: "A_b_c" gives the id
        // "A" and the suffix "_b_c". An id with an underscore of its own would be looked up by its
        // first part.
        const size_t cut = m.find('_');
        return cut != std::string::npos && catalogue.count(m.substr(0, cut)) &&
               (vocabulary.formats.count(m.substr(cut)) || vocabulary.items.count(m));
    }
    // The looser check: an entry of the items section passes even if its id is not in the
    // catalogue. Beginner missions are held to the stricter one.
    bool posted(const std::string& m) const { return postedWithoutNewItems(m) || vocabulary.items.count(m); }
    // Flattens a mission's own names and those of its conditions into one list, duplicates kept. A
    // mission that names no message gives an empty list, so the callers' loops check nothing for
    // it.
    static std::vector<std::string> messagesOf(Dictionary* d) {
        std::vector<std::string> out;
        const Value names = d->objectForKey("MessageName");
        if (names.isString()) out.push_back(names.str());
        if (Array* a = names.array())
            for (const Value& n : *a) out.push_back(n.asString());
        if (Array* conditions = d->arrayForKey("Conditions"))
            for (const Value& c : *conditions) {
                // Asking first matters: the default for an absent name is empty text, which the
                // beginner check would reject as a message nobody posts.
                if (c.dictionary()->has("MessageName")) out.push_back(c.dictionary()->stringValueForKeyDefaultValue("MessageName", ""));
                for (const char* key : {"RequiredMessages", "DeniedMessages"})
                    if (Array* a = c.dictionary()->arrayForKey(key))
                        for (const Value& n : *a) out.push_back(n.asString());
            }
        return out;
    }

    Vocabulary vocabulary = readVocabulary();
    std::set<std::string> catalogue;
};

TEST_F(MissionsData, EveryBeginnerAndEveryMessageIsOneTheGamePosts) {
    ASSERT_FALSE(vocabulary.game.empty());
    // Repeated lines within a section count once and the formats are not counted. A message added
    // to or taken from the text file needs this number changed too.
    EXPECT_EQ(vocabulary.game.size() + vocabulary.items.size(), 147u);
    // The capture has to exist before the factory is built on the next line, or complaints logged
    // while the lists load would be lost.
    LogCapture log;
    HXMissionFactory* f = HXMissionFactory::sharedMissionFactory();
    EXPECT_FALSE(log.contains("missions:")) << log.text();
    Dictionary* list = f->missionsList();
    for (const std::string& key : HXMissionFactory::beginnerMissions()) {
        if (key == "<BrumvelFon>_Sewer") {
            EXPECT_FALSE(list->has(key)) << "no background named \"Sewer\" has landed";
            continue;
        }
        Dictionary* d = list->dictionaryForKey(key);
        ASSERT_TRUE(d) << key;
        for (const std::string& m : messagesOf(d)) EXPECT_TRUE(postedWithoutNewItems(m)) << key << ": " << m;
    }
    Ptr<Dictionary> file = QKFileCache::dictionaryWithFileShared("Missions.plist");
    ASSERT_TRUE(file);
    size_t count = 0;
    for (const auto& [category, missions] : *file)
        for (const auto& [key, d] : *missions.dictionary()) {
            ++count;
            for (const std::string& m : messagesOf(d.dictionary())) {
                if (!m.empty()) {
                    EXPECT_TRUE(posted(m)) << key << ": " << m;
                }
            }
            Ptr<HXMission> mission = f->createNewMissionForKey(key);
            ASSERT_TRUE(mission) << key;
            EXPECT_GT(mission->experienceValue(), 0) << key;
            EXPECT_FALSE(mission->userDescription().empty()) << key;
            // Every item marked with "#" has a name to show (the backgrounds have none yet).
            const std::string text = mission->userDescription();
            // An id runs from behind the "#" to a space, dot, line break or the end of the text.
            // For "#Abc." the hash is at 0 and the end at 4, so 4 - 0 - 1 = 3 characters are
            // taken.
            for (size_t hash = text.find('#'); hash != std::string::npos; hash = text.find('#', hash + 1)) {
                const size_t end = text.find_first_of(" .\n", hash);
                const std::string id = text.substr(hash + 1, end == std::string::npos ? std::string::npos : end - hash - 1);
                if (id.rfind("HXFon", 0) != 0) {
                    EXPECT_FALSE(HXMission::getItemNameFromItemID(id).empty()) << key << ": " << id;
                }
            }
        }
    Ptr<Dictionary> decor = QKFileCache::dictionaryWithFileShared("DecorMenu.plist");
    ASSERT_TRUE(decor && decor->arrayForKey("Fons"));
    size_t suits = 0;
    // The costumes are counted from the list under test, so the total below cannot notice one that
    // was not made; the check for the shipped costume covers that case.
    for (const auto& [k, v] : list->map()) suits += k.rfind("<BrumvelSuit>_", 0) == 0;
    EXPECT_TRUE(list->has("<BrumvelSuit>_PirateCostume")) << "the shipped costume";
    EXPECT_EQ(list->count(), count + decor->arrayForKey("Fons")->count() + suits)
        << "the file's missions, one for each background and one for each costume";
}

TEST_F(MissionsData, GradeAndBlitzTablesNameCatalogueItems) {
    for (const char* file : {"ItemDefinitionList.plist", "BlitzWeapon.plist"}) {
        Ptr<Dictionary> table = QKFileCache::dictionaryWithFileShared(file);
        ASSERT_TRUE(table) << file;
        EXPECT_FALSE(table->empty()) << file;
        for (const auto& [item, value] : *table) EXPECT_TRUE(catalogue.count(item)) << file << ": " << item;
    }
    Ptr<Dictionary> definitions = QKFileCache::dictionaryWithFileShared("ItemsDefinition.plist");
    Ptr<Dictionary> list = QKFileCache::dictionaryWithFileShared("ItemDefinitionList.plist");
    // Two tables are joined here: one gives the definition names of an item, the other is keyed by
    // those names. A misspelt name shows up as a key that is not found.
    for (const auto& [item, names] : *list)
        for (const Value& n : *names.array()) EXPECT_TRUE(definitions->has(n.str())) << item << ": " << n.str();
}
}  // namespace
