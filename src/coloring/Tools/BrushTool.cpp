/*
 * Links a tool's toggle with the color strips. Switching the toggle on sends out the brush, the
 * panel type and the remembered strip entry. In the other direction, entries reported by the
 * strips reach SetProperty, which decides whether they belong to this tool, remembers them and
 * recolors the swatch. Both directions are connected while the component is enabled.
 */
#include "coloring/Tools/BrushTool.h"

#include "coloring/Tools/CustomScrollRect.h"
#include "coloring/Tools/PropertyContainer.h"
#include "coloring/Tools/ScrollBrushSwitcher.h"
#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTweens.h"

namespace Coloring1::Coloring::Tools::Brush {

using Coloring1::Messaging::Coloring::Tools::BrushPanelSelectedSignal;

void BrushTool::Awake() {
    _toggle = GetComponent<Platform::UI::Toggle>();
    if (!_toggle) {
        Platform::Log::Error("BrushTool needs a Toggle on its object", this);
    }
}

void BrushTool::OnEnable() {
    if (_toggle) {
        _toggle->onValueChanged.AddListener(this, &BrushTool::SetBrushProperties);
        _toggle->onValueChanged.AddListener(this, &BrushTool::ChangeLineConfigPropertyOnClickBrush);
    }
    // The event is static and shared by all strips, so each enabled tool hears each entry and
    // SetProperty has to filter. This is connected even without a toggle, in which case
    // SetProperty returns at once.
    ScrollPanel::CustomScrollRect::OnPropertyChanged.AddListener(this, &BrushTool::SetProperty);
}

void BrushTool::OnDisable() {
    if (_toggle) {
        _toggle->onValueChanged.RemoveListener(this, &BrushTool::SetBrushProperties);
        _toggle->onValueChanged.RemoveListener(this, &BrushTool::ChangeLineConfigPropertyOnClickBrush);
    }
    ScrollPanel::CustomScrollRect::OnPropertyChanged.RemoveListener(this, &BrushTool::SetProperty);
}

void BrushTool::SetBrushProperties(bool isOn) {
    // The toggle reports both changes; switching off must not announce this tool's brush.
    if (!isOn) {
        return;
    }
    OnBrushSelected.Invoke(_brush, _size);
    ::Messaging::Signals::Get<BrushPanelSelectedSignal>().Dispatch(_brushPanelType);
}

void BrushTool::SetProperty(PropertyContainer* property) {
    if (!_toggle || !property) {
        return;
    }
    // An entry of a tool's own strip is its color, whether the tool is still on or not: the strip shows it at
    // the pointer when the tool comes back. Entries outside the strips go to the tool that is on.
    const ScrollPanel::ScrollBrush* strip = ScrollPanel::StripOf(*property);
    if (strip ? strip->brushPanelType() != _brushPanelType : !_toggle->isOn()) {
        return;
    }
    // Remembered even when there is no swatch to tint, because the next switch-on reports it.
    _previousProperty = property;
    // A quick second choice would otherwise leave two tweens pulling the swatch toward different
    // colors.
    _colorTweener.Kill();
    if (_selectedImage) {
        _colorTweener = Platform::UI::UiTweens::Color(*_selectedImage, property->color(), SWATCH_TWEEN_SECONDS);
        if (property->sprite()) {
            _selectedImage->SetSprite(property->sprite());
        }
    }
}

void BrushTool::ChangeLineConfigPropertyOnClickBrush(bool isOn) {
    if (isOn) {
        // Sends the stored entry as it is, so listeners get null if the scene set none and none
        // has been taken.
        OnPropertyChanged.Invoke(_previousProperty);
    }
}

} // namespace Coloring1::Coloring::Tools::Brush
