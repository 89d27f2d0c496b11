// Every button picture of assets/art on one screen, each a working button at its touch size. With
// CG_LOOK_DIR set the frame is written there to be looked at.

#include "platform/core/Paths.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderResources.h"
#include "platform/render/Sprite.h"
#include "platform/testing/Robot.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace Platform;

TEST(ButtonArt, EveryButtonIsDrawnAndTappable) {
    Testing::Robot robot(1920, 1080);
    // The sprite loads further down depend on these loaders, so they are registered first.
    RenderResources::RegisterLoaders();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Paths::AssetsPath() / "art")) {
        auto stem = entry.path().stem().string();
        if (stem.rfind("button_", 0) == 0 && entry.path().extension() == ".png") {
            names.push_back(stem);
        }
    }
    // A directory is listed in no fixed order; sorting gives each picture the same place in every
    // run.
    std::sort(names.begin(), names.end());
    // With no names the loops below would check nothing and the test would pass.
    ASSERT_FALSE(names.empty());

    auto* canvasObject = SceneObject::Create("Canvas");
    canvasObject->AddComponent<UI::CanvasScaler>()->matchWidthOrHeight = 1;
    canvasObject->AddComponent<UI::Canvas>()->FitToScreen();
    canvasObject->AddComponent<UI::Image>()->SetColor(Color::FromBytes(255, 246, 225));
    // Sized before any listener is added. The listeners keep a reference to the vector and their
    // own copy of `i`.
    std::vector<int> clicks(names.size(), 0);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The object carries the picture's name, which is how the robot finds it for the tap.
        auto* object = SceneObject::Create(names[i], canvasObject);
        auto& rect = UI::RectTransform::Of(*object);
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetSizeDelta({192, 192});
        // Six buttons to a row. Number 7 is in column 1 of row 1, at x = -650 + 260 = -390 and y =
        // 300 - 260 = 40. Steps of 260 leave a gap of 68 between buttons 192 wide.
        float column = static_cast<float>(i % 6);
        float row = static_cast<float>(i / 6);
        rect.SetAnchoredPosition({-650 + column * 260, 300 - row * 260});
        auto* image = object->AddComponent<UI::Image>();
        image->SetSprite(Resources::Load<Sprite>("art/" + names[i]));
        image->SetPreserveAspect(true);
        object->AddComponent<UI::Button>()->onClick.AddListener([&clicks, i] { ++clicks[i]; });
    }
    robot.StepFrames(2);
    if (const char* look = std::getenv("CG_LOOK_DIR")) {
        robot.SaveFrame(std::filesystem::path(look) / "button-art.png");
    }
    // Buttons are tapped one after another, and a count of exactly 1 means that the tap reached
    // this button once. A failed tap ends the test, since its click could not arrive.
    for (std::size_t i = 0; i < names.size(); ++i) {
        ASSERT_TRUE(robot.TapUi(names[i])) << names[i];
        robot.StepFrames(2);
        EXPECT_EQ(clicks[i], 1) << names[i];
    }
}
