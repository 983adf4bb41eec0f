/*
 * Simulates short-lived particles in one vector that holds at most kMaxParticles, oldest births
 * first. Burst appends to the current world's vector, the AfterUpdate system added by the
 * constructor ages and moves the particles through Advance, and drawing code asks SizeOf and
 * ColorOf how each looks at its present age. A particle copies what it needs from its settings at
 * birth, so changing a BurstSettings later does not touch those in flight.
 */
#include "engine/render/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// `t` is not clamped: a value outside 0 to 1 would run past either colour, so callers keep it in
// range.
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void BurstSettings::Describe(TypeBuilder<BurstSettings>& type) {
  type.Field("speedMin", &BurstSettings::speedMin)
      .Note("The slowest outward speed at birth, in metres a second.")
      .Field("speedMax", &BurstSettings::speedMax)
      .Note("The fastest outward speed at birth, in metres a second.")
      .Field("upward", &BurstSettings::upward)
      .Note("How much the particles are thrown up: 0 spreads evenly, 1 throws every particle up.")
      .Field("gravity", &BurstSettings::gravity)
      .Note("The downward pull in metres a second squared; 0 floats.")
      .Field("drag", &BurstSettings::drag)
      .Note(
          "How fast particles slow: velocity shrinks by e to the minus drag times the age in seconds; 0 "
          "never slows.")
      .Field("lifetimeMin", &BurstSettings::lifetimeMin)
      .Note("The shortest life in seconds.")
      .Field("lifetimeMax", &BurstSettings::lifetimeMax)
      .Note("The longest life in seconds.")
      .Field("sizeMin", &BurstSettings::sizeMin)
      .Note("The smallest diameter at birth, in metres.")
      .Field("sizeMax", &BurstSettings::sizeMax)
      .Note("The largest diameter at birth, in metres.")
      .Field("endSize", &BurstSettings::endSize)
      .Note("The diameter at death, as a part of the birth size.")
      .Field("endColor", &BurstSettings::endColor)
      .Note("The colour at death, alpha too; particles fade to it from the burst's colour.")
      .Field("spread", &BurstSettings::spread)
      .Note("How far in metres births scatter round the point.")
      .Field("lighten", &BurstSettings::lighten)
      .Note("Up to this much of each particle's colour turns white, 0 to 1.");
}

Particles::Particles() {
  // The system's function holds `this` and the world by reference, so both must stay where they
  // are for as long as it can run.
  World& world = World::Current();
  world.AddSystem(FramePhase::AfterUpdate,
                  [this, &world] { Advance(static_cast<float>(world.Time().deltaTime)); });
}

Particles& Particles::Get() {
  return World::Current().Get<Particles>();
}

const BurstSettings& Particles::GetEffect(const std::string& name) const {
  // An unknown name gives the default settings rather than an error; they are static so that the
  // returned reference outlives the call.
  static const BurstSettings defaults;
  auto found = _effects.find(name);
  return found == _effects.end() ? defaults : found->second;
}

void Particles::Burst(Vector3 position, int count, Color color, const BurstSettings& s) {
  if (count <= 0) return;
  Particles& self = Get();
  Random& random = World::Current().GetRandom();
  count = std::min(count, static_cast<int>(kMaxParticles));
  // This is the total after the burst, not the excess. With 4000 alive and 200 asked for it is
  // 4200, so the 104 oldest go. The cap on `count` above keeps the erase inside the vector: a full
  // burst of 4096 removes exactly those alive.
  size_t overflow = self._particles.size() + static_cast<size_t>(count);
  if (overflow > kMaxParticles)
    self._particles.erase(self._particles.begin(),
                          self._particles.begin() + static_cast<std::ptrdiff_t>(overflow - kMaxParticles));
  for (int i = 0; i < count; ++i) {
    // An even direction over the sphere, then bent upward.
    float z = random.Range(-1.0f, 1.0f), angle = random.Range(0.0f, 2 * math::kPi);
    // An even height with an even angle gives equal areas of the sphere equal chances; two even
    // angles would crowd the poles.
    float ring = std::sqrt(std::max(0.0f, 1 - z * z));
    Vector3 direction(ring * std::cos(angle), z, ring * std::sin(angle));
    // The added fifth of the even direction keeps some scatter at `upward` 1: the particles fill a
    // cone about 12 degrees round straight up instead of one line.
    direction = math::Normalized(glm::mix(direction, Vector3(0, 1, 0), std::clamp(s.upward, 0.0f, 1.0f)) +
                                 direction * 0.2f);
    Particle p;
    p.position = position + direction * random.Range(0.0f, std::max(s.spread, 0.0f));
    // A maximum below its minimum counts as the minimum, so speeds of 7 to 3 give 7; lifetimes and
    // sizes below are guarded alike.
    p.velocity = direction * random.Range(s.speedMin, std::max(s.speedMin, s.speedMax));
    // The floor of 0.01 keeps SizeOf and ColorOf from dividing by zero.
    p.lifetime = std::max(random.Range(s.lifetimeMin, std::max(s.lifetimeMin, s.lifetimeMax)), 0.01f);
    p.size = std::max(random.Range(s.sizeMin, std::max(s.sizeMin, s.sizeMax)), 0.0f);
    // The setting is a fraction, but the particle stores metres: a birth size of 0.3 with 0.3 ends
    // at 0.09.
    p.endSize = p.size * std::max(s.endSize, 0.0f);
    p.gravity = s.gravity;
    p.drag = std::max(s.drag, 0.0f);
    // Some lighter than others, so a burst reads as many pieces rather than one blob.
    p.color = Mix(color, {1, 1, 1, color.a}, random.Range(0.0f, std::clamp(s.lighten, 0.0f, 1.0f)));
    p.endColor = s.endColor;
    self._particles.push_back(p);
  }
}

void Particles::Advance(float seconds) {
  if (seconds <= 0 || _particles.empty()) return;
  // Raised to a particle's drag this is e^(-drag·seconds), so the exponential is taken once a step
  // though drags differ. Drag 3 over 0.1 s keeps about 0.74 of the velocity.
  float keep = std::exp(-seconds);
  for (Particle& p : _particles) {
    p.velocity.y -= p.gravity * seconds;
    p.velocity *= std::pow(keep, p.drag);
    // The position moves by the velocity already changed by this step's gravity and drag; swapping
    // the order would alter every path.
    p.position += p.velocity * seconds;
    p.age += seconds;
  }
  // Removal keeps the order of the rest, which Burst relies on to find the oldest at the front.
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

float Particles::SizeOf(const Particle& p) {
  float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  // A quick swell over the first tenth of its life, then an easy shrink to the end size.
  float swell = std::min(t / 0.1f, 1.0f);
  // Negative during the first tenth, where it is not used. Size 0.3 with end size 0.09 starts at
  // 0.18, reaches 0.3 at a tenth of the life and is 0.195 at t = 0.55, where `shrink` is 0.5.
  float shrink = (t - 0.1f) / 0.9f;
  return t < 0.1f ? p.size * (0.6f + 0.4f * swell)
                  : p.size + (p.endSize - p.size) * shrink * shrink * (3 - 2 * shrink);
}

Color Particles::ColorOf(const Particle& p) {
  float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  // Squaring holds the birth colour longer: at half the life only a quarter of the change is done.
  // The alpha mixed here is replaced below.
  Color c = Mix(p.color, p.endColor, t * t);
  // Full strength for most of the life; the fade to the end alpha comes late.
  float fade = t < 0.55f ? 0 : (t - 0.55f) / 0.45f;
  c.a = p.color.a + (p.endColor.a - p.color.a) * fade;
  return c;
}

void ParticleBurst::Describe(TypeBuilder<ParticleBurst>& type) {
  type.Base<Component>()
      .Field("count", &ParticleBurst::count, AtLeast(0))
      .Note("How many particles the burst throws, 0 or more.")
      .Field("color", &ParticleBurst::color)
      .Note("The burst's colour.")
      .Field("settings", &ParticleBurst::settings)
      .Note("How the burst's particles start and change.")
      .Field("_playOnEnable", &ParticleBurst::_playOnEnable)
      .Note("Bursts each time the object is enabled.")
      .Operation("Play", &ParticleBurst::Play)
      .Note("Makes the burst at the object now.");
}

void ParticleBurst::Play() {
  // The position is read once, so the particles do not follow the object, and they live on in the
  // world's service without it.
  Particles::Burst(GetTransform().GetPosition(), count, color, settings);
}

void ParticleBurst::OnOnEnable() {
  if (_playOnEnable) Play();
}

}  // namespace engine
