/*
 * Pins down which texts parse as numbers and how integer arithmetic clamps at the ends of int.
 * Parsing yields an empty optional for anything but a complete, finite number.
 */
#include <gtest/gtest.h>

#include "core/FiniteNumber.h"
#include "core/Saturating.h"

namespace gf::test {
namespace {

TEST(FiniteNumberTest, OnlyWholeFiniteTextsAreNumbers) {
    struct Case {
        const char* text;
        std::optional<double> number;
        // Kept apart from the double because the ranges differ: 1e300 is a finite double but too
        // large for a float, while 3.4e38 still fits just under the float maximum.
        std::optional<float> asFloat;
    };
    const Case cases[] = {
        {"1.5", 1.5, 1.5f},   {"-2", -2.0, -2.0f},   {"+3", 3.0, 3.0f},
        {"1e300", 1e300, {}}, {"-1e39", -1e39, {}},  {"3.4e38", 3.4e38, 3.4e38f},
        {"nan", {}, {}},      {"NaN", {}, {}},       {"-nan", {}, {}},
        {"inf", {}, {}},      {"-infinity", {}, {}}, {"1e999", {}, {}},
        {"-1e999", {}, {}},   {"", {}, {}},          {"+", {}, {}},
        {" 1", {}, {}},       {"1 ", {}, {}},        {"1x", {}, {}},
        {"0x10", {}, {}},     {"++1", {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseFiniteNumber(c.text), c.number) << "'" << c.text << "'";
        EXPECT_EQ(ParseFiniteFloat(c.text), c.asFloat) << "'" << c.text << "'";
    }
}

TEST(FiniteNumberTest, SaturatingIntsStopAtTheEnds) {
    EXPECT_EQ(SaturateToInt(1LL << 40), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int literal.
    EXPECT_EQ(SaturateToInt(-(1LL << 40)), -2147483647 - 1);
    EXPECT_EQ(SaturateToInt(-5), -5);
    EXPECT_EQ(SaturatingAdd(2147483600, 200), 2147483647);
    EXPECT_EQ(SaturatingAdd(-2147483600, -200), -2147483647 - 1);
    EXPECT_EQ(SaturatingAdd(150, 200), 350);
}

}  // namespace
}  // namespace gf::test
