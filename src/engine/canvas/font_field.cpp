// Distance fields from coverage, for outlines that the direct field maker cannot read (cubic
// curves): the glyph is drawn at four times the size, then each pixel's signed distance to the
// edge is found with an exact Euclidean distance transform and sampled down.
#include "engine/canvas/font_field.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float kFar = 1e20f;

// Squared distances along one row or column (Felzenszwalb and Huttenlocher).
void Transform1D(const float* f, int n, float* d, int* v, float* z) {
  int k = 0;
  v[0] = 0;
  z[0] = -kFar;
  z[1] = kFar;
  for (int q = 1; q < n; ++q) {
    float s = 0;
    for (;;) {
      int p = v[k];
      s = ((f[q] + static_cast<float>(q * q)) - (f[p] + static_cast<float>(p * p))) /
          static_cast<float>(2 * q - 2 * p);
      if (s > z[k] || k == 0) break;
      --k;
    }
    if (s <= z[k]) {
      v[0] = q;
      z[0] = -kFar;
      z[1] = kFar;
      k = 0;
      continue;
    }
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = kFar;
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < static_cast<float>(q)) ++k;
    float dq = static_cast<float>(q - v[k]);
    d[q] = dq * dq + f[v[k]];
  }
}

// Squared distance from each pixel of `rows` to the nearest pixel where `seed` is true (other
// rows hold the distances along their column alone).
std::vector<float> Distances(const std::vector<bool>& seed, int w, int h, const std::vector<int>& rows) {
  std::vector<float> grid(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (size_t i = 0; i < grid.size(); ++i) grid[i] = seed[i] ? 0 : kFar;
  int n = std::max(w, h);
  std::vector<float> f(static_cast<size_t>(n)), d(static_cast<size_t>(n)), z(static_cast<size_t>(n) + 1);
  std::vector<int> v(static_cast<size_t>(n));
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) f[static_cast<size_t>(y)] = grid[static_cast<size_t>(y * w + x)];
    Transform1D(f.data(), h, d.data(), v.data(), z.data());
    for (int y = 0; y < h; ++y) grid[static_cast<size_t>(y * w + x)] = d[static_cast<size_t>(y)];
  }
  for (int y : rows) {
    Transform1D(&grid[static_cast<size_t>(y * w)], w, d.data(), v.data(), z.data());
    std::copy(d.begin(), d.begin() + w, grid.begin() + y * w);
  }
  return grid;
}

}  // namespace

std::vector<uint8_t> FieldFromCoverage(const uint8_t* coverage, int w, int h, int factor, int padding,
                                       float distanceScale, int* outWidth, int* outHeight) {
  // The coverage is padded so that the field reaches `padding` output pixels past the outline.
  int pad = padding * factor;
  int W = w + 2 * pad, H = h + 2 * pad;
  std::vector<bool> inside(static_cast<size_t>(W) * static_cast<size_t>(H), false);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      inside[static_cast<size_t>((y + pad) * W + x + pad)] = coverage[y * w + x] >= 128;
  std::vector<bool> outside(inside.size());
  for (size_t i = 0; i < inside.size(); ++i) outside[i] = !inside[i];
  int ow = (W + factor - 1) / factor, oh = (H + factor - 1) / factor;
  // Only the rows that are sampled down need their second pass.
  std::vector<int> rows;
  for (int y = 0; y < oh; ++y) rows.push_back(std::min(H - 1, y * factor + factor / 2));
  std::vector<float> toInside = Distances(inside, W, H, rows), toOutside = Distances(outside, W, H, rows);
  std::vector<uint8_t> field(static_cast<size_t>(ow) * static_cast<size_t>(oh));
  for (int y = 0; y < oh; ++y)
    for (int x = 0; x < ow; ++x) {
      int sx = std::min(W - 1, x * factor + factor / 2), sy = rows[static_cast<size_t>(y)];
      size_t i = static_cast<size_t>(sy * W + sx);
      // Positive inside; half a fine pixel puts the edge between pixels.
      float signedDistance = (inside[i] ? std::sqrt(toOutside[i]) - 0.5f : 0.5f - std::sqrt(toInside[i])) /
                             static_cast<float>(factor);
      float value = 128 + signedDistance * distanceScale;
      field[static_cast<size_t>(y * ow + x)] = static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
    }
  *outWidth = ow;
  *outHeight = oh;
  return field;
}

}  // namespace engine
