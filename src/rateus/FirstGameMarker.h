#pragma once
// FirstGameMarker: in every coloring scene. The first page that ends by itself in the app's life moves
// "FirstGame" from 0 to 1, so the next main menu shows the rate dialog once.

#include "platform/core/Component.h"

namespace Coloring1::RateUs {

class FirstGameMarker : public Platform::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPageEnded();
};

} // namespace Coloring1::RateUs
