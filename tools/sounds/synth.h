// A tiny synthesiser: oscillators, noise, envelopes and a mono buffer at 22050 Hz.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sounds {

constexpr int kRate = 22050;
constexpr float kPi = 3.14159265f;

enum class Wave { Sine, Triangle, Square, Saw };

/// Samples in [-1, 1]; written out as 16-bit PCM.
struct Buffer {
  std::vector<float> samples;
  explicit Buffer(float seconds) : samples(static_cast<size_t>(seconds * kRate)) {}
  float Seconds() const { return static_cast<float>(samples.size()) / kRate; }
};

/// The same noise every run.
class Noise {
 public:
  float Next();

 private:
  uint32_t _state = 0x1234567u;
};

float Oscillate(Wave wave, float phase);  // phase in cycles
/// Frequency in Hz of a MIDI note (69 = A4 = 440).
float Note(int midi);
/// Adds a tone from `start` for `length` seconds whose frequency glides from `fromHz` to
/// `toHz`, with attack and exponential decay (seconds to fall by e).
void AddTone(Buffer& out, Wave wave, float start, float length, float fromHz, float toHz, float gain,
             float attack, float decay);
/// Adds noise through a two-pole low-pass (or, with `band`, a band-pass of width about an
/// octave) whose frequency glides from `fromHz` to `toHz`.
void AddNoise(Buffer& out, Noise& noise, float start, float length, float fromHz, float toHz, float gain,
              float attack, float decay, bool band = false);
/// Scales the buffer so that its loudest sample is `peak`.
void Normalize(Buffer& out, float peak);
/// Writes 16-bit mono PCM; false when the file cannot be written.
bool WriteWav(const Buffer& buffer, const std::string& path);

}  // namespace sounds
