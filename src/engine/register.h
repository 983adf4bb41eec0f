// Registers the engine's own types: the scene's, then each engine folder's through its own
// Register function. Safe to call more than once.
#pragma once

namespace engine {
void RegisterEngineTypes();
void RegisterPhysicsTypes();
void RegisterAudioTypes();
void RegisterRenderTypes();
void RegisterTweeningTypes();
void RegisterFeedbackTypes();
void RegisterInputTypes();
void RegisterAnimationTypes();
void RegisterTimelineTypes();
void RegisterNavigationTypes();
void RegisterCanvasTypes();
void RegisterCamerasTypes();
}  // namespace engine
