#pragma once
// Keeping the 3D picture of a still scene. While game time stands (a pause panel, a won or lost board) the
// cameras would draw the same picture every frame: on a software renderer that is most of a core. The
// render system then draws the cameras once into a picture of their own and shows that picture in the
// frames after, the GUI drawn over it as ever, for as long as every input of the cameras' drawing holds
// the value it had when the picture was drawn. SceneInputs is those inputs as one comparable value:
// docs/render.md ("A still scene's kept picture") lists each and why it is enough.
#include <cstdint>

namespace tg {

class Camera;
class Engine;

struct SceneInputs {
    float time = 0;             // game time: sway, water, clouds and rain move by it
    int screenW = 0, screenH = 0;
    float renderScale = 1;
    uint64_t world = 0;         // Transform::WorldEpoch: any object moved, turned or scaled
    uint64_t hierarchy = 0;     // Transform::HierarchyEpoch: a parent changed or an object went
    uint64_t layers = 0;        // GameObject::LayerEpoch
    uint64_t content = 0;       // RenderContentEpoch: a mesh's or texture's data
    // Hashes over every live (enabled, active) component of each kind the cameras read, with its fields:
    uint64_t cameras = 0;       // the set, draw order and every setting
    uint64_t look = 0;          // the scene's RenderSettings as resolved, and its biome
    uint64_t lights = 0;
    uint64_t renderers = 0;     // mesh renderers: meshes, levels of detail, posed copies, material
    uint64_t terrains = 0;      // terrains: which, their versions, layers and the ground stamp
    uint64_t cues = 0;          // blob shadows and rim lights
    uint64_t lines = 0;         // line renderers
    uint64_t particles = 0;     // particle systems and every particle
    bool operator==(const SceneInputs&) const = default;
};

// The inputs as they stand now, for a picture at `renderScale`.
SceneInputs ReadSceneInputs(const Engine& engine, float renderScale);
// A camera drawn by hand: its settings, overlay and place, which its picture is drawn from besides the
// scene's inputs.
uint64_t HandCameraHash(const Camera& camera);
// The name of the first input that differs ("time", "world", "cameras", ...), or nullptr when none does.
const char* FirstDifference(const SceneInputs& a, const SceneInputs& b);

// Whether the kept picture may be shown instead of drawing: only when it was drawn from inputs equal to
// the ones of now, and they did not change while it was being drawn (a mesh built in the drawing).
class StillScene {
public:
    bool CanKeep(const SceneInputs& now) const { return held_ && now == kept_; }
    // The picture was drawn from `before`; `after` is read once it is drawn.
    void Drawn(const SceneInputs& before, const SceneInputs& after) {
        kept_ = before;
        held_ = before == after;
    }
    void Forget() { held_ = false; }  // the picture is gone or was drawn over
    bool holds() const { return held_; }

private:
    SceneInputs kept_;
    bool held_ = false;
};

}  // namespace tg
