/*
 * Compares the text made from numbered placeholders, with optional width and format code, with
 * exact expected strings. The valid cases are tables of actual and expected text that go through
 * ExpectAll, grouped by kind of format. The last tests cover appending to existing text,
 * formatting one value without a pattern, and the patterns that have to throw FormatError.
 */
#include "engine/text/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace engine::text {
namespace {

// Owns both texts, so a row does not depend on the temporary that Format returned.
struct Case {
    std::string Actual;
    std::string Expected;
};

// The row number is part of the message because a failure is reported at the line in this helper,
// which is the same for all rows. A mismatch does not stop the loop. The rows are computed before
// the call, though, so a Format that throws ends the whole test with nothing compared.
void ExpectAll(std::initializer_list<Case> cases) {
    int row = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(c.Actual, c.Expected) << "row " << row;
        ++row;
    }
}

constexpr double Inf = std::numeric_limits<double>::infinity();

// Halves move away from zero: 2.5 gives 3 and -0.5 gives -1, where rounding to even would give 2
// and 0. A negative number that rounds to zero loses its sign, so -0.4 prints as "0". Rounding can
// carry into a new group, as 999.5 becomes "1,000".
TEST(FormatTest, GroupedNumbersRoundHalfAwayFromZero) {
    // The 64-bit limits have more digits than a double can hold, so integers must be formatted
    // without going through one. N without a number means two decimals, and the letter may be
    // lower case.
    ExpectAll({
        {Format("{0:N0}", 2.5), "3"},
        {Format("{0:N0}", 1234.5), "1,235"},
        {Format("{0:N0}", -0.5), "-1"},
        {Format("{0:N0}", -0.4), "0"},
        {Format("{0:N0}", 0.0), "0"},
        {Format("{0:N0}", 999.5), "1,000"},
        {Format("{0:N0}", 1234567.4), "1,234,567"},
        {Format("{0:N0}", 100.0 / 60.0), "2"},
        {Format("{0:N0}", 1234), "1,234"},
        {Format("{0:N0}", 35000.0f), "35,000"},
        {Format("{0:N0}", std::numeric_limits<std::int64_t>::min()), "-9,223,372,036,854,775,808"},
        {Format("{0:N0}", std::numeric_limits<std::uint64_t>::max()), "18,446,744,073,709,551,615"},
        {Format("{0:N0}", 1e21), "1,000,000,000,000,000,000,000"},
        // Rounding works on the shortest decimal text, not on the binary value just below it.
        {Format("{0:N2}", 1234.565), "1,234.57"},
        {Format("{0:N2}", 1234.565f), "1,234.57"},
        {Format("{0:N2}", 2.675), "2.68"},
        {Format("{0:N2}", -1.005), "-1.01"},
        {Format("{0:N2}", 0.125), "0.13"},
        {Format("{0:N2}", 9.995), "10.00"},
        {Format("{0:N2}", -0.004), "0.00"},
        {Format("{0:N2}", 5), "5.00"},
        {Format("{0:N1}", 1.25), "1.3"},
        {Format("{0:N3}", 3.14159), "3.142"},
        {Format("{0:N3}", 0.0005), "0.001"},
        {Format("{0:N}", 1234.5), "1,234.50"},
        {Format("{0:n0}", 1234.5), "1,235"},
    });
}

// The minus sign stands before the dollar sign. P scales by 100 before it rounds, and 0.285 has to
// reach 29%, so the scaling must keep the decimal half intact. F rounds like N but does not group.
// The number after D is a minimum of digits that leaves out the sign: -42 becomes "-00042".
TEST(FormatTest, CurrencyPercentFixedAndWholeFormats) {
    ExpectAll({
        {Format("{0:C0}", -1234), "-$1,234"}, {Format("{0:C0}", 1234.5f), "$1,235"},
        {Format("{0:C0}", -0.4), "$0"},       {Format("{0:C2}", 1234.5), "$1,234.50"},
        {Format("{0:C2}", -0.125), "-$0.13"}, {Format("{0:C}", 7), "$7.00"},
        {Format("{0:P0}", 0.5), "50%"},       {Format("{0:P0}", 0.285), "29%"},
        {Format("{0:P0}", 0.125f), "13%"},    {Format("{0:P0}", 1), "100%"},
        {Format("{0:P0}", -0.005), "-1%"},    {Format("{0:P0}", 12.3456), "1,235%"},
        {Format("{0:P1}", 0.1234), "12.3%"},  {Format("{0:F0}", 1234.5), "1235"},
        {Format("{0:F1}", 0.05), "0.1"},      {Format("{0:F2}", 3), "3.00"},
        {Format("{0:F}", 3.14159), "3.14"},   {Format("{0:D}", 42), "42"},
        {Format("{0:D5}", 42), "00042"},      {Format("{0:D5}", -42), "-00042"},
        {Format("{0:D3}", 0u), "000"},
    });
}

// Without a code, a float prints its shortest text, so 0.1f is "0.1" and not a longer expansion.
// Large and tiny values switch to an exponent of at least two digits, as in "1.5E-07". Text, NaN
// and the infinities ignore a numeric format code.
TEST(FormatTest, PlainValuesPrintAsTheyAre) {
    ExpectAll({
        {Format("{0}", 3.0f), "3"},
        {Format("{0}", 0.1f), "0.1"},
        {Format("{0}", 1234.5f), "1234.5"},
        {Format("{0}", 0.1), "0.1"},
        {Format("{0}", 0.0001), "0.0001"},
        {Format("{0}", 123456789012345.0), "123456789012345"},
        {Format("{0}", 1e20), "1E+20"},
        {Format("{0}", 1.5e-7), "1.5E-07"},
        {Format("{0}", -0.0), "0"},
        {Format("{0}", -7), "-7"},
        {Format("{0}", std::int64_t{1987}), "1987"},
        {Format("{0:G}", 2.5), "2.5"},
        {Format("{0}", true), "True"},
        {Format("{0}", 'x'), "x"},
        {Format("{0}", std::string("Bumper")), "Bumper"},
        {Format("{0:N0}", "text ignores formats"), "text ignores formats"},
        {Format("{0:N0}", std::numeric_limits<double>::quiet_NaN()), "NaN"},
        {Format("{0:C0}", Inf), "Infinity"},
        {Format("{0}", -Inf), "-Infinity"},
    });
}

// Arguments may be repeated or used out of order. Doubled braces stand for one, so "{{{0}}}" is a
// brace, the placeholder and a brace. Inserted text is not scanned again: "a{0}b" comes out as it
// went in. A positive width aligns right and a negative one left; it is a minimum, so "1,234" is
// not cut to 3.
TEST(FormatTest, CompositePatternsFillEveryPlaceholder) {
    ExpectAll({
        {Format("{0:N0}/min", 1234), "1,234/min"},
        {Format("1/{0:N0}mins", 1.0 / 0.4), "1/3mins"},
        {Format("1/{0:N0}hr", 100.0 / 60.0), "1/2hr"},
        {Format("{0} {1:N2}", "<sprite index=44>", 1.5f), "<sprite index=44> 1.50"},
        {Format("Added {0} {1} worth {2:N0} To Yard", 1, "Sedan", 2500.5f),
         "Added 1 Sedan worth 2,501 To Yard"},
        {Format("{1}{0}{1}", "a", "b"), "bab"},
        {Format("{{{0}}} {{}}", 5), "{5} {}"},
        {Format("{0}", "a{0}b"), "a{0}b"},
        {Format("[{0,5}|{0,-5}|{1,3:N0}]", 42, 1234), "[   42|42   |1,234]"},
        {Format("no placeholders"), "no placeholders"},
        {Format(""), ""},
    });
}

TEST(FormatTest, AppendFormatAddsToWhatIsThere) {
    std::string out = "Money: ";
    const FormatArg args[] = {FormatArg(1234.5f)};
    AppendFormat(out, "{0:C0}", args);
    EXPECT_EQ(out, "Money: $1,235");
    // Takes the bare format code, without braces or an index.
    EXPECT_EQ(FormatValue(0.5, "P0"), "50%");
}

TEST(FormatTest, BrokenPatternsAndFormatsAreErrors) {
    // One argument is passed to these patterns, so "{1}" is already out of range. The others break
    // the braces, the index, the format letter, the number after it or the width; "{0:0.00}" shows
    // that digit pictures are not accepted as a format.
    const struct {
        const char* Pattern;
    } broken[] = {{"{0"},     {"{1}"},      {"a}b"},     {"{x}"},  {"{}"},    {"{-1}"},
                  {"{0:Q2}"}, {"{0:N100}"}, {"{0:N-1}"}, {"{0,}"}, {"{0,x}"}, {"{0:0.00}"}};
    for (const auto& b : broken) {
        EXPECT_THROW(Format(b.Pattern, 1.5), FormatError) << b.Pattern;
    }
    // D is for whole numbers only; the same code accepts 42 further up.
    EXPECT_THROW(Format("{0:D}", 1.5), FormatError);
    try {
        // Two arguments end at index 1. If nothing is thrown, FAIL ends the test here.
        Format("{2}", 1, 2);
        FAIL() << "expected FormatError";
    } catch (const FormatError& error) {
        // The message must quote the pattern, so that whoever reads the error can find the text at
        // fault.
        EXPECT_NE(std::string(error.what()).find("\"{2}\""), std::string::npos) << error.what();
    }
}

} // namespace
} // namespace engine::text
