// Every report layout run with its widest values: a full ROC date, a 19-character product code, the
// largest amounts. No text may be cut by its box or by the paper.
#include "DbFixture.h"
#include "support/EditLogin.h"
#include "TestText.h"
#include "accounting/rpt傳票.h"
// memos
#include "admin/rpt備忘錄資料表.h"
#include "admin/rpt公告.h"
#include "accounting/rpt傳票_xp.h"
#include "accounting/rpt損益表.h"
#include "accounting/rpt摘要說明資料表.h"
#include "accounting/rpt明細分類帳.h"
#include "accounting/rpt普通日記帳.h"
#include "accounting/rpt會計科目資料表.h"
#include "accounting/rpt現金帳.h"
#include "accounting/rpt現金支出明細表.h"
#include "accounting/rpt總分類帳.h"
#include "accounting/rpt試算表.h"
#include "accounting/rpt資產負債表.h"
#include "analysis/rpt客訴明細表.h"
#include "analysis/rpt客訴比重分析.h"
#include "common/core/globals.h"
#include "db/schema/areas.h"
#include "finance/PaymentReports.h"
#include "invoicing/InvoiceListings.h"
// receipts, invoice logs, tax registers and invoice stock
#include "invoicing/InvoiceLog.h"
#include "invoicing/InvoiceStock.h"
#include "sales/ReceiptReports.h"
#include "invoicing/rpt未銷帳明細表.h"
#include "invoicing/InvoiceListLayouts.h"
#include "invoicing/rpt統一發票明細.h"
#include "analysis/TurnoverShareLayouts.h"
#include "analysis/rpt長時未交易客戶.h"
#include "analysis/rpt業務客戶分析.h"
#include "analysis/rpt客戶比重分析.h"
#include "invoicing/rpt發票列印作業.h"
#include "invoicing/rpt發票列印作業_xp.h"
#include "master/rpt人員名冊資料表.h"
#include "master/rpt客戶名冊資料表.h"
#include "master/rpt客戶名冊資料表1_簡表.h"
#include "master/rpt客戶名冊資料表_簡表.h"
#include "master/rpt廠商名冊資料表.h"
#include "master/rpt廠商名冊資料表_簡表.h"
#include "master/rpt片語名冊資料表.h"
#include "master/rpt紙品名冊資料表.h"
#include "master/rpt紙品廠牌名冊資料表.h"
#include "master/rpt紙類名冊資料表.h"
#include "master/rpt銀行名冊資料表.h"
#include "pricing/PriceAgreementReport.h"
#include "pricing/PriceListReport.h"
#include "sales/rpt送貨單.h"
#include "stock/PeerLending.h"
#include "purchasing/rpt採購單.h"
#include "stock/rpt借出借入餘額表.h"
#include "stock/rpt紙品借入借出明細表.h"
#include "stock/rpt紙品入庫明細表.h"
#include "stock/rpt紙品出庫明細表.h"
#include "stock/rpt紙品庫存明細表.h"
#include "stock/rpt紙品撥入撥出明細表.h"
#include "stock/rpt紙品異動明細.h"
// The sales, purchase and category analyses.
#include "analysis/rpt分類統計分析1.h"
#include "analysis/rpt進貨日報明細.h"
#include "analysis/rpt進貨明細統計.h"
#include "analysis/rpt銷貨日報明細.h"
#include "analysis/rpt銷貨明細統計.h"
#include "analysis/rpt銷貨業績統計.h"
#include "analysis/rpt銷貨毛利分析.h"
// Consignment, dispatch, notes and cheques.
#include "finance/NotesListing.h"
#include "finance/rpt票據代收明細.h"
#include "stock/FreightCostReports.h"
#include "stock/ConsignmentItems.h"
#include "stock/rpt寄庫入庫明細表.h"
#include "stock/rpt寄庫出庫明細表.h"
#include "stock/rpt寄庫庫存明細表.h"
#include "stock/rpt寄庫異動明細.h"
#include "stock/rpt送貨單_寄庫出庫_xp.h"
#include "stock/DispatchTrips.h"
#include "stock/rpt運送單.h"
// Billing statements and the receivable and payable listings.
#include "finance/BillingStatementReport.h"
#include "finance/PayableListings.h"
// Receivable and payable listings and aging.
#include "finance/AgingLayouts.h"
#include "finance/BulkMail.h"
#include "finance/rpt未收款明細表.h"
#include "finance/rpt未收款明細表_印明細.h"
#include "finance/frm應付帳款排行榜.h"
#include "finance/MonthlyBillingLayouts.h"
#include "finance/rpt業務員對帳明細.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// Seven digits: ROC year 115, month 12, day 31. The first five are the same month as kMonth, which
// is why everyLayout can write kDate.left(5) for the end of its statement period.
const QString kDate = S("1151231");
const QString kMonth = S("11512");
const QString kProductCode = S("AB12345678901234567");   // 19 characters
// Not the largest figure on paper: the invoice arrays add 5 percent tax to it, 9,999,999 * 1.05 =
// 10,499,998.95, and the turnover total is twice the amount.
const double kAmount = 9999999;                           // the largest line amount, "9,999,999"
const double kPrice = 99999.99;                           // the largest unit price, "99,999.99"
const double kQuantity = 9999;                            // reams, sheets, pieces

// Looks for each part anywhere in the name, not only at its end, so short parts such as 令 or 張
// match many names. The order of the calls in widest() therefore decides which rule a column falls
// under.
bool containsAny(const QString& name, std::initializer_list<const char*> parts)
{
    for (const char* p : parts)
        if (name.contains(QString::fromUtf8(p))) return true;
    return false;
}

// The widest value a column holds, from the tables' descriptions (the usual length of a column of
// that name) and the column's name. Short names fill their columns; other names and descriptions
// get ordinary lengths: long ones wrap or are cut by design.
QVariant widest(const QString& column)
{
    // Tables may give a column of the same name different lengths, so the lengths are counted
    // first and the commonest one is taken below.
    std::map<int, int> lengths;   // bytes -> tables
    db::Kind kind = db::Kind::Text;
    bool found = false;
    for (const auto* list : db::schema::allTableLists())
        for (const db::Table& t : *list)
            if (const db::Column* col = t.column(column)) {
                // The kind comes from the first table that has the column, while the length is
                // decided by all of them. A column found in no table, such as one a query
                // computes, stays Text with length 0 and is judged by its name alone.
                if (!found) kind = col->kind;
                found = true;
                ++lengths[col->bytes];
            }
    int bytes = 0, most = 0;
    // Both assignments belong to the if, joined by the comma. The map runs from the shortest
    // length up and only a larger count replaces the choice, so a tie goes to the shorter: lengths
    // 10 and 20 in two tables each give 10.
    for (const auto& [b, n] : lengths)
        if (n > most) bytes = b, most = n;
    // Months are tested before dates, because a month column can be of kind Date too. A Date of 5
    // bytes gives 11512; one of 7 bytes goes on to the next line and gives 1151231.
    if (containsAny(column, {"月份", "年月"}) || (kind == db::Kind::Date && bytes == 5)) return kMonth;
    if (kind == db::Kind::Date || column.contains(S("日期"))) return kDate;
    // Prices come before amounts, so a money column whose name has 單價 or 成本 gets 99,999.99 and not
    // 9,999,999. A name with both kinds of word, such as 成本金額, also counts as a price.
    if (containsAny(column, {"單價", "價格", "成本", "進價", "售價", "牌價"})) return kPrice;
    // Must stand before the tests by kind: a rate kept as Money or Real would otherwise be filled
    // with an amount or a quantity.
    if (column.contains(S("稅率"))) return 5;
    if (kind == db::Kind::Money || containsAny(column, {"金額", "餘額", "合計", "總計", "稅額", "借方", "貸方", "價值"}))
        return kAmount;
    // The names are tested here before the Integer rule below, so a whole-number column named 數量
    // gets 9999 and only the other integers get 99.
    if (kind == db::Kind::Real || containsAny(column, {"數量", "令", "張"})) return kQuantity;
    if (kind == db::Kind::Integer) return 99;
    // The special codes are tested before the general 代號, 編號 and 號碼 rule, which their names match
    // as well. After it, a product code would be cut to at most 11 characters instead of its 19,
    // and an invoice number would lose its two letters.
    if (containsAny(column, {"產品代號", "紙品代號"})) return kProductCode;
    if (column.contains(S("發票號碼"))) return S("AB12345678");
    if (column.contains(S("統一編號"))) return S("12345678");
    if (containsAny(column, {"電話", "傳真"})) return S("02-2345-6789");
    // Also contains 代號, so it has to be caught before the general rule, which could fill it with
    // up to 11 digits.
    if (column.contains(S("分類代號"))) return S("12");   // account classes: two digits
    // As many digits as the column has bytes, held between 1 and 11, or 10 when no table has the
    // column. Length 4 gives 1234; length 20 gives 12345678901.
    if (containsAny(column, {"代號", "編號", "號碼", "單號", "帳號"}))
        return S("12345678901234567890").left(std::clamp(bytes > 0 ? bytes : 10, 1, 11));
    // Counts two bytes to a Chinese character and stops at the ten characters of the sample name.
    // A column of 8 bytes gets 大華紙業; one of 20 or more, or of unknown length, gets the whole name.
    if (column.contains(S("簡稱"))) return S("大華紙業股份有限公司").left(bytes > 0 ? std::min(bytes / 2, 10) : 10);
    // Whatever no rule above has caught gets two characters, so a long remark or address is not
    // tested at its full length here.
    return S("大華");
}

// Two records of the widest values of each column.
db::Rows wideRows(const QStringList& columns)
{
    // The rows hold this list by shared pointer, so both refer to the same column names. The
    // values are built in the same order as the names, and the two must stay in step.
    auto cols = std::make_shared<QStringList>(columns);
    std::vector<QVariant> values;
    for (const QString& c : columns) values.push_back(widest(c));
    db::RowsBuilder b(*cols);
    // The two records are equal in every column, so a layout that groups by a column sees no
    // change of group between them.
    for (int i = 0; i < 2; ++i) b.add(db::Row(cols, values));
    return b.take();
}

// Layouts that value a quantity at a list price: the widest rows, with 99 in the quantities, so that
// the largest price makes a line of the largest amount (9,899,901) as real lines do.
template <class L, class... A>
std::function<std::unique_ptr<report::Layout>()> valuedAtListPrice(A... args)
{
    // The arguments are captured by value and nothing is built until the function is called, so
    // the query of the probe runs inside the test, when the database is open.
    return [=] {
        L probe(args...);
        // The column names are read from the rows only after the run, since the run is what
        // carries out the query.
        probe.run();
        const QStringList columns = probe.rows().columns();
        auto cols = std::make_shared<QStringList>(columns);
        std::vector<QVariant> values;
        // Only columns named exactly 令數 or 張 get 99; a longer name that contains 張 still gets what
        // widest() gives. With 9999 in them, the price of 99,999.99 would make a line of
        // 999,899,900.01, two digits more than the largest amount.
        for (const QString& c : columns) values.push_back(c == S("令數") || c == S("張") ? QVariant(99) : widest(c));
        db::RowsBuilder b(*cols);
        for (int i = 0; i < 2; ++i) b.add(db::Row(cols, values));
        // The rows go to a new layout and not to the probe, which has already run. Entries made
        // this way must be listed as AsGiven: as Columns, runWidest() would put its own rows in
        // their place, with 9999 in the quantities again.
        auto layout = std::make_unique<L>(args...);
        layout->setRows(b.take());
        return std::unique_ptr<report::Layout>(std::move(layout));
    };
}

using Make = std::function<std::unique_ptr<report::Layout>()>;
// Tells runWidest() whether it may replace the rows. An entry that carries its own figures but is
// left at Columns would have its rows overwritten.
enum class Feed {
    Columns,   // the layout's own query gives the columns; the rows are the widest values
    AsGiven,   // the layout is made with its data (handed-over arrays, figures built at its start)
};
// The name has to equal the name of the document the layout produces, which the first test checks.
// It also names the PDF file and is the key into the table of font sizes.
struct Entry {
    QString name;
    // Called more than once for an entry, as runWidest() makes both a probe and the layout to
    // print, so each call has to return a new object built from the same arguments.
    Make make;
    Feed feed = Feed::Columns;
};

template <class T, class... A>
Make make(A... args)
{
    // The pointer type is written out because T is usually a derived class: the lambda then
    // returns the base pointer that Make asks for.
    return [=] { return std::unique_ptr<report::Layout>(new T(args...)); };
}

// A share layout made from its read on the empty database (which names the columns), the total the widest amount.
template <class T>
Make customerShares(ShareLayout layout)
{
    // Reads the database when called and not when the list is built. The entries using it stay at
    // Columns, so the read supplies the column names and runWidest() the rows.
    return [=] {
        const CustomerShareRequest r{kDate, kDate};
        CustomerShares s = ReadCustomerShares(db::conn(), r, layout);
        // The total is kept apart from the rows, and the read on an empty database has no amounts
        // to add up. Set to 9,999,999, it equals the amount that widest() gives a money column.
        s.total = kAmount;
        return std::unique_ptr<report::Layout>(new T(r, s));
    };
}

// The voucher forms' array: 0 company, 4 number, 5 date, 6 account, 7 name, 8 summary, 9 and 10
// debit and credit, 11 and 12 the voucher's totals.
report::Array2D voucherArray(int rows)
{
    // The place in this list is the position the form reads, so the empty entries 1 to 3 must
    // stay: without them every later value would move to a wrong field.
    const QVariant cells[13] = {S("大華紙業股份有限公司"), {}, {}, {}, S("11512310001"), kDate, S("1101"), S("銀行存款"),
                                S("大華紙業"), kAmount, kAmount, kAmount, kAmount};
    // The first index is the column and the second the row. Each column is filled with `rows`
    // copies of its cell, and the callers pass the same number in the print options: 7 with 7 and
    // 12 with 12.
    report::Array2D a(13);
    for (int c = 0; c < 13; ++c) a[size_t(c)].assign(size_t(rows), cells[c]);
    return a;
}

// The uniform invoice's array (one form of six lines).
report::Array2D invoiceArray()
{
    // The last three positions are amount, 5 percent tax and their sum: 9,999,999 + 499,999.95 =
    // 10,499,998.95, one digit longer than the largest line amount.
    const QVariant cells[18] = {S("AB12345678"), kDate, S("23:59"), {}, S("大華紙業股份有限公司"), S("12345678"), S("應稅"),
                                S("雪銅紙 80P"), kQuantity, S("令"), kPrice, kAmount, S("大華紙業"), S("大華紙業"),
                                S("大華紙業"), kAmount, kAmount * 0.05, kAmount * 1.05};
    // All six rows are equal, heading values as well as line values, because the array repeats the
    // heading of the form on each of its lines.
    report::Array2D a(18);
    for (int c = 0; c < 18; ++c) a[size_t(c)].assign(6, cells[c]);
    return a;
}

// The delivery notes' array (the saved query 送貨單 by position): `rows` rows of one document.
report::Array2D deliveryNoteArray(int rows)
{
    report::Array2D a(45);
    // Only the positions listed here get a value. Sizes, weights and unit prices are set by hand
    // to figures of ordinary shape, as no column names are at hand for widest() to judge by.
    const std::vector<std::pair<int, QVariant>> cells = {
        {0, S("1151231001")}, {1, kDate},          {2, S("銷退")},       {3, S("C123456789")}, {4, S("大華紙業股份有限公司")},
        {7, S("大華印刷")},   {8, S("台北市中山區南京東路三段")}, {9, S("02-2345-6789")}, {13, kProductCode},
        {14, S("雪銅紙")},    {15, S("永豐餘")},   {16, 9999},           {17, 31.25},          {18, 43.75},
        {19, 99.99},          {20, S("令")},       {21, kQuantity},      {22, 499},            {27, 99.9999},
        {28, S("大華紙業")},  {29, S("大華紙業")}, {30, S("大華紙業")},  {31, S("大華紙業")},  {34, 9999.9999},
        {35, S("棧板")},      {36, S("X")},        {37, S("A1")},        {38, S("大華紙業")},  {39, kMonth},
        {40, S("長絲")},      {41, 5},             {43, S("英吋")},      {44, S("E0001")}};
    // Fills the listed columns to the full number of rows. The loop after it lengthens the others,
    // such as 5 and 6, with empty values; without it they would have no rows and reading their row
    // 0 would run past the end.
    for (const auto& [column, value] : cells) a[size_t(column)].assign(size_t(rows), value);
    for (auto& column : a) column.resize(size_t(rows));
    return a;
}

// Two lines of the widest turnover.
TurnoverShares turnoverShares()
{
    TurnoverShares s;
    // Matches the two lines added below: 2 * 9,999,999 = 19,999,998. The text -100.00 is handed
    // over as it stands and not worked out from these amounts, so that the longest form is tested,
    // sign included.
    s.total = kAmount * 2;
    for (int i = 0; i < 2; ++i)
        s.lines.push_back({S("1234567890"), S("大華紙業"), S("02-2345-6789"), S("12345"), S("大華"), kAmount, 1, S("-100.00")});
    return s;
}

// A sheet of the invoice register: 25 numbers of the widest amounts.
report::Array2D registerArray()
{
    // Tax, amount and total agree with each other as in invoiceArray(), here in the order tax,
    // amount, total. The 25 rows are equal.
    const QVariant cells[9] = {S("AB12345678"), S("1151112"), S("12345678"), S("N"), S("應稅"), kAmount * 0.05, kAmount, kAmount * 1.05, kDate};
    report::Array2D a(9);
    for (int c = 0; c < 9; ++c) a[size_t(c)].assign(25, cells[c]);
    return a;
}

// For layouts that take their data by a call after construction. The array is captured by value,
// so every call hands over the same unchanged data, and it is handed over before anyone runs the
// layout. The entries are listed as AsGiven, since no query is to supply their rows.
template <class T, class... A>
Make withArray(report::Array2D data, A... args)
{
    return [=] {
        auto l = std::unique_ptr<report::Layout>(new T(args...));
        l->取得欲列印陣列資料(data);
        return l;
    };
}

// Statement lines of 請款明細 with the widest values, sizes and basis weights as paper has them.
db::Rows statementRows()
{
    // Takes the names from the open database, so it can only be called inside a test; statement()
    // does so when its function is called. The values follow the order of these columns.
    const QStringList columns = db::conn().columnsOf(S("請款明細"));
    auto cols = std::make_shared<QStringList>(columns);
    std::vector<QVariant> values;
    for (const QString& c : columns) {
        // No name rule in widest() fits 長, 寬, 基重 or 現金折扣, so they would be filled by kind alone.
        // The values given here are of a size that occurs on paper: a sheet of 31.25 by 43.75 and
        // a weight of 450.5.
        if (c == S("長") || c == S("寬")) values.push_back(c == S("長") ? 31.25 : 43.75);
        else if (c == S("基重")) values.push_back(450.5);
        else if (c == S("現金折扣")) values.push_back(S("2.5"));
        else values.push_back(widest(c));
    }
    db::RowsBuilder b(*cols);
    for (int i = 0; i < 2; ++i) b.add(db::Row(cols, values));
    return b.take();
}

// The three arguments decide the name the report gives itself, and the entry has to carry the same
// one. In the list below family 1 alone is rpt請款明細表1, wide adds _2, and wide with compact gives
// _3, as in rpt請款明細表2_3.
Make statement(int family, bool wide, bool compact)
{
    return [=] {
        BillingStatementOptions o;
        o.family = family;
        o.wide = wide;
        o.compact = compact;
        o.byMultiply = true;
        // The heading and remark texts are matched by position, so their order must not change.
        // The first remark is made long on purpose, and the company name is the full one of ten
        // characters.
        o.sheet = {S("請款備註一二三四五六七八九十"), S("備註二"), S("備註三"), S("大華紙業股份有限公司"),
                   S("台北市中山區南京東路三段100號"), S("02-2345-6789"), S("02-2345-6790")};
        return std::unique_ptr<report::Layout>(new BillingStatementReport(o, statementRows()));
    };
}

// Shared by the delivery note entries. Options not named here keep their defaults.
const sales::DeliveryNoteOptions kNoteChoices{.companyHeading = true, .customerShortName = true, .salesmanCode = true};
// Purchase-order rows in the positions of 採購單, one document of ten lines with the widest values.
report::Array2D purchaseOrderArray()
{
    // Here too the place in the list is the position in the array. The size of the array is taken
    // from the list, so a value added in the middle moves every later one, including position 27,
    // which is set separately below.
    const QVariant cells[] = {S("1150101001"), kDate, S("退貨"), S("V000000001"), S("大華紙業"), S("大華紙業股份有限公司"),
                              S("12345678"), S("(02)2345-6789#123"), S("(02)2345-6790"), S("王小明明"), S("陳大文"),
                              S("A4-80P-3143-ABCDEFG"), S("平"), S("雪銅紙雪銅紙雪銅"), 157.5, 31.25, 43.75, S("台尺"),
                              1234.5, 12345, S("令"), 1234.5, 99999, 60.25, 999.9, S("請分兩批送達"), S("N"), 1,
                              S("請於週五前送達倉庫並電話通知"), S("備註二"), S("備註三"), S("備註四"), S("備註五"), S("大華印刷"),
                              S("台北市中山區中山北路二段100號"), S("永豐餘"), S("TESTPC")};
    report::Array2D a(std::size(cells));
    for (size_t c = 0; c < std::size(cells); ++c) a[c].assign(10, cells[c]);
    // Position 27 numbers the lines: row 0 gets 1 and row 9 gets 10, replacing the 1 that was
    // copied into every row. It is the only column in which the ten rows differ.
    for (int r = 0; r < 10; ++r) a[27][size_t(r)] = r + 1;
    return a;
}

// The columns of an aging selection (no rows: the fit test fills them with the widest values).
db::Rows agingColumns(bool payables)
{
    // Both statements are built from an empty filter. Their result on the empty database has no
    // rows but still has its column names, which is all that runWidest() needs from it.
    const ReceivableStatement st = payables ? PayableAgingStatement({}) : ReceivableAgingStatement({});
    return db::conn().query(st.sql, st.params);
}

// Call this only inside a test, after SetUp: most entries put their work off until they are made,
// but the aging, dispatch and payment check lists query the database while the list is being
// built. One class may stand here under several names, as MonthlyBillingLayout does for five,
// because its arguments choose the layout. A new entry needs AsGiven if it brings its own data.
std::vector<Entry> everyLayout()
{
    PeerListingFilter lent;
    lent.kind = PeerLending();
    ComplaintShares shares;
    // Equal to the count of the single line, so that the 100.00 ％ handed over with that line is
    // also the true share.
    shares.total = 99999;
    shares.lines.push_back({S("破損"), 99999, S("100.00 ％")});
    // Spans the whole of year 115, so both ends of a printed period are full seven-digit dates.
    // Each entry keeps its own copy, captured by make().
    PrintRequest request;
    request.rptDateFrom = S("1150101");
    request.rptDateTo = kDate;
    const StatementPeriod period{S("11501"), kDate.left(5)};
    const CompanyHeading company{S("大華紙業股份有限公司"), S("02-2345-6789"), S("02-2345-6789"), {}};
    return {
        {S("rpt人員名冊資料表"), make<rpt人員名冊資料表>(request)},
        {S("rpt客戶名冊資料表"), make<rpt客戶名冊資料表>(request)},
        {S("rpt客戶名冊資料表1_簡表"), make<rpt客戶名冊資料表1_簡表>(request)},
        {S("rpt客戶名冊資料表_簡表"), make<rpt客戶名冊資料表_簡表>(request)},
        {S("rpt廠商名冊資料表"), make<rpt廠商名冊資料表>(request)},
        {S("rpt廠商名冊資料表_簡表"), make<rpt廠商名冊資料表_簡表>(request)},
        {S("rpt片語名冊資料表"), make<rpt片語名冊資料表>(request)},
        {S("rpt紙品名冊資料表"), make<rpt紙品名冊資料表>(request)},
        {S("rpt紙品廠牌名冊資料表"), make<rpt紙品廠牌名冊資料表>(request)},
        {S("rpt紙類名冊資料表"), make<rpt紙類名冊資料表>(request)},
        {S("rpt銀行名冊資料表"), make<rpt銀行名冊資料表>(request)},
        {S("rpt客戶牌價表_磅"), make<rpt客戶牌價表_磅>(pricing::Party::Customer, QString())},
        {S("rpt客戶牌價表_令"), make<rpt客戶牌價表_令>(pricing::Party::Customer, QString())},
        {S("rpt客戶牌價表_張"), make<rpt客戶牌價表_張>(pricing::Party::Customer, QString())},
        {S("rpt客戶牌價表_其它"), make<rpt客戶牌價表_其它>(pricing::Party::Customer, QString())},
        {S("rpt借出借入餘額表"), make<rpt借出借入餘額表>(PeerBalanceFilter{S("1150101"), kDate, {}, {}, {}, {}})},
        {S("rpt紙品借入借出明細表"), make<rpt紙品借入借出明細表>(lent)},
        {S("rpt紙品入庫明細表"), make<rpt紙品入庫明細表>(request)},
        {S("rpt紙品出庫明細表"), make<rpt紙品出庫明細表>(request)},
        {S("rpt紙品庫存明細表"), make<rpt紙品庫存明細表>(request)},
        {S("rpt紙品撥入撥出明細表"), make<rpt紙品撥入撥出明細表>(request)},
        {S("rpt紙品異動明細"), make<rpt紙品異動明細>(request)},
        {S("rpt銷項發票明細表"), make<rpt銷項發票明細表>(request)},
        {S("rpt進項發票明細表"), make<rpt進項發票明細表>(request)},
        {S("rpt銷項折讓明細表"), make<AllowanceListing>(kCustomerSide, AllowanceListingFilter{})},
        {S("rpt進項折讓明細表"), make<AllowanceListing>(kVendorSide, AllowanceListingFilter{})},
        {S("rpt銷項稅額表"), make<rpt銷項稅額表>(request)},
        // receipts, invoice logs, tax registers and invoice stock
        {S("rpt收款銷帳核對單"), make<rpt收款銷帳核對單>(db::Rows{})},
        {S("rpt收款銷帳明細表"), make<rpt收款銷帳明細表>(ReceiptPrintFilter{})},
        {S("rpt客戶發票明細表"), make<InvoiceLogListing>(kCustomerSide, 1, request)},
        {S("rpt廠商發票明細表"), make<InvoiceLogListing>(kVendorSide, 1, request)},
        {S("rpt進項稅額表"), make<rpt進項稅額表>(request)},
        {S("rpt銷項稅額表1"), make<rpt銷項稅額表1>(request)},
        {S("rpt進項稅額表1"), make<rpt進項稅額表1>(request)},
        {S("rpt發票庫存表"), make<rpt發票庫存表>(InvoiceStockFilter{})},
        {S("rpt未銷帳明細表"), make<rpt未銷帳明細表>()},
        {S("rpt發票列印作業"), make<rpt發票列印作業>()},
        {S("rpt發票列印作業_xp"), withArray<rpt發票列印作業_xp>(invoiceArray(), InvoiceOffsets{}), Feed::AsGiven},
        {S("rpt發票列印作業1_xp"), withArray<rpt發票列印作業1_xp>(invoiceArray(), InvoiceOffsets{}), Feed::AsGiven},
        {S("rpt摘要說明資料表"), make<rpt摘要說明資料表>(request)},
        {S("rpt會計科目資料表"), make<rpt會計科目資料表>(QString(), QString(), QString(), QString())},
        {S("rpt現金支出明細表"), make<rpt現金支出明細表>(false, true, S("1150101"), kDate)},
        {S("rpt現金收入明細表"), make<rpt現金支出明細表>(true, false, S("1150101"), kDate)},
        {S("rpt普通日記帳"), make<rpt普通日記帳>(request)},
        {S("rpt總分類帳"), make<rpt總分類帳>(request)},
        {S("rpt明細分類帳"), make<rpt明細分類帳>(request)},
        {S("rpt明細分類帳1"), make<rpt明細分類帳1>(request)},
        {S("rpt明細分類帳_現金"), make<rpt明細分類帳_現金>(request)},
        {S("rpt現金帳"), make<rpt現金帳>(request)},
        {S("rpt試算表"), make<rpt試算表>(request)},
        {S("rpt傳票"), withArray<rpt傳票>(voucherArray(7), VoucherPrint{S("轉帳傳票"), 7, false}), Feed::AsGiven},
        {S("rpt傳票1"), withArray<rpt傳票1>(voucherArray(12), VoucherPrint{S("轉帳傳票"), 12, false}), Feed::AsGiven},
        {S("rpt傳票_xp"), withArray<rpt傳票_xp>(voucherArray(7), S("轉帳傳票"), false, 7, false), Feed::AsGiven},
        {S("rpt傳票1_xp"), withArray<rpt傳票_xp>(voucherArray(12), S("轉帳傳票"), false, 12, true), Feed::AsGiven},
        {S("rpt損益表"), make<rpt損益表>(period, false), Feed::AsGiven},
        {S("rpt損益表1"), make<rpt損益表1>(period, false), Feed::AsGiven},
        {S("rpt資產負債表_報告式"), make<rpt資產負債表_報告式>(period), Feed::AsGiven},
        {S("rpt資產負債表_報告式1"), make<rpt資產負債表_報告式1>(period), Feed::AsGiven},
        {S("rpt資產負債表_帳戶式"), make<rpt資產負債表_帳戶式>(period), Feed::AsGiven},
        {S("rpt資產負債表_帳戶式1"), make<rpt資產負債表_帳戶式1>(period), Feed::AsGiven},
        {S("rpt客訴明細表"), make<rpt客訴明細表>(request)},
        // memos
        {S("rpt備忘錄資料表"), make<rpt備忘錄資料表>(request)},
        {S("rpt公告"), make<rpt公告>(request)},
        {S("rpt客訴比重分析"), make<rpt客訴比重分析>(shares), Feed::AsGiven},
        // Delivery notes: whole notes of the widest values, letterhead, short name and salesman.
        {S("rpt送貨單_xp"), withArray<rpt送貨單_xp>(deliveryNoteArray(10), kNoteChoices), Feed::AsGiven},
        {S("rpt送貨單1_xp"), withArray<rpt送貨單1_xp>(deliveryNoteArray(10), kNoteChoices), Feed::AsGiven},
        {S("rpt送貨單_出庫_xp"), withArray<rpt送貨單_出庫_xp>(deliveryNoteArray(10), kNoteChoices), Feed::AsGiven},
        {S("rpt送貨單_出庫1_xp"), withArray<rpt送貨單_出庫1_xp>(deliveryNoteArray(10), kNoteChoices), Feed::AsGiven},
        {S("rpt送貨單"), withArray<rpt送貨單>(deliveryNoteArray(10), kNoteChoices), Feed::AsGiven},
        {S("rpt送貨單_出庫"), withArray<rpt送貨單_出庫>(deliveryNoteArray(10), kNoteChoices), Feed::AsGiven},
        {S("rpt送貨單_套表_xp"), withArray<rpt送貨單_套表_xp>(deliveryNoteArray(5), kNoteChoices), Feed::AsGiven},
        {S("rpt送貨單_套表1_xp"), withArray<rpt送貨單_套表1_xp>(deliveryNoteArray(5), kNoteChoices), Feed::AsGiven},
        {S("rpt送貨單_套表2_xp"), withArray<rpt送貨單_套表2_xp>(deliveryNoteArray(5), kNoteChoices), Feed::AsGiven},
        {S("rpt送貨單_套表3_xp"), withArray<rpt送貨單_套表3_xp>(deliveryNoteArray(5), kNoteChoices), Feed::AsGiven},
        {S("rpt送貨單_套表4_xp"), withArray<rpt送貨單_套表4_xp>(deliveryNoteArray(5), kNoteChoices), Feed::AsGiven},
        // purchase orders
        {S("rpt採購單"), withArray<rpt採購單>(purchaseOrderArray(), 2), Feed::AsGiven},
        {S("rpt採購單1"), withArray<rpt採購單1>(purchaseOrderArray(), 1), Feed::AsGiven},
        {S("rpt採購單2"), withArray<rpt採購單2>(purchaseOrderArray()), Feed::AsGiven},
        // Consignment, dispatch, notes and cheques.
        {S("rpt寄庫庫存明細表"), [] {
             db::Params params;
             // The call takes params by reference along with the query, so it stands in a
             // statement of its own before the layout is made. Written as an argument beside
             // params, it might run after params had been read, as C++ leaves the order of
             // arguments open.
             const QString sql = ConsignmentStockSql(ConsignmentStockQuery{}, params);
             return std::unique_ptr<report::Layout>(new rpt寄庫庫存明細表(sql, params));
         }},
        {S("rpt寄庫入庫明細表"), make<rpt寄庫入庫明細表>(request)},
        {S("rpt寄庫出庫明細表"), make<rpt寄庫出庫明細表>(request)},
        {S("rpt寄庫異動明細"), make<rpt寄庫異動明細>(ConsignmentMovementFilter{S("1150101"), kDate})},
        {S("rpt寄庫異動明細1"), make<rpt寄庫異動明細1>(ConsignmentMovementFilter{S("1150101"), kDate})},
        {S("rpt送貨單_寄庫出庫_xp"), make<rpt送貨單_寄庫出庫_xp>(request)},
        {S("rpt送貨單_寄庫出庫1_xp"), make<rpt送貨單_寄庫出庫1_xp>(request)},
        {S("rpt送貨單_寄庫出庫_套表_xp"), make<rpt送貨單_寄庫出庫_套表_xp>(request)},
        {S("rpt送貨單_寄庫出庫_套表1_xp"), make<rpt送貨單_寄庫出庫_套表1_xp>(request)},
        {S("rpt送貨單_寄庫出庫"), make<rpt送貨單_寄庫出庫>(request)},
        {S("rpt送貨單_寄庫出庫1"), make<rpt送貨單_寄庫出庫1>(request)},
        {S("rpt運送單"), make<rpt運送單>(DispatchNoteRows(db::conn()))},
        {S("rpt運費成本明細"), make<rpt運費成本明細>(FreightCostFilter{QString(), S("1150101"), kDate})},
        {S("rpt運費成本總表"), make<rpt運費成本總表>(FreightCostFilter{QString(), S("1150101"), kDate})},
        {S("rpt應收票據明細"), make<rpt應收票據明細>(NotesListingFilter{false, true, S("1150101"), kDate, {}})},
        {S("rpt應收票據明細1"), make<rpt應收票據明細1>(NotesListingFilter{false, false, S("1150101"), kDate, {}})},
        {S("rpt應付票據明細"), make<rpt應付票據明細>(NotesListingFilter{true, true, S("1150101"), kDate, {}})},
        {S("rpt票據代收明細"), make<rpt票據代收明細>(request)},
        // Payments.
        {S("rpt付款銷帳明細表"), make<rpt付款銷帳明細表>(request, company)},
        {S("rpt付款銷帳核對單"), make<rpt付款銷帳核對單>(PaymentCheckListRows(db::conn()), company)},
        {S("rpt應付帳款簽回條"), make<rpt應付帳款簽回條>(request, company)},
        // Price agreements.
        {S("rpt價格資料表"), make<rpt價格資料表>(CustomerAgreements(), PrintRequest{.rptFrom = S("-9")})},
        // Invoice listings and the turnover summary.
        {S("rpt依客戶排發票明細"), make<rpt依客戶排發票明細>(InvoiceListRequest{})},
        {S("rpt依單號排發票明細"), make<rpt依單號排發票明細>(InvoiceListRequest{})},
        {S("rpt發票營業額總表"), make<rpt發票營業額總表>(TurnoverRequest{})},
        {S("rpt發票營業額總表1"), make<rpt發票營業額總表1>(TurnoverRequest{})},
        {S("rpt統一發票明細"),
         withArray<rpt統一發票明細>(registerArray(), RegisterCompany{S("大華紙業股份有限公司"), S("12345678"), S("123456789")},
                                    std::vector<RangeUsage>{RangeUsage{250, 250, 250, 250, 250, kAmount * 250 * 1.05, kAmount * 250,
                                                                       kAmount * 250 * 0.05, kAmount * 250, kAmount * 250}}),
         Feed::AsGiven},
        // Turnover shares and inactive customers.
        {S("rpt營業額比重分析"), make<rpt營業額比重分析>(TurnoverShareRequest{kMonth, kMonth}, turnoverShares()), Feed::AsGiven},
        {S("rpt業績統計長條圖"), make<rpt業績統計長條圖>(TurnoverShareRequest{kMonth, kMonth}, turnoverShares()), Feed::AsGiven},
        {S("rpt長時未交易客戶"), make<rpt長時未交易客戶>(InactiveCustomersRequest{})},
        {S("rpt業務客戶分析"),
         [] {
             // The read on the empty database names the columns; the share is of the largest amount.
             const SalesmanCustomerRequest r{kDate, kDate, {}, {}, false};
             SalesmanCustomerAnalysis a = ReadSalesmanCustomerAnalysis(db::conn(), r);
             // Set on the analysis itself, since the rows that runWidest() puts in later do not
             // pass through the read that works out the total.
             a.total = kAmount;
             return std::unique_ptr<report::Layout>(new rpt業務客戶分析(r, a));
         }},
        {S("rpt客戶比重分析"), customerShares<rpt客戶比重分析>(ShareLayout::CustomerFirst)},
        {S("rpt客戶比重分析1"), customerShares<rpt客戶比重分析1>(ShareLayout::CategoryFirst)},
        {S("rpt紙品比重分析"), customerShares<rpt紙品比重分析>(ShareLayout::Product)},
        // The sales, purchase and category analyses.
        {S("rpt銷貨業績統計"), make<rpt銷貨業績統計>(CostAnalysisRequest{kDate, kDate, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, S("-99.5")})},
        {S("rpt銷貨業績統計_業務"), make<rpt銷貨業績統計>(CostAnalysisRequest{.dateFrom = kDate, .dateTo = kDate, .grouping = CostGrouping::BySalesman})},
        {S("rpt銷貨業績統計_客戶"), make<rpt銷貨業績統計>(CostAnalysisRequest{.dateFrom = kDate, .dateTo = kDate, .grouping = CostGrouping::ByCustomer})},
        {S("rpt分類統計分析"), make<rpt銷貨業績統計>(CostAnalysisRequest{.dateFrom = kDate, .dateTo = kDate, .grouping = CostGrouping::CategoryLines})},
        {S("rpt分類統計分析1"), make<rpt分類統計分析1>(CostAnalysisRequest{kDate, kDate})},
        {S("rpt銷貨日報明細1"), make<rpt銷貨日報明細>(SalesDetailRequest{kDate, kDate}, true)},
        {S("rpt銷貨日報明細1_1"), make<rpt銷貨日報明細>(SalesDetailRequest{kDate, kDate}, false)},
        {S("rpt銷貨日報明細"), make<rpt銷貨日報明細>(SalesDetailRequest{kDate, kDate}, rpt銷貨日報明細::Member::Older)},
        {S("rpt銷貨日報明細2"), make<rpt銷貨日報明細>(SalesDetailRequest{kDate, kDate}, rpt銷貨日報明細::Member::Older2)},
        {S("rpt進貨日報明細"), make<rpt進貨日報明細>(PurchaseDailyRequest{kDate, kDate})},
        {S("rpt進貨明細統計"), valuedAtListPrice<rpt進貨明細統計>(PurchaseStatisticsRequest{kDate, kDate}, false), Feed::AsGiven},
        {S("rpt進貨明細統計1"), make<rpt進貨明細統計>(PurchaseStatisticsRequest{kDate, kDate}, true)},
        {S("rpt進貨明細統計_廠商"), valuedAtListPrice<rpt進貨明細統計>(PurchaseStatisticsRequest{kDate, kDate, {}, {}, true}, false), Feed::AsGiven},
        {S("rpt進貨明細統計_廠商1"), make<rpt進貨明細統計>(PurchaseStatisticsRequest{kDate, kDate, {}, {}, true}, true)},
        {S("rpt銷貨明細統計"), valuedAtListPrice<rpt銷貨明細統計>(SalesStatisticsRequest{kDate, kDate}), Feed::AsGiven},
        {S("rpt銷貨明細統計_客戶"), valuedAtListPrice<rpt銷貨明細統計>(SalesStatisticsRequest{kDate, kDate, {}, {}, true}), Feed::AsGiven},
        {S("rpt銷貨毛利分析"), valuedAtListPrice<rpt銷貨毛利分析>(GrossMarginRequest{kDate, kDate}), Feed::AsGiven},
        {S("rpt銷貨毛利分析_業務"), valuedAtListPrice<rpt銷貨毛利分析>(GrossMarginRequest{kDate, kDate, {}, {}, MarginGrouping::BySalesman}), Feed::AsGiven},
        {S("rpt銷貨毛利分析_客戶"), valuedAtListPrice<rpt銷貨毛利分析>(GrossMarginRequest{kDate, kDate, {}, {}, MarginGrouping::ByCustomer}), Feed::AsGiven},
        // Billing statements and the receivable and payable listings.
        {S("rpt請款明細表"), statement(0, false, false), Feed::AsGiven},
        {S("rpt請款明細表_3"), statement(0, true, true), Feed::AsGiven},
        {S("rpt請款明細表1"), statement(1, false, false), Feed::AsGiven},
        {S("rpt請款明細表1_2"), statement(1, true, false), Feed::AsGiven},
        {S("rpt請款明細表2"), statement(2, false, false), Feed::AsGiven},
        {S("rpt請款明細表2_3"), statement(2, true, true), Feed::AsGiven},
        {S("rpt未收款明細表1"), make<rpt未收款明細表1>(UnpaidListingFilter{false, kMonth, kMonth, {}, {}, {}})},
        {S("rpt廠商應付明細"), make<rpt廠商應付明細>(PayablesFilter{kMonth, kMonth, {}})},
        {S("rpt每月付款總表1"), make<rpt每月付款總表1>(PayablesFilter{kMonth, kMonth, {}})},
        {S("rpt大宗郵件明細"), make<rpt大宗郵件明細>()},
        // Receivable and payable listings and aging.
        {S("rpt應收帳齡分析"), make<rpt應收帳齡分析>(agingColumns(false), kMonth, kMonth)},
        {S("rpt應收帳齡分析1"), make<rpt應收帳齡分析1>(agingColumns(false), kMonth, kMonth)},
        {S("rpt應付帳齡分析"), make<rpt應付帳齡分析>(agingColumns(true), kMonth, kMonth)},
        {S("rpt應付帳齡分析1"), make<rpt應付帳齡分析1>(agingColumns(true), kMonth, kMonth)},
        {S("rpt每月請款總表"), make<MonthlyBillingLayout>(MonthlyBillingRequest{kMonth, kMonth, {}, false, 0})},
        {S("rpt每月請款總表1"), make<MonthlyBillingLayout>(MonthlyBillingRequest{kMonth, kMonth, {}, false, 1})},
        {S("rpt每月請款總表2"), make<MonthlyBillingLayout>(MonthlyBillingRequest{kMonth, kMonth, {}, false, 2})},
        {S("rpt每月請款總表3"), make<MonthlyBillingLayout>(MonthlyBillingRequest{kMonth, {}, {}, true, 3})},
        {S("rpt客戶名條列印_直式_XP"), make<rpt客戶名條列印_直式_XP>()},
        {S("rpt客戶名條列印_橫印_XP"), make<rpt客戶名條列印_橫印_XP>()},
        {S("rpt每月付款總表"), make<rpt每月付款總表>(kMonth, kMonth, QString())},
        {S("rpt應付帳款排行榜"), make<rpt應付帳款排行榜>(kMonth, kMonth, QString())},
        {S("rpt應收款明細表"), make<MonthlyBillingLayout>(MonthlyBillingRequest{kMonth, kMonth, {}, false, 4})},
        {S("rpt未收款明細表"), make<rpt未收款明細表>(UnpaidDetailRequest{})},
        {S("rpt未收款明細表_印明細"), make<rpt未收款明細表_印明細>(UnpaidDetailRequest{})},
        {S("rpt業務員對帳明細"), make<rpt業務員對帳明細>(SalesmanReconciliationRequest{kDate, kDate, {}})},
    };
}

class ReportLayoutFit : public test::DbTest {
protected:
    void SetUp() override
    {
        // The base class comes first: the steps below, and later the layouts, rely on what it sets
        // up, the database above all.
        DbTest::SetUp();
        // Has to happen before a layout runs, because widths are measured with the fonts in force
        // at that time. Other fonts would give other widths, and texts would seem to fit or to be
        // cut wrongly.
        report::installFontSubstitutions();
        // Gives the signed-in company a name of ten characters, so that headings taken from the
        // login are tested with a full name too.
        EditLogin([&](LoginSettings& s) { s.company.name = S("大華紙業股份有限公司"); });
    }
};

// Amounts, quantities, dates and numbers: digits and their signs only.
const QRegularExpression kFigure(S("^[-+0-9.,/:%()$ ]*[0-9][-+0-9.,/:%()$ ]*$"));
// The least share of its natural width a figure may be narrowed to. One 90 wide in a box of 60 is
// just at the limit, at 0.667; one printed at 0.60 is reported as cut. The 2.0 matters: 2 / 3 in
// whole numbers would be 0 and let everything pass.
constexpr double kNarrowestFigure = 2.0 / 3;

// The layout run with its widest values.
report::Document runWidest(const Entry& e)
{
    std::unique_ptr<report::Layout> layout = e.make();
    // Layouts marked AsGiven skip this step, are made once and run with the data they brought.
    if (e.feed == Feed::Columns) {
        // Its query on the empty database names the columns the layout reads.
        std::unique_ptr<report::Layout> probe = e.make();
        // The probe is a second object from the same factory, used only for its column names. The
        // layout to print is thus run once, with the wide rows already in it.
        probe->run();
        // Must come before the run below, which lays out whatever rows the layout holds by then.
        layout->setRows(wideRows(probe->rows().columns()));
    }
    return layout->run();
}

TEST_F(ReportLayoutFit, EveryLayoutShowsItsWidestValuesWhole)
{
    // Findings of all layouts are gathered and checked once at the end, so that one run of the
    // test names every text that does not fit and not just the first.
    QStringList cut, touching;
    for (const Entry& e : everyLayout()) {
        SCOPED_TRACE(e.name.toStdString());
        const report::Document doc = runWidest(e);
        // Catches an entry listed under a wrong name, and a class with several layouts whose
        // arguments chose another one than the entry means.
        EXPECT_EQ(doc.name, e.name);
        EXPECT_GT(doc.pageCount(), 0);
        // These are the texts the document itself reports as cut. Figures narrowed too far are
        // added to the same list below, each with its page, item, text and share.
        cut += doc.cutTexts();
        touching += doc.touchingTexts();
        // A figure may print a little narrowed, never so far that its digits crowd.
        for (const report::Page& p : doc.pages)
            for (const report::Item& it : p.items)
                if (it.kind == report::Item::Kind::Text && kFigure.match(it.text).hasMatch())
                    if (const double share = report::measureText(it).narrowed; share < kNarrowestFigure)
                        cut << S("%1 page %2 %3 \"%4\" narrowed to %5").arg(doc.name).arg(p.number).arg(it.name, it.text).arg(share, 0, 'f', 2);
        // To look at the pages: ZELVORA_FIT_PDF_DIR=/tmp/fit build/tests/test_app --gtest_filter='ReportLayoutFit.*'
        if (const QString dir = qEnvironmentVariable("ZELVORA_FIT_PDF_DIR"); !dir.isEmpty()) {
            // Creates missing parent directories too and does no harm if the directory exists.
            // With the variable unset or empty, nothing is written.
            QDir().mkpath(dir);
            report::writePdf(doc, dir + QLatin1Char('/') + e.name + QStringLiteral(".pdf"));
        }
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.size() << " cut texts:\n" << cut.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(touching.isEmpty()) << touching.size() << " touching texts:\n" << touching.join(QLatin1Char('\n')).toStdString();
}

// Texts print at their form's size with the widest values too: a long code, a full date or a
// widely spaced caption is narrowed to its box, not set in a smaller size.
TEST_F(ReportLayoutFit, TextsKeepTheSizeOfTheirFormWithTheirWidestValues)
{
    // The outer key is an entry's name, the inner one the name of an item on its page, with the
    // font size expected of it. The sizes are whole numbers, which a double holds exactly, so they
    // can be compared with plain equality below.
    const std::map<QString, std::vector<std::pair<const char*, double>>> sizes{
        {S("rpt統一發票明細"), {{"lbl銷售額", 10}, {"lbl課稅別", 10}, {"lbl申報日期", 10}, {"fld發票總金額_本表", 10}, {"fld稅額_本月", 10}, {"lbl公式1", 9}}},
        {S("rpt銷貨日報明細1"), {{"lbl銷貨單號", 11}, {"txt銷貨單號", 11}, {"lbl數量", 11}}},
        {S("rpt銷貨日報明細1_1"), {{"lbl銷貨單號", 10}, {"txt銷貨單號", 10}}},
        {S("rpt銷貨日報明細2"), {{"lbl備註", 11}}},
        {S("rpt銷貨明細統計"), {{"lbl銷貨單號", 11}, {"txt銷貨日期", 11}, {"txt磅價", 11}}},
        {S("rpt銷貨業績統計"), {{"lbl紙品名稱", 10}, {"txt銷貨單號", 10}, {"txt磅價", 10}}},
        {S("rpt銷貨業績統計_客戶"), {{"lbl紙品名稱", 10}, {"txt銷貨單號", 10}}},
        {S("rpt請款明細表1"), {{"txt客戶代號", 11}, {"txt客戶全銜", 14}}},
        {S("rpt應付帳齡分析"), {{"txt請款年月", 11}, {"txt廠商代號", 11}}},
        {S("rpt應付帳齡分析1"), {{"txt請款年月", 11}, {"txt廠商代號", 11}, {"txt未付合計", 11}}},
        {S("rpt每月請款總表"), {{"txt客戶代號", 12}}},
        {S("rpt每月付款總表"), {{"txt廠商代號", 12}}},
        {S("rpt採購單2"), {{"lbl紙品名稱", 12}, {"lbl說明", 12}, {"fld進貨日期", 14}}},
        {S("rpt採購單1"), {{"lbl紙品名稱", 11}, {"fld廠商全銜", 14}, {"lbl左括", 10}}},
        {S("rpt應付帳款排行榜"), {{"lbl備註", 12}, {"txt廠商代號", 12}, {"txt合計1", 14}}},
        {S("rpt進貨明細統計_廠商1"), {{"lbl紙品代號", 11}, {"txt紙品代號", 11}, {"txt成本", 11}, {"txt成本1", 11}}},
        {S("rpt進貨明細統計_廠商"), {{"txt紙品代號", 9}}},
        {S("rpt業務客戶分析"), {{"txt日期_起", 12}, {"txt日期_末", 12}, {"txt客戶代號", 12}}},
        {S("rpt營業額比重分析"), {{"txt客戶代號", 12}}},
        {S("rpt長時未交易客戶"), {{"txt客戶代號", 12}, {"txt銷貨單號", 12}}},
        {S("rpt客戶比重分析"), {{"txt日期_起", 12}, {"lbl類別", 12}, {"lbl欄txt小計", 12}}},
        {S("rpt依客戶排發票明細"), {{"txt建檔日期", 11}}},
        {S("rpt發票營業額總表"), {{"txt客戶代號", 12}}},
    };
    // Remembers which of the wanted layouts were really met, for the check after the loop.
    std::set<QString> run;
    for (const Entry& e : everyLayout()) {
        const auto want = sizes.find(e.name);
        // Passes over layouts without expected sizes before they are made, so only those in the
        // table are run.
        if (want == sizes.end()) continue;
        SCOPED_TRACE(e.name.toStdString());
        run.insert(e.name);
        const report::Document doc = runWidest(e);
        // Stops the test here, as the first page is read next and would not exist in an empty
        // document.
        ASSERT_GT(doc.pageCount(), 0);
        for (const auto& [name, size] : want->second) {
            // Looks on the first page only. A name can occur several times, for instance once for
            // each record, and the first occurrence stands for the rest. The assertion below keeps
            // front() from being called on an empty list.
            const auto items = doc.pages[0].find(S(name));
            ASSERT_FALSE(items.empty()) << name;
            EXPECT_EQ(items.front()->font.size, size) << name;
        }
    }
    // A name in the table that no entry has would otherwise be passed over in silence and its
    // sizes never checked. Then fewer layouts are run than the table holds, and this fails.
    EXPECT_EQ(run.size(), sizes.size());
}

// Every layout name the program hands to the report engine is in the list above.
TEST_F(ReportLayoutFit, TheListHoldsEveryLayoutOfTheProgram)
{
    std::set<QString> listed;
    for (const Entry& e : everyLayout()) listed.insert(e.name);
    // Matches a quoted text that begins with rpt directly after the quote and holds no percent
    // sign, and captures it without the quotes. An include such as "stock/rpt運送單.h" does not
    // match, as its quote is followed by the directory; a pattern such as "rpt%1" is left out by
    // the percent sign.
    const QRegularExpression named(S("\"(rpt[^\"%]+)\""));
    QStringList missing;
    // The directory is a string literal set by the build and joined to the rest at compile time.
    // Sources and headers are read from the whole tree below src, so a new subdirectory is covered
    // without a change here.
    QDirIterator it(S(ZELVORA_TESTS_DIR "/../src"), {S("*.cpp"), S("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        // A file that cannot be opened ends the test, since skipping it could hide a missing name.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Decoded as UTF-8, because the names are Chinese and have to compare equal to those in
        // the list.
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = named.globalMatch(text); m.hasNext();) {
            const QString name = m.next().captured(1);
            // A name quoted in several files is reported once.
            if (!listed.count(name) && !missing.contains(name)) missing << name;
        }
    }
    // Works in one direction: it finds names the sources quote and the list lacks. A listed name
    // that no source quotes is not reported.
    EXPECT_TRUE(missing.isEmpty()) << missing.join(S(", ")).toStdString();
}

} // namespace
