// The make-the-doll book, in a scene of their own over the game: the pages of
// HXMakeTheGrumboDataSource in a page view on the book page's backdrop, with its close
// button; a turned page sounds "win_appear.wav".
#pragma once

#include "engine/QKPageView.h"
#include "engine/QKScene.h"
#include "ui/HXPageLayer.h"
#include "wardrobe/HXMakeTheGrumboDataSource.h"

class HXMakeTheGrumboLayer : public HXPageLayer, public QKPageControlDelegate {
public:
    static Ptr<QKScene> scene() { return sceneWithPage<HXMakeTheGrumboLayer>(); }
    // The book on the running scene, if it is shown.
    static HXMakeTheGrumboLayer* shownLayer();

    bool init() override;
    void playPageChangeSound() override;

    QKPageView* pageView() const { return pageView_.get(); }
    HXMakeTheGrumboDataSource* dataSource() const { return source_.get(); }
    std::string className() const override { return "HXMakeTheGrumboLayer"; }

private:
    Ptr<HXMakeTheGrumboDataSource> source_;
    Ptr<QKPageView> pageView_;
};
