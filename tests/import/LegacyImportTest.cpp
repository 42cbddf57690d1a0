// The legacy dBase imports: decoding, the whole-file check, duplicates, the rows written.
#include "ImportFixture.h"
#include "import/LegacyImport.h"
#include "import/LegacyText.h"
#include "master/Lookups.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include <QDir>
#include <QFile>
#include <optional>
#include <shapefil.h>

using namespace importtest;

namespace {

// Writes small dBase files into the test's folder, imports them and compares the result counts,
// the duplicate list, the stored rows and the refusal texts with fixed expectations. Most tests go
// through run, which pins the day so that dated columns are predictable; those that need a
// progress callback call the import directly. Rows stored beforehand serve as witnesses: they show
// that a duplicate leaves the old row alone and that a refused file changes nothing. Several tests
// write the same file name again, so an import has to finish before the next file is written.
class LegacyImport : public ImportTest {
protected:
    // A day given by the caller wins; otherwise 1151217 is used, which is 17 December 2026 with
    // the year counted from 1911 (115 + 1911).
    LegacyImportResult run(LegacyFile kind, const QString& path, LegacyImportOptions o = {})
    {
        if (o.today.isEmpty()) o.today = QStringLiteral("1151217");
        return ImportLegacyFile(c(), kind, path, o);
    }
    QString brands(const std::vector<DbfRow>& rows) { return WriteDbf(file("B13.dbf"), Fields(2, 10), rows); }
    // Gives the whole table as "code=name" strings in code order, so one comparison covers
    // missing, extra and altered rows.
    QStringList brandTable()
    {
        QStringList out;
        for (const db::Row& r : c().query("SELECT 代號, 名稱 FROM 紙品廠牌資料 ORDER BY 代號"))
            out << r.text(0) + "=" + r.text(1);
        return out;
    }
};

TEST(LegacyText, DecodesBig5AndTellsWhyItCannot)
{
    struct Case {
        QByteArray bytes;
        QString text;
        LegacyTextProblem problem;
    };
    // The expected text is empty wherever a problem is expected, even when the leading characters
    // could be decoded: the valid 甲 before C6 A1 is not returned. In "AB\xA4" the last byte opens
    // a two-byte character whose second byte is absent, hence the cut character. The explicit
    // lengths keep the byte arrays independent of how the literals end.
    const Case cases[] = {
        {Big5("台北紙業"), "台北紙業", LegacyTextProblem::None},
        {Big5("許功蓋"), "許功蓋", LegacyTextProblem::None},   // trail bytes 0x5C
        {QByteArray("A\xFA\x40", 3), "", LegacyTextProblem::UserDefined},
        {Big5("甲") + QByteArray("\xC6\xA1", 2), "", LegacyTextProblem::UserDefined},   // decoded to a private character
        {QByteArray("\xC8\xFE", 2), "", LegacyTextProblem::UserDefined},
        {QByteArray("\xF9\xD6", 2), QString::fromUtf8("碁"), LegacyTextProblem::None},
        {QByteArray("AB\xA4", 3), "", LegacyTextProblem::CutCharacter},
        {QByteArray("\xFF\xFF", 2), "", LegacyTextProblem::Unknown},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.bytes.toHex().toStdString());
        LegacyTextProblem p = LegacyTextProblem::None;
        EXPECT_EQ(DecodeCp950(k.bytes, &p), k.text);
        EXPECT_EQ(p, k.problem);
    }
    // Trimming works on the raw bytes before decoding, and must leave a character with the trail
    // byte 0x5C whole.
    EXPECT_EQ(TrimSpaces("  " + Big5("許") + "  "), Big5("許"));
}

TEST_F(LegacyImport, BrandsInCodeOrderSkippingDeletedRecordsAndListingDuplicates)
{
    c().exec("INSERT INTO 紙品廠牌資料 (代號, 名稱) VALUES ('A', '舊名')");
    const QString path = brands({{{"C", Big5("永豐")}},
                                 {{"A", Big5("新名")}},
                                 {{"B", Big5("正隆")}},
                                 {{"D", Big5("已刪")}, true},
                                 {{"B", Big5("重複")}}});
    // Of the five records the deleted D is counted apart, leaving a total of 4. C and the first B
    // are written; A meets the stored row and the second B meets the first, so both are listed.
    const LegacyImportResult r = run(LegacyFile::Brands, path);
    EXPECT_EQ(r.total, 4);
    EXPECT_EQ(r.imported, 2);
    EXPECT_EQ(r.deleted, 1);
    EXPECT_EQ(r.duplicates, (QStringList{"A", "B"}));
    EXPECT_EQ(brandTable(), (QStringList{"A=舊名", "B=正隆", "C=永豐"}));

    // Ticked: the stored brands go in the same transaction.
    const LegacyImportResult again = run(LegacyFile::Brands, path, {true, {}});
    // With the stored A gone, the file's A is no longer a duplicate and three rows go in. The
    // second B still is one, since it clashes within the file itself.
    EXPECT_EQ(again.imported, 3);
    EXPECT_EQ(brandTable(), (QStringList{"A=新名", "B=正隆", "C=永豐"}));
}

// A file's code meets a stored one, or one of its own, as the key compares: blanks around it go, a
// letter's case counts; each row met again is listed as a duplicate and leaves the stored row as it was.
TEST_F(LegacyImport, ACodeWithBlanksAroundItMeetsTheStoredOneAndAnotherCaseIsAnotherCode)
{
    c().exec("INSERT INTO 紙品廠牌資料 (代號, 名稱) VALUES ('A', '舊名')");
    // " A" trims to the stored A and is a duplicate, "a" is a new code, "B " is stored as B, and
    // the plain B then meets it: two imported, two duplicates.
    const LegacyImportResult r = run(LegacyFile::Brands, brands({{{" A", Big5("一")}},
                                                                  {{"a", Big5("二")}},
                                                                  {{"B ", Big5("三")}},
                                                                  {{"B", Big5("四")}}}));
    EXPECT_EQ(r.total, 4);
    EXPECT_EQ(r.imported, 2);
    EXPECT_EQ(r.duplicates, (QStringList{"A", "B"}));
    // "a" comes after "B" because the codes are ordered by character value, where capitals precede
    // small letters.
    EXPECT_EQ(brandTable(), (QStringList{"A=舊名", "B=三", "a=二"}));
}

TEST_F(LegacyImport, EachRowIsReportedAsItIsTaken)
{
    c().exec("INSERT INTO 紙品廠牌資料 (代號, 名稱) VALUES ('A', '舊名')");
    const QString path = brands({{{"C", Big5("永豐")}}, {{"A", Big5("新名")}}, {{"B", Big5("正隆")}}});
    QStringList steps;
    // The callback also runs once before the first row, with a null row pointer, so the pointer
    // has to be tested before it is read.
    ImportLegacyFile(c(), LegacyFile::Brands, path, {}, [&](const LegacyStep& s) {
        QString code;
        if (s.row)
            for (const auto& [column, value] : *s.row)
                if (column == "代號") code = value.toString();
        steps << QString("%1/%2 %3 %4 [%5]").arg(s.done).arg(s.total).arg(s.imported).arg(code, s.duplicate);
    });
    // The file holds C, A, B but the steps come in code order. A is a duplicate, so done moves to
    // 1 while imported stays at 0; from B on both counters grow.
    EXPECT_EQ(steps, (QStringList{"0/3 0  []", "1/3 0 A [A]", "2/3 1 B []", "3/3 2 C []"}));
}

// A paper type without a name is not read, so what its other fields hold refuses nothing.
TEST_F(LegacyImport, AnUnreadPaperTypeRefusesNothing)
{
    // The second record's code is a user-defined character and the third's is cut, as "AB" plus a
    // two-byte character does not fit the 3-byte field. Both names are empty, so neither code is
    // looked at and the total is 1.
    const QString path = WriteDbf(file("B17.dbf"), Fields(2, 3),
                                  {{{"A01", Big5("道")}}, {{QByteArray("\xFA\x40", 2), ""}}, {{"AB" + Big5("中"), ""}}});
    const LegacyImportResult r = run(LegacyFile::PaperTypes, path);
    EXPECT_EQ(r.total, 1);
    EXPECT_EQ(r.imported, 1);
    EXPECT_EQ(value("紙品類別資料", "代號", "A01", "類別"), "道");

    // Read, the same record refuses the file.
    const QString named = WriteDbf(file("B17.dbf"), Fields(2, 3), {{{"A02", Big5("道")}}, {{QByteArray("\xFA\x40", 2), "x"}}});
    try {
        run(LegacyFile::PaperTypes, named);
        ADD_FAILURE() << "not refused";
    } catch (const RuleViolation& v) {
        EXPECT_EQ(v.text(), "紙品類別檔格式錯誤!\n未匯入任何資料:\n第 2 筆「F01」含有造字");
    }
    EXPECT_EQ(value("紙品類別資料", "代號", "A02", "類別"), "<none>");
}

TEST_F(LegacyImport, RowsWithoutCodeTakeTheNextCodes)
{
    c().exec("INSERT INTO 紙品類別資料 (代號, 類別) VALUES ('A08', '舊')");
    const QString path = WriteDbf(file("B17.dbf"), Fields(2, 14),
                                  {{{"", Big5("道林")}}, {{"", Big5("銅版")}}, {{"X01", ""}}, {{"A09", Big5("模造")}}});
    // New codes continue from the highest stored one with its letter and width kept: A08 gives
    // A09, then A10.
    const LegacyImportResult r = run(LegacyFile::PaperTypes, path);
    // The row without a name is not read; the two without a code take A09 and A10, so A09 of the file is a duplicate.
    EXPECT_EQ(r.total, 3);
    EXPECT_EQ(r.duplicates, QStringList{"A09"});
    EXPECT_EQ(value("紙品類別資料", "代號", "A09", "類別"), "道林");
    EXPECT_EQ(value("紙品類別資料", "代號", "A10", "類別"), "銅版");
    // The stored A08 plus the two numbered rows; the file's own A09 added nothing.
    EXPECT_EQ(count("紙品類別資料"), 3);
}

TEST_F(LegacyImport, ProductsTakeCategoryNamesAndAddMissingPricingUnits)
{
    c().exec("INSERT INTO 紙品類別資料 (代號, 類別) VALUES ('A01', '道林紙')");
    c().exec("INSERT INTO 片語資料 (代號, 類別, 內容) VALUES ('01-001', '01-計價單位', '令')");
    c().exec("INSERT INTO 紙品資料 (紙品代號, 紙品名稱) VALUES ('P9', '舊品')");
    // F01 F03 F04 F05 F06 F08 F13 F17 F18 F20 F29 F30 F31 F32 are fields 1..14 of this file, named as the file names them.
    const std::vector<DbfField> fields = {{"F01", 19}, {"F03", 4}, {"F04", 4}, {"F05", 8}, {"F06", 3}, {"F08", 8}, {"F13", 6},
                                          {"F17", 8},  {"F18", 8}, {"F20", 8}, {"F29", 16}, {"F30", 8}, {"F31", 8}, {"F32", 8}};
    // The values stand in the order of the field list above, so sizeUnit lands in F03, unit in F04
    // and category in F06. "1500abc" in F20 is there to show that a number is read up to the first
    // character that cannot belong to it.
    auto row = [](const char* code, const QString& sizeUnit, const QString& unit, const char* category) {
        return DbfRow{{code, Big5(sizeUnit), Big5(unit), "52.5", category, "x", Big5("永豐"), "80", "1200", "1500abc",
                       Big5("道林紙"), "31", "43", ""}};
    };
    const QString path = WriteDbf(file("B01.dbf"), fields,
                                  {row("P1", "吋", "令", "A01"), row("P2", "公分", "才", "Z99"), row("P3", "", "才", ""),
                                   row("P9", "吋", "件", "")});
    const LegacyImportResult r = run(LegacyFile::Products, path);
    EXPECT_EQ(r.imported, 3);
    EXPECT_EQ(r.duplicates, QStringList{"P9"});
    struct Expect {
        const char* code;
        const char* column;
        QString value;
    };
    // 吋 is stored as 英吋 while 公分 and an empty unit stay as they are. P1's category A01 is found
    // and brings its name; P2's Z99 is not in the category table, so both the code and the name
    // are left empty. P9 was stored before and keeps its old name.
    const Expect expected[] = {
        {"P1", "規格單位", "英吋"}, {"P2", "規格單位", "公分"},   {"P3", "規格單位", ""},     {"P1", "類別代號", "A01"},
        {"P1", "類別", "道林紙"},   {"P2", "類別代號", ""},       {"P2", "類別", ""},         {"P1", "令重", "52.5"},
        {"P1", "安全庫存", "0"},    {"P1", "銷貨牌價", "1500"},   {"P1", "折扣前銷貨牌價", "1500"}, {"P1", "進貨牌價折扣", "100"},
        {"P1", "庫存數量", "0"},    {"P1", "重量", "0"},          {"P1", "條束", ""},         {"P1", "長", "31"},
        {"P9", "紙品名稱", "舊品"},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(std::string(e.code) + " " + e.column);
        EXPECT_EQ(value("紙品資料", "紙品代號", e.code, QString::fromUtf8(e.column)), e.value);
    }
    // 才 was added once (the duplicate's 件 too: its unit is registered like the others'), 令 was there.
    QStringList units;
    for (const db::Row& p : c().query("SELECT 代號, 內容 FROM 片語資料 WHERE 類別 = '01-計價單位' ORDER BY 代號"))
        units << p.text(0) + "=" + p.text(1);
    // New units are numbered on from the stored 01-001. P2 and P3 share 才, which must not be added
    // twice.
    EXPECT_EQ(units, (QStringList{"01-001=令", "01-002=才", "01-003=件"}));
    EXPECT_EQ(count("紙品倉別"), 0);
    // The product lookups find the imported products by a part of their names.
    QStringList found;
    // 林紙 is the end of the name 道林紙, so this matches inside the name and not just at its start;
    // the stored P9, named 舊品, is left out.
    for (const db::Row& p : ReadProductStockLookup(c(), "林紙")) found << p.text(0);
    EXPECT_EQ(found, (QStringList{"P1", "P2", "P3"}));
}

TEST_F(LegacyImport, CustomersFromTheirFieldsAndFixedValues)
{
    std::vector<DbfRow> rows = {
        {{"C1", "IDX", "", Big5("大華紙業股份有限公司"), Big5("大華"), Big5("台北市"), Big5("送一"), "12345678", Big5("王"),
          Big5("李"), "02-1", "02-2", "", "", "", Big5("送二"), Big5("備")}},
        {{"C1", "", "", Big5("重複公司"), Big5("重"), "", "", "", "", "", "", "", "", "00"}},
    };
    // Pads the row to the file's 22 fields so that the last ones can be set by index: 13 is F14,
    // the closing day, and 21 is F22.
    rows[0].values.resize(22);
    rows[0].values[13] = "05";
    // Once the leading spaces are gone the first seven characters are skipped and the number is
    // taken from the rest: " 98.5 xyz" gives 98.5.
    rows[0].values[21] = "   1234567 98.5 xyz";
    const QString path = WriteDbf(file("C01.dbf"), Fields(22), rows);
    const LegacyImportResult r = run(LegacyFile::Customers, path);
    EXPECT_EQ(r.imported, 1);
    EXPECT_EQ(r.duplicates, QStringList{"重複公司"});   // listed by its full name
    // F16 feeds two columns, the second delivery address and the invoice title. The tax rate, tax
    // kind and credit limit are in no field of the file and come out as fixed values, and 結帳日
    // keeps the leading zero of "05".
    const std::pair<const char*, QString> expected[] = {
        {"客戶簡稱", "大華"}, {"客戶全銜", "大華紙業股份有限公司"}, {"建檔日期", "1151217"}, {"結帳日", "05"},
        {"發票稅率", "5"},    {"稅率別", "外稅"}, {"授信額度", "0"}, {"送貨地址2", "送二"}, {"發票抬頭", "送二"},
        {"現金折扣", "98.5"}, {"索引簡碼", "IDX"}, {"客戶", "0"}, {"廠商", "0"}, {"客戶性質", ""}};
    for (const auto& [column, v] : expected) {
        SCOPED_TRACE(column);
        EXPECT_EQ(value("客戶資料", "客戶代號", "C1", QString::fromUtf8(column)), v);
    }
}

// The closing day: empty or "00" is the 31st, anything else as it stands (a lone "0" too); the cash
// discount only from an F22 of 8 characters or more once its leading spaces are gone.
TEST_F(LegacyImport, ClosingDayAndCashDiscountOfEachCustomer)
{
    // The discount starts at the eighth character: "12345678" gives 8 and "1234567 95 " gives 95,
    // while "   1234567" has only seven left after trimming and gives nothing. " 5 " as closing
    // day loses its blanks.
    const struct {
        const char *code, *f14, *f22, *closing, *discount;
    } cases[] = {{"C1", "", "", "31", ""},          {"C2", "00", "1234567", "31", ""},
                 {"C3", "0", "   1234567", "0", ""}, {"C4", " 5 ", "12345678", "5", "8"},
                 {"C5", "25", "1234567 95 ", "25", "95"}};
    std::vector<DbfRow> rows;
    for (const auto& k : cases) {
        DbfRow r{{k.code, "", "", Big5("公司") + k.code, k.code}};
        // The indexes below are one less than the field numbers: 13 is F14, 15 is F16 and 21 is
        // F22.
        r.values.resize(22);
        r.values[13] = k.f14;
        r.values[15] = Big5("送二");
        r.values[21] = k.f22;
        rows.push_back(r);
    }
    const LegacyImportResult r = run(LegacyFile::Customers, WriteDbf(file("C01.dbf"), Fields(22), rows));
    EXPECT_EQ(r.imported, 5);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.code);
        EXPECT_EQ(value("客戶資料", "客戶代號", k.code, "結帳日"), QString::fromUtf8(k.closing));
        EXPECT_EQ(value("客戶資料", "客戶代號", k.code, "現金折扣"), QString::fromUtf8(k.discount));
        EXPECT_EQ(value("客戶資料", "客戶代號", k.code, "送貨地址2"), QString::fromUtf8("送二"));
        EXPECT_EQ(value("客戶資料", "客戶代號", k.code, "發票抬頭"), QString::fromUtf8("送二"));
        EXPECT_EQ(value("客戶資料", "客戶代號", k.code, "單筆上限"), QString("0"));
    }
}

// A numeric field read as text is the number's plain decimal text: no blanks, no leading zeros, no
// trailing zeros of its decimals.
TEST_F(LegacyImport, NumericFieldsReadAsTextGiveThePlainNumber)
{
    std::vector<DbfField> fields = Fields(18, 20);
    // The code field is numeric too, so "   1" and "0033" have to be stored as 1 and 33.
    fields[0] = {"F01", 4, 'N', 0};
    fields[12] = {"F13", 7, 'N', 2};
    // Blanks and asterisks, which dBase writes when a number does not fit its field, both give
    // empty text and not 0. A negative zero loses its sign, and "-.5" gains the zero before the
    // point.
    const struct {
        const char *code, *days, *plain;
    } cases[] = {{"   1", "  30.00", "30"}, {"  22", "   7.50", "7.5"}, {"0033", "0045.10", "45.1"},
                 {"  44", "   0.00", "0"},  {"  55", "  -0.00", "0"},   {"  66", "    -.5", "-0.5"},
                 {"  77", "       ", ""},   {"  88", "*******", ""}};
    std::vector<DbfRow> rows;
    for (const auto& k : cases) {
        DbfRow r{{k.code, "", Big5("公司") + k.code}};
        r.values.resize(18);
        r.values[12] = k.days;
        rows.push_back(r);
    }
    const LegacyImportResult r = run(LegacyFile::Vendors, WriteDbf(file("D01.dbf"), fields, rows));
    EXPECT_EQ(r.imported, 8);
    for (const auto& k : cases) {
        // Builds the expected code independently of the import: toInt ignores the blanks and the
        // leading zeros.
        const QString code = QString::number(QString::fromLatin1(k.code).toInt());
        EXPECT_EQ(value("廠商資料", "廠商代號", code, "付款天數"), QString::fromUtf8(k.plain)) << k.code;
    }
}

// A value fits its column as the column's window counts it: the brand, paper type and product
// windows count characters, the customer and vendor windows bytes.
TEST_F(LegacyImport, ValuesFitTheirColumnsAsTheirWindowsCountThem)
{
    const QString sixChars = "正隆紙業公司", sevenChars = "正隆紙業有限司";
    // The field is 20 bytes wide and seven Chinese characters take 14, so the long name reaches
    // the import whole and is refused for the column's limit, not as a cut character.
    auto brandFile = [&](const char* code, const QString& name) { return WriteDbf(file("B13.dbf"), Fields(2, 20), {{{code, Big5(name)}}}); };
    EXPECT_EQ(run(LegacyFile::Brands, brandFile("A", sixChars)).imported, 1);
    EXPECT_EQ(value("紙品廠牌資料", "代號", "A", "名稱"), sixChars);
    // Six characters already take 12 bytes, so a limit of 6 that counted bytes would have refused
    // the name accepted above.
    EXPECT_EQ(test::RefusalOf([&] { run(LegacyFile::Brands, brandFile("B", sevenChars)); }),
              "紙品廠牌檔格式錯誤!\n未匯入任何資料:\n第 1 筆「名稱」超過 6 個字: " + sevenChars);

    // 紙品名稱 takes 16 characters.
    const QString name = "特級雙面銅版紙一百二十磅全開規格";
    // Guards the literal itself: with fewer than 16 characters the import below would no longer
    // test the limit's edge.
    ASSERT_EQ(name.size(), 16);
    // 40 bytes leave room for the 32 that the sixteen-character name needs.
    std::vector<DbfField> fields = Fields(14, 40);
    const char* names[] = {"F01", "F03", "F04", "F05", "F06", "F08", "F13", "F17", "F18", "F20", "F29", "F30", "F31", "F32"};
    // Replaces the running names with the product file's own, which skip numbers, because the
    // import finds its fields by name.
    for (int i = 0; i < 14; ++i) fields[size_t(i)].name = names[i];
    DbfRow product{{"P1", "", Big5("令")}};
    product.values.resize(14);
    // Index 10 is F29, the product name.
    product.values[10] = Big5(name);
    EXPECT_EQ(run(LegacyFile::Products, WriteDbf(file("B01.dbf"), fields, {product})).imported, 1);
    EXPECT_EQ(value("紙品資料", "紙品代號", "P1", "紙品名稱"), name);

    // 客戶簡稱 takes 20 bytes: ten Chinese characters, not eleven.
    auto customer = [&](const char* code, const QString& shortName) {
        DbfRow r{{code, "", "", Big5("公司"), Big5(shortName)}};
        r.values.resize(22);
        return r;
    };
    // Ten characters of two bytes each fill the 20 bytes exactly; the eleventh in the next call
    // makes 22.
    EXPECT_EQ(run(LegacyFile::Customers, WriteDbf(file("C01.dbf"), Fields(22), {customer("C1", "一二三四五六七八九十")})).imported, 1);
    EXPECT_EQ(test::RefusalOf([&] {
                  run(LegacyFile::Customers, WriteDbf(file("C01.dbf"), Fields(22), {customer("C2", "一二三四五六七八九十甲")}));
              }),
              "客戶檔格式錯誤!\n未匯入任何資料:\n第 1 筆「客戶簡稱」超過 20 個位元組: 一二三四五六七八九十甲");
}

TEST_F(LegacyImport, VendorsWithoutCodeStartAt0001)
{
    // The vendor table is empty, so numbering begins at 0001 and the second row takes 0002. The
    // third row brings 0001 itself and meets the code just given out, so it is the one listed, by
    // its full name.
    const QString path = WriteDbf(file("D01.dbf"), Fields(18),
                                  {{{"", "", Big5("甲公司"), Big5("甲")}},
                                   {{"", "", Big5("乙公司"), Big5("乙")}},
                                   {{"0001", "", Big5("丙公司"), Big5("丙"), "", "", "", "", "", "", "", "", "30"}}});
    const LegacyImportResult r = run(LegacyFile::Vendors, path);
    EXPECT_EQ(r.duplicates, QStringList{"丙公司"});
    EXPECT_EQ(value("廠商資料", "廠商代號", "0001", "廠商全銜"), "甲公司");
    EXPECT_EQ(value("廠商資料", "廠商代號", "0002", "廠商簡稱"), "乙");
    // The tax rate is a fixed value, since no field of these rows holds a 5.
    EXPECT_EQ(value("廠商資料", "廠商代號", "0002", "發票稅率"), "5");
    // An empty F13 leaves the payment days empty; the columns the file does not give are empty.
    EXPECT_EQ(value("廠商資料", "廠商代號", "0001", "付款天數"), "");
    for (const char* column : {"電話2", "送貨地址2", "送貨地址3", "EMAIL", "廠商性質"})
        EXPECT_EQ(value("廠商資料", "廠商代號", "0001", column), "") << column;
}

// Without a fixed day each new party is dated the day it is written: a run past midnight dates the
// parties written after it with the new day.
TEST_F(LegacyImport, PartiesWrittenAfterMidnightAreDatedTheNewDay)
{
    const struct {
        LegacyFile kind;
        const char *file, *table, *code;
        std::vector<DbfRow> rows;
    } cases[] = {
        {LegacyFile::Customers, "C01.dbf", "客戶資料", "客戶代號",
         {{{"C1", "", "", Big5("甲公司"), Big5("甲")}}, {{"C2", "", "", Big5("乙公司"), Big5("乙")}}}},
        {LegacyFile::Vendors, "D01.dbf", "廠商資料", "廠商代號",
         {{{"V1", "", Big5("甲公司"), Big5("甲")}}, {{"V2", "", Big5("乙公司"), Big5("乙")}}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.table);
        const QString path = WriteDbf(file(k.file), Fields(k.kind == LegacyFile::Customers ? 22 : 18), k.rows);
        // Held in an optional so that the callback can end one pretended day and begin another
        // while the import is running.
        std::optional<ScopedToday> day(std::in_place, QDate(2026, 12, 31));
        // Calls the import directly without a day in the options, because run would fill one in
        // and the clock would then not be asked.
        ImportLegacyFile(c(), k.kind, path, {}, [&](const LegacyStep& step) {
            // A done of 1 is reported once the first party is written, so the day changes between
            // the two rows.
            if (step.done == 1) {
                day.reset();
                day.emplace(QDate(2027, 1, 1));
            }
        });
        const bool customers = k.kind == LegacyFile::Customers;
        // 31 December 2026 is written as 1151231 (2026 - 1911 = 115), and the next day as 1160101.
        EXPECT_EQ(value(k.table, k.code, customers ? "C1" : "V1", "建檔日期"), "1151231");
        EXPECT_EQ(value(k.table, k.code, customers ? "C2" : "V2", "建檔日期"), "1160101");
    }
}

// A file that fails the check changes nothing, whatever was written before the failing record.
TEST_F(LegacyImport, RefusedFilesChangeNothing)
{
    c().exec("INSERT INTO 紙品廠牌資料 (代號, 名稱) VALUES ('Z', '留著')");
    // Two good records stand in front, so an added bad one is record 3 in the messages and there
    // is something that could wrongly have been kept.
    const std::vector<DbfRow> good = {{{"A", Big5("甲")}}, {{"B", Big5("乙")}}};
    auto with = [&](DbfRow bad) {
        std::vector<DbfRow> rows = good;
        rows.push_back(bad);
        return rows;
    };
    struct Case {
        const char* what;
        QString path;
        QString message;
    };
    // The files are all written while the case table is being built, before the first import runs,
    // and most share the name B13.dbf, so each needs its own folder. "none" is left out on
    // purpose: a missing folder gives another message than a missing file in an existing one.
    for (const char* folder : {"eudc", "cut", "wide", "one", "memo", "short", "empty", "head"}) QDir().mkpath(file(folder));
    // Built directly with the library because the memo type 'M' has to be set as a native field
    // type.
    auto memo = [&] {
        const QString path = file("memo/B13.dbf");
        DBFHandle h = DBFCreate(QFile::encodeName(path).constData());
        DBFAddField(h, "F01", FTString, 1, 0);
        DBFAddNativeFieldType(h, "F02", 'M', 10, 0);
        DBFWriteStringAttribute(h, 0, 0, "A");
        DBFWriteStringAttribute(h, 0, 1, "1");
        DBFClose(h);
        return path;
    };
    auto text = [&] {
        QDir().mkpath(file("text"));
        QFile f(file("text/B13.dbf"));
        f.open(QIODevice::WriteOnly);
        f.write("This is a text file, not a table.\n");
        return f.fileName();
    };
    // Three records of 21 bytes after a 97-byte header, with the closing mark, make 161 bytes.
    // Cutting 12 leaves 149, which ends inside the third record while the header still announces
    // three.
    auto truncated = [&] {
        const QString path = WriteDbf(file("short/B13.dbf"), Fields(2, 10), with({{"C", Big5("丙")}}));
        QFile f(path);
        f.resize(f.size() - 12);
        return path;
    };
    // A size of 0 leaves an empty file; 40 stops inside the 97-byte header, in the first field's
    // description.
    auto cutTo = [&](const char* folder, qsizetype size) {
        const QString path = WriteDbf(file(QStringLiteral("%1/B13.dbf").arg(folder)), Fields(2, 10), good);
        QFile f(path);
        f.resize(size);
        return path;
    };
    const Case cases[] = {
        {"user-defined character", WriteDbf(file("eudc/B13.dbf"), Fields(2, 10), with({{"C", QByteArray("\xFA\x40", 2)}})), "紙品廠牌檔格式錯誤!\n未匯入任何資料:\n第 3 筆「F02」含有造字"},
        {"cut character", WriteDbf(file("cut/B13.dbf"), Fields(2, 3), with({{"C", "AB" + Big5("中")}})),
         "紙品廠牌檔格式錯誤!\n未匯入任何資料:\n第 3 筆「F02」最後一個字被截斷"},
        {"too wide", WriteDbf(file("wide/B13.dbf"), Fields(2, 10), with({{"CC", Big5("甲")}})), "紙品廠牌檔格式錯誤!\n未匯入任何資料:\n第 3 筆「代號」超過 1 個字: CC"},
        {"missing field", WriteDbf(file("one/B13.dbf"), Fields(1, 3), {{{"A"}}}), "紙品廠牌檔格式錯誤!\n缺少欄位 F02"},
        {"missing file", file("none/B13.dbf"), "資料庫路徑錯誤!"},
        {"memo field", memo(), "紙品廠牌檔格式錯誤!\n欄位 F02 是備註欄, 無法讀取"},
        {"truncated", truncated(), "紙品廠牌檔格式錯誤!\n檔案不完整"},
        {"no dBase file", text(), "紙品廠牌檔路徑錯誤!"},
        {"an empty file", cutTo("empty", 0), "紙品廠牌檔路徑錯誤!"},
        {"cut inside its header", cutTo("head", 40), "紙品廠牌檔路徑錯誤!"},
        {"file not in folder", file("B99.dbf"), "紙品廠牌檔路徑錯誤!"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Stays empty if nothing is thrown, so an import that wrongly succeeds fails the
        // comparison below.
        QString got;
        try {
            // Deleting the stored brands is switched on, so finding Z afterwards shows that a
            // refusal also leaves that deletion undone.
            run(LegacyFile::Brands, k.path, {true, {}});
        } catch (const RuleViolation& v) {
            got = v.text();
            EXPECT_EQ(v.title(), "轉檔錯誤");
        }
        EXPECT_EQ(got, k.message);
        EXPECT_EQ(brandTable(), QStringList{"Z=留著"});
    }
}

// A file whose header, records or fields say it is broken changes nothing, however little is broken.
TEST_F(LegacyImport, DamagedFilesAreRefused)
{
    c().exec("INSERT INTO 紙品廠牌資料 (代號, 名稱) VALUES ('Z', '留著')");
    QDir().mkpath(file("good"));
    // Brands: 97 bytes of header, records of 21 bytes (flag, F01 at 1, F02 at 11), the second one deleted.
    const QString brandFile = WriteDbf(file("good/B13.dbf"), Fields(2, 10),
                                       {{{"A", Big5("甲")}}, {{"D", Big5("丁")}, true}, {{"B", Big5("乙")}}, {{"C", Big5("丙")}}});
    // Paper types: 97 bytes of header too, records of 14 bytes (F01 of 3 bytes, F02 of 10).
    const QString typeFile = WriteDbf(file("good/B17.dbf"), {{"F01", 3}, {"F02", 10}},
                                      {{{"A01", Big5("道林")}}, {{"A02", Big5("銅版")}}});
    auto bytesOf = [](const QString& path) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    const QByteArray brands = bytesOf(brandFile), types = bytesOf(typeFile);
    // The patches below use fixed offsets, so the layout is checked first: 32 bytes of header, 32
    // for each of two fields and a terminator make 97, then the records and one end mark.
    ASSERT_EQ(brands.size(), 97 + 4 * 21 + 1);
    ASSERT_EQ(types.size(), 97 + 2 * 14 + 1);
    // Takes the bytes by value, so each case damages a fresh copy and exactly one byte differs
    // from the good file.
    auto with = [](QByteArray b, int at, char byte) {
        b[at] = byte;
        return b;
    };
    const QString brandFormat = "紙品廠牌檔格式錯誤!";
    // Bytes 4 to 7 hold the record count, lowest byte first. The field descriptions start at 32
    // and 64, with the type at offset 11 and the width at 16; 96 is the terminator. In brand
    // records the name starts at offset 11, so 97 + 13 is the padding behind the first name.
    // Typing F02 numeric reports records 1, 3 and 4: the second is deleted and is not checked.
    // Narrowing the code field to 2 makes the widths add up to 13 against a record length of 14.
    const struct {
        const char* what;
        bool brand;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"record count one short", true, with(brands, 4, 3), brandFormat + "\n檔案不完整"},
        {"record count with its top bit", true, with(brands, 7, '\x80'), brandFormat + "\n檔案不完整"},
        {"deletion flag neither blank nor *", true, with(brands, 97 + 21, 'X'), brandFormat + "\n檔案不完整"},
        {"last record one byte short", true, brands.left(97 + 3 * 21 + 15) + brands.mid(97 + 3 * 21 + 16), brandFormat + "\n檔案不完整"},
        {"end-of-file mark in a name", true, with(brands, 97 + 13, '\x1A'),
         brandFormat + "\n未匯入任何資料:\n第 1 筆「F02」含有無法辨識的字元"},
        {"NUL before a name", true, with(brands, 97 + 11, '\0'), brandFormat + "\n未匯入任何資料:\n第 1 筆「F02」含有無法辨識的字元"},
        {"name field typed numeric", true, with(brands, 64 + 11, 'N'),
         brandFormat + "\n未匯入任何資料:\n第 1 筆「F02」含有無法辨識的字元\n第 3 筆「F02」含有無法辨識的字元\n第 4 筆「F02」含有無法辨識的字元"},
        {"header without its terminator", true, with(brands, 96, ' '), "紙品廠牌檔路徑錯誤!"},
        {"no dBase version", true, with(brands, 0, '\0'), "紙品廠牌檔路徑錯誤!"},
        {"code field one byte narrower", false, with(types, 32 + 16, 2), "紙品類別檔路徑錯誤!"},
        {"half a character ending a name", false, with(types, 97 + 13, '\xA4'),
         "紙品類別檔格式錯誤!\n未匯入任何資料:\n第 1 筆「F02」最後一個字被截斷"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const QString path = file(k.brand ? "B13.dbf" : "B17.dbf");
        QFile f(path);
        // The cases share two paths, so the previous case's content has to be cut away before
        // writing.
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(k.bytes);
        // Closing flushes the bytes to disk; the import opens the file by its path and would
        // otherwise see it incomplete.
        f.close();
        // Both kinds run with deletion of the stored rows switched on, so Z must survive a paper
        // type file as well as a brand file.
        EXPECT_EQ(test::RefusalOf([&] { run(k.brand ? LegacyFile::Brands : LegacyFile::PaperTypes, path, {true, {}}); }),
                  k.message);
        EXPECT_EQ(brandTable(), QStringList{"Z=留著"});
        EXPECT_EQ(count("紙品類別資料"), 0);
    }
    // The good files are taken in whole.
    EXPECT_EQ(run(LegacyFile::Brands, brandFile, {true, {}}).imported, 3);
    EXPECT_EQ(brandTable(), (QStringList{"A=甲", "B=乙", "C=丙"}));
    EXPECT_EQ(run(LegacyFile::PaperTypes, typeFile).imported, 2);
}

TEST_F(LegacyImport, ARowWithoutAnyCodeToTakeRefusesTheFile)
{
    c().exec("INSERT INTO 客戶資料 (客戶代號, 客戶全銜) VALUES ('A', '無數字')");
    const QString path = WriteDbf(file("C01.dbf"), Fields(22), {{{"", "", "", Big5("新公司")}}, {{"B1", "", "", Big5("乙")}}});
    // The highest code has no digit: every row without a code would take "A", a duplicate of the stored one.
    const LegacyImportResult r = run(LegacyFile::Customers, path);
    EXPECT_EQ(r.duplicates, QStringList{"新公司"});
    // The stored A and the file's B1: a duplicate skips its own row and does not stop the others.
    EXPECT_EQ(count("客戶資料"), 2);

    // On an empty table there is no code to take at all: nothing is imported.
    c().exec("DELETE FROM 客戶資料");
    // B1 has a code of its own and could be stored, but one row that cannot be numbered refuses
    // the whole file.
    EXPECT_EQ(test::RefusalOf([&] { run(LegacyFile::Customers, path); }),
              "客戶檔格式錯誤!\n未匯入任何資料:\n第 1 筆沒有代號, 也無法編出新的代號");
    EXPECT_EQ(count("客戶資料"), 0);
}

TEST_F(LegacyImport, FileNamesInAnyLetterCase)
{
    // Written as b13.DBF and asked for as B13.dbf, so on a file system that tells case apart the
    // import has to search the folder for the name.
    WriteDbf(file("b13.DBF"), Fields(2, 6), {{{"A", Big5("甲")}}});
    EXPECT_EQ(run(LegacyFile::Brands, file("B13.dbf")).imported, 1);
}

TEST_F(LegacyImport, FoldersWithBlanksAndChineseNamesAreRead)
{
    // The last name begins and ends with blanks that belong to it; trimming the path would point
    // to a folder that does not exist.
    const QString folders[] = {"舊 資料", "old data/紙品", "  前後有空白  "};
    int k = 0;
    for (const QString& folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        QDir().mkpath(file(folder));
        // Gives A, B and C in turn: the table is not emptied between folders, so a repeated code
        // would be a duplicate and not an import.
        const QString code = QString(QChar('A' + k++));
        WriteDbf(file(folder + "/B13.DBF"), Fields(2, 6), {{{code.toLatin1(), Big5("甲")}}});
        EXPECT_EQ(run(LegacyFile::Brands, file(folder + "/B13.dbf")).imported, 1);
        EXPECT_EQ(value("紙品廠牌資料", "代號", code, "名稱"), "甲");
    }
}

} // namespace
