#include "platform/render/gl_shaders.h"

#include <string>

#include "platform/core/log.h"

namespace tg {

// Lighting and fog are worked out per vertex: llvmpipe pays for every fragment instruction and for every
// value passed from vertex to fragment. So the mesh shaders come in variants chosen by VARIANT (defined
// before compiling, see gl_shaders.h): 0 textured, 1 ground detail, 2 water, 3 untextured; each passes
// only what it uses. The untextured one works out its whole colour, fog included, per vertex and passes
// that alone: most of the screen (ground, trees, animals) is drawn with it. The ground detail one passes
// its fogged colour with the detail's strength in alpha, so a pixel pays one texture read and a multiply.
const char* const kMeshVertexShader = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform mat4 uViewProj;
uniform vec3 uCamPos;
uniform int uLit;
uniform vec3 uAmbient;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform int uLightCount;
uniform vec4 uLightPos[4];    // xyz position, w range
uniform vec4 uLightColor[4];  // rgb colour x intensity
uniform vec4 uLightSpot[4];   // xyz direction, w cos of half angle (-2: point light)
uniform vec4 uUV;             // scale xy, offset zw
uniform vec4 uFog;            // mode (0 off, 1 linear, 2 exponential), start, end, density
uniform vec4 uSway;           // metres at the top (0: still), time, weights from uv (1) or height (0)
uniform vec3 uRim;            // rim light colour (0: none)
uniform float uDetail;        // metres over which the detail texture fades out (0: none)
#if VARIANT == 1 || VARIANT == 3
uniform vec4 uColor;
uniform vec3 uFogColor;
#endif
out vec4 vColor;
#if VARIANT != 3
out vec2 vUV;
#endif
#if VARIANT == 0 || VARIANT == 2
out float vFog;
#endif
#if VARIANT == 2
out vec2 vShore;
#endif
void main() {
    vec4 wp = uModel * vec4(aPos, 1.0);
    if (uSway.x > 0.0) {
        // Tops lean downwind and bob; every plant has its own phase, so a field never moves as one.
        float w = uSway.z > 0.5 ? aUV.y : clamp(aPos.y * 0.5, 0.0, 1.0);
        float ph = (uSway.z > 0.5 ? aUV.x : 0.0) + wp.x * 0.11 + wp.z * 0.07;
        float s = sin(uSway.y * 1.7 + ph) * 0.7 + sin(uSway.y * 3.1 + ph * 1.7) * 0.3;
        wp.xz += vec2(0.93, 0.37) * (uSway.x * w * (s + 0.6));
    }
    gl_Position = uViewProj * wp;
    vec3 light = vec3(1.0);
    if (uLit != 0) {
        vec3 n = normalize(uNormalMat * aNormal);
        light = uAmbient + uSunColor * max(dot(n, -uSunDir), 0.0);
        for (int i = 0; i < uLightCount; ++i) {
            vec3 d = uLightPos[i].xyz - wp.xyz;
            float dist = length(d);
            vec3 l = d / max(dist, 1e-4);
            float att = clamp(1.0 - dist / max(uLightPos[i].w, 1e-4), 0.0, 1.0);
            att *= att;
            if (uLightSpot[i].w > -1.5) {
                float c = dot(-l, uLightSpot[i].xyz);
                att *= smoothstep(uLightSpot[i].w, mix(uLightSpot[i].w, 1.0, 0.25), c);
            }
            light += uLightColor[i].rgb * max(dot(n, l), 0.0) * att;
        }
        if (uRim.r + uRim.g + uRim.b > 0.0) {
            float r = 1.0 - max(dot(n, normalize(uCamPos - wp.xyz)), 0.0);
            light += uRim * (r * r * r);
        }
    }
    vColor = aColor * vec4(light, 1.0);
    float dist = length(wp.xyz - uCamPos);
#if VARIANT != 3
    vec2 uv = aUV * uUV.xy + uUV.zw;
    vUV = vec2(uv.x, 1.0 - uv.y);  // textures keep their top row first
#endif
#if VARIANT == 2
    vShore = aUV * 2.0 - 1.0;  // -1..1 across a water surface
#endif
    float fog = 1.0;
    if (uFog.x > 0.5 && uFog.x < 1.5) fog = clamp((uFog.z - dist) / max(uFog.z - uFog.y, 1e-4), 0.0, 1.0);
    else if (uFog.x > 1.5) fog = exp(-uFog.w * dist);
#if VARIANT == 3
    vec4 c = vColor * uColor;
    vColor = vec4(mix(uFogColor, c.rgb, fog), c.a);
#elif VARIANT == 1
    // The detail scales the unfogged colour, so in fog it moves the fogged one by that share of it.
    vec3 c = vColor.rgb * uColor.rgb;
    vec3 fogged = mix(uFogColor, c, fog);
    float detail = clamp(1.0 - dist / max(uDetail, 1e-3), 0.0, 1.0);
    vColor = vec4(fogged, detail * fog * (c.r + c.g + c.b) / max(fogged.r + fogged.g + fogged.b, 1e-3));
#else
    vFog = fog;
#endif
}
)";

const char* const kMeshFragmentShader = R"(
in vec4 vColor;
#if VARIANT == 3
out vec4 oColor;
void main() { oColor = vColor; }
#elif VARIANT == 1
in vec2 vUV;
uniform sampler2D uTex;
out vec4 oColor;
void main() {
    // Detail: grey about one half, so it brightens and darkens the ground near the camera.
    oColor = vec4(vColor.rgb * (1.0 + vColor.a * (2.0 * texture(uTex, vUV).r - 1.0)), 1.0);
}
#else
in vec2 vUV;
in float vFog;
#if VARIANT == 2
in vec2 vShore;
#endif
uniform sampler2D uTex;
uniform int uTextured;  // variant 0: 0 plain colour (sampling is the costliest step on a software renderer), 1 textured
uniform vec4 uColor;
uniform vec3 uFogColor;
uniform vec3 uGlint;  // the sun's colour on water
out vec4 oColor;
void main() {
    vec4 c = vColor * uColor;
#if VARIANT == 0
    if (uTextured != 0) c *= texture(uTex, vUV);
#else
    {
        vec4 t = texture(uTex, vUV);
        float t2 = texture(uTex, vUV.yx * 1.37 + vec2(0.31, 0.17)).r;
        c *= t;
        // Where the two ripple layers crest together the sun glints.
        c.rgb += uGlint * smoothstep(0.8, 0.95, t.r * t2);
        c.a *= smoothstep(1.0, 0.75, length(vShore));
    }
#endif
    oColor = vec4(mix(uFogColor, c.rgb, vFog), c.a);
}
#endif
)";

// The sky's gradient is worked out per vertex of a screen-covering grid: per pixel it would cost a
// software renderer a square root and a normalise on half the screen.
const char* const kSkyVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPos;
uniform vec3 uForward;
uniform vec3 uRight;  // scaled by the half-width of the view at distance 1
uniform vec3 uUp;     // scaled by the half-height
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uTowardSun;
uniform vec3 uSunGlow;  // the sun's colour times how much of it shows (0 under cloud cover)
out vec3 vColor;
void main() {
    vec3 d = normalize(uForward + aPos.x * uRight + aPos.y * uUp);
    float y = d.y;
    vColor = y >= 0.0 ? mix(uHorizon, uZenith, sqrt(y)) : mix(uHorizon, uGround, min(1.0, -y * 6.0));
    // A wide warm haze round the sun, strongest low over the horizon.
    float s = max(dot(d, uTowardSun), 0.0);
    vColor += uSunGlow * (0.22 * s * s * s * s + 0.35 * pow(s, 24.0)) * (1.0 - 0.5 * max(y, 0.0));
    gl_Position = vec4(aPos, 1.0, 1.0);  // on the far plane, behind everything drawn
}
)";

const char* const kSkyFragmentShader = R"(#version 330 core
in vec3 vColor;
out vec4 oColor;
void main() { oColor = vec4(vColor, 1.0); }
)";

const char* const kGuiVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* const kGuiFragmentShader = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = texture(uTex, vUV) * vColor; }
)";

// GUI quads of plain colour (and gradients cut into bands of it, gui_bands.h): no texture read.
const char* const kGuiPlainFragmentShader = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; }
)";

// The render scale's picture stretched over the window: one triangle past the corners, nothing but a
// smooth texture read per pixel.
const char* const kStretchVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPos;
out vec2 vUV;
void main() {
    vUV = aPos * 0.5 + 0.5;
    gl_Position = vec4(aPos, 0.0, 1.0);
}
)";

const char* const kStretchFragmentShader = R"(#version 330 core
in vec2 vUV;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = texture(uTex, vUV); }
)";

namespace {
GLuint Compile(GLenum kind, const char* src, const char* what) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        Log(std::string("render: the ") + what + " shader does not compile: " + buf);
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

std::string MeshShaderSource(const char* body, int variant) {
    return "#version 330 core\n#define VARIANT " + std::to_string(variant) + "\n" + body;
}

GLuint BuildProgram(const char* vertex, const char* fragment, const char* what) {
    GLuint v = Compile(GL_VERTEX_SHADER, vertex, what), f = Compile(GL_FRAGMENT_SHADER, fragment, what);
    if (!v || !f) return 0;
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        glGetProgramInfoLog(p, sizeof buf, nullptr, buf);
        Log(std::string("render: the ") + what + " shaders do not link: " + buf);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace tg
