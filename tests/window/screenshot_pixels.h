#pragma once
// Reading a saved screenshot's pixels in window tests.
#include <stb_image.h>

#include <filesystem>
#include <functional>
#include <ostream>

namespace tg::testing {

struct Pixel {
    int r, g, b;
};
inline std::ostream& operator<<(std::ostream& o, Pixel p) {
    return o << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

class Shot {
public:
    explicit Shot(const std::filesystem::path& file) {
        int n = 0;
        data_ = stbi_load(file.c_str(), &w_, &h_, &n, 4);
    }
    ~Shot() {
        if (data_) stbi_image_free(data_);
    }
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;

    bool ok() const { return data_ != nullptr; }
    int width() const { return w_; }
    int height() const { return h_; }
    // x from the left, y from the top.
    Pixel at(int x, int y) const {
        const unsigned char* p = data_ + (static_cast<size_t>(y) * w_ + x) * 4;
        return {p[0], p[1], p[2]};
    }
    // Pixels of the box (x0, y0)-(x1, y1), inclusive, that pass `test`.
    int Count(int x0, int y0, int x1, int y1, const std::function<bool(Pixel)>& test) const {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) n += test(at(x, y));
        return n;
    }

private:
    unsigned char* data_ = nullptr;
    int w_ = 0, h_ = 0;
};

}  // namespace tg::testing
