/*
 * Pins down how gold amounts are shortened for display, added, read from saved text and written
 * back. The display tests send one amount through the unit, the mantissa and the finished texts,
 * so that the separate functions must agree with each other. Addition and parsing both stop at
 * kGoldMax, the largest signed 64-bit value, although amounts travel as uint64_t. The last test
 * joins writing and parsing into a round trip.
 */
#include "game/format/gold_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>

namespace skr {
namespace {

// Twice kGoldMax plus one, so it stands for amounts that fit the type but lie beyond what gold may
// hold.
constexpr uint64_t kU64Max = std::numeric_limits<uint64_t>::max();

// One amount with its expected unit and both texts. Each text is rounded from the mantissa itself,
// not from the other text: 18.4467 gives 18.45 with two decimals but 18.4 with one.
struct FormatCase {
    uint64_t v;
    const char* unit;
    const char* counter;  // two decimals
    const char* amount;   // one decimal
};

TEST(GoldFormatTest, ShortensAmountsToMantissaAndUnit) {
    const FormatCase cases[] = {
        {0, "", "0", "0"},
        {999, "", "999", "999"},
        {1000, "K", "1.00K", "1.0K"},
        {1234, "K", "1.23K", "1.2K"},
        // The mantissa is a float: 1.005 as a float lies below the half, as a double above it.
        {1005, "K", "1.00K", "1.0K"},
        {1065, "K", "1.07K", "1.1K"},
        // printf rounds an exact half to even.
        {1250, "K", "1.25K", "1.2K"},
        // The unit changes only above 999999, so the mantissa may round up to 1000.
        {999999, "K", "1000.00K", "1000.0K"},
        {1000000, "M", "1.00M", "1.0M"},
        {999999999, "M", "1000.00M", "1000.0M"},
        {1000000000, "G", "1.00G", "1.0G"},
        {1000000000000ULL, "T", "1.00T", "1.0T"},
        {1000000000000000ULL, "P", "1.00P", "1.0P"},
        {999999999999999999ULL, "P", "1000.00P", "1000.0P"},
        {1000000000000000000ULL, "E", "1.00E", "1.0E"},
        {kGoldMax, "E", "9.22E", "9.2E"},
        {kU64Max, "E", "18.45E", "18.4E"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(return_gold_unit(c.v), c.unit);
        EXPECT_EQ(gold_counter_text(c.v), c.counter);
        EXPECT_EQ(gold_amount_text(c.v), c.amount);
        // The counter and amount texts must equal the general function called with two decimals
        // and with one.
        EXPECT_EQ(gold_text(c.v, 2), c.counter);
        EXPECT_EQ(gold_text(c.v, 1), c.amount);
    }
}

// Below 1000 there is no mantissa to show, and 0.01 is returned instead. It cannot be mistaken for
// a real mantissa, because those start at 1.0.
TEST(GoldFormatTest, MantissaIsTheMarkerBelowAThousandAndInRangeAbove) {
    EXPECT_FLOAT_EQ(return_gold_label(0), 0.01f);
    EXPECT_FLOAT_EQ(return_gold_label(999), 0.01f);
    EXPECT_FLOAT_EQ(return_gold_label(1500), 1.5f);
    EXPECT_FLOAT_EQ(return_gold_label(2500000), 2.5f);
    for (uint64_t v :
         std::initializer_list<uint64_t>{1000, 999999, 1000000, 123456789012, kU64Max}) {
        EXPECT_GE(return_gold_label(v), 1.0f) << v;
        // The upper bound is inclusive: 999999 still counts in K, and 999.999 may round up to
        // 1000.
        EXPECT_LE(return_gold_label(v), 1000.0f) << v;
    }
}

TEST(GoldFormatTest, AddGoldSaturatesAtTheSignedMaximum) {
    struct AddCase {
        uint64_t gold;
        uint64_t amount;
        uint64_t expected;
    };
    // The rows step across the limit: 10 + (kGoldMax - 10) reaches it exactly, and one more is cut
    // back to it. kGoldMax + kU64Max wraps to kGoldMax - 1 in 64 bits, so checking the finished
    // sum against the limit would not notice the overflow.
    const AddCase cases[] = {
        {0, 0, 0},
        {1, 2, 3},
        {10, kGoldMax - 11, kGoldMax - 1},
        {10, kGoldMax - 10, kGoldMax},
        {10, kGoldMax - 9, kGoldMax},
        {kGoldMax - 1, 1, kGoldMax},
        {kGoldMax, 0, kGoldMax},
        {kGoldMax, 1, kGoldMax},
        // Sums that would wrap the unsigned counter still land on the maximum.
        {0, kU64Max, kGoldMax},
        {kGoldMax, kU64Max, kGoldMax},
        {4100000000000000000ULL, 4100000000000000000ULL, 8200000000000000000ULL},
        {4100000000000000000ULL, 5200000000000000000ULL, kGoldMax},
    };
    for (const AddCase& c : cases) {
        EXPECT_EQ(add_gold(c.gold, c.amount), c.expected) << c.gold << " + " << c.amount;
    }
}

// Parsing takes the leading number after optional spaces and a sign, and ignores what follows, so
// "42abc" is 42. Text without a leading number gives 0.
TEST(GoldFormatTest, ParsesSavedGoldText) {
    struct ParseCase {
        const char* text;
        uint64_t expected;
    };
    const ParseCase cases[] = {
        {"0", 0},
        {"12345", 12345},
        {"9223372036854775807", kGoldMax},
        {"  42", 42},
        {"+7", 7},
        {"42abc", 42},
        {"007", 7},
        // Does not parse.
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {" ", 0},
        {"x12", 0},
        // A negative amount is no gold, never a wrapped fortune.
        {"-5", 0},
        {"-9223372036854775808", 0},
        // Past the signed range: the largest amount gold can hold.
        {"9223372036854775808", kGoldMax},
        {"18446744073709551615", kGoldMax},
        {"99999999999999999999999999", kGoldMax},
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(parse_gold_text(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(GoldFormatTest, SaveTextIsPlainDecimalAndReadsBack) {
    EXPECT_EQ(gold_save_text(0), "0");
    EXPECT_EQ(gold_save_text(1234567), "1234567");
    // Writing does not clamp, while parsing does. This text would read back as kGoldMax, which is
    // why the round trip below goes no higher than that.
    EXPECT_EQ(gold_save_text(kU64Max), "18446744073709551615");
    for (uint64_t gold :
         std::initializer_list<uint64_t>{0, 1, 999, 4100000000000000000, kGoldMax}) {
        EXPECT_EQ(parse_gold_text(gold_save_text(gold)), gold) << gold;
    }
}

}  // namespace
}  // namespace skr
