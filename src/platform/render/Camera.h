#pragma once
// Camera: an orthographic view. World units, y up. `orthographicSize` is half the view's height in world
// units, so a camera of size 1024 shows 2048 units across the height of any screen. Screen points are
// pixels from the lower left corner of the target (the screen, or `targetTexture`).
//
// Cameras draw in order: those with a target texture first, then the screen's, each group by depth.
// The camera looks along its forward axis (+z at no rotation); the distance used for sorting is the
// depth along it. Orthographic drawing has no near or far limit: everything in front or behind is drawn.

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/render/Rect.h"
#include "platform/render/RenderList.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Platform {

class RenderTexture;
class Transform;
class DisplayList;
class Image;

enum class CameraClearFlags : std::uint8_t { SolidColor, Nothing };

class Camera : public Component {
public:
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    // The enabled camera tagged "MainCamera" (the first enabled one); nullptr when there is none.
    static Camera* Main();
    static std::vector<Camera*> AllCameras();

    float orthographicSize = 5;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    float depth = 0;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    // Viewport in shares of the target, y up.
    Rect rect{0, 0, 1, 1};
    std::shared_ptr<RenderTexture> targetTexture;

    int targetWidth() const;
    int targetHeight() const;
    Rect pixelRect() const;
    int pixelWidth() const { return static_cast<int>(pixelRect().width); }
    int pixelHeight() const { return static_cast<int>(pixelRect().height); }
    float aspect() const;
    // Screen pixels per world unit.
    float PixelsPerUnit() const;

    // z of the result is the depth in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // `screen.z` is the depth in front of the camera (0: the camera's own plane).
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // Depth of a world point along the camera's forward axis.
    float DepthOf(Vector3 world) const;

    // Draws every renderer it sees into `target` (premultiplied, top row first), leaving out `hiddenLayers`;
    // with `record`, writes the drawing to that list instead.
    void Render(Image& target, std::uint32_t hiddenLayers = 0, DisplayList* record = nullptr) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The items of the last frame's drawing, kept so that a frame of as many items allocates nothing.
    mutable RenderList _items;
};

// Puts `transform` on the z = 0 plane under a screen point of `camera` (found as the main camera when empty,
// and kept); without a camera it stays where it is. Things that follow a finger use it.
void PlaceUnderScreenPoint(Transform& transform, Vector2 screen, Camera*& camera);

} // namespace Platform
