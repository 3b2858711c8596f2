/*
 * Supplies the small value types for geometry, colour and rotation, plus scalar helpers. Apart
 * from the compound assignments, their operations return new values and leave the operands alone.
 * Angles are degrees at the interfaces and become radians only for the trigonometry. Affine2
 * places points: TRS builds one transform, operator* chains several and Inverse leads back. The ==
 * operators compare exactly, so computed floats are better compared with math::Approximately.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

constexpr float PI = 3.14159265358979323846f;
constexpr float DEG_TO_RAD = PI / 180.0f;
constexpr float RAD_TO_DEG = 180.0f / PI;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root; enough for comparing lengths, against a squared limit.
    constexpr float SqrLength() const { return x * x + y * y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // `t` is not clamped, unlike in math::Lerp: 1.5 goes half the distance past `b`.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

inline constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Explicit, so a 2-D value does not gain a z of 0 unnoticed.
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector2 XY() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

struct Vector2Int {
    int32_t x = 0;
    int32_t y = 0;
    constexpr bool operator==(const Vector2Int&) const = default;
    // Orders by x, then y, which lets the values serve as keys in sorted containers.
    constexpr auto operator<=>(const Vector2Int&) const = default;
};

struct Vector3Int {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    constexpr Vector3Int operator+(Vector3Int o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3Int operator-(Vector3Int o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3Int operator-() const { return {-x, -y, -z}; }
    constexpr Vector3Int operator*(int32_t k) const { return {x * k, y * k, z * k}; }
    constexpr Vector3Int& operator+=(Vector3Int o) { return *this = *this + o; }
    constexpr Vector3Int& operator-=(Vector3Int o) { return *this = *this - o; }
    constexpr bool operator==(const Vector3Int&) const = default;
    constexpr auto operator<=>(const Vector3Int&) const = default;
};

// Channels nominally in 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Channels multiply without clamping; white leaves a colour unchanged, and channels above 1
    // can give results above 1.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        // Dividing by 255 maps the ends exactly: 0 gives 0 and 255 gives 1.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
};

// Four 8-bit channels, as pictures store them.
struct Color32 {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
    constexpr bool operator==(const Color32&) const = default;

    static Color32 From(Color c) {
        auto channel = [](float v) {
            // Clamping first keeps the result within a byte; rounding rather than cutting turns
            // 0.5 (127.5) into 128.
            return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        };
        return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
    }
};

// Axis-aligned rectangle: x, y is the lower-left corner (y grows upwards).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr bool operator==(const Rect&) const = default;
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vector2 p) const {
        // All four edges count as inside, so a point on a shared edge lies in both neighbouring
        // rectangles.
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    static constexpr Rect Intersect(const Rect& a, const Rect& b) {
        float x0 = std::max(a.x, b.x);
        float y0 = std::max(a.y, b.y);
        float x1 = std::min(a.XMax(), b.XMax());
        float y1 = std::min(a.YMax(), b.YMax());
        // Rectangles that do not meet get a zero size, not a negative one: x spans 0..10 and
        // 12..20 give x 12, width 0.
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
};

// Rotation as a unit quaternion; the game only turns about the screen normal, but data files
// store full Euler angles.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr bool operator==(const Quaternion&) const = default;
    static constexpr Quaternion Identity() { return {}; }
    // Euler angles in degrees, applied z, then x, then y.
    static Quaternion Euler(Vector3 degrees);
    // Angles come back within 0..360, so they may differ from the numbers given to Euler while
    // meaning the same rotation.
    Vector3 EulerAngles() const;
};

// 2-D affine transform: [a c tx; b d ty].
struct Affine2 {
    // Defaults to the identity. (a, b) is where the unit x axis lands, (c, d) the unit y axis.
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    constexpr Vector2 Apply(Vector2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    // Leaves out the translation, for directions and offsets, which have no position.
    constexpr Vector2 ApplyVector(Vector2 v) const {
        return {a * v.x + c * v.y, b * v.x + d * v.y};
    }
    // The right-hand transform acts first: (m * n).Apply(p) equals m.Apply(n.Apply(p)). Moving x
    // by 10 times doubling sends x = 1 to 12; the reverse order gives 22.
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine2 Inverse() const;
    static Affine2 TRS(Vector2 translation, float rotationDegrees, Vector2 scale);
};

namespace math {
inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    // A `t` outside 0..1 runs past the ends: 0 to 10 at 1.2 gives 12.
    return a + (b - a) * t;
}
inline float InverseLerp(float a, float b, float v) {
    // Equal ends would divide by zero, so they give 0. Reversed ends work too: from 10 to 0, the
    // value 8 gives 0.2.
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
inline bool Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude, about 0.001 at 1000, and does not fall below
    // 1e-6, so comparisons near 0 still work.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
}  // namespace math

}  // namespace engine
