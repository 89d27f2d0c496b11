#pragma once
// CanvasInput: turns one finger on the canvas into a stroke of the line configuration's brush.
//
// A touch that begins over the canvas, and not on a UI raycast target (asked of the UI's event system), starts
// a stroke where it went down; its moves continue it, also where they slide under a button, and its end or cancel ends
// it. Positions are canvas units with the touch's pressure; the brush fills in the path between frames. Other fingers
// are ignored while one draws.
//
// Events: OnDrawStart(position) at the first point, OnDrawing(position) for each continuing point (none for
// the first; the lift is one where it moved), OnDrawEnd(position) when the finger lifts. Subclasses can refuse a stroke
// start (the grey test of color by number) and the end event (the drawing band) through the two virtual checks.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Vector2.h"
#include "platform/paint/Brush.h"

#include <map>
#include <memory>
#include <optional>

namespace Platform {
class Camera;
}

namespace Platform::Paint {

class CanvasController;
class LineConfig;

class CanvasInput : public Component {
public:
    // Scene-set.
    CanvasController* _canvasController = nullptr;
    LineConfig* _lineConfig = nullptr;
    Camera* _camera = nullptr; // nullptr: the main camera

    Event<Vector2> OnDrawStart;
    Event<Vector2> OnDrawing;
    Event<Vector2> OnDrawEnd;

    // The strokes in progress by line id (the touch's finger id).
    const std::map<int, StrokeContext*>& LineContexts() const { return _lineContexts; }
    bool IsDrawing() const { return _stroke != nullptr; }
    // The canvas position under a screen point; nullopt without a camera or controller.
    std::optional<Vector2> ScreenToCanvas(Vector2 screen) const;

protected:
    void Update() override;
    void OnDisable() override;

    // A stroke may begin at this canvas position.
    virtual bool StrokeStartAllowed(Vector2 position, Vector2 screen);
    // The end event may be raised for a stroke ending at this screen point.
    virtual bool DrawEndAllowed(Vector2 screen);

private:
    void Begin(int finger, Vector2 position, Vector2 screen, float pressure);
    void Continue(Vector2 position, Vector2 screen, float pressure);
    void End(Vector2 position, Vector2 screen);

    std::unique_ptr<StrokeContext> _stroke;
    std::shared_ptr<Brush> _strokeBrush; // held while its stroke runs, even if the tool changes
    int _finger = -1;
    Vector2 _lastPosition;
    Vector2 _lastScreen;
    float _lastPressure = 1;
    std::map<int, StrokeContext*> _lineContexts;
};

} // namespace Platform::Paint
