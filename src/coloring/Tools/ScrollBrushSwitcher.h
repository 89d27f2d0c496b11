#pragma once
// ScrollBrush marks a strip with its tool type; ScrollBrushSwitcher brings the strip of the chosen tool to
// the front. The eraser keeps the strip in front (it paints no color).
//
// The strips lie on one another and the front one covers the rest, so a strip with a canvas of its own is
// drawn only while in front: otherwise each snap of the front strip would draw all the strips under it.

#include "shell/Types/BrushPanelType.h"

#include "platform/core/Component.h"

#include <vector>

namespace Coloring1::Coloring::Tools::ScrollPanel {

class PropertyContainer;

class ScrollBrush : public Platform::Component {
public:
    BrushPanelType _brushPanelType = BrushPanelType::Pencil; // scene-set
    BrushPanelType brushPanelType() const { return _brushPanelType; }
};

class ScrollBrushSwitcher : public Platform::Component {
public:
    // Scene-set.
    std::vector<ScrollBrush*> _scrollBrushes;
    BrushPanelType _initialPanelType = BrushPanelType::Pencil;

    void SelectPanel(BrushPanelType type);
    ScrollBrush* front() const { return _previousScroll; }
    BrushPanelType currentBrushPanelType() const { return _currentBrushPanelType; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowOnlyFront();

    ScrollBrush* _previousScroll = nullptr;
    BrushPanelType _currentBrushPanelType = BrushPanelType::Eraser;
};

// A snap reports its entry 0.2 s after the tap, when the child may already have picked another tool and
// strip. Such a late report belongs to its own strip's tool only: the line, the stars and the color voice
// follow the strip in front.

// The strip an entry lies on; nullptr for an entry outside a tool's strip.
ScrollBrush* StripOf(const PropertyContainer& entry);
// Whether the entry lies on the strip in front; an entry outside switched strips counts as in front.
bool IsOnFrontStrip(const PropertyContainer& entry);

} // namespace Coloring1::Coloring::Tools::ScrollPanel
