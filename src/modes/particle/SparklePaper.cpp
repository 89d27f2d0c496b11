/*
 * Lays a small texture of one plain color on the canvas's back layer whenever a page opens.
 */
#include "modes/particle/SparklePaper.h"

#include "platform/paint/CanvasController.h"
#include "platform/render/Texture.h"

namespace Coloring1::Modes::Particle {

void SparklePaper::OnPageOpened(Platform::Paint::CanvasController& controller, const std::string&) {
    auto paper = std::make_shared<Platform::Texture2D>(4, 4);
    // The casts cut off fractions: 0.09, 0.11 and 0.27 become 22, 28 and 68. Components must stay
    // within 0 to 1 to fit a byte; the paper's own alpha is ignored.
    paper->Fill(Platform::Color32{static_cast<std::uint8_t>(_paper.r * 255), static_cast<std::uint8_t>(_paper.g * 255),
                                  static_cast<std::uint8_t>(_paper.b * 255), 255});
    paper->Apply();
    controller.ShowOnBackLayer(std::move(paper));
}

} // namespace Coloring1::Modes::Particle
