#pragma once
// Internal: arithmetic of the tweened value types. Interpolation is not clamped, so Back and Elastic
// overshoot; a rotation turns the shortest way and may overshoot too.

#include "platform/tween/Tween.h"

namespace Platform::TweenCore {

float Distance(float a, float b);
float Distance(Vector2 a, Vector2 b);
float Distance(Vector3 a, Vector3 b);
float Distance(Color a, Color b);
float Distance(Quaternion a, Quaternion b); // degrees

// `start` moved by `amount` times the change from `start` to `end` (amount 0..1 within one loop, beyond
// for incremental loops and overshooting eases).
float Interpolate(float start, float end, float amount);
Vector2 Interpolate(Vector2 start, Vector2 end, float amount);
Vector3 Interpolate(Vector3 start, Vector3 end, float amount);
Color Interpolate(Color start, Color end, float amount);
Quaternion Interpolate(Quaternion start, Quaternion end, float amount);

// The end value of a relative tween: `start` plus `change` (for rotations: `change` applied after `start`).
float Offset(float start, float change);
Vector2 Offset(Vector2 start, Vector2 change);
Vector3 Offset(Vector3 start, Vector3 change);
Color Offset(Color start, Color change);
Quaternion Offset(Quaternion start, Quaternion change);

} // namespace Platform::TweenCore
