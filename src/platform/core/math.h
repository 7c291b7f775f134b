/*
 * Supplies the plain value types and scalar helpers for positions, rotations, colours, screen
 * areas and transforms. Short operations are inline here and the longer ones are in math.cpp. Data
 * usually runs from vectors and angles to a Quaternion, then with a position and scale into a
 * Matrix4 that is applied to points. Quaternion operations expect unit length, which the caller
 * must keep up after long chains of products. Equality on the types that define it is approximate,
 * so it is not transitive and does not suit hashing.
 */
#pragma once
// Math types and helpers. Left-handed coordinates: x right, y up, z forward, metres.
// Euler angles in degrees: x pitches down, y yaws right, z rolls; Euler(x, y, z) applies z, then x, then y.
// Reading Euler angles gives values in [0, 360). Vector equality holds within 1e-5.
#include <cmath>
#include <cstdint>

namespace tg {

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Infinity = INFINITY;
// The smallest positive float. It is far too small to serve as a general tolerance, so
// Approximately uses it only as a floor near zero.
inline constexpr float Epsilon = 1.401298e-45f;

// Both comparisons are false for NaN, so NaN passes through unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Runs past the ends when t does: from 0 to 10 with t = 1.5 gives 15.
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Works with a above b as well: InverseLerp(20, 10, 15) is -5 / -10, or 0.5. An empty range gives
// 0 and avoids a division by zero.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
inline float Abs(float v) { return std::fabs(v); }
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
inline float Min(float a, float b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }
inline float Sqrt(float v) { return std::sqrt(v); }
inline float Sin(float r) { return std::sin(r); }
inline float Cos(float r) { return std::cos(r); }
inline float Tan(float r) { return std::tan(r); }
inline float Atan(float v) { return std::atan(v); }
inline float Atan2(float y, float x) { return std::atan2(y, x); }
// Rounding can push a computed sine just past 1, where std::asin returns NaN; the clamp here and
// in Acos prevents that.
inline float Asin(float v) { return std::asin(Clamp(v, -1.0f, 1.0f)); }
inline float Acos(float v) { return std::acos(Clamp(v, -1.0f, 1.0f)); }
inline float Pow(float b, float e) { return std::pow(b, e); }
inline float Floor(float v) { return std::floor(v); }
inline float Round(float v) { return std::nearbyint(v); }  // halves to even
// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
// A cast alone truncates towards zero. Flooring first makes -1.5 give -2, not -1.
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
inline bool Approximately(float a, float b) {
    // The tolerance grows with the larger value, about one part in a million. The small floor is
    // needed because the test is strict: without it 0 would not match 0.
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
// t wrapped into [0, length).
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // With length 3, t = 5 stays 5 in the doubled range and gives 3 - 2 = 1, on the way back down.
    return length - std::fabs(t - length);
}
inline float MoveTowards(float cur, float target, float maxDelta) {
    // Lands on the target exactly once it is within maxDelta: from 9 towards 10 by 3 gives 10, not
    // 12.
    return std::fabs(target - cur) <= maxDelta ? target : cur + Sign(target - cur) * maxDelta;
}
// Shortest signed difference from a to b in degrees, in [-180, 180].
inline float DeltaAngle(float a, float b) {
    // From 10 to 350 the wrapped difference is 340, which the next line turns into -20.
    float d = Repeat(b - a, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}
// Takes the short way but does not wrap the result: halfway from 350 to 10 is 360, not 0.
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // This curve has zero slope at both ends. At t = 0.25 it gives 0.15625, so from 0 to 10 the
    // result is 1.5625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
}  // namespace Mathf

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // The bound is on the squared distance, so 1e-10 means points less than 1e-5 apart.
    bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Vectors no longer than 1e-5 become zero, so callers that need a direction must check for
    // that.
    Vector2 normalized() const { float m = magnitude(); return m > 1e-5f ? *this / m : Vector2{}; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
};
inline Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }

    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    // Equal within 1e-5 of distance.
    bool operator==(Vector3 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    bool operator!=(Vector3 o) const { return !(*this == o); }
    // 0 reads x, 1 reads y and any other index reads z.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // A zero result marks a vector too short to have a direction; LookRotation depends on this.
    Vector3 normalized() const { float m = magnitude(); return m > 1e-5f ? *this / m : Vector3{}; }
    void Normalize() { *this = normalized(); }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order sets the sign. In these axes right cross up is forward, and up cross forward is right.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 cur, Vector3 target, float maxDelta);
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    // With a near-zero normal Project returns zero, so v comes back unchanged.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
    // The normal must have unit length. (1, -1, 0) against (0, 1, 0) has dot -1, which gives (1,
    // 1, 0).
    static Vector3 Reflect(Vector3 dir, Vector3 normal) { return dir - normal * (2.0f * Dot(dir, normal)); }
    // Unsigned angle in degrees.
    static float Angle(Vector3 a, Vector3 b);
    // fmin and fmax pick the other operand when one is NaN, so a NaN component is dropped here and
    // in Max.
    static Vector3 Min(Vector3 a, Vector3 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)}; }
    static Vector3 Max(Vector3 a, Vector3 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)}; }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
};
inline Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    bool operator==(const Vector4& o) const {
        // Compares each component alone, unlike Vector3, which tests the distance between the two.
        return std::fabs(x - o.x) < 1e-5f && std::fabs(y - o.y) < 1e-5f && std::fabs(z - o.z) < 1e-5f &&
               std::fabs(w - o.w) < 1e-5f;
    }
};

struct Quaternion {
    // The default is identity, not all zeros, so a fresh Quaternion is a valid rotation.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {}; }

    // Rotation applying z, then x, then y (degrees).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Rotation whose forward (z) is `forward` and whose up is as close to `up` as possible.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // Negating x, y and z inverts a unit quaternion only; other lengths would also need dividing
    // by the squared length.
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Blends components in a straight line, so the turning speed is not quite even over t; Slerp
    // keeps it constant.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);  // normalised, clamped
    // Stops at the target, never past it, as the step is capped at the whole angle.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);

    // Euler angles in [0, 360) such that Euler(eulerAngles()) is this rotation.
    Vector3 eulerAngles() const;
    Quaternion normalized() const;

    // (a * b) * v equals a * (b * v), so the right factor turns the vector first. The order
    // matters: a * b and b * a differ in general.
    Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vector3 operator*(Vector3 v) const;
    // Same rotation (q and -q are equal).
    bool operator==(Quaternion o) const { return std::fabs(Dot(*this, o)) > 1.0f - 1e-6f; }
    // Differences under about 0.16 degrees count as equal, so very small turns do not register as
    // a change.
    bool operator!=(Quaternion o) const { return !(*this == o); }
};

struct Color {
    // Defaults to opaque black; clear() is the transparent one.
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled too, and no operator here clamps, so results can go above 1.
    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    bool operator==(const Color& o) const {
        return std::fabs(r - o.r) < 1e-5f && std::fabs(g - o.g) < 1e-5f && std::fabs(b - o.b) < 1e-5f &&
               std::fabs(a - o.a) < 1e-5f;
    }
    static Color Lerp(Color a, Color b, float t) {
        t = Mathf::Clamp01(t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

// Screen rectangle in pixels: x, y of the top-left corner (GUI space, y down), width, height.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    float xMin() const { return x; }
    float yMin() const { return y; }
    // With a negative width this is less than xMin(); Contains sorts the edges itself.
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Half-open like most engines: [x, x+w) x [y, y+h). Negative sizes count from the other edge.
    bool Contains(Vector2 p) const {
        // With x = 10 and width = -4 the edges become 6 and 10, so 6 is inside and 10 is not. A
        // zero width or height contains nothing.
        float x0 = std::fmin(x, x + width), x1 = std::fmax(x, x + width);
        float y0 = std::fmin(y, y + height), y1 = std::fmax(y, y + height);
        return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1;
    }
    bool operator==(const Rect& o) const {
        // The tolerance is 1e-4 of a pixel on each field, wider than that of the vectors.
        return std::fabs(x - o.x) < 1e-4f && std::fabs(y - o.y) < 1e-4f && std::fabs(width - o.width) < 1e-4f &&
               std::fabs(height - o.height) < 1e-4f;
    }
};

// Column-major 4x4 matrix for transforms and cameras.
struct Matrix4 {
    // Starts as identity. Ortho builds on this, inverse returns it for a singular matrix, and
    // Perspective has to clear it first.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Matrix4 TRS(Vector3 t, Quaternion r, Vector3 s);
    static Matrix4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
    static Matrix4 Ortho(float left, float right, float bottom, float top, float nearZ, float farZ);
    // The right factor is applied to a point first, so a view matrix goes to the right of a
    // projection.
    Matrix4 operator*(const Matrix4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;   // with perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4 inverse() const;
    // Columns are stored one after another, so translation, at(0, 3) to at(2, 3), sits in m[12] to
    // m[14]. Indices must be 0 to 3, as nothing checks them.
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
};

}  // namespace tg
