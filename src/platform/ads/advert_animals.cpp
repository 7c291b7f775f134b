/*
 * Draws six animals as side-view outlines built from ellipses, polygons and thick strokes,
 * measured in body lengths. A kind's name is looked up in kKinds, whose row gives the drawing
 * function and the look: coat, marks and relative length. The caller takes the look from LookOf,
 * turns its length into pixels and passes that to DrawAnimal, which packs it with the ground
 * point, the facing and the two masks into a Pen. Scaling and mirroring happen in the Pen, so the
 * drawing functions describe one right-facing animal.
 */
#include "platform/ads/advert_animals.h"

#include <initializer_list>

namespace tg {
namespace {

// Maps body-length coordinates (x forward, y up) to pixels.
struct Pen {
    Point ground;
    float L;
    bool faceLeft;
    // Both masks belong to the caller; the Pen holds references and lives for one DrawAnimal call.
    Mask& body;
    Mask& marks;

    // Screen y grows downwards, so height is subtracted. With ground (400, 500) and L 200 the
    // point (0.5, 1.0) lands on (500, 300), or on (300, 300) when the animal faces left.
    Point P(float x, float y) const { return {ground.x + (faceLeft ? -x : x) * L, ground.y - y * L}; }
    // Mirroring reverses the sense of a turn, so the sign flips together with x in P; without that
    // a lowered head would tilt upwards on the mirrored animal.
    float Deg(float degrees) const { return faceLeft ? degrees : -degrees; }  // counter-clockwise on screen
    void Oval(float x, float y, float rx, float ry, float degrees = 0, bool mark = false) const {
        (mark ? marks : body).Ellipse(P(x, y), rx * L, ry * L, Deg(degrees));
    }
    void Poly(std::initializer_list<Point> pts, bool mark = false) const {
        Polygon p;
        for (Point q : pts) p.push_back(P(q.x, q.y));
        (mark ? marks : body).Polygon(p);
    }
    // Strokes each pair of neighbouring points separately, so a list of one point draws nothing.
    // `prev` points into the initializer list, which outlives the loop.
    void Line(std::initializer_list<Point> pts, float width, bool mark = false) const {
        const Point* prev = nullptr;
        for (const Point& q : pts) {
            if (prev) (mark ? marks : body).Stroke(P(prev->x, prev->y), P(q.x, q.y), width * L);
            prev = &q;
        }
    }
    // A leg from the hip or shoulder at height `top` to a hoof on the ground, with a bend at the knee.
    void Leg(float x, float top, float width, float bend = 0.02f) const {
        // The hoof goes half as far the other way as the knee. The stag's hind leg, Leg(-0.33,
        // 0.54, 0.085, -0.04), has its knee at (-0.37, 0.243) and its hoof at (-0.31, 0).
        Line({{x, top}, {x + bend, top * 0.45f}, {x - bend * 0.5f, 0.0f}}, width);
    }
};

// The antler tips at 1.61 body lengths set the height. With a length of 0.40 of the picture height
// and the ground at 0.84, they end about 0.20 below the top edge, which limits how much longer the
// stag can get.
void Stag(const Pen& p) {
    p.Oval(0.0f, 0.60f, 0.40f, 0.18f);
    p.Oval(0.24f, 0.60f, 0.19f, 0.20f);
    p.Oval(-0.28f, 0.63f, 0.17f, 0.18f);
    for (float x : {0.30f, 0.21f}) p.Leg(x, 0.52f, 0.07f);
    for (float x : {-0.33f, -0.24f}) p.Leg(x, 0.54f, 0.085f, -0.04f);
    p.Poly({{0.16f, 0.70f}, {0.33f, 0.76f}, {0.52f, 1.00f}, {0.45f, 1.09f}, {0.30f, 0.94f}, {0.14f, 0.78f}});
    p.Oval(0.53f, 1.04f, 0.09f, 0.055f, -25.0f);
    p.Oval(0.61f, 0.99f, 0.055f, 0.038f, -25.0f);
    p.Oval(0.43f, 1.12f, 0.055f, 0.02f, 35.0f);
    p.Oval(-0.45f, 0.71f, 0.04f, 0.03f);
    // Antlers: two beams sweeping up and back with their tines.
    for (float dx : {0.0f, 0.05f}) {
        p.Line({{0.47f + dx, 1.09f}, {0.41f + dx, 1.27f}, {0.31f + dx, 1.42f}, {0.24f + dx, 1.53f}}, 0.026f);
        p.Line({{0.41f + dx, 1.25f}, {0.51f + dx, 1.34f}}, 0.02f);
        p.Line({{0.33f + dx, 1.39f}, {0.40f + dx, 1.51f}}, 0.02f);
        p.Line({{0.27f + dx, 1.48f}, {0.29f + dx, 1.61f}}, 0.018f);
        p.Line({{0.46f + dx, 1.13f}, {0.56f + dx, 1.18f}}, 0.018f);
    }
}

void Boar(const Pen& p) {
    p.Oval(-0.06f, 0.42f, 0.40f, 0.19f);
    p.Oval(0.14f, 0.47f, 0.23f, 0.22f);
    p.Poly({{0.26f, 0.64f}, {0.50f, 0.44f}, {0.62f, 0.32f}, {0.65f, 0.22f}, {0.52f, 0.20f}, {0.28f, 0.28f}});
    p.Oval(0.645f, 0.27f, 0.022f, 0.05f);
    p.Poly({{0.28f, 0.62f}, {0.33f, 0.76f}, {0.39f, 0.60f}});
    // The bristle ridge along the back makes the wedge read as a boar.
    for (float x = -0.30f; x < 0.24f; x += 0.045f) {
        // The bristles climb with the back, from 0.57 at x = -0.30 towards 0.68 at x = 0.24;
        // halfway, x = -0.03 gives 0.625.
        const float y = 0.57f + 0.11f * (x + 0.30f) / 0.54f;
        p.Poly({{x - 0.025f, y - 0.03f}, {x + 0.005f, y + 0.035f}, {x + 0.025f, y - 0.03f}});
    }
    for (float x : {-0.30f, -0.21f}) p.Leg(x, 0.32f, 0.065f, -0.02f);
    for (float x : {0.17f, 0.26f}) p.Leg(x, 0.32f, 0.06f);
    p.Line({{-0.45f, 0.46f}, {-0.51f, 0.33f}}, 0.02f);
    // The tusk goes into the marks mask, so it gets the light colour instead of the coat.
    p.Line({{0.55f, 0.25f}, {0.57f, 0.33f}, {0.52f, 0.39f}}, 0.024f, true);
}

void Rhino(const Pen& p) {
    p.Oval(-0.03f, 0.50f, 0.44f, 0.23f);
    p.Oval(0.15f, 0.60f, 0.19f, 0.17f);
    p.Poly({{0.26f, 0.68f}, {0.52f, 0.56f}, {0.72f, 0.42f}, {0.78f, 0.28f}, {0.64f, 0.22f}, {0.42f, 0.28f}, {0.24f, 0.40f}});
    // Both horns are body shapes, so they take the coat colour and the rim of light.
    p.Poly({{0.66f, 0.37f}, {0.74f, 0.34f}, {0.80f, 0.66f}});
    p.Poly({{0.55f, 0.47f}, {0.62f, 0.44f}, {0.62f, 0.60f}});
    p.Oval(0.34f, 0.68f, 0.025f, 0.055f, -20.0f);
    for (float x : {-0.31f, -0.18f}) p.Leg(x, 0.38f, 0.11f, -0.015f);
    for (float x : {0.13f, 0.26f}) p.Leg(x, 0.38f, 0.10f, 0.015f);
    p.Line({{-0.46f, 0.56f}, {-0.51f, 0.40f}}, 0.02f);
}

void Fox(const Pen& p) {
    p.Oval(0.0f, 0.42f, 0.33f, 0.11f);
    p.Oval(0.23f, 0.44f, 0.12f, 0.11f);
    p.Poly({{0.22f, 0.50f}, {0.38f, 0.66f}, {0.47f, 0.60f}, {0.34f, 0.43f}});
    p.Oval(0.44f, 0.62f, 0.08f, 0.06f);
    p.Poly({{0.46f, 0.67f}, {0.63f, 0.58f}, {0.46f, 0.55f}});
    p.Poly({{0.37f, 0.66f}, {0.40f, 0.81f}, {0.44f, 0.67f}});
    p.Poly({{0.43f, 0.67f}, {0.48f, 0.81f}, {0.50f, 0.64f}});
    for (float x : {-0.24f, -0.17f}) p.Leg(x, 0.36f, 0.035f, -0.02f);
    for (float x : {0.20f, 0.27f}) p.Leg(x, 0.36f, 0.033f);
    p.Oval(-0.50f, 0.38f, 0.25f, 0.085f, -18.0f);  // the brush
    p.Oval(-0.71f, 0.31f, 0.075f, 0.055f, -18.0f, true);
    p.Oval(0.32f, 0.45f, 0.065f, 0.06f, 0.0f, true);
}

void Wolf(const Pen& p) {
    p.Oval(-0.02f, 0.50f, 0.36f, 0.14f);
    p.Oval(0.20f, 0.52f, 0.17f, 0.18f);
    // The ruff: a thick mane round the neck that makes the outline a wolf's and not a deer's.
    p.Poly({{0.12f, 0.46f}, {0.18f, 0.70f}, {0.30f, 0.80f}, {0.42f, 0.76f}, {0.46f, 0.60f}, {0.36f, 0.40f}});
    p.Oval(0.47f, 0.70f, 0.10f, 0.075f, -10.0f);
    p.Poly({{0.50f, 0.74f}, {0.68f, 0.65f}, {0.67f, 0.61f}, {0.50f, 0.62f}});
    p.Poly({{0.40f, 0.74f}, {0.42f, 0.88f}, {0.47f, 0.76f}});
    p.Poly({{0.46f, 0.76f}, {0.50f, 0.89f}, {0.53f, 0.74f}});
    for (float x : {-0.27f, -0.18f}) p.Leg(x, 0.44f, 0.06f, -0.03f);
    for (float x : {0.17f, 0.25f}) p.Leg(x, 0.44f, 0.055f, 0.01f);
    p.Poly({{-0.32f, 0.58f}, {-0.50f, 0.50f}, {-0.62f, 0.30f}, {-0.54f, 0.24f}, {-0.44f, 0.36f}, {-0.34f, 0.46f}});  // bushy tail
}

void Hippo(const Pen& p) {
    p.Oval(-0.05f, 0.40f, 0.46f, 0.24f);
    p.Poly({{0.28f, 0.53f}, {0.52f, 0.51f}, {0.65f, 0.43f}, {0.68f, 0.28f}, {0.57f, 0.21f}, {0.36f, 0.25f}, {0.27f, 0.34f}});
    p.Oval(0.59f, 0.33f, 0.10f, 0.10f);
    p.Oval(0.37f, 0.56f, 0.025f, 0.025f);
    p.Oval(0.45f, 0.53f, 0.035f, 0.03f);
    for (float x : {-0.32f, -0.17f}) p.Leg(x, 0.24f, 0.12f, 0.0f);
    for (float x : {0.13f, 0.27f}) p.Leg(x, 0.24f, 0.12f, 0.0f);
    p.Line({{-0.50f, 0.46f}, {-0.54f, 0.38f}}, 0.025f);
}

struct Kind {
    const char* name;
    void (*draw)(const Pen&);
    AnimalLook look;
};

// A new animal needs a drawing function above and a row here. Names are matched exactly, case
// included.
const Kind kKinds[] = {
    {"stag", Stag, {Color(0.47f, 0.31f, 0.18f), Color(0.85f, 0.8f, 0.7f), 0.40f}},
    {"boar", Boar, {Color(0.30f, 0.23f, 0.19f), Color(0.93f, 0.9f, 0.8f), 0.40f}},
    {"rhino", Rhino, {Color(0.50f, 0.48f, 0.46f), Color(0.85f, 0.82f, 0.75f), 0.46f}},
    {"fox", Fox, {Color(0.86f, 0.43f, 0.13f), Color(0.97f, 0.95f, 0.9f), 0.34f}},
    {"wolf", Wolf, {Color(0.36f, 0.36f, 0.40f), Color(0.85f, 0.85f, 0.85f), 0.38f}},
    {"hippo", Hippo, {Color(0.46f, 0.38f, 0.43f), Color(0.8f, 0.65f, 0.65f), 0.48f}},
};

// Returns null for "none" as well, because it has no row; KnownAnimal therefore tests that name
// itself.
const Kind* Find(const std::string& kind) {
    for (const Kind& k : kKinds)
        if (kind == k.name) return &k;
    return nullptr;
}

}  // namespace

bool KnownAnimal(const std::string& kind) { return kind == "none" || Find(kind) != nullptr; }

AnimalLook LookOf(const std::string& kind) {
    const Kind* k = Find(kind);
    // Without a row the default look applies, so its length of 0.4 still gives the caller a size
    // to work with.
    return k ? k->look : AnimalLook{};
}

void DrawAnimal(const std::string& kind, Point ground, float length, bool faceLeft, Mask& body, Mask& marks) {
    // A name without a row leaves both masks untouched.
    if (const Kind* k = Find(kind)) k->draw(Pen{ground, length, faceLeft, body, marks});
}

}  // namespace tg
