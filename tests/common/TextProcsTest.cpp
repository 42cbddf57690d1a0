#include "common/TextProcs.h"
#include "common/PlainTextBox.h"
#include "common/WideScreen.h"
#include "common/core/globals.h"

#include "MessageRecorder.h"
#include "Ui.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QDropEvent>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>
#include <gtest/gtest.h>
#include <vector>

namespace {

// ---- key filters -------------------------------------------------------------------------------

struct KeyCase {
    int key;
    int mode;
    int expected;
};

class FilterKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(FilterKey, PassesOrSwallows)
{
    const KeyCase& c = GetParam();
    EXPECT_EQ(FilterKeyAscii(c.key, c.mode), c.expected) << "key " << c.key << " mode " << c.mode;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FilterKey,
    ::testing::Values(
        // mode 1: digits and minus
        KeyCase{'7', 1, '7'}, KeyCase{'0', 1, '0'}, KeyCase{'-', 1, '-'}, KeyCase{'.', 1, 0}, KeyCase{'a', 1, 0},
        KeyCase{8, 1, 8}, KeyCase{13, 1, 13}, KeyCase{22, 1, 0}, KeyCase{3, 1, 0}, KeyCase{24, 1, 0},
        KeyCase{27, 1, 0}, KeyCase{' ', 1, 0}, KeyCase{0x4E2D, 1, 0},
        // mode 2: letters, upper-cased
        KeyCase{'q', 2, 'Q'}, KeyCase{'Q', 2, 'Q'}, KeyCase{'1', 2, 0}, KeyCase{8, 2, 8},
        // mode 3 (and 6): digits, minus, point
        KeyCase{'.', 3, '.'}, KeyCase{'-', 3, '-'}, KeyCase{'5', 3, '5'}, KeyCase{'*', 3, 0}, KeyCase{'e', 3, 0},
        KeyCase{13, 3, 13}, KeyCase{22, 3, 0}, KeyCase{'.', 6, '.'}, KeyCase{'x', 6, 0},
        // modes 4, 5, 7
        KeyCase{'*', 4, '*'}, KeyCase{'-', 4, 0}, KeyCase{'+', 5, '+'}, KeyCase{'*', 5, 0},
        KeyCase{'y', 7, 0}, KeyCase{'Y', 7, 'Y'}, KeyCase{'N', 7, 'N'}, KeyCase{'*', 7, '*'}, KeyCase{'1', 7, 0},
        // other modes pass everything
        KeyCase{'a', 0, 'a'}, KeyCase{22, 0, 22}, KeyCase{'a', 9, 'a'}, KeyCase{27, 9, 27}));

TEST(TextProcs, UpperKeyAscii)
{
    EXPECT_EQ(UpperKeyAscii('a'), 'A');
    EXPECT_EQ(UpperKeyAscii('z'), 'Z');
    EXPECT_EQ(UpperKeyAscii('A'), 'A');
    EXPECT_EQ(UpperKeyAscii('1'), '1');
    EXPECT_EQ(UpperKeyAscii(8), 8);
    EXPECT_EQ(UpperKeyAscii(0x4E2D), 0x4E2D);   // 中
}

// ---- byte lengths --------------------------------------------------------------------------------

struct BytesCase {
    const char* text;
    int max;
    const char* expected;
};

class LeftBytesCases : public ::testing::TestWithParam<BytesCase> {};

TEST_P(LeftBytesCases, NeverSplitsACharacter)
{
    const BytesCase& c = GetParam();
    EXPECT_EQ(LeftBytes(QString::fromUtf8(c.text), c.max), QString::fromUtf8(c.expected))
        << c.text << " / " << c.max;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeftBytesCases,
    ::testing::Values(BytesCase{"ab中文", 5, "ab中"}, BytesCase{"ab中文", 6, "ab中文"}, BytesCase{"ab中文", 3, "ab"},
                      BytesCase{"abcdef", 5, "abcde"}, BytesCase{"中文字", 3, "中"}, BytesCase{"中文字", 4, "中文"},
                      BytesCase{"中文字", 1, ""}, BytesCase{"中abc", 2, "中"}, BytesCase{"a中b文c", 4, "a中b"},
                      BytesCase{"a中b文c", 5, "a中b"}, BytesCase{"any", 0, ""}, BytesCase{"", 5, ""},
                      BytesCase{"abc", 10, "abc"}, BytesCase{"紙業股份有限公司ABC", 10, "紙業股份有"},
                      // full-width and symbols of CP950 count 2
                      BytesCase{"３１＊４３", 5, "３１"}, BytesCase{"€x", 2, "€"},
                      // outside CP950: 2 bytes each, surrogate pairs stay whole
                      BytesCase{"a😀b", 2, "a"}, BytesCase{"a😀b", 3, "a😀"}, BytesCase{"é1", 2, "é"}));

TEST(TextProcs, LenBytesCountsBig5Bytes)
{
    EXPECT_EQ(LenBytes(""), 0);
    EXPECT_EQ(LenBytes("abc"), 3);
    EXPECT_EQ(LenBytes(QString::fromUtf8("ab中文")), 6);
    EXPECT_EQ(LenBytes(QString::fromUtf8("😀")), 2);
}

// ---- padding, numbers, sizes ---------------------------------------------------------------------

struct PadCase {
    const char* text;
    int width;
    const char* expected;
};

class ZeroPad : public ::testing::TestWithParam<PadCase> {};

TEST_P(ZeroPad, OnlyTextsOneShortOfTheWidth)
{
    QString t = QString::fromUtf8(GetParam().text);
    ZeroPadString(t, GetParam().width);
    EXPECT_EQ(t, QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, ZeroPad,
                         ::testing::Values(PadCase{"991123", 0, "0991123"}, PadCase{"990101", 0, "0990101"},
                                           PadCase{"990101", 7, "0990101"}, PadCase{"0991123", 0, "0991123"},
                                           PadCase{"1123", 0, "1123"}, PadCase{"9911", 5, "09911"},
                                           PadCase{"09911", 5, "09911"}, PadCase{"99A123", 0, "99A123"},
                                           PadCase{"", 0, ""}, PadCase{"991123", -3, "0991123"}));

TEST(TextProcs, ZeroPadControlWorksOnTextBoxAndCombo)
{
    QLineEdit le;
    le.setText("991123");
    ZeroPadControl(&le, 0);
    EXPECT_EQ(le.text(), "0991123");
    QComboBox cb;
    cb.setEditable(true);
    cb.setEditText("9911");
    ZeroPadControl(&cb, 5);
    EXPECT_EQ(cb.currentText(), "09911");
}

struct AmountCase {
    const char* text;
    const char* expected;
};

class AmountAuto : public ::testing::TestWithParam<AmountCase> {};

TEST_P(AmountAuto, OwnDecimalsGrouped)
{
    EXPECT_EQ(FormatAmountAuto(QString::fromUtf8(GetParam().text)), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, AmountAuto,
                         ::testing::Values(AmountCase{"1234567.5", "1,234,567.5"}, AmountCase{"1000", "1,000"},
                                           AmountCase{"0.125", "0.125"}, AmountCase{"-1234.50", "-1,234.5"},
                                           AmountCase{"", ""}, AmountCase{"12.50", "12.5"}, AmountCase{"0", "0"},
                                           AmountCase{"999", "999"}, AmountCase{"-999999.999", "-999,999.999"},
                                           AmountCase{"1234567890.123456", "1,234,567,890.12346"},
                                           AmountCase{"0.1234567", "0.123457"}, AmountCase{"abc", "abc"}));

TEST(TextProcs, NumberToTextIsShortestWithoutExponent)
{
    EXPECT_EQ(NumberToText(12.5), "12.5");
    EXPECT_EQ(NumberToText(1000), "1000");
    EXPECT_EQ(NumberToText(0.1 + 0.2), "0.3");
    EXPECT_EQ(NumberToText(1e15), "1000000000000000");
    EXPECT_EQ(NumberToText(0.00001), "0.00001");
    EXPECT_EQ(NumberToText(-0.0), "0");
    // Whole numbers keep fifteen digits, the rest written as zeros.
    EXPECT_EQ(NumberToText(999999999999999.0), "999999999999999");
    EXPECT_EQ(NumberToText(-999999999999999.0), "-999999999999999");
    EXPECT_EQ(NumberToText(1234567890123456.0), "1234567890123460");
    EXPECT_EQ(NumberToText(-9007199254740993.0), "-9007199254740990");
    // Past 2^53 as well, where the double nearest the fifteen digits has digits of its own.
    EXPECT_EQ(NumberToText(12345678901234567890.0), "12345678901234600000");
    EXPECT_EQ(NumberToText(-987654321098765432109.0), "-987654321098765000000");
    EXPECT_EQ(NumberToText(9223372036854775807.0), "9223372036854780000");
    EXPECT_EQ(NumberToText(1e20), "100000000000000000000");
    EXPECT_EQ(NumberToText(70.0), "70");
}

// Amounts and measures are printed as Qt writes them: NumberToText as Qt's fifteen digits, a fixed
// number of decimals as Qt's text of the number rounded there (RoundTo: 1.005 has "1.01").
TEST(TextProcs, NumberTextsAreQtsTextsOfTheRoundedNumber)
{
    std::vector<double> values = {0.5,   1.005, 2.675, -2.675, 0.125, 1e15 + 0.5, 123456789012.345, 1e-5, 1.5e-7,
                                  1e20,  -1e21, 0.1 + 0.2, 999999999999999.9, -0.0049, 31.005, 1234.5, -0.5};
    unsigned seed = 12345;
    for (int i = 0; i < 2000; ++i) {
        seed = seed * 1103515245u + 12345u;
        values.push_back((int(seed >> 8) - (1 << 22)) / std::pow(10.0, i % 7));
    }
    for (const double v : values) {
        QString qt = QString::number(v, 'g', 15);
        if (!qt.contains(u'e') && qt != u"-0") EXPECT_EQ(NumberToText(v), qt) << v;
        for (const int decimals : {0, 1, 2, 3})
            EXPECT_EQ(FormatGrouped(v, decimals).remove(u',').remove(u'-'), QString::number(RoundTo(v, decimals), 'f', decimals).remove(u'-'))
                << v << " " << decimals;
    }
}

// Qt's text of the number with its integer digits grouped by three; no minus sign before a text
// whose digits are all zero.
QString groupedQtText(double v, int decimals)
{
    QString t = QString::number(v, 'f', decimals);
    const bool negative = t.startsWith(u'-') && std::any_of(t.begin(), t.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    if (t.startsWith(u'-')) t.remove(0, 1);
    qsizetype whole = t.indexOf(u'.');
    if (whole < 0) whole = t.size();
    for (qsizetype i = whole - 3; i > 0; i -= 3) t.insert(i, u',');
    return negative ? QStringLiteral("-") + t : t;
}

// Texts written digit by digit without Qt's formatting: the same as Qt's own of the rounded number,
// halves, negative zero, exponents, the largest and smallest numbers, infinities and many decimals
// included.
TEST(TextProcs, NumbersWrittenDigitByDigitAreQtsTexts)
{
    std::vector<double> values = {0.0, -0.0, 0.5, -0.5, 2.5, 1.005, 2.675, -2.675, 0.125, 999.5, 999999.5, -999.995, 1e15 + 0.5,
                                  123456789012.345, 1e-5, 1.5e-7, 1e20, -1e21, 0.1 + 0.2, 999999999999999.9, 1e300, -1e300,
                                  5e-324, 1234.5, 123456789012345678.0, 0.30000000000000004, 100, 1000, -1000000,
                                  std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN(),
                                  // Whole numbers about the largest of fifteen digits and of exact doubles.
                                  1.0, -1.0, -70.0, 999999999999999.0, -999999999999999.0, 1234567890123456.0,
                                  9007199254740991.0, 9007199254740992.0, 9007199254740994.0, -9007199254740992.0, 1e16,
                                  9.2e18, 1e19};
    unsigned seed = 54321;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 1103515245u + 12345u;
        values.push_back((int(seed >> 4) - (1 << 26)) / std::pow(10.0, i % 9));
    }
    for (const double v : values) {
        for (const int decimals : {0, 1, 2, 3, 6, 20, 25})
            EXPECT_EQ(FormatGrouped(v, decimals), groupedQtText(RoundTo(v, decimals), decimals)) << v << " " << decimals;
        // A number and its own text format alike.
        EXPECT_EQ(FormatAmountAuto(v), FormatAmountAuto(NumberToText(v))) << v;
        const QString qt = QString::number(v, 'g', 15);
        if (std::isfinite(v) && !qt.contains(u'e') && qt != u"-0") EXPECT_EQ(NumberToText(v), qt) << v;
    }
}

struct SizeCase {
    const char* text;
    double first;
    double second;
};

class SizeText : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SizeText, ReadsTwoNumbers)
{
    double a = -1, b = -1;
    ParseSizeText(QString::fromUtf8(GetParam().text), a, b);
    EXPECT_DOUBLE_EQ(a, GetParam().first) << GetParam().text;
    EXPECT_DOUBLE_EQ(b, GetParam().second) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Cases, SizeText,
                         ::testing::Values(SizeCase{"31*43", 31, 43}, SizeCase{"31×43", 31, 43},
                                           SizeCase{"31＊43", 31, 43}, SizeCase{"A4 31*43.5cm", 31, 43.5},
                                           SizeCase{"31*43*2", 31, 432}, SizeCase{"31 * 43", 0, 0},
                                           SizeCase{"31 *43", 0, 43}, SizeCase{"31* 43", 31, 0},
                                           SizeCase{"500", 500, 0}, SizeCase{"31x43", 43, 0}, SizeCase{"", 0, 0},
                                           SizeCase{"31.5.2*43", 31.5, 43}, SizeCase{"*", 0, 0}));

// ---- FindRowInArray -----------------------------------------------------------------------------

class FindRow : public ::testing::Test {
protected:
    void SetUp() override { resetGlobals(); }
    void TearDown() override { resetGlobals(); }
    // customer code, short name (column, row)
    RecordArray customers{{"C001", "C002 ", "C003", QVariant()}, {"大同", "中華", "大同", "無碼"}};
};

TEST_F(FindRow, MatchesCodeOrNameFirstRowWins)
{
    EXPECT_EQ(FindRowInArray(customers, "大同"), QStringList({"C001", "大同"}));
    // the stored value is trimmed before comparing
    EXPECT_EQ(FindRowInArray(customers, "C002"), QStringList({"C002", "中華"}));
    // null code: matched by name, copied as ""
    EXPECT_EQ(FindRowInArray(customers, "無碼"), QStringList({"", "無碼"}));
}

TEST_F(FindRow, NoMatchFindsNothing)
{
    EXPECT_TRUE(FindRowInArray(customers, "C001 ").isEmpty());   // the key is not trimmed
    EXPECT_TRUE(FindRowInArray(customers, "c001").isEmpty());    // case counts
    EXPECT_TRUE(FindRowInArray(RecordArray{{"C001"}}, "C001").isEmpty());   // one column
}

TEST_F(FindRow, AnEmptyTableIsReportedAndAWideRowComesBackWhole)
{
    MessageRecorder rec;
    EXPECT_TRUE(FindRowInArray(RecordArray{}, "C001").isEmpty());
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastTitle(), "依條件搜尋陣列錯誤");
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);

    RecordArray wide(60, std::vector<QVariant>{QVariant("x")});
    wide[0][0] = "K";
    const QStringList row = FindRowInArray(wide, "K");
    EXPECT_EQ(rec.count(), 1);
    ASSERT_EQ(row.size(), 60);
    EXPECT_EQ(row[0], "K");
    EXPECT_EQ(row[59], "x");
}

TEST(TextProcs, OptionCharacters)
{
    EXPECT_EQ(EncodeOptionChar(-1), "-");
    EXPECT_EQ(EncodeOptionChar(0), "0");
    EXPECT_EQ(EncodeOptionChar(9), "9");
    EXPECT_EQ(EncodeOptionChar(10), "A");
    EXPECT_EQ(EncodeOptionChar(35), "Z");
    EXPECT_EQ(DecodeOptionChar(""), -1);
    EXPECT_EQ(DecodeOptionChar("-"), -1);
    EXPECT_EQ(DecodeOptionChar("7"), 7);
    EXPECT_EQ(DecodeOptionChar("B"), 11);
    for (int i = -1; i <= 35; ++i) EXPECT_EQ(DecodeOptionChar(EncodeOptionChar(i)), i);
}

// A window centres in the work area with its title bar (32 pixels while it has no frame); one
// larger than the work area is made to fit it, so that its title bar is never off the screen.
TEST(TextProcs, CenterFormPlacesTheWindowWithItsTitleBarInTheWorkArea)
{
    const QRect area(100, 50, 1024, 728);
    screen::SetWorkAreaFunction([area] { return area; });
    QWidget w;
    w.resize(area.width() + 400, area.height() + 400);
    CenterForm(&w);
    EXPECT_EQ(w.size(), QSize(area.width(), area.height() - 32));
    EXPECT_EQ(w.pos(), area.topLeft());

    QWidget small;
    small.resize(200, 100);
    CenterForm(&small);
    EXPECT_EQ(small.x(), area.x() + (area.width() - 200) / 2);
    EXPECT_EQ(small.y(), area.y() + (area.height() - 100 - 32) / 2);

    // No smaller than its layout allows.
    QWidget tall;
    tall.setMinimumHeight(area.height());
    tall.resize(300, area.height() + 100);
    CenterForm(&tall);
    EXPECT_EQ(tall.height(), area.height());
    EXPECT_EQ(tall.y(), area.y());
    screen::SetWorkAreaFunction(ui::testWorkArea);
}

// ---- installed key behaviour, driven with keys -----------------------------------------------

class InputConventions : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* lay = new QVBoxLayout(&window);
        for (QLineEdit** le : {&date, &amount, &code, &other}) {
            *le = new QLineEdit(&window);
            lay->addWidget(*le);
        }
        InstallDateField(date);
        InstallKeyFilter(amount, 3);
        InstallUpperCase(code);
        InstallSelectAllOnFocus(code);
        window.show();
        ui::settle();
    }
    QWidget window;
    QLineEdit *date = nullptr, *amount = nullptr, *code = nullptr, *other = nullptr;
};

TEST_F(InputConventions, DateFieldTakesDigitsAndPadsOnLeavingIt)
{
    ui::type(date, "99a1.1 23");
    EXPECT_EQ(date->text(), "991123");
    ui::focus(other);
    EXPECT_EQ(date->text(), "0991123");
}

TEST_F(InputConventions, AmountFieldTakesDecimalsAndBackspace)
{
    ui::type(amount, "-12x.50");
    EXPECT_EQ(amount->text(), "-12.50");
    ui::key(amount, Qt::Key_Backspace);
    EXPECT_EQ(amount->text(), "-12.5");
}

TEST_F(InputConventions, PasteShortcutIsSwallowedInFilteredFields)
{
    QApplication::clipboard()->setText("abc");
    ui::focus(amount);
    ui::key(amount, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(amount->text(), "");
    ui::focus(other);
    ui::key(other, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(other->text(), "abc");
}

// Ctrl+A selects the whole text of a filtered box; typing then replaces it.
TEST_F(InputConventions, CtrlASelectsAllInDateAndAmountFields)
{
    for (QLineEdit* box : {date, amount}) {
        ui::focus(box);
        ui::type(box, "1131201");
        box->setCursorPosition(2);
        ui::key(box, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(box->selectedText(), "1131201");
        ui::type(box, "99");
        EXPECT_EQ(box->text(), "99");
    }
}

// A refused date is selected whole in its box, also when the box kept the focus throughout, so
// the next entry replaces it.
TEST_F(InputConventions, ARefusedDateIsSelectedInItsBox)
{
    MessageRecorder rec;
    ui::focus(date);
    ui::type(date, "1130231");
    date->setCursorPosition(3);
    EXPECT_FALSE(CheckDateBox(date, "「日期」日期輸入錯誤!", &window));
    EXPECT_EQ(rec.texts(), QStringList{"「日期」日期輸入錯誤!"});
    EXPECT_EQ(rec.lastTitle(), "錯誤");
    EXPECT_TRUE(date->hasFocus());
    EXPECT_EQ(date->selectedText(), "1130231");
    const struct {
        const char* text;
        int width;
        bool required, ok;
    } cases[] = {{"1131201", 7, false, true}, {"", 7, false, true},    {"", 7, true, false},
                 {"991123", 7, false, true},  {"11312", 5, false, true}, {"11313", 5, false, false},
                 {"113120", 7, false, false}, {"1131200", 7, false, false}};
    for (const auto& k : cases) {
        date->setText(k.text);
        EXPECT_EQ(CheckDateBox(date, "x", &window, k.width, k.required), k.ok) << k.text;
    }
}

TEST_F(InputConventions, CodeFieldUpperCasesAndSelectsAllOnFocus)
{
    ui::type(code, "ab-1z");
    EXPECT_EQ(code->text(), "AB-1Z");
    ui::focus(other);
    ui::focus(code);
    ui::settle();
    EXPECT_EQ(code->selectedText(), "AB-1Z");
    ui::type(code, "q");
    EXPECT_EQ(code->text(), "Q");
}

// Another window or a menu taking the focus for a while is no leaving and no entering of the box:
// back in the window, the box keeps its cursor and selection as they were (what is typed goes in at
// the cursor) and a date is not padded until the box is left; then it is.
TEST_F(InputConventions, ABoxFocusedAgainWithItsWindowIsAsItWasLeft)
{
    QWidget elsewhere;
    elsewhere.show();
    const auto awayAndBack = [&](QWidget* box) {
        elsewhere.activateWindow();
        ui::settle();
        ASSERT_FALSE(box->hasFocus());
        window.activateWindow();
        ui::settle();
        ASSERT_TRUE(box->hasFocus());
    };
    ui::focus(code);
    ui::type(code, "ab-1z");
    code->setCursorPosition(2);
    awayAndBack(code);
    EXPECT_FALSE(code->hasSelectedText());
    ui::type(code, "q");
    EXPECT_EQ(code->text(), "ABQ-1Z");
    ui::focus(date);
    ui::type(date, "991123");
    awayAndBack(date);
    EXPECT_EQ(date->text(), "991123");
    ui::focus(other);
    EXPECT_EQ(date->text(), "0991123");
    // Entered again from another box, the code is selected whole as before.
    ui::focus(code);
    ui::settle();
    EXPECT_EQ(code->selectedText(), "ABQ-1Z");
}

// Text pasted or dropped into a box passes the box's key filter as typed keys do, and loses its
// control characters in every box; a text of which the box refuses a character is refused whole
// ("1e308" is no 1308 in a number box), but a number with thousands separators or blanks around it
// is read as the number it shows; the program's own text is left alone.
TEST_F(InputConventions, PastedAndDroppedTextIsJudgedAsTypedKeys)
{
    const auto shiftInsert = [](QLineEdit* box, const QString& text) {
        QApplication::clipboard()->setText(text);
        ui::focus(box);
        ui::key(box, Qt::Key_Insert, Qt::ShiftModifier);
    };
    const auto menuPaste = [](QLineEdit* box, const QString& text) {
        QApplication::clipboard()->setText(text);
        ui::focus(box);
        box->paste();   // what the box's context menu item 貼上 runs
    };
    const auto drop = [](QLineEdit* box, const QString& text) {
        QMimeData data;
        data.setText(text);
        const QPoint at = box->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &move);
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &dropped);
    };
    const std::vector<std::pair<const char*, std::function<void(QLineEdit*, const QString&)>>> ways = {
        {"Shift+Insert", shiftInsert}, {"the menu's paste", menuPaste}, {"a drop", drop}};
    const QString nul(QChar(u'\0'));
    const struct Case {
        QLineEdit* box;
        QString pasted, expected;
    } cases[] = {
        {date, QStringLiteral("紙紙紙紙紙"), ""},
        {date, "113-0a5", ""},
        {date, "1131201", "1131201"},
        {amount, "1,234.5", "1234.5"},
        {amount, "-12,345,678.25", "-12345678.25"},
        {amount, " 12.5\t", "12.5"},
        {amount, "1,234.5x", ""},
        {amount, "1e308", ""},
        {amount, "1,23", ""},
        {amount, "12a3", ""},
        {code, "ab-1z", "AB-1Z"},
        {code, "1,234", "1,234"},
        {other, "a" + nul + "b\tc\r\nd\x7f\u0085e", "abcde"},
        {other, QStringLiteral("紙品 A%_"), QStringLiteral("紙品 A%_")},
    };
    for (const auto& [way, put] : ways)
        for (const Case& k : cases) {
            QLineEdit* box = k.box;
            SCOPED_TRACE(std::string(way) + ": " + k.pasted.toStdString());
            box->clear();
            put(box, k.pasted);
            EXPECT_EQ(box->text(), k.expected);
            EXPECT_EQ(box->cursorPosition(), k.expected.size());
        }
    // Into the middle of a text, over a selection; refused, the text stays as it was.
    ui::focus(date);
    date->setText("1130101");
    date->setSelection(3, 2);
    QApplication::clipboard()->setText("12");
    date->paste();
    EXPECT_EQ(date->text(), "1131201");
    EXPECT_EQ(date->cursorPosition(), 5);
    date->setSelection(3, 2);
    QApplication::clipboard()->setText("x1y2");
    date->paste();
    EXPECT_EQ(date->text(), "1131201");
    // A box whose handler says why it refuses a key says it once for a refused text, as for the
    // key: nothing after the refused character is asked.
    int asked = 0, refusals = 0;
    InstallKeyPressHandler(other, [&](int key) {
        ++asked;
        if (key >= '0' && key <= '9') return key;
        ++refusals;
        return 0;
    });
    other->clear();
    QApplication::clipboard()->setText("12x45y");
    ui::focus(other);
    other->paste();
    EXPECT_EQ(other->text(), "");
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(refusals, 1);
    // What the program puts there stays as it is.
    other->setText("a\tb");
    EXPECT_EQ(other->text(), "a\tb");
    date->setText("113/12/01");
    EXPECT_EQ(date->text(), "113/12/01");
}

// A box of several lines keeps the lines and tabs of what is pasted or dropped, nothing else of control.
TEST(TextProcs, AMemoBoxKeepsLinesOfPastedTextAndDropsOtherControls)
{
    QWidget window;
    auto* memo = new PlainTextBox(&window);
    (new QVBoxLayout(&window))->addWidget(memo);
    window.show();
    ui::settle();
    const QString pasted = QStringLiteral("第一行") + QChar(u'\0') + "\r\n第二\t行\r第三行\x07";
    const QString expected = QStringLiteral("第一行\n第二\t行\n第三行");
    QApplication::clipboard()->setText(pasted);
    ui::focus(memo);
    ui::key(memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo->toPlainText(), expected);
    memo->clear();
    QMimeData data;
    data.setText(pasted);
    const QPoint at = memo->viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo->viewport(), &move);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo->viewport(), &dropped);
    EXPECT_EQ(memo->toPlainText(), expected);
}

TEST(TextProcs, ByteLimitCutsTypingWithoutSplittingACharacter)
{
    QWidget window;
    auto* box = new QLineEdit(&window);
    (new QVBoxLayout(&window))->addWidget(box);
    InstallByteLimit(*box, 7);
    window.show();
    ui::settle();
    // Chinese comes from the input method, as keys cannot type it.
    auto commit = [box](const QString& text) {
        QInputMethodEvent e;
        e.setCommitString(text);
        QApplication::sendEvent(box, &e);
    };

    ui::type(box, "ab");
    commit("中文");                           // 2 + 4 = 6 bytes
    EXPECT_EQ(box->text(), "ab中文");
    commit("字");                             // 8 bytes: the whole character goes
    EXPECT_EQ(box->text(), "ab中文");
    ui::type(box, "xy");                      // 7 bytes, then one too many
    EXPECT_EQ(box->text(), "ab中文x");
    EXPECT_EQ(box->cursorPosition(), 5);

    box->selectAll();
    commit("一a二b三");                        // at most 7 of the 8 bytes
    EXPECT_EQ(box->text(), "一a二b");
    box->setText("ab中文x");                    // full: a key typed in its middle is refused,
    box->setCursorPosition(1);                  // nothing at its end pushed out
    ui::type(box, "y");
    EXPECT_EQ(box->text(), "ab中文x");
    EXPECT_EQ(box->cursorPosition(), 1);
    box->setText("甲乙丙丁");                   // the program's text (a stored record) stays whole
    EXPECT_EQ(box->text(), "甲乙丙丁");
    box->end(false);
    ui::type(box, "x");                        // and is not lengthened by typing
    EXPECT_EQ(box->text(), "甲乙丙丁");
    QTest::keyClick(box, Qt::Key_Backspace);   // but may be shortened
    EXPECT_EQ(box->text(), "甲乙丙");
}

TEST(TextProcs, CharacterLimitCountsChineseCharactersOnceAndKeepsAStoredText)
{
    QWidget window;
    auto* box = new QLineEdit(&window);
    (new QVBoxLayout(&window))->addWidget(box);
    InstallCharacterLimit(*box, 4);
    window.show();
    ui::settle();
    QInputMethodEvent e;
    e.setCommitString(QStringLiteral("華新紙業'%"));
    QApplication::sendEvent(box, &e);
    EXPECT_EQ(box->text(), QStringLiteral("華新紙業"));
    box->setText(QStringLiteral("華新紙業股份"));
    EXPECT_EQ(box->text(), QStringLiteral("華新紙業股份"));
    ui::type(box, "x");
    EXPECT_EQ(box->text(), QStringLiteral("華新紙業股份"));
}

} // namespace
