// A screen with one of each control and texts in several scripts, drawn at two screen shapes. With
// UI_LOOK_DIR set, the frames are written there as PNG files to be looked at.

#include "UiTestSupport.h"

#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/testing/Robot.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

using namespace UiTest;

namespace {

using UiImage = Platform::UI::Image;

// A white rounded square with soft edges; its corners are the borders of a sliced sprite.
std::shared_ptr<Sprite> RoundedSprite() {
    constexpr int SIZE = 64;
    constexpr float RADIUS = 24;
    auto texture = std::make_shared<Texture2D>(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            // Clamping the pixel's centre to the range 24 to 40 gives the nearest point of the
            // inner square. The distance to that point is 0 in the middle and grows only towards
            // the rim and the corners.
            float cx = std::clamp(static_cast<float>(x) + 0.5f, RADIUS, SIZE - RADIUS);
            float cy = std::clamp(static_cast<float>(y) + 0.5f, RADIUS, SIZE - RADIUS);
            float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            // Fades over one pixel around the radius: a distance of 23.5 is still opaque, 24 gives
            // one half, and 24.5 or more is clear. The outermost corner pixel, about 33 away, is
            // therefore empty.
            float a = std::clamp(RADIUS - d + 0.5f, 0.0f, 1.0f);
            texture->SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(a * 255)});
        }
    }
    texture->Apply();
    // Borders as wide as the radius keep the round corners out of the stretched part, which is the
    // 16 pixels left in the middle.
    return Sprite::Create(texture, {0, 0, SIZE, SIZE}, {0.5f, 0.5f}, 100, SpriteBorder{24, 24, 24, 24});
}

// The anchor serves as the pivot too, so a position is that of the matching edge or point. With
// {0, 0.5} and x = 260 the left edge lies 260 from the parent's left side, and a width of 360 puts
// the centre at 440.
RectTransform* Place(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 position) {
    return MakeRect(parent, name, size, position, anchor, anchor);
}

UiImage* Panel(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 position,
               Color color, const std::shared_ptr<Sprite>& sprite) {
    auto* image = Place(parent, name, anchor, size, position)->sceneObject().AddComponent<UiImage>();
    image->SetSprite(sprite);
    // Slicing lets the one small sprite serve for panels of any size without distorting its
    // corners.
    image->SetType(UiImage::Type::Sliced);
    image->SetColor(color);
    return image;
}

Text* Label(SceneObject& parent, const std::string& name, const std::string& content, int size, Color color,
            TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto& rect = *MakeRect(parent, name, {0, 0});
    rect.SetAnchors({0, 0}, {1, 1});
    // Stretched over the parent but 24 units narrower, so the text keeps off the panel's rounded
    // sides.
    rect.SetSizeDelta({-24, 0});
    auto* text = rect.sceneObject().AddComponent<Text>();
    text->SetText(content);
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetAlignment(alignment);
    // Touches then hit the panel or button under the text and not the text itself.
    text->SetRaycastTarget(false);
    return text;
}

// Handles to the controls that the test works on. They belong to the scene, which is cleared at
// the end of each round, so they must not be kept for the next one.
struct LookScreen {
    InputField* field = nullptr;
    ScrollRect* scroll = nullptr;
};

// Builds the same scene for every screen shape. Items are anchored to the left edge, the middle or
// the right edge, so on a wider screen the columns move apart and keep their sizes.
LookScreen BuildScreen() {
    LookScreen screen;
    auto sprite = RoundedSprite();
    Canvas* canvas = MakeCanvas("Canvas", 1); // match height: wider screens get more room at the sides
    auto& root = canvas->sceneObject();
    // Made first, so that it is painted beneath everything that follows.
    auto* background = Place(root, "Background", {0.5f, 0.5f}, {0, 0}, {});
    background->SetAnchors({0, 0}, {1, 1});
    background->SetSizeDelta({0, 0});
    background->sceneObject().AddComponent<UiImage>()->SetColor(Color{1, 0.97f, 0.88f, 1});

    auto* title = Place(root, "Title", {0.5f, 1}, {1200, 120}, {0, -90});
    auto* titleText = title->sceneObject().AddComponent<Text>();
    titleText->SetText("Crayon Garden");
    titleText->SetFontSize(84);
    titleText->SetAlignment(TextAnchor::MiddleCenter);
    titleText->SetColor(Color{0.95f, 0.45f, 0.2f, 1});
    titleText->SetOutline({true, Color{1, 1, 1, 1}, {4, 4}});
    titleText->SetShadow({true, Color{0, 0, 0, 0.35f}, {5, -5}});

    // Left column: controls.
    Color blue{0.25f, 0.55f, 0.95f, 1};
    auto* play = Panel(root, "Play", {0, 0.5f}, {360, 120}, {260, 250}, blue, sprite);
    play->sceneObject().AddComponent<Button>()->SetTargetGraphic(play);
    Label(play->sceneObject(), "Label", "Play", 56, Color::White());

    auto* toggleRow = Place(root, "Sound", {0, 0.5f}, {360, 90}, {260, 100});
    auto* box =
        Panel(toggleRow->sceneObject(), "Box", {0, 0.5f}, {80, 80}, {40, 0}, Color{0.3f, 0.75f, 0.35f, 1}, sprite);
    // A child of the box and the toggle's graphic, so it shows because the toggle is switched on
    // below.
    auto* mark = Panel(box->sceneObject(), "Mark", {0.5f, 0.5f}, {44, 44}, {}, Color::White(), sprite);
    auto* toggle = box->sceneObject().AddComponent<Toggle>();
    toggle->SetGraphic(mark);
    toggle->SetIsOn(true);
    auto* soundLabel = Place(toggleRow->sceneObject(), "Text", {0, 0.5f}, {260, 80}, {150, 0});
    auto* soundText = soundLabel->sceneObject().AddComponent<Text>();
    soundText->SetText("Sound");
    soundText->SetFontSize(48);
    soundText->SetColor(Color{0.2f, 0.2f, 0.25f, 1});
    soundText->SetAlignment(TextAnchor::MiddleLeft);

    auto* bar = Panel(root, "Bar", {0, 0.5f}, {360, 50}, {260, -30}, Color{0.85f, 0.85f, 0.85f, 1}, sprite);
    // Lies over the whole bar, but at a fill of 0.65 only 234 of its 360 units are painted.
    auto* fill = Place(bar->sceneObject(), "Fill", {0.5f, 0.5f}, {360, 50}, {})->sceneObject().AddComponent<UiImage>();
    fill->SetType(UiImage::Type::Filled);
    fill->SetFillMethod(UiImage::FillMethod::Horizontal);
    fill->SetFillAmount(0.65f);
    fill->SetColor(Color{0.95f, 0.75f, 0.15f, 1});

    auto* dial = Place(root, "Dial", {0, 0.5f}, {120, 120}, {160, -160})->sceneObject().AddComponent<UiImage>();
    dial->SetSprite(sprite);
    dial->SetType(UiImage::Type::Filled);
    dial->SetFillMethod(UiImage::FillMethod::Radial360);
    dial->SetFillOrigin(2);
    // Paints 252 of the 360 degrees.
    dial->SetFillAmount(0.7f);
    dial->SetColor(Color{0.85f, 0.3f, 0.6f, 1});

    auto* fieldBox = Panel(root, "Name", {0, 0.5f}, {420, 90}, {290, -310}, Color::White(), sprite);
    auto* fieldText =
        Place(fieldBox->sceneObject(), "Text", {0.5f, 0.5f}, {380, 70}, {})->sceneObject().AddComponent<Text>();
    fieldText->SetFontSize(44);
    fieldText->SetColor(Color{0.15f, 0.15f, 0.2f, 1});
    fieldText->SetAlignment(TextAnchor::MiddleLeft);
    // Sits on the panel object "Name", which is the name the test taps to focus the field.
    screen.field = fieldBox->sceneObject().AddComponent<InputField>();
    screen.field->SetTextComponent(fieldText);
    screen.field->caretBlinkRate = 0;
    screen.field->SetText("Mia");

    // Middle: texts in four scripts.
    const char* lines[] = {"The cat paints a rainbow.", "Кот рисует радугу.", "Η γάτα ζωγραφίζει ουράνιο τόξο.",
                           "القطة ترسم قوس قزح."};
    // The four lines stand 130 apart, at y 250, 120, -10 and -140. The last is Arabic, which runs
    // from right to left, so it is aligned to the right.
    for (int i = 0; i < 4; ++i) {
        auto* rect = Place(root, std::string("Line") + std::to_string(i), {0.5f, 0.5f}, {590, 90},
                           {-25, 250 - 130.0f * static_cast<float>(i)});
        auto* text = rect->sceneObject().AddComponent<Text>();
        text->SetText(lines[i]);
        text->SetFontSize(36);
        text->SetColor(Color{0.2f, 0.2f, 0.3f, 1});
        text->SetAlignment(i == 3 ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft);
    }

    // Right: a scroll list in a masked viewport.
    auto* frame = Panel(root, "List", {1, 0.5f}, {420, 640}, {-260, -40}, Color{0.8f, 0.9f, 1, 1}, sprite);
    auto* viewport = Place(frame->sceneObject(), "Viewport", {0.5f, 0.5f}, {380, 600}, {});
    viewport->sceneObject().AddComponent<Mask>();
    // Hangs from the viewport's top edge with no height of its own. The fitter sets it to 8 x 110
    // + 7 x 16 = 992, so 392 units lie outside the 600-high viewport and can be scrolled.
    auto* content = MakeRect(viewport->sceneObject(), "Content", {380, 0}, {}, {0.5f, 1}, {0.5f, 1});
    auto* layout = content->sceneObject().AddComponent<VerticalLayoutGroup>();
    layout->SetSpacing(16);
    layout->SetChildForceExpandHeight(false);
    auto* fitter = content->sceneObject().AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    const char* names[] = {"Apple", "Butterfly", "Castle", "Dinosaur", "Elephant", "Flower", "Giraffe", "House"};
    for (int i = 0; i < 8; ++i) {
        auto* item = Panel(content->sceneObject(), names[i], {0.5f, 1}, {380, 110}, {}, Color::White(), sprite);
        // The group decides the height of the items, so the 110 has to be given as a layout
        // minimum and not only as the panel's size.
        item->sceneObject().AddComponent<LayoutElement>()->SetMinHeight(110);
        Label(item->sceneObject(), "Label", names[i], 46, Color{0.25f, 0.35f, 0.6f, 1}, TextAnchor::MiddleLeft);
    }
    // On the frame and not on the viewport, so that the visible panel around the items belongs to
    // the list as well.
    screen.scroll = frame->sceneObject().AddComponent<ScrollRect>();
    screen.scroll->SetViewport(viewport);
    screen.scroll->SetContent(content);
    screen.scroll->SetHorizontal(false);
    return screen;
}

} // namespace

TEST(UiLook, TheTestScreenAtTwoScreenShapes) {
    // Null when the variable is not set. The screen is then only checked, and no files are
    // written.
    const char* dir = std::getenv("UI_LOOK_DIR");
    // Full size for looking at; a quarter of it for the checks alone, which keeps the test quick.
    const int divisor = dir ? 1 : 4;
    for (auto [fullW, fullH] : {std::pair{1920, 1080}, std::pair{2340, 1080}}) {
        int w = fullW / divisor;
        int h = fullH / divisor;
        // The canvas matches the height, so one canvas unit is h / 1080 pixels on both shapes, for
        // instance 0.25 at a height of 270.
        float s = static_cast<float>(h) / 1080.0f;
        // Made before the screen is built, so that the canvas is set up for this frame size.
        Testing::Robot robot(w, h);
        LookScreen screen = BuildScreen();
        // The list's content has no height until a layout has run, so the scroll position can only
        // be set after this frame.
        robot.StepFrames(1);
        screen.scroll->SetVerticalNormalizedPosition(0.6f); // part way down: items cut at the viewport's edges
        robot.TapUi("Name");
        robot.StepFrames(2);
        EXPECT_TRUE(screen.field->isFocused());
        // One piece of text from each script and two control labels. A part of a line is enough to
        // find it.
        for (const char* text : {"rainbow", "радугу", "ουράνιο", "قوس", "Play", "Sound"}) {
            EXPECT_TRUE(robot.FindVisibleText(text)) << text << " at " << w;
        }
        // At 0.6 the content has moved by at least 0.4 x 392 = 157 units, more than the first
        // item's 110, so that item is wholly out of the viewport.
        EXPECT_FALSE(robot.FindVisibleText("Apple")) << "scrolled out of the list";
        // The list keeps to the right edge on either shape; the button to the left.
        Vector2 list;
        Vector2 play;
        ASSERT_TRUE(robot.ScreenPointOfUi("List", list));
        ASSERT_TRUE(robot.ScreenPointOfUi("Play", play));
        // The list's right edge is 260 from the screen's right side and half its width is 210. At
        // a scale of 0.25 the centre is at 362.5 for a width of 480 and at 467.5 for 585, while
        // the button's stays at 110 on both.
        EXPECT_NEAR(list.x, static_cast<float>(w) - (260 + 210) * s, 1);
        EXPECT_NEAR(play.x, (260 + 180) * s, 1);
        // With a folder given the frames are full size, so the names come out as
        // ui_look_1920x1080.png and ui_look_2340x1080.png.
        if (dir) {
            std::filesystem::create_directories(dir);
            EXPECT_TRUE(robot.SaveFrame(std::filesystem::path(dir) /
                                        ("ui_look_" + std::to_string(w) + "x" + std::to_string(h) + ".png")));
        }
        // Clears the scene before the next shape is built. Objects are looked up by name, so a
        // leftover screen would offer a second "List" and "Play".
        Engine::Reset();
    }
}
