// The achievements page: the cards in a paged card view, the close button and, when the
// player is signed in to the game service, a button that opens the service's own
// achievements screen.
#pragma once

#include "engine/QKPageView.h"
#include "ui/HXAchievementDataSource.h"
#include "ui/HXPageLayer.h"

class HXAchievementDataSource;
class QKTexture2D;

class HXAchievementLayer : public HXPageLayer, public QKPageControlDelegate {
public:
    static Ptr<QKScene> scene() { return sceneWithPage<HXAchievementLayer>(); }
    bool init() override;
    void addMenu() override;
    void showAchievements(Object* sender);
    void achievementViewControllerDidFinish();
    void playPageChangeSound() override;
    void visit() override;

    QKPageView* pageView() const { return pageView_.get(); }
    QKMenu* serviceMenu() const { return serviceMenu_.get(); }
    std::string className() const override { return "HXAchievementLayer"; }

private:
    Ptr<QKPageView> pageView_;
    Ptr<QKMenu> serviceMenu_;
    Ptr<HXAchievementDataSource> source_;
};
