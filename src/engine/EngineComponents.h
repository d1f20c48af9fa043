#pragma once

namespace rh {
// Each module registers its component classes; RegisterEngineComponents calls them all.
void RegisterUiComponents();       // ui/: Canvas, Text, Image, Slider, Button
void RegisterAudioComponents();    // audio/: AudioSource, DistantSound
void RegisterAnimComponents();     // anim/: Animation, Animator, ParticleEmitter, Effect
void RegisterRenderComponents();   // render/: MeshRenderer, Camera, CameraOrbit, Scenery,
                                   // CameraShake
void RegisterPhysicsComponents();  // physics/: Rigidbody, the colliders, TriggerEvents
void RegisterEngineComponents();
}  // namespace rh
