#pragma once
// A material: how a mesh renderer shades its mesh. Colours are linear 0..1 with alpha; texture offset and
// scale act on the mesh's texture coordinates (uv * scale + offset). Named vector parameters are free for
// game code and for the water kind ("_WaveSpeed": uv scroll per second in x, y).
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/texture.h"
#include "platform/scene/asset.h"

namespace tg {

class Fields;

enum class MaterialKind : int {
    Unlit,        // colour x texture x vertex colour, no lighting, fogged
    Lit,          // plus ambient, the directional light and point/spot lights
    Transparent,  // lit, alpha-blended, drawn after opaque objects, far to near
    Water,        // transparent with a scrolling texture
};

struct MaterialParameter {
    std::string name;
    Vector4 value;
    void fields(Fields& f);
};

struct Material {
    MaterialKind kind = MaterialKind::Lit;
    Color color = Color::white();
    Asset<Texture> mainTexture;   // none: plain colour
    Vector2 mainTextureOffset{0, 0};
    Vector2 mainTextureScale{1, 1};
    std::vector<MaterialParameter> parameters;

    void fields(Fields& f);
    bool transparent() const { return kind == MaterialKind::Transparent || kind == MaterialKind::Water; }
    // Named parameters; reading a missing one gives (0, 0, 0, 0).
    Vector4 GetVector(const std::string& name) const;
    void SetVector(const std::string& name, Vector4 value);
    bool HasProperty(const std::string& name) const;
};

}  // namespace tg
