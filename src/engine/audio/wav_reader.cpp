// Reads RIFF/WAVE bytes: PCM 8, 16, 24 and 32 bit, and 32-bit float, mono or stereo.
#include <fmt/format.h>

#include <cstring>

#include "engine/audio/audio_clip.h"
#include "engine/base/errors.h"

namespace engine {
namespace {

// Builds the number from its highest byte down, as WAV stores the lowest first: 44 AC 00 00 in hex
// gives 44100. The caller must make sure four bytes exist at the offset.
uint32_t ReadU32(std::string_view bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
  return value;
}
uint16_t ReadU16(std::string_view bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8));
}

// Scales integer samples so that the lowest value becomes -1 and the highest falls just short of
// 1. Float samples pass through unscaled.
float DecodeSample(const char* p, int bits, bool isFloat) {
  if (isFloat) {
    float value = 0;
    std::memcpy(&value, p, 4);
    return value;
  }
  const auto* u = reinterpret_cast<const uint8_t*>(p);
  switch (bits) {
    case 8:
      // 8-bit WAV samples are unsigned with silence at 128, so 0 gives -1 and 192 gives 0.5.
      return (static_cast<float>(u[0]) - 128.0f) / 128.0f;
    case 16:
      return static_cast<float>(static_cast<int16_t>(u[0] | (u[1] << 8))) / 32768.0f;
    case 24: {
      // Puts the three bytes at the top of the word so that the sample's sign bit becomes the
      // word's. Shifting down by 8 then keeps the sign: FF FF FF becomes -1, not 16777215.
      int32_t v =
          static_cast<int32_t>((static_cast<uint32_t>(u[0]) << 8) | (static_cast<uint32_t>(u[1]) << 16) |
                               (static_cast<uint32_t>(u[2]) << 24));
      return static_cast<float>(v >> 8) / 8388608.0f;
    }
    default: {
      int32_t v = 0;
      std::memcpy(&v, p, 4);
      // Divides as a double because a float cannot hold every 32-bit integer, so rounding happens
      // once, at the end.
      return static_cast<float>(static_cast<double>(v) / 2147483648.0);
    }
  }
}

}  // namespace

std::unique_ptr<AudioClip> AudioClip::FromWavBytes(std::string_view bytes, std::string_view where) {
  auto fail = [&](std::string_view why) { return DataError(fmt::format("{}: {}", where, why)); };
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
    throw fail("not a WAV file (no RIFF/WAVE header)");
  int channels = 0, frequency = 0, bits = 0;
  bool isFloat = false, haveFormat = false;
  std::string_view data;
  bool haveData = false;
  // Walks the chunks in whatever order they come and skips unknown ones. Fewer than 8 bytes left
  // cannot hold a chunk header and are ignored.
  for (size_t at = 12; at + 8 <= bytes.size();) {
    std::string_view id = bytes.substr(at, 4);
    size_t size = ReadU32(bytes, at + 4);
    size_t body = at + 8;
    // Compares with what is left instead of adding the size to the offset, so a huge size cannot
    // wrap around.
    if (size > bytes.size() - body)
      throw fail(fmt::format("chunk \"{}\" at byte {} runs past the end", id, at));
    if (id == "fmt ") {
      if (size < 16) throw fail("format chunk too short");
      uint16_t format = ReadU16(bytes, body);
      // The extensible form keeps the real format code in the first two bytes of its subformat, 24
      // bytes in, hence the need for 26 bytes.
      if (format == 0xFFFE && size >= 26) format = ReadU16(bytes, body + 24);  // extensible
      channels = ReadU16(bytes, body + 2);
      frequency = static_cast<int>(ReadU32(bytes, body + 4));
      bits = ReadU16(bytes, body + 14);
      isFloat = format == 3;
      if (format != 1 && format != 3)
        throw fail(fmt::format("sample format {} (only PCM and float)", format));
      if (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32))
        throw fail(fmt::format("{}-bit samples are not supported", bits));
      haveFormat = true;
    } else if (id == "data") {
      data = bytes.substr(body, size);
      haveData = true;
    }
    // Chunks are padded to an even length, so a size of 5 moves on by 6.
    at = body + size + (size & 1);
  }
  if (!haveFormat) throw fail("no format chunk");
  if (!haveData) throw fail("no data chunk");
  if (channels != 1 && channels != 2) throw fail(fmt::format("{} channels (1 or 2)", channels));
  if (frequency <= 0) throw fail("sample rate 0");
  // The format check has limited the bit depth to 8 or more, so the step is never 0.
  size_t step = static_cast<size_t>(bits / 8);
  size_t count = data.size() / step;
  // Drops an incomplete last frame: 10 bytes of 16-bit stereo hold 5 samples, of which 4 are kept.
  count -= count % static_cast<size_t>(channels);
  std::vector<float> samples(count);
  for (size_t i = 0; i < count; ++i) samples[i] = DecodeSample(data.data() + i * step, bits, isFloat);
  return FromSamples("", std::move(samples), channels, frequency);
}

}  // namespace engine
