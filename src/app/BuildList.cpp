#include "app/BuildList.h"

#include "parental/ParentalGatePrefabs.h"
#include "scenes/MainMenuScene.h"
#include "scenes/ParentalZoneScene.h"
#include "scenes/PlaceholderScene.h"
#include "scenes/SplashScene.h"
#include "scenes/SubMenuScene.h"
#include "scenes/TransitionScene.h"

#include "platform/core/SceneManager.h"
#include "platform/render/RenderResources.h"

namespace App {

const std::vector<std::string>& BuildList() {
    static const std::vector<std::string> list = {
        "Scenes/Splash.scene",
        "Scenes/MainMenu.scene",
        "Scenes/SubMenu.scene",
        "Scenes/Coloring/FreeColoring.scene",
        "Scenes/Coloring/NumberColoring.scene",
        "Scenes/Coloring/GlowColoring.scene",
        "Scenes/Coloring/WaterColoring.scene",
        "Scenes/Coloring/ParticlePainting.scene",
        "Scenes/Parental/ParentalZone version 2.scene",
        "Scenes/Parental/ParentalZone.scene",
        "Scenes/Transition.scene",
    };
    return list;
}

void RegisterScenes() {
    using Platform::SceneManager;
    Platform::RenderResources::RegisterLoaders();
    Coloring1::Parental::RegisterParentalGatePrefabs();
    SceneManager::SetBuildList(BuildList());
    const auto& list = BuildList();
    SceneManager::RegisterScene(list[0], Scenes::BuildSplash);
    SceneManager::RegisterScene(list.back(), Scenes::BuildTransition);
    // Screens still to be built show their background and title.
    struct Screen {
        const char* background;
        const char* title;
    };
    const Screen screens[] = {
        {"background_main_menu", "Main menu"},     {"background_sub_menu", "Pictures"},
        {"background_coloring", "Free coloring"},  {"background_coloring", "Color by number"},
        {"background_glow", "Glow tracing"},       {"background_water", "Water coloring"},
        {"background_coloring", "Particle paint"}, {"background_parental", "For parents"},
        {"background_parental", "For parents"},
    };
    for (std::size_t i = 1; i + 1 < list.size(); ++i) {
        Screen screen = screens[i - 1];
        SceneManager::RegisterScene(list[i], [screen](Platform::Scene& scene) {
            Scenes::BuildPlaceholder(scene, screen.background, screen.title);
        });
    }
    SceneManager::RegisterScene(list[1], Scenes::BuildMainMenu);
    SceneManager::RegisterScene(list[2], Scenes::BuildSubMenu);
    SceneManager::RegisterScene(list[8], Scenes::BuildParentalZone);
    SceneManager::RegisterScene(list[9], Scenes::BuildParentalZone);
}

} // namespace App
