// Particle bursts: soft round puffs thrown out from a point, drawn together in one instanced
// call facing the camera. They move on scaled time (they freeze at time scale 0): velocity,
// gravity and drag, with size and colour changing over their life, and vanish when it ends.
//
// Particles::Burst is the call; ParticleBurst is the component that makes the same burst from
// data. The particles themselves are plain records of the world's Particles service; nothing
// owns them but it, and a scene load does not clear them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace engine {

/// How one burst's particles start and change. Ranges are picked per particle, inclusive.
struct BurstSettings {
  static void Describe(TypeBuilder<BurstSettings>& type);

  float speedMin = 3, speedMax = 7;               // metres a second, outward
  float upward = 0.35f;                           // 0 spreads evenly, 1 throws every particle up
  float gravity = 6;                              // metres a second², down
  float drag = 3;                                 // a second: velocity shrinks by e^(-drag·t)
  float lifetimeMin = 0.45f, lifetimeMax = 0.8f;  // seconds
  float sizeMin = 0.16f, sizeMax = 0.34f;         // diameter at birth, metres
  float endSize = 0.3f;                           // diameter at death, as a part of the birth size
  Color endColor{1, 1, 1, 0};  // colour at death (alpha too); fades from the burst's colour
  float spread = 0.1f;         // metres: births scatter this far around the point
  float lighten = 0.35f;       // up to this much of each particle's colour turns white
};

class Particles {
 public:
  Particles();
  Particles(const Particles&) = delete;
  Particles& operator=(const Particles&) = delete;

  /// The current world's particles.
  static Particles& Get();

  /// Throws `count` particles out from `position` in `color`. A count of 0 or less throws
  /// none; beyond kMaxParticles alive the oldest make room.
  static void Burst(Vector3 position, int count, Color color, const BurstSettings& settings = {});
  const BurstSettings& GetEffect(const std::string& name) const;

  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0, lifetime = 1;
    float size = 0.2f, endSize = 0.06f;
    float gravity = 0, drag = 0;
    Color color, endColor;
  };
  static constexpr size_t kMaxParticles = 4096;

  const std::vector<Particle>& GetParticles() const { return _particles; }
  /// Moves every particle on by `seconds` and drops those whose life is over.
  void Advance(float seconds);
  /// Size and colour of a particle now.
  static float SizeOf(const Particle& p);
  static Color ColorOf(const Particle& p);

 private:
  std::vector<Particle> _particles;
  std::map<std::string, BurstSettings> _effects;
};

/// Makes a burst at its object: when enabled with `_playOnEnable`, or on Play().
class ParticleBurst : public Component {
 public:
  static void Describe(TypeBuilder<ParticleBurst>& type);

  void Play();

  int32_t count = 16;
  Color color{1, 0.85f, 0.4f, 1};
  BurstSettings settings;

 private:
  void OnOnEnable() override;

  bool _playOnEnable = false;
};

}  // namespace engine
