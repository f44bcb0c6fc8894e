/*
 * Turns a sprite into a soft body that falls, settles and fades, leaving the physics, contacts and
 * frame updates to the base class. The factory makes the object; initWithSprite then finds the
 * world, builds the floor and has createMeltingSprite draw the picture and build the circles from
 * it. The sprite is hidden only once the circles exist, so a failed start leaves it showing.
 */
#include "damage/HXMeltedBody.h"

#include <cmath>

#include "core/HXGameLayer.h"
#include "core/HXPhysicsWorld.h"
#include "engine/HXWorldGlobals.h"
#include "damage/HXVertexSprite.h"
#include "engine/QKDirector.h"
#include "engine/QKRenderTexture.h"
#include "engine/QKSprite.h"
#include "platform/Log.h"

Ptr<HXMeltedBody> HXMeltedBody::meltedBodyWithSprite(QKSprite* sprite) {
    auto melted = make<HXMeltedBody>();
    return melted->initWithSprite(sprite) ? melted : nullptr;
}

bool HXMeltedBody::initWithSprite(QKSprite* sprite) {
    world_ = HXPhysicsWorld::owning(HXWorld);
    if (!sprite || !world_) {
        QKLog("melted body: %s; nothing melts", sprite ? "no physics world" : "no sprite");
        return false;
    }
    meltingSprite_ = sprite;
    const Size size = sprite->contentSize();
    // The middle of the content box goes through the node tree, so the parents' transforms count;
    // dividing by HXPTMRatio then turns points into metres.
    const Point centre = sprite->convertToWorldSpace(Point{size.width / 2, size.height / 2});
    initialPosition_.Set(centre.x / HXPTMRatio, centre.y / HXPTMRatio);
    createFloorConstraintForOffset(kFloorTopForSprite);
    createMeltingSprite();
    // createMeltingSprite returns nothing, so a missing centre or an empty ring is the sign that
    // it gave up. The floor built just before must then go too.
    if (!mainBody_ || bodies_.empty()) {
        QKLog("melted body: the soft body could not be made; nothing melts");
        removePhysics();
        return false;
    }
    sprite->setVisible(false);
    scheduleUpdate();
    scheduled_ = true;
    return true;
}

Ptr<QKRenderTexture> HXMeltedBody::prepareRenderTextureForSprite(QKSprite* sprite) {
    if (!sprite || !sprite->texture()) return nullptr;
    const Size size = sprite->contentSize();
    // Rounded up, so a width of 40.2 gets 41 columns and no edge is cut off; a zero size still
    // gives a canvas of 1 by 1.
    const auto w = static_cast<unsigned>(std::ceil(std::max(size.width, 1.0f)));
    const auto h = static_cast<unsigned>(std::ceil(std::max(size.height, 1.0f)));
    Ptr<QKRenderTexture> canvas = QKRenderTexture::renderTextureWithWidthHeight(w, h);
    // A copy is drawn, not the sprite itself, so the sprite's place, parent and rotation on the
    // stage stay untouched.
    Ptr<QKSprite> copy = QKSprite::spriteWithTextureRect(sprite->texture(), sprite->textureRect());
    if (!canvas || !copy) return nullptr;
    copy->setTextureRectRotated(sprite->textureRect(), sprite->textureRectRotated());
    copy->setOpacity(sprite->opacity());
    copy->setColor(sprite->color());
    copy->setPosition(Point{size.width / 2, size.height / 2});
    canvas->clear(qkColor4F{0, 0, 0, 0});
    canvas->begin();
    copy->visit();
    canvas->end();
    return canvas;
}

void HXMeltedBody::createMeltingSprite() {
    QKSprite* sprite = meltingSprite_.get();
    renderTexture_ = prepareRenderTextureForSprite(sprite);
    if (!renderTexture_) {
        QKLog("melted body: no picture of the sprite");
        return;
    }
    partSprite_ = HXVertexSprite::spriteWithTexture(renderTexture_->texture());
    if (!partSprite_) return;
    const float m = qkContentScaleFactor() == 1.0f ? 2.0f : 1.0f;
    const float W = sprite->contentSize().width, H = sprite->contentSize().height;
    // An octagon, listed in order round the edge because neighbours in this list become neighbours
    // in the ring of springs.
    std::vector<Point> outline{{0, H / 4},     {0, 3 * H / 4}, {W / 4, H},     {3 * W / 4, H},
                               {W, 3 * H / 4}, {W, H / 4},     {3 * W / 4, 0}, {W / 4, 0}};
    // buildSoftBody divides by the same m, so the circles' layout does not depend on it: with m at
    // 2, an x of 60 becomes 120 here and 60 again there.
    for (Point& p : outline) p = Point{p.x * m, p.y * m};
    partSprite_->setAnchorPoint(Point{0.5f, 0.5f});
    partSprite_->setVisible(false);
    partSprite_->setTextureCoordinates(outline);
    addChildZTag(partSprite_.get(), 0, kQKNodeTagInvalid);
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZTag(this, kZ, kQKNodeTagInvalid);
    // The sprite's clockwise degrees, as a counter-clockwise angle.
    const float phi = sprite->rotation() * static_cast<float>(M_PI) / 180.0f;
    // The ring at 4 Hz is stiffer than the spokes at 1 Hz, so the edge keeps its length while the
    // middle gives.
    buildSoftBody(outline, initialPosition_, phi, m, 4.0f, 1.0f);
}
