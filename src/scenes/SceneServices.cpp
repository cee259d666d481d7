/*
 * Joins scenes and the play session to the sound and settings services. The session raises cues,
 * and the callback from BindPlaySounds turns a cue into an effect through EffectOf.
 */
#include "scenes/SceneServices.h"

#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "services/GameSettings.h"
#include "services/SoundManager.h"
#include "session/PlayCues.h"

namespace keel {

namespace {

SoundEffect EffectOf(PlayCue cue) {
    // There is no default case, so a compiler that checks enum switches can point out a cue left
    // unhandled.
    switch (cue) {
        case PlayCue::Lift:
            return SoundEffect::Lift;
        case PlayCue::Turn:
            return SoundEffect::Turn;
        case PlayCue::Lay:
            return SoundEffect::Lay;
        case PlayCue::Landing:
            return SoundEffect::Landing;
        case PlayCue::Refused:
            return SoundEffect::Refused;
        case PlayCue::ShipLeaving:
            return SoundEffect::HornLeaving;
        case PlayCue::ShipArriving:
            return SoundEffect::HornArriving;
    }
    // A value outside the listed cues ends here and sounds as a click.
    return SoundEffect::Click;
}

}  // namespace

void AddSceneServices(ek::Scene& scene) {
    scene.CreateObject(SoundManager::kObjectName).AddComponent<SoundManager>();
    settings::ApplyInterfaceScale(scene.engine().settings(), scene);
}

void StartGameSettings(ek::Engine& engine) {
    // Corrected first, because the pacing below reads the same settings.
    settings::CorrectStoredSettings(engine.settings());
    settings::ApplyFramePacing(engine.settings(), engine.backend());
}

void BindPlaySounds() {
    BindPlayCues([](PlayCue cue) { SoundManager::Play(EffectOf(cue)); });
}

}  // namespace keel
