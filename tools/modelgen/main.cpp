// tallgrass_modelgen OUTDIR: writes every model the game ships (content/models/) as glTF binaries. The same
// build writes the same bytes (`make models`; a test holds the checked-in files to it).
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "animal.h"
#include "gltf_writer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    for (const auto& species : modelgen::AllSpecies()) {
        const modelgen::Model model = modelgen::BuildAnimal(species);
        const std::string bytes = modelgen::WriteGlb(model);
        std::ofstream file(out / (species.name + ".glb"), std::ios::binary);
        file.write(bytes.data(), std::streamsize(bytes.size()));
        if (!file) {
            std::fprintf(stderr, "modelgen: cannot write %s\n", (out / (species.name + ".glb")).c_str());
            return 1;
        }
        std::printf("%s.glb: %zu triangles near, %zu far, %zu clips\n", species.name.c_str(),
                    model.meshes[0].triangles(), model.meshes[1].triangles(), model.clips.size());
    }
    return 0;
}
