/*
 * Turns two events of the coloring scene into log lines while the component is enabled. One comes
 * through the signal hub and one from a static event, and OnDisable must remove both.
 */
#include "coloring/AmplitudeEventsinColoring.h"

#include "coloring/Screenshot/ScreenShotPreparing.h"
#include "notify/LoggerFactory.h"
#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"

#include "platform/core/EnumName.h"

namespace Coloring1::Paintingzone {

using Coloring1::Messaging::Coloring::Tools::BrushPanelSelectedSignal;
using Corvelle::Utils::LogUtils::LoggerFactory;

void AmplitudeEventsinColoring::OnEnable() {
    ::Messaging::Signals::Get<BrushPanelSelectedSignal>().AddListener(this, &AmplitudeEventsinColoring::BrushClick);
    // This event is static and can outlast the component, so the listener has to be taken off
    // again in OnDisable.
    ScreenShotPreparing::OnScreenshotTaken.AddListener(this, &AmplitudeEventsinColoring::CaptureClick);
}

void AmplitudeEventsinColoring::OnDisable() {
    ::Messaging::Signals::Get<BrushPanelSelectedSignal>().RemoveListener(this, &AmplitudeEventsinColoring::BrushClick);
    ScreenShotPreparing::OnScreenshotTaken.RemoveListener(this, &AmplitudeEventsinColoring::CaptureClick);
}

void AmplitudeEventsinColoring::BrushClick(Coloring::Tools::BrushPanelType type) {
    // The text is built from the enumerator's name, so renaming a BrushPanelType value changes the
    // logged event.
    LoggerFactory::GetInstance().Log(Platform::EnumName(type) + " brush");
}

// The picture itself is not used; only the fact that it was taken is logged.
void AmplitudeEventsinColoring::CaptureClick(std::shared_ptr<Platform::Texture2D>) {
    LoggerFactory::GetInstance().Log(SCREENSHOT_CLICKED);
}

} // namespace Coloring1::Paintingzone
