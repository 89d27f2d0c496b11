/*
 * Ties each scene path to the function that builds it, and lets one coloring page take the place
 * of the main menu after the splash. OpenPageAfterSplash reads the page and leaves it in a shared
 * slot; the builder registered for the splash looks into that slot and, when it holds a page,
 * turns the menu opener off and adds a component that waits, empties the slot and loads the page's
 * scene. So OpenPageAfterSplash has to run before the splash is built. Scenes are registered by
 * their index in the build list, so its order matters here as well.
 */
#include "app/BuildList.h"

#include "parental/ParentalGatePrefabs.h"
#include "rateus/RateUsPrefab.h"
#include "scenes/FreeColoringScene.h"
#include "scenes/GlowColoringScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/NumberColoringScene.h"
#include "scenes/ParentalZoneScene.h"
#include "scenes/ParticlePaintingScene.h"
#include "scenes/PlaceholderScene.h"
#include "scenes/SplashScene.h"
#include "scenes/SubMenuScene.h"
#include "scenes/TransitionScene.h"
#include "scenes/WaterColoringScene.h"
#include "shell/SceneFlow/AppData.h"
#include "shell/SceneFlow/CategoryData.h"

#include "modes/glow/GlowColoringGameData.h"
#include "modes/number/NumberColoringPage.h"
#include "modes/particle/SparklePage.h"
#include "modes/water/WaterPageConfig.h"
#include "shell/SceneFlow/MainMenuOpener.h"
#include "shell/SceneFlow/SceneLoader.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/paint/PageConfig.h"
#include "platform/render/RenderResources.h"

#include <optional>

namespace App {

namespace {

// A null page means that nothing is waiting; when a page is set, the scene name beside it is not
// empty.
struct StartPage {
    std::shared_ptr<Platform::Paint::PageConfig> page;
    std::string scene;
};

// The menu category a page names, when it names one the menus know.
std::optional<Coloring1::Menu::CategoryType> CategoryOfPage(const Platform::Paint::PageConfig& page) {
    using Coloring1::Menu::CategoryType;
    constexpr CategoryType KNOWN[] = {
        CategoryType::Christmas, CategoryType::Halloween, CategoryType::Transport,     CategoryType::Robots,
        CategoryType::Animals,   CategoryType::Dinosaurs, CategoryType::PaintByNumber, CategoryType::WaterColoring,
        CategoryType::Dolls,     CategoryType::Alphabet,  CategoryType::Numbers,
    };
    // Comparing numbers, rather than casting the page's own, keeps a value outside the table from
    // becoming a category. A new category has to be added to the table, or its pages count as
    // having none.
    for (CategoryType type : KNOWN) {
        if (static_cast<int>(type) == page.CategoryType()) {
            return type;
        }
    }
    return std::nullopt;
}

StartPage& PendingStartPage() {
    static StartPage start;
    return start;
}

// In the splash scene, in place of the main menu opener: the start page's scene after the same pause.
class PageAfterSplash : public Platform::Component {
public:
    float _duration = 2;

protected:
    void Start() override { StartRoutine(Open()); }

private:
    Platform::Routine Open() {
        co_await Platform::WaitForSeconds(_duration);
        // Taking the page out leaves the slot empty, so a splash built again later leads to the
        // main menu as usual.
        StartPage start = std::exchange(PendingStartPage(), {});
        Coloring1::Common::AppData::SelectedPageConfig = start.page;
        // As if chosen in the menus, so the page's ending shows its own category's pictures.
        if (auto category = CategoryOfPage(*start.page)) {
            Coloring1::Menu::CategoryData::categoryType = *category;
        }
        Platform::Log::Info("Opening page \"" + start.page->UniqueId() + "\" in " + start.scene);
        Coloring1::Common::SceneLoader::LoadSceneByName(start.scene);
    }
};

void BuildSplashOrStartPage(Platform::Scene& scene) {
    Scenes::BuildSplash(scene);
    if (!PendingStartPage().page) {
        return;
    }
    // Two seconds stand only when no opener is found; otherwise the opener's own pause is copied
    // before it is turned off.
    float duration = 2;
    for (auto* root : scene.RootObjects()) {
        if (auto* opener = root->GetComponentInChildren<Coloring1::Common::MainMenuOpener>(true)) {
            duration = opener->_duration;
            opener->SetEnabled(false);
        }
    }
    Platform::SceneObject::Create("Start Page")->AddComponent<PageAfterSplash>()->_duration = duration;
}

} // namespace

// RegisterScenes picks entries by number, so a scene put in the middle shifts those after it, and
// the numbers there must follow.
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

// The result is the scene's name without folder or extension: "glow" gives "GlowColoring", from
// "Scenes/Coloring/GlowColoring.scene".
std::string SceneOfPageKind(const std::string& kind) {
    if (kind == "coloring") {
        return "FreeColoring";
    }
    if (kind == "numberColoring") {
        return "NumberColoring";
    }
    if (kind == "glow") {
        return "GlowColoring";
    }
    if (kind == "water") {
        return "WaterColoring";
    }
    if (kind == Coloring1::Modes::Particle::SPARKLE_PAGE_KIND) {
        return "ParticlePainting";
    }
    return {};
}

// Runs twice when a start page is given, from OpenPageAfterSplash and again from RegisterScenes,
// so registering a kind a second time must do no harm.
void RegisterPageKinds() {
    Coloring1::Modes::Number::NumberColoringPage::Register();
    Coloring1::PaintingZone::Glowing::GlowColoringGameData::Register();
    Coloring1::Modes::Water::WaterPageConfig::Register();
}

bool OpenPageAfterSplash(const std::string& path) {
    RegisterPageKinds(); // the page is read now, before the scenes are registered
    constexpr std::string_view SPARKLE_PREFIX = "sparkle-";
    std::shared_ptr<Platform::Paint::PageConfig> page;
    // "sparkle-animals" loses its 8 leading characters and asks for the sparkle page of "animals";
    // no page file is named in this case.
    if (path.starts_with(SPARKLE_PREFIX)) {
        page = Coloring1::Modes::Particle::SparklePage(path.substr(SPARKLE_PREFIX.size()));
    } else {
        page = Platform::Paint::PageConfig::Load(path);
    }
    // A page that could not be read and a page of an unknown kind both end as an empty scene name,
    // so one check covers them and the slot stays untouched.
    std::string scene = page ? SceneOfPageKind(page->Kind()) : std::string();
    if (scene.empty()) {
        Platform::Log::Error("The page \"" + path + "\" cannot be opened at start; starting with the main menu");
        return false;
    }
    PendingStartPage() = {std::move(page), std::move(scene)};
    return true;
}

void RegisterScenes() {
    using Platform::SceneManager;
    Platform::RenderResources::RegisterLoaders();
    Coloring1::Parental::RegisterParentalGatePrefabs();
    Coloring1::RateUs::RegisterRateUsPrefab();
    SceneManager::SetBuildList(BuildList());
    const auto& list = BuildList();
    SceneManager::RegisterScene(list[0], BuildSplashOrStartPage);
    SceneManager::RegisterScene(list.back(), Scenes::BuildTransition);
    SceneManager::RegisterScene(list[3], Scenes::BuildFreeColoring);
    SceneManager::RegisterScene(list[7], Scenes::BuildParticlePainting);
    // Screens still to be built show their background and title.
    struct Screen {
        const char* background;
        const char* title;
    };
    // Row i - 1 belongs to list[i]: "Glow tracing" is row 4 and goes to list[5]. The first and the
    // last scene have no row.
    const Screen screens[] = {
        {"background_main_menu", "Main menu"},
        {"background_sub_menu", "Pictures"},
        {nullptr, nullptr},
        {"background_coloring", "Color by number"},
        {"background_glow", "Glow tracing"},
        {"background_water", "Water coloring"},
        {nullptr, nullptr},
        {"background_parental", "For parents"},
        {"background_parental", "For parents"},
    };
    // With 11 scenes, i runs from 1 to 9 and uses all 9 rows; a scene added to the list needs its
    // row in the table too.
    for (std::size_t i = 1; i + 1 < list.size(); ++i) {
        Screen screen = screens[i - 1];
        // The rows without a background stand for list[3] and list[7], which were given their
        // builders above.
        if (!screen.background) {
            continue;
        }
        // The row is captured by value because the builder can run after this function and its
        // table are gone; the texts are literals and outlive both.
        SceneManager::RegisterScene(list[i], [screen](Platform::Scene& scene) {
            Scenes::BuildPlaceholder(scene, screen.background, screen.title);
        });
    }
    RegisterPageKinds();
    SceneManager::RegisterScene(list[4], Scenes::BuildNumberColoring);
    SceneManager::RegisterScene(list[5], Scenes::BuildGlowColoring);
    SceneManager::RegisterScene(list[6], Scenes::BuildWaterColoring);
    SceneManager::RegisterScene(list[1], Scenes::BuildMainMenu);
    SceneManager::RegisterScene(list[2], Scenes::BuildSubMenu);
    SceneManager::RegisterScene(list[8], Scenes::BuildParentalZone);
    SceneManager::RegisterScene(list[9], Scenes::BuildParentalZone);
}

} // namespace App
