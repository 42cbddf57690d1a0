// The field rules every delivery note shares, case by case.
#include "TestText.h"
#include "sales/DeliveryNoteRules.h"
#include <gtest/gtest.h>

namespace {

using sales::SizeStyle;

// Feeds literal field texts to the text rules of the delivery notes and compares the exact strings
// that come back, without a database, form or layout. Sizes and quantities run through tables of
// cases, while customer, title, date and brand are checked one call at a time. Numbers go in as
// text, so an empty string and "0" are different inputs, and several cases exist to keep them
// apart.
TEST(DeliveryNoteRules, SizeText)
{
    struct Case {
        const char *length, *width, *unit, *grain, *ream, *pound;
        SizeStyle style;
        const char* text;
    };
    const Case cases[] = {
        {"31", "43", "英吋", "長絲", "5", "", SizeStyle::UnitAndCut, "31*43 英吋(長裁)"},
        {"31", "43", "英吋", "長絲", "5", "", SizeStyle::Cut, "31*43(長裁)"},
        {"31", "43", "英吋", "長絲", "5", "", SizeStyle::Plain, "31*43"},
        {"0", "0", "英吋", "長絲", "5", "", SizeStyle::UnitAndCut, ""},   // no size, no mark either
        {"", "", "", "", "", "", SizeStyle::UnitAndCut, ""},              // a blank filler row
        {"25.5", "1000", "台尺", "", "", "0.5", SizeStyle::UnitAndCut, "25.5*1,000 台尺(裁)"},
        {"31", "43", "台尺", "短", "0", "", SizeStyle::Cut, "31*43(短裁)"},   // a surcharge entered as 0 still marks the cut
        {"31", "43", "台尺", "短", "", "", SizeStyle::Cut, "31*43(短)"},      // none entered: the grain alone
        {"31", "43", "台尺", "", "", "", SizeStyle::UnitAndCut, "31*43 台尺"},
    };
    for (const Case& t : cases)
        EXPECT_EQ(sales::NoteSizeText({S(t.length), S(t.width), S(t.unit), S(t.grain), S(t.ream), S(t.pound)}, t.style), S(t.text))
            << t.text;
}

TEST(DeliveryNoteRules, QuantityText)
{
    struct Case {
        const char *unit, *reams, *sheets, *text;
    };
    // For 令 the reams and sheets are joined and a zero or empty part is dropped: 5 and 250 give "5
    // 令 250 張", 5 and 0 give "5 令". Other units print the sheets column alone, so 包 with 2 and 12
    // gives "12 包" and the 2 is ignored.
    const Case cases[] = {
        {"令", "5", "0", "5 令"},         {"令", "0", "250", "250 張"},   {"令", "5", "250", "5 令 250 張"},
        {"令", "1.5", "", "1.5 令"},      {"張", "", "1000", "1,000 張"}, {"包", "2", "12", "12 包"},
        {"", "", "", ""},
    };
    for (const Case& t : cases) EXPECT_EQ(sales::NoteQuantityText(S(t.unit), S(t.reams), S(t.sheets)), S(t.text)) << t.text;
}

TEST(DeliveryNoteRules, CustomerTitleDateAndBrand)
{
    const sales::NoteCustomer full{S("C01"), S("甲紙行股份有限公司"), S("甲紙行"), S("E01")};
    // No short name and no salesman: neither is replaced by something else, so asking for both
    // leaves the code and its full-width space, without a trailing " - ". Leaving out the code as
    // well gives an empty text.
    const sales::NoteCustomer noShort{S("C01"), S("甲紙行股份有限公司"), S(""), S("")};
    EXPECT_EQ(sales::NoteCustomerName(full, false, false), S("C01　甲紙行股份有限公司"));
    EXPECT_EQ(sales::NoteCustomerName(full, true, true), S("C01　甲紙行 - E01"));
    EXPECT_EQ(sales::NoteCustomerName(full, true, true, false), S("甲紙行 - E01"));
    EXPECT_EQ(sales::NoteCustomerName(noShort, true, true), S("C01　"));
    EXPECT_EQ(sales::NoteCustomerName(noShort, true, false, false), S(""));

    // The flag selects the actual outbound titles; within either set only 銷退 has a title of its
    // own here. The letterhead joins the company to the title written without spaces.
    EXPECT_EQ(sales::NoteTitle(S("銷貨"), false), S("送 貨 單"));
    EXPECT_EQ(sales::NoteTitle(S("銷退"), false), S("銷 退 單"));
    EXPECT_EQ(sales::NoteTitle(S("寄出"), true), S("實際出庫單"));
    EXPECT_EQ(sales::NoteTitle(S("銷退"), true), S("實際出庫銷退單"));
    EXPECT_EQ(sales::NoteLetterhead(S("好紙"), S("銷退"), false), S("好紙-銷退單"));
    EXPECT_EQ(sales::NoteLetterhead(S("好紙"), S("銷貨"), true), S("好紙-實際出庫單"));

    // The year loses its leading zero, 0991123 becoming 99/11/23, while hours and minutes keep two
    // digits.
    EXPECT_EQ(sales::NoteDateAndTime(S("0991123"), QTime(7, 5)), S("99/11/23  07:05"));
    EXPECT_EQ(sales::NoteDateAndTime(S("1131202"), QTime(23, 59)), S("113/12/02  23:59"));

    // The asterisk appears when the two product codes differ. A length limit cuts the brand only
    // and does not count the mark: 永豐餘紙 at 2 gives "* 永豐".
    EXPECT_EQ(sales::NoteBrand(S("正隆"), S("P01"), S("P01")), S("正隆"));
    EXPECT_EQ(sales::NoteBrand(S("正隆"), S("P01"), S("P02")), S("* 正隆"));
    EXPECT_EQ(sales::NoteBrand(S("永豐餘紙"), S("P01"), S("P02"), 2), S("* 永豐"));
    EXPECT_EQ(sales::NoteBrand(S("永豐餘紙"), S("P01"), S("P01"), 2), S("永豐"));
}

} // namespace
