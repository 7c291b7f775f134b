/*
 * Takes a picture request from game code, and later encodes the pixels and writes them to disk.
 * CaptureScreenshot checks the request and hands RenderSystem a callback; when the image arrives,
 * the callback calls WritePng and reports the outcome. The PNG is built wholly in memory first, so
 * an encoding failure touches no file.
 */
#include "platform/app/screenshot.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/app/screen.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace tg {

namespace {

// The encoder may deliver its output in several pieces, so each is added to the end of the string
// behind `context`.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

bool WritePng(const std::string& file, const Image& img, std::string& reason) {
    std::string png;
    // Four bytes a pixel, rows packed without padding: at a width of 1280 the stride is 5120
    // bytes.
    if (img.width <= 0 || img.height <= 0 ||
        !stbi_write_png_to_func(&AppendBytes, &png, img.width, img.height, 4, img.rgba.data(), img.width * 4)) {
        reason = "the picture could not be encoded";
        return false;
    }
    std::error_code ec;
    std::filesystem::path p(file);
    // A bare file name has no parent folder, and `ec` then stays clear. Folders that already exist
    // are no error.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    if (ec) {
        reason = ec.message();
        return false;
    }
    // Written by hand, so a full disk or a refused folder reports its reason.
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) {
        reason = std::strerror(errno);
        return false;
    }
    // fwrite may only fill a buffer; the flush brings out a full disk while its errno can still be
    // read.
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size() && std::fflush(f) == 0;
    // Saved at once because fclose may overwrite errno.
    int saved = errno;
    // fclose stands first in the && so that the file is closed even after a failed write.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        reason = std::strerror(saved ? saved : errno);
        // Only an ordinary file is taken back; a device given as the path (/dev/full) stays as it is.
        if (std::filesystem::is_regular_file(p, ec)) std::filesystem::remove(p, ec);
    }
    return ok;
}

std::string ScreenshotPath(const std::string& dir, const std::string& file) {
    std::filesystem::path p(file);
    return p.is_absolute() ? p.string() : (std::filesystem::path(dir) / p).string();
}

std::string ScreenshotsDir(const Engine& engine) {
    const char* pictures = std::getenv("XDG_PICTURES_DIR");
    // A variable that is set but empty counts as unset.
    if (pictures && *pictures) return (std::filesystem::path(pictures) / "tallgrass").string();
    return (std::filesystem::path(engine.info().dataDir) / "screenshots").string();
}

bool CaptureScreenshot(Engine& engine, const std::string& file, int superSize, ScreenshotWritten written) {
    if (file.empty()) {
        Log("screenshot: no file name");
        return false;
    }
    auto* rs = engine.system<RenderSystem>();
    if (!rs || !rs->hasGpu()) {
        Log("screenshot: no picture to take without a window (" + file + ")");
        return false;
    }
    if (superSize < 1 || superSize > 8) {
        Log("screenshot: size multiplier must be 1..8, not " + std::to_string(superSize));
        return false;
    }
    std::string path = ScreenshotPath(ScreenshotsDir(engine), file);
    // The callback outlives this call, so it owns its copy of the path and the moved-in `written`.
    // The true returned here means the request was taken, not that a file exists.
    return rs->RequestCapture(superSize, [path, written = std::move(written)](const Image& img) {
        std::string reason;
        const bool ok = WritePng(path, img, reason);
        Log(ok ? "screenshot: " + path : "screenshot: cannot write " + path + ": " + reason);
        if (written) written(path, ok ? std::string() : reason);
    });
}

}  // namespace tg
