/*
 * Builds a ground height grid from an image or from layered noise, scatters trees on it and
 * answers height and normal queries. Generate drives it all: it repairs the fields, fills a grid,
 * stores it through SetHeights, which also refreshes the collider, and then places the trees,
 * which need the new heights. TerrainCollider holds no heights of its own and describes its shape
 * from the Terrain on the same object. Queries use the object's position but not its rotation or
 * scale. Enabled terrains of all engines share one static list, filtered by engine on look-up.
 */
#include "platform/physics/terrain.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace tg {

TG_REGISTER_COMPONENT(Terrain, "Terrain");
TG_REGISTER_COMPONENT(TerrainCollider, "TerrainCollider");

namespace {

// Also the key by which PlaceTrees finds the previous holder, so both uses must keep the same
// name.
constexpr const char* kTreeHolder = "Terrain Trees";

// Unsigned arithmetic wraps, so negative lattice coordinates are fine and the same input gives the
// same hash on each run.
uint32_t Hash(int x, int z, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(z) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// Keeps 24 bits, which a float holds exactly, and divides by 2^24 - 1, so both 0 and 1 can occur.
float Lattice(int x, int z, uint32_t seed) { return static_cast<float>(Hash(x, z, seed) & 0xffffffu) / 16777215.0f; }

// Smooth value noise in [0, 1].
float ValueNoise(float x, float z, uint32_t seed) {
    // floor rather than a plain cast, which would round -0.5 to 0 and leave a negative fraction.
    int x0 = static_cast<int>(std::floor(x)), z0 = static_cast<int>(std::floor(z));
    float fx = x - x0, fz = z - z0;
    // Smoothstep flattens the slope to zero at lattice points, so neighbouring cells join without
    // a crease: 0.25 becomes 0.0625 * 2.5 = 0.15625.
    fx = fx * fx * (3 - 2 * fx);
    fz = fz * fz * (3 - 2 * fz);
    float a = Lattice(x0, z0, seed), b = Lattice(x0 + 1, z0, seed);
    float c = Lattice(x0, z0 + 1, seed), d = Lattice(x0 + 1, z0 + 1, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fz;
}

// A small generator of its own, so trees do not depend on (or disturb) the engine's random sequence.
struct TreeRandom {
    uint64_t s;
    // Uses the top 24 bits, since the low bits of such a generator repeat quickly. Dividing by
    // 2^24 keeps the result below 1.
    float Next() {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<float>((s >> 40) & 0xffffffu) / 16777216.0f;
    }
};

}  // namespace

// Only the recipe is listed; heights, trees and version are results that Generate rebuilds from
// it.
void Terrain::fields(Fields& f) {
    f("sizeX", sizeX);
    f("sizeZ", sizeZ);
    f("heightScale", heightScale);
    f("resolution", resolution);
    f("seed", seed);
    f("octaves", octaves);
    f("featureSize", featureSize);
    f("heightImage", heightImage);
    f("treeDensity", treeDensity);
    f("treeSeed", treeSeed);
    f("treeHeightMin", treeHeightMin);
    f("treeHeightMax", treeHeightMax);
    f("treeRadius", treeRadius);
    f("generateTrees", generateTrees);
}

namespace {
bool SaneSize(float v) { return std::isfinite(v) && v > 0.0f && v <= Terrain::kMaxSize; }
bool SaneHeight(float v) { return std::isfinite(v) && std::abs(v) <= Terrain::kMaxHeightScale; }
bool SaneResolution(int r) { return r >= Terrain::kMinResolution && r <= Terrain::kMaxResolution; }
std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}
// Density is per 10,000 square metres: 50 on 200 x 200 m gives 4 * 50 = 200 trees. Doubles keep
// large products accurate.
double TreeCount(float density, float sx, float sz) { return static_cast<double>(density) * sx * sz / 10000.0; }
}  // namespace

// Only reports and changes nothing; KeepFieldsSane does the repair. The resolution is ignored when
// an image is named, and the tree cap is tested only when both sizes are usable, as the count
// depends on them.
void Terrain::CheckFields(std::vector<std::pair<std::string, std::string>>& problems) const {
    const std::string size = " must be above 0 and at most " + Num(kMaxSize) + " (metres)";
    if (!SaneSize(sizeX)) problems.push_back({"sizeX", "sizeX " + Num(sizeX) + size});
    if (!SaneSize(sizeZ)) problems.push_back({"sizeZ", "sizeZ " + Num(sizeZ) + size});
    if (!SaneHeight(heightScale))
        problems.push_back({"heightScale", "heightScale " + Num(heightScale) + " must be within +-" +
                                               Num(kMaxHeightScale) + " (metres)"});
    if (heightImage.empty() && !SaneResolution(resolution))
        problems.push_back({"resolution", "resolution " + std::to_string(resolution) + " must be " +
                                              std::to_string(kMinResolution) + " to " +
                                              std::to_string(kMaxResolution) + " (129 is used)"});
    if (!std::isfinite(treeDensity) || treeDensity < 0.0f)
        problems.push_back({"treeDensity", "treeDensity " + Num(treeDensity) + " must be 0 or more"});
    else if (SaneSize(sizeX) && SaneSize(sizeZ) && generateTrees && TreeCount(treeDensity, sizeX, sizeZ) > kMaxTrees)
        problems.push_back({"treeDensity", "treeDensity " + Num(treeDensity) + " makes more than " +
                                               std::to_string(kMaxTrees) + " trees"});
}

void Terrain::KeepFieldsSane() {
    // Copies for the comparison at the end. A field that was NaN differs from any value, so its
    // replacement is logged too.
    const float x = sizeX, z = sizeZ, h = heightScale, d = treeDensity;
    const int r = resolution;
    // The lower bound of 1 applies only to rejected sizes: -5 becomes 1, while 0.5 is valid and
    // stays.
    auto size = [](float v) { return std::isfinite(v) ? std::clamp(v, 1.0f, kMaxSize) : 200.0f; };
    if (!SaneSize(sizeX)) sizeX = size(sizeX);
    if (!SaneSize(sizeZ)) sizeZ = size(sizeZ);
    if (!SaneHeight(heightScale))
        heightScale = std::isfinite(heightScale) ? std::clamp(heightScale, -kMaxHeightScale, kMaxHeightScale) : 10.0f;
    if (!SaneResolution(resolution)) resolution = 129;
    if (!std::isfinite(treeDensity) || treeDensity < 0.0f) treeDensity = 0.0f;
    // Comes after the sizes are repaired, because the cap depends on them: 1000 x 1000 m is 100
    // hectares, so density is limited to 1000.
    if (TreeCount(treeDensity, sizeX, sizeZ) > kMaxTrees)
        treeDensity = static_cast<float>(kMaxTrees * 10000.0 / (static_cast<double>(sizeX) * sizeZ));
    if (x != sizeX || z != sizeZ || h != heightScale || r != resolution || d != treeDensity)
        Log("Terrain on '" + name() + "': out-of-range fields replaced by usable values");
}

void Terrain::Awake() {
    // The collider has to exist before Generate, so that SetHeights finds it and refreshes it.
    if (!GetComponent<TerrainCollider>()) gameObject()->AddComponent<TerrainCollider>();
    Generate();
}

// A bad image does not leave the terrain empty: h stays empty, the noise branch fills it, and only
// the return value and the log show the failure.
bool Terrain::Generate() {
    KeepFieldsSane();
    std::vector<float> h;
    int rx = 0, rz = 0;
    bool ok = true;
    if (!heightImage.empty()) {
        std::filesystem::path file = std::filesystem::path(engine().info().contentDir) / heightImage;
        int w = 0, ht = 0, n = 0;
        // The last argument asks for one channel, so colour images arrive as grey with values from
        // 0 to 65535.
        stbi_us* px = stbi_load_16(file.string().c_str(), &w, &ht, &n, 1);
        if (!px || w < 2 || ht < 2) {
            Log("Terrain on '" + name() + "': cannot read height image " + file.string() +
                (px ? " (smaller than 2x2)" : std::string(" (") + stbi_failure_reason() + ")"));
            ok = false;
        } else {
            rx = w;
            rz = ht;
            h.resize(static_cast<size_t>(w) * ht);
            // Image rows run top to bottom; the grid's z runs away from the viewer, so the top row is far z.
            for (int z = 0; z < ht; ++z)
                for (int x = 0; x < w; ++x)
                    h[static_cast<size_t>(z) * w + x] =
                        px[static_cast<size_t>(ht - 1 - z) * w + x] / 65535.0f * heightScale;
        }
        if (px) stbi_image_free(px);
    }
    if (h.empty()) {
        rx = rz = std::clamp(resolution, 2, 4097);
        h.resize(static_cast<size_t>(rx) * rz);
        int oct = std::clamp(octaves, 1, 12);
        float feature = std::max(featureSize, 1e-3f);
        float norm = 0, amp = 1;
        // The sum of all octave amplitudes, 1.875 for four octaves. Dividing by it keeps the noise
        // within 0 to 1 before scaling.
        for (int o = 0; o < oct; ++o, amp *= 0.5f) norm += amp;
        for (int z = 0; z < rz; ++z)
            for (int x = 0; x < rx; ++x) {
                // Noise is sampled in metres, so a different resolution changes the detail but not
                // where the hills are. The last sample lies exactly on the far edge.
                float wx = sizeX * x / (rx - 1), wz = sizeZ * z / (rz - 1);
                float sum = 0, a = 1, freq = 1.0f / feature;
                for (int o = 0; o < oct; ++o, a *= 0.5f, freq *= 2.0f)
                    sum += a * ValueNoise(wx * freq, wz * freq, static_cast<uint32_t>(seed) + 977u * o);
                h[static_cast<size_t>(z) * rx + x] = sum / norm * heightScale;
            }
    }
    SetHeights(rx, rz, std::move(h));
    PlaceTrees();
    return ok;
}

void Terrain::SetHeights(int resX, int resZ, std::vector<float> hs) {
    // A rejected grid leaves the old heights and version untouched. Two samples per side are the
    // least that form a cell, and they also guarantee that minmax_element has something to point
    // at.
    if (resX < 2 || resZ < 2 || hs.size() != static_cast<size_t>(resX) * resZ) {
        Log("Terrain on '" + name() + "': height grid does not match its resolution");
        return;
    }
    heights_ = std::move(hs);
    resX_ = resX;
    resZ_ = resZ;
    auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
    minH_ = *lo;
    maxH_ = *hi;
    // Raised before Refresh, because the collider's shape carries this number.
    ++version_;
    // Bullet reads the heights in place: rebuild its shape before anything queries the old ones.
    if (auto* c = GetComponent<TerrainCollider>()) c->Refresh();
}

void Terrain::PlaceTrees() {
    trees_.clear();
    if (Transform* old = transform()->Find(kTreeHolder)) {
        // Detached first, so the old holder is no longer a child of the terrain when a new one of
        // the same name is made. This runs even when trees are switched off, which clears earlier
        // ones.
        old->SetParent(nullptr);
        engine().Destroy(old->gameObject());
    }
    if (!generateTrees || treeDensity <= 0.0f) return;
    // Capped again because the limited density was rounded to float and may land slightly above
    // the limit.
    int count = static_cast<int>(std::min<double>(TreeCount(treeDensity, sizeX, sizeZ), kMaxTrees));
    TreeRandom rnd{static_cast<uint64_t>(treeSeed) * 2654435761ull + 1};
    GameObject* holder = engine().CreateGameObject(kTreeHolder, transform());
    holder->SetTag("scene");
    holder->SetLayer(gameObject()->layer());
    Vector3 origin = transform()->position();
    for (int i = 0; i < count; ++i) {
        TreeInstance t;
        // Each tree takes three draws in a fixed order: x, z, height. Reordering them would move
        // the whole forest, while raising only the density keeps the earlier trees and adds more
        // after them.
        float x = rnd.Next() * sizeX, z = rnd.Next() * sizeZ;
        t.height = treeHeightMin + (treeHeightMax - treeHeightMin) * rnd.Next();
        t.radius = treeRadius;
        t.position = {origin.x + x, 0, origin.z + z};
        t.position.y = SampleHeight(t.position);
        trees_.push_back(t);
        GameObject* tree = engine().CreateGameObject("Tree", holder->transform());
        tree->SetTag("scene");
        tree->SetLayer(gameObject()->layer());
        tree->transform()->SetPosition(t.position);
        auto* cap = tree->AddComponent<CapsuleCollider>();
        cap->radius = t.radius;
        // A capsule cannot be shorter than its two end caps. The tree list keeps the unadjusted
        // height.
        cap->height = std::max(t.height, 2.0f * t.radius);
        // Lifts the centre by half the height so that the capsule stands on the ground point
        // instead of being half buried.
        cap->center = {0, cap->height * 0.5f, 0};
    }
}

float Terrain::SampleHeight(Vector3 p) const {
    // Without a grid yet, the object's own height stands in for the ground.
    if (resX_ < 2) return transform()->position().y;
    Vector3 o = transform()->position();
    float gx = std::clamp((p.x - o.x) / sizeX, 0.0f, 1.0f) * (resX_ - 1);
    float gz = std::clamp((p.z - o.z) / sizeZ, 0.0f, 1.0f) * (resZ_ - 1);
    // The far edge belongs to the last cell: with 129 samples over 200 m, an offset of 200 gives
    // gx = 128, so x = 127 and fx = 1. Without the limit, HeightAt would read past the grid.
    int x = std::min(static_cast<int>(gx), resX_ - 2), z = std::min(static_cast<int>(gz), resZ_ - 2);
    float fx = gx - x, fz = gz - z;
    float h00 = HeightAt(x, z), h10 = HeightAt(x + 1, z), h01 = HeightAt(x, z + 1), h11 = HeightAt(x + 1, z + 1);
    // The same two triangles per cell as the collider: split along (x+1, z)-(x, z+1).
    float h = fx + fz <= 1.0f ? h00 + (h10 - h00) * fx + (h01 - h00) * fz
                              : h11 + (h01 - h11) * (1.0f - fx) + (h10 - h11) * (1.0f - fz);
    return o.y + h;
}

Vector3 Terrain::NormalAt(Vector3 p) const {
    // Half the larger cell spacing; the inner limits avoid dividing by zero before a grid exists.
    float e = std::max(sizeX / std::max(resX_ - 1, 1), sizeZ / std::max(resZ_ - 1, 1)) * 0.5f;
    float hl = SampleHeight(p - Vector3{e, 0, 0}), hr = SampleHeight(p + Vector3{e, 0, 0});
    float hd = SampleHeight(p - Vector3{0, 0, e}), hu = SampleHeight(p + Vector3{0, 0, e});
    // Ground rising towards +x tilts the normal to -x: with e = 1, heights -1 and 1 give (-2, 2,
    // 0), a 45 degree slope. At the border one sample is clamped, so the slope comes out flatter.
    return Vector3{hl - hr, 2 * e, hd - hu}.normalized();
}

// The indices must lie inside the grid, as HeightAt does not check them.
Vector3 Terrain::GridPoint(int ix, int iz) const {
    Vector3 o = transform()->position();
    return {o.x + sizeX * ix / std::max(resX_ - 1, 1), o.y + HeightAt(ix, iz), o.z + sizeZ * iz / std::max(resZ_ - 1, 1)};
}

const Terrain* TerrainCollider::terrain() const { return GetComponent<Terrain>(); }

ColliderShape TerrainCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Heightfield;
    s.terrain = terrain();
    if (s.terrain) {
        // Bullet centres a heightfield on its bounds; ours has its corner at the object.
        s.center = {s.terrain->sizeX * 0.5f, (s.terrain->minHeight() + std::max(s.terrain->maxHeight(), s.terrain->minHeight() + 1e-3f)) * 0.5f,
                    s.terrain->sizeZ * 0.5f};
        s.version = s.terrain->version();
    }
    return s;
}

void Terrain::OnEnable() { live_.push_back(this); }

// Without this, Live and FirstLive would go on handing out a terrain that is disabled or already
// gone.
void Terrain::OnDisable() { std::erase(live_, this); }

// Picks the terrain of this engine that was enabled earliest, since OnEnable appends to the list.
Terrain* Terrain::FirstLive(const Engine& engine) {
    for (Terrain* t : live_)
        if (&t->engine() == &engine) return t;
    return nullptr;
}

std::vector<Terrain*> Terrain::Live(const Engine& engine) {
    std::vector<Terrain*> out;
    for (Terrain* t : live_)
        if (&t->engine() == &engine) out.push_back(t);
    return out;
}

}  // namespace tg
