#include "platform/render/gl/ShaderSources.h"

namespace sw::platform::gl {

// Colours are linear; the framebuffer holds sRGB-like values, so outputs are gamma-encoded and
// pictures (stored encoded) decoded before they are mixed.
//
// The lit shader comes in two programs. Compiled with PLAIN defined, it draws the meshes with no
// emission and no sweep band, which are nearly all of them, without a pow per pixel: the colour
// is then colour * picture^2.2 * light, and encoding a product is the product of the encoded
// factors, so it is colour^(1/2.2) (once per vertex) * picture (decoding and encoding cancel) *
// light^(1/2.2), where the light is the ambient plus the sun's colour times the diffuse term, a
// smooth function of that one number that a quartic (uPlainLight, fitted by LightGammaCurve)
// follows to within a hundredth of an 8-bit step for the game's light (a light it cannot follow
// keeps every mesh on the full program). A software rasteriser spends a quarter of a frame on the
// pow calls this saves.

const std::string_view LIT_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
layout(location = 9) in vec4 iUvTransform;
layout(location = 10) in vec4 iSweep;
layout(location = 11) in vec4 iSweepColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
flat out vec4 vColor;
#ifdef PLAIN
flat out vec3 vEncodedColor;
#endif
flat out vec3 vEmission;
out float vSweepAt;
flat out vec4 vSweep;
flat out vec4 vSweepColor;
void main() {
    // For a rotation times a scale, the inverse transpose is the matrix with each axis divided by
    // its squared length: no per-vertex inverse.
    mat3 axes = mat3(iModel);
    vec3 squared = vec3(dot(axes[0], axes[0]), dot(axes[1], axes[1]), dot(axes[2], axes[2]));
    vNormal = axes * (aNormal / max(squared, vec3(1e-12)));
    vUv = aUv * iUvTransform.xy + iUvTransform.zw;
    vColor = iColor;
#ifdef PLAIN
    vEncodedColor = pow(max(iColor.rgb, vec3(0.0)), vec3(1.0 / 2.2));
#endif
    vEmission = iEmission.rgb;
    // Where the vertex lies across the surface along the sweep's direction (degrees), shifted
    // by the sweep's offset: the band is lit between the two edges of this coordinate.
    float turn = radians(iSweep.w);
    vSweepAt = dot(aUv - vec2(0.5), vec2(cos(turn), sin(turn))) + 0.5 - iSweep.z;
    vSweep = iSweep;
    vSweepColor = iSweepColor;
    gl_Position = uViewProjection * (iModel * vec4(aPosition, 1.0));
}
)";

const std::string_view LIT_FRAGMENT = R"(
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
flat in vec3 vEmission;
in float vSweepAt;
flat in vec4 vSweep;
flat in vec4 vSweepColor;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
layout(location = 0) out vec4 fragColor;
#ifdef PLAIN
flat in vec3 vEncodedColor;
// (uAmbient + uLightColor * d)^(1/2.2) for d in [0, 1], as the coefficients of d^0 to d^4.
uniform vec3 uPlainLight[5];
#endif
void main() {
#ifdef WHITE
    vec4 texel = vec4(1.0);
#else
    vec4 texel = texture(uTexture, vUv);
#endif
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, -uLightDirection), 0.0);
#ifdef PLAIN
    vec3 light = uPlainLight[0] + diffuse * (uPlainLight[1] + diffuse * (uPlainLight[2] +
                 diffuse * (uPlainLight[3] + diffuse * uPlainLight[4])));
    fragColor = vec4(vEncodedColor * texel.rgb * light, vColor.a * texel.a);
#else
    vec4 base = vColor * vec4(pow(texel.rgb, vec3(2.2)), texel.a);
    vec3 rgb = base.rgb * (uAmbient + uLightColor * diffuse) + vEmission;
    // A sweep colour's alpha of 0 (no sweep) leaves the surface as it is.
    float lo = min(vSweep.x, vSweep.y);
    float hi = max(vSweep.x, vSweep.y);
    float soft = max(fwidth(vSweepAt), 1e-4);
    float band = smoothstep(lo - soft, lo + soft, vSweepAt) * (1.0 - smoothstep(hi - soft, hi + soft, vSweepAt));
    band *= step(1e-4, hi - lo) * vSweepColor.a;
    rgb += vSweepColor.rgb * band;
    fragColor = vec4(pow(max(rgb, vec3(0.0)), vec3(1.0 / 2.2)), max(base.a, band));
#endif
}
)";

// Each kind of quad is a program of its own (QUAD_KIND and QUAD_TRAITS go in front of both
// stages), so a pixel runs only its kind's code: a software rasteriser runs every side of a
// branch. The kinds whose colour is colour 0 throughout encode it once per vertex instead of once
// per pixel.

const std::string_view QUAD_TRAITS = R"(
#if QUAD_KIND == 1 || QUAD_KIND == 4 || QUAD_KIND == 7 || QUAD_KIND == 8 || QUAD_KIND > 8
#define ONE_COLOUR
#endif
)";

const std::string_view QUAD_VERTEX = R"(
#ifdef ONE_COLOUR
flat out vec3 vEncodedC0;
#endif
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iShape;
layout(location = 8) in vec4 iParams0;
layout(location = 9) in vec4 iParams1;
layout(location = 10) in vec4 iExtra;
layout(location = 11) in vec4 iColor0;
layout(location = 12) in vec4 iColor1;
layout(location = 13) in vec4 iColor2;
uniform mat4 uViewProjection;
out vec2 vLocal;
out vec2 vQuadUv;
out vec2 vUv;
flat out vec4 vShape;
flat out vec4 vP0;
flat out vec4 vP1;
flat out vec4 vExtra;
flat out vec4 vC0;
flat out vec4 vC1;
flat out vec4 vC2;
void main() {
    vQuadUv = aUv;
    vLocal = (aUv - 0.5) * iShape.yz;
    vUv = mix(iExtra.xy, iExtra.zw, aUv);
    vShape = iShape;
    vP0 = iParams0;
    vP1 = iParams1;
    vExtra = iExtra;
    vC0 = iColor0;
    vC1 = iColor1;
    vC2 = iColor2;
#ifdef ONE_COLOUR
    vEncodedC0 = pow(max(iColor0.rgb, vec3(0.0)), vec3(1.0 / 2.2));
#endif
    gl_Position = uViewProjection * (iModel * vec4(aPosition.xy, 0.0, 1.0));
}
)";

const std::string_view QUAD_FRAGMENT = R"(
#ifdef ONE_COLOUR
flat in vec3 vEncodedC0;
#endif
in vec2 vLocal;
in vec2 vQuadUv;
in vec2 vUv;
flat in vec4 vShape;
flat in vec4 vP0;
flat in vec4 vP1;
flat in vec4 vExtra;
flat in vec4 vC0;
flat in vec4 vC1;
flat in vec4 vC2;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;

const float PI = 3.14159265;
const float TAU = 6.2831853;

float Coverage(float d, float softness) {
    float w = max(fwidth(d), 1e-5) * softness;
    return clamp(0.5 - d / w, 0.0, 1.0);
}

float SdRoundBox(vec2 p, vec2 halfSize, float r) {
    r = clamp(r, 0.0, min(halfSize.x, halfSize.y));
    vec2 q = abs(p) - halfSize + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

float SdTriangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}

// A polygon of n corners (a star when inset > 0), one corner pointing up before rotation.
float SdStar(vec2 p, float r, float n, float inset, float rotation) {
    float sector = PI / n;
    float a = mod(atan(p.y, p.x) - rotation - PI * 0.5, 2.0 * sector);
    if (a > sector) a = 2.0 * sector - a;
    vec2 q = length(p) * vec2(cos(a), sin(a));
    vec2 corner = vec2(r, 0.0);
    vec2 middle = r * cos(sector) * (1.0 - inset) * vec2(cos(sector), sin(sector));
    vec2 edge = middle - corner;
    vec2 outward = normalize(vec2(edge.y, -edge.x));
    if (dot(outward, corner) < 0.0) outward = -outward;
    return dot(q - corner, outward);
}

// 1 inside a dash, 0 in the gaps, along distance s.
float Dash(float s, vec4 dashes) {
    if (dashes.x < 0.5) return 1.0;
    float period = max(dashes.y + dashes.z, 1e-4);
    float phase = fract(s / period + dashes.w) * period;
    return phase <= dashes.y ? 1.0 : 0.0;
}

vec4 Shaded(float d, float softness) {
    float stroke = vP1.x;
    if (stroke > 0.0) d = abs(d + stroke * 0.5) - stroke * 0.5;
    vec4 fill = vC0;
    if (vP1.z > 0.5) {
        vec2 direction = vec2(cos(vP1.w), sin(vP1.w));
        float t = clamp(dot(vQuadUv - 0.5, direction) + 0.5, 0.0, 1.0);
        fill = mix(vC0, vC1, t);
    }
    float outline = vP1.y;
    if (outline > 0.0) {
        vec4 color = mix(vC2, fill, Coverage(d, softness));
        return vec4(color.rgb, color.a * Coverage(d - outline, softness));
    }
    return vec4(fill.rgb, fill.a * Coverage(d, softness));
}

void main() {
    float softness = max(vShape.w, 0.05);
    vec2 p = vLocal;
    vec4 color = vC0;
#if QUAD_KIND == 0
    int fill = int(vP0.x + 0.5);
    float amount = vP0.y;
    if (fill == 1 && vQuadUv.x > amount) discard;
    if (fill == 2 && vQuadUv.y > amount) discard;
    if (fill == 3) {
        vec2 c = vQuadUv - 0.5;
        float a = atan(c.x, c.y);
        if (a < 0.0) a += TAU;
        if (a > amount * TAU) discard;
    }
    vec4 texel = texture(uTexture, vUv);
    color = vC0 * vec4(pow(texel.rgb, vec3(2.2)), texel.a);
#elif QUAD_KIND == 1
    color = vec4(vC0.rgb, vC0.a * texture(uTexture, vUv).r);
#elif QUAD_KIND == 2
    color = Shaded(SdRoundBox(p, vP0.xy, vP0.z), softness);
#elif QUAD_KIND == 3
    float radius = length(p);
    float d = max(radius - vP0.x, vP0.y - radius);
    color = Shaded(d, softness);
    float span = vP0.w - vP0.z;
    float along = mod(atan(p.y, p.x) - vP0.z, TAU);
    if (span < TAU - 1e-4 && along > span) color.a = 0.0;
    color.a *= Dash(along * (vP0.x + vP0.y) * 0.5, vExtra);
#elif QUAD_KIND == 4
    float d = abs(p.y) - vP0.y * 0.5;
    color.a *= Coverage(d, softness) * Dash(p.x + vP0.x * 0.5, vExtra);
#elif QUAD_KIND == 5
    float rounding = clamp(vExtra.x, 0.0, vP0.x);
    float d = SdStar(p, vP0.x - rounding, max(vP0.y, 3.0), clamp(vP0.z, 0.0, 1.0), vP0.w) - rounding;
    color = Shaded(d, softness);
#elif QUAD_KIND == 6
    vec2 body = vP0.xy;
    float tip = vP0.w;
    float bottom = vExtra.y - body.y;
    float d = SdRoundBox(p - vec2(0.0, vExtra.y), body, vP0.z);
    if (tip > 0.0) {
        float tipX = vExtra.x;
        float t = SdTriangle(p, vec2(tipX - tip, bottom + 0.5 * tip), vec2(tipX + tip, bottom + 0.5 * tip),
                             vec2(tipX, bottom - tip));
        d = min(d, t);
    }
    color = Shaded(d, softness);
#elif QUAD_KIND == 7
    float t = length(p) / max(vP0.x, 1e-4);
    color.a *= 1.0 - smoothstep(0.25, 1.0, t);
#elif QUAD_KIND == 8
    color.a *= smoothstep(0.35, 1.0, length(vQuadUv - 0.5) * 1.4142);
#endif
    if (color.a <= 0.002) discard;
#ifdef ONE_COLOUR
    fragColor = vec4(vEncodedC0, color.a);
#else
    fragColor = vec4(pow(max(color.rgb, vec3(0.0)), vec3(1.0 / 2.2)), color.a);
#endif
}
)";

}  // namespace sw::platform::gl
