#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

struct Vec2 final {
    float x = 0.0f;
    float y = 0.0f;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 final {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0.0f) {}

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y + z * z); }
    [[nodiscard]] Vec2 XY() const { return {x, y}; }
};

// The 3-D distance the game's "within reach" rules are measured in.
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }

struct Color final {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend bool operator==(Color, Color) = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
};

// a + (b - a) × t with t limited to 0 to 1.
inline float Lerp(float a, float b, float t)
{
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// The engine's float near-equality: within a millionth of the larger
// magnitude, and only equal itself right at zero.
inline bool Approximately(float a, float b)
{
    const float reach = std::max(1e-6f * std::max(std::abs(a), std::abs(b)),
                                 std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::abs(b - a) < reach;
}

constexpr float DEG_TO_RAD = 3.14159265358979323846f / 180.0f;
constexpr float RAD_TO_DEG = 180.0f / 3.14159265358979323846f;

// Rotate a 2-D vector by an angle in degrees, counter-clockwise.
inline Vec2 Rotate(Vec2 v, float degrees)
{
    const float r = degrees * DEG_TO_RAD;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

} // namespace engine
