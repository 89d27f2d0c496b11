#pragma once
// ParentalGateInstantiaters: the scene's opener of the number gate. While enabled it answers
// ActivateParentalGateSignal with a pop-up that fits the screen: "ParentalGateHorizontal" in landscape,
// "ParentalGateVertical" otherwise. One gate at a time: a request while one is open is dropped.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <functional>

namespace Coloring1::Menu::ParentalGate {

class ParentalGateCreator;

class ParentalGateInstantiaters : public Platform::Component {
public:
    static constexpr const char* HORIZONTAL = "ParentalGateHorizontal";
    static constexpr const char* VERTICAL = "ParentalGateVertical";

    // The gate opened last, while it is open.
    ParentalGateCreator* Gate() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnActivate(std::function<void()> action);

    Platform::Ref<ParentalGateCreator> _pGate;
};

} // namespace Coloring1::Menu::ParentalGate
