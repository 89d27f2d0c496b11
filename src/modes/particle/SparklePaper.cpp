#include "modes/particle/SparklePaper.h"

#include "platform/paint/CanvasController.h"
#include "platform/render/Texture.h"

namespace Coloring1::Modes::Particle {

void SparklePaper::OnEnable() {
    _listened = _canvasController;
    if (auto* controller = _listened.Get()) {
        controller->OnPageOpened.AddListener(this, &SparklePaper::OnPageOpened);
    }
}

void SparklePaper::OnDisable() {
    if (auto* controller = _listened.Get()) {
        controller->OnPageOpened.RemoveListener(this, &SparklePaper::OnPageOpened);
    }
    _listened = nullptr;
}

void SparklePaper::OnPageOpened(const std::string&) {
    auto* controller = _listened.Get();
    if (!controller) {
        return;
    }
    auto paper = std::make_shared<Platform::Texture2D>(4, 4);
    paper->Fill(Platform::Color32{static_cast<std::uint8_t>(_paper.r * 255), static_cast<std::uint8_t>(_paper.g * 255),
                                  static_cast<std::uint8_t>(_paper.b * 255), 255});
    paper->Apply();
    controller->ShowOnBackLayer(std::move(paper));
}

} // namespace Coloring1::Modes::Particle
