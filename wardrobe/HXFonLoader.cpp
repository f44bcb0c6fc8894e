#include "wardrobe/HXFonLoader.h"

#include "core/HXGameLayer.h"
#include "core/HXGameScene.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/QKDirector.h"
#include "engine/QKSprite.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "ui/HXMiniHelp.h"

namespace {
Ptr<HXFonLoader> gLoader;
constexpr const char* kDefaultFon = "HXFonBox";

// The default background: the room the character stands in.
class HXFonBox : public QKNode {
public:
    HXFonBox() {
        HXMiniHelp::sharedHelp()->setMainColor(qkColor3B{0, 0, 0});  // the help texts, dark on the light room
        HXMiniHelp::sharedHelp()->setNoMoneyColor(qkColor3B{255, 255, 255});
        Ptr<QKSprite> picture = QKSprite::spriteWithFile("FonBox.png");
        if (!picture) return;
        picture->setAnchorPoint(Point(0.5f, 0.5f));
        if (QKDirector::hasDirector()) picture->setPosition(QKDirector::sharedDirector()->winCenter());
        addChild(picture.get());
    }
    std::string className() const override { return "HXFonBox"; }
};
GRUMBO_REGISTER_CLASS(HXFonBox, QKNode);
}  // namespace

HXFonLoader* HXFonLoader::sharedFonLoader() {
    if (!gLoader) gLoader = make<HXFonLoader>();
    return gLoader.get();
}

void HXFonLoader::purgeLoader() {
    if (gLoader && gLoader->currentFon_) gLoader->currentFon_->removeFromParentAndCleanup(true);
    gLoader = nullptr;
}

void HXFonLoader::setNewFonWithName(const std::string* name) {
    std::string cls = name && !name->empty() ? *name : kDefaultFon;
    if (cls == currentFonName_ && currentFon_) return;
    Ptr<QKNode> fon = createObjectOfClass<QKNode>(cls);
    if (!fon) {
        QKLog("no background %s; the default one stands in", cls.c_str());
        cls = kDefaultFon;
        if (cls == currentFonName_ && currentFon_) return;
        fon = createObjectOfClass<QKNode>(cls);
        if (!fon) return;
    }
    if (currentFon_) currentFon_->removeFromParentAndCleanup(true);
    currentFon_ = fon;
    currentFonName_ = cls;
    HXGameScene* scene = HXGameScene::sharedGameScene();
    if (scene && scene->gameLayer()) scene->gameLayer()->addChildZ(fon.get(), kFonZ);
    fon->setScissorRect(scissorRect_);
    NotificationCenter::defaultCenter().postNotificationName(kNewFonNotification);
    HXPostNewBackgroundMessage(cls);
}

void HXFonLoader::setScissorRect(const Rect& r) {
    scissorRect_ = r;
    if (currentFon_) currentFon_->setScissorRect(r);
}
