// The smashed grand piano's parts as the player meets them: a hit part throws keys and plays a
// note only while it is little damaged, and a held part's lid passes through all but the doll.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "audio/HXAudioPlayer.h"
#include "core/GameObjectData.h"
#include "items/gadgets/HXGrandPiano.h"
#include "items/gadgets/HXGrandPianoBreakablePart.h"
#include "items/gadgets/HXGrandPianoShelder.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

struct GrandPianoRulesTest : QuietCatalogueItemsTest {
    Ptr<HXGrandPiano> piano;

    void SetUp() override {
        QuietCatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        openQuietStage("HXShapes", "SixteenTons");
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("GrandPiano.plist", "GrandPiano.png");
        addDoll();
        if (HasFatalFailure()) return;
        // Smashed to the right of the doll, its parts on the stage.
        piano = made<HXGrandPiano>("GrandPiano", grumbo->body()->GetPosition() + b2Vec2(9, 4));
        ASSERT_TRUE(piano);
        piano->crashPiano();
        ASSERT_TRUE(piano->smashed());
        ASSERT_FALSE(piano->parts().empty());
    }
    void TearDown() override {
        piano = nullptr;
        QuietCatalogueItemsTest::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            runScene(kDt);
            clock->advance(kDt);
        }
    }
    // The height of the floor's top (m).
    float grandPianoFloorTop() const {
        float top = -1e9f;
        for (b2Body* b = HXWorld->GetBodyList(); b; b = b->GetNext()) {
            const GameObjectData* d = HXBodyData(b);
            if (!d || d->type != kGameObjectDataTypeGround) continue;
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                b2AABB box;
                f->GetShape()->ComputeAABB(&box, b->GetTransform(), 0);
                if (box.upperBound.x - box.lowerBound.x > 10 && box.upperBound.y < 10) top = std::max(top, box.upperBound.y);
            }
        }
        return top;
    }
    // The piano key note heard since the last look, or "" (each look takes it off the record).
    static std::string grandPianoNoteHeard() {
        std::string heard;
        for (int k = 1; k <= 5; ++k) {
            const std::string name = "piano_key_" + std::to_string(k) + ".wav";
            HXSoundObject* record = HXAudioPlayer::sharedPlayer()->singleSoundRecord(name);
            if (!record || !record->source()) continue;
            record->setSource(nullptr);
            heard = name;
        }
        return heard;
    }
};

// Hit at damage stage 0 or 1 the case throws keys and plays one of its five notes, every one of
// them coming up over many hits; at stage 2, its last, it throws none and stays silent.
TEST_F(GrandPianoRulesTest, AHitPartThrowsKeysAndPlaysItsNotesOnlyAtItsFirstTwoStages) {
    HXGrandPianoBreakablePart* part = piano->parts()[0].get();
    ASSERT_GE(part->frames().size(), 3u);
    grandPianoNoteHeard();
    for (unsigned stage = 0; stage < part->frames().size(); ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        if (stage > 0) {
            // Two hits on the doll ("FrameChangeHitCount") break it a stage further.
            part->hitGrumbo(grumbo.get());
            part->hitGrumbo(grumbo.get());
            part->update(kDt);
        }
        ASSERT_EQ(part->currentFrame(), stage);
        const bool plays = stage <= 1;
        std::set<std::string> notes;
        const int hits = stage == 0 ? 40 : 3;
        for (int h = 0; h < hits; ++h) {
            const unsigned before = part->keysThrown();
            part->resetObjectHitSystems();
            EXPECT_EQ(part->keysThrown(), before + (plays ? 1 : 0));
            const std::string heard = grandPianoNoteHeard();
            EXPECT_EQ(!heard.empty(), plays) << heard;
            if (!heard.empty()) {
                EXPECT_EQ(part->lastKeySound(), heard);
                notes.insert(heard);
            }
            frames(1);
        }
        if (stage == 0) {
            EXPECT_EQ(notes.size(), 5u) << "all five notes over " << hits << " hits";
        }
    }
}

// While its part is held, the lid's contacts with the floor are switched off and those with the
// doll kept; let go, the floor holds it again.
TEST_F(GrandPianoRulesTest, AHeldPartsLidPassesThroughTheFloorButNotTheDoll) {
    HXGrandPianoBreakablePart* part = piano->parts()[0].get();
    HXGrandPianoShelder* lid = part->shelder();
    ASSERT_TRUE(lid && lid->objBody());
    frames(120);  // the parts come to rest on the floor
    // A touching contact of the lid with a body of the data type, after a step.
    const auto touching = [&](int type) -> b2Contact* {
        for (b2ContactEdge* e = lid->objBody()->GetContactList(); e; e = e->next) {
            const GameObjectData* d = HXBodyData(e->other);
            if (d && d->type == type && e->contact->IsTouching()) return e->contact;
        }
        return nullptr;
    };
    struct Row {
        const char* name;
        int type;
        bool held, kept;
    };
    const Row rows[] = {
        {"the floor, held", kGameObjectDataTypeGround, true, false},
        {"the floor, let go", kGameObjectDataTypeGround, false, true},
        {"the doll, held", kGameObjectDataTypeCharacterPart, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Laid across the floor's top, or on the doll's trunk.
        b2Vec2 at = grumbo->body()->GetWorldCenter();
        if (row.type == kGameObjectDataTypeGround) at = b2Vec2(lid->objBody()->GetPosition().x, grandPianoFloorTop());
        lid->objBody()->SetTransform(at, 0);
        physics->step(kDt, 10, 3);
        b2Contact* c = touching(row.type);
        ASSERT_TRUE(c) << "the lid touches it";
        part->setIsObjectTaken(row.held);
        EXPECT_EQ(lid->isObjectTaken(), row.held);
        c->SetEnabled(true);
        lid->handlePreSolveContactOldManifold(c, nullptr);
        EXPECT_EQ(c->IsEnabled(), row.kept);
    }
    part->setIsObjectTaken(false);
}

}  // namespace
