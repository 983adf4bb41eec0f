/*
 * Fills clips with samples from memory, from a sound file or from the file a data asset names.
 * Each route ends in Assign, which checks the format before storing anything. An asset decodes
 * into a temporary clip first and takes over its samples only once that has succeeded.
 */
#include "engine/audio/audio_clip.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "engine/base/errors.h"
#include "engine/scene/world.h"

namespace engine {

std::vector<float> DecodeOggVorbis(std::string_view bytes, std::string_view where, int& channels,
                                   int& frequency);

void AudioClip::Describe(TypeBuilder<AudioClip>& type) {
  type.Base<DataAsset>()
      .Field("_file", &AudioClip::_file, Required)
      .Note(
          "The WAV or Ogg Vorbis file in the data folder, such as audio/coin.wav; required. A file that "
          "cannot be read is an error naming it.");
}

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int channels,
                                                  int frequency) {
  auto clip = std::make_unique<AudioClip>();
  clip->SetName(std::move(name));
  clip->Assign(std::move(samples), channels, frequency);
  return clip;
}

std::unique_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw DataError(fmt::format("{}: cannot open the sound file", file.string()));
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::string data = bytes.str();
  std::string ext = file.extension().string();
  std::unique_ptr<AudioClip> clip;
  // The extension is compared exactly, so ".WAV" is refused as unknown.
  if (ext == ".wav") {
    clip = FromWavBytes(data, file.string());
  } else if (ext == ".ogg") {
    int channels = 0;
    int frequency = 0;
    std::vector<float> samples = DecodeOggVorbis(data, file.string(), channels, frequency);
    clip = FromSamples("", std::move(samples), channels, frequency);
  } else {
    throw DataError(fmt::format("{}: unknown sound format \"{}\" (use .wav or .ogg)", file.string(), ext));
  }
  // Replaces the name given during decoding with the file's name without its extension:
  // audio/coin.wav becomes "coin".
  clip->SetName(file.stem().string());
  return clip;
}

void AudioClip::OnAssetCreated() {
  std::filesystem::path root = World::Current().Get<AudioDataFolder>().root;
  std::filesystem::path relative(_file);
  std::filesystem::path normal = relative.lexically_normal();
  std::string where = GetAssetPath() + ".json: /_file";
  // Judged on the normalized path, where inner ".." steps are already folded: "audio/../coin.wav"
  // becomes "coin.wav" and passes, while "audio/../../coin.wav" becomes "../coin.wav" and is
  // refused. An empty `_file` is refused here too.
  if (relative.is_absolute() || normal.empty() || *normal.begin() == "..")
    throw DataError(fmt::format("{}: the path \"{}\" leaves the data folder", where, _file));
  std::unique_ptr<AudioClip> loaded;
  try {
    loaded = FromFile(root / relative);
  } catch (const DataError& error) {
    // Puts the asset's own place in front, so the message names both the asset and the sound file.
    throw DataError(fmt::format("{}: {}", where, error.what()));
  }
  Assign(std::move(loaded->_samples), loaded->_channels, loaded->_frequency);
  // A name that is already set wins over the file's.
  if (GetName().empty()) SetName(relative.stem().string());
}

// All checks come before the first write, so a throw leaves the clip as it was. They also keep the
// getters' divisions by channels and frequency valid.
void AudioClip::Assign(std::vector<float> samples, int channels, int frequency) {
  if (channels != 1 && channels != 2)
    throw ArgumentError(fmt::format("clip \"{}\": {} channels (1 or 2)", GetName(), channels));
  if (frequency <= 0) throw ArgumentError(fmt::format("clip \"{}\": frequency {} Hz", GetName(), frequency));
  // Every frame must be whole: 5 samples over 2 channels leave a remainder of 1 and are refused.
  if (samples.size() % static_cast<size_t>(channels) != 0)
    throw ArgumentError(
        fmt::format("clip \"{}\": {} samples do not fill {} channels", GetName(), samples.size(), channels));
  _samples = std::move(samples);
  _channels = channels;
  _frequency = frequency;
}

}  // namespace engine
