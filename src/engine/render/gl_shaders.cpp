/*
 * Holds the GLSL ES sources of the drawing programs: lit shapes, a constant-colour shadow pass,
 * two skies, the edge filter, the final copy, lines and quads. Stages pair up by the names of
 * their outs and ins, and attribute locations must agree with the vertex layouts set up in C++.
 * The lit sources change with defines given at compile time: LIGHT_PATH must be the same in both
 * stages, since it moves the step to linear colour from the fragment to the vertex stage, and
 * without it SHADOW_REACH must be defined. The sky sources call skyColor, so they compile only
 * together with kSkyColor.
 */
#include <cstddef>

#include "engine/render/gl_backend_private.h"

namespace engine::gl {

// Size and edge radius stay separate: with half 0.5 and radius 0.1, a vertex of corner 1 and
// offset 1 lands at 0.4 + 0.1 = 0.5, and a larger half moves the edge out without thickening it.
// Where the radius exceeds the half size, the first term stops at 0 and the radius alone sets the
// extent. Normals are divided by the radius, as unequal radii stretch the rounding; the floor of
// 1e-3 avoids dividing by zero on sharp edges. The model matrix must carry no scale, because its
// upper 3 × 3 part turns the normals as it is.
const char* const kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aCorner;
layout(location = 1) in vec3 aOffset;
layout(location = 2) in vec3 aNormal;
layout(location = 3) in vec2 aUv;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iHalf;
layout(location = 9) in vec4 iRadius;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iParams;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
// The same over a shape: flat, so that nothing is worked out across its triangles for them.
flat out vec4 vColor;
flat out vec4 vParams;
out vec4 vLight;
// The light path draws a shape in two parts with two programs, where the second part's depths
// must meet the first's exactly.
invariant gl_Position;
void main() {
  vec3 local = aCorner * max(iHalf.xyz - iRadius.xyz, 0.0) + aOffset * iRadius.xyz;
  vec4 world = iModel * vec4(local, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(iModel) * normalize(aNormal / max(iRadius.xyz, vec3(1e-3)));
  vUv = aUv * vec2(iHalf.w, iRadius.w) + iParams.yz;
#ifdef LIGHT_PATH
  // The colour is the same over a shape: made linear here, not on every pixel.
  vColor = vec4(pow(iColor.rgb, vec3(2.2)), iColor.a);
#else
  vColor = iColor;
#endif
  vParams = iParams;
  vLight = uLightViewProjection * world;
  gl_Position = uViewProjection * world;
}
)";

// Points outside the shadow map count as sunlit. The depth bias runs from 1.5 texels facing the
// sun to 4.5 at a right angle to it or beyond, and a SHADOW_REACH of 2 averages 25 taps. Glow up
// to 1 blends towards 1.2 times the unlit colour and any excess is added: 1.5 gives 1.2 + 0.5 =
// 1.7 times. The shoulder then brings 1.0 down to about 0.85. Fog is mixed in after it, so full
// fog shows exactly uFogColor, and the return from linear comes last because lighting and fog are
// summed in linear light.
const char* const kLitFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vParams;
in vec4 vLight;
uniform sampler2DShadow uShadowMap;
uniform sampler2D uTexture;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform float uShadowStrength;
uniform float uShadowSpread;  // between neighbouring taps, in map coordinates
uniform float uShadowTexel;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uEye;
uniform vec3 uFogColor;  // linear, as uShadowColor
uniform vec3 uFog;  // start, end, on
uniform vec3 uFogMode;  // 1 linear, 2 exponential, 3 exponential squared; density
uniform vec3 uShadowColor;
out vec4 fragColor;

vec3 toLinear(vec3 c) { return pow(c, vec3(2.2)); }

// Half a step of noise hides the bands that 8 bits make of slow gradients. A software
// rasteriser pays for the sine on every pixel, so the light path takes a hash of products.
#ifdef LIGHT_PATH
float dither() { return (fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715)))) - 0.5) / 255.0; }
#else
float dither() { return (fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453) - 0.5) / 255.0; }
#endif

// x to the 40th by squaring: a software rasteriser works out every pow as exp2(log2).
float pow40(float x) {
  float x2 = x * x, x4 = x2 * x2, x8 = x4 * x4, x16 = x8 * x8;
  return x16 * x16 * x8;
}

// SHADOW_REACH taps on each side of the middle one, each filtered over 2 × 2 texels. The light
// path takes four on a rotated grid instead: seen along either axis they stand at four even
// steps from one side of the 3 × 3 to the other, so across any edge the penumbra keeps its width
// and ramps in quarters, for four reads.
float sunVisibility(float slope) {
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // The bias grows on slopes that face away from the sun, where acne would show first.
  p.z -= uShadowTexel * (1.5 + 3.0 * slope);
#ifdef LIGHT_PATH
  vec2 d = vec2(uShadowSpread, uShadowSpread / 3.0);
  return (texture(uShadowMap, vec3(p.x - d.x, p.y - d.y, p.z)) + texture(uShadowMap, vec3(p.x + d.y, p.y - d.x, p.z)) +
          texture(uShadowMap, vec3(p.x + d.x, p.y + d.y, p.z)) + texture(uShadowMap, vec3(p.x - d.y, p.y + d.x, p.z))) *
         0.25;
#else
  float sum = 0.0;
  for (int y = -SHADOW_REACH; y <= SHADOW_REACH; ++y)
    for (int x = -SHADOW_REACH; x <= SHADOW_REACH; ++x)
      sum += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowSpread, p.z));
  float side = float(2 * SHADOW_REACH + 1);
  return sum / (side * side);
#endif
}

void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
#if defined(LIGHT_PATH) && !defined(TEXTURED)
  // Most shapes have no picture: the light path's plain program reads none.
  const vec4 texel = vec4(1.0);
  vec3 albedo = vColor.rgb;
#elif defined(LIGHT_PATH)
  vec4 texel = texture(uTexture, vUv);
  vec3 albedo = vColor.rgb * toLinear(texel.rgb);
#else
  vec4 texel = texture(uTexture, vUv);
  vec3 albedo = toLinear(vColor.rgb * texel.rgb);
#endif
  float ndl = dot(n, uToSun);
  float lit = clamp(ndl, 0.0, 1.0);
#ifdef UNSHADOWED
  // No shadow reaches this shape: the light path leaves out the taps.
  const float visible = 1.0;
#else
  float visible = vParams.w > 0.5 ? sunVisibility(1.0 - lit) : 1.0;
  visible = mix(1.0, visible, uShadowStrength);
#endif
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec3 toEye = normalize(uEye - vWorld);
  vec3 halfway = normalize(toEye + uToSun);
  float shine = pow40(max(dot(n, halfway), 0.0)) * 0.12 * lit;
  float facing = 1.0 - max(dot(n, toEye), 0.0);
  float rim = facing * facing * facing * 0.12;
  vec3 shade = uShadowColor * lit * (1.0 - visible);
  vec3 color = albedo * (ambient + uSunColor * lit * visible + shade) + uSunColor * shine * visible + ambient * rim;
  color = mix(color, albedo * 1.2, clamp(vParams.x, 0.0, 1.0)) + albedo * max(vParams.x - 1.0, 0.0);
  // A gentle shoulder keeps bright pastels from clipping to white.
  color = color / (1.0 + 0.18 * color);
  float distance = length(uEye - vWorld);
  // A software rasteriser runs both sides of every branch, so both exponential modes share one exp.
  float thickness = uFogMode.y * distance;
  if (uFogMode.x > 2.5) thickness *= thickness;
  float fog = uFogMode.x > 1.5 ? 1.0 - exp(-thickness) : smoothstep(uFog.x, uFog.y, distance);
  fog *= uFog.z;
  color = mix(color, uFogColor, fog);
  fragColor = vec4(pow(color, vec3(1.0 / 2.2)) + dither(), vColor.a * texel.a);
}
)";

// The colour is a constant because a shadow pass is after depth, which the rasteriser writes
// without help. Nothing here discards or moves depth, so a shape casts its whole outline whatever
// its texture or alpha.
const char* const kShadowFragment = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// One triangle over the whole screen. The ends of each pixel's ray are linear across the screen,
// so they are worked out at the corners and interpolated (exact at w = 1).
const char* const kSkyVertex = R"(#version 300 es
uniform mat4 uInverseViewProjection;
out vec2 vNdc;
out vec4 vNear;
out vec4 vFar;
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
  vNdc = p;
  vNear = uInverseViewProjection * vec4(p, -1.0, 1.0);
  vFar = uInverseViewProjection * vec4(p, 1.0, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The sky's colour for a ray and the height on the screen, shared by both ways of drawing it.
const char* const kSkyColor = R"(precision highp float;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform float uOrthographic;
vec3 skyColor(vec3 dir, float screenY) {
  // A side view looks level: the screen's height stands in for the elevation there.
  float elevation = mix(dir.y, screenY * 0.55 + 0.1, uOrthographic);
  // Curves with no kink at the horizon, so the gradient shows no line there; one exp for both.
  bool above = elevation >= 0.0;
  float toward = 1.0 - exp(elevation * (above ? -4.5 : 8.0));
  vec3 color = mix(uHorizon, above ? uTop : uBottom, toward);
  // The sun's glow shows in a perspective view only; its powers by squaring.
  float sun = max(dot(dir, uToSun), 0.0) * (1.0 - uOrthographic);
  float s2 = sun * sun, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s32 = s16 * s16;
  float s64 = s32 * s32, s128 = s64 * s64, s256 = s128 * s128;
  return color + uSunColor * (s8 * 0.08 + s256 * s32 * s8 * s4 * 0.25);
}
)";

// Vertices 0, 1 and 2 of its vertex stage fall on (-1, -1), (3, -1) and (-1, 3), which covers the
// screen without a vertex buffer. The division by w waits until here because only the undivided
// ends run linearly across the screen. With z equal to w the sky lies on the far plane, so a depth
// test has to accept equality with a cleared depth of 1. Unlike the lit shader there is no step
// back from linear: the sky's uniforms are taken as display colours.
const char* const kSkyFragment = R"(#version 300 es
in vec2 vNdc;
in vec4 vNear;
in vec4 vFar;
out vec4 fragColor;
float dither() { return (fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453) - 0.5) / 255.0; }
void main() {
  vec3 dir = normalize(vFar.xyz / vFar.w - vNear.xyz / vNear.w);
  fragColor = vec4(skyColor(dir, vNdc.y) + dither(), 1.0);
}
)";

// The light path's sky: its colour worked out at the corners of a grid over the screen and
// blended between them, which a gradient this smooth shows no sign of; each pixel only adds
// the dither, a hash of products.
const char* const kSkyGridVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
uniform mat4 uInverseViewProjection;
out vec3 vColor;
void main() {
  vec4 near = uInverseViewProjection * vec4(aPosition, -1.0, 1.0);
  vec4 far = uInverseViewProjection * vec4(aPosition, 1.0, 1.0);
  vColor = skyColor(normalize(far.xyz / far.w - near.xyz / near.w), aPosition.y);
  gl_Position = vec4(aPosition, 1.0, 1.0);
}
)";

// The noise stays within half a step of 8 bits either way and has to be added here, since noise at
// the grid's corners would be smeared across the cells. This source states no float precision of
// its own and takes it from kSkyColor.
const char* const kSkyGridFragment = R"(#version 300 es
in vec3 vColor;
out vec4 fragColor;
float dither() { return (fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715)))) - 0.5) / 255.0; }
void main() { fragColor = vec4(vColor + dither(), 1.0); }
)";

// The edge filter's pieces of the screen, in normalised device coordinates.
const char* const kEdgeVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
void main() { gl_Position = vec4(aPosition, 0.0, 1.0); }
)";

// The edge filter of the light path: where the colour changes across a few pixels, the pixel
// is blended along the edge, which smooths what one sample a pixel leaves jagged. Edges are
// found and followed in the colour that changes most around the pixel, so an edge between two
// colours of one brightness is smoothed too. Flat areas keep their pixel and cost five
// whole-texel reads.
const char* const kEdgeFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uScene;
uniform vec2 uTexel;
out vec4 fragColor;
vec3 at(ivec2 p, ivec2 last) { return texelFetch(uScene, clamp(p, ivec2(0), last), 0).rgb; }
void main() {
  ivec2 p = ivec2(gl_FragCoord.xy);
  ivec2 last = textureSize(uScene, 0) - 1;
  vec4 middle = texelFetch(uScene, p, 0);
  vec3 nw = at(p + ivec2(-1, 1), last), ne = at(p + ivec2(1, 1), last);
  vec3 sw = at(p + ivec2(-1, -1), last), se = at(p + ivec2(1, -1), last);
  vec3 lowest = min(middle.rgb, min(min(nw, ne), min(sw, se)));
  vec3 highest = max(middle.rgb, max(max(nw, ne), max(sw, se)));
  vec3 range = highest - lowest;
  float contrast = max(range.r, max(range.g, range.b));
  if (contrast < max(0.05, 0.125 * max(highest.r, max(highest.g, highest.b)))) {
    fragColor = middle;
    return;
  }
  vec3 weight = range / (range.r + range.g + range.b);
  float lnw = dot(nw, weight), lne = dot(ne, weight), lsw = dot(sw, weight), lse = dot(se, weight);
  float low = dot(lowest, weight), high = dot(highest, weight);
  vec2 uv = gl_FragCoord.xy * uTexel;
  vec2 along = vec2((lsw + lse) - (lnw + lne), (lnw + lsw) - (lne + lse));
  float reduce = max((lnw + lne + lsw + lse) * 0.03125, 1.0 / 128.0);
  along = clamp(along / (min(abs(along.x), abs(along.y)) + reduce), -8.0, 8.0) * uTexel;
  vec3 near = 0.5 * (texture(uScene, uv - along / 6.0).rgb + texture(uScene, uv + along / 6.0).rgb);
  vec3 far = 0.5 * near + 0.25 * (texture(uScene, uv - along * 0.5).rgb + texture(uScene, uv + along * 0.5).rgb);
  float lf = dot(far, weight);
  fragColor = vec4(lf < low || lf > high ? near : far, middle.a);
}
)";

// The light path shows its picture by drawing it into the window with this one-read copy: a
// software rasteriser blits with programs of its own that it builds anew at every start.
const char* const kPresentFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = texelFetch(uScene, ivec2(gl_FragCoord.xy), 0); }
)";

// Positions are in world space already, so there is no model matrix. Each end brings its own
// colour, and a segment whose ends differ shades from one to the other. The two attributes follow
// LineVertex: three floats, then four.
const char* const kLineVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The colour goes out as it came, with no light, fog or change of colour space, so a line shows
// the very colour it was given.
const char* const kLineFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace engine::gl

namespace engine::gl {

// `iRight` and `iUp` already hold half extents, so with corners from -1 to 1 a right of (0.5, 0,
// 0) gives a quad one unit wide around its centre. The same corner picks the texture coordinate:
// -1 takes (u0, v0) and 1 takes (u1, v1), so swapping u0 and u1 mirrors the picture. The facing is
// settled by whoever fills the two vectors; nothing here turns a quad to the camera. Locations 1
// to 5 follow the order of QuadInstance.
const char* const kQuadVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 iCenter;
layout(location = 2) in vec3 iRight;
layout(location = 3) in vec3 iUp;
layout(location = 4) in vec4 iColor;
layout(location = 5) in vec4 iUv;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec2 vUv;
out vec4 vColor;
void main() {
  vCorner = aCorner;
  vUv = mix(iUv.xy, iUv.zw, aCorner * 0.5 + 0.5);
  vColor = iColor;
  gl_Position = uViewProjection * vec4(iCenter + iRight * aCorner.x + iUp * aCorner.y, 1.0);
}
)";

const char* const kQuadFragment = R"(#version 300 es
precision highp float;
in vec2 vCorner;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uMode;
uniform vec4 uOutline;
out vec4 fragColor;
void main() {
  if (uMode == 1) {
    // A soft round puff, a little lighter at its heart.
    float r = length(vCorner);
    float alpha = 1.0 - smoothstep(0.55, 1.0, r);
    vec3 color = mix(vColor.rgb, vec3(1.0), 0.35 * (1.0 - smoothstep(0.0, 0.6, r)));
    fragColor = vec4(color, vColor.a * alpha);
  } else if (uMode == 2) {
    // Glyphs as distances: crisp at any size, with an outline around them.
    float d = texture(uTexture, vUv).r;
    float w = max(fwidth(d) * 0.75, 1e-3);
    float fill = smoothstep(0.5 - w, 0.5 + w, d);
    float edge = smoothstep(0.5 - uOutline.a - w, 0.5 - uOutline.a + w, d);
    vec3 color = mix(uOutline.rgb, vColor.rgb, fill);
    fragColor = vec4(color, vColor.a * edge);
  } else {
    fragColor = texture(uTexture, vUv) * vColor;
  }
  if (fragColor.a < 0.003) discard;
}
)";

}  // namespace engine::gl
