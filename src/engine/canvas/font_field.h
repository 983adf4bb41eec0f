// FieldFromCoverage: a distance field (128 on the edge, `distanceScale` per output pixel, higher
// inside) from a glyph's coverage drawn `factor` times larger than the output, padded by
// `padding` output pixels on each side.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

std::vector<uint8_t> FieldFromCoverage(const uint8_t* coverage, int width, int height, int factor,
                                       int padding, float distanceScale, int* outWidth, int* outHeight);

}  // namespace engine
