/*
 * Turns a JSON description into a Mesh, stopping at the first mistake it checks for with a message
 * in `error`. Without "parts" it is one primitive, recoloured if a colour is given; with "parts"
 * each one is built as a separate Mesh and merged through Mesh::Append in list order. ReadVec3 and
 * ReadPrimitive test a value's type before converting it, because get throws on a mismatch.
 */
#include "platform/render/mesh_recipe.h"

#include "platform/render/texture_recipes.h"

namespace tg {
namespace {

// A lone number fills all three axes: 2 reads as (2, 2, 2). `out` is written only once the whole
// value has passed.
bool ReadVec3(const nlohmann::json& j, Vector3& out) {
    if (j.is_number()) {
        float s = j.get<float>();
        out = {s, s, s};
        return true;
    }
    if (!j.is_array() || j.size() != 3) return false;
    for (auto& v : j)
        if (!v.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return true;
}

bool ReadPrimitive(const nlohmann::json& j, const std::string& where, Mesh& out, std::string& error) {
    auto p = j.find("primitive");
    Primitive kind;
    // The order of the tests matters: the end iterator must be ruled out before is_string, and a
    // non-string before get.
    if (p == j.end() || !p->is_string() || !PrimitiveFromName(p->get<std::string>(), kind)) {
        error = where + "needs \"primitive\": box, sphere, capsule, cylinder, cone or plane";
        return false;
    }
    int segments = 16;
    if (auto s = j.find("segments"); s != j.end()) {
        // Only JSON integers pass; 16.0 is a float to nlohmann-json and is refused.
        if (!s->is_number_integer() || s->get<int>() < 3 || s->get<int>() > 256) {
            error = where + "\"segments\" must be a whole number from 3 to 256";
            return false;
        }
        segments = s->get<int>();
    }
    out = MakePrimitive(kind, segments);
    return true;
}

}  // namespace

std::shared_ptr<Mesh> MakeMeshFromJson(const nlohmann::json& j, std::string& error) {
    if (!j.is_object()) {
        error = "a mesh is an object with \"primitive\" or \"parts\"";
        return nullptr;
    }
    auto mesh = std::make_shared<Mesh>();
    if (!j.contains("parts")) {
        if (!ReadPrimitive(j, "a mesh ", *mesh, error)) return nullptr;
        if (j.contains("color")) {
            Color c;
            if (!ReadColorField(j, "color", Color::white(), c, error)) return nullptr;
            // The builder's vertices are white, so replacing the colour gives what Append's
            // multiplication gives for a part.
            for (auto& v : mesh->vertices) v.color = c;
        }
        return mesh;
    }
    const auto& parts = j["parts"];
    if (!parts.is_array() || parts.empty()) {
        error = "\"parts\" must be a non-empty list";
        return nullptr;
    }
    // A starting size, not a limit: a box takes 24 vertices, a 16-segment sphere 9 rings of 17, or
    // 153.
    mesh->vertices.reserve(parts.size() * 64);
    for (size_t i = 0; i < parts.size(); ++i) {
        const auto& part = parts[i];
        std::string where = "part " + std::to_string(i) + " ";
        if (!part.is_object()) {
            error = where + "is not an object";
            return nullptr;
        }
        Mesh piece;
        if (!ReadPrimitive(part, where, piece, error)) return nullptr;
        Vector3 pos, rot, scale = Vector3::one();
        struct V {
            const char* key;
            Vector3* out;
        };
        // Each entry points at one of the locals above, so a missing key leaves that local at its
        // starting value, which for scale is one.
        for (V v : {V{"position", &pos}, V{"rotation", &rot}, V{"scale", &scale}}) {
            auto it = part.find(v.key);
            if (it != part.end() && !ReadVec3(*it, *v.out)) {
                error = where + "\"" + v.key + "\" must be [x, y, z]" + (v.out == &scale ? " or a number" : "");
                return nullptr;
            }
        }
        Color tint;
        if (!ReadColorField(part, "color", Color::white(), tint, error)) {
            error = where + error;
            return nullptr;
        }
        // A scale such as [-1, 1, 1] mirrors the part; Append sees the negative determinant and
        // turns the triangles back.
        mesh->Append(piece, Matrix4::TRS(pos, Quaternion::Euler(rot), scale), tint);
    }
    // Append does not carry names over, so the merged mesh takes its own here.
    mesh->name = j.value("name", std::string("model"));
    return mesh;
}

}  // namespace tg
