// The progression layer's slots while no service fills them: every question answers
// empty, reports go nowhere (and are kept for tests), and the immortality guard reports
// its raising and lowering.
#include <functional>

#include "StartTestSupport.h"
#include "economy/progression/HXPowerUpImmortalityFlag.h"

namespace {
class ProgressionHooks : public StartFixture {
protected:
    static const HXProgressionHooks& hooks() { return state()->progressionHooks(); }
    // The immortality reports kept since the start, in order.
    static std::vector<bool> immortalityReports() {
        std::vector<bool> out;
        // Picks the guard's reports out of all kept ones by operation name. "disable" is true for
        // a raise and false for a lowering.
        for (const nlohmann::json& e : hooks().recent())
            if (e["operation"] == "setImmortalityDisable:") out.push_back(e["disable"].get<bool>());
        return out;
    }
};

TEST_F(ProgressionHooks, EveryQuestionToAnEmptySlotAnswersEmpty) {
    HXGlobalStatistic* s = state();
    // Pairs the name under which the hooks count a question with a call that asks it. Answers of
    // every kind are turned into a double so that one loop can check them: a pointer becomes 1 or
    // 0, a bool converts by itself. A new question needs the exact counted name here, colons
    // included, or its count stays 0.
    const std::pair<const char*, std::function<double()>> questions[] = {
        {"skipsCount", [&] { return s->missionsManager().skipsCount(); }},
        {"currentMissions", [&] { return s->missionsManager().currentMissions() ? 1.0 : 0.0; }},
        {"experience", [&] { return s->experienceManager().experience(); }},
        {"experienceForNextLevel", [&] { return s->experienceManager().experienceForNextLevel(); }},
        {"level", [&] { return s->experienceManager().level(); }},
        {"skillPoints", [&] { return s->experienceManager().skillPoints(); }},
        {"isMaximumLevel", [&] { return s->experienceManager().isMaximumLevel(); }},
        {"experienceForPercent:withLevel:", [&] { return s->experienceManager().experienceForPercentWithLevel(0.5f, 3); }},
        {"experiencePercentForCurrentLevel:withExperience:andExperienceForNextLevel:",
         [&] { return s->experienceManager().experiencePercentForCurrentLevelWithExperienceAndExperienceForNextLevel(2, 50, 100); }},
        {"changeSkillPointsCount:", [&] { return s->experienceManager().changeSkillPointsCount(-1); }},
        {"currentPowerUp", [&] { return s->powerUpManager().currentPowerUp() ? 1.0 : 0.0; }},
        {"currentPowerupType", [&] { return s->powerUpManager().currentPowerupType(); }},
        {"powerUpMenu", [&] { return s->powerUpManager().powerUpMenu() ? 1.0 : 0.0; }},
        {"levelForDefinitionName:", [&] { return s->itemGradeManager().levelForDefinitionName("Buzzsaw"); }},
        {"levelForItemID:", [&] { return s->itemGradeManager().levelForItemID("HandTaser"); }},
        {"isItemUpgradable:", [&] { return s->itemGradeManager().isItemUpgradable("HandTaser"); }},
        {"gradesCount", [&] { return s->itemGradeManager().gradesCount(); }},
        {"pointsForWeaponID:", [&] { return s->blitzStatistics().pointsForWeaponID("Mace"); }},
    };
    for (const auto& [name, ask] : questions) {
        // Asking comes first, since the call is what raises the count. Exactly 1 also shows that
        // no other question in the table asks this one on the way.
        EXPECT_EQ(ask(), 0.0) << name;
        EXPECT_EQ(hooks().countOf(name), 1u) << name << " is counted";
    }
    EXPECT_EQ(s->powerUpBankLastPage(), 0);
}

TEST_F(ProgressionHooks, ReportsAreKeptInOrderUpToTheLastFewHundred) {
    HXGlobalStatistic* s = state();
    s->missionsManager().postMessageWithInfo("KnockOut", HXMissionInfoWithValue(1).get());
    // A message without info is still reported; its "info" is kept as a JSON null, as checked
    // below.
    s->missionsManager().postMessageWithInfoAndDelay("Laser_grumboCut", nullptr, 0.2f);
    s->powerUpManager().applyMoneyAtPosition(2.5f, b2Vec2(1, 2));
    // Indices 0 to 2 follow the order of the calls, whichever manager made the report.
    ASSERT_EQ(hooks().recent().size(), 3u);
    EXPECT_EQ(hooks().recent()[0]["name"], "KnockOut");
    EXPECT_EQ(hooks().recent()[0]["info"]["Value"], 1);
    EXPECT_TRUE(hooks().recent()[1]["info"].is_null());
    EXPECT_EQ(hooks().recent()[2]["bucks"], 2.5);
    EXPECT_EQ(hooks().messageCount("KnockOut"), 1u);

    // With the three reports above this makes kKeptReports + 3, three more than are kept. The two
    // messages and the money report drop out, so the front is the first experience report.
    for (size_t i = 0; i < HXProgressionHooks::kKeptReports; ++i) s->experienceManager().increaseExperienceBy(1);
    EXPECT_EQ(hooks().recent().size(), HXProgressionHooks::kKeptReports);
    EXPECT_EQ(hooks().recent().front()["operation"], "increaseExperienceBy:") << "the oldest went first";
    // All the experience reports are counted, and the total is kept apart from the list, which is
    // why the "KnockOut" count below is still 1 after its report has gone.
    EXPECT_EQ(hooks().countOf("increaseExperienceBy:"), HXProgressionHooks::kKeptReports);
    EXPECT_EQ(hooks().messageCount("KnockOut"), 1u) << "counts outlive the kept reports";
}

TEST_F(ProgressionHooks, TheImmortalityGuardReportsRaisingLoweringAndItsEnd) {
    {
        // Only a change of state is reported: raise gives true, the second raise nothing, lower
        // gives false, the second lower nothing, the last raise true. The inner block matters,
        // because the guard's destructor adds the closing false and must run before the reports
        // are read.
        HXPowerUpImmortalityFlag guard;
        guard.raise();
        guard.raise();  // already raised: nothing more
        guard.lower();
        guard.lower();
        guard.raise();
    }  // ends raised
    { HXPowerUpImmortalityFlag idle; }  // never raised: nothing
    // The parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(immortalityReports(), (std::vector<bool>{true, false, true, false}));
}
}  // namespace
