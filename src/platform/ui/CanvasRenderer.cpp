/*
 * Turns the graphics of the canvases into textured quads and hands them to one of two drawing
 * paths. ForEachQuad serves both: it takes each graphic's local quads to world space, snaps and
 * clips them, and passes what is left to a sink. DrawOverlay, called through the display's overlay
 * event, queues them on a painter, while CanvasCameraDrawer appends them to a camera's render
 * list. DrawnByCamera chooses the path, so a canvas does not go down both. Either path calls
 * PrepareForRender before it reads any quads.
 */
#include "platform/ui/CanvasRenderer.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Painter.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Platform::UI {

// Made on the first call and kept from then on. It stands in for a missing texture, so that such a
// quad shows its plain color.
Texture& WhiteTexture() {
    static Texture2D* white = [] {
        auto* texture = new Texture2D(4, 4);
        texture->Fill({255, 255, 255, 255});
        // Every texel is the same: the cheaper sampling gives the same pixels.
        texture->SetFilterMode(FilterMode::Point);
        texture->Apply();
        return texture;
    }();
    return *white;
}

namespace {

// One corner and the two edges leaving it, so the far corner is origin + axisU + axisV. An edge
// may be negative when the quad is mirrored.
struct WorldQuad {
    Texture* texture;
    Vector3 origin;
    Vector3 axisU;
    Vector3 axisV;
    Rect uv;
    Color color;
    bool snap;
};

std::int64_t s_preparedFrame = -1;

// Cuts an axis-aligned quad to `clip` (shrinking its uv alike); false when nothing is left.
bool ClipAligned(WorldQuad& q, const Rect& clip) {
    // Minimum and maximum are needed because the origin of a mirrored quad is not its lower left
    // corner.
    float x0 = std::min(q.origin.x, q.origin.x + q.axisU.x);
    float x1 = std::max(q.origin.x, q.origin.x + q.axisU.x);
    float y0 = std::min(q.origin.y, q.origin.y + q.axisV.y);
    float y1 = std::max(q.origin.y, q.origin.y + q.axisV.y);
    float cx0 = std::max(x0, clip.x);
    float cx1 = std::min(x1, clip.xMax());
    float cy0 = std::max(y0, clip.y);
    float cy1 = std::min(y1, clip.yMax());
    if (cx0 >= cx1 || cy0 >= cy1) {
        return false;
    }
    // Shares of the quad kept along u and v, measured from the origin corner.
    auto share = [](float from, float axis, float a, float b) {
        // Dividing by the signed edge handles mirrored quads too. An edge of 200 from x = 100, cut
        // to 150..250, keeps the shares 0.25 to 0.75; an edge of -200 from x = 300 gives 0.75 and
        // 0.25, which are then put in order.
        float s0 = (a - from) / axis;
        float s1 = (b - from) / axis;
        return std::pair{std::min(s0, s1), std::max(s0, s1)};
    };
    auto [u0, u1] = share(q.origin.x, q.axisU.x, cx0, cx1);
    auto [v0, v1] = share(q.origin.y, q.axisV.y, cy0, cy1);
    // The new origin is measured along the full edges, so it has to be worked out before they are
    // shortened below.
    Vector3 origin = q.origin + q.axisU * u0 + q.axisV * v0;
    Rect uv{q.uv.x + q.uv.width * u0, q.uv.y + q.uv.height * v0, q.uv.width * (u1 - u0), q.uv.height * (v1 - v0)};
    q.axisU = q.axisU * (u1 - u0);
    q.axisV = q.axisV * (v1 - v0);
    q.origin = origin;
    q.uv = uv;
    return true;
}

// Returns false when the quad is to be dropped. The exact cut also asks for edges longer than EPS,
// since ClipAligned divides by them. Other quads, those turned by 90 degrees included, are only
// tested by their bounding box and stay uncut.
bool Clip(WorldQuad& q, const Rect& clip) {
    constexpr float EPS = 1e-4f;
    if (std::fabs(q.axisU.y) < EPS && std::fabs(q.axisV.x) < EPS && std::fabs(q.axisU.x) > EPS &&
        std::fabs(q.axisV.y) > EPS) {
        return ClipAligned(q, clip);
    }
    Vector3 c[4] = {q.origin, q.origin + q.axisU, q.origin + q.axisV, q.origin + q.axisU + q.axisV};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return x1 > clip.x && x0 < clip.xMax() && y1 > clip.y && y0 < clip.yMax();
}

// Every quad of the canvas's graphics in world space (screen pixels for screen canvases), bottom first.
template <typename Sink> void ForEachQuad(Canvas& canvas, bool pixelSpace, Sink&& sink) {
    std::vector<Graphic*> graphics;
    canvas.CollectGraphics(graphics);
    UiQuads local;
    for (auto* graphic : graphics) {
        local.clear();
        graphic->PopulateQuads(local);
        if (local.empty()) {
            continue;
        }
        // The mask is looked up once per graphic and holds for all its quads; without a value
        // nothing is clipped.
        std::optional<Rect> clip = Mask::ClipRect(graphic->sceneObject());
        const Transform& t = graphic->transform();
        for (const auto& q : local) {
            Vector3 o = t.TransformPoint({q.origin.x, q.origin.y, 0});
            // Subtracting the transformed origin cancels the translation and leaves the edge with
            // its rotation and scale.
            Vector3 u = t.TransformPoint({q.origin.x + q.axisU.x, q.origin.y + q.axisU.y, 0}) - o;
            Vector3 v = t.TransformPoint({q.origin.x + q.axisV.x, q.origin.y + q.axisV.y, 0}) - o;
            WorldQuad w{q.texture ? q.texture : &WhiteTexture(), o, u, v, q.uv, q.color, q.snap};
            // Only the origin is rounded, so the size stays as it was. This comes before clipping,
            // so that the mask cuts the quad where it will be drawn. In world space a whole unit
            // is not a pixel, and rounding would move the quad visibly.
            if (w.snap && pixelSpace) {
                w.origin.x = std::round(w.origin.x);
                w.origin.y = std::round(w.origin.y);
            }
            // Drawn at an alpha that rounds to 0 a quad changes no pixel, and leaving it out keeps a fade that
            // starts from nothing (the camera's flash) from redrawing the screen before it shows.
            if (Color::ToByte(w.color.a) == 0 || (clip && !Clip(w, *clip))) {
                continue;
            }
            sink(w);
        }
    }
}

// A camera canvas whose camera is gone or switched off is drawn as an overlay, so it never vanishes.
bool DrawnByCamera(const Canvas& canvas) {
    const Canvas* root = const_cast<Canvas&>(canvas).rootCanvas();
    if (root->renderMode == RenderMode::WorldSpace) {
        return true;
    }
    if (root->renderMode != RenderMode::ScreenSpaceCamera || !root->worldCamera) {
        return false;
    }
    // The camera pointer is only compared with the listed cameras and not followed here.
    auto cameras = Camera::AllCameras();
    return std::find(cameras.begin(), cameras.end(), root->worldCamera) != cameras.end();
}

// Each layer is one bit, so layer 5 is hidden by a mask containing 32. A mask of 0 hides nothing
// and skips the walk to the root.
bool Hidden(Canvas& canvas, std::uint32_t hiddenLayers) {
    auto bit = [](const Canvas& c) { return 1u << static_cast<unsigned>(c.layer()); };
    return hiddenLayers != 0 && ((hiddenLayers & bit(canvas)) || (hiddenLayers & bit(*canvas.rootCanvas())));
}

void DrawOverlay(Painter& painter, std::uint32_t hiddenLayers) {
    CanvasRenderer::PrepareForRender();
    for (auto* canvas : Canvas::SortedCanvases()) {
        if (DrawnByCamera(*canvas) || Hidden(*canvas, hiddenLayers)) {
            continue;
        }
        ForEachQuad(*canvas, true, [&](const WorldQuad& q) {
            painter.Queue(*q.texture, {q.origin.x, q.origin.y}, {q.axisU.x, q.axisU.y}, {q.axisV.x, q.axisV.y}, q.uv,
                          q.color);
        });
    }
    painter.Flush();
}

} // namespace

void CanvasRenderer::Install() {
    static bool installed = false;
    // Further calls do nothing; a second listener would draw the overlay canvases twice.
    if (!installed) {
        installed = true;
        Display::overlay.AddListener(
            [](Painter& painter, std::uint32_t hiddenLayers) { DrawOverlay(painter, hiddenLayers); });
    }
}

void CanvasRenderer::PrepareForRender() {
    if (s_preparedFrame != Time::frameCount()) {
        // The frame is marked before the work starts, so a request made during Prepare does not
        // start it again.
        s_preparedFrame = Time::frameCount();
        UiSystem::Prepare();
    }
}

// Nested canvases take the distance of their root's plane, so they lie at the same depth as the
// root and differ by sorting order.
float CanvasCameraDrawer::SortDistance(const Camera& camera) const {
    auto* canvas = GetComponent<Canvas>();
    Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    if (root && root->renderMode == RenderMode::ScreenSpaceCamera) {
        return root->planeDistance;
    }
    return Renderer::SortDistance(camera);
}

void CanvasCameraDrawer::Collect(const Camera& camera, RenderList& out) {
    auto* canvas = GetComponent<Canvas>();
    // A canvas that sorts with a parent adds nothing itself, since its graphics arrive with the
    // canvas it follows.
    if (!canvas || canvas->sortingCanvas() != canvas || !canvas->IsDrawn() || !DrawnByCamera(*canvas)) {
        return;
    }
    Canvas* root = canvas->rootCanvas();
    // A camera canvas goes only to its own camera, while a world space canvas is given to
    // whichever camera asks.
    if (root->renderMode == RenderMode::ScreenSpaceCamera && root->worldCamera != &camera) {
        return;
    }
    CanvasRenderer::PrepareForRender();
    // Copied on each call, before the key is made, because the canvas's order can change between
    // frames.
    SetSortingOrder(canvas->sortingOrder());
    SortKey key = KeyFor(camera);
    bool onPlane = root->renderMode == RenderMode::ScreenSpaceCamera;
    float depth = root->planeDistance;
    // onPlane also tells ForEachQuad that the quads are in screen pixels and may be snapped. All
    // items share one key and are appended bottom first.
    ForEachQuad(*canvas, onPlane, [&](const WorldQuad& q) {
        RenderItem item;
        item.key = key;
        item.texture = q.texture;
        item.uv = q.uv;
        item.tint = q.color;
        if (onPlane) {
            // Screen pixels onto the camera's plane; the map is affine, so edges map as differences.
            Vector3 o = camera.ScreenToWorldPoint({q.origin.x, q.origin.y, depth});
            item.origin = o;
            item.axisU = camera.ScreenToWorldPoint({q.origin.x + q.axisU.x, q.origin.y + q.axisU.y, depth}) - o;
            item.axisV = camera.ScreenToWorldPoint({q.origin.x + q.axisV.x, q.origin.y + q.axisV.y, depth}) - o;
        } else {
            item.origin = q.origin;
            item.axisU = q.axisU;
            item.axisV = q.axisV;
        }
        out.push_back(item);
    });
}

} // namespace Platform::UI
