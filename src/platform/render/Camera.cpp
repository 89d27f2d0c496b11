/*
 * Converts points between world, screen and viewport for an orthographic view, and turns the
 * enabled renderers into an ordered run of quads for the Painter. Cameras enter and leave one
 * shared list as they are enabled and disabled, and Main chooses from it. The conversions and
 * Render all rest on pixelRect and PixelsPerUnit, so a change there moves the drawing and the
 * points under a finger together.
 */
#include "platform/render/Camera.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Painter.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

} // namespace

Camera* Camera::Main() {
    Camera* first = nullptr;
    // Goes in the order of enabling. A tagged camera wins over an untagged one enabled earlier,
    // which is only the fallback.
    for (auto* camera : Cameras()) {
        if (camera->sceneObject().Tag() == MAIN_CAMERA_TAG) {
            return camera;
        }
        if (!first) {
            first = camera;
        }
    }
    return first;
}

std::vector<Camera*> Camera::AllCameras() {
    // Returns a copy, so a caller may sort it without disturbing the order Main depends on.
    return Cameras();
}

void Camera::OnEnable() {
    Cameras().push_back(this);
}

void Camera::OnDisable() {
    auto& list = Cameras();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

int Camera::targetWidth() const {
    return targetTexture ? targetTexture->width() : Screen::width();
}

int Camera::targetHeight() const {
    return targetTexture ? targetTexture->height() : Screen::height();
}

Rect Camera::pixelRect() const {
    auto w = static_cast<float>(targetWidth());
    auto h = static_cast<float>(targetHeight());
    // Rounded to whole pixels, so the casts to int in Render cut nothing off.
    return {std::round(rect.x * w), std::round(rect.y * h), std::round(rect.width * w), std::round(rect.height * h)};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    // An empty viewport gives 1 rather than a division by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

float Camera::PixelsPerUnit() const {
    // The lower limit keeps a zero or negative size from dividing by zero or flipping the view.
    float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    // The view is twice orthographicSize high: size 5 on 1080 pixels gives 108 pixels per unit.
    return pixelRect().height / (2 * size);
}

float Camera::DepthOf(Vector3 world) const {
    const Transform& t = transform();
    return (Quaternion::Inverse(t.Rotation()) * (world - t.Position())).z;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Transform& t = transform();
    Vector3 local = Quaternion::Inverse(t.Rotation()) * (world - t.Position());
    Rect r = pixelRect();
    float ppu = PixelsPerUnit();
    // The camera's position falls on the viewport's center. On a full 1920 x 1080 target with size
    // 5 and an unturned camera at the origin, world (1, 0, 0) lands at (1068, 540).
    return {r.x + r.width * 0.5f + local.x * ppu, r.y + r.height * 0.5f + local.y * ppu, local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Rect r = pixelRect();
    float ppu = PixelsPerUnit();
    // Undoes WorldToScreenPoint step by step in reverse, so the two must be changed together.
    Vector3 local{(screen.x - r.x - r.width * 0.5f) / ppu, (screen.y - r.y - r.height * 0.5f) / ppu, screen.z};
    const Transform& t = transform();
    return t.Position() + t.Rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 s = WorldToScreenPoint(world);
    Rect r = pixelRect();
    return {(s.x - r.x) / r.width, (s.y - r.y) / r.height, s.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Rect r = pixelRect();
    return ScreenToWorldPoint({r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z});
}

void Camera::Render(Image& target, std::uint32_t hiddenLayers, DisplayList* record) const {
    Rect r = pixelRect();
    Painter painter(
        target, {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height)},
        record);
    if (clearFlags == CameraClearFlags::SolidColor) {
        painter.QueueClear(backgroundColor);
    }
    // Scratch memory changed by a const method, so one camera must not render on two threads at
    // once.
    RenderList& items = _items;
    items.clear();
    for (auto* renderer : Renderer::Enabled()) {
        // One bit per layer, so a layer must lie from 0 to 31. A hidden layer is left out even
        // when cullingMask includes it.
        std::uint32_t bit = 1u << renderer->layer();
        if ((cullingMask & bit) && !(hiddenLayers & bit)) {
            renderer->Collect(*this, items);
        }
    }
    auto before = [](const RenderItem& a, const RenderItem& b) { return SortKey::Before(a.key, b.key); };
    // Items mostly come in order already (a particle system's share one key); a stable sort leaves such a
    // list as it is, so it is only checked.
    if (!std::is_sorted(items.begin(), items.end(), before)) {
        // Stable, so overlapping items with equal keys keep the order they were collected in.
        std::stable_sort(items.begin(), items.end(), before);
    }
    // WorldToScreenPoint with the camera's side worked out once for all items.
    const Transform& t = transform();
    const Quaternion inverse = Quaternion::Inverse(t.Rotation());
    const Vector3 position = t.Position();
    const float ppu = PixelsPerUnit();
    // A camera that is not turned (the usual 2D camera) skips the rotation of every corner.
    const bool turned = !(inverse == Quaternion::Identity());
    auto toScreen = [&](Vector3 world) {
        Vector3 local = turned ? inverse * (world - position) : world - position;
        return Vector3{r.x + r.width * 0.5f + local.x * ppu, r.y + r.height * 0.5f + local.y * ppu, local.z};
    };
    painter.Reserve(items.size());
    for (const auto& item : items) {
        Vector3 o = toScreen(item.origin);
        // The axes are projected as end points and the origin is taken off afterwards, because
        // toScreen also adds the camera's offset and the viewport center, which a direction must
        // not carry.
        Vector3 u = toScreen(item.origin + item.axisU);
        Vector3 v = toScreen(item.origin + item.axisV);
        Vector2 origin{o.x, o.y};
        painter.Queue(*item.texture, origin, Vector2{u.x, u.y} - origin, Vector2{v.x, v.y} - origin, item.uv, item.tint,
                      item.blend);
    }
    painter.Flush();
}

void PlaceUnderScreenPoint(Transform& transform, Vector2 screen, Camera*& camera) {
    if (!camera) {
        // Stored through the reference, so later calls skip the search. The caller holds a plain
        // pointer and must clear it when that camera goes away.
        camera = Camera::Main();
    }
    if (!camera) {
        return;
    }
    Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    // The depth is replaced by 0. For an unturned camera x and y do not depend on depth, so the
    // point stays under the finger.
    transform.SetPosition({world.x, world.y, 0});
}

} // namespace Platform
