// The cards of the achievements page, from "AchievmentsList.plist": one card per
// achievement in the order of their "page" numbers. A reached achievement (its "id"
// in the user default "reachedAchievements") shows its picture ("name"); a missing one
// the locked picture ("unlockFrameName") with its "description" written on it.
#pragma once

#include <vector>

#include "engine/QKPageView.h"

class QKTexture2D;

class HXAchievementDataSource : public Object, public QKPageViewDataSource {
public:
    static Ptr<HXAchievementDataSource> dataSource() { return make<HXAchievementDataSource>(); }

    // The card list of the process, built on first use.
    static const std::vector<Ptr<Dictionary>>& cardsInfo();
    // The cards of a list: ordered by "page"; an entry without a "page", or whose page is
    // already taken, is left out with one log line.
    static std::vector<Ptr<Dictionary>> cardsFromList(const Dictionary* list);
    static void purgeCards();  // tests
    // The description as it is shown: each backslash-n pair becomes a line break.
    static std::string descriptionText(const std::string& description);
    static std::string messageFont();

    float pageWidth() override;
    float minPageScale() override { return 0.2f; }
    int maxVisiblePagesCount() override;
    int numberOfPages() override { return static_cast<int>(cardsInfo().size()); }
    std::string textUpName() override { return "Achievements_TXT.png"; }
    std::string titleNameByPageIndex(int index) override;
    Ptr<QKNode> createNodeByIndex(int index) override;
    // The cards take the screen below the page's top row of buttons.
    bool touchRect(Rect& out) override;
    QKTexture2D* fontTexture();

    std::string className() const override { return "HXAchievementDataSource"; }

private:
    Ptr<QKNode> fontLabel_;
};
