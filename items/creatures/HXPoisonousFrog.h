// A crouching frog figure the player places with a tap: nine part sprites on the game
// layer, no body and no behaviour. A touch never picks it up, and it leaves the stage when
// another item is selected or the item's limit makes room for a newer one.
#pragma once

#include <string>

#include <box2d/box2d.h>

#include "core/HXDecorItemProtocol.h"
#include "core/HXDragableItemProtocol.h"
#include "core/HXGameObject.h"
#include "core/HXGameObjectProtocolDefault.h"
#include "engine/QKSprite.h"

class HXPoisonousFrog : public HXGameObject,
                        public HXDecorItemProtocol,
                        public HXDragableItemProtocol,
                        public HXGameObjectProtocolDefault {
public:
    static constexpr int kBodyZ = 200;

    HXPoisonousFrog();
    ~HXPoisonousFrog() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    std::string className() const override { return "HXPoisonousFrog"; }

    std::string getItemID() const override { return itemID_; }
    bool shouldReleaseOnSwitchItem() const override { return true; }
    bool queryTouchPoint(const b2Vec2&) override { return false; }

    QKSprite* body() const { return body_.get(); }
    QKSprite* head() const { return head_.get(); }
    QKSprite* jaw() const { return jaw_.get(); }
    QKSprite* hip() const { return hip_.get(); }
    QKSprite* leg() const { return leg_.get(); }
    QKSprite* foot() const { return foot_.get(); }
    QKSprite* shoulder() const { return shoulder_.get(); }
    QKSprite* arm() const { return arm_.get(); }
    QKSprite* hand() const { return hand_.get(); }

private:
    std::string itemID_;
    Ptr<QKSprite> body_, head_, jaw_, hip_, leg_, foot_, shoulder_, arm_, hand_;
};
