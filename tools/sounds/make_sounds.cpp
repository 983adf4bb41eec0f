// Makes the game's sounds from oscillators and noise and writes them as WAV files.
//   make_sounds OUT_DIR
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "synth.h"

using namespace sounds;

namespace {

Buffer Whoosh() {
  Buffer out(0.4f);
  Noise noise;
  // Air rushing past: a band of noise that sweeps up as the ball leaves, then falls away.
  AddNoise(out, noise, 0, 0.22f, 300, 2400, 1.0f, 0.12f, 0.2f, true);
  // Overlaps the first sweep from 0.15 to 0.22 s and starts at 2400 Hz, where that one is heading,
  // so the two join without a gap; it ends with the buffer at 0.4 s.
  AddNoise(out, noise, 0.15f, 0.25f, 2400, 500, 0.8f, 0.02f, 0.08f, true);
  Normalize(out, 0.7f);
  return out;
}

Buffer Thud() {
  Buffer out(0.3f);
  Noise noise;
  AddTone(out, Wave::Sine, 0, 0.3f, 120, 45, 1.0f, 0.002f, 0.08f);
  AddNoise(out, noise, 0, 0.08f, 1800, 300, 0.5f, 0.001f, 0.02f);
  Normalize(out, 0.9f);
  return out;
}

Buffer RagdollImpact() {
  Buffer out(0.35f);
  Noise noise;
  AddTone(out, Wave::Sine, 0, 0.25f, 180, 70, 0.8f, 0.001f, 0.06f);
  AddTone(out, Wave::Triangle, 0, 0.12f, 320, 200, 0.3f, 0.001f, 0.03f);
  AddNoise(out, noise, 0, 0.35f, 3000, 500, 0.7f, 0.001f, 0.05f);
  Normalize(out, 0.85f);
  return out;
}

Buffer Coin() {
  Buffer out(0.45f);
  AddTone(out, Wave::Square, 0, 0.08f, Note(83), Note(83), 0.25f, 0.002f, 0.2f);
  // Starts as the first note ends. Equal from and to frequencies hold a pitch steady; note 100
  // below lies twelve semitones, one octave, above 88.
  AddTone(out, Wave::Square, 0.08f, 0.37f, Note(88), Note(88), 0.25f, 0.002f, 0.12f);
  AddTone(out, Wave::Sine, 0.08f, 0.37f, Note(100), Note(100), 0.15f, 0.002f, 0.08f);
  Normalize(out, 0.6f);
  return out;
}

// Footsteps: a soft heel strike on stone (a dry tick of noise) and on wood (a hollow knock).
Buffer StepStone() {
  Buffer out(0.12f);
  Noise noise;
  AddNoise(out, noise, 0, 0.1f, 2600, 900, 0.8f, 0.001f, 0.02f);
  AddTone(out, Wave::Sine, 0, 0.06f, 160, 110, 0.3f, 0.001f, 0.015f);
  Normalize(out, 0.5f);
  return out;
}

Buffer StepWood() {
  Buffer out(0.16f);
  Noise noise;
  AddTone(out, Wave::Triangle, 0, 0.14f, 240, 180, 0.7f, 0.001f, 0.04f);
  AddNoise(out, noise, 0, 0.04f, 1200, 600, 0.3f, 0.001f, 0.01f);
  Normalize(out, 0.5f);
  return out;
}

Buffer Click() {
  Buffer out(0.05f);
  Noise noise;
  AddTone(out, Wave::Sine, 0, 0.05f, 1800, 900, 0.8f, 0.0005f, 0.012f);
  // An attack of 0 gives full gain from the first sample. AddNoise caps the filter at 3675 Hz, so
  // 6000 acts as 3675.
  AddNoise(out, noise, 0, 0.01f, 6000, 6000, 0.3f, 0.0f, 0.003f);
  Normalize(out, 0.6f);
  return out;
}

Buffer LaserZap() {
  Buffer out(0.35f);
  Noise noise;
  // A bright buzz that drops in pitch: reads as electric, not as a hit.
  AddTone(out, Wave::Saw, 0, 0.3f, 1400, 260, 0.5f, 0.002f, 0.1f);
  // Ten Hz above the saw at both ends of the glide, so the two drift in and out of step and the
  // buzz beats.
  AddTone(out, Wave::Square, 0, 0.3f, 1410, 270, 0.25f, 0.002f, 0.1f);
  AddNoise(out, noise, 0, 0.2f, 5000, 2000, 0.25f, 0.001f, 0.08f);
  Normalize(out, 0.6f);
  return out;
}

Buffer SpikesOut() {
  Buffer out(0.3f);
  Noise noise;
  // Metal sliding out fast, with a short ring.
  AddNoise(out, noise, 0, 0.06f, 1500, 7000, 0.7f, 0.001f, 0.03f, true);
  // Enters before the noise stops at 0.06 s, leaving no gap; notes 91 and 98 are a fifth apart.
  AddTone(out, Wave::Triangle, 0.04f, 0.25f, Note(91), Note(91), 0.3f, 0.001f, 0.15f);
  AddTone(out, Wave::Sine, 0.04f, 0.25f, Note(98), Note(98), 0.2f, 0.001f, 0.1f);
  Normalize(out, 0.55f);
  return out;
}

Buffer WinJingle() {
  Buffer out(1.4f);
  const int notes[] = {72, 76, 79, 84};  // C E G C, rising
  for (int i = 0; i < 4; ++i)
    AddTone(out, Wave::Triangle, 0.12f * static_cast<float>(i), 0.3f, Note(notes[i]), Note(notes[i]), 0.5f,
            0.005f, 0.15f);
  // The same notes as a chord, entering while the last rising note (0.36 to 0.66 s) still sounds
  // and ending with the buffer, 0.5 + 0.9 = 1.4 s.
  for (int note : {72, 76, 79, 84})
    AddTone(out, Wave::Triangle, 0.5f, 0.9f, Note(note), Note(note), 0.3f, 0.01f, 0.35f);
  AddTone(out, Wave::Sine, 0.5f, 0.9f, Note(96), Note(96), 0.1f, 0.01f, 0.2f);
  Normalize(out, 0.7f);
  return out;
}

Buffer LoseSting() {
  Buffer out(1.3f);
  const int notes[] = {67, 66, 65};  // G, F#, F: falling
  for (int i = 0; i < 3; ++i)
    AddTone(out, Wave::Saw, 0.22f * static_cast<float>(i), 0.25f, Note(notes[i]), Note(notes[i]), 0.3f, 0.01f,
            0.2f);
  // Takes the next 0.22 s step, 3 * 0.22 = 0.66, and slides down two semitones until the buffer
  // ends at 1.3 s.
  AddTone(out, Wave::Saw, 0.66f, 0.64f, Note(64), Note(62), 0.3f, 0.01f, 0.35f);
  AddTone(out, Wave::Sine, 0.66f, 0.64f, Note(40), Note(38), 0.4f, 0.01f, 0.4f);
  Normalize(out, 0.6f);
  return out;
}

// Four bars at 120 beats a minute (8 s) that loop seamlessly: every note ends inside the loop.
Buffer MusicLoop() {
  constexpr float kBeat = 0.5f;
  Buffer out(16 * kBeat);
  Noise noise;
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};  // C Am F G
  for (int bar = 0; bar < 4; ++bar) {
    for (int beat = 0; beat < 4; ++beat) {
      float at = static_cast<float>(bar * 4 + beat) * kBeat;
      // Two octaves below the chord's first note: for the C bar, 60 - 24 = 36.
      int root = chords[bar][0] - 24;
      AddTone(out, Wave::Triangle, at, kBeat * 0.9f, Note(root), Note(root), 0.45f, 0.005f, 0.25f);
      for (int step = 0; step < 2; ++step) {
        // The chord tone index runs 0 1 2 0 1 2 0 1 through each bar, an octave up. The last note
        // starts at 7.75 s and lasts 0.225 s, so it ends at 7.975 s, inside the 8 s loop.
        int note = chords[bar][(beat * 2 + step) % 3] + 12;
        AddTone(out, Wave::Square, at + static_cast<float>(step) * kBeat / 2, kBeat / 2 * 0.9f, Note(note),
                Note(note), 0.08f, 0.003f, 0.08f);
      }
      if (beat % 2 == 0) AddTone(out, Wave::Sine, at, 0.2f, 110, 45, 0.6f, 0.001f, 0.06f);
      // One Noise serves the whole loop, and its sequence runs on from hit to hit, so the hits
      // differ slightly.
      AddNoise(out, noise, at + kBeat / 2, 0.05f, 8000, 8000, 0.15f, 0.0f, 0.015f);
      if (beat % 2 == 1) AddNoise(out, noise, at, 0.15f, 2500, 1200, 0.35f, 0.001f, 0.05f);
    }
  }
  Normalize(out, 0.6f);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sounds OUT_DIR\n");
    return 2;
  }
  const std::vector<std::pair<const char*, std::function<Buffer()>>> sounds = {
      {"ball_throw", Whoosh},  {"hit", Thud},       {"ragdoll_impact", RagdollImpact},
      {"coin", Coin},          {"click", Click},    {"step_stone", StepStone},
      {"step_wood", StepWood}, {"laser", LaserZap}, {"spikes", SpikesOut},
      {"win", WinJingle},      {"lose", LoseSting}, {"music_loop", MusicLoop}};
  // Sounds are made and written one at a time, and the first failed write ends the run with
  // earlier files left in place. Each name becomes a file name, so renaming an entry renames its
  // output. OUT_DIR must already exist, because fopen does not create directories.
  for (const auto& [name, make] : sounds) {
    std::string path = std::string(argv[1]) + "/" + name + ".wav";
    Buffer buffer = make();
    if (!WriteWav(buffer, path)) {
      std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s  %.2f s\n", path.c_str(), static_cast<double>(buffer.Seconds()));
  }
  return 0;
}
