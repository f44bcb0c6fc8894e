// The base of the full-screen "book" pages pushed over the game as scenes of their own:
// the page picture and a close button that pops the scene.
#pragma once

#include "engine/QKLayer.h"
#include "engine/QKMenu.h"
#include "engine/QKScene.h"


class HXPageLayer : public QKLayer {
public:
    // A new scene holding a new page of the class.
    template <class Page>
    static Ptr<QKScene> sceneWithPage() {
        Ptr<QKScene> scene = QKScene::node();
        Ptr<Page> page = make<Page>();
        if (page->init()) scene->addChild(page.get());
        return scene;
    }
    static Ptr<QKScene> scene() { return sceneWithPage<HXPageLayer>(); }

    virtual bool init();
    // Subclasses add their buttons after calling this one.
    virtual void addMenu();
    void clickCloseButton(Object* sender);
    QKMenu* closeMenu() const { return closeMenu_.get(); }
    std::string className() const override { return "HXPageLayer"; }

private:
    Ptr<QKMenu> closeMenu_;
};
