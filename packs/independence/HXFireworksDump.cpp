/*
 * Turns the live state of the fireworks toys into JSON for the state dump. Three builders read the
 * rockets, batteries, show, music, cannon and attached fireworks through static accessors and
 * singletons, and publishFireworksSection hands them to StateDump under three names. The builders
 * keep nothing between calls, so a value is as fresh as the call that asks for it. An absent
 * object appears in one of two ways: whole blocks such as the show become null, while smaller
 * details leave their key out.
 */
#include "packs/independence/HXFireworksDump.h"

#include <nlohmann/json.hpp>

#include "audio/HXAudioPlayer.h"
#include "audio/JQLongAudioSource.h"
#include "packs/independence/HX4thJulyFireWork.h"
#include "packs/independence/HXFireWorkGunMissile.h"
#include "packs/independence/HXFireWorkUSA.h"
#include "packs/independence/HXGunSalute.h"
#include "packs/independence/HXINDSuperFirework.h"
#include "packs/independence/HXINDSuperFireworksButton.h"
#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXModHandler.h"
#include "packs/independence/QKParticleSystemSizzling.h"
#include "platform/StateDump.h"

namespace {
nlohmann::json fireworksJson() {
    nlohmann::json j;
    j["bursts"] = HXFireWorkMissile::burstsCount();
    j["gunBurstsRunning"] = HXFireWorkGunMissile::explosionCount();
    unsigned gun = 0;
    // Both kinds of rocket share one list and the cast picks out the gun rockets, so 5 rockets of
    // which 2 came from guns give rockets 5 and gunRockets 2.
    for (HXFireWorkMissile* r : HXFireWorkMissile::liveRockets())
        if (dynamic_cast<HXFireWorkGunMissile*>(r)) ++gun;
    j["rockets"] = HXFireWorkMissile::liveRockets().size();
    j["gunRockets"] = gun;
    j["sizzles"] = QKParticleSystemSizzling::liveSizzles();
    j["showRocketsFlying"] = HX4thJulyFireWorkRocket::flying();
    nlohmann::json batteries = nlohmann::json::array();
    for (HXFireWorkUSA* b : HXFireWorkUSA::liveBatteries()) {
        nlohmann::json e;
        e["showRunning"] = b->isShowRunnig();
        e["shakeAmplitude"] = b->shakeAmplitude();
        e["rocketsFired"] = b->rocketsFired();
        e["flagSizzles"] = b->sizzlingEmitters().size();
        e["dancing"] = b->danceAction() != nullptr;
        e["shows"] = b->showsStarted();
        // A battery without a body gets no position key, so a reader has to test for the key
        // first.
        if (b2Body* body = b->objBody()) e["position"] = {body->GetPosition().x, body->GetPosition().y};
        batteries.push_back(e);
    }
    j["batteries"] = batteries;
    if (HX4thJulyFireWork* show = HX4thJulyFireWork::liveShow()) {
        nlohmann::json s;
        s["running"] = show->isShowRunnig();
        s["time"] = show->showTime();
        s["sparklers"] = show->sparklers().size();
        s["salutGuns"] = show->salutGuns().size();
        s["fireWorkGuns"] = show->fireWorkGuns().size();
        // Sums over the show's launchers. A launcher with a null currentRocket is empty, so
        // loadedRockets can be lower than fireWorkGuns.
        unsigned loaded = 0, shots = 0, volleys = 0;
        for (const auto& g : show->fireWorkGuns()) {
            if (g->currentRocket()) ++loaded;
            shots += g->shots();
        }
        for (const auto& g : show->salutGuns()) volleys += g->volleys();
        s["loadedRockets"] = loaded;
        s["fireWorkShots"] = shots;
        s["saluteVolleys"] = volleys;
        s["picture"] = show->currentFigure();
        s["pictureSizzles"] = show->sizzlingEmitters().size();
        s["picturesShown"] = show->figuresShown();
        s["dancing"] = show->danceAction() != nullptr;
        j["show"] = s;
    } else {
        j["show"] = nullptr;
    }
    // Without a player or a background track the three music keys are left out, not set to null.
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer())
        if (JQLongAudioSource* music = audio->backgroundMusic()) {
            j["music"] = music->audioSourceFilePath();
            j["musicPlaying"] = music->isPlaying();
            j["musicVolume"] = music->volume();  // 0 once stopped: it fades out
        }
    return j;
}
nlohmann::json saluteCannon() {
    HXGunSalute* gun = HXGunSalute::liveCannon();
    // A null pointer converts to JSON null, so the section still exists when no cannon is on the
    // stage.
    if (!gun) return nullptr;
    nlohmann::json j;
    j["state"] = gun->cState();
    j["targetAngle"] = gun->targetAngle();
    j["gunRef"] = gun->currentGunRef();
    // Barrel, base and wheel are tested one by one because their pointers can be null; a missing
    // body drops its own key and leaves the rest of the section intact.
    if (b2Body* barrel = gun->gun()) j["barrelAngle"] = barrel->GetAngle();
    if (b2Body* base = gun->base()) j["base"] = {base->GetPosition().x, base->GetPosition().y};
    if (b2Body* wheel = gun->wheel()) j["wheelStatic"] = wheel->GetType() == b2_staticBody;
    j["fuseTime"] = gun->flameTime();
    j["loadingAllowed"] = gun->isCanSetGrumboInGun();
    j["dollHidden"] = gun->isOutOfScreen();
    j["burstPoint"] = {gun->fireWorkPos().x, gun->fireWorkPos().y};
    j["adrenalineBody"] = gun->bodyForAdrenalin() != nullptr;
    j["shots"] = gun->shots();
    j["reloads"] = gun->reloads();
    if (HXModHandler* motion = HXModHandler::sharedHandler()) j["slowFactor"] = motion->slowTimeFactor();
    return j;
}
nlohmann::json superFireworksJson() {
    nlohmann::json j;
    nlohmann::json list = nlohmann::json::array();
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
        for (const auto& o : registry->getObjectsMemberOfClass("HXINDSuperFirework")) {
            auto* f = dynamic_cast<HXINDSuperFirework*>(o.get());
            if (!f) continue;
            nlohmann::json e;
            e["state"] = f->getCurrentState();
            // -1 means no part: either there is no doll or the firework is not attached to a body.
            e["part"] = g && f->attachedBody() ? static_cast<int>(g->getPartTypeForBodyPart(f->attachedBody())) : -1;
            e["setOff"] = f->soloStart();
            e["timer"] = f->removeTimer();
            e["tearsPart"] = f->needDestroyJoints();
            e["hasBody"] = f->objBody() != nullptr;
            list.push_back(e);
        }
    j["fireworks"] = list;
    j["bursts"] = HXINDSuperFirework::bursts();
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    // A missing layer, a missing child and a child of another type all end as a null button, which
    // is written as a null detonator.
    auto* button = layer ? dynamic_cast<HXINDSuperFireworksButton*>(layer->getChildByTag(HXINDSuperFireworksButton::kTag)) : nullptr;
    if (button) {
        j["detonator"] = {{"hidden", button->buttonIsHide()}, {"pressed", button->explosionButtonPressed()},
                          {"count", button->bombCount()}, {"presses", button->presses()}, {"ending", button->needToDestroy()}};
    } else {
        j["detonator"] = nullptr;
    }
    return j;
}
}  // namespace

void publishFireworksSection() {
    // The flag makes repeated calls harmless: the first one registers the three sections and later
    // ones return at once. The lambdas capture nothing, so the sections do not depend on the
    // lifetime of the object that made the call.
    static bool published = false;
    if (published) return;
    published = true;
    StateDump::addSection("fireworks", [] { return fireworksJson(); });
    StateDump::addSection("saluteCannon", [] { return saluteCannon(); });
    StateDump::addSection("superFireworks", [] { return superFireworksJson(); });
}
