// The doll on the headless stage with the cut recipes of the damage fixtures
// (tests/damage/data): "TestCut", "OtherCut", "TestCutWithOthers" and a laser recipe.
#pragma once

#include <string>

#include "core/HXPhysicalParticlesCache.h"
#include "damage/HXCutableSprite.h"
#include "damage/HXGrumboCutHandler.h"
#include "damage/NSDictionaryCutting.h"
#include "platform/PropertyList.h"
#include "tests/character/CharacterTestSupport.h"

inline Value readTestPlist(const std::string& name) { return plist::readFile(std::string(GRUMBO_TEST_DATA) + "/" + name); }

struct CutTest : CharacterTest {
    Value cuts, predefined;
    HXGrumboCutHandler* handler = nullptr;

    void SetUp() override {
        CharacterTest::SetUp();
        if (HasFatalFailure()) return;
        HXPhysicalParticlesCache::sharedCache()->removeAllParticles();
        cuts = readTestPlist("TestCuts.plist");
        predefined = readTestPlist("TestPredefinedCuts.plist");
        ASSERT_TRUE(cuts.dictionary() && predefined.dictionary());
        handler = grumbo->cutHandler();
        ASSERT_TRUE(handler);
        handler->initWithGrumboRecipes(grumbo.get(), cuts.dictionary(), predefined.dictionary());
    }
    void TearDown() override {
        HXPhysicalParticlesCache::sharedCache()->removeAllParticles();
        CharacterTest::TearDown();
    }

    HXCutableSprite* sprite(tGrumboPart p) const {
        return dynamic_cast<HXCutableSprite*>(grumbo->getSpriteForPart(part(p)));
    }
    // A fresh sprite of the part's frame cut by the given lines of a recipe: what the
    // part should look like.
    _RelativeQuadOffsets expectedAfter(tGrumboPart p, std::initializer_list<const Dictionary*> lines) const {
        auto ref = HXCutableSprite::spriteWithSpriteFrame(grumbo->getSpriteForPart(part(p))->displayedFrame().get());
        for (const Dictionary* l : lines) ref->setOffsetsForLine(NSDictionaryCutting::lineFromDictionary(l));
        return ref->quadOffsets();
    }
    // A "lineCut" of the fixture recipes or of the predefined list.
    const Dictionary* lineOf(const char* key, const char* partName, const char* hitKey) const {
        return cuts.dictionary()->dictionaryForKey(key)->dictionaryForKey(partName)->dictionaryForKey(hitKey)->dictionaryForKey("lineCut");
    }
    const Dictionary* predefinedLine(const char* partName, size_t i) const {
        return predefined.dictionary()->arrayForKey(partName)->at(i).dictionary()->dictionaryForKey("lineCut");
    }
    unsigned flyingPieces() const { return HXPhysicalParticlesCache::sharedCache()->count(); }
};
