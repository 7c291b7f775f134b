#pragma once
// Engine-internal: navmesh cache files, keyed on the static geometry and the build settings.
// Where they live (docs/physics.md): the ones shipped with the content in <content>/navmesh, named
// "<scene stem>.<key>.navmesh" and made by `make navmeshes`; the ones the game builds itself in
// <cache folder>/navmesh/<key>.navmesh.
// A file is the tile followed by its length and a checksum, so a truncated or damaged file is rebuilt
// instead of handed to Detour (which trusts the counts in the tile's header). An empty tile records that the
// geometry gives no navmesh, so that is not tried again.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/nav/nav_system.h"
#include "platform/physics/static_geometry.h"

namespace tg {

using NavTile = std::vector<unsigned char>;

// Changes whenever the geometry or a setting does.
uint64_t NavMeshKey(const StaticGeometry& geometry, const NavSettings& settings);
// The key as 16 hex digits.
std::string NavMeshKeyText(uint64_t key);

// nullopt when there is no file or it is damaged (a damaged one is logged).
std::optional<NavTile> ReadNavMeshFile(const std::filesystem::path& file);
// Whole file or none (a temporary file renamed into place); false with `error` set when it cannot be written.
bool WriteNavMeshFile(const std::filesystem::path& file, const NavTile& tile, std::string& error);

// The shipped caches: <content>/navmesh.
std::filesystem::path ShippedNavMeshDir(const std::string& contentDir);
std::string ShippedNavMeshName(const std::string& sceneStem, uint64_t key);
// The shipped file for `key` (whatever scene it was made for); empty when there is none.
std::filesystem::path FindShippedNavMesh(const std::string& contentDir, uint64_t key);

// The game's own cache file for `key`: <cacheDir>/navmesh/<key>.navmesh; empty without a cache folder.
std::filesystem::path UserNavMeshFile(const std::string& cacheDir, uint64_t key);

// Earlier versions kept their navmeshes in <dataDir>/navmesh: those files (16 hex digits, ".navmesh") go, and
// the folder with them when nothing else is left in it. Anything else there is left alone.
void RemoveOldNavMeshCache(const std::string& dataDir);

}  // namespace tg
