#include "FuzzDocuments.h"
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

QString s(const char* text) { return QString::fromUtf8(text); }
QString product(int i) { return QStringLiteral("P0%1").arg(1 + i % 3); }
QString day(int i) { return QStringLiteral("11312%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')); }
// The i-th of a series of keys that no two documents share, however many are made, and that nothing
// the fuzzing types meets: invoice numbers of their own letters, months and periods decades away.
QString seriesKey(const char* letters, int i) { return QString::fromUtf8(letters) + QString::number(10000000 + i); }
QString farMonth(int i) { return QStringLiteral("%1%2").arg(140 + i / 12).arg(1 + i % 12, 2, 10, QLatin1Char('0')); }

QString saveWhole(db::Connection& c, const DocumentType& t, const DocumentModel& d) { return SaveDocument(c, t, d); }

// A billing document of the customer, priced lines of P01 (what receipts and backfills write off),
// of sale `sale` (a number only: no sale is stored).
QString savedBilling(db::Connection& c, const QString& sale, int i, int lines)
{
    DocumentModel b;
    b.header[s("出庫日期")] = day(i);
    b.header[s("請款年月")] = s("11312");
    b.header[s("客戶代號")] = s("C01");
    b.header[s("借方會計科目")] = s("1101");
    b.header[s("貸方會計科目")] = s("4101");
    b.header[s("審核")] = 0;
    for (int n = 1; n <= lines; ++n)
        b.addLine({{s("銷貨單號"), sale}, {s("銷貨序"), n}, {s("單別"), s("銷貨")}, {s("紙品代號"), s("P01")},
                   {s("紙品名稱"), s("道林紙")}, {s("令"), 10.0}, {s("張"), 0.0}, {s("令數"), 10.0}, {s("單價"), 1000.0},
                   {s("單位"), s("令")}, {s("計價單位"), s("令")}, {s("小計"), 10000.0}, {s("稅額"), 500.0}, {s("合計"), 10500.0}});
    return SaveDocument(c, BillingDocument(), b);
}

QString savedIntake(db::Connection& c, int i, int lines)
{
    DocumentModel in;
    in.header[s("入庫日期")] = day(i);
    in.header[s("付款年月")] = s("11312");
    in.header[s("廠商代號")] = s("F01");
    in.header[s("單別")] = s("進貨");
    in.header[s("借方會計科目")] = s("1101");
    in.header[s("貸方會計科目")] = s("4101");
    for (int n = 1; n <= lines; ++n)
        in.addLine({{s("進貨單號"), QString()}, {s("進貨序"), n}, {s("單別"), s("進貨")}, {s("紙品代號"), s("P01")}, {s("紙品名稱"), s("道林紙")},
                    {s("令"), 1.0}, {s("令數"), 1.0}, {s("單價"), 10000.0}, {s("單位"), s("令")}, {s("計價單位"), s("令")},
                    {s("小計"), 10000.0}, {s("稅額"), 0.0}, {s("合計"), 10000.0}});
    return SaveDocument(c, IntakeDocument(), in);
}

QString consignmentSave(db::Connection& c, ConsignmentDirection direction, DocumentModel doc)
{
    db::Transaction tx(c);
    ConsignmentItemUnit(c, doc.text(s("紙品代號")), true);
    doc.header[s("紙品名稱")] = c.scalar(s("SELECT 紙品名稱 FROM 寄庫庫存資料 WHERE 紙品代號 = ?"), {doc.text(s("紙品代號"))}).toString().trimmed();
    const QString number = SaveDocument(c, ConsignmentDocument(direction), doc);
    tx.commit();
    return number;
}

DocumentModel consignment(int i, double reams)
{
    DocumentModel m;
    m.header[s("日期")] = day(i);
    m.header[s("客戶代號")] = s("C01");
    m.header[s("客戶簡稱")] = s("大同紙行");
    m.header[s("紙品代號")] = product(i);
    m.header[s("令")] = reams;
    m.header[s("張")] = 0.0;
    m.header[s("備註")] = s("寄庫");
    return m;
}

DocumentModel voucher(const QString& dateColumn, int i)
{
    DocumentModel m;
    m.header[dateColumn] = day(i);
    m.header[s("審單")] = QString();
    const double a = 1000.0 * (1 + i), b = 300.0 * (1 + i);
    m.addLine({{s("借方代號"), s("1101")}, {s("借方金額"), a}, {s("說明"), s("摘要")}, {s("貸方代號"), s("4101")}, {s("貸方金額"), b}});
    m.addLine({{s("借方代號"), s("1101")}, {s("借方金額"), b}, {s("說明"), s("摘要")}, {s("貸方代號"), s("4101")}, {s("貸方金額"), a}});
    return m;
}

std::vector<Seed> build()
{
    std::vector<Seed> out;
    const auto whole = [](const DocumentType& t) { return [&t](db::Connection& c, const DocumentModel& d) { return saveWhole(c, t, d); }; };
    for (AdjustmentKind k : {AdjustmentKind::In, AdjustmentKind::Out}) {
        const DocumentType& t = AdjustmentDocument(k);
        out.push_back({&t, [k](db::Connection&, int i) {
                           DocumentModel m;
                           m.header[AdjustmentNamesOf(k).date] = day(i);
                           m.header[s("倉別")] = i % 2 ? s("B") : s("A");
                           m.header[s("單別")] = AdjustmentNamesOf(k).kinds.front();
                           m.header[s("備註")] = s("調整");
                           m.addLine({{s("紙品代號"), product(i)}, {s("數量"), 5.0 + i}, {s("單位"), s("令")}});
                           m.addLine({{s("紙品代號"), product(i + 1)}, {s("數量"), 2.0}, {s("單位"), s("令")}});
                           return m;
                       }, whole(t)});
    }
    out.push_back({&TransferDocument(), [](db::Connection&, int i) {
                       DocumentModel m;
                       m.header[s("日期")] = day(i);
                       m.header[s("備註")] = s("調撥");
                       m.addLine({{s("紙品代號"), product(i)}, {s("令"), 2.0}, {s("張"), 0.0}, {s("單位"), s("令")}, {s("撥出倉別"), s("A")},
                                  {s("撥入倉別"), s("B")}, {s("令數"), 2.0}});
                       return m;
                   }, whole(TransferDocument())});
    for (const PeerKind* k : {&PeerLending(), &PeerBorrowing(), &PeerLendingReturn(), &PeerBorrowingReturn()}) {
        const DocumentType& t = PeerType(*k);
        out.push_back({&t, [k](db::Connection& c, int i) {
                           DocumentModel m;
                           m.header[s("日期")] = day(i);
                           m.header[s("備註")] = s("同業");
                           m.addLine({{s("紙品代號"), product(i)}, {s("令"), 3.0}, {s("張"), 0.0}, {s("同業代號"), s("F01")}, {s("同業名稱"), s("正隆紙業")},
                                      {s("倉別"), s("A")}, {s("令數"), 3.0}, {s("時間"), s("10:00:00")}, {s("備註"), QString()}});
                           // A return brings back what was lent or borrowed first.
                           if (k->isReturn()) {
                               DocumentModel first;
                               first.header[s("日期")] = day(i);
                               for (const DocumentLine& l : m.lines()) first.addLine(l.values);
                               SaveDocument(c, PeerType(*k == PeerLendingReturn() ? PeerLending() : PeerBorrowing()), first);
                           }
                           return m;
                       }, whole(t)});
    }
    out.push_back({&TransferVoucherType(), [](db::Connection&, int i) { return voucher(s("DATE"), i); }, whole(TransferVoucherType())});
    for (CashVoucherKind k : {CashVoucherKind::Payment, CashVoucherKind::Receipt}) {
        const DocumentType& t = CashVoucherType(k);
        out.push_back({&t, [](db::Connection&, int i) {
                           DocumentModel m;
                           m.header[s("異動日期")] = day(i);
                           m.header[s("審單")] = QString();
                           m.addLine({{s("會計科目"), s("1101")}, {s("金額"), 100.0 + i}, {s("說明"), s("零用金")}});
                           m.addLine({{s("會計科目"), s("4101")}, {s("金額"), 250.0}, {s("說明"), s("郵資")}});
                           m.header[s("合計")] = 350.0 + i;
                           return m;
                       }, whole(t)});
    }
    out.push_back({&PostingVoucherType(), [](db::Connection&, int i) {
                       DocumentModel m = voucher(s("日期"), i);
                       m.header[s("過帳年月")] = farMonth(i);
                       return m;
                   }, whole(PostingVoucherType())});
    out.push_back({&SalesDocument(), [](db::Connection&, int i) {
                       DocumentModel m;
                       m.header[s("銷貨日期")] = day(i);
                       m.header[s("請款年月")] = s("11312");
                       m.header[s("單別")] = s("銷貨");
                       m.header[s("客戶代號")] = s("C01");
                       m.header[s("倉別")] = s("A");
                       m.header[s("不批價")] = 0;
                       for (int n = 0; n < 2; ++n)
                           m.addLine({{s("紙品代號"), product(i + n)}, {s("紙品名稱"), s("道林紙")}, {s("紙品代號1"), product(i + n)},
                                      {s("紙品名稱1"), s("道林紙")}, {s("單位"), s("令")}, {s("令"), 2.0 + n}, {s("張"), 0.0}, {s("令數"), 2.0 + n},
                                      {s("單價"), 1000.0}, {s("小計"), 1000.0 * (2 + n)}});
                       return m;
                   }, whole(SalesDocument())});
    out.push_back({&BillingDocument(), [](db::Connection&, int i) {
                       DocumentModel m;
                       m.header[s("出庫日期")] = day(i);
                       m.header[s("請款年月")] = s("11312");
                       m.header[s("客戶代號")] = s("C01");
                       m.header[s("借方會計科目")] = s("1101");
                       m.header[s("貸方會計科目")] = s("4101");
                       m.header[s("審核")] = 0;
                       m.addLine({{s("單別"), s("銷貨")}, {s("紙品代號"), product(i)}, {s("紙品名稱"), s("道林紙")}, {s("令"), 4.0}, {s("張"), 0.0},
                                  {s("令數"), 4.0}, {s("折扣前單價"), 1000.0}, {s("折扣"), 100.0}, {s("單價"), 1000.0}, {s("單位"), s("令")},
                                  {s("計價單位"), s("令")}, {s("小計"), 4000.0}, {s("稅額"), 200.0}, {s("合計"), 4200.0}});
                       return m;
                   }, whole(BillingDocument())});
    out.push_back({&ReceiptDocument(), [](db::Connection& c, int i) {
                       const QString sale = seriesKey("SR", i), billing = savedBilling(c, sale, i, 2);
                       DocumentModel m;
                       m.header[s("日期")] = day(i);
                       m.header[s("客戶代號")] = s("C01");
                       m.header[s("現金")] = 3000.0;
                       m.header[s("支票金額")] = 0.0;
                       for (const char* column : {"支票會計科目", "現金會計科目", "折讓會計科目", "貸方會計科目"}) m.header[s(column)] = s("1101");
                       for (int n = 1; n <= 2; ++n)
                           m.addLine({{s("單號"), sale}, {s("出庫單號"), billing}, {s("銷貨序"), n}, {s("本次沖帳"), 1500.0},
                                      {s("折讓金額"), 0.0}, {s("折讓稅額"), 0.0}});
                       return m;
                   }, whole(ReceiptDocument())});
    out.push_back({&IntakeDocument(), [](db::Connection&, int i) {
                       DocumentModel m;
                       m.header[s("入庫日期")] = day(i);
                       m.header[s("付款年月")] = s("11312");
                       m.header[s("廠商代號")] = s("F01");
                       m.header[s("單別")] = s("進貨");
                       m.header[s("借方會計科目")] = s("1101");
                       m.header[s("貸方會計科目")] = s("4101");
                       m.addLine({{s("進貨單號"), QString()}, {s("進貨序"), 1}, {s("單別"), s("進貨")}, {s("紙品代號"), product(i)},
                                  {s("紙品名稱"), s("道林紙")}, {s("紙品代號1"), product(i)}, {s("單位"), s("令")}, {s("計價單位"), s("令")},
                                  {s("令"), 3.0}, {s("張"), 0.0}, {s("令數"), 3.0}, {s("折扣前單價"), 800.0}, {s("折扣"), 100.0},
                                  {s("單價"), 800.0}, {s("小計"), 2400.0}, {s("稅額"), 0.0}, {s("合計"), 2400.0}});
                       return m;
                   }, whole(IntakeDocument())});
    out.push_back({&PaymentDocument(), [](db::Connection& c, int i) {
                       const QString intake = savedIntake(c, 20 + i, 2);
                       DocumentModel m;
                       m.header[s("日期")] = day(i);
                       m.header[s("廠商代號")] = s("F01");
                       m.header[s("請款年月")] = s("11312");
                       m.header[s("現金")] = 3000.0;
                       m.header[s("支票金額")] = 0.0;
                       for (const char* column : {"借方會計科目", "支票會計科目", "現金會計科目", "折讓會計科目"}) m.header[s(column)] = s("1101");
                       for (int n = 1; n <= 2; ++n)
                           m.addLine({{s("單號"), QString()}, {s("入庫單號"), intake}, {s("進貨序"), n}, {s("本次沖帳"), 1500.0},
                                      {s("折讓金額"), 0.0}, {s("折讓稅額"), 0.0}});
                       return m;
                   }, whole(PaymentDocument())});
    out.push_back({&PurchaseDocument(), [](db::Connection&, int i) {
                       DocumentModel m;
                       m.header[s("進貨日期")] = day(i);
                       m.header[s("付款年月")] = s("11312");
                       m.header[s("單別")] = s("進貨");
                       m.header[s("廠商代號")] = s("F01");
                       m.header[s("倉別")] = s("A");
                       for (int n = 0; n < 2; ++n)
                           m.addLine({{s("紙品代號"), product(i + n)}, {s("紙品名稱"), s("道林紙")}, {s("紙品代號1"), product(i + n)},
                                      {s("紙品名稱1"), s("道林紙")}, {s("單位"), s("令")}, {s("計價單位"), s("令")}, {s("令"), 4.0},
                                      {s("張"), 0.0}, {s("令數"), 4.0}, {s("單價"), 800.0}, {s("小計"), 3200.0}});
                       return m;
                   }, whole(PurchaseDocument())});
    for (const PartySide* side : {&kCustomerSide, &kVendorSide}) {
        out.push_back({&RegisterType(*side), [side](db::Connection&, int i) {
                           DocumentModel m;
                           m.header[s("發票號碼")] = seriesKey("AB", i);
                           m.header[s("單別")] = side->customer ? s("銷貨") : s("進貨");
                           m.header[s("發票日期")] = day(i);
                           m.header[s("發票月份")] = s("1131112");
                           m.header[side->codeColumn()] = side->customer ? s("C01") : s("F01");
                           m.header[side->nameColumn()] = side->customer ? s("大同紙行") : s("正隆紙業");
                           m.addLine({{s("產品代號"), product(i)}, {s("產品名稱"), s("道林紙")}, {s("數量"), 2.0}, {s("單位"), s("令")},
                                      {s("單價"), 500.0}, {s("金額"), 1000.0}});
                           m.header[s("稅額")] = 50.0;
                           return m;
                       }, [side](db::Connection& c, const DocumentModel& d) { return SaveRegisterEntry(c, *side, d); }});
        out.push_back({&AllowanceType(*side), [side](db::Connection&, int i) {
                           DocumentModel m;
                           m.header[s("作業日期")] = day(i);
                           m.header[side->codeColumn()] = side->customer ? s("C01") : s("F01");
                           m.header[side->nameColumn()] = side->customer ? s("大同紙行") : s("正隆紙業");
                           const AllowanceAmounts a = AllowanceFromQuantity(2, 300);
                           m.addLine({{s("發票號碼"), seriesKey("AC", i)}, {s("發票年月"), s("1131112")},
                                      {s("發票日期"), s("1131201")}, {s("產品代號"), product(i)}, {s("產品名稱"), s("道林紙")}, {s("數量"), 2.0},
                                      {s("單價"), 300.0}, {s("折讓金額"), a.amount}, {s("營業稅額"), a.tax}, {s("營業金額"), a.total}});
                           return m;
                       }, [side](db::Connection& c, const DocumentModel& d) { return SaveAllowance(c, *side, d); }});
    }
    out.push_back({&UniformInvoiceType(), [](db::Connection&, int i) {
                       DocumentModel m;
                       m.header[s("建檔日期")] = day(i);
                       m.header[s("發票月份")] = s("1131112");
                       m.header[s("客戶代號")] = s("C01");
                       m.header[s("課稅別")] = kTaxable;
                       m.header[s("作廢")] = s("N");
                       m.header[s("內稅")] = s("0");
                       m.header[s("銷帳")] = s("0");
                       m.addLine({{s("品名代號"), product(i)}, {s("發票品名"), s("道林紙")}, {s("數量"), 3.0}, {s("單位"), s("令")},
                                  {s("單價"), 700.0}, {s("金額"), InvoiceLineAmount(3, 700)}});
                       return m;
                   }, [](db::Connection& c, const DocumentModel& d) { return SaveInvoice(c, d); }});
    for (ConsignmentDirection dir : {ConsignmentDirection::Intake, ConsignmentDirection::Withdrawal}) {
        out.push_back({&ConsignmentDocument(dir), [dir](db::Connection& c, int i) {
                           // A withdrawal draws on an intake saved for it first.
                           if (dir == ConsignmentDirection::Withdrawal) consignmentSave(c, ConsignmentDirection::Intake, consignment(i, 10));
                           return consignment(i, 3);
                       }, [dir](db::Connection& c, const DocumentModel& d) { return consignmentSave(c, dir, d); }});
    }
    out.push_back({&DispatchTrip(), [](db::Connection&, int i) {
                       DocumentModel m;
                       m.header[s("日期")] = day(i);
                       m.header[s("業務員名稱")] = s("司機");
                       m.addLine({{s("銷貨單號"), QStringLiteral("D%1").arg(1000001 + i)}, {s("客戶代號"), s("C01")}, {s("運送地點"), s("台北市")},
                                  {s("公斤"), 1.5}, {s("車別"), s("小貨車")}, {s("地區"), s("台北")}, {s("金額"), 1000.0},
                                  {s("合計"), FreightAmount(1.5, 1000)}, {s("確認"), s("Y")}, {s("來源"), QString()}});
                       m.header[s("金額")] = DispatchTripTotal(m);
                       return m;
                   }, whole(DispatchTrip())});
    out.push_back({&CollectionSlip(), [](db::Connection&, int i) {
                       DocumentModel m;
                       m.header[s("代收日期")] = day(i);
                       m.header[s("銀行名稱")] = s("台灣銀行");
                       m.addLine({{s("銷帳單號"), QStringLiteral("Q%1").arg(10000001 + i)}, {s("客戶代號"), s("C01")}, {s("支票金額"), 1200.0},
                                  {s("支票號碼"), s("CK")}, {s("到期日"), s("1131231")}});
                       return m;
                   }, whole(CollectionSlip())});
    for (const AgreementParty* party : {&CustomerAgreements(), &VendorAgreements()}) {
        const DocumentType& t = AgreementTypeOf(*party);
        out.push_back({&t, [party](db::Connection&, int i) {
                           DocumentModel m;
                           m.header[party->codeColumn] = party->customer ? s("C01") : s("F01");
                           m.header[party->nameColumn] = party->customer ? s("大同紙行") : s("正隆紙業");
                           // Periods apart, one a month.
                           const QString from = farMonth(i);
                           m.header[s("有效日期1")] = from + s("01");
                           m.header[s("有效日期2")] = from + s("28");
                           m.addLine({{s("紙品代號"), product(i)}, {s("價格"), 12.5}});
                           return m;
                       }, whole(t)});
    }
    out.push_back({&BackfillDocument(), [](db::Connection& c, int i) {
                       const QString sale = seriesKey("SB", i), billing = savedBilling(c, sale, i, 1);
                       DocumentModel m;
                       m.header[s("發票日期")] = s("1131231");
                       m.header[s("客戶代號")] = s("C01");
                       m.header[s("發票號碼")] = seriesKey("AD", i);
                       m.addLine({{s("出庫單號"), billing}, {s("銷貨單號"), sale}, {s("銷貨序"), 1}, {s("單別"), s("銷貨")},
                                  {s("紙品代號"), s("P01")}, {s("小計"), 10000.0}, {s("稅額"), 500.0}, {s("合計"), 10500.0}});
                       return m;
                   }, whole(BackfillDocument())});
    return out;
}

} // namespace

const std::vector<Seed>& Seeds()
{
    static const std::vector<Seed> seeds = build();
    return seeds;
}

const Seed* SeedOf(const DocumentType& type)
{
    for (const Seed& k : Seeds())
        if (k.type == &type) return &k;
    return nullptr;
}

} // namespace fuzzdocs
