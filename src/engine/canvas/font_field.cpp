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

// Squared distances from each pixel of `rows` to the nearest pixel inside (`toInside`) and outside
// (`toOutside`) the shape; `inside` holds a byte for each pixel, rows in memory order. Along a
// column the nearest seed is a whole number of pixels away: a sweep down the picture and one up
// it keep the last seed row of every column, a row at a time, and the sampled rows take the
// nearer of the two. Only those rows are then transformed along the row.
void Distances(const std::vector<uint8_t>& inside, int w, int h, const std::vector<int>& rows,
               std::vector<float>& toInside, std::vector<float>& toOutside) {
  const auto width = static_cast<size_t>(w);
  const size_t count = rows.size();
  constexpr int kNone = 1 << 20;  // farther than any picture is tall
  std::vector<int> nearIn(count * width, kNone), nearOut(count * width, kNone);
  std::vector<int> lastIn(width), lastOut(width);
  for (int step : {1, -1}) {
    std::fill(lastIn.begin(), lastIn.end(), step > 0 ? -kNone : h - 1 + kNone);
    std::fill(lastOut.begin(), lastOut.end(), step > 0 ? -kNone : h - 1 + kNone);
    int y = step > 0 ? 0 : h - 1;
    for (size_t i = 0; i < count; ++i) {
      // `rows` rises (its last entries may repeat); the sweep up takes it from the end.
      size_t at = step > 0 ? i : count - 1 - i;
      int row = rows[at];
      for (; y != row + step; y += step) {
        const uint8_t* seed = &inside[static_cast<size_t>(y) * width];
        for (size_t x = 0; x < width; ++x) {
          lastIn[x] = seed[x] ? y : lastIn[x];
          lastOut[x] = seed[x] ? lastOut[x] : y;
        }
      }
      int* in = &nearIn[at * width];
      int* out = &nearOut[at * width];
      for (size_t x = 0; x < width; ++x) {
        in[x] = std::min(in[x], std::abs(row - lastIn[x]));
        out[x] = std::min(out[x], std::abs(row - lastOut[x]));
      }
    }
  }
  toInside.resize(count * width);
  toOutside.resize(count * width);
  for (size_t i = 0; i < count * width; ++i) {
    toInside[i] = nearIn[i] >= kNone ? kFar : static_cast<float>(nearIn[i] * nearIn[i]);
    toOutside[i] = nearOut[i] >= kNone ? kFar : static_cast<float>(nearOut[i] * nearOut[i]);
  }
  std::vector<float> d(width), z(width + 1);
  std::vector<int> v(width);
  for (std::vector<float>* grid : {&toInside, &toOutside})
    for (size_t at = 0; at < count; ++at) {
      float* row = &(*grid)[at * width];
      Transform1D(row, w, d.data(), v.data(), z.data());
      std::copy(d.begin(), d.end(), row);
    }
}

}  // namespace

std::vector<uint8_t> FieldFromCoverage(const uint8_t* coverage, int w, int h, int factor, int padding,
                                       float distanceScale, int* outWidth, int* outHeight) {
  // The coverage is padded so that the field reaches `padding` output pixels past the outline.
  int pad = padding * factor;
  int W = w + 2 * pad, H = h + 2 * pad;
  std::vector<uint8_t> inside(static_cast<size_t>(W) * static_cast<size_t>(H), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      inside[static_cast<size_t>((y + pad) * W + x + pad)] = coverage[y * w + x] >= 128 ? 1 : 0;
  int ow = (W + factor - 1) / factor, oh = (H + factor - 1) / factor;
  // Only the rows that are sampled down are needed.
  std::vector<int> rows;
  for (int y = 0; y < oh; ++y) rows.push_back(std::min(H - 1, y * factor + factor / 2));
  std::vector<float> toInside, toOutside;
  Distances(inside, W, H, rows, toInside, toOutside);
  std::vector<uint8_t> field(static_cast<size_t>(ow) * static_cast<size_t>(oh));
  for (int y = 0; y < oh; ++y)
    for (int x = 0; x < ow; ++x) {
      int sx = std::min(W - 1, x * factor + factor / 2), sy = rows[static_cast<size_t>(y)];
      size_t i = static_cast<size_t>(y * W + sx);
      // Positive inside; half a fine pixel puts the edge between pixels.
      float signedDistance = (inside[static_cast<size_t>(sy * W + sx)] ? std::sqrt(toOutside[i]) - 0.5f
                                                                       : 0.5f - std::sqrt(toInside[i])) /
                             static_cast<float>(factor);
      float value = 128 + signedDistance * distanceScale;
      field[static_cast<size_t>(y * ow + x)] = static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
    }
  *outWidth = ow;
  *outHeight = oh;
  return field;
}

}  // namespace engine
