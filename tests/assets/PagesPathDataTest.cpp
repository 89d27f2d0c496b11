// The path parser and dot spacing of the glow figures (tools/pages/PathData.h).

#include "../../tools/pages/PathData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using PagesTool::EvenDots;
using PagesTool::ParsePathData;
using PagesTool::Point;

TEST(PagesPathData, EndPointsOfEveryCommand) {
    struct Case {
        const char* data;
        std::vector<Point> ends; // last point of each subpath
    };
    const Case CASES[] = {
        {"M10 20 L30 40", {{30, 40}}},
        {"m10 20 l30 40", {{40, 60}}},
        {"M0 0 10 0 10 10", {{10, 10}}}, // implicit lineto after moveto
        {"m5 5 10 0", {{15, 5}}},        // implicit relative lineto
        {"M0 0 H50 V-20 h-10 v5", {{40, -15}}},
        {"M0 0 C0 10 10 10 10 0 S20 -10 20 0", {{20, 0}}},
        {"M0 0 Q5 10 10 0 T20 0", {{20, 0}}},
        {"M0 0 A10 10 0 0 1 20 0", {{20, 0}}},
        {"M0 0a10 10 0 1020 0", {{20, 0}}}, // flags written without separators
        {"M1.5.5L-2-3", {{-2, -3}}},        // numbers that touch
        {"M1e1 0 L2E1 1e0", {{20, 1}}},
        {"M0 0 L10 0 L10 10 Z M50 50 L60 50", {{0, 0}, {60, 50}}}, // closepath returns to the start
    };
    for (const auto& c : CASES) {
        auto parsed = ParsePathData(c.data);
        ASSERT_TRUE(parsed.error.empty()) << c.data << ": " << parsed.error;
        ASSERT_EQ(parsed.subpaths.size(), c.ends.size()) << c.data;
        for (std::size_t i = 0; i < c.ends.size(); ++i) {
            EXPECT_NEAR(parsed.subpaths[i].back().x, c.ends[i].x, 1e-9) << c.data;
            EXPECT_NEAR(parsed.subpaths[i].back().y, c.ends[i].y, 1e-9) << c.data;
        }
    }
}

TEST(PagesPathData, CurvesAndArcsFollowTheirShape) {
    // A half circle of radius 100 drawn as an arc: every point 100 from the centre, length about pi * 100.
    auto arc = ParsePathData("M-100 0 A100 100 0 0 1 100 0");
    ASSERT_TRUE(arc.error.empty());
    for (auto p : arc.subpaths[0]) {
        EXPECT_NEAR(std::hypot(p.x, p.y), 100, 0.5);
    }
    EXPECT_NEAR(PagesTool::Length(arc.subpaths[0]), 3.14159 * 100, 1.0);
    // Sweep 1 runs through y < 0 with y pointing down, i.e. over the top on the page.
    EXPECT_LT(arc.subpaths[0][arc.subpaths[0].size() / 2].y, -99);
    // A cubic whose control points lie on a line stays on it.
    auto cubic = ParsePathData("M0 0 C30 0 60 0 90 0");
    for (auto p : cubic.subpaths[0]) {
        EXPECT_NEAR(p.y, 0, 1e-9);
    }
}

TEST(PagesPathData, BadDataIsReportedNotGuessed) {
    for (const char* data : {"L10 10", "M10", "M0 0 L5", "M0 0 X5 5", "M0 0 A5 5 0 2 0 10 10", "10 10", "M0 0 Z 5 5"}) {
        EXPECT_FALSE(ParsePathData(data).error.empty()) << data;
    }
}

TEST(PagesPathData, DotsAreEvenlySpacedAlongEachStroke) {
    // An open stroke keeps both ends; the spacing is adjusted to fit a whole number of gaps.
    auto line = ParsePathData("M0 0 L300 0 L300 100").subpaths[0];
    auto dots = EvenDots(line, 95);
    ASSERT_EQ(dots.size(), 5u); // 400 long: 4 gaps of 100
    for (std::size_t i = 1; i < dots.size(); ++i) {
        double gap = std::hypot(dots[i].x - dots[i - 1].x, dots[i].y - dots[i - 1].y);
        EXPECT_NEAR(gap, 100, 1e-6) << i;
    }
    EXPECT_NEAR(dots.back().x, 300, 1e-9);
    EXPECT_NEAR(dots.back().y, 100, 1e-9);
    // A closed stroke leaves out the dot that would sit on its first one.
    auto square = ParsePathData("M0 0 H100 V100 H0 Z").subpaths[0];
    EXPECT_EQ(EvenDots(square, 100).size(), 4u);
    // A dot-sized stroke still gets its one dot, and a short one its two ends.
    EXPECT_EQ(EvenDots(ParsePathData("M5 5 L5 5").subpaths[0], 90).size(), 1u);
    EXPECT_EQ(EvenDots(ParsePathData("M0 0 L10 0").subpaths[0], 90).size(), 2u);
}

} // namespace
