/*
 * Builds sounds in layers: AddTone and AddNoise each add one enveloped layer to the caller's
 * Buffer, so layers can overlap and their sum can pass 1. Normalize belongs after the last layer,
 * since it rescales whatever has been mixed so far, and WriteWav then clamps and stores the
 * result. Layers are cut off at the buffer's end. The only state carried between calls, apart from
 * the samples, is the caller's Noise.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sounds {

float Noise::Next() {
  _state = _state * 1664525u + 1013904223u;
  // The top 24 bits fit a float exactly: 0 gives -1 and 16777215 gives just under 1.
  return static_cast<float>(_state >> 8) / 8388608.0f - 1.0f;
}

float Oscillate(Wave wave, float phase) {
  float t = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return std::sin(2 * kPi * t);
    case Wave::Triangle:
      return 1 - 4 * std::fabs(t - 0.5f);
    case Wave::Square:
      return t < 0.5f ? 1.0f : -1.0f;
    case Wave::Saw:
      return 2 * t - 1;
  }
  return 0;
}

float Note(int midi) {
  return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

namespace {

float Envelope(float t, float length, float attack, float decay) {
  float rise = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
  float fall = std::exp(-std::max(0.0f, t - attack) / decay);
  // The last 5 ms close to zero so no sound ends on a click.
  float tail = std::min(1.0f, (length - t) / 0.005f);
  return rise * fall * std::max(0.0f, tail);
}

}  // namespace

void AddTone(Buffer& out, Wave wave, float start, float length, float fromHz, float toHz, float gain,
             float attack, float decay) {
  size_t first = static_cast<size_t>(start * kRate);
  size_t count = static_cast<size_t>(length * kRate);
  float phase = 0;
  for (size_t i = 0; i < count && first + i < out.samples.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    // Equal times give equal pitch ratios: 1400 to 260 Hz passes about 603 Hz halfway. Both
    // frequencies must be above zero.
    float hz = fromHz * std::pow(toHz / fromHz, t / length);
    // Summing the phase sample by sample keeps the wave continuous while hz changes; hz * t would
    // give the wrong pitch during a glide.
    phase += hz / kRate;
    out.samples[first + i] += gain * Envelope(t, length, attack, decay) * Oscillate(wave, phase);
  }
}

void AddNoise(Buffer& out, Noise& noise, float start, float length, float fromHz, float toHz, float gain,
              float attack, float decay, bool band) {
  size_t first = static_cast<size_t>(start * kRate);
  size_t count = static_cast<size_t>(length * kRate);
  // A state-variable filter; damping 1.4 is a gentle low-pass, 0.7 a band about an octave wide.
  float low = 0, mid = 0;
  const float damping = band ? 0.7f : 1.4f;
  for (size_t i = 0; i < count && first + i < out.samples.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    // The cap, 3675 Hz, keeps f at or below 2 * sin(pi / 6) = 1, where this filter stays stable.
    float hz = std::min(fromHz * std::pow(toHz / fromHz, t / length), kRate / 6.0f);
    float f = 2 * std::sin(kPi * hz / kRate);
    float high = noise.Next() - low - damping * mid;
    mid += f * high;
    low += f * mid;
    out.samples[first + i] += gain * Envelope(t, length, attack, decay) * (band ? mid : low);
  }
}

void Normalize(Buffer& out, float peak) {
  float loudest = 0;
  for (float s : out.samples) loudest = std::max(loudest, std::fabs(s));
  // A silent or empty buffer stays as it is, which avoids dividing by zero.
  if (loudest <= 0) return;
  for (float& s : out.samples) s *= peak / loudest;
}

bool WriteWav(const Buffer& buffer, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) std::fputc(static_cast<int>((v >> (8 * i)) & 0xff), file);
  };
  auto u16 = [&](uint32_t v) {
    for (int i = 0; i < 2; ++i) std::fputc(static_cast<int>((v >> (8 * i)) & 0xff), file);
  };
  uint32_t bytes = static_cast<uint32_t>(buffer.samples.size() * 2);
  std::fputs("RIFF", file);
  // The RIFF size leaves out the first 8 bytes of the file: 44 header bytes - 8 = 36.
  u32(36 + bytes);
  std::fputs("WAVEfmt ", file);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  std::fputs("data", file);
  u32(bytes);
  for (float s : buffer.samples) {
    long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    // Negative samples go out in two's complement: -1 becomes the bytes FF FF.
    u16(static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(v))));
  }
  return std::fclose(file) == 0;
}

}  // namespace sounds
