#pragma once
// A small software canvas for the house adverts' pictures: filled polygons, ellipses and thick strokes with
// anti-aliased edges (4 x 4 samples a pixel), painted into float RGBA or into a coverage mask. Pictures are
// made once, the first time an advert loads, so clarity beats speed here. Platform code only.
#include <memory>
#include <vector>

#include "platform/core/math.h"

namespace tg {

struct Texture;

struct Point {
    float x = 0, y = 0;  // pixels, origin top-left, y down
};
using Polygon = std::vector<Point>;

// Coverage of one shape in 0..1 per pixel; shapes painted into it merge by their maximum.
class Mask {
public:
    Mask(int width, int height);
    int width() const { return w_; }
    int height() const { return h_; }
    float at(int x, int y) const;  // 0 outside the canvas
    void Polygon(const tg::Polygon& p);
    void Ellipse(Point c, float rx, float ry, float degrees = 0.0f);
    void Stroke(Point a, Point b, float width);  // round ends

private:
    friend class Canvas;
    template <class Inside> void Cover(float x0, float y0, float x1, float y1, Inside inside);
    int w_, h_;
    std::vector<float> cover_;
};

class Canvas {
public:
    Canvas(int width, int height);
    int width() const { return w_; }
    int height() const { return h_; }
    Color at(int x, int y) const;
    void Set(int x, int y, Color c);
    // Paints `c` (its alpha times the coverage) over what is there.
    void Blend(int x, int y, Color c, float coverage);
    void Fill(const Mask& m, Color c);
    void Polygon(const tg::Polygon& p, Color c);
    void Ellipse(Point c, float rx, float ry, Color col, float degrees = 0.0f);
    void Stroke(Point a, Point b, float width, Color c);
    // Into an RGBA8 texture (clamped, no repeat).
    std::shared_ptr<Texture> ToTexture(const char* name) const;

private:
    int w_, h_;
    std::vector<Color> px_;
};

}  // namespace tg
