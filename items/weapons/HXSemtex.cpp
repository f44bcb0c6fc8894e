/*
 * Places an explosive as a static body, decorates it, and hangs two wires between a given start
 * point and its sprite. The wires are not made by init: initRopesWithStartPosition must be called
 * afterwards, when the sprite is in place to end them on. Calling it again replaces the old pair,
 * and exploding removes it.
 */
#include "items/weapons/HXSemtex.h"

#include "audio/HXAudioPlayer.h"
#include "core/HXGameLayer.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/weapons/HXExplosivesDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXSemtex, HXExplosiveObject);

bool HXSemtex::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXExplosiveObject::initWithDictionaryPosition(d, position)) return false;
    publishExplosivesSection();
    if (objBody_) objBody_->SetType(b2_staticBody);
    const std::vector<std::string> extras = namesForKey(d, "AdditionalSprites");
    if (extras.empty()) {
        QKLogLine("HXSemtex: " + info_.itemID + " has no \"AdditionalSprites\"; the charge goes bare");
    } else if (sprite_) {
        // The range includes both ends, hence the minus one: three names give an index from 0 to
        // 2.
        const std::string& frame = extras[static_cast<size_t>(Random::range(0, static_cast<int>(extras.size()) - 1))];
        if (QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame)) {
            additionalSprite_ = QKSprite::spriteWithSpriteFrameName(frame);
            const Size size = sprite_->contentSize();
            // Centres the decoration on the charge; as a child it follows the sprite.
            additionalSprite_->setPosition(Point(size.width / 2, size.height / 2));
            sprite_->addChild(additionalSprite_.get());
        } else {
            QKLogLine("HXSemtex: no frame \"" + frame + "\" of \"AdditionalSprites\"; the charge goes bare");
        }
    }
    const std::string setup = d->stringValueForKeyDefaultValue("SetupMineSound", "");
    if (!setup.empty()) HXAudioPlayer::sharedPlayer()->playSingleSound(setup);
    return true;
}

// Both end points must be set before the rope's hills and vertices are generated. Without a sprite
// the wire ends where it starts.
Ptr<HXSemtexRope> HXSemtex::wire(const char* image, Point start) {
    Ptr<HXSemtexRope> rope = HXSemtexRope::ropeWithFile(image);
    if (!rope) return nullptr;
    rope->setStartPosition(start);
    rope->setFinishPosition(sprite_ ? sprite_->position() : start);
    // One level below the sprite's parent, so the wires are drawn behind the charge.
    const int z = sprite_ && sprite_->parent() ? sprite_->parent()->zOrder() - 1 : 0;
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(rope.get(), z);
    rope->generateHills();
    rope->resetHillVertices();
    addNode(rope.get());
    return rope;
}

void HXSemtex::initRopesWithStartPosition(Point p) {
    ropeStartPosition_ = p;
    removeRopes();
    redRope_ = wire(kRedWireImage, p);
    blueRope_ = wire(kBlueWireImage, p);
}

void HXSemtex::removeRopes() {
    if (redRope_) removeNode(redRope_.get());
    if (blueRope_) removeNode(blueRope_.get());
    redRope_ = nullptr;
    blueRope_ = nullptr;
}

void HXSemtex::explode() {
    // Keeps the charge alive past the base explosion, so that the wires can still be removed.
    Ptr<HXSemtex> keep(this);
    HXExplosiveObject::explode();
    removeRopes();
}
