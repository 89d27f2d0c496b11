#pragma once
// LineConfigToolListener: the line configuration hears the tools through this component (the kit's
// LineConfig listens to nothing): a tool switched on sets brush and line scale; an entry taken from a strip,
// or given back by a tool, sets the line color and the pattern texture (no entry: white, no texture).

#include "platform/core/Component.h"

#include <memory>

namespace Platform::Paint {
class Brush;
class LineConfig;
} // namespace Platform::Paint

namespace Coloring1::Coloring::Tools {

namespace ScrollPanel {
class PropertyContainer;
}

class LineConfigToolListener : public Platform::Component {
public:
    Platform::Paint::LineConfig* _lineConfig = nullptr; // scene-set; nullptr: the one on this object

    void SetBrush(std::shared_ptr<Platform::Paint::Brush> brush, float size);
    void ChangeProperty(ScrollPanel::PropertyContainer* property);
    void TakeStripEntry(ScrollPanel::PropertyContainer* property); // the front strip's only

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Coloring1::Coloring::Tools
