// Composite formatting with en-US numbers.
//   Decimal        - a value as sign, significant digits and decimal point position
//   Round/Append*  - rounding half away from zero and the N, F, C, P, D and plain layouts
//   AppendFormat   - the "{index[,alignment][:format]}" pattern reader
#include "engine/text/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine::text {

namespace {

// Value = 0.Digits x 10^Point, so Digits "1234565" with Point 4 is 1234.565. No allocation: a double's
// shortest text has at most 17 digits, a 64-bit integer 20.
struct Decimal {
    bool Negative = false;
    std::array<char, 24> Digits{};
    int Length = 0; // 0 means the value is zero
    int Point = 0;

    // Point counts from the front, so dropping zeros at the back keeps the value: "1200" with
    // Point 4 becomes "12" with Point 4. Zero ends up in one form, Length 0 and Point 0, which the
    // sign and layout code relies on.
    void TrimTrailingZeros() {
        while (Length > 0 && Digits[static_cast<std::size_t>(Length - 1)] == '0') {
            --Length;
        }
        if (Length == 0) {
            Point = 0;
        }
    }
    // Positions outside the stored digits read as '0'. AppendFixed needs this on both sides: for
    // the trimmed zeros of 1200, and for negative positions such as the first decimal of 0.06,
    // which is stored as "6" with Point -1.
    char DigitAt(int position) const {
        return position >= 0 && position < Length ? Digits[static_cast<std::size_t>(position)] : '0';
    }
};

Decimal FromUnsigned(std::uint64_t magnitude, bool negative) {
    Decimal d;
    d.Negative = negative;
    auto [end, ec] = std::to_chars(d.Digits.data(), d.Digits.data() + d.Digits.size(), magnitude);
    (void)ec;
    d.Length = static_cast<int>(end - d.Digits.data());
    // An integer has all its digits before the point, so the digit count is the point position. It
    // must be taken before trimming shortens Length.
    d.Point = d.Length;
    if (magnitude == 0) {
        d.Length = 0;
        d.Point = 0;
    }
    d.TrimTrailingZeros();
    return d;
}

Decimal FromSigned(std::int64_t value) {
    // Negating in unsigned arithmetic keeps the most negative value representable.
    const bool negative = value < 0;
    const auto magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return FromUnsigned(magnitude, negative);
}

// The shortest decimal that reads back as the same float or double, from "d.ddde+XX".
template <class T>
Decimal FromFloating(T value) {
    Decimal d;
    // This is also true for negative zero, but its Length stays 0 and AppendSign then writes no
    // sign.
    d.Negative = std::signbit(value);
    if (value == 0) {
        return d;
    }
    char buffer[48];
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof(buffer), std::fabs(value), std::chars_format::scientific);
    (void)ec;
    const char* p = buffer;
    // Collects the digits around the point: 1234.5 arrives as "1.2345e+03" and leaves "12345",
    // with p on the 'e'.
    for (; p < end && *p != 'e'; ++p) {
        if (*p != '.') {
            d.Digits[static_cast<std::size_t>(d.Length++)] = *p;
        }
    }
    int exponent = 0;
    // from_chars reads a minus sign but rejects a plus, so only the plus is stepped over.
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
    // Scientific text has one digit before the point while Decimal has none, hence the extra one:
    // exponent 3 for 1234.5 gives Point 4.
    d.Point = exponent + 1;
    d.TrimTrailingZeros();
    return d;
}

// Keeps `decimals` digits after the point, rounding the magnitude half up (half away from zero).
void Round(Decimal& d, int decimals) {
    // Index of the first digit to drop. For 1234.565 and two decimals it is 4 + 2 = 6, the final
    // '5', so the number rounds up to 1234.57. If it lies past the stored digits there is nothing
    // to round.
    const int keep = d.Point + decimals;
    if (keep >= d.Length) {
        return;
    }
    // The first dropped place is a zero ahead of the stored digits, so the value rounds to zero:
    // 0.004 with one decimal has Point -2 and gives -1. A result of exactly 0 goes on, because the
    // first stored digit may still round up, as 0.06 does to 0.1.
    if (keep < 0) {
        d.Length = 0;
        d.Point = 0;
        return;
    }
    const bool up = d.Digits[static_cast<std::size_t>(keep)] >= '5';
    d.Length = keep;
    if (up) {
        // Carries through trailing nines: 1.95 to one decimal keeps "19", turns the 9 into 0 and
        // raises the 1, giving "20".
        int i = keep - 1;
        while (i >= 0 && d.Digits[static_cast<std::size_t>(i)] == '9') {
            d.Digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.Digits[static_cast<std::size_t>(i)];
        } else {
            // All nines carried over: 9.96 -> 10.0
            d.Digits[0] = '1';
            d.Length = 1;
            ++d.Point;
        }
    }
    // Rounding can leave zeros at the end, or nothing but zeros, so the canonical form is restored
    // before anyone tests Length.
    d.TrimTrailingZeros();
}

// Call this after Round. -0.001 with two decimals has Length 0 by then and prints as "0.00"
// without a minus.
void AppendSign(std::string& out, const Decimal& d) {
    if (d.Negative && d.Length > 0) {
        out += '-';
    }
}

// Lays out digits without rounding: digits past `decimals` are simply not written, so callers that
// want rounding call Round first. Missing places are filled with zeros through DigitAt.
void AppendFixed(std::string& out, const Decimal& d, int decimals, bool grouped) {
    if (d.Point <= 0) {
        out += '0';
    } else {
        for (int i = 0; i < d.Point; ++i) {
            // d.Point - i is the number of integer digits still to write, so a comma goes in front
            // of each full group of three. For 1234567 that is at i = 1 and i = 4; i > 0 prevents
            // a leading comma in 123456.
            if (grouped && i > 0 && (d.Point - i) % 3 == 0) {
                out += ',';
            }
            out += d.DigitAt(i);
        }
    }
    if (decimals > 0) {
        out += '.';
        for (int i = 0; i < decimals; ++i) {
            out += d.DigitAt(d.Point + i);
        }
    }
}

// Plain text of a float: fixed notation for ordinary magnitudes, "1.5E+20" and "1E-05" beyond them.
void AppendShortest(std::string& out, const Decimal& d) {
    AppendSign(out, d);
    if (d.Length == 0) {
        out += '0';
        return;
    }
    const int exponent = d.Point - 1;
    if (exponent >= -5 && exponent < 15) {
        // The digits left after the point are all shown: 1.25 has Length 3 and Point 1, so two
        // decimals. For 1200, stored as "12" with Point 4, the difference is negative and is
        // raised to 0.
        AppendFixed(out, d, std::max(0, d.Length - d.Point), false);
        return;
    }
    out += d.Digits[0];
    if (d.Length > 1) {
        out += '.';
        out.append(d.Digits.data() + 1, static_cast<std::size_t>(d.Length - 1));
    }
    out += exponent < 0 ? "E-" : "E+";
    const int magnitude = exponent < 0 ? -exponent : exponent;
    // The exponent is written with at least two digits, as in "1E-07".
    if (magnitude < 10) {
        out += '0';
    }
    out += std::to_string(magnitude);
}

// Precision -1 means that none was given. The N, F, C and P layouts then use two decimals, while D
// adds no padding.
struct NumberFormat {
    char Letter = 0; // 0 for plain
    int Precision = -1;
};

NumberFormat ParseNumberFormat(std::string_view text) {
    NumberFormat s;
    if (text.empty()) {
        return s;
    }
    // Clearing this bit maps 'n' to 'N', and the list of letters below rejects whatever else comes
    // out.
    const char letter = static_cast<char>(text[0] & ~0x20); // ASCII upper case
    if (letter != 'N' && letter != 'F' && letter != 'C' && letter != 'P' && letter != 'D' && letter != 'G' &&
        letter != 'R') {
        throw FormatError("unknown number format \"" + std::string(text) + "\"");
    }
    // G and R share the plain layout, so AppendNumber needs no case of its own for them.
    s.Letter = letter == 'G' || letter == 'R' ? 0 : letter;
    if (text.size() > 1) {
        int precision = 0;
        auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), precision);
        // The precision must use up the rest of the text and stay within 0 to 99, so "N2x" and
        // "N100" are both refused.
        if (ec != std::errc() || end != text.data() + text.size() || precision < 0 || precision > 99) {
            throw FormatError("unknown number format \"" + std::string(text) + "\"");
        }
        s.Precision = precision;
    }
    return s;
}

// The decimal is taken by value because rounding and the percent shift change it. In each rounding
// layout the order is Round, then sign, then digits, since only the rounded value shows whether a
// minus belongs there.
void AppendNumber(std::string& out, Decimal d, NumberFormat s, bool isInteger) {
    const int decimals = s.Precision >= 0 ? s.Precision : 2;
    switch (s.Letter) {
    case 'N':
    case 'F':
        Round(d, decimals);
        AppendSign(out, d);
        AppendFixed(out, d, decimals, s.Letter == 'N');
        return;
    case 'C':
        Round(d, decimals);
        AppendSign(out, d);
        out += '$';
        AppendFixed(out, d, decimals, true);
        return;
    case 'P':
        // Times 100 on the decimal digits themselves, so 0.285 is exactly 28.5.
        if (d.Length > 0) {
            // Zero keeps Point 0. With Point 2 its integer part would print as "00".
            d.Point += 2;
        }
        Round(d, decimals);
        AppendSign(out, d);
        AppendFixed(out, d, decimals, true);
        out += '%';
        return;
    case 'D': {
        if (!isInteger) {
            throw FormatError("the format \"D\" takes whole numbers only");
        }
        AppendSign(out, d);
        // For a whole number Point is the count of its digits, except that zero has Point 0 and
        // still prints one '0', hence the 1. For 42 with "D5" the width is 5 and three zeros
        // precede "42". The sign is not counted in the width.
        const int width = std::max({s.Precision, d.Point, 1});
        for (int i = 0; i < width - std::max(d.Point, 1); ++i) {
            out += '0';
        }
        AppendFixed(out, d, 0, false);
        return;
    }
    default:
        if (isInteger) {
            AppendSign(out, d);
            AppendFixed(out, d, 0, false);
        } else {
            AppendShortest(out, d);
        }
    }
}

// NaN and infinities have no decimal digits, so they are written as words before FromFloating is
// reached.
template <class T>
void AppendFloating(std::string& out, T value, NumberFormat s) {
    if (std::isnan(value)) {
        out += "NaN";
    } else if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
    } else {
        AppendNumber(out, FromFloating(value), s, false);
    }
}

// Writes the value straight into `out`, then measures it and inserts the padding, which avoids a
// temporary string. With "{0,6:C2}" the value 3.5 gives "$3.50", five chars, and gets one space in
// front. The width is a minimum, so longer values are never cut.
void AppendAligned(std::string& out, const FormatArg& value, std::string_view format, int alignment) {
    const std::size_t start = out.size();
    AppendValue(out, value, format);
    // AppendFormat limits alignment to 1000 either way, so the negation cannot overflow.
    const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
    const std::size_t written = out.size() - start;
    if (written >= width) {
        return;
    }
    // Positive alignment pads on the left (right-aligned), negative on the right.
    out.insert(alignment > 0 ? out.begin() + static_cast<std::ptrdiff_t>(start) : out.end(), width - written,
               ' ');
}

[[noreturn]] void Malformed(std::string_view pattern, std::string_view why) {
    throw FormatError(std::string(why) + " in \"" + std::string(pattern) + "\"");
}

} // namespace

void AppendValue(std::string& out, const FormatArg& value, std::string_view format) {
    if (value.GetKind() == FormatArg::Kind::Text) {
        // Texts ignore number formats.
        out += value.Text();
        return;
    }
    if (value.GetKind() == FormatArg::Kind::Bool) {
        out += value.Bool() ? "True" : "False";
        return;
    }
    // Texts and bools have returned by now, so an unknown format throws only for numbers.
    const NumberFormat s = ParseNumberFormat(format);
    switch (value.GetKind()) {
    case FormatArg::Kind::Signed:
        AppendNumber(out, FromSigned(value.Signed()), s, true);
        break;
    case FormatArg::Kind::Unsigned:
        AppendNumber(out, FromUnsigned(value.Unsigned(), false), s, true);
        break;
    case FormatArg::Kind::Float:
        AppendFloating(out, value.Float(), s);
        break;
    case FormatArg::Kind::Double:
        AppendFloating(out, value.Double(), s);
        break;
    default:
        break;
    }
}

// Scans left to right, appending literal runs and formatted values as it meets them. If a later
// part of the pattern is malformed, what was already appended stays in `out`; Format uses its own
// string, so its callers never see a partial result.
void AppendFormat(std::string& out, std::string_view pattern, std::span<const FormatArg> args) {
    std::size_t i = 0;
    const std::size_t n = pattern.size();
    while (i < n) {
        const char c = pattern[i];
        if (c == '}') {
            if (i + 1 < n && pattern[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            Malformed(pattern, "unmatched '}'");
        }
        if (c != '{') {
            // Copies everything up to the next brace in one append; that brace is then handled by
            // the next turn of the loop.
            const std::size_t next = pattern.find_first_of("{}", i);
            const std::size_t stop = next == std::string_view::npos ? n : next;
            out.append(pattern.data() + i, stop - i);
            i = stop;
            continue;
        }
        // The doubled brace must be recognized before the search for a closing one, or "{{" would
        // be read as the start of a placeholder.
        if (i + 1 < n && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // The first '}' ends the placeholder, so a format cannot contain one.
        const std::size_t close = pattern.find('}', i);
        if (close == std::string_view::npos) {
            Malformed(pattern, "unclosed '{'");
        }
        std::string_view item = pattern.substr(i + 1, close - i - 1);
        std::string_view format;
        // The format is split off before the alignment is looked for, so a comma after the colon
        // belongs to the format. "1,6:C2" becomes format "C2" and item "1,6", then alignment 6 and
        // index 1.
        if (const std::size_t colon = item.find(':'); colon != std::string_view::npos) {
            format = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int alignment = 0;
        if (const std::size_t comma = item.find(','); comma != std::string_view::npos) {
            const std::string_view align = item.substr(comma + 1);
            auto [end, ec] = std::from_chars(align.data(), align.data() + align.size(), alignment);
            // from_chars skips no blanks and accepts no plus sign, so "{0, 6}" and "{0,+6}" are
            // refused.
            if (align.empty() || ec != std::errc() || end != align.data() + align.size() ||
                alignment > 1000 || alignment < -1000) {
                Malformed(pattern, "bad alignment");
            }
            item = item.substr(0, comma);
        }
        // The unsigned type makes from_chars reject a minus sign, so "{-1}" is a bad placeholder
        // rather than a huge index.
        std::size_t index = 0;
        auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), index);
        if (item.empty() || ec != std::errc() || end != item.data() + item.size()) {
            Malformed(pattern, "bad placeholder");
        }
        if (index >= args.size()) {
            Malformed(pattern, "placeholder {" + std::to_string(index) + "} with " +
                                   std::to_string(args.size()) + " value(s)");
        }
        if (alignment == 0) {
            AppendValue(out, args[index], format);
        } else {
            AppendAligned(out, args[index], format, alignment);
        }
        i = close + 1;
    }
}

} // namespace engine::text
