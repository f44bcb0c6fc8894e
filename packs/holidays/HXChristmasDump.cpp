/*
 * Builds a JSON snapshot of the holiday objects for the state dump. The section is registered once
 * with a function, and that function walks the layer's object cache, sorts each object into a list
 * by its class and reads its public getters. The doll's frozen parts, the snow and the music come
 * from shared objects outside that cache. Nothing is changed by the code here, and whatever is
 * absent is reported as 0, false, null or an empty list.
 */
#include "packs/holidays/HXChristmasDump.h"

#include <nlohmann/json.hpp>

#include "audio/HXAudioPlayer.h"
#include "audio/JQLongAudioSource.h"
#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "damage/HXFreezeEffect.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "packs/holidays/HXBell.h"
#include "packs/holidays/HXCandle.h"
#include "packs/holidays/HXColoredBomb.h"
#include "packs/holidays/HXConfetti.h"
#include "packs/holidays/HXGingerbreadMan.h"
#include "packs/holidays/HXSnowController.h"
#include "packs/holidays/HXSnowFlake.h"
#include "packs/holidays/HXSnowball.h"
#include "platform/StateDump.h"

namespace {
// Where new flame particles start, in screen points: the emitter's source.
nlohmann::json flameSource(QKParticleSystem* flame) {
    // No emitter gives a JSON null, which tells it apart from a flame at 0, 0.
    if (!flame) return nullptr;
    // The emitter's centre of gravity serves as its source point, the same value
    // HXCandle::updateFirePosition sets, so the result follows the candle's tilt.
    const Point p = flame->convertToWorldSpace(flame->centerOfGravity());
    return {p.x, p.y};
}

nlohmann::json christmas() {
    nlohmann::json j;
    j["snowballHits"] = HXSnowball::sharedHitCounter();
    NewGrumbo* doll = HXGlobalStatistic::sharedStatistic()->grumbo();
    HXFreezeEffect* freeze = doll ? doll->existingFreezeEffect() : nullptr;
    // 0 stands for no doll, no freeze effect or no frozen part alike.
    j["dollFrozenParts"] = freeze ? freeze->frozenPartsCount() : 0;
    nlohmann::json poppers = nlohmann::json::array(), bells = nlohmann::json::array(),
                   candles = nlohmann::json::array(), men = nlohmann::json::array(),
                   flakes = nlohmann::json::array(), bombs = nlohmann::json::array();
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    HXGlobalGameObjectsCache* registry = layer ? layer->gameObjectCache() : nullptr;
    // Without a layer or a cache the loop is skipped and the lists below stay empty.
    if (registry)
        for (const auto& o : registry->gameObjects()) {
            // The casts form one chain, so an object lands in at most one list and the first match
            // wins. A class derived from one of these is listed with its base unless it is tested
            // earlier.
            if (auto* p = dynamic_cast<HXConfetti*>(o.get())) {
                poppers.push_back({{"pulled", p->lastPull()},
                                   {"fired", p->isShooted()},
                                   {"shown", p->sprite() && p->sprite()->visible()},
                                   {"rotation", p->mainNode() ? p->mainNode()->rotation() : 0}});
            } else if (auto* b = dynamic_cast<HXBell*>(o.get())) {
                // Both angles are in radians in the world, so the tongue's swing is their
                // difference, to be held against HXBell::kSwing.
                bells.push_back({{"rings", b->rings()},
                                 {"lastVolume", b->lastRingVolume()},
                                 {"tongueAngle", b->tenonBody() ? b->tenonBody()->GetAngle() : 0},
                                 {"bellAngle", b->objBody() ? b->objBody()->GetAngle() : 0}});
            } else if (auto* c = dynamic_cast<HXCandle*>(o.get())) {
                QKParticleSystem* flame = c->particleSystem();
                candles.push_back({{"wobbles", c->wobbles()},
                                   {"wobbling", c->wobble() != nullptr},
                                   {"clung", c->clingJoint() != nullptr},
                                   {"flame", flame != nullptr},
                                   {"flameOffset", flame ? flame->centerOfGravity().y : 0},
                                   {"flameSource", flameSource(flame)}});
            } else if (auto* g = dynamic_cast<HXGingerbreadMan*>(o.get())) {
                men.push_back({{"sad", g->isSad()},
                               {"leftStreaks", g->tailsL().size()},
                               {"rightStreaks", g->tailsR().size()},
                               {"partsOff", g->currentPart()},
                               {"crumbs", g->crumbsEmitted()}});
            } else if (auto* f = dynamic_cast<HXSnowFlake*>(o.get())) {
                flakes.push_back({{"state", f->currentState()},
                                  {"spin", f->objBody() ? f->objBody()->GetAngularVelocity() : 0}});
            } else if (auto* m = dynamic_cast<HXColoredBomb*>(o.get())) {
                bombs.push_back({{"power", m->info().explosionPower}, {"exploded", m->isExploded()}});
            }
        }
    // The lists are stored even when empty, so a reader can count on every key being there.
    j["poppers"] = poppers;
    j["bells"] = bells;
    j["candles"] = candles;
    j["gingerbreadMen"] = men;
    j["snowflakes"] = flakes;
    j["coloredBombs"] = bombs;
    HXSnowController* snow = HXSnowController::liveController();
    HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer();
    JQLongAudioSource* music = audio ? audio->backgroundMusic() : nullptr;
    // Snow falls only when there is both a live controller and a particle system on it; a
    // controller alone gives false and 0 particles.
    j["snow"] = {{"falling", snow && snow->particleSystem()},
                 {"particles", snow && snow->particleSystem() ? snow->particleSystem()->particleCount() : 0},
                 {"music", music ? music->audioSourceFilePath() : ""},
                 {"musicPlaying", music && music->isPlaying()}};
    return j;
}
}  // namespace

void publishChristmasSection() {
    // Every Christmas init calls this, and the flag lets only the first call through, so the
    // section is added once per run.
    static bool published = false;
    if (published) return;
    published = true;
    // The function itself is passed, not its result, so the values need not exist yet when the
    // first object is being made.
    StateDump::addSection("christmas", christmas);
}
