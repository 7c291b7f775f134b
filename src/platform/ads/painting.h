#pragma once
// A small software canvas for the house adverts' pictures: filled polygons, ellipses and thick strokes with
// anti-aliased edges (4 x 4 samples a pixel), painted into float RGBA or into a coverage mask. Pictures are
// made once, the first time an advert loads, so clarity beats speed here. Platform code only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace tg {

struct Texture;

struct Point {
    float x = 0, y = 0;  // pixels, origin top-left, y down
};
using Polygon = std::vector<Point>;

// A shape: which points it holds and the box around it.
struct Shape {
    float x0, y0, x1, y1;
    std::function<bool(float, float)> inside;
    static Shape Of(const Polygon& p);
    static Shape Ellipse(Point c, float rx, float ry, float degrees = 0.0f);
    static Shape Stroke(Point a, Point b, float width);  // round ends
};

// Coverage of shapes in 0..1 per pixel; shapes painted into it merge by their maximum.
class Mask {
public:
    Mask(int width, int height);
    int width() const { return w_; }
    int height() const { return h_; }
    float at(int x, int y) const;  // 0 outside the canvas
    void Add(const Shape& s);
    void Polygon(const tg::Polygon& p) { Add(Shape::Of(p)); }
    void Ellipse(Point c, float rx, float ry, float degrees = 0.0f) { Add(Shape::Ellipse(c, rx, ry, degrees)); }
    void Stroke(Point a, Point b, float width) { Add(Shape::Stroke(a, b, width)); }

private:
    int w_, h_;
    std::vector<float> cover_;
};

class Canvas {
public:
    Canvas(int width, int height);
    int width() const { return w_; }
    int height() const { return h_; }
    Color at(int x, int y) const;  // clamped to the canvas
    void Set(int x, int y, Color c);
    // Paints `c` (its alpha times the coverage) over what is there.
    void Blend(int x, int y, Color c, float coverage);
    void Paint(const Shape& s, Color c);
    void Polygon(const tg::Polygon& p, Color c) { Paint(Shape::Of(p), c); }
    void Ellipse(Point c, float rx, float ry, Color col, float degrees = 0.0f) { Paint(Shape::Ellipse(c, rx, ry, degrees), col); }
    void Stroke(Point a, Point b, float width, Color c) { Paint(Shape::Stroke(a, b, width), c); }
    // Into an RGBA8 texture (clamped, no repeat).
    std::shared_ptr<Texture> ToTexture(const std::string& name) const;

private:
    int w_, h_;
    std::vector<Color> px_;
};

}  // namespace tg
