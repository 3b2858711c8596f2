/*
 * Converts between Euler angles and quaternions, and builds and inverts 2-D transforms. Euler and
 * EulerAngles must keep the same axis order, or a rotation would not survive the round trip.
 */
#include "engine/Math.h"

namespace engine {

Quaternion Quaternion::Euler(Vector3 degrees) {
    const float hx = degrees.x * DEG_TO_RAD * 0.5f;
    const float hy = degrees.y * DEG_TO_RAD * 0.5f;
    const float hz = degrees.z * DEG_TO_RAD * 0.5f;
    const float cx = std::cos(hx), sx = std::sin(hx);
    const float cy = std::cos(hy), sy = std::sin(hy);
    const float cz = std::cos(hz), sz = std::sin(hz);
    // q = qy * qx * qz
    Quaternion q;
    q.w = cy * cx * cz + sy * sx * sz;
    q.x = cy * sx * cz + sy * cx * sz;
    q.y = sy * cx * cz - cy * sx * sz;
    q.z = cy * cx * sz - sy * sx * cz;
    return q;
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler() for the z-x-y order.
    const float sinX = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    float ex, ey, ez;
    // Near x = ±90 degrees, y and z turn about the same axis and cannot be told apart, so z
    // becomes 0 and y carries the whole turn.
    if (std::fabs(sinX) > 0.99999f) {
        ex = std::copysign(PI / 2.0f, sinX);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0.0f;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    auto wrap = [](float rad) {
        float d = rad * RAD_TO_DEG;
        // Brings angles into 0..360: -30 becomes 330. A tiny negative can round up to exactly 360,
        // which the next line turns into 0.
        if (d < 0.0f) d += 360.0f;
        if (d >= 360.0f) d -= 360.0f;
        return d;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

Affine2 Affine2::Inverse() const {
    const float det = a * d - b * c;
    // A zero determinant, as from a zero scale, has no inverse; the identity comes back instead.
    if (det == 0.0f) return {};
    const float inv = 1.0f / det;
    Affine2 r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Affine2 Affine2::TRS(Vector2 translation, float rotationDegrees, Vector2 scale) {
    float cs = 1.0f, sn = 0.0f;
    if (rotationDegrees != 0.0f) {
        const float rad = rotationDegrees * DEG_TO_RAD;
        cs = std::cos(rad);
        sn = std::sin(rad);
    }
    // Scale acts first, then rotation, then translation: scale (2, 3) turned 90 degrees sends (1,
    // 0) to about (0, 2).
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
}

}  // namespace engine
