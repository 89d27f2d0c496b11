// The sub-menu as a child sees it, written as PNGs to $CG_LOOK_DIR/sub-menu/ (or the temporary folder) to
// be judged by eye: every category's block on the common screen shapes, the child's colored pictures mixed
// with plain icons, and the background in the middle of a change. The checks only make sure the frames
// show the strip.

#include "SubMenuTestSupport.h"

#include "menu/SubMenu/ScrollTweener.h"

#include "platform/core/EnumName.h"
#include "platform/device/localization/Localization.h"

#include <array>
#include <cstdlib>
#include <deque>

using namespace Platform;
using namespace SubMenuTesting;

namespace {

std::filesystem::path LookDir() {
    const char* dir = std::getenv("CG_LOOK_DIR");
    auto path = (dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path()) / "sub-menu";
    std::filesystem::create_directories(path);
    return path;
}

// A page colored the way a child might: every paper area between the lines of its plain icon filled with
// one crayon colour, the lines kept.
void ColorPage(const std::string& folderAndId, int seed) {
    static const std::array<Color32, 8> CRAYONS = {{{232, 69, 60, 255},
                                                    {247, 146, 58, 255},
                                                    {255, 210, 63, 255},
                                                    {93, 187, 76, 255},
                                                    {74, 163, 223, 255},
                                                    {168, 107, 60, 255},
                                                    {242, 141, 182, 255},
                                                    {150, 110, 210, 255}}};
    auto page = Paint::PageConfig::Load(folderAndId);
    ASSERT_TRUE(page) << folderAndId;
    auto decoded = ImageCodec::DecodeFile(page->IconPath());
    ASSERT_FALSE(decoded.IsError());
    Image icon = decoded.Value().ConvertedTo(TextureFormat::RGB24);
    const int w = icon.width();
    const int h = icon.height();
    std::vector<int> label(static_cast<std::size_t>(w * h), -1);
    int regions = 0;
    for (int start = 0; start < w * h; ++start) {
        if (label[static_cast<std::size_t>(start)] >= 0 || icon.GetPixel(start % w, start / w).r < 200) {
            continue;
        }
        // The outer paper stays white; the areas inside take colours in turn.
        Color32 color = regions == 0 ? Color32{255, 255, 255, 255} : CRAYONS[(regions + seed) % CRAYONS.size()];
        std::deque<int> queue{start};
        label[static_cast<std::size_t>(start)] = regions;
        while (!queue.empty()) {
            int at = queue.front();
            queue.pop_front();
            int x = at % w;
            int y = at / w;
            Color32 old = icon.GetPixel(x, y);
            float ink = static_cast<float>(old.r) / 255.0f; // keeps the lines' soft edges
            icon.SetPixel(x, y,
                          {static_cast<std::uint8_t>(color.r * ink), static_cast<std::uint8_t>(color.g * ink),
                           static_cast<std::uint8_t>(color.b * ink), 255});
            const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
            for (auto [nx, ny] : next) {
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) {
                    continue;
                }
                int n = ny * w + nx;
                if (label[static_cast<std::size_t>(n)] < 0 && icon.GetPixel(nx, ny).r >= 200) {
                    label[static_cast<std::size_t>(n)] = regions;
                    queue.push_back(n);
                }
            }
        }
        ++regions;
    }
    auto encoded = ImageCodec::EncodeJpeg(icon, Paint::SAVED_JPEG_QUALITY);
    ASSERT_FALSE(encoded.IsError());
    auto path = Paint::SavedPictures::GetPath(*page, Paint::SavedTextureType::Icon);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(encoded.Value().data()),
               static_cast<std::streamsize>(encoded.Value().size()));
}

void ColorSomePages() {
    const char* pages[] = {"animals/animals-bunny",      "animals/animals-owl",
                           "dinosaurs/dinosaurs-egg",    "transport/transport-bus",
                           "transport/transport-rocket", "robots/robots-dog",
                           "dolls/dolls-house",          "christmas/christmas-snowman",
                           "halloween/halloween-ghost",  "halloween/halloween-pumpkins",
                           "paint-by-number/number-boat"};
    int seed = 0;
    for (const char* page : pages) {
        ColorPage(page, seed++);
    }
}

// The strip at rest on `category`: the glide and the cover run to their end at once.
void OpenAtRest(Testing::Robot& robot, CategoryType category) {
    OpenSubMenu(category);
    robot.StepFrames(1);
    auto* tweener = FindObjectOfType<Coloring1::Menu::SubMenu::ScrollTweener>();
    ASSERT_TRUE(tweener);
    tweener->_moveTweener.Complete();
    robot.StepFrames(1);
    // Let the background take the block's colour.
    robot.StepSeconds(1.1);
}

} // namespace

class SubMenuLook : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(SubMenuLook, EveryCategory) {
    auto [w, h] = GetParam();
    Testing::Robot robot(w, h);
    Localization::SetCurrentLanguage("en");
    ColorSomePages();
    const CategoryType categories[] = {CategoryType::Animals,       CategoryType::Dinosaurs,    CategoryType::Transport,
                                       CategoryType::Robots,        CategoryType::Dolls,        CategoryType::Christmas,
                                       CategoryType::Halloween,     CategoryType::Alphabet,     CategoryType::Numbers,
                                       CategoryType::PaintByNumber, CategoryType::WaterColoring};
    for (auto category : categories) {
        if (w == 1440 && category != CategoryType::Animals && category != CategoryType::Alphabet) {
            continue; // the narrow screen: one small and one long block
        }
        OpenAtRest(robot, category);
        std::string name = EnumName(category);
        Vector2 screen;
        EXPECT_TRUE(Testing::Robot::ScreenPointOfUi("Block " + name + "/Title", screen)) << name;
        EXPECT_GT(screen.x, 0) << name << ": the chosen block's title is on the screen";
        ASSERT_TRUE(robot.SaveFrame(LookDir() / (name + "-" + std::to_string(w) + "x" + std::to_string(h) + ".png")));
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SubMenuLook,
                         testing::Values(std::pair{1920, 1080}, std::pair{2340, 1080}, std::pair{1440, 1080}));

TEST(SubMenuLookScroll, BackgroundInTheMiddleOfAChange) {
    Testing::Robot robot(1920, 1080);
    ColorSomePages();
    OpenAtRest(robot, CategoryType::Animals);
    robot.Drag({{1500, 300}, {1200, 300}, {900, 300}, {600, 300}, {400, 300}}, 1, 2);
    robot.StepSeconds(0.5);
    ASSERT_TRUE(robot.SaveFrame(LookDir() / "background-changing-1920x1080.png"));
}
