/*
 * Hands the picture carried by the water ending signal to the canvas controller, listening only
 * while enabled.
 */
#include "coloring/WaterEndingBridge.h"

#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"

#include "platform/paint/CanvasController.h"
#include "platform/render/Texture.h"

namespace Coloring1::Paintingzone {

using Coloring1::PaintingZone::SignalEvents::WaterColoringEndingSignal;

void WaterEndingBridge::OnEnable() {
    ::Messaging::Signals::Get<WaterColoringEndingSignal>().AddListener(this, &WaterEndingBridge::ShowPicture);
}

void WaterEndingBridge::OnDisable() {
    ::Messaging::Signals::Get<WaterColoringEndingSignal>().RemoveListener(this, &WaterEndingBridge::ShowPicture);
}

void WaterEndingBridge::ShowPicture(std::shared_ptr<Platform::RenderTexture> picture) {
    // Without a picture the back layer is left as it is; otherwise this method's share of the
    // picture moves on to the controller.
    if (_canvasController && picture) {
        _canvasController->ShowOnBackLayer(std::move(picture));
    }
}

} // namespace Coloring1::Paintingzone
