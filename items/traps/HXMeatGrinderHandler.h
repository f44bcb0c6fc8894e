// The meat grinder's crank: a mount rising from the bottom edge with an arm turning
// round its bolt and a wooden grip at the arm's far end. The grinder's controller turns
// the arm as a finger circles the bolt.
#pragma once

#include <string>

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteBatchNode.h"
#include "platform/StateDump.h"

class HXMeatGrinderHandler : public HXGameObject, public HXDecorItemProtocol {
public:
    HXMeatGrinderHandler();
    ~HXMeatGrinderHandler() override;
    bool init() override;

    void runAppearAction();
    void runHideAction();
    void hideFinished();
    // In the game layer's space (points).
    Point worldPoitOfHandlerGripCenter() const;
    Point worldPoitOfSubstrateBoltCenter() const;
    void addHandlerRotation(float degrees);
    float handlerRotation() const;

    std::string getItemID() const override { return "MeatGrinderHandler"; }
    bool shouldReleaseOnSwitchItem() const override { return true; }
    bool shouldRemoveOnOverload(const std::string&) override { return false; }
    void objectWillRemoveFromCache() override { runHideAction(); }

    QKNode* handlerNode() const { return handlerNode_.get(); }

private:
    Point toLayer(QKNode* node, Point p) const;

    Ptr<QKNode> handlerNode_;
    Ptr<QKSprite> handler_, handlerGrip_, substrateBolt_, mount_;
    StateDumpEntry dump_;
};
