#pragma once

#include <cmath>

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
