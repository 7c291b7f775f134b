#include "platform/app/screenshot.h"

#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>

#include "platform/app/screen.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace tg {

bool WritePng(const std::string& file, const Image& img) {
    std::error_code ec;
    std::filesystem::path p(file);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    if (img.width <= 0 || img.height <= 0 ||
        !stbi_write_png(file.c_str(), img.width, img.height, 4, img.rgba.data(), img.width * 4)) {
        Log("screenshot: cannot write " + file);
        return false;
    }
    return true;
}

std::string ScreenshotPath(const std::string& dir, const std::string& file) {
    std::filesystem::path p(file);
    return p.is_absolute() ? p.string() : (std::filesystem::path(dir) / p).string();
}

std::string ScreenshotsDir(const Engine& engine) {
    const char* pictures = std::getenv("XDG_PICTURES_DIR");
    if (pictures && *pictures) return (std::filesystem::path(pictures) / "tallgrass").string();
    return (std::filesystem::path(engine.info().dataDir) / "screenshots").string();
}

bool CaptureScreenshot(Engine& engine, const std::string& file, int superSize) {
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
    return rs->RequestCapture(superSize, [path](const Image& img) {
        if (WritePng(path, img)) Log("screenshot: " + path);
    });
}

}  // namespace tg
