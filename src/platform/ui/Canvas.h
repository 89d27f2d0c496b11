#pragma once
// Canvas: the root of a UI tree. A root canvas covers the screen: its rect is the screen size divided by
// the scale factor (canvas units), its transform maps canvas units onto screen pixels (origin lower left),
// so world positions under an overlay canvas are screen pixels.
//
// Canvases are drawn and hit in sorting order (higher on top; equal orders in the order they were
// enabled). A nested canvas sorts with its parent unless it overrides the sorting. A disabled canvas is
// neither drawn nor hit, with everything under it.
//
// Render modes: ScreenSpaceOverlay draws over everything; ScreenSpaceCamera is drawn by `worldCamera` at
// `planeDistance` in front of it (and sorts against sprites by that distance); WorldSpace keeps the
// transform its object was given.

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

#include <cstdint>
#include <vector>

namespace Platform {
class Camera;
}

namespace Platform::UI {

class Graphic;

// The screen size in pixels as a vector.
inline Vector2 ScreenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas final : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Camera* worldCamera = nullptr;
    float planeDistance = 100;

    int sortingOrder() const;
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool overrideSorting() const { return _overrideSorting; }
    // The layer (0..31) a screen read can hide (Texture2D::ReadScreenPixels) when this canvas is drawn as
    // an overlay; a nested canvas is hidden with its root as well.
    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer & 31; }
    void SetOverrideSorting(bool value) { _overrideSorting = value; }

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // The canvas whose sorting this one's graphics follow (itself when root or overriding).
    Canvas* sortingCanvas();
    // Canvas units to screen pixels.
    float scaleFactor() const;
    // Only without a scaler (a scaler decides otherwise).
    void SetScaleFactor(float factor) { _scaleFactor = factor > 0 ? factor : 1; }
    RectTransform& rectTransform() const { return RectTransform::Of(sceneObject()); }
    // Enabled here and in every parent canvas, on an active object.
    bool IsDrawn() const;

    // Fits a root canvas to the screen (size, position, scale).
    void FitToScreen();
    // Screen pixels to the canvas's world plane (and back). Overlay canvases: the same numbers.
    bool ScreenToWorld(Vector2 screen, Vector2& world) const;
    Vector2 WorldToScreen(Vector3 world) const;

    // Graphics this canvas draws (those of overriding canvases under it excepted), bottom first.
    void CollectGraphics(std::vector<Graphic*>& out);

    std::uint64_t sequence() const { return _sequence; }
    // Root and overriding canvases that are drawn, bottom first.
    static std::vector<Canvas*> SortedCanvases();
    static const std::vector<Canvas*>& Enabled();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    int _layer = 0;
    float _scaleFactor = 1;
    std::uint64_t _sequence = 0;
};

} // namespace Platform::UI
