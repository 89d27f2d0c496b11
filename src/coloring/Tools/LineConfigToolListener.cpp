/*
 * Carries brush and property events to one line configuration while the component is enabled.
 * Brush events go to SetBrush and a tool's property events to ChangeProperty. Strip events pass
 * TakeStripEntry first, because the event is shared by the strips and a snap may end after another
 * strip has come to the front. The add and remove calls must stay in matching pairs.
 */
#include "coloring/Tools/LineConfigToolListener.h"

#include "coloring/Tools/BrushTool.h"
#include "coloring/Tools/CustomScrollRect.h"
#include "coloring/Tools/PropertyContainer.h"
#include "coloring/Tools/ScrollBrushSwitcher.h"

#include "platform/paint/LineConfig.h"
#include "platform/render/Texture.h"

namespace Coloring1::Coloring::Tools {

void LineConfigToolListener::Awake() {
    if (!_lineConfig) {
        _lineConfig = GetComponent<Platform::Paint::LineConfig>();
    }
}

void LineConfigToolListener::OnEnable() {
    Brush::BrushTool::OnBrushSelected.AddListener(this, &LineConfigToolListener::SetBrush);
    Brush::BrushTool::OnPropertyChanged.AddListener(this, &LineConfigToolListener::ChangeProperty);
    ScrollPanel::CustomScrollRect::OnPropertyChanged.AddListener(this, &LineConfigToolListener::TakeStripEntry);
}

void LineConfigToolListener::OnDisable() {
    Brush::BrushTool::OnBrushSelected.RemoveListener(this, &LineConfigToolListener::SetBrush);
    Brush::BrushTool::OnPropertyChanged.RemoveListener(this, &LineConfigToolListener::ChangeProperty);
    ScrollPanel::CustomScrollRect::OnPropertyChanged.RemoveListener(this, &LineConfigToolListener::TakeStripEntry);
}

void LineConfigToolListener::SetBrush(std::shared_ptr<Platform::Paint::Brush> brush, float size) {
    if (_lineConfig) {
        _lineConfig->SetBrush(std::move(brush), size);
    }
}

// A null entry stops here, so a strip cannot reset the line; only a null sent straight to
// ChangeProperty does.
void LineConfigToolListener::TakeStripEntry(ScrollPanel::PropertyContainer* property) {
    if (property && ScrollPanel::IsOnFrontStrip(*property)) {
        ChangeProperty(property);
    }
}

void LineConfigToolListener::ChangeProperty(ScrollPanel::PropertyContainer* property) {
    if (!_lineConfig) {
        return;
    }
    if (!property) {
        _lineConfig->SetColor(Platform::Color::White());
        _lineConfig->SetTexture(nullptr);
        return;
    }
    // Color and texture are set together, so an entry without a texture does not keep the previous
    // entry's pattern.
    _lineConfig->SetColor(property->color());
    _lineConfig->SetTexture(property->texture());
}

} // namespace Coloring1::Coloring::Tools
