#pragma once
// Brush: a chain of filter nodes run for every step of a stroke.
//
// A step starts when the canvas input hands in a new base point (a finger position). Each node reads and
// changes the stroke's points in order; the usual chain is
//   interpolation (spacing) -> [application nodes, e.g. pressure] -> scale jitter -> scatter -> rotation
//   -> color -> stamp (composites the points that are not yet copied onto the painted layer).
// A node returns false to stop the chain for this step. Application code registers node types by name and
// inserts them into a brush, and hooks the start and the end of a stroke through the brush's events.
//
// Index: points · stroke · nodes · brush · registry.

#include "platform/core/Color.h"
#include "platform/core/Event.h"
#include "platform/core/Vector2.h"
#include "platform/paint/PaintSource.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Platform::Paint {

class PaintCanvas;

// --- points
// Kinds of stroke points, as bit flags (a node's point filter is a mask of them).
enum PointKind : std::uint8_t {
    BASE_POINT = 1,         // a finger position
    INTERPOLATED_POINT = 2, // filled in between finger positions
};

struct StrokePoint {
    Vector2 position;   // canvas units, centred on the origin
    float pressure = 1; // 0..1
    float scale = 1;    // times the brush diameter and the line scale
    float rotation = 0; // degrees
    float opacity = 1;
    Color color = Color::White();
    std::uint8_t kind = BASE_POINT;
    bool copied = false; // already composited onto the canvas
};

// What the line configuration hands to a stroke.
struct LineSettings {
    Color color = Color::White();
    float scale = 1;
    PaintSource source; // set from the color, or from a pattern or stamp texture
};

// --- stroke
class Brush;

struct StrokeContext {
    Brush* brush = nullptr;
    PaintCanvas* canvas = nullptr; // nullptr once the canvas is gone (another page opened mid-stroke)
    std::uint64_t canvasSerial = 0;
    LineSettings settings;
    // Points of this step and any not yet copied; the copied ones of earlier steps are dropped.
    std::vector<StrokePoint> points;
    // Every base point of the stroke so far.
    std::vector<StrokePoint> basePoints;
    bool ending = false; // the last step: the finger is up
    int steps = 0;
    std::mt19937 random{12345};

    // Interpolation state.
    Vector2 lastEmitted;
    float carry = 0;
    bool emittedAny = false;

    float Random01() { return std::uniform_real_distribution<float>(0, 1)(random); }
};

// --- nodes
class BrushNode {
public:
    virtual ~BrushNode() = default;
    virtual const char* TypeName() const = 0;
    virtual void OnStrokeBegin(StrokeContext&) {}
    // One step; false stops the chain.
    virtual bool Process(StrokeContext& stroke) = 0;
    virtual void OnStrokeEnd(StrokeContext&) {}
    // Which point kinds the node changes.
    std::uint8_t pointType = BASE_POINT | INTERPOLATED_POINT;

protected:
    bool Applies(const StrokePoint& point) const { return !point.copied && (point.kind & pointType) != 0; }
};

// --- brush
enum class BlendKind : std::uint8_t {
    Stroke,  // a stroke covers each pixel once, at its highest dab coverage: even, never darker where dabs overlap
    BuildUp, // every dab blends on what is there (spray, particles)
    Erase,   // back to transparent, like Stroke
};

struct BrushShape {
    float diameter = 24;   // pixels at scale 1
    float hardness = 0.8f; // 0: soft all the way from the centre; 1: a crisp, anti-aliased edge
    float spacing = 0.1f;  // dab distance as a share of the diameter
    float opacity = 1;
    float grain = 0; // 0..1: how much the paper grain shows (crayon, pencil)
    BlendKind blend = BlendKind::Stroke;
    bool usesTexture = false;  // paints the line texture (pattern, stamp) instead of the color
    bool stampsCanvas = false; // the texture lies over the whole canvas instead of tiling
};

class Brush {
public:
    explicit Brush(std::string name, BrushShape shape = {}) : _name(std::move(name)), _shape(shape) {}

    const std::string& name() const { return _name; }
    BrushShape& shape() { return _shape; }
    const BrushShape& shape() const { return _shape; }
    // A bucket brush fills at the first point instead of stroking.
    bool isFill() const { return _fill; }
    void SetFill(bool fill) { _fill = fill; }

    const std::vector<std::shared_ptr<BrushNode>>& nodes() const { return _nodes; }
    void Add(std::shared_ptr<BrushNode> node) { _nodes.push_back(std::move(node)); }
    // Inserts after the first node of type `after` (at the front when there is none).
    void InsertAfter(const std::string& after, std::shared_ptr<BrushNode> node);
    BrushNode* Find(const std::string& typeName) const;

    // Hooks for application code.
    Event<StrokeContext&> OnStrokeBegin;
    Event<StrokeContext&> OnStrokeEnd;

    void BeginStroke(StrokeContext& stroke);
    // Adds the base point and runs the chain once.
    void Step(StrokeContext& stroke, StrokePoint base);
    void EndStroke(StrokeContext& stroke);

private:
    void RunChain(StrokeContext& stroke);

    std::string _name;
    BrushShape _shape;
    bool _fill = false;
    std::vector<std::shared_ptr<BrushNode>> _nodes;
};

// --- registry: node types by name, for brushes put together by application code or data.
class BrushNodeRegistry {
public:
    using Factory = std::function<std::shared_ptr<BrushNode>()>;
    static void Register(const std::string& typeName, Factory factory);
    // nullptr for an unknown name.
    static std::shared_ptr<BrushNode> Create(const std::string& typeName);
};

} // namespace Platform::Paint
