/*
 * Plays the flash as one action sequence on a colour layer: fade in, the caller's action, a
 * flicker, fade out, then autoRemove. The global gCurrentFlare both keeps the effect alive and
 * marks that a flash is going on, so performWithCallback can let go of its own pointer.
 * cancelCallback takes the same way out as the sequence's last step, only earlier.
 */
#include "items/framework/HXFlareEffect.h"

#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKScene.h"

namespace {
constexpr int kFlareEffectZ = 1050;

// A colour layer from one colour at the top to another at the bottom.
class FlareLayer : public QKColorLayer {
public:
    // The base constructor cannot reach this class's updateColor, as virtual calls stop at the
    // class under construction, so the corners are filled again here once both colours are set.
    FlareLayer(qkColor4B top, qkColor4B bottom) : QKColorLayer(top), top_(top), bottom_(bottom) { updateColor(); }
    std::string className() const override { return "HXFlareLayer"; }

protected:
    void updateColor() override {
        // Corners (0, 0), (w, 0), (0, h), (w, h): the bottom two take the end colour.
        for (int i = 0; i < 4; ++i) {
            const qkColor4B& c = i < 2 ? bottom_ : top_;
            squareColors_[i * 4 + 0] = c.r;
            squareColors_[i * 4 + 1] = c.g;
            squareColors_[i * 4 + 2] = c.b;
            // Each corner's own alpha is scaled by the layer's opacity: with alpha 200 and opacity
            // 128 it becomes 200 * 128 / 255 = 100.
            squareColors_[i * 4 + 3] = static_cast<uint8_t>(c.a * opacity_ / 255);
        }
    }

private:
    qkColor4B top_, bottom_;
};

Ptr<HXFlareEffect> gCurrentFlare;
WeakPtr<QKNode> gParent;
}  // namespace

bool HXFlareEffect::performWithCallback(QKFiniteTimeAction* action) {
    if (gCurrentFlare) return false;
    auto flare = make<HXFlareEffect>();
    if (!flare->initWithCallback(action)) return false;
    return true;
}

void HXFlareEffect::cancelCallback() {
    if (gCurrentFlare) gCurrentFlare->autoRemove();
}

bool HXFlareEffect::isRunning() { return gCurrentFlare.get() != nullptr; }

void HXFlareEffect::setFlareParent(QKNode* parent) { gParent = parent; }

bool HXFlareEffect::initWithCallback(QKFiniteTimeAction* action) {
    QKNode* parent = gParent.get();
    if (!parent) parent = QKDirector::sharedDirector()->runningScene();
    if (!parent) return false;
    flare__ = make<FlareLayer>(qkColor4B{255, 255, 255, 255}, qkColor4B{200, 200, 200, 200});
    flare__->setBlendType(1);
    flare__->setOpacity(0);
    parent->addChildZ(flare__.get(), kFlareEffectZ);
    gCurrentFlare = this;
    // Without an action the flash lasts 0.05 + 0.05 + 0.03 + 0.03 + 0.03 + 0.05 = 0.24 s; an
    // action adds its own duration while the layer stays at full opacity.
    std::vector<Ptr<QKFiniteTimeAction>> steps{QKFadeIn::actionWithDuration(0.05f)};
    if (action) steps.emplace_back(action);
    for (Ptr<QKFiniteTimeAction> a :
         {Ptr<QKFiniteTimeAction>(QKDelayTime::actionWithDuration(0.05f)),
          Ptr<QKFiniteTimeAction>(QKFadeTo::actionWithDurationOpacity(0.03f, 128)),
          Ptr<QKFiniteTimeAction>(QKFadeIn::actionWithDuration(0.03f)),
          Ptr<QKFiniteTimeAction>(QKDelayTime::actionWithDuration(0.03f)),
          Ptr<QKFiniteTimeAction>(QKFadeOut::actionWithDuration(0.05f)),
          Ptr<QKFiniteTimeAction>(QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXFlareEffect::autoRemove)))})
        steps.push_back(a);
    flare__->runAction(QKSequence::actionsWithArray(steps).get());
    return true;
}

void HXFlareEffect::autoRemove() {
    // The global may be the last owner, and clearing it below would then destroy the object while
    // this method still runs.
    Ptr<HXFlareEffect> keep(this);
    if (flare__) flare__->removeFromParentWithCleanup();
    flare__ = nullptr;
    if (gCurrentFlare.get() == this) gCurrentFlare = nullptr;
}
