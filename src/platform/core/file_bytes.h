#pragma once
// A whole file's bytes in one read (reading through stream iterators goes a byte at a time: a font file
// took milliseconds of the launch).
#include <filesystem>
#include <vector>

namespace tg {

// false (and `out` empty) when it is no regular file or cannot be read.
bool ReadFileBytes(const std::filesystem::path& file, std::vector<unsigned char>& out);

}  // namespace tg
