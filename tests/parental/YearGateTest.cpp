/*
 * Drives the year gate through its digit writer and checks which birth years pass, how digits are
 * deleted and what the panel does after a failure. The fixture fixes the clock, opens the gate and
 * counts the pass and fail events. Since the fourth digit triggers the check by itself, tests that
 * look at a partial entry write three digits at most.
 */
#include "parental/NumberWrite.h"
#include "parental/ParentalGate.h"
#include "parental/ParentalGatePrefabs.h"

#include "platform/core/Clock.h"
#include "platform/core/SceneObject.h"
#include "platform/device/localization/Localization.h"
#include "platform/testing/Robot.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace Platform;
using Coloring1::Parental::NumberWrite;
using Coloring1::Parental::ParentalGate;

namespace {

// The year is fixed at 2024 so that the ages in the tests don't change with the calendar; the
// destructor gives the clock back. The listeners are attached before the gate opens, so no result
// is missed.
struct YearFixture {
    YearFixture() : robot(640, 360) {
        // 1 July 2024, noon.
        Clock::SetForTest(std::chrono::system_clock::time_point(std::chrono::seconds(1719835200)));
        Localization::SetCurrentLanguage("en");
        gate = Coloring1::Parental::AddYearGate();
        write = gate->GetComponent<NumberWrite>();
        write->OnSuccessAgeChecked.AddListener([this] { ++passes; });
        write->OnFailAgeChecked.AddListener([this] { ++fails; });
        robot.StepFrames(1);
        gate->OpenParentalGate();
        // Waits slightly longer than the opening animation, so each test begins with the panel in
        // place.
        robot.StepSeconds(gate->_duration + 0.05);
    }
    ~YearFixture() { Clock::ClearForTest(); }
    // Passes the digits to the writer one by one, without going through the keys on the screen.
    void Write(const std::string& digits) {
        for (char d : digits) {
            write->WriteNumber(std::string(1, d));
        }
    }

    Testing::Robot robot;
    ParentalGate* gate = nullptr;
    NumberWrite* write = nullptr;
    int passes = 0;
    int fails = 0;
};

} // namespace

TEST(YearGate, AnAgeFrom18To105PassesAtTheFourthDigitAndTheCellsEmptyEitherWay) {
    struct Case {
        const char* year;
        bool passes;
    };
    // Both ends of the range and their neighbours: in 2024 the year 2006 gives 18 and 1919 gives
    // 105, which pass, while 2007 gives 17 and 1918 gives 106, which fail. 2030 gives a negative
    // age and 0000 gives 2024.
    for (const Case& c : {Case{"2006", true}, Case{"1919", true}, Case{"2007", false}, Case{"1918", false},
                          Case{"2030", false}, Case{"0000", false}}) {
        YearFixture fixture;
        std::string year = c.year;
        fixture.Write(year.substr(0, 3));
        EXPECT_EQ(fixture.passes + fixture.fails, 0) << c.year << ": no check before the fourth digit";
        EXPECT_EQ(fixture.write->Entry(), year.substr(0, 3));
        fixture.Write(year.substr(3));
        EXPECT_EQ(fixture.passes, c.passes ? 1 : 0) << c.year;
        EXPECT_EQ(fixture.fails, c.passes ? 0 : 1) << c.year;
        EXPECT_EQ(fixture.write->Entry(), "") << c.year << ": the next attempt starts empty";
        EXPECT_FALSE(fixture.gate->IsOpen()) << c.year;
    }
}

TEST(YearGate, DeleteTakesTheLastDigitsOrAll) {
    YearFixture fixture;
    fixture.Write("198");
    fixture.write->DeleteNumberCells(1);
    EXPECT_EQ(fixture.write->Entry(), "19");
    fixture.Write("8");
    // Zero means all cells: the entry is "198" again at this point and becomes empty.
    fixture.write->DeleteNumberCells(0);
    EXPECT_EQ(fixture.write->Entry(), "");
    fixture.write->DeleteNumberCells(1);
    EXPECT_EQ(fixture.write->Entry(), "") << "deleting from empty cells is harmless";
    EXPECT_EQ(fixture.passes + fixture.fails, 0);
}

TEST(YearGate, AFailedEntrySlidesThePanelAwayAndLetsTouchesThrough) {
    YearFixture fixture;
    auto* backdrop = fixture.gate->_background.Get();
    EXPECT_TRUE(backdrop->raycastTarget());
    EXPECT_NEAR(backdrop->color().a, fixture.gate->_opacity, 1e-3);
    // 2020 gives an age of 4, so this entry fails and the gate starts to close.
    fixture.Write("2020");
    fixture.robot.StepSeconds(fixture.gate->_duration + 0.05);
    // While the gate is shown the backdrop catches touches; once closed it must let them through,
    // or the screen behind it would stay blocked.
    EXPECT_FALSE(backdrop->raycastTarget());
    EXPECT_NEAR(backdrop->color().a, 0, 1e-3);
    EXPECT_EQ(fixture.gate->_gate->anchoredPosition().y, fixture.gate->_gatePosition.y);
    fixture.gate->OpenParentalGate();
    EXPECT_TRUE(fixture.gate->IsOpen()) << "it can be opened again";
}
