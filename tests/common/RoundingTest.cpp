// The one rounding of amounts, quantities and rates (RoundTo): the value's 15-significant-digit
// decimal form rounded half away from zero, checked against a decimal rounding done here on digit
// strings, with the texts NumberToText, the format patterns and FormatGrouped give for it.
#include "common/core/Text.h"
#include "db/Database.h"
#include "TestText.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

namespace rounding_test {

// The decimal `text` ("-1.005", "16.0005", "299.925"; digits, one optional point, an optional minus)
// rounded to `decimals` places, halves away from zero, by digit arithmetic on the text: the digits
// from the last kept place are carried by hand. Returns the plain text without trailing zeros.
std::string decimalRound(const std::string& text, int decimals)
{
    const bool negative = !text.empty() && text[0] == '-';
    std::string body = negative ? text.substr(1) : text;
    const size_t dot = body.find('.');
    std::string whole = dot == std::string::npos ? body : body.substr(0, dot);
    std::string fraction = dot == std::string::npos ? std::string() : body.substr(dot + 1);
    if (whole.empty()) whole = "0";
    while (int(fraction.size()) < decimals + 1) fraction += '0';
    const bool up = fraction[size_t(decimals)] >= '5';
    std::string digits = whole + fraction.substr(0, size_t(decimals));
    if (up) {
        int i = int(digits.size()) - 1;
        for (; i >= 0 && digits[size_t(i)] == '9'; --i) digits[size_t(i)] = '0';
        if (i < 0) digits.insert(digits.begin(), '1');
        else ++digits[size_t(i)];
    }
    std::string out = digits.substr(0, digits.size() - size_t(decimals));
    std::string kept = digits.substr(digits.size() - size_t(decimals));
    while (!kept.empty() && kept.back() == '0') kept.pop_back();
    size_t lead = 0;
    while (lead + 1 < out.size() && out[lead] == '0') ++lead;
    out = out.substr(lead);
    if (!kept.empty()) out += "." + kept;
    if (out == "0") return out;
    return negative ? "-" + out : out;
}

double parsed(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// The pattern of `decimals` places: "0", "0.00", ...
QString patternOf(int decimals) { return decimals == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimals, u'0'); }

TEST(Rounding, HalfWayValuesRoundAwayFromZeroOnTheirFifteenDigitForm)
{
    const struct {
        const char* value;
        int decimals;
    } cases[] = {
        {"1.005", 2},          {"0.285", 2},         {"16.0005", 3},       {"299.925", 2},       {"2.675", 2},
        {"1.015", 2},          {"1.045", 2},         {"8.345", 2},         {"0.0015", 3},        {"1.5", 0},
        {"2.5", 0},            {"0.5", 0},           {"-1.005", 2},        {"-0.285", 2},        {"-16.0005", 3},
        {"-2.5", 0},           {"-299.925", 2},      {"999999999.995", 2}, {"999999999.5", 0},   {"123456789.0005", 3},
        {"987654321.125", 2},  {"-999999999.995", 2}, {"1000000000.005", 2}, {"99999.99995", 4},  {"4.35", 1},
        {"0.000005", 5},       {"1.2345", 3},        {"1.0004", 3},        {"0.0004", 3},        {"12345678.125", 2},
        {"2.4999999995", 0},   {"1291.5", 0},        {"61.5", 0},          {"0.49999999999999", 0},
    };
    for (const auto& k : cases) {
        const std::string expected = decimalRound(k.value, k.decimals);
        const double v = parsed(k.value), rounded = RoundTo(v, k.decimals);
        EXPECT_EQ(rounded, parsed(expected)) << k.value << " to " << k.decimals << " places";
        EXPECT_EQ(NumberToText(rounded), QString::fromStdString(expected)) << k.value;
        // The format pattern of as many places gives the same digits, and so does the grouped form.
        const QString formatted = db::jetFormat(v, patternOf(k.decimals));
        EXPECT_EQ(db::jetVal(formatted), parsed(expected)) << k.value << " " << formatted.toStdString();
        EXPECT_EQ(db::jetVal(FormatGrouped(v, k.decimals).remove(u',')), parsed(expected)) << k.value;
    }
    // Worked values: the batch price and 小計 typed, the 1.5 reams at 199.95, a tax of a half unit.
    EXPECT_EQ(RoundTo(16.0005, 3), 16.001);
    EXPECT_EQ(RoundTo(1.005, 2), 1.01);
    EXPECT_EQ(RoundTo(1.5 * 199.95, 2), 299.93);
    EXPECT_EQ(RoundTo(5.0 / 100 * 10, 0), 1);
    EXPECT_EQ(RoundTo(-0.0001, 2), 0.0);
    EXPECT_FALSE(std::signbit(RoundTo(-0.0001, 2))) << "no negative zero";
}

// A double is rounded by its 15-digit form, not by its binary value: the double just below 1.005
// is 1.005 to fifteen digits, a sum with binary noise is the sum it stands for.
TEST(Rounding, TheBinaryValueBeyondFifteenDigitsDoesNotCount)
{
    EXPECT_EQ(RoundTo(std::nextafter(1.005, 0.0), 2), 1.01);
    EXPECT_EQ(RoundTo(std::nextafter(2.5, 0.0), 0), 3);
    EXPECT_EQ(RoundTo(0.1 + 0.2, 20), 0.3);
    EXPECT_EQ(RoundTo(0.1 + 0.2, 1), 0.3);
    EXPECT_EQ(RoundTo(1e20 + 12345, 2), 1e20);
    EXPECT_EQ(RoundTo(123456789012345678.0, 0), 123456789012346000.0);
    EXPECT_EQ(RoundTo(1e-300, 2), 0.0);
    EXPECT_TRUE(std::isnan(RoundTo(std::nan(""), 2)));
    EXPECT_EQ(RoundTo(INFINITY, 2), INFINITY);
}

// Random decimals of up to fifteen digits, half of them half-way or just below it at the place
// rounded to, against the digit rounding above: 100 000 values for each number of places, every
// hundredth through the format pattern too.
TEST(Rounding, RandomDecimalsAgreeWithTheDigitRounding)
{
    std::mt19937_64 random(20240605);
    constexpr qint64 kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000,
                                  10000000000, 100000000000, 1000000000000, 10000000000000, 100000000000000,
                                  1000000000000000};
    const auto below = [&random](int n) { return int(random() % std::uint64_t(n)); };
    int failures = 0;
    for (int decimals = 0; decimals <= 6; ++decimals) {
        const QString pattern = patternOf(decimals);
        for (int i = 0; i < 100000 && failures < 20; ++i) {
            // `places` decimals (more than the rounding keeps) of `digits` significant digits.
            const int places = decimals + 1 + below(14 - decimals);
            const int digits = places + 1 + below(15 - places);
            qint64 mantissa = qint64(random() % std::uint64_t(kPowers[digits]));
            const qint64 unit = kPowers[places - decimals];
            switch (below(4)) {
            case 0: mantissa = mantissa / unit * unit + unit / 2; break;       // exactly half-way
            case 1: mantissa = mantissa / unit * unit + unit / 2 - 1; break;   // just below it
            default: break;
            }
            std::string text = std::to_string(mantissa);
            if (int(text.size()) <= places) text.insert(0, size_t(places + 1 - int(text.size())), '0');
            text.insert(text.size() - size_t(places), ".");
            if (below(2)) text.insert(0, "-");
            const double expected = parsed(decimalRound(text, decimals));
            const double v = parsed(text), got = RoundTo(v, decimals);
            const bool formatted = i % 100 != 0 || db::jetVal(db::jetFormat(v, pattern)) == expected;
            if (got != expected || !formatted) {
                ++failures;
                ADD_FAILURE() << text << " to " << decimals << " places: " << NumberToText(got).toStdString() << " and "
                              << db::jetFormat(v, pattern).toStdString() << ", not " << decimalRound(text, decimals);
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

} // namespace rounding_test
