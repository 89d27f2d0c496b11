#include "scenes/SubMenuScene.h"

#include "scenes/SceneKit.h"

#include "audio/MusicPlayer.h"
#include "menu/MainMenu/Text/LocalizedTitle.h"
#include "menu/SubMenu/BackgroundColorChanger.h"
#include "menu/SubMenu/CategoryContainerType.h"
#include "menu/SubMenu/GlowIconController.h"
#include "menu/SubMenu/IconController.h"
#include "menu/SubMenu/IconPictures.h"
#include "menu/SubMenu/IconWindow.h"
#include "menu/SubMenu/ScrollTweener.h"
#include "menu/SubMenu/StripFiller.h"
#include "menu/SubMenu/WaterIconController.h"
#include "modes/particle/SparklePage.h"
#include "rateus/RateUsInstantiater.h"
#include "shell/SceneFlow/CategoryData.h"
#include "shell/SceneFlow/PreviousSceneOpener.h"
#include "shell/SceneFlow/ScreenOrientationSetter.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/EnumName.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/RegularFile.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/BackKeyHandler.h"
#include "platform/paint/PageConfig.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/TextMesh.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace Scenes {

using namespace Platform;
using Coloring1::Menu::CategoryType;
namespace Sub = Coloring1::Menu::SubMenu;

namespace {

constexpr float CELL = 300;      // an icon, in canvas units of a 1080-high screen
constexpr float CELL_GAP = 44;   // between icons
constexpr float BLOCK_PAD = 80;  // each side of a block's icons, so blocks stand apart
constexpr float TITLE_TOP = 130; // from the top of the screen to the middle of a block's title
constexpr float GRID_TOP = 240;  // from the top of the screen to the first row of icons
constexpr int ROWS = 2;
constexpr float OPENING_VIEW = 1920; // the canvas width the opening's first icons are chosen for
constexpr float TITLE_COLUMNS = 3;
const Color TITLE_COLOR = Color::FromBytes(52, 56, 110);

struct BlockSpec {
    CategoryType category;
    Color background;
};

// The carousel's base order, each with the screen's colour while its block is nearest.
const std::array<BlockSpec, 11> BLOCKS = {{
    {CategoryType::Animals, Color::FromBytes(255, 219, 176)},
    {CategoryType::Dinosaurs, Color::FromBytes(198, 234, 170)},
    {CategoryType::Transport, Color::FromBytes(178, 218, 250)},
    {CategoryType::Robots, Color::FromBytes(206, 212, 236)},
    {CategoryType::Dolls, Color::FromBytes(252, 204, 226)},
    {CategoryType::Christmas, Color::FromBytes(200, 236, 214)},
    {CategoryType::Halloween, Color::FromBytes(252, 200, 150)},
    {CategoryType::Alphabet, Color::FromBytes(255, 236, 160)},
    {CategoryType::Numbers, Color::FromBytes(218, 204, 248)},
    {CategoryType::PaintByNumber, Color::FromBytes(250, 214, 200)},
    {CategoryType::WaterColoring, Color::FromBytes(182, 228, 240)},
}};

// "PaintByNumber" -> "paintByNumber": the name in string keys.
std::string LowerCamel(CategoryType category) {
    std::string name = EnumName(category);
    if (!name.empty()) {
        name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    }
    return name;
}

// The coloring scene of a page kind; empty for a kind the sub-menu cannot open.
std::string SceneOfKind(const std::string& kind) {
    if (kind == "coloring") {
        return "FreeColoring";
    }
    if (kind == "numberColoring") {
        return "NumberColoring";
    }
    if (kind == "water") {
        return "WaterColoring";
    }
    if (kind == "glow") {
        return "GlowColoring";
    }
    if (kind == Coloring1::Modes::Particle::SPARKLE_PAGE_KIND) {
        return "ParticlePainting";
    }
    return {};
}

// The index is a few kilobytes; anything near this is not an index.
constexpr std::size_t MAX_INDEX_BYTES = std::size_t{1} << 20;

struct IndexEntry {
    int categoryType = 0;
    std::string folder; // the pages' folder, which also names the category's sparkle page
    std::vector<std::string> pages;
};

// Configuration paths of each category of assets/pages/index.json, in menu order.
std::vector<IndexEntry> ReadIndex() {
    std::vector<IndexEntry> categories;
    auto path = Paths::AssetsPath() / "pages" / "index.json";
    auto text = RegularFile::Read(path, MAX_INDEX_BYTES);
    if (text.IsError()) {
        Log::Error(text.GetError().Message() + "; the sub-menu shows no pictures");
        return categories;
    }
    auto json = nlohmann::json::parse(text.Value(), nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("categories") || !json["categories"].is_array()) {
        Log::Error("Page index '" + path.string() + "' is damaged; the sub-menu shows no pictures");
        return categories;
    }
    for (const auto& entry : json["categories"]) {
        if (!entry.is_object() || !entry.value("categoryType", nlohmann::json()).is_number_integer() ||
            !entry.value("pages", nlohmann::json()).is_array()) {
            Log::Warning("Page index: a category without its type or pages is left out");
            continue;
        }
        std::vector<std::string> pages;
        for (const auto& page : entry["pages"]) {
            if (page.is_string()) {
                pages.push_back(page.get<std::string>());
            }
        }
        auto folder = entry.value("folder", nlohmann::json());
        categories.push_back(
            {entry["categoryType"].get<int>(), folder.is_string() ? folder.get<std::string>() : "", std::move(pages)});
    }
    return categories;
}

UI::Image* AddScreenImage(SceneObject& parent, const std::string& name, Color color, bool blocksTouches) {
    auto* object = SceneObject::Create(name, &parent);
    UI::RectTransform::Of(*object).StretchOverParent();
    auto* image = object->AddComponent<UI::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(blocksTouches);
    return image;
}

Sub::IconController& AddIcon(SceneObject& grid, const std::shared_ptr<Paint::PageConfig>& page,
                             Sub::CategoryContainerType& block) {
    auto* object = SceneObject::Create("Icon " + page->UniqueId(), &grid);
    auto* image = object->AddComponent<UI::Image>();
    auto* button = object->AddComponent<UI::Button>();
    button->SetTargetGraphic(image);

    // Pictures load as the icon comes near the view (IconWindow); a blank page's picture is one for all.
    Sub::IconController* icon = nullptr;
    const std::string& kind = page->Kind();
    if (kind == "glow") {
        auto* glow = object->AddComponent<Sub::GlowIconController>();
        glow->_icon = image;
        icon = glow;
    } else if (kind == "water") {
        icon = object->AddComponent<Sub::WaterIconController>();
    } else {
        icon = object->AddComponent<Sub::IconController>();
    }
    if (Coloring1::Modes::Particle::IsSparklePage(*page)) {
        icon->_sharedIcon = Resources::Load<Sprite>("art/icon_sparkle");
        image->SetSprite(icon->_sharedIcon);
    }
    icon->Page = page;
    icon->_sceneName = SceneOfKind(kind);
    icon->_categoryContainer = &block;
    return *icon;
}

int ColumnsFor(std::size_t pages) {
    return std::max(1, (static_cast<int>(pages) + ROWS - 1) / ROWS);
}

// A block's box, title and empty grid; `grid` is set to the grid its icons go into.
Sub::CategoryContainerType* AddBlock(SceneObject& content, const BlockSpec& plan, std::size_t pages, float left,
                                     SceneObject*& grid) {
    int columns = ColumnsFor(pages);
    float gridWidth = static_cast<float>(columns) * CELL + static_cast<float>(columns - 1) * CELL_GAP;
    float width = gridWidth + 2 * BLOCK_PAD;

    auto* object = SceneObject::Create("Block " + std::string(EnumName(plan.category)), &content);
    auto& rect = UI::RectTransform::Of(*object);
    rect.SetAnchors({0, 0}, {0, 1});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({width, 0});
    rect.SetAnchoredPosition({left + width * 0.5f, 0});
    auto* block = object->AddComponent<Sub::CategoryContainerType>();
    block->_categoryType = plan.category;
    block->_backgroundcolor = plan.background;
    block->_rect = &rect;

    // Over the first columns, so that a long block shows its title as soon as it comes in.
    auto* titleObject = SceneObject::Create("Title", object);
    auto& titleRect = UI::RectTransform::Of(*titleObject);
    titleRect.SetAnchors({0, 1}, {0, 1});
    titleRect.SetPivot({0, 0.5f});
    float titleWidth = std::min(gridWidth, TITLE_COLUMNS * CELL + (TITLE_COLUMNS - 1) * CELL_GAP);
    titleRect.SetSizeDelta({titleWidth, 130});
    titleRect.SetAnchoredPosition({BLOCK_PAD, -TITLE_TOP});
    auto* title = titleObject->AddComponent<UI::TextMesh>();
    title->SetFontSize(72);
    title->SetFontStyle(UI::Text::FontStyle::Bold);
    title->SetAlignment(UI::TextAnchor::MiddleCenter);
    title->SetColor(TITLE_COLOR);
    title->SetRaycastTarget(false);
    titleObject->AddComponent<Coloring1::Menu::MainMenu::Text::LocalizedTitle>()->_key =
        LocalizedString("category." + LowerCamel(plan.category));

    auto* gridObject = SceneObject::Create("Grid", object);
    auto& gridRect = UI::RectTransform::Of(*gridObject);
    gridRect.SetAnchors({0.5f, 1}, {0.5f, 1});
    gridRect.SetPivot({0.5f, 1});
    gridRect.SetSizeDelta({gridWidth, ROWS * CELL + (ROWS - 1) * CELL_GAP});
    gridRect.SetAnchoredPosition({0, -GRID_TOP});
    auto* layout = gridObject->AddComponent<UI::GridLayoutGroup>();
    layout->SetCellSize({CELL, CELL});
    layout->SetSpacing({CELL_GAP, CELL_GAP});
    layout->SetConstraint(UI::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(columns);
    grid = gridObject;
    return block;
}

// Where each icon of a block goes: the grid fills rows left to right from the block's padding.
struct BlockIcons {
    SceneObject* grid = nullptr;
    Sub::CategoryContainerType* block = nullptr;
    std::vector<std::shared_ptr<Paint::PageConfig>> pages;
    std::vector<bool> made;
    float left = 0;
    int columns = 1;

    float CellLeft(std::size_t i) const {
        return left + BLOCK_PAD + static_cast<float>(static_cast<int>(i) % columns) * (CELL + CELL_GAP);
    }
    // Made out of order (nearest first), each icon still takes its own place in the grid.
    void Make(std::size_t i, Sub::IconWindow& window) {
        auto& icon = AddIcon(*grid, pages[i], *block);
        icon.sceneObject().SetSiblingIndex(
            static_cast<int>(std::count(made.begin(), made.begin() + static_cast<std::ptrdiff_t>(i), true)));
        made[i] = true;
        window.Add(icon, CellLeft(i), CellLeft(i) + CELL);
    }
};

// The icons the opening shows are made now; the others a few a frame, nearest first. The strip opens with
// the middle of the chosen block at the left of the view and glides to the block's start.
void PlaceIcons(const std::vector<std::shared_ptr<BlockIcons>>& blocks, CategoryType chosen, Sub::IconWindow& window,
                Sub::StripFiller& filler) {
    auto opening = std::find_if(blocks.begin(), blocks.end(),
                                [&](const auto& plan) { return plan->block->CategoryType() == chosen; });
    float from = 0;
    float to = 0;
    if (opening != blocks.end()) {
        const auto& plan = **opening;
        float middle = plan.left + plan.block->_rect->sizeDelta().x * 0.5f;
        // The view at the start, with half a view more each side for wider screens and the glide.
        from = middle - OPENING_VIEW * 0.5f;
        to = middle + OPENING_VIEW * 1.5f;
    }
    struct Later {
        std::shared_ptr<BlockIcons> plan;
        std::size_t index;
        float distance;
    };
    std::vector<Later> later;
    for (const auto& plan : blocks) {
        for (std::size_t i = 0; i < plan->pages.size(); ++i) {
            float left = plan->CellLeft(i);
            float distance = std::max({0.0f, left - to, from - (left + CELL)});
            if (opening != blocks.end() && distance <= 0) {
                plan->Make(i, window);
            } else {
                later.push_back({plan, i, distance});
            }
        }
    }
    std::stable_sort(later.begin(), later.end(),
                     [](const Later& a, const Later& b) { return a.distance < b.distance; });
    for (auto& icon : later) {
        filler.Add([plan = std::move(icon.plan), index = icon.index, window = Ref<Sub::IconWindow>(&window)] {
            if (auto* live = window.Get()) {
                plan->Make(index, *live);
            }
        });
    }
}

// The screen-sized picture decodes with the icons, off the frame and as RGBA: no frame clears a placeholder
// for it or converts it for drawing. The opening's white cover hides the frames before it shows.
void ShowBackgroundPicture(UI::Image& background) {
    Sub::IconPictures::Request request;
    request.plainPath = Paths::AssetsPath() / "art" / "background_sub_menu.png";
    request.plain = [image = Ref<UI::Image>(&background)](std::shared_ptr<Texture2D> texture,
                                                          const std::string& error) {
        if (!texture) {
            Log::Warning("Sub-menu background not shown: " + error);
        } else if (auto* live = image.Get()) {
            live->SetSprite(Sprite::Create(texture));
        }
    };
    Sub::IconPictures::Load(std::move(request), true);
}

UI::Button* AddBackButton(SceneObject& canvas) {
    return AddTopLeftButton(canvas, "Back Button", "art/button_back");
}

} // namespace

void BuildSubMenu(Scene&) {
    AddMainCamera(Color::FromBytes(205, 235, 252));

    auto* canvasObject = SceneObject::Create("SubMenu Canvas");
    canvasObject->AddComponent<UI::CanvasScaler>()->matchWidthOrHeight = 1;
    canvasObject->AddComponent<UI::Canvas>()->FitToScreen();

    const auto chosen = Coloring1::Menu::CategoryData::categoryType;
    auto* background = AddScreenImage(*canvasObject, "Background", Color::White(), false);
    ShowBackgroundPicture(*background);
    for (const auto& plan : BLOCKS) {
        if (plan.category == chosen) {
            background->SetColor(plan.background);
        }
    }

    auto* stripObject = SceneObject::Create("Strip", canvasObject);
    UI::RectTransform::Of(*stripObject).StretchOverParent();
    stripObject->AddComponent<UI::Image>()->SetColor(Color(1, 1, 1, 0)); // catches drags between the icons
    auto* scroll = stripObject->AddComponent<UI::ScrollRect>();
    scroll->SetVertical(false);
    scroll->movementType = UI::ScrollRect::MovementType::Clamped;
    scroll->inertia = true;

    auto* contentObject = SceneObject::Create("Content", stripObject);
    auto& content = UI::RectTransform::Of(*contentObject);
    content.SetAnchors({0.5f, 0}, {0.5f, 1});
    content.SetPivot({0, 0.5f});
    content.SetSizeDelta({0, 0}); // grows by each block when the strip is placed
    content.SetAnchoredPosition({0, 0});
    scroll->SetContent(&content);

    auto* window = stripObject->AddComponent<Sub::IconWindow>();
    window->_content = &content;
    window->_view = &UI::RectTransform::Of(*stripObject);

    auto index = ReadIndex();
    std::vector<Sub::CategoryContainerType*> blocks;
    std::vector<std::shared_ptr<BlockIcons>> icons;
    float left = 0;
    for (const auto& plan : BLOCKS) {
        auto entry = std::find_if(index.begin(), index.end(), [&](const auto& item) {
            return item.categoryType == static_cast<int>(plan.category);
        });
        if (entry == index.end()) {
            continue;
        }
        std::vector<std::shared_ptr<Paint::PageConfig>> pages;
        for (const auto& path : entry->pages) {
            auto page = Paint::PageConfig::Load(path);
            if (!page) {
                continue; // its error line is written
            }
            if (SceneOfKind(page->Kind()).empty()) {
                Log::Warning("Page '" + path + "' of kind '" + page->Kind() + "' has no coloring scene; left out");
                continue;
            }
            pages.push_back(std::move(page));
        }
        if (pages.empty()) {
            continue;
        }
        // A block of free-coloring pages starts with its blank page for particle painting.
        const bool free =
            std::all_of(pages.begin(), pages.end(), [](const auto& page) { return page->Kind() == "coloring"; });
        if (free && !entry->folder.empty()) {
            if (auto sparkle = Coloring1::Modes::Particle::SparklePage(entry->folder)) {
                pages.insert(pages.begin(), std::move(sparkle));
            }
        }
        auto blockIcons = std::make_shared<BlockIcons>();
        blockIcons->block = AddBlock(*contentObject, plan, pages.size(), left, blockIcons->grid);
        blockIcons->left = left;
        blockIcons->columns = ColumnsFor(pages.size());
        blockIcons->made.assign(pages.size(), false);
        blockIcons->pages = std::move(pages);
        left += blockIcons->block->_rect->sizeDelta().x;
        blocks.push_back(blockIcons->block);
        icons.push_back(std::move(blockIcons));
    }
    PlaceIcons(icons, chosen, *window, *stripObject->AddComponent<Sub::StripFiller>());

    auto* backButton = AddBackButton(*canvasObject);
    auto* cover = AddScreenImage(*canvasObject, "White Cover", Color::White(), true);
    auto* fade = AddScreenImage(*canvasObject, "White Fade", Color(1, 1, 1, 0), true);
    fade->sceneObject().SetActive(false);

    auto* tweener = stripObject->AddComponent<Sub::ScrollTweener>();
    tweener->_content = &content;
    tweener->_categories = blocks;
    tweener->_whiteImage = cover;

    auto* changer = stripObject->AddComponent<Sub::BackgroundColorChanger>();
    changer->_background = background;
    changer->_items = blocks;
    scroll->onValueChanged.AddListener([changer = Ref<Sub::BackgroundColorChanger>(changer)](Vector2) {
        if (auto* live = changer.Get()) {
            live->ChangeBackgroundOnScrolling();
        }
    });

    auto* flow = SceneObject::Create("SubMenu Flow");
    flow->AddComponent<Coloring1::Common::ScreenOrientationSetter>();
    auto* opener = flow->AddComponent<Coloring1::Common::PreviousSceneOpener>();
    opener->_whiteImage = fade;
    backButton->onClick.AddListener([opener = Ref<Coloring1::Common::PreviousSceneOpener>(opener)] {
        if (auto* live = opener.Get()) {
            live->CloseScene();
        }
    });
    flow->AddComponent<BackKeyHandler>()->onBack = [opener = Ref<Coloring1::Common::PreviousSceneOpener>(opener)] {
        if (auto* live = opener.Get()) {
            live->CloseScene();
        }
    };
    // Every automatic page ending returns here, so the rate prompt asks here.
    flow->AddComponent<Coloring1::RateUs::RateUsInstantiater>()->_shouldShowOnStart = true;

    auto* musicObject = SceneObject::Create("Music Player");
    musicObject->AddComponent<AudioSource>();
    // The main menu's song, decoded once off the frame and shared by both menus.
    musicObject->AddComponent<Coloring1::Common::Audio::MusicPlayer>()->_musicSongNames = {"music/menu_loop"};
}

} // namespace Scenes
