/*
 * Opens a regular file at its end, takes the position there as its size, then reads everything
 * from the start in one call.
 */
#include "platform/core/file_bytes.h"

#include <fstream>

namespace tg {

bool ReadFileBytes(const std::filesystem::path& file, std::vector<unsigned char>& out) {
    out.clear();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;  // a folder opens, but sizes as anything
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    out.resize(static_cast<size_t>(size));
    in.seekg(0);
    // An empty file succeeds without a read; a short read fails.
    if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) {
        out.clear();
        return false;
    }
    return true;
}

}  // namespace tg
