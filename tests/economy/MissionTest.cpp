// The missions: what each class counts and when it is done, the time window and its
// different-messages rule, the descriptions with their rest line, the two-line fitting and
// the colour markup of item names and numbers.
#include "ProgressionTestSupport.h"
#include "economy/progression/HXMissionCompareValue.h"

namespace {
// Missions are made straight from dictionaries and fed by hand, with no manager involved, so a
// completed one stays in place and can be posted to again.
class Missions : public ProgressionTest {
protected:
    static Ptr<HXMission> mission(const Value& d) { return HXMission::missionWithDictionary(d.dictionary()); }
    // A negative value, the default, posts the message with no info at all, which a counting
    // mission takes as 1. Zero is still sent as a real value.
    static void post(HXMission* m, const char* name, double value = -1) {
        m->postMessageWithInfo(name, value < 0 ? nullptr : HXMissionInfoWithValue(value).get());
    }
};

constexpr const char* kGreen = "<color={155,255,100}>";
constexpr const char* kRed = "<color={255,125,125}>";

TEST_F(Missions, AValueMissionCountsUpToItsTargetAndStops) {
    Ptr<HXMission> m = mission(D({{"MissionClass", "HXMissionValue"}, {"MessageName", A({Value("A"), Value("B")})},
                                  {"TargetCount", 4}, {"CurrentCount", 3}, {"ExperienceType", "200"},
                                  {"UserDescription", "  Earn %.0f bucks\t"}}));
    auto* v = dynamic_cast<HXMissionValue*>(m.get());
    ASSERT_TRUE(v);
    // The spaces and the tab around the text are trimmed and the target fills in the number. A
    // full stop and a second line are added with what is left: 4 - 3 = 1.
    EXPECT_EQ(m->userDescription(), "Earn 4 bucks.\n1 left");
    post(m.get(), "C", 5);
    EXPECT_FLOAT_EQ(v->currentValue(), 3) << "a message it does not listen to";
    // 3 + 5 would be 8; the count stops at the target of 4, so the rest can never go below zero.
    post(m.get(), "B", 5);
    EXPECT_FLOAT_EQ(v->currentValue(), 4) << "clamped to the target";
    EXPECT_TRUE(m->isCompleted());
    EXPECT_EQ(m->userDescription(), "Earn 4 bucks") << "no rest line once done";
    EXPECT_FLOAT_EQ(m->experienceValue(), 200);
    EXPECT_FLOAT_EQ(m->plistRepresentation()->floatValueForKeyDefaultValue("CurrentCount", 0), 4);
    post(m.get(), "A", 1);
    EXPECT_FLOAT_EQ(v->currentValue(), 4);

    Ptr<HXMission> plain = mission(D({{"MessageName", "A"}, {"ExperienceType", "300"}}));
    post(plain.get(), "B");
    EXPECT_FALSE(plain->isCompleted());
    post(plain.get(), "A");
    EXPECT_TRUE(plain->isCompleted()) << "a plain mission is done at its first message";

    // No CurrentCount is given, so the count starts at 0, and two messages without a value bring
    // it to 2.
    Ptr<HXMission> all = mission(D({{"MissionClass", "HXMissionValue"}, {"MessageName", ""}, {"TargetCount", 2}}));
    post(all.get(), "KnockOut");
    post(all.get(), "Mine_Added");
    EXPECT_TRUE(all->isCompleted()) << "\"\" hears every message";
}

TEST_F(Missions, ACompareMissionWantsOneValueAtTheTarget) {
    Ptr<HXMission> m = mission(D({{"MissionClass", "HXMissionCompareValue"}, {"MessageName", "Boom_Money"}, {"TargetCount", 500},
                                  {"UserDescription", "Earn %.0f bucks with one blast"}}));
    post(m.get(), "Boom_Money", 300);
    // Added up, the two posts would make 600 and pass the target of 500. Each is compared alone,
    // which is also why the description gets no line with a rest.
    post(m.get(), "Boom_Money", 300);
    EXPECT_FALSE(m->isCompleted()) << "nothing adds up";
    EXPECT_EQ(m->userDescription(), "Earn 500 bucks with one blast");
    post(m.get(), "Boom_Money", 500);
    EXPECT_TRUE(m->isCompleted());
}

TEST_F(Missions, ATimeMissionCountsWhatFallsInItsWindow) {
    auto timed = [&](std::initializer_list<std::pair<const char*, Value>> more) {
        Ptr<Dictionary> d = D({{"MissionClass", "HXMissionTimeValue"}, {"MessageName", ""}, {"TargetCount", 3},
                               {"Time", 10}})
                                .dictionary();
        // The extra keys are set after the common ones, so a case can add to the basic mission or
        // override part of it.
        for (const auto& [k, v] : more) d->setObjectForKey(v, k);
        return mission(Value(d));
    };
    Ptr<HXMission> close = timed({});
    auto* t = dynamic_cast<HXMissionTimeValue*>(close.get());
    ASSERT_TRUE(t);
    // The messages come at 0, 4 and 8 s, so the first is 8 s old when the third arrives and all
    // three are still inside the 10 s window.
    for (int i = 0; i < 3; ++i) {
        post(close.get(), "Hit");
        t->update(4);
    }
    EXPECT_TRUE(close->isCompleted()) << "three within 10 s";

    Ptr<HXMission> apart = timed({});
    auto* a = dynamic_cast<HXMissionTimeValue*>(apart.get());
    for (int i = 0; i < 8; ++i) {
        post(apart.get(), "Hit");
        // Checked right after each post, when the count is at its highest. At 12 s the message
        // from 0 s has left the window, so only those from 6 and 12 s count.
        EXPECT_LE(a->currentValue(), 2.0f);
        a->update(6);
    }
    EXPECT_FALSE(apart->isCompleted()) << "6 s apart: at most two in a window";

    Ptr<HXMission> different = timed({{"NeedDifferentMessages", true}, {"DifferentMessagesCount", 2}});
    auto* d = dynamic_cast<HXMissionTimeValue*>(different.get());
    // No time passes in this part, so all four stay in the window while the count reads 0. "Kick"
    // makes two different messages and all five count at once, past the target of 3.
    for (int i = 0; i < 4; ++i) post(different.get(), "Hit");
    EXPECT_FLOAT_EQ(d->currentValue(), 0) << "one message repeated never counts";
    post(different.get(), "Kick");
    EXPECT_TRUE(different->isCompleted()) << "a second, different one lets all in the window count";
}

TEST_F(Missions, HolidaysCountTheCategoriesOfTheItemsHeard) {
    Ptr<HXMission> m = mission(D({{"MissionClass", "HXMissionCelebrateHolidays"}, {"MessageName", ""}, {"TargetCount", 3},
                                  {"Time", 30}, {"NeedDifferentMessages", true}}));
    auto* h = dynamic_cast<HXMissionTimeValue*>(m.get());
    ASSERT_TRUE(h);
    post(m.get(), "Pistol_Select");
    post(m.get(), "Barrett_Create");
    post(m.get(), "KnockOut");  // no item: nothing to count
    post(m.get(), "Snowflake_Added");
    // Four messages leave two entries: the pistol and the rifle are kept, while "KnockOut" and
    // "Snowflake_Added" add nothing.
    EXPECT_EQ(h->timeValues().size(), 2u);
    EXPECT_FALSE(m->isCompleted()) << "two items of one category";
    post(m.get(), "Mine_Added");
    EXPECT_FALSE(m->isCompleted()) << "two categories of three";
    post(m.get(), "Buzzsaw_Money", 1);
    EXPECT_TRUE(m->isCompleted());
}

TEST_F(Missions, TheDescriptionMarksItemsRedAndNumbersGreen) {
    Ptr<HXMission> m = mission(D({{"MissionClass", "HXMissionValue"}, {"MessageName", "Barrett_Money"}, {"TargetCount", 4},
                                  {"CurrentCount", 1}, {"UserDescription", "Earn %.0f bucks with the #Barrett"}}));
    EXPECT_EQ(m->userDescription(), "Earn 4 bucks with the #Barrett.\n3 left");
    // The name after "#" is looked up and replaced by the item's display name, so "Barrett" reads
    // "Sniper Rifle". Marked text comes back with a space after its last word.
    EXPECT_EQ(HXMission::prepareMissionDescription(m->userDescription()),
              std::string("Earn ") + kGreen + "4</color> bucks with the " + kRed + "Sniper Rifle</color>.\n" + kGreen +
                  "3</color> left ");

    // A doubled "#" gives a plain one and no colour, and an item without a display name keeps its
    // own. "AK47" starts with a letter and is no number, while the comma after 12 falls inside the
    // colour. Text without marks is returned as it was, with no space added.
    const std::pair<const char*, std::string> cases[] = {
        {"No marks here", "No marks here"},
        {"Try ##1 then #Mine", std::string("Try #1 then ") + kRed + "Mine</color> "},
        {"Shoot the #Pistol.", std::string("Shoot the ") + kRed + "Pistol.</color> "},
        {"Use the #Unnamed", std::string("Use the ") + kRed + "Unnamed</color> "},
        {"AK47 and 12, twice", std::string("AK47 and ") + kGreen + "12,</color> twice "},
    };
    for (const auto& [text, marked] : cases) EXPECT_EQ(HXMission::prepareMissionDescription(text), marked) << text;
}

TEST_F(Missions, ALongDescriptionBreaksAtTheLastSpaceThatFits) {
    const std::string text = "Knock out Grumbo 4 times.\n3 left";
    // Position 12 falls inside "Grumbo", so the break goes back to the space at position 9. The
    // line break already in the text becomes a space, which keeps the result at two lines.
    EXPECT_EQ(HXMission::breakDescriptionAt(text, 12), "Knock out\nGrumbo 4 times. 3 left");
    EXPECT_EQ(HXMission::breakDescriptionAt(text, text.size()), text) << "all of it fits";
    // The first 25 characters end with the full stop, and the one at position 25 is the existing
    // line break, so the text stays as it is.
    EXPECT_EQ(HXMission::breakDescriptionAt(text, 25), text) << "the first that does not fit ends a line";
    EXPECT_EQ(HXMission::breakDescriptionAt("Supercalifragilistic", 5), "Supercalifragilistic") << "no space to break";
    // A position of 0 leaves no room for a first line, and the text comes back unchanged.
    EXPECT_EQ(HXMission::breakDescriptionAt(text, 0), text);
}

TEST_F(Missions, FormatsTakeOneNumberAndNothingElse) {
    // Only the first "%.0f" takes the number, and "%%" becomes a single percent sign. Any other
    // specifier, or a second "%.0f", stays in the text as written.
    EXPECT_EQ(HXMissionFormat("Earn %.0f bucks, 100%% sure", 7), "Earn 7 bucks, 100% sure");
    EXPECT_EQ(HXMissionFormat("A %s and %d with %.0f and %.0f", 3), "A %s and %d with 3 and %.0f")
        << "a text of the data reads no argument it was not given";
}
}  // namespace
