// Decodes Ogg Vorbis bytes with stb_vorbis.
#include <fmt/format.h>

#include <cstdlib>
#include <string_view>
#include <vector>

// The decoder itself comes from the stb library.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "engine/base/errors.h"

namespace engine {

// Returns interleaved samples, so 100 stereo frames give 200 floats. `channels` and `frequency`
// are written by the decoder.
std::vector<float> DecodeOggVorbis(std::string_view bytes, std::string_view where, int& channels,
                                   int& frequency) {
  short* decoded = nullptr;
  int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<int>(bytes.size()), &channels, &frequency, &decoded);
  if (frames < 0 || !decoded) throw DataError(fmt::format("{}: not a readable Ogg Vorbis file", where));
  if (channels != 1 && channels != 2) {
    // stb_vorbis allocates the samples with malloc, so they are released with free, here before
    // the throw.
    std::free(decoded);
    throw DataError(fmt::format("{}: {} channels (1 or 2)", where, channels));
  }
  std::vector<float> samples(static_cast<size_t>(frames) * static_cast<size_t>(channels));
  // Dividing by 32768 maps -32768 to exactly -1, while 32767 lands just below 1.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(decoded[i]) / 32768.0f;
  std::free(decoded);
  return samples;
}

}  // namespace engine
