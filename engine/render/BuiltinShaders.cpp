/*
 * Supplies the GLSL text for lit surfaces, depth-only drawing, the sky, particles and the final
 * copy to the screen. Each vertex body pairs with the fragment body of the same name, and their in
 * and out variables must match. Vertex inputs share fixed locations across the programs: 0
 * position, 1 normal, 2 texture coordinates, 3 colour, the same slots Mesh fills. The sky and
 * present passes read no vertex data and build their triangle from gl_VertexID.
 */
#include "engine/render/BuiltinShaders.h"

namespace Engine {

// Normals go through a matrix of their own, because uModel would tilt them under uneven scaling;
// the fragment stage normalises them after interpolation. uUvTransform holds scale in xy and
// offset in zw: a coordinate of 0.5 with scale 2 and offset 0.25 becomes 1.25.
const char* const BuiltinShaders::kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uUvTransform;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = mat3(uNormalMatrix) * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// Shadow dims only the direct light and highlight; ambient, rim and emission stay. With strength
// 0.6, a fully blocked point keeps 0.4 of the direct light, and points outside the map's sides
// count as lit. Diffuse is 0.2 / 1.2, about 0.17, at a right angle to the light and reaches 0 at a
// facing of -0.2. Smoothness sets the highlight's exponent from 2^3 = 8 to 2^8 = 256; 0.4 gives
// 32. An unlit surface skips all this, yet still takes fog when uFogColor.a is on. With a fog
// range of 10 to 50, a point 30 away is half fogged.
const char* const BuiltinShaders::kLitFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uEmission;
uniform float uUnlit;
uniform float uSpecular;
uniform float uSmoothness;
uniform vec3 uLightDirection; // towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform vec4 uFogColor;       // a = 1 when fog is on for this surface
uniform vec2 uFogRange;
uniform highp sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;
uniform float uShadowStrength; // 0 when the surface takes no shadow
uniform vec2 uShadowTexel;

float Shadow(vec3 normal, float facing) {
    if (uShadowStrength <= 0.0)
        return 1.0;
    // Pushing the lookup out along the normal keeps lit faces free of self-shadow acne.
    vec4 projected = uShadowMatrix * vec4(vWorldPosition + normal * 0.02, 1.0);
    vec3 coord = projected.xyz / projected.w;
    if (coord.x <= 0.0 || coord.x >= 1.0 || coord.y <= 0.0 || coord.y >= 1.0)
        return 1.0;
    coord.z = min(coord.z, 1.0) - 0.0015 * (2.0 - facing);
    // Four filtered lookups half a texel apart: each compares 2 × 2 texels, together a soft 3 × 3.
    float lit = 0.0;
    lit += texture(uShadowMap, vec3(coord.xy + vec2(-0.5, -0.5) * uShadowTexel, coord.z));
    lit += texture(uShadowMap, vec3(coord.xy + vec2(0.5, -0.5) * uShadowTexel, coord.z));
    lit += texture(uShadowMap, vec3(coord.xy + vec2(-0.5, 0.5) * uShadowTexel, coord.z));
    lit += texture(uShadowMap, vec3(coord.xy + vec2(0.5, 0.5) * uShadowTexel, coord.z));
    return mix(1.0, lit * 0.25, uShadowStrength);
}

void main() {
    vec4 base = uColor * vColor * texture(uTexture, vUv);
    vec3 color;
    if (uUnlit > 0.5) {
        color = base.rgb + uEmission;
    } else {
        vec3 normal = normalize(vNormal);
        if (!gl_FrontFacing)
            normal = -normal;
        vec3 toLight = normalize(uLightDirection);
        vec3 toCamera = normalize(uCameraPosition - vWorldPosition);
        float facing = dot(normal, toLight);
        // Wrapped Lambert: light bends a little past the terminator, so forms read soft.
        float diffuse = max((facing + 0.2) / 1.2, 0.0);
        float shadow = Shadow(normal, max(facing, 0.0));
        vec3 halfway = normalize(toLight + toCamera);
        float power = exp2(mix(3.0, 8.0, uSmoothness));
        float highlight = pow(max(dot(normal, halfway), 0.0), power) * uSpecular * smoothstep(0.0, 0.2, facing);
        vec3 ambient = mix(uAmbientGround, uAmbientSky, normal.y * 0.5 + 0.5);
        float rim = pow(1.0 - max(dot(normal, toCamera), 0.0), 4.0) * 0.3;
        color = base.rgb * (ambient + uLightColor * diffuse * shadow + uAmbientSky * rim) +
                uLightColor * highlight * shadow + uEmission;
    }
    if (uFogColor.a > 0.5) {
        float distanceToCamera = length(uCameraPosition - vWorldPosition);
        float clear = clamp((uFogRange.y - distanceToCamera) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
        color = mix(uFogColor.rgb, color, clear);
    }
    fragColor = vec4(color, base.a);
}
)";

// Needs positions alone, so it draws the same vertex arrays as the lit program while ignoring the
// other attributes.
const char* const BuiltinShaders::kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// Empty on purpose: depth is written without any help from the fragment stage, and there is no
// colour to output.
const char* const BuiltinShaders::kDepthFragment = R"(
void main() {
}
)";

// One triangle over the whole screen; each pixel looks up its view ray.
const char* const BuiltinShaders::kPresentVertex = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Alpha is forced to 1, so whatever blending left in the scene's alpha channel does not reach the
// screen.
const char* const BuiltinShaders::kPresentFragment = R"(
in vec2 vUv;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uScene;
void main() {
    fragColor = vec4(texture(uScene, vUv).rgb, 1.0);
}
)";

// Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), one triangle that covers the screen.
// Each corner is taken back to the far plane in world space, where the division by w is needed to
// undo the perspective. The depth written is mid-range, not the far plane's, so a depth test would
// not by itself put the sky behind the scene.
const char* const BuiltinShaders::kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vFarPoint;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    vFarPoint = far.xyz / far.w;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// The height is the sine of the angle above the horizon. Below it the square root makes the bottom
// colour come in fast: at -0.25 the mix is already half. uSunSize is an angle in radians: the disc
// is full within 0.8 of it and fades out at its edge, with a wide glow around it; 0 turns off
// both. uSunDirection must have length 1, since its dot product is compared with cosines.
const char* const BuiltinShaders::kSkyFragment = R"(
in vec3 vFarPoint;
layout(location = 0) out vec4 fragColor;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uExponent;
uniform vec3 uSunDirection; // towards the sun
uniform vec3 uSunColor;
uniform float uSunSize;
void main() {
    vec3 direction = normalize(vFarPoint - uCameraPosition);
    float height = direction.y;
    vec3 color = height >= 0.0 ? mix(uHorizon, uTop, pow(height, uExponent))
                               : mix(uHorizon, uBottom, pow(-height, 0.5));
    if (uSunSize > 0.0) {
        float toSun = max(dot(direction, uSunDirection), 0.0);
        float disc = smoothstep(cos(uSunSize), cos(uSunSize * 0.8), toSun);
        color += uSunColor * (disc + pow(toSun, 24.0) * 0.25);
    }
    fragColor = vec4(color, 1.0);
}
)";

// Positions arrive in world space already, so there is no model matrix. Location 1 is left out
// because particles have no normal.
const char* const BuiltinShaders::kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorldPosition;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorldPosition = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// For round particles the quad's coordinates are moved to run from -1 to 1 around the centre:
// alpha is full up to a radius of 0.55 and gone at 1, which hides the corners at about 1.41. Fog
// tints the colour but leaves alpha alone.
const char* const BuiltinShaders::kParticleFragment = R"(
in vec3 vWorldPosition;
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
uniform float uRound;
uniform vec3 uCameraPosition;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
void main() {
    float alpha = vColor.a;
    if (uRound > 0.5)
        alpha *= 1.0 - smoothstep(0.55, 1.0, length(vUv * 2.0 - 1.0));
    vec3 color = vColor.rgb;
    if (uFogColor.a > 0.5) {
        float clear = clamp((uFogRange.y - length(uCameraPosition - vWorldPosition)) /
                                max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
        color = mix(uFogColor.rgb, color, clear);
    }
    fragColor = vec4(color, alpha);
}
)";

} // namespace Engine
