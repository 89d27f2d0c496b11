#pragma once
// DotsRemover: the collector that follows the finger. Each dot its trigger touches is hidden and counted;
// when the figure's last dot is gone the trigger switches off, OnDrawed is raised and the reward effects
// are called to the collector's place.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/fx/Collider2D.h"

namespace Coloring1::PaintingZone::Glowing {

class DotsRemover : public Platform::Component, public Platform::TriggerListener2D {
public:
    Platform::Collider2D* _collider = nullptr; // scene-set: the collector's trigger

    Platform::Event<> OnDrawed;

    void GetPoints(int quantity);
    // Asks for every dot of the figure again (nothing calls it; it is there to be bound to a button).
    void SetQuantityMax() { _quantity = _quantityCache; }
    int Quantity() const { return _quantity; }

    void OnTriggerEnter2D(Platform::Collider2D& other) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Complete();

    int _quantity = 0;
    int _quantityCache = 0;
};

} // namespace Coloring1::PaintingZone::Glowing
