#pragma once
// PopupLink: a pop-up this folder opens without naming its type (the scaler lives in audio/, above this
// folder): the component, and how to open it. It does nothing once the component is gone.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <functional>

namespace Coloring1::ParentalZone::Mail {

struct PopupLink {
    Platform::Ref<Platform::Component> popup;
    std::function<void(Platform::Component&)> open;

    // Any component with an Open().
    template <typename Popup> static PopupLink Of(Popup* popup) {
        return {popup, [](Platform::Component& c) { static_cast<Popup&>(c).Open(); }};
    }
    bool IsSet() const { return popup && open; }
    void Open() const {
        if (auto* component = popup.Get(); component && open) {
            open(*component);
        }
    }
};

} // namespace Coloring1::ParentalZone::Mail
