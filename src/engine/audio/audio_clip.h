// AudioClip: a sound as PCM samples in memory, played by AudioSource.
//
// A clip owns its samples (floats in [-1, 1], interleaved when it has two channels). It is made in
// code, read from a WAV or Ogg Vorbis file, or loaded as a data asset whose `_file` names such a
// file in the data folder ("audio/coin.wav"). A file that cannot be read is a DataError naming
// it; nothing is half-loaded. The audio device uploads a clip once, on its first play.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/data_asset.h"
#include "engine/base/type_slot.h"

namespace engine {

class AudioClip : public DataAsset {
 public:
  static void Describe(TypeBuilder<AudioClip>& type);

  /// A clip over `samples`; `channels` is 1 or 2, `frequency` in Hz.
  static std::unique_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples, int channels,
                                                int frequency);
  /// Reads a WAV (PCM 8, 16, 24 or 32 bit, or 32-bit float) or Ogg Vorbis file by its extension.
  static std::unique_ptr<AudioClip> FromFile(const std::filesystem::path& file);
  /// Parses WAV bytes; `where` names them in errors.
  static std::unique_ptr<AudioClip> FromWavBytes(std::string_view bytes, std::string_view where);

  const std::vector<float>& GetSamples() const { return _samples; }
  int GetChannels() const { return _channels; }
  int GetFrequency() const { return _frequency; }
  /// Frames: samples per channel.
  int GetSampleCount() const { return static_cast<int>(_samples.size()) / _channels; }
  /// Seconds at pitch 1.
  float GetLength() const { return static_cast<float>(GetSampleCount()) / static_cast<float>(_frequency); }

  /// Loads `_file` from the data folder (see AudioDataFolder).
  void OnAssetCreated() override;

 private:
  void Assign(std::vector<float> samples, int channels, int frequency);

  std::string _file;  // path in the data folder, read from data
  std::vector<float> _samples;
  int _channels = 1;
  int _frequency = 22050;
};

/// Per-world: the folder that clip assets' `_file` paths are relative to ("data" by default).
struct AudioDataFolder {
  std::filesystem::path root = "data";
};

}  // namespace engine
