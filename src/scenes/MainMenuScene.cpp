#include "scenes/MainMenuScene.h"

#include "scenes/ParentalZoneSceneEntry.h"
#include "scenes/SceneKit.h"
#include "scenes/ScreenSparkles.h"

#include "audio/MusicPlayer.h"
#include "audio/main/SoundPlayer.h"
#include "menu/MainMenu/EffectSceneTransitionToSubMenu.h"
#include "menu/MainMenu/LogSenderScroll.h"
#include "menu/MainMenu/MainMenuImageTouchSwitcher.h"
#include "menu/MainMenu/SceneStartEffect.h"
#include "menu/MainMenu/Scroll/Scroll.h"
#include "menu/MainMenu/Scroll/ScrollArea.h"
#include "menu/MainMenu/Scroll/ScrollComponentClickHandler.h"
#include "menu/MainMenu/Scroll/ScrollData.h"
#include "menu/MainMenu/Scroll/ScrollDesktopInput.h"
#include "menu/MainMenu/Scroll/ScrollList.h"
#include "menu/MainMenu/Text/LocalizedTitle.h"
#include "menu/MainMenu/Text/PivotRotation.h"
#include "menu/MainMenu/Text/TextProOnACircle.h"
#include "menu/MainMenu/Text/TextRotation.h"
#include "menu/MainMenu/Text/TextWarping.h"
#include "rateus/RateUsOpener.h"
#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"
#include "shell/SceneFlow/CategoryData.h"
#include "shell/SceneFlow/SceneLoader.h"
#include "shell/SceneFlow/ScreenOrientationSetter.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EnumName.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextMesh.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace Scenes {

using namespace Platform;
using Coloring1::Menu::CategoryType;
namespace Menu = Coloring1::Menu::MainMenu;
namespace MenuScroll = Coloring1::Menu::MainMenu::Scroll;
namespace MenuText = Coloring1::Menu::MainMenu::Text;

namespace {

constexpr float EFFECT_SECONDS = 0.6f;
constexpr int MENU_SPARKLES_SORTING_ORDER = 100; // the finger's sparkles over the cards
// A card's own size; the list scales it (2 at the sides, about 4 in the middle).
constexpr Vector2 CARD_SIZE{120, 150};
// Title box and type size as they show on the middle card (the boxes of the string tables).
constexpr Vector2 TITLE_SIZE{430, 150};
constexpr int TITLE_FONT_SIZE = 52;
constexpr float TITLE_GAP = 30; // between the card's top edge and the title's box
const Color TITLE_COLOR = Color::FromBytes(52, 56, 110);
const Color SPLASH_COLOR = Color::FromBytes(235, 246, 255); // the transition screen's colour

enum class TitleShape { Straight, Circle, Warp };

// What a card shows is made ready only as the card comes near: its picture once it is within two gaps of
// the middle, its title while it is beside the middle or closer. Far cards then cost the change into the
// menu nothing (eight of the eleven), and titles nobody can see are not laid out.
class CardLazyContent : public Component {
public:
    std::string _art;
    Ref<UI::Image> _image;
    Ref<UI::TextMesh> _title;
    Ref<SceneObject> _titlePivot; // undoes the middle card's scale, which follows the window's shape

protected:
    void Start() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh() {
        auto* card = GetComponent<MenuScroll::ScrollComponentState>();
        if (!card) {
            return;
        }
        auto gap = static_cast<float>(MenuScroll::ScrollData::gap);
        float distance = std::abs(card->Position());
        if (!_art.empty() && distance < 2 * gap + 1) {
            if (auto* image = _image.Get()) {
                image->SetSprite(Resources::Load<Sprite>(_art));
            }
            _art.clear();
        }
        if (auto* title = _title.Get()) {
            title->SetEnabled(distance < gap + 10);
        }
        float middle = MenuScroll::ScrollComponentState::initialScale + MenuScroll::ScrollComponentState::deltaScale;
        if (auto* pivot = _titlePivot.Get(); pivot && middle > 0) {
            pivot->transform().SetLocalScale({1 / middle, 1 / middle, 1});
        }
    }
};

struct CardSpec {
    CategoryType category;
    TitleShape shape;
};

// The ring, left to right; the builder turns it so that the category in use stands in the middle.
constexpr std::array<CardSpec, 11> RING = {{
    {CategoryType::Animals, TitleShape::Straight},
    {CategoryType::Dinosaurs, TitleShape::Warp},
    {CategoryType::Transport, TitleShape::Circle},
    {CategoryType::Robots, TitleShape::Straight},
    {CategoryType::Dolls, TitleShape::Circle},
    {CategoryType::Christmas, TitleShape::Warp},
    {CategoryType::Halloween, TitleShape::Straight},
    {CategoryType::Alphabet, TitleShape::Circle},
    {CategoryType::Numbers, TitleShape::Warp},
    {CategoryType::PaintByNumber, TitleShape::Straight},
    {CategoryType::WaterColoring, TitleShape::Circle},
}};

// "PaintByNumber" -> "paintByNumber": the name in art files and string keys.
std::string LowerCamel(CategoryType category) {
    std::string name = EnumName(category);
    if (!name.empty()) {
        name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    }
    return name;
}

UI::RectTransform& Place(SceneObject& object, Vector2 size, Vector2 position) {
    auto& rect = UI::RectTransform::Of(object);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

UI::TextMesh* AddTitleText(SceneObject& parent, CategoryType category, Vector2 position) {
    auto* object = SceneObject::Create("Title", &parent);
    Place(*object, TITLE_SIZE, position);
    auto* text = object->AddComponent<UI::TextMesh>();
    text->SetFontSize(TITLE_FONT_SIZE);
    text->SetFontStyle(UI::Text::FontStyle::Bold);
    text->SetAlignment(UI::TextAnchor::MiddleCenter);
    text->SetColor(TITLE_COLOR);
    text->SetRaycastTarget(false);
    object->AddComponent<MenuText::LocalizedTitle>()->_key = LocalizedString("category." + LowerCamel(category));
    return text;
}

// The title hangs from a pivot at the card's middle. The pivot undoes the middle card's scale, so the title
// is drawn at its own type size there (the sides show no title).
UI::TextMesh* AddTitle(SceneObject& card, const CardSpec& plan, float middleScale) {
    auto* pivotObject = SceneObject::Create("Title Pivot", &card);
    Place(*pivotObject, {0, 0}, {0, 0});
    pivotObject->transform().SetLocalScale({1 / middleScale, 1 / middleScale, 1});
    auto* pivot = pivotObject->AddComponent<MenuText::PivotRotation>();
    pivot->_durationRotationOnSceneTransition = EFFECT_SECONDS;
    card.GetComponent<MenuScroll::ScrollComponentClickHandler>()->_pivotRotation = pivot;

    float titleY = CARD_SIZE.y / 2 * middleScale + TITLE_GAP + TITLE_SIZE.y / 2;
    switch (plan.shape) {
    case TitleShape::Straight:
        pivot->_text = AddTitleText(*pivotObject, plan.category, {0, titleY});
        return pivot->_text.Get();
    case TitleShape::Warp: {
        pivot->_text = AddTitleText(*pivotObject, plan.category, {0, titleY});
        auto* warp = pivot->_text->sceneObject().AddComponent<MenuText::TextWarping>();
        warp->_vertexCurve = AnimationCurve{{0, 0}, {0.25f, 1.2f}, {0.5f, 0}, {0.75f, 1.2f}, {1, 0}};
        return pivot->_text.Get();
    }
    case TitleShape::Circle: {
        // The text bends round its own origin, so its box stands one radius below the title's place; the
        // title then swings and fades by itself, and the pivot only spins when the card is chosen.
        constexpr float RADIUS = 600;
        auto* text = AddTitleText(*pivotObject, plan.category, {0, titleY - RADIUS - TITLE_FONT_SIZE / 2.0f});
        auto* circle = text->sceneObject().AddComponent<MenuText::TextProOnACircle>();
        circle->_radius = RADIUS;
        circle->_fitArcToText = true;
        circle->SetEnabled(false); // switched on by the title's first swing
        auto* rotation = text->sceneObject().AddComponent<MenuText::TextRotation>();
        rotation->_durationRotationOnSceneTransition = EFFECT_SECONDS;
        pivot->SetEnabled(false);
        return text;
    }
    }
    return nullptr;
}

SceneObject* AddCard(SceneObject& area, const CardSpec& plan, float middleScale) {
    std::string name = EnumName(plan.category);
    auto* card = SceneObject::Create("Card " + name, &area);
    Place(*card, CARD_SIZE, {0, 0});
    auto* image = card->AddComponent<UI::Image>();
    image->SetPreserveAspect(true);
    card->AddComponent<UI::Button>();
    card->AddComponent<MenuScroll::ScrollComponentState>();
    card->AddComponent<MenuScroll::ScrollComponentClickHandler>()->_categoryType = plan.category;
    auto* content = card->AddComponent<CardLazyContent>();
    content->_art = "art/card_" + LowerCamel(plan.category);
    content->_image = image;
    content->_title = AddTitle(*card, plan, middleScale);
    content->_titlePivot =
        &card->GetComponent<MenuScroll::ScrollComponentClickHandler>()->_pivotRotation->sceneObject();
    if (auto* title = content->_title.Get()) {
        title->SetEnabled(false); // until the card is laid out near the middle
    }
    return card;
}

UI::RectTransform* AddParentsButton(SceneObject& canvas) {
    return &UI::RectTransform::Of(AddTopLeftButton(canvas, "Parents Button", "art/button_parents")->sceneObject());
}

template <typename Player> Player* AddAudioPlayer(const std::string& name) {
    auto* object = SceneObject::Create(name);
    object->AddComponent<AudioSource>();
    return object->AddComponent<Player>();
}

} // namespace

void BuildMainMenu(Scene&) {
    auto* camera = AddMainCamera(Color::FromBytes(205, 235, 252));
    if (auto* picture = AddPicture("Background", "background_main_menu", {0, 0, 0}, 0)) {
        picture->sceneObject().AddComponent<CoverScreen>();
    }

    auto* canvasObject = SceneObject::Create("Menu Canvas");
    canvasObject->AddComponent<UI::CanvasScaler>()->matchWidthOrHeight = 1;
    auto* canvas = canvasObject->AddComponent<UI::Canvas>();
    // Drawn by the main camera, so that world x = 0 is the screen's middle: titles swing away from it.
    canvas->renderMode = UI::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->planeDistance = 5;
    canvas->FitToScreen();

    auto* scrollObject = SceneObject::Create("Scroll", canvasObject);
    UI::RectTransform::Of(*scrollObject).StretchOverParent();
    scrollObject->AddComponent<UI::Image>()->SetColor(Color(1, 1, 1, 0)); // catches drags everywhere
    auto* scroll = scrollObject->AddComponent<MenuScroll::Scroll>();
    scroll->_canvas = canvas;

    auto* areaObject = SceneObject::Create("Scroll Area", scrollObject);
    Place(*areaObject, {0, 0}, {0, 0});
    auto* list = areaObject->AddComponent<MenuScroll::ScrollList>();
    auto* area = areaObject->AddComponent<MenuScroll::ScrollArea>();
    area->_canvas = canvas;
    area->_componentsList = list;
    scroll->_componentsList = list;

    float middleScale =
        list->_initialScale + MenuScroll::ScrollList::DeltaScaleFor(static_cast<float>(Screen::width()),
                                                                    static_cast<float>(Screen::height()));
    auto chosen = std::find_if(RING.begin(), RING.end(), [](const CardSpec& plan) {
        return plan.category == Coloring1::Menu::CategoryData::categoryType;
    });
    std::size_t start = chosen == RING.end() ? 0 : static_cast<std::size_t>(chosen - RING.begin());
    for (std::size_t i = 0; i < RING.size(); ++i) {
        // Index 1 is the middle card: back from the sub-menu, the category last chosen stands there.
        const CardSpec& plan = RING[(start + RING.size() - 1 + i) % RING.size()];
        auto* card = AddCard(*areaObject, plan, middleScale);
        list->_components.emplace_back(card->GetComponent<MenuScroll::ScrollComponentState>());
    }

    auto* parentsButton = AddParentsButton(*canvasObject);
    AddParentalEntry(parentsButton->sceneObject());

    auto* splashObject = SceneObject::Create("Splash", canvasObject);
    UI::RectTransform::Of(*splashObject).StretchOverParent();
    auto* splash = splashObject->AddComponent<UI::Image>();
    splash->SetColor(Color(SPLASH_COLOR.r, SPLASH_COLOR.g, SPLASH_COLOR.b, 0));
    splash->SetRaycastTarget(false);

    auto* blockerObject = SceneObject::Create("Touch Blocker", canvasObject);
    UI::RectTransform::Of(*blockerObject).StretchOverParent();
    auto* blockerImage = blockerObject->AddComponent<UI::Image>();
    blockerImage->SetColor(Color(0, 0, 0, 0));
    blockerImage->SetRaycastTarget(true); // blocks until the start effect is done
    auto* blocker = blockerObject->AddComponent<Menu::MainMenuImageTouchSwitcher>();

    auto* flow = SceneObject::Create("MainMenu Flow");
    flow->AddComponent<Coloring1::Common::ScreenOrientationSetter>();
    flow->AddComponent<QuitOnBack>();
    flow->AddComponent<Coloring1::RateUs::RateUsOpener>(); // the rate dialog, once, after the first page
    auto* startEffect = flow->AddComponent<Menu::SceneStartEffect>();
    startEffect->_scrollList = list;
    startEffect->durationTransitionEffect = EFFECT_SECONDS;
    auto* exitEffect = flow->AddComponent<Menu::EffectSceneTransitionToSubMenu>();
    exitEffect->_scrollList = list;
    exitEffect->_parentButton = parentsButton;
    exitEffect->_splashImage = splash;
    exitEffect->_touchSwitcher = blocker;
    exitEffect->durationTransitionEffect = EFFECT_SECONDS;
    flow->AddComponent<Menu::LogSenderScroll>();
    auto* keys = flow->AddComponent<MenuScroll::ScrollDesktopInput>();
    keys->_componentsList = list;
    keys->_touchSwitcher = blocker;

    AddScreenSparkles(MENU_SPARKLES_SORTING_ORDER);

    auto* music = AddAudioPlayer<Coloring1::Common::Audio::MusicPlayer>("Music Player");
    music->_musicSongNames = {"music/menu_loop"}; // decoded off the frame that builds the menu
    auto* sounds = AddAudioPlayer<Coloring1::Main::Audio::SoundPlayer>("Sound Player");
    sounds->_swipeSound = Resources::Load<AudioClip>("effects/swipe");
    sounds->_choiceSound = Resources::Load<AudioClip>("effects/choice");
}

} // namespace Scenes
