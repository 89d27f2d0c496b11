#pragma once
// PageOpenedListener: a component that answers its canvas opening a page. It listens while enabled, to the
// canvas it was given, and holds that canvas weakly, since the canvas may go before it.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string>

namespace Platform::Paint {

class CanvasController;

class PageOpenedListener : public Platform::Component {
public:
    CanvasController* _canvasController = nullptr; // scene-set

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnPageOpened(CanvasController& controller, const std::string& uniqueId) = 0;

private:
    void Forward(const std::string& uniqueId);

    Platform::Ref<CanvasController> _listened;
};

} // namespace Platform::Paint
