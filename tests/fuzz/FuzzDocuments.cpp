/*
 * Builds, for a range of document kinds, a pair of functions: one makes a valid i-th document and
 * the other saves it by the route that kind needs. build() fills the list once, Seeds() keeps it
 * for the life of the program, and SeedOf() finds an entry by the address of its type.
 * InsertMasters() has to run on the database first, as the documents name its products,
 * warehouses, parties and accounts. Some make functions write too: returns, withdrawals, receipts,
 * payments and backfills first store the document they refer to, so make and save belong on the
 * same database.
 */
#include "FuzzDocuments.h"
#include "TestText.h"
#include "accounting/MonthPosting.h"
#include "accounting/Vouchers.h"
#include "db/Database.h"
#include "finance/ChequeCollection.h"
#include "finance/PaymentDocument.h"
#include "invoicing/Allowances.h"
#include "invoicing/InvoiceRegister.h"
#include "invoicing/UniformInvoice.h"
#include "pricing/PriceAgreement.h"
#include "purchasing/IntakeDocument.h"
#include "purchasing/PurchaseDocument.h"
#include "sales/BackfillDocument.h"
#include "sales/BillingDocument.h"
#include "sales/ReceiptDocument.h"
#include "sales/SalesDocument.h"
#include "stock/ConsignmentDocuments.h"
#include "stock/ConsignmentPosting.h"
#include "stock/DispatchTrips.h"
#include "stock/PeerLending.h"
#include "stock/StockAdjustment.h"
#include "stock/WarehouseTransfer.h"

namespace fuzzdocs {

namespace {

// Cycles through the three products: i = 0, 1, 2 give P01, P02, P03 and i = 3 gives P01 again.
// Neighbouring values of i therefore never give the same product.
QString product(int i) { return QStringLiteral("P0%1").arg(1 + i % 3); }
// The day is padded to two digits and wraps after 28: i = 0 gives 1131201, i = 27 gives 1131228
// and i = 28 gives 1131201 again. Dates repeat, so they can't serve as keys.
QString day(int i) { return QStringLiteral("11312%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')); }
// The i-th of a series of keys that no two documents share, however many are made, and that nothing
// the fuzzing types meets: invoice numbers of their own letters, months and periods decades away.
QString seriesKey(const char* letters, int i) { return QString::fromUtf8(letters) + QString::number(10000000 + i); }
// Twelve values of i fill one year before the year moves on: i = 0 gives 14001, i = 11 gives 14012
// and i = 12 gives 14101. No two values of i share a month.
QString farMonth(int i) { return QStringLiteral("%1%2").arg(140 + i / 12).arg(1 + i % 12, 2, 10, QLatin1Char('0')); }

QString saveWhole(db::Connection& c, const DocumentType& t, const DocumentModel& d) { return SaveDocument(c, t, d); }

// A billing document of the customer, priced lines of P01 (what receipts and backfills write off),
// of sale `sale` (a number only: no sale is stored).
QString savedBilling(db::Connection& c, const QString& sale, int i, int lines)
{
    DocumentModel b;
    b.header[S("出庫日期")] = day(i);
    b.header[S("請款年月")] = S("11312");
    b.header[S("客戶代號")] = S("C01");
    b.header[S("借方會計科目")] = S("1101");
    b.header[S("貸方會計科目")] = S("4101");
    b.header[S("審核")] = 0;
    // Lines count from 1 because receipts and backfills point at them by sale number and line
    // number. Each holds 10 reams at 1000, so 10000 plus 500 tax makes 10500; the amounts are
    // written out, not computed, and have to be changed together.
    for (int n = 1; n <= lines; ++n)
        b.addLine({{S("銷貨單號"), sale}, {S("銷貨序"), n}, {S("單別"), S("銷貨")}, {S("紙品代號"), S("P01")},
                   {S("紙品名稱"), S("道林紙")}, {S("令"), 10.0}, {S("張"), 0.0}, {S("令數"), 10.0}, {S("單價"), 1000.0},
                   {S("單位"), S("令")}, {S("計價單位"), S("令")}, {S("小計"), 10000.0}, {S("稅額"), 500.0}, {S("合計"), 10500.0}});
    return SaveDocument(c, BillingDocument(), b);
}

// Stores the intake that a payment writes off and returns its number. Each line is 1 ream at 10000
// without tax, so its total is 10000. The purchase number stays blank, and the payment's lines
// leave theirs blank to match.
QString savedIntake(db::Connection& c, int i, int lines)
{
    DocumentModel in;
    in.header[S("入庫日期")] = day(i);
    in.header[S("付款年月")] = S("11312");
    in.header[S("廠商代號")] = S("F01");
    in.header[S("單別")] = S("進貨");
    in.header[S("借方會計科目")] = S("1101");
    in.header[S("貸方會計科目")] = S("4101");
    for (int n = 1; n <= lines; ++n)
        in.addLine({{S("進貨單號"), QString()}, {S("進貨序"), n}, {S("單別"), S("進貨")}, {S("紙品代號"), S("P01")}, {S("紙品名稱"), S("道林紙")},
                    {S("令"), 1.0}, {S("令數"), 1.0}, {S("單價"), 10000.0}, {S("單位"), S("令")}, {S("計價單位"), S("令")},
                    {S("小計"), 10000.0}, {S("稅額"), 0.0}, {S("合計"), 10000.0}});
    return SaveDocument(c, IntakeDocument(), in);
}

// Takes the document by value because it fills in the product name before saving. The name is read
// from the consignment stock table, so the query stays after ConsignmentItemUnit has dealt with
// the product code. The commit comes last, so these steps take effect together.
QString consignmentSave(db::Connection& c, ConsignmentDirection direction, DocumentModel doc)
{
    db::Transaction tx(c);
    ConsignmentItemUnit(c, doc.text(S("紙品代號")), true);
    doc.header[S("紙品名稱")] = c.scalar(S("SELECT 紙品名稱 FROM 寄庫庫存資料 WHERE 紙品代號 = ?"), {doc.text(S("紙品代號"))}).toString().trimmed();
    const QString number = SaveDocument(c, ConsignmentDocument(direction), doc);
    tx.commit();
    return number;
}

// The date, customer and product depend on i alone, so an intake and a withdrawal made with the
// same i concern the same customer's same goods. Only the reams differ between them.
DocumentModel consignment(int i, double reams)
{
    DocumentModel m;
    m.header[S("日期")] = day(i);
    m.header[S("客戶代號")] = S("C01");
    m.header[S("客戶簡稱")] = S("大同紙行");
    m.header[S("紙品代號")] = product(i);
    m.header[S("令")] = reams;
    m.header[S("張")] = 0.0;
    m.header[S("備註")] = S("寄庫");
    return m;
}

// The date column is a parameter because the two voucher kinds built here name it differently:
// DATE for the transfer voucher and 日期 for the posting voucher.
DocumentModel voucher(const QString& dateColumn, int i)
{
    DocumentModel m;
    m.header[dateColumn] = day(i);
    m.header[S("審單")] = QString();
    // The two amounts are crossed between the lines, so a single line doesn't balance but the
    // voucher does. For i = 1 the lines are 2000 against 600 and 600 against 2000, which makes
    // 2600 on both sides.
    const double a = 1000.0 * (1 + i), b = 300.0 * (1 + i);
    m.addLine({{S("借方代號"), S("1101")}, {S("借方金額"), a}, {S("說明"), S("摘要")}, {S("貸方代號"), S("4101")}, {S("貸方金額"), b}});
    m.addLine({{S("借方代號"), S("1101")}, {S("借方金額"), b}, {S("說明"), S("摘要")}, {S("貸方代號"), S("4101")}, {S("貸方金額"), a}});
    return m;
}

// Only describes the documents: it needs no connection, and nothing is written until a seed's make
// or save is called. The functions outlive this call, so they capture loop variables by value.
std::vector<Seed> build()
{
    std::vector<Seed> out;
    // The returned function keeps a reference to the type itself, not a copy. The type passed in
    // has to live as long as the seeds do, so never hand this a temporary.
    const auto whole = [](const DocumentType& t) { return [&t](db::Connection& c, const DocumentModel& d) { return saveWhole(c, t, d); }; };
    for (AdjustmentKind k : {AdjustmentKind::In, AdjustmentKind::Out}) {
        const DocumentType& t = AdjustmentDocument(k);
        out.push_back({&t, [k](db::Connection&, int i) {
                           DocumentModel m;
                           m.header[AdjustmentNamesOf(k).date] = day(i);
                           // Odd documents go to warehouse B and even ones to A, so i = 1 adjusts
                           // B.
                           m.header[S("倉別")] = i % 2 ? S("B") : S("A");
                           // Takes the first kind listed for this direction, so that list must not
                           // be empty.
                           m.header[S("單別")] = AdjustmentNamesOf(k).kinds.front();
                           m.header[S("備註")] = S("調整");
                           m.addLine({{S("紙品代號"), product(i)}, {S("數量"), 5.0 + i}, {S("單位"), S("令")}});
                           // The next product in the cycle, so the two lines never name the same
                           // one: i = 2 gives P03 and then P01.
                           m.addLine({{S("紙品代號"), product(i + 1)}, {S("數量"), 2.0}, {S("單位"), S("令")}});
                           return m;
                       }, whole(t)});
    }
    out.push_back({&TransferDocument(), [](db::Connection&, int i) {
                       DocumentModel m;
                       m.header[S("日期")] = day(i);
                       m.header[S("備註")] = S("調撥");
                       // Moves 2 reams from A to B. The two warehouses have to differ for this to
                       // be a transfer at all.
                       m.addLine({{S("紙品代號"), product(i)}, {S("令"), 2.0}, {S("張"), 0.0}, {S("單位"), S("令")}, {S("撥出倉別"), S("A")},
                                  {S("撥入倉別"), S("B")}, {S("令數"), 2.0}});
                       return m;
                   }, whole(TransferDocument())});
    // The loop holds pointers to the kinds, and the functions copy the pointer, so the kind
    // objects must outlive the seeds.
    for (const PeerKind* k : {&PeerLending(), &PeerBorrowing(), &PeerLendingReturn(), &PeerBorrowingReturn()}) {
        const DocumentType& t = PeerType(*k);
        out.push_back({&t, [k](db::Connection& c, int i) {
                           DocumentModel m;
                           m.header[S("日期")] = day(i);
                           m.header[S("備註")] = S("同業");
                           m.addLine({{S("紙品代號"), product(i)}, {S("令"), 3.0}, {S("張"), 0.0}, {S("同業代號"), S("F01")}, {S("同業名稱"), S("正隆紙業")},
                                      {S("倉別"), S("A")}, {S("令數"), 3.0}, {S("時間"), S("10:00:00")}, {S("備註"), QString()}});
                           // A return brings back what was lent or borrowed first.
                           if (k->isReturn()) {
                               // Making a return has a side effect: it stores the earlier document
                               // with the same date and the same lines, so 3 reams go out or in
                               // before 3 come back. Each further call to make stores another one.
                               DocumentModel first;
                               first.header[S("日期")] = day(i);
                               for (const DocumentLine& l : m.lines()) first.addLine(l.values);
                               // Of the kinds in this loop, a lending return needs a lending
                               // first. Any other return is taken to be of a borrowing, so a new
                               // return kind would need its own case here.
                               SaveDocument(c, PeerType(*k == PeerLendingReturn() ? PeerLending() : PeerBorrowing()), first);
                           }
                           return m;
                       }, whole(t)});
    }
    out.push_back({&TransferVoucherType(), [](db::Connection&, int i) { return voucher(S("DATE"), i); }, whole(TransferVoucherType())});
    for (CashVoucherKind k : {CashVoucherKind::Payment, CashVoucherKind::Receipt}) {
        const DocumentType& t = CashVoucherType(k);
        out.push_back({&t, [](db::Connection&, int i) {
                           DocumentModel m;
                           m.header[S("異動日期")] = day(i);
                           m.header[S("審單")] = QString();
                           m.addLine({{S("會計科目"), S("1101")}, {S("金額"), 100.0 + i}, {S("說明"), S("零用金")}});
                           m.addLine({{S("會計科目"), S("4101")}, {S("金額"), 250.0}, {S("說明"), S("郵資")}});
                           // The header total has to equal the two lines: 100 + i and 250 make 350
                           // + i, so i = 1 gives 101 + 250 = 351. Change a line amount and this
                           // must follow.
                           m.header[S("合計")] = 350.0 + i;
                           return m;
                       }, whole(t)});
    }
    out.push_back({&PostingVoucherType(), [](db::Connection&, int i) {
                       DocumentModel m = voucher(S("日期"), i);
                       // Each document gets a posting month of its own, 14002 for i = 1, while its
                       // voucher date stays in 11312.
                       m.header[S("過帳年月")] = farMonth(i);
                       return m;
                   }, whole(PostingVoucherType())});
    out.push_back({&SalesDocument(), [](db::Connection&, int i) {
                       DocumentModel m;
                       m.header[S("銷貨日期")] = day(i);
                       m.header[S("請款年月")] = S("11312");
                       m.header[S("單別")] = S("銷貨");
                       m.header[S("客戶代號")] = S("C01");
                       m.header[S("倉別")] = S("A");
                       m.header[S("不批價")] = 0;
                       // The lines differ in product and quantity: 2 reams at 1000 make 2000 and 3
                       // reams make 3000. The subtotal repeats the 2 + n of the quantity, so the
                       // two expressions change together.
                       for (int n = 0; n < 2; ++n)
                           m.addLine({{S("紙品代號"), product(i + n)}, {S("紙品名稱"), S("道林紙")}, {S("紙品代號1"), product(i + n)},
                                      {S("紙品名稱1"), S("道林紙")}, {S("單位"), S("令")}, {S("令"), 2.0 + n}, {S("張"), 0.0}, {S("令數"), 2.0 + n},
                                      {S("單價"), 1000.0}, {S("小計"), 1000.0 * (2 + n)}});
                       return m;
                   }, whole(SalesDocument())});
    out.push_back({&BillingDocument(), [](db::Connection&, int i) {
                       DocumentModel m;
                       m.header[S("出庫日期")] = day(i);
                       m.header[S("請款年月")] = S("11312");
                       m.header[S("客戶代號")] = S("C01");
                       m.header[S("借方會計科目")] = S("1101");
                       m.header[S("貸方會計科目")] = S("4101");
                       m.header[S("審核")] = 0;
                       // This line names no sale, unlike those of savedBilling(). Its 4 reams at
                       // 1000 make 4000, and 200 tax brings the total to 4200. The discount of 100
                       // goes with equal prices before and after it.
                       m.addLine({{S("單別"), S("銷貨")}, {S("紙品代號"), product(i)}, {S("紙品名稱"), S("道林紙")}, {S("令"), 4.0}, {S("張"), 0.0},
                                  {S("令數"), 4.0}, {S("折扣前單價"), 1000.0}, {S("折扣"), 100.0}, {S("單價"), 1000.0}, {S("單位"), S("令")},
                                  {S("計價單位"), S("令")}, {S("小計"), 4000.0}, {S("稅額"), 200.0}, {S("合計"), 4200.0}});
                       return m;
                   }, whole(BillingDocument())});
    out.push_back({&ReceiptDocument(), [](db::Connection& c, int i) {
                       // The billing is stored here, before the receipt exists, because the
                       // receipt's lines need the number its save returns. The sale number comes
                       // from the SR series, so it differs for each i.
                       const QString sale = seriesKey("SR", i), billing = savedBilling(c, sale, i, 2);
                       DocumentModel m;
                       m.header[S("日期")] = day(i);
                       m.header[S("客戶代號")] = S("C01");
                       m.header[S("現金")] = 3000.0;
                       m.header[S("支票金額")] = 0.0;
                       for (const char* column : {"支票會計科目", "現金會計科目", "折讓會計科目", "貸方會計科目"}) m.header[S(column)] = S("1101");
                       // Two lines of 1500 use up the 3000 in cash, with no cheque and no
                       // allowance. Each takes only part of the 10500 billed on its line. The
                       // count must not exceed the two lines asked of savedBilling() above.
                       for (int n = 1; n <= 2; ++n)
                           m.addLine({{S("單號"), sale}, {S("出庫單號"), billing}, {S("銷貨序"), n}, {S("本次沖帳"), 1500.0},
                                      {S("折讓金額"), 0.0}, {S("折讓稅額"), 0.0}});
                       return m;
                   }, whole(ReceiptDocument())});
    out.push_back({&IntakeDocument(), [](db::Connection&, int i) {
                       DocumentModel m;
                       m.header[S("入庫日期")] = day(i);
                       m.header[S("付款年月")] = S("11312");
                       m.header[S("廠商代號")] = S("F01");
                       m.header[S("單別")] = S("進貨");
                       m.header[S("借方會計科目")] = S("1101");
                       m.header[S("貸方會計科目")] = S("4101");
                       // A single line of 3 reams at 800 makes 2400, and with no tax the total is
                       // 2400 too.
                       m.addLine({{S("進貨單號"), QString()}, {S("進貨序"), 1}, {S("單別"), S("進貨")}, {S("紙品代號"), product(i)},
                                  {S("紙品名稱"), S("道林紙")}, {S("紙品代號1"), product(i)}, {S("單位"), S("令")}, {S("計價單位"), S("令")},
                                  {S("令"), 3.0}, {S("張"), 0.0}, {S("令數"), 3.0}, {S("折扣前單價"), 800.0}, {S("折扣"), 100.0},
                                  {S("單價"), 800.0}, {S("小計"), 2400.0}, {S("稅額"), 0.0}, {S("合計"), 2400.0}});
                       return m;
                   }, whole(IntakeDocument())});
    out.push_back({&PaymentDocument(), [](db::Connection& c, int i) {
                       // The intake's day lies 20 steps on from the payment's and wraps past 28: i
                       // = 1 gives 1131222 for the intake and 1131202 for the payment, while i = 8
                       // gives 1131201 for the intake.
                       const QString intake = savedIntake(c, 20 + i, 2);
                       DocumentModel m;
                       m.header[S("日期")] = day(i);
                       m.header[S("廠商代號")] = S("F01");
                       m.header[S("請款年月")] = S("11312");
                       m.header[S("現金")] = 3000.0;
                       m.header[S("支票金額")] = 0.0;
                       for (const char* column : {"借方會計科目", "支票會計科目", "現金會計科目", "折讓會計科目"}) m.header[S(column)] = S("1101");
                       // Two write-offs of 1500 match the 3000 in cash and stay below the 10000
                       // owed on each intake line. The line numbers 1 and 2 are those
                       // savedIntake() gave.
                       for (int n = 1; n <= 2; ++n)
                           m.addLine({{S("單號"), QString()}, {S("入庫單號"), intake}, {S("進貨序"), n}, {S("本次沖帳"), 1500.0},
                                      {S("折讓金額"), 0.0}, {S("折讓稅額"), 0.0}});
                       return m;
                   }, whole(PaymentDocument())});
    out.push_back({&PurchaseDocument(), [](db::Connection&, int i) {
                       DocumentModel m;
                       m.header[S("進貨日期")] = day(i);
                       m.header[S("付款年月")] = S("11312");
                       m.header[S("單別")] = S("進貨");
                       m.header[S("廠商代號")] = S("F01");
                       m.header[S("倉別")] = S("A");
                       // Both lines hold 4 reams at 800, which is 3200; only the product changes
                       // from one to the other.
                       for (int n = 0; n < 2; ++n)
                           m.addLine({{S("紙品代號"), product(i + n)}, {S("紙品名稱"), S("道林紙")}, {S("紙品代號1"), product(i + n)},
                                      {S("紙品名稱1"), S("道林紙")}, {S("單位"), S("令")}, {S("計價單位"), S("令")}, {S("令"), 4.0},
                                      {S("張"), 0.0}, {S("令數"), 4.0}, {S("單價"), 800.0}, {S("小計"), 3200.0}});
                       return m;
                   }, whole(PurchaseDocument())});
    // One pass makes the register entry and the allowance for customers, the next for vendors. The
    // side decides the column names as well as the codes, so a customer document never carries
    // vendor columns.
    for (const PartySide* side : {&kCustomerSide, &kVendorSide}) {
        out.push_back({&RegisterType(*side), [side](db::Connection&, int i) {
                           DocumentModel m;
                           // The number depends on i alone, so the customer and the vendor entry
                           // for i = 1 both carry AB10000001. They are separate document types.
                           m.header[S("發票號碼")] = seriesKey("AB", i);
                           m.header[S("單別")] = side->customer ? S("銷貨") : S("進貨");
                           m.header[S("發票日期")] = day(i);
                           m.header[S("發票月份")] = S("1131112");
                           m.header[side->codeColumn()] = side->customer ? S("C01") : S("F01");
                           m.header[side->nameColumn()] = side->customer ? S("大同紙行") : S("正隆紙業");
                           m.addLine({{S("產品代號"), product(i)}, {S("產品名稱"), S("道林紙")}, {S("數量"), 2.0}, {S("單位"), S("令")},
                                      {S("單價"), 500.0}, {S("金額"), 1000.0}});
                           // Two units at 500 make the line's 1000, and the 50 of tax is held in
                           // the header, not on the line.
                           m.header[S("稅額")] = 50.0;
                           return m;
                       }, [side](db::Connection& c, const DocumentModel& d) { return SaveRegisterEntry(c, *side, d); }});
        out.push_back({&AllowanceType(*side), [side](db::Connection&, int i) {
                           DocumentModel m;
                           m.header[S("作業日期")] = day(i);
                           m.header[side->codeColumn()] = side->customer ? S("C01") : S("F01");
                           m.header[side->nameColumn()] = side->customer ? S("大同紙行") : S("正隆紙業");
                           // The quantity 2 and price 300 passed here are repeated in the line
                           // below. Change them in both places, or the amount, tax and total will
                           // no longer belong to the line.
                           const AllowanceAmounts a = AllowanceFromQuantity(2, 300);
                           m.addLine({{S("發票號碼"), seriesKey("AC", i)}, {S("發票年月"), S("1131112")},
                                      {S("發票日期"), S("1131201")}, {S("產品代號"), product(i)}, {S("產品名稱"), S("道林紙")}, {S("數量"), 2.0},
                                      {S("單價"), 300.0}, {S("折讓金額"), a.amount}, {S("營業稅額"), a.tax}, {S("營業金額"), a.total}});
                           return m;
                       }, [side](db::Connection& c, const DocumentModel& d) { return SaveAllowance(c, *side, d); }});
    }
    // No invoice number is set in the header. The period 1131112 is the one InsertMasters() writes
    // a starting number for, so the two have to stay the same. Saving goes through SaveInvoice,
    // not the general route.
    out.push_back({&UniformInvoiceType(), [](db::Connection&, int i) {
                       DocumentModel m;
                       m.header[S("建檔日期")] = day(i);
                       m.header[S("發票月份")] = S("1131112");
                       m.header[S("客戶代號")] = S("C01");
                       m.header[S("課稅別")] = kTaxable;
                       m.header[S("作廢")] = S("N");
                       m.header[S("內稅")] = S("0");
                       m.header[S("銷帳")] = S("0");
                       m.addLine({{S("品名代號"), product(i)}, {S("發票品名"), S("道林紙")}, {S("數量"), 3.0}, {S("單位"), S("令")},
                                  {S("單價"), 700.0}, {S("金額"), InvoiceLineAmount(3, 700)}});
                       return m;
                   }, [](db::Connection& c, const DocumentModel& d) { return SaveInvoice(c, d); }});
    for (ConsignmentDirection dir : {ConsignmentDirection::Intake, ConsignmentDirection::Withdrawal}) {
        // The intake brings in 10 reams and the withdrawal takes 3 of the same product, which
        // leaves 7 of them. Making a withdrawal therefore writes to the database even if it is
        // never saved.
        out.push_back({&ConsignmentDocument(dir), [dir](db::Connection& c, int i) {
                           // A withdrawal draws on an intake saved for it first.
                           if (dir == ConsignmentDirection::Withdrawal) consignmentSave(c, ConsignmentDirection::Intake, consignment(i, 10));
                           return consignment(i, 3);
                       }, [dir](db::Connection& c, const DocumentModel& d) { return consignmentSave(c, dir, d); }});
    }
    out.push_back({&DispatchTrip(), [](db::Connection&, int i) {
                       DocumentModel m;
                       m.header[S("日期")] = day(i);
                       m.header[S("業務員名稱")] = S("司機");
                       m.addLine({{S("銷貨單號"), QStringLiteral("D%1").arg(1000001 + i)}, {S("客戶代號"), S("C01")}, {S("運送地點"), S("台北市")},
                                  {S("公斤"), 1.5}, {S("車別"), S("小貨車")}, {S("地區"), S("台北")}, {S("金額"), 1000.0},
                                  {S("合計"), FreightAmount(1.5, 1000)}, {S("確認"), S("Y")}, {S("來源"), QString()}});
                       // Worked out from the document's own lines, so it has to come after
                       // addLine; before that there would be no line to total.
                       m.header[S("金額")] = DispatchTripTotal(m);
                       return m;
                   }, whole(DispatchTrip())});
    // The write-off number grows with i, so i = 1 gives Q10000002, while the cheque number is the
    // same for each document.
    out.push_back({&CollectionSlip(), [](db::Connection&, int i) {
                       DocumentModel m;
                       m.header[S("代收日期")] = day(i);
                       m.header[S("銀行名稱")] = S("台灣銀行");
                       m.addLine({{S("銷帳單號"), QStringLiteral("Q%1").arg(10000001 + i)}, {S("客戶代號"), S("C01")}, {S("支票金額"), 1200.0},
                                  {S("支票號碼"), S("CK")}, {S("到期日"), S("1131231")}});
                       return m;
                   }, whole(CollectionSlip())});
    for (const AgreementParty* party : {&CustomerAgreements(), &VendorAgreements()}) {
        const DocumentType& t = AgreementTypeOf(*party);
        out.push_back({&t, [party](db::Connection&, int i) {
                           DocumentModel m;
                           m.header[party->codeColumn] = party->customer ? S("C01") : S("F01");
                           m.header[party->nameColumn] = party->customer ? S("大同紙行") : S("正隆紙業");
                           // Periods apart, one a month.
                           const QString from = farMonth(i);
                           // The period runs from the 1st to the 28th, a day that exists in every
                           // month. For i = 1 it is 1400201 to 1400228, so the periods of two
                           // documents never overlap.
                           m.header[S("有效日期1")] = from + S("01");
                           m.header[S("有效日期2")] = from + S("28");
                           m.addLine({{S("紙品代號"), product(i)}, {S("價格"), 12.5}});
                           return m;
                       }, whole(t)});
    }
    out.push_back({&BackfillDocument(), [](db::Connection& c, int i) {
                       // The backfill needs a stored billing to put its invoice number on. One
                       // line is enough, and the backfill's line below repeats its product P01 and
                       // its 10000, 500 and 10500.
                       const QString sale = seriesKey("SB", i), billing = savedBilling(c, sale, i, 1);
                       DocumentModel m;
                       // Later than any date day() can give, which ends at 1131228, so the invoice
                       // never comes before its billing.
                       m.header[S("發票日期")] = S("1131231");
                       m.header[S("客戶代號")] = S("C01");
                       m.header[S("發票號碼")] = seriesKey("AD", i);
                       m.addLine({{S("出庫單號"), billing}, {S("銷貨單號"), sale}, {S("銷貨序"), 1}, {S("單別"), S("銷貨")},
                                  {S("紙品代號"), S("P01")}, {S("小計"), 10000.0}, {S("稅額"), 500.0}, {S("合計"), 10500.0}});
                       return m;
                   }, whole(BackfillDocument())});
    return out;
}

} // namespace

// The list is built on the first call and never changed afterwards, so pointers to its entries
// stay valid until the program ends.
const std::vector<Seed>& Seeds()
{
    static const std::vector<Seed> seeds = build();
    return seeds;
}

// Types are matched by address, not by content. The caller has to pass the very object the seed
// was built from; a copy of it would find nothing.
const Seed* SeedOf(const DocumentType& type)
{
    for (const Seed& k : Seeds())
        if (k.type == &type) return &k;
    return nullptr;
}

// These are plain inserts, meant for a database that doesn't hold the rows yet. Run it before
// making or saving a seed.
void InsertMasters(db::Connection& db)
{
    for (const char* p : {"P01", "P02", "P03"})
        db.exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 計價單位, 長, 寬, 基重, 令重, 庫存數量) "
                  "VALUES (?, '道林紙', '令', 31, 43, 80, 25, 0)"),
                {S(p)});
    // Numbers the warehouse phrases from 1, giving 03-001 for A and 03-002 for B. The number isn't
    // padded, so a tenth warehouse would become 03-0010.
    int i = 0;
    for (const char* wh : {"A", "B"})
        db.exec(S("INSERT INTO 片語資料 (代號, 類別, 內容, 備註) VALUES (?, '03-倉別', ?, '')"), {S("03-00%1").arg(++i), S(wh)});
    db.exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES ('C01', '大同紙行')"));
    db.exec(S("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱) VALUES ('F01', '正隆紙業')"));
    // The seeds themselves use only 1101 and 4101 of these accounts.
    for (const char* a : {"1101", "1108", "1201", "1301", "2201", "2301", "4101", "5201"})
        db.exec(S("INSERT INTO 會計科目資料 (會計科目, 科目名稱) VALUES (?, '科目')"), {S(a)});
    // The invoice numbers of a period, for the invoices the document windows print.
    db.exec(S("INSERT INTO 發票月份資料 (發票月份, 發票號碼) VALUES ('1131112', 'AA00000001')"));
}

} // namespace fuzzdocs
