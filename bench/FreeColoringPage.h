#pragma once
// Opens free coloring on `page` in the headless engine, with the log kept off stderr: frames run until the
// page is on the canvas, then `settleFrames` more. The canvas controller, or nullptr when the scene has none.

#include "app/BuildList.h"
#include "shell/SceneFlow/AppData.h"

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/paint/CanvasController.h"
#include "platform/paint/PageConfig.h"
#include "platform/testing/Robot.h"

inline Platform::Paint::CanvasController* OpenFreeColoringPage(Platform::Testing::Robot& robot, const char* page,
                                                               int settleFrames) {
    Platform::Log::SetStderrEnabled(false);
    App::RegisterScenes();
    Coloring1::Common::AppData::SelectedPageConfig = Platform::Paint::PageConfig::Load(page);
    Platform::SceneManager::LoadScene("FreeColoring");
    robot.StepFrames(1);
    auto* controller = Platform::FindObjectOfType<Platform::Paint::CanvasController>();
    for (int i = 0; i < 100000 && controller && controller->IsOpening(); ++i) {
        robot.StepFrames(1);
    }
    robot.StepFrames(settleFrames);
    return controller;
}
