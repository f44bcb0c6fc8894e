/*
 * Turns the main character's face, actions, voice, body effect and shadow into one JSON object for
 * the state dump. The builder only asks each part's getters and keeps nothing between dumps. A
 * part the doll lacks leaves its keys out, so a reader must take a missing key as a missing part,
 * not as false or zero.
 */
#include "character/HXGrumboLifeStateDump.h"

#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/HXGrumboSpeech.h"
#include "character/HXShadow.h"
#include "character/NewGrumbo.h"
#include "platform/StateDump.h"

nlohmann::json HXGrumboLifeStateDumpForGrumbo(NewGrumbo* g) {
    // nullptr becomes a JSON null, so without a main character the section's value is null rather
    // than an empty object.
    if (!g) return nullptr;
    nlohmann::json j;
    if (HXGrumboFace* face = g->face()) {
        j["mood"] = face->currentMood();
        j["mouthFrame"] = face->mouthFrameName();
        j["talking"] = face->isGrumboTalking();
        j["talkAnimation"] = face->currentTalkType();
        j["crying"] = face->isCrying();
        j["crazyEyes"] = face->isCrazyEyesTurnOn();
    }
    if (HXGrumboActionManager* manager = g->actionManager()) {
        j["action"] = manager->currentActionName();
        nlohmann::json queue = nlohmann::json::array();
        for (const auto& a : manager->queue()) queue.push_back(a->actionName());
        j["actionQueue"] = queue;
        j["inactivityChain"] = manager->isInactivityChainActive();
        j["inactivityTime"] = manager->inactivityTime();
    }
    if (HXGrumboSpeech* speech = g->speech()) {
        j["linePlaying"] = speech->linePlaying();
        j["linesQueued"] = speech->soundsQueue();
        j["idleChat"] = speech->isInactivitySpechStarted();
        j["canTalk"] = speech->canGrumboTalk();
    }
    if (HXGrumboParticleEffect* effect = g->particleEffect()) {
        j["fireState"] = effect->currentState();
        j["fireStateName"] = effect->stateName();
        j["effectDelay"] = effect->effectDelay();
    }
    // Both conditions must hold: a visible node whose shadow is flagged invisible is still
    // reported as false.
    if (HXShadow* shadow = g->grumboShadow()) j["shadowVisible"] = shadow->visible() && !shadow->shadowIsInvisible();
    return j;
}

void HXGrumboLifeRegisterStateDump() {
    static bool registered = false;
    // A repeated call must not add the section a second time.
    if (registered) return;
    registered = true;
    StateDump::addSection("characterLife", []() -> nlohmann::json {
        return HXGrumboLifeStateDumpForGrumbo(NewGrumbo::mainCharacter());
    });
}
