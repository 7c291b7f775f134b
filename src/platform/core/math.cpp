/*
 * Does the longer vector, rotation and matrix work behind the math types. Rotations are built from
 * an axis and angle, from Euler angles or from directions, and all of them come down to
 * quaternions, which TRS turns into matrix columns. Near-zero lengths, parallel directions and
 * singular matrices are caught before a division and get a fixed fallback result. Matrix products
 * and quaternion products both apply the right-hand factor first.
 */
#include "platform/core/math.h"

namespace tg {

// From 0 to 10 on x with maxDelta 3 this gives 3; from 9 it gives 10 exactly, so it never
// overshoots. The test for zero distance matters when maxDelta is negative, as the division would
// then be by zero.
Vector3 Vector3::MoveTowards(Vector3 cur, Vector3 target, float maxDelta) {
    Vector3 d = target - cur;
    float dist = d.magnitude();
    if (dist <= maxDelta || dist == 0.0f) return target;
    return cur + d / dist * maxDelta;
}

// Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0) is 6 / 4
// times (2, 0, 0), that is (3, 0, 0). A near-zero onNormal gives the zero vector.
Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sq = Dot(onNormal, onNormal);
    return sq < 1e-15f ? Vector3{} : onNormal * (Dot(v, onNormal) / sq);
}

float Vector3::Angle(Vector3 a, Vector3 b) {
    float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    // A zero vector has no direction, so its angle to anything reads as 0.
    if (denom < 1e-15f) return 0.0f;
    return Mathf::Acos(Dot(a, b) / denom) * Mathf::Rad2Deg;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    float sq = v.sqrMagnitude();
    // Comparing squares needs a root only when v is too long: (3, 4, 0) with a limit of 2.5 has 25
    // > 6.25 and becomes (1.5, 2, 0).
    return sq > maxLength * maxLength ? v / std::sqrt(sq) * maxLength : v;
}

// The axis may have any non-zero length. A quaternion holds the half angle, so 90 degrees about up
// gives (0, 0.7071, 0, 0.7071).
Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    float h = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    // The rightmost factor acts first: z, then x, then y. Reordering the factors would break the
    // match with eulerAngles.
    return AngleAxis(y, Vector3::up()) * AngleAxis(x, Vector3::right()) * AngleAxis(z, Vector3::forward());
}

namespace {
// Rotation from an orthonormal basis given as the columns r, u, f.
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times one component, and the tests pick one that is large enough
    // to divide by. Identity has trace 3, so s is 4 and w is 1.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        // A half turn about x has diagonal 1, -1, -1 and trace -1, so it lands here: s is 4 and x
        // is 1, while w is 0 and could not be a divisor.
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

float Wrap360(float deg) {
    // fmod keeps the sign of its input, so -90 stays -90 and the next step makes it 270.
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0.0f;  // -tiny wraps to 360: read it as 0
    return r;
}
}  // namespace

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    // normalized() returns zero for a near-zero vector, which is what this test catches.
    if (f.sqrMagnitude() < 1e-10f) return identity();
    // Crossing up with f drops the part of up that lies along f, so up need not be perpendicular
    // to forward.
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-10f) {
        // Looking straight along up: any right vector perpendicular to f will do.
        r = Vector3::Cross(std::fabs(f.x) < 0.9f ? Vector3::right() : Vector3::forward(), f);
        // For f straight up, the first cross gives forward and this one turns it into right, so
        // the x axis stays where it was.
        r = Vector3::Cross(f, r);
    }
    r = r.normalized();
    // f and r are perpendicular unit vectors, so u needs no normalising.
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

// Normalising (cross, 1 + dot) gives the half-angle quaternion without trigonometry. Right to up
// has cross (0, 0, 1) and dot 0, so the result is (0, 0, 0.7071, 0.7071), 90 degrees about z. A
// zero input leaves cross and dot at 0 and yields identity.
Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    float d = Vector3::Dot(a, b);
    if (d > 1.0f - 1e-6f) return identity();
    // For opposite vectors the cross product vanishes and gives no axis, so a half turn about some
    // perpendicular is used. If a lies along right, the axis comes from up instead.
    if (d < -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    if (d < 0.0f) {  // take the short way round
        // q and -q are the same rotation, so flipping one end changes only the path taken.
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(theta) is close to 0 and the division below would lose
    // precision, so a normalised straight blend stands in.
    if (d > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}.normalized();
    }
    // d is between 0 and 0.9995 here for unit inputs, so acos is in range and s is not zero.
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    // Without the flip the blend could go the long way, or pass near zero when a and b are almost
    // opposite in sign.
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = std::fabs(Dot(a, b));
    // The dot of unit quaternions is the cosine of half the angle, hence the doubling: identity
    // against a 90 degree turn gives 0.7071, so 45 times 2. Tiny angles read as exactly 0, which
    // RotateTowards relies on.
    return d > 1.0f - 1e-7f ? 0.0f : std::acos(Mathf::Min(d, 1.0f)) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    // Returning here keeps the division below from dividing by zero. With 90 degrees to go and a
    // limit of 30, t is 1/3.
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

Vector3 Quaternion::eulerAngles() const {
    // This is the rotation matrix entry equal to minus the sine of the pitch. Near 1 or -1 yaw and
    // roll turn about the same axis and cannot be told apart.
    float m12 = 2.0f * (y * z - w * x);
    float ex, ey, ez;
    if (std::fabs(m12) < 0.99999f) {
        ex = std::asin(-m12);
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        // Looking straight up or down: roll folds into yaw.
        ex = m12 < 0.0f ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0.0f;
    }
    return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    Vector3 q{x, y, z};
    // The shortcut holds for unit quaternions only.
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

Matrix4 Matrix4::TRS(Vector3 t, Quaternion r, Vector3 s) {
    Matrix4 out;
    // Each column is a scaled axis after rotation, so a point is scaled first, then rotated, then
    // moved.
    Vector3 cx = r * Vector3{s.x, 0, 0}, cy = r * Vector3{0, s.y, 0}, cz = r * Vector3{0, 0, s.z};
    float v[16] = {cx.x, cx.y, cx.z, 0, cy.x, cy.y, cy.z, 0, cz.x, cz.y, cz.z, 0, t.x, t.y, t.z, 1};
    for (int i = 0; i < 16; ++i) out.m[i] = v[i];
    return out;
}

Matrix4 Matrix4::Perspective(float fovY, float aspect, float n, float f) {
    // Left-handed view space (z forward) into GL clip space.
    Matrix4 o;
    float c = 1.0f / std::tan(fovY * Mathf::Deg2Rad * 0.5f);
    // A new Matrix4 is identity, and its bottom-right 1 would add to w, which must be the view
    // depth alone.
    for (float& e : o.m) e = 0;
    o.at(0, 0) = c / aspect;
    o.at(1, 1) = c;
    o.at(2, 2) = (f + n) / (f - n);
    // With the divide by w, z = n comes out at -1 and z = f at 1.
    o.at(2, 3) = -2.0f * f * n / (f - n);
    // Copies view z into w, so MultiplyPoint's divide shrinks distant points.
    o.at(3, 2) = 1.0f;
    return o;
}

Matrix4 Matrix4::Ortho(float l, float r, float b, float t, float n, float f) {
    // Starting from identity keeps w at 1. The terms below map l, b and n to -1 and r, t and f to
    // 1.
    Matrix4 o;
    o.at(0, 0) = 2.0f / (r - l);
    o.at(1, 1) = 2.0f / (t - b);
    o.at(2, 2) = 2.0f / (f - n);
    o.at(0, 3) = -(r + l) / (r - l);
    o.at(1, 3) = -(t + b) / (t - b);
    o.at(2, 3) = -(f + n) / (f - n);
    return o;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(r, k) * o.at(k, c);
            out.at(r, c) = s;
        }
    return out;
}

Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
    float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
    float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
    float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
    float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    // A point with w = 0 has no finite projection, so it comes back undivided.
    return w != 0.0f ? Vector3{x / w, y / w, z / w} : Vector3{x, y, z};
}

// Skips the bottom row and the divide, so it suits matrices from TRS but not Perspective.
Vector3 Matrix4::MultiplyPoint3x4(Vector3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Leaves out the translation column, as directions do not move.
Vector3 Matrix4::MultiplyVector(Vector3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Matrix4 Matrix4::inverse() const {
    // General 4x4 inverse by cofactors.
    const float* a = m;
    float inv[16];
    // The cofactor formula works in either storage order, since the inverse of a transpose is the
    // transpose of the inverse.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Reuses four cofactors already computed, so inv must be filled first.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4 out;
    // A singular matrix gives identity, not an error. A uniform scale of 1e-7 has determinant
    // 1e-21 and already counts as singular.
    if (std::fabs(det) < 1e-20f) return out;
    for (int i = 0; i < 16; ++i) out.m[i] = inv[i] / det;
    return out;
}

}  // namespace tg
