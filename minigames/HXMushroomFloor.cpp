/*
 * Makes a static box as the game's floor and reports a miss to the delegate when a part that
 * passes the mushrooms' landing rule begins to touch it.
 */
#include "minigames/HXMushroomFloor.h"

#include "core/GameObjectData.h"
#include "engine/HXWorldGlobals.h"
#include "minigames/HXMushroom.h"
#include "minigames/HXMushroomFloorDelegate.h"
#include "platform/Log.h"

bool HXMushroomFloor::init() {
    if (!HXGameObject::init()) return false;
    if (!HXWorld) {
        QKLogLine("HXMushroomFloor: no world, no floor");
        return false;
    }
    b2BodyDef def;
    def.type = b2_staticBody;
    // The box reaches 0.9 m up and down from here, so its top is at 2.3 m. Its half width is the
    // whole world's width, so it runs well past both sides.
    def.position.Set(16, 1.4f);
    def.angle = 0;
    objBody_ = HXWorld->CreateBody(&def);
    auto* data = new GameObjectData(0, 0);
    data->setHandlerObject(this);
    HXSetBodyData(objBody_, data);
    b2PolygonShape box;
    box.SetAsBox(HXWorldSize.x, 0.9f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 4000;
    fixture.friction = 0.8f;
    fixture.restitution = 0.25f;
    fixture.filter.categoryBits = 1;
    fixture.filter.maskBits = 0xFFFF;
    fixture.filter.groupIndex = 0;
    objBody_->CreateFixture(&fixture);
    return true;
}

void HXMushroomFloor::handleBeginContact(b2Contact* contact) {
    if (delegate_ && HXMushroom::isLandingContact(contact, delegate_->getGrumboFallCount())) delegate_->grumboMissedMusroom();
}
