/*
 * Passes a material's members to Fields and keeps its named parameters in a plain vector, searched
 * from the front by exact name, so the first match wins.
 */
#include "platform/render/material.h"

#include "platform/scene/fields.h"

namespace tg {

void MaterialParameter::fields(Fields& f) {
    f("name", name);
    f("value", value);
}

void Material::fields(Fields& f) {
    f.Enum("kind", kind, {"unlit", "lit", "transparent", "water"});
    f("color", color);
    f("mainTexture", mainTexture);
    f("mainTextureOffset", mainTextureOffset);
    f("mainTextureScale", mainTextureScale);
    f("parameters", parameters);
}

Vector4 Material::GetVector(const std::string& name) const {
    for (auto& p : parameters)
        if (p.name == name) return p.value;
    // A parameter stored as zero reads the same; HasProperty tells the two apart.
    return {};
}

void Material::SetVector(const std::string& name, Vector4 value) {
    for (auto& p : parameters)
        if (p.name == name) {
            p.value = value;
            return;
        }
    // Reached only when no entry has this name, so SetVector adds no duplicates.
    parameters.push_back({name, value});
}

bool Material::HasProperty(const std::string& name) const {
    for (auto& p : parameters)
        if (p.name == name) return true;
    return false;
}

}  // namespace tg
