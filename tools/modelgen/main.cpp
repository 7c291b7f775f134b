// tallgrass_modelgen OUTDIR: writes every model the game ships (content/models/) as glTF binaries. The same
// build writes the same bytes (`make models`; a test holds the checked-in files to it).
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "animal.h"
#include "arms.h"
#include "gltf_writer.h"
#include "props.h"
#include "rifle.h"
#include "rock.h"
#include "tree.h"

// Builds and writes the models one after another and stops at the first that cannot be written,
// leaving the earlier files in place. Returns 0 when all are written, 1 on a failed write and 2 on
// a wrong argument count.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    // With ec passed in, a failure here does not throw; it shows when the first file cannot be
    // opened.
    std::filesystem::create_directories(out, ec);
    auto write = [&](const modelgen::Model& model, const std::string& name) {
        const std::string bytes = modelgen::WriteGlb(model);
        // Binary mode keeps the bytes as they are on platforms that would translate line ends.
        std::ofstream file(out / (name + ".glb"), std::ios::binary);
        file.write(bytes.data(), std::streamsize(bytes.size()));
        // One test covers both steps, as a stream that failed to open stays failed through the
        // write.
        if (!file) std::fprintf(stderr, "modelgen: cannot write %s\n", (out / (name + ".glb")).c_str());
        std::printf("%s.glb:", name.c_str());
        for (const auto& mesh : model.meshes) std::printf(" %s %zu triangles,", mesh.name.c_str(), mesh.triangles());
        std::printf(" %zu clips\n", model.clips.size());
        return bool(file);
    };
    for (const auto& species : modelgen::AllSpecies())
        if (!write(modelgen::BuildAnimal(species), species.name)) return 1;
    if (!write(modelgen::BuildRifles(), "rifles")) return 1;
    if (!write(modelgen::BuildArms(), "arms")) return 1;
    if (!write(modelgen::BuildRocks(), "rocks")) return 1;
    if (!write(modelgen::BuildProps(), "props")) return 1;
    for (const auto& biome : modelgen::AllTreeBiomes())
        if (!write(modelgen::BuildTrees(biome), "trees_" + biome.biome)) return 1;
    return 0;
}
