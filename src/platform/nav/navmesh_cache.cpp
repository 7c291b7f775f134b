/*
 * Turns static geometry and build settings into a 64-bit key, and stores and finds navmesh tiles
 * under file names made from that key. Writing puts a 16-byte trailer (length, then checksum)
 * behind the tile; reading verifies the trailer and strips it, so callers only see the tile. A
 * shipped file is found by scanning its folder for a name ending in the key, while the user's file
 * has a path that follows from the key alone.
 */
#include "platform/nav/navmesh_cache.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/core/file_bytes.h"
#include "platform/core/log.h"

namespace tg {
namespace {

constexpr const char* kExtension = ".navmesh";

uint64_t Fnv(uint64_t h, const unsigned char* p, size_t n) {
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

uint64_t Checksum(const NavTile& t) { return Fnv(1469598103934665603ull, t.data(), t.size()); }

}  // namespace

// Folds the bit pattern of each setting into the geometry hash, one 32-bit word per step. The
// order of v is part of the key: reordering it or adding a setting changes the keys, and files
// written under the old ones are no longer found.
uint64_t NavMeshKey(const StaticGeometry& g, const NavSettings& s) {
    uint64_t h = g.Hash();
    const float v[5] = {s.agentRadius, s.agentHeight, s.maxClimb, s.maxSlope, s.cellSize};
    for (float f : v) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
    }
    return h;
}

std::string NavMeshKeyText(uint64_t key) {
    // Sixteen digits and the terminating zero. Leading zeros are kept, so key 255 gives
    // "00000000000000ff"; RemoveOldNavMeshCache recognises files by that fixed length.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(key));
    return text;
}

std::optional<NavTile> ReadNavMeshFile(const std::filesystem::path& file) {
    NavTile raw;
    if (!ReadFileBytes(file, raw)) return std::nullopt;
    uint64_t size = 0, sum = 0;
    // The trailer is read from the end: in a 116-byte file the tile is bytes 0 to 99, the length
    // sits at 100 and the checksum at 108, both in the machine's own byte order.
    if (raw.size() >= 16) {
        std::memcpy(&size, raw.data() + raw.size() - 16, 8);
        std::memcpy(&sum, raw.data() + raw.size() - 8, 8);
    }
    // The short-file test has to come first, because the unsigned size minus 16 would wrap. A file
    // of exactly 16 bytes with length 0 can pass and gives an empty tile, which is a result and
    // not nullopt.
    if (raw.size() < 16 || size != raw.size() - 16) {
        Log("Navigation: the navmesh cache " + file.string() + " is damaged; building it again");
        return std::nullopt;
    }
    raw.resize(size);
    if (sum != Checksum(raw)) {
        Log("Navigation: the navmesh cache " + file.string() + " is damaged; building it again");
        return std::nullopt;
    }
    return raw;
}

bool WriteNavMeshFile(const std::filesystem::path& file, const NavTile& tile, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // A name of its own per writer: two games (or a game and `make navmeshes`) may write the same key at once.
    static std::atomic<unsigned> serial{0};
    std::filesystem::path tmp = file;
    tmp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        const uint64_t size = tile.size(), sum = Checksum(tile);
        out.write(reinterpret_cast<const char*>(tile.data()), static_cast<std::streamsize>(tile.size()));
        out.write(reinterpret_cast<const char*>(&size), 8);
        out.write(reinterpret_cast<const char*>(&sum), 8);
        // Closed before the test, so that a failure to flush buffered bytes counts as a failed
        // write too.
        out.close();
        if (!out) {
            // ec still holds the outcome of create_directories, so a folder that could not be made
            // is named as the cause.
            error = ec ? ec.message() : "cannot write " + tmp.string();
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    std::filesystem::rename(tmp, file, ec);  // whole file or none: a crash mid-write leaves no torn cache
    if (ec) {
        error = ec.message();
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

std::filesystem::path ShippedNavMeshDir(const std::string& contentDir) {
    return std::filesystem::path(contentDir) / "navmesh";
}

std::string ShippedNavMeshName(const std::string& sceneStem, uint64_t key) {
    return sceneStem + "." + NavMeshKeyText(key) + kExtension;
}

std::filesystem::path FindShippedNavMesh(const std::string& contentDir, uint64_t key) {
    if (contentDir.empty()) return {};
    const std::string tail = "." + NavMeshKeyText(key) + kExtension;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(ShippedNavMeshDir(contentDir), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The strict size comparison demands something before the dot, so a bare "<key>.navmesh"
        // does not count as shipped.
        if (name.size() > tail.size() && name.ends_with(tail)) return it->path();
    }
    return {};
}

std::filesystem::path UserNavMeshFile(const std::string& cacheDir, uint64_t key) {
    if (cacheDir.empty()) return {};
    return std::filesystem::path(cacheDir) / "navmesh" / (NavMeshKeyText(key) + kExtension);
}

// The names it deletes have the same form as those of UserNavMeshFile, so dataDir must not be the
// cache folder in use.
void RemoveOldNavMeshCache(const std::string& dataDir) {
    if (dataDir.empty()) return;
    const std::filesystem::path dir = std::filesystem::path(dataDir) / "navmesh";
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return;
    std::vector<std::filesystem::path> old;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // 24 characters in all: the first one that is not a lowercase hex digit must be the
        // extension's dot at index 16.
        const bool ours = name.size() == 16 + std::strlen(kExtension) && name.ends_with(kExtension) &&
                          name.find_first_not_of("0123456789abcdef") == 16;
        if (ours) old.push_back(it->path());
    }
    // Deleted only after the scan, so the folder does not change under the iterator.
    for (const auto& file : old) std::filesystem::remove(file, ec);
    if (std::filesystem::is_empty(dir, ec) && !ec) std::filesystem::remove(dir, ec);
}

}  // namespace tg
