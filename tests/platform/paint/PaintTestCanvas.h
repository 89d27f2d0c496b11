#pragma once
// A canvas object wired as a coloring screen wires it: the controller with its page, the line settings, and
// the input that reads the finger into both.

#include "platform/core/SceneObject.h"
#include "platform/paint/CanvasController.h"
#include "platform/paint/CanvasInput.h"
#include "platform/paint/LineConfig.h"

#include <memory>
#include <utility>

namespace PaintTest {

struct CanvasRig {
    Platform::Paint::CanvasController* controller = nullptr;
    Platform::Paint::LineConfig* line = nullptr;
    Platform::Paint::CanvasInput* input = nullptr;
    bool opened = false; // what the controller's Open answered
};

inline CanvasRig MakeCanvasRig(std::shared_ptr<Platform::Paint::PageConfig> page) {
    auto* object = Platform::SceneObject::Create("Canvas");
    CanvasRig rig;
    rig.controller = object->AddComponent<Platform::Paint::CanvasController>();
    rig.opened = rig.controller->Open(std::move(page));
    rig.line = object->AddComponent<Platform::Paint::LineConfig>();
    rig.input = object->AddComponent<Platform::Paint::CanvasInput>();
    rig.input->_canvasController = rig.controller;
    rig.input->_lineConfig = rig.line;
    return rig;
}

} // namespace PaintTest
