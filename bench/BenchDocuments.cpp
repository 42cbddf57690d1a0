#include "BenchDocuments.h"
#include "BenchData.h"
#include "accounting/MonthPosting.h"
#include "accounting/Vouchers.h"
#include "invoicing/Allowances.h"
#include "invoicing/InvoiceRegister.h"
#include "invoicing/UniformInvoice.h"
#include "purchasing/IntakeBilling.h"
#include "purchasing/PurchaseDocument.h"
#include "finance/PaymentDocument.h"
#include "purchasing/IntakeDocument.h"
#include "sales/BackfillDocument.h"
#include "sales/BillingDocument.h"
#include "sales/ReceiptDocument.h"
#include "pricing/PriceAgreement.h"
#include "sales/SalesDocument.h"
#include <QTime>
#include <cmath>
#include <map>
#include <memory>
#include "finance/ChequeCollection.h"
#include "stock/ConsignmentDocuments.h"
#include "stock/DispatchTrips.h"
#include "stock/PeerLending.h"
#include "stock/StockAdjustment.h"
#include "stock/WarehouseTransfer.h"

namespace bench {

namespace {

int pick(std::mt19937_64& rng, int n) { return int(rng() % quint64(std::max(1, n))); }
// The generated accounts (BenchData): 1101 + 7 i.
QString account(std::mt19937_64& rng) { return QString::number(1101 + pick(rng, 200) * 7); }

DocumentValues adjustmentLine(std::mt19937_64& rng, int products)
{
    return {{S("紙品代號"), productCode(pick(rng, products))}, {S("數量"), double(1 + pick(rng, 20))}, {S("單位"), S("令")}};
}

DocumentValues transferLine(std::mt19937_64& rng, int products, int warehouses)
{
    const int from = pick(rng, warehouses), to = (from + 1 + pick(rng, warehouses - 1)) % warehouses;
    const double reams = 1 + pick(rng, 30);
    return {{S("紙品代號"), productCode(pick(rng, products))}, {S("令"), reams}, {S("張"), 0.0}, {S("單位"), S("令")},
            {S("撥出倉別"), warehouseName(from)}, {S("撥入倉別"), warehouseName(to)}, {S("令數"), reams}};
}

DocumentValues peerLine(std::mt19937_64& rng, int products, int warehouses, const QString& peer)
{
    const double reams = 1 + pick(rng, 10);
    return {{S("紙品代號"), productCode(pick(rng, products))}, {S("令"), reams}, {S("張"), 0.0}, {S("同業代號"), peer},
            {S("同業名稱"), S("同業")}, {S("倉別"), warehouseName(pick(rng, warehouses))}, {S("令數"), reams},
            {S("時間"), S("10:00:00")}, {S("備註"), QString()}};
}

// A transfer voucher line whose debit and credit differ; balanceVoucher makes the whole balance.
DocumentValues voucherLine(std::mt19937_64& rng)
{
    return {{S("借方代號"), account(rng)}, {S("借方科目"), QString()}, {S("借方金額"), 10.0 * (1 + pick(rng, 5000))}, {S("說明"), S("摘要")},
            {S("貸方代號"), account(rng)}, {S("貸方科目"), QString()}, {S("貸方金額"), 10.0 * (1 + pick(rng, 5000))}};
}

// The last line's credit takes up the difference (its debit grows when the rest already outweigh it).
void balanceVoucher(DocumentModel& d)
{
    if (d.lines().empty()) return;
    double debits = 0, credits = 0;
    for (const DocumentLine& l : d.lines()) {
        debits += l.amount(S("借方金額"));
        credits += l.amount(S("貸方金額"));
    }
    DocumentLine& last = *d.line(d.lines().back().number);
    double credit = debits - (credits - last.amount(S("貸方金額")));
    if (credit <= 0) {
        last.values[S("借方金額")] = last.amount(S("借方金額")) + 10 - credit;
        credit = 10;
    }
    last.values[S("貸方金額")] = credit;
}

void cashTotal(DocumentModel& d)
{
    double sum = 0;
    for (const DocumentLine& l : d.lines()) sum += l.amount(S("金額"));
    d.header[S("合計")] = sum;
}

// Drops a line (when more than one) and adds one of `make`.
void dropAndAdd(std::mt19937_64& rng, DocumentModel& d, const std::function<DocumentValues()>& make)
{
    if (d.lines().size() > 1) d.removeLine(d.lines()[size_t(pick(rng, int(d.lines().size())))].number);
    d.addLine(make());
}

// A user's edit of a voucher: a line dropped, one added, the last credit balancing the rest.
void editVoucher(std::mt19937_64& rng, DocumentModel& m, int, int)
{
    dropAndAdd(rng, m, [&] { return voucherLine(rng); });
    balanceVoucher(m);
}

// The item of a consignment document picked as the window's item lookup gives it: the product's,
// added to the items when missing, with the item's name.
void pickConsignmentItem(db::Connection& c, DocumentModel& doc)
{
    db::Transaction tx(c);
    ConsignmentItemUnit(c, doc.text(S("紙品代號")), true);
    doc.header[S("紙品名稱")] =
        c.scalar(S("SELECT 紙品名稱 FROM 寄庫庫存資料 WHERE 紙品代號 = ?"), {doc.text(S("紙品代號"))}).toString().trimmed();
    tx.commit();
}

// By hand, what a priced document's save writes into its products: each one's list price, the
// unit price of its last line.
std::vector<DocumentKind::Write> productPriceWrites(const DocumentModel& m, const QString& column)
{
    std::map<QString, double> last;
    for (const DocumentLine& l : m.lines()) last[l.text(S("紙品代號"))] = l.amount(S("單價"));
    std::vector<DocumentKind::Write> out;
    for (const auto& [product, price] : last)
        out.push_back({QStringLiteral("UPDATE 紙品資料 SET %1 = ? WHERE 紙品代號 = ?").arg(column), {price, product}});
    return out;
}

// The highest voucher ID of the document date's series, read as the automatic voucher is numbered.
DocumentKind::Write voucherSeriesRead(const QString& date)
{
    return {S("SELECT ID FROM 轉帳傳票作業 WHERE ID >= ? AND ID <= ? ORDER BY ID DESC LIMIT 1"), {date + S("0000"), date + S("9999")}};
}

// Every line's reams moved in the document's warehouse, in the given direction.
std::vector<DocumentKind::Move> reamMoves(const DocumentModel& m, double sign)
{
    std::vector<DocumentKind::Move> out;
    for (const DocumentLine& l : m.lines()) out.push_back({l.text(S("紙品代號")), m.text(S("倉別")), sign * l.amount(S("令數"))});
    return out;
}

// One row per line in a stock log, all in one statement: `columns` ahead of each line's values.
DocumentKind::Write logRows(const QString& table, const QStringList& columns,
                            const std::function<db::Params(const DocumentLine&, int position)>& values, const DocumentModel& m)
{
    QStringList rows;
    db::Params params;
    int p = 0;
    for (const DocumentLine& l : m.lines()) {
        const db::Params v = values(l, ++p);
        rows << S("(") + QStringList(v.size(), S("?")).join(S(", ")) + S(")");
        params.insert(params.end(), v.begin(), v.end());
    }
    return {QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(table, columns.join(S(", ")), rows.join(S(", "))), params};
}

// What a priced document's save writes beside its lines, by hand: the header's totals summed from
// the lines (returns negative) with the party's short name, and its automatic voucher (an ID of the
// document's own number): one side the total after tax, the other the total less the tax, the tax
// on a line of its own.
struct PricedSide {
    QString header, numberColumn, dateColumn, returnKind, partyTable, partyCode, partyName, tag;
    QString debitDefault, creditDefault, taxAccount;
    bool partyOwes = true;   // a customer owes (debit the total); a vendor is owed (credit the total)
};

// The automatic voucher the hand-written save of a priced document, receipt or payment writes:
// an ID of the document's own number.
QString handVoucherId(const QString& letter, const QString& number) { return S("V") + letter + number; }

// By hand, the voucher of a document taken away (an edit writes it again).
std::vector<DocumentKind::Write> voucherRemoval(const QString& id)
{
    return {{S("DELETE FROM 轉帳傳票作業明細 WHERE ID = ?"), {id}}, {S("DELETE FROM 轉帳傳票作業 WHERE ID = ?"), {id}}};
}

std::vector<DocumentKind::Write> pricedWrites(const PricedSide& s, const DocumentModel& m, const QString& number)
{
    double net = 0, tax = 0, total = 0;
    for (const DocumentLine& l : m.lines()) {
        const double sign = l.text(S("單別")) == s.returnKind ? -1 : 1;
        net += sign * l.amount(S("小計"));
        tax += sign * l.amount(S("稅額"));
        total += sign * l.amount(S("合計"));
    }
    std::vector<DocumentKind::Write> out{
        {QStringLiteral("UPDATE %1 SET 總計 = ?, 稅額 = ?, 稅後金額 = ?, %2 = (SELECT %2 FROM %3 WHERE %4 = ?) WHERE %5 = ?")
             .arg(s.header, s.partyName, s.partyTable, s.partyCode, s.numberColumn),
         {net, tax, total, m.text(s.partyCode), number}}};
    if (total == 0) return out;
    const QString id = handVoucherId(s.partyOwes ? S("S") : S("P"), number), reference = s.tag + number, text = number;
    const QString debit = m.text(S("借方會計科目")).isEmpty() ? s.debitDefault : m.text(S("借方會計科目"));
    const QString credit = m.text(S("貸方會計科目")).isEmpty() ? s.creditDefault : m.text(S("貸方會計科目"));
    out.push_back({S("INSERT INTO 轉帳傳票作業 (ID, DATE, 單號) VALUES (?, ?, ?)"), {id, m.text(s.dateColumn), reference}});
    const double debitAmount = s.partyOwes ? total : total - tax, creditAmount = s.partyOwes ? total - tax : total;
    QString rows = S("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    db::Params v{debit, QString(), debitAmount, reference, text, credit, QString(), creditAmount, reference, text, id, 1};
    if (tax != 0) {
        rows += S(", (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        const QVariant none;
        if (s.partyOwes) v.insert(v.end(), {none, none, none, none, none, s.taxAccount, QString(), tax, reference, text, id, 2});
        else v.insert(v.end(), {s.taxAccount, QString(), tax, reference, text, none, none, none, none, none, id, 2});
    }
    out.push_back({S("INSERT INTO 轉帳傳票作業明細 (借方代號, 借方科目, 借方金額, 借方單號, 說明, 貸方代號, 貸方科目, 貸方金額, 貸方單號, "
                     "貸方說明, ID, NO) VALUES ") + rows, v});
    return out;
}

// What a receipt or payment writes off, by hand: the lines its write-offs name read (the check that
// none books past what the line bills), the header's totals, the lines' booked amounts kept, the
// amounts added to each written-off line, and its automatic voucher (an ID of the document's own
// number): the paying side against cash, cheque, allowance and its tax.
struct WriteOffSide {
    QString header, lines, numberColumn, dateColumn, target, targetNumber, targetLine, paidColumn, tag;
    bool customer = true;   // a receipt: debit what came in, credit the receivable; a payment the other way
};

std::vector<DocumentKind::Write> writeOffReads(const WriteOffSide& s, const DocumentModel& m)
{
    QStringList targets;
    for (const DocumentLine& l : m.lines())
        if (!targets.contains(l.text(s.targetNumber))) targets << l.text(s.targetNumber);
    const QString date = m.text(s.dateColumn);
    return {{QStringLiteral("SELECT %1, %2, 合計, %3 FROM %4 WHERE %1 IN (%5)")
                 .arg(s.targetNumber, s.targetLine, s.paidColumn, s.target, QStringList(targets.size(), S("?")).join(S(", "))),
             db::Params(targets.begin(), targets.end())},
            voucherSeriesRead(date),
            // the voucher's accounts
            {S("SELECT 會計科目, 科目名稱 FROM 會計科目資料 WHERE 會計科目 IN (?, ?, ?, ?)"),
             {m.text(S("現金會計科目")), m.text(S("支票會計科目")), m.text(S("折讓會計科目")), s.customer ? S("2301") : S("1301")}}};
}

// What a receipt's or payment's lines book on each line they write off.
std::map<std::pair<QString, int>, double> bookedOn(const WriteOffSide& s, const DocumentModel& m)
{
    std::map<std::pair<QString, int>, double> booked;
    for (const DocumentLine& l : m.lines())
        booked[{l.text(s.targetNumber), int(l.amount(s.targetLine))}] += l.amount(S("本次沖帳")) + l.amount(S("折讓金額")) + l.amount(S("折讓稅額"));
    return booked;
}

std::vector<DocumentKind::Write> writeOffWrites(const WriteOffSide& s, const DocumentModel& m, const QString& number)
{
    double paid = 0, allowance = 0, tax = 0;
    for (const DocumentLine& l : m.lines()) {
        paid += l.amount(S("本次沖帳"));
        allowance += l.amount(S("折讓金額"));
        tax += l.amount(S("折讓稅額"));
    }
    const std::map<std::pair<QString, int>, double> booked = bookedOn(s, m);
    const double cash = m.amount(S("現金")), cheque = m.amount(S("支票金額"));
    std::vector<DocumentKind::Write> out{
        {QStringLiteral("UPDATE %1 SET 合計 = ?, 收款未銷 = ? WHERE %2 = ?").arg(s.header, s.numberColumn), {cash + cheque, cash + cheque - paid, number}},
        {QStringLiteral("UPDATE %1 SET 原資料 = 'Y', 原本次沖帳 = 本次沖帳, 原折讓金額 = 折讓金額, 原折讓稅額 = 折讓稅額 WHERE %2 = ?")
             .arg(s.lines, s.numberColumn),
         {number}}};
    for (const auto& [line, amount] : booked)
        out.push_back({QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) + ? WHERE %3 = ? AND %4 = ?")
                           .arg(s.target, s.paidColumn, s.targetNumber, s.targetLine),
                       {amount, line.first, line.second}});
    const QString id = handVoucherId(s.customer ? S("R") : S("Q"), number), reference = s.tag + number;
    out.push_back({S("INSERT INTO 轉帳傳票作業 (ID, DATE, 單號) VALUES (?, ?, ?)"), {id, m.text(s.dateColumn), reference}});
    // The paying side's accounts, one line each; the other side's total on the first line.
    const std::vector<std::pair<QString, double>> sides{{m.text(S("現金會計科目")), cash},
                                                        {m.text(S("支票會計科目")), cheque},
                                                        {m.text(S("折讓會計科目")), allowance},
                                                        {s.customer ? S("2301") : S("1301"), tax}};
    const double total = cash + cheque + allowance + tax;
    const QString other = s.customer ? m.text(S("貸方會計科目")) : m.text(S("借方會計科目"));
    QStringList rows;
    db::Params v;
    const QVariant none;
    int no = 0;
    for (const auto& [account, amount] : sides) {
        if (amount == 0) continue;
        rows << S("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        const bool first = no == 0;
        const db::Params mine{account, QString(), amount, reference, number};
        const db::Params theirs = first ? db::Params{other, QString(), total, reference, number} : db::Params{none, none, none, none, none};
        const db::Params& debit = s.customer ? mine : theirs;
        const db::Params& credit = s.customer ? theirs : mine;
        v.insert(v.end(), debit.begin(), debit.end());
        v.insert(v.end(), credit.begin(), credit.end());
        v.push_back(id);
        v.push_back(++no);
    }
    if (!rows.isEmpty())
        out.push_back({S("INSERT INTO 轉帳傳票作業明細 (借方代號, 借方科目, 借方金額, 借方單號, 說明, 貸方代號, 貸方科目, 貸方金額, 貸方單號, "
                         "貸方說明, ID, NO) VALUES ") + rows.join(S(", ")),
                       v});
    return out;
}

// By hand, what a stored receipt or payment wrote off taken back, and its voucher.
std::vector<DocumentKind::Write> writeOffUndo(const WriteOffSide& s, const DocumentModel& stored, const QString& number)
{
    std::vector<DocumentKind::Write> out;
    for (const auto& [line, amount] : bookedOn(s, stored))
        out.push_back({QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) - ? WHERE %3 = ? AND %4 = ?")
                           .arg(s.target, s.paidColumn, s.targetNumber, s.targetLine),
                       {amount, line.first, line.second}});
    for (DocumentKind::Write& w : voucherRemoval(handVoucherId(s.customer ? S("R") : S("Q"), number))) out.push_back(std::move(w));
    return out;
}

const WriteOffSide kReceiptSide{S("收款銷帳資料"), S("收款銷帳明細"), S("銷帳單號"), S("日期"), S("銷貨出庫明細"), S("出庫單號"), S("銷貨序"),
                                S("已收金額"), S("收款"), true};
const WriteOffSide kPaymentSide{S("付款銷帳資料"), S("付款銷帳明細"), S("付款單號"), S("日期"), S("進料入庫明細"), S("入庫單號"), S("進貨序"),
                                S("已付金額"), S("付款"), false};

std::vector<DocumentKind> build()
{
    std::vector<DocumentKind> kinds;
    for (AdjustmentKind k : {AdjustmentKind::In, AdjustmentKind::Out}) {
        DocumentKind d;
        d.name = k == AdjustmentKind::In ? S("stock-in") : S("stock-out");
        d.type = &AdjustmentDocument(k);
        d.moves = [sign = k == AdjustmentKind::In ? 1.0 : -1.0](const DocumentModel& m) {
            std::vector<DocumentKind::Move> out;
            for (const DocumentLine& l : m.lines()) out.push_back({l.text(S("紙品代號")), m.text(S("倉別")), sign * l.amount(S("數量"))});
            return out;
        };
        d.make = [k](std::mt19937_64& rng, int lines, const QString& date, int products, int warehouses) {
            DocumentModel m;
            m.header[AdjustmentNamesOf(k).date] = date;
            m.header[S("倉別")] = warehouseName(pick(rng, warehouses));
            m.header[S("單別")] = AdjustmentNamesOf(k).kinds.front();
            m.header[S("備註")] = S("調整");
            for (int i = 0; i < lines; ++i) m.addLine(adjustmentLine(rng, products));
            return m;
        };
        d.edit = [](std::mt19937_64& rng, DocumentModel& m, int products, int warehouses) {
            m.header[S("倉別")] = warehouseName(pick(rng, warehouses));
            dropAndAdd(rng, m, [&] { return adjustmentLine(rng, products); });
        };
        kinds.push_back(d);
    }
    {
        DocumentKind d;
        d.name = S("transfer");
        d.type = &TransferDocument();
        d.moves = [](const DocumentModel& m) {
            std::vector<DocumentKind::Move> out;
            for (const DocumentLine& l : m.lines()) {
                out.push_back({l.text(S("紙品代號")), l.text(S("撥出倉別")), -l.amount(S("令數"))});
                out.push_back({l.text(S("紙品代號")), l.text(S("撥入倉別")), l.amount(S("令數"))});
            }
            return out;
        };
        d.make = [](std::mt19937_64& rng, int lines, const QString& date, int products, int warehouses) {
            DocumentModel m;
            m.header[S("日期")] = date;
            m.header[S("備註")] = S("調撥");
            for (int i = 0; i < lines; ++i) m.addLine(transferLine(rng, products, warehouses));
            return m;
        };
        d.edit = [](std::mt19937_64& rng, DocumentModel& m, int products, int warehouses) {
            dropAndAdd(rng, m, [&] { return transferLine(rng, products, warehouses); });
        };
        kinds.push_back(d);
    }
    const std::vector<std::pair<const PeerKind*, QString>> peers = {{&PeerLending(), S("lending")},
                                                                     {&PeerBorrowing(), S("borrowing")},
                                                                     {&PeerLendingReturn(), S("lending-return")},
                                                                     {&PeerBorrowingReturn(), S("borrowing-return")}};
    for (const auto& [k, name] : peers) {
        DocumentKind d;
        d.name = name;
        d.type = &PeerType(*k);
        // Lent or borrowed paper leaves or enters the warehouse; its return the other way.
        const bool in = (k->direction == S("借入")) == !k->isReturn();
        d.moves = [in](const DocumentModel& m) {
            std::vector<DocumentKind::Move> out;
            for (const DocumentLine& l : m.lines())
                out.push_back({l.text(S("紙品代號")), l.text(S("倉別")), (in ? 1 : -1) * l.amount(S("令數"))});
            return out;
        };
        d.make = [](std::mt19937_64& rng, int lines, const QString& date, int products, int warehouses) {
            DocumentModel m;
            m.header[S("日期")] = date;
            m.header[S("備註")] = S("同業");
            const QString peer = vendorCode(pick(rng, 20));
            for (int i = 0; i < lines; ++i) m.addLine(peerLine(rng, products, warehouses, peer));
            return m;
        };
        d.edit = [](std::mt19937_64& rng, DocumentModel& m, int products, int warehouses) {
            const QString peer = m.lines().empty() ? vendorCode(0) : m.lines().front().text(S("同業代號"));
            dropAndAdd(rng, m, [&] { return peerLine(rng, products, warehouses, peer); });
        };
        if (*k == PeerLendingReturn()) {
            // A return brings back what was lent: the same lines lent first; an edit brings back less.
            d.edit = [](std::mt19937_64& rng, DocumentModel& m, int, int) {
                m.header[S("備註")] = S("少還");
                if (m.lines().size() > 1) m.removeLine(m.lines()[size_t(pick(rng, int(m.lines().size())))].number);
            };
            d.prepare = [](db::Connection& c, const DocumentModel& m) {
                DocumentModel lent;
                lent.header[S("日期")] = m.header.value(S("日期"));
                for (const DocumentLine& l : m.lines()) lent.addLine(l.values);
                const DocumentType& lending = PeerType(PeerLending());
                return std::vector<DocumentKind::Made>{{&lending, SaveDocument(c, lending, lent)}};
            };
        }
        kinds.push_back(d);
    }
    {
        DocumentKind d;
        d.name = S("transfer-voucher");
        d.type = &TransferVoucherType();
        d.entered = S("COALESCE(h.單號, '') = ''");
        // As the voucher window deletes: a cheque's cashing voucher gives its cheque back.
        d.remove = [](db::Connection& c, const QString& id) { RemoveTransferVoucher(c, id); };
        d.make = [](std::mt19937_64& rng, int lines, const QString& date, int, int) {
            DocumentModel m;
            m.header[S("DATE")] = date;
            m.header[S("審單")] = QString();
            for (int i = 0; i < lines; ++i) m.addLine(voucherLine(rng));
            balanceVoucher(m);
            return m;
        };
        d.edit = editVoucher;
        kinds.push_back(d);
    }
    for (CashVoucherKind k : {CashVoucherKind::Payment, CashVoucherKind::Receipt}) {
        DocumentKind d;
        d.name = k == CashVoucherKind::Payment ? S("cash-payment") : S("cash-receipt");
        d.type = &CashVoucherType(k);
        auto line = [](std::mt19937_64& rng) {
            return DocumentValues{{S("會計科目"), account(rng)}, {S("金額"), 10.0 * (1 + pick(rng, 900))}, {S("說明"), S("零用金")}};
        };
        d.make = [line](std::mt19937_64& rng, int lines, const QString& date, int, int) {
            DocumentModel m;
            m.header[S("異動日期")] = date;
            m.header[S("審單")] = QString();
            for (int i = 0; i < lines; ++i) m.addLine(line(rng));
            cashTotal(m);
            return m;
        };
        d.edit = [line](std::mt19937_64& rng, DocumentModel& m, int, int) {
            dropAndAdd(rng, m, [&] { return line(rng); });
            cashTotal(m);
        };
        kinds.push_back(d);
    }
    {
        DocumentKind d;
        d.name = S("sale");
        d.type = &SalesDocument();
        // A sale takes its reams out of the document's warehouse, a return brings them back (the
        // hand-written save writes no stock log or billing rows beside them).
        d.moves = [](const DocumentModel& m) { return reamMoves(m, m.text(S("單別")) == S("銷退") ? 1 : -1); };
        // Its stock log, a row per line, and each line's shipped quantity.
        d.extraWrites = [](const DocumentModel& m, const QString& number) {
            const QString kind = m.text(S("單別")), date = m.text(S("銷貨日期")), warehouse = m.text(S("倉別"));
            const QString time = QTime::currentTime().toString(S("HH:mm:ss"));
            return std::vector<DocumentKind::Write>{
                logRows(S("銷貨扣庫存記錄"), {S("銷貨單號"), S("銷貨序"), S("序"), S("單別"), S("日期"), S("時間"), S("紙品代號"), S("單位"),
                                        S("倉別"), S("令"), S("張"), S("數量")},
                        [&](const DocumentLine& l, int p) {
                            return db::Params{number, l.number, p, kind, date, time, l.text(S("紙品代號")), l.text(S("單位")), warehouse,
                                              l.amount(S("令")), l.amount(S("張")), l.amount(S("令數"))};
                        }, m),
                {S("UPDATE 銷貨明細 SET 令1 = 令, 張1 = 張, 令數1 = 令數, 已出數量 = 令數 WHERE 銷貨單號 = ?"), {number}},
                // Nothing of a new sale is priced yet.
                {S("UPDATE 銷貨資料 SET 已批價 = 0 WHERE 銷貨單號 = ?"), {number}}};
        };
        d.undoWrites = [](const DocumentModel&, const QString& number) {
            return std::vector<DocumentKind::Write>{{S("DELETE FROM 銷貨扣庫存記錄 WHERE 銷貨單號 = ?"), {number}}};
        };
        // A delete: no priced line with money received, no trip carrying the sale or a consignment
        // outbound document made from its lines, no backfill line invoicing a priced line of it.
        d.deleteReads = [](const QString& number) {
            return std::vector<DocumentKind::Write>{
                {S("SELECT 1 FROM 銷貨出庫明細 WHERE 銷貨單號 = ? AND COALESCE(已收金額, 0) <> 0 LIMIT 1"), {number}},
                {S("SELECT 1 FROM 運送明細 WHERE 銷貨單號 = ? AND TRIM(COALESCE(來源, '')) <> '寄庫' LIMIT 1"), {number}},
                {S("SELECT 1 FROM 寄庫出庫資料 o JOIN 運送明細 t ON t.銷貨單號 = o.單號 AND TRIM(COALESCE(t.來源, '')) = '寄庫' "
                   "WHERE o.銷貨單號 = ? LIMIT 1"),
                 {number}},
                {S("SELECT 1 FROM 補填發票明細 b JOIN 銷貨出庫明細 d ON d.出庫單號 = b.出庫單號 AND d.銷貨序 = b.銷貨序 "
                   "AND d.銷貨單號 = b.銷貨單號 WHERE b.銷貨單號 = ? LIMIT 1"),
                 {number}}};
        };
        auto line = [](std::mt19937_64& rng, int products) {
            const QString code = productCode(pick(rng, products));
            const double reams = 1 + pick(rng, 20);
            return DocumentValues{{S("紙品代號"), code}, {S("紙品名稱"), S("紙")}, {S("紙品代號1"), code}, {S("紙品名稱1"), S("紙")},
                                  {S("單位"), S("令")}, {S("令"), reams}, {S("張"), 0.0}, {S("令數"), reams},
                                  {S("單價"), 1000.0}, {S("小計"), reams * 1000}};
        };
        d.make = [line](std::mt19937_64& rng, int lines, const QString& date, int products, int warehouses) {
            DocumentModel m;
            m.header[S("銷貨日期")] = date;
            m.header[S("請款年月")] = date.left(5);
            m.header[S("單別")] = pick(rng, 20) ? S("銷貨") : S("銷退");
            m.header[S("客戶代號")] = customerCode(pick(rng, 5));
            m.header[S("倉別")] = warehouseName(pick(rng, warehouses));
            m.header[S("不批價")] = 0;
            for (int i = 0; i < lines; ++i) m.addLine(line(rng, products));
            return m;
        };
        d.edit = [line](std::mt19937_64& rng, DocumentModel& m, int products, int) {
            m.header[S("備註1")] = S("改");
            dropAndAdd(rng, m, [&] { return line(rng, products); });
        };
        kinds.push_back(d);
    }
    {
        DocumentKind d;
        d.name = S("billing");
        // Nothing received on it yet: a delete is refused otherwise.
        d.editable = S("NOT EXISTS (SELECT 1 FROM 銷貨出庫明細 d WHERE d.出庫單號 = h.出庫單號 AND COALESCE(d.已收金額, 0) <> 0)");
        d.type = &BillingDocument();
        d.extraWrites = [](const DocumentModel& m, const QString& number) {
            std::vector<DocumentKind::Write> out =
                pricedWrites({S("銷貨出庫資料"), S("出庫單號"), S("出庫日期"), S("銷退"), S("客戶資料"), S("客戶代號"), S("客戶簡稱"),
                              S("銷貨"), S("1201"), S("4101"), S("2301"), true},
                             m, number);
            for (DocumentKind::Write& w : productPriceWrites(m, S("銷貨牌價"))) out.push_back(std::move(w));
            // The sales it prices: priced once no line of theirs is left out.
            out.push_back({S("UPDATE 銷貨資料 SET 已批價 = CASE WHEN EXISTS (SELECT 1 FROM 銷貨明細 d WHERE d.銷貨單號 = 銷貨資料.銷貨單號 "
                             "AND NOT EXISTS (SELECT 1 FROM 銷貨出庫明細 x WHERE x.銷貨單號 = d.銷貨單號 AND x.銷貨序 = d.序)) THEN 0 ELSE 1 END "
                             "WHERE 銷貨單號 IN (SELECT 銷貨單號 FROM 銷貨出庫明細 WHERE 出庫單號 = ?)"),
                           {number}});
            return out;
        };
        d.extraReads = [](const DocumentModel& m) { return std::vector<DocumentKind::Write>{voucherSeriesRead(m.text(S("出庫日期")))}; };
        d.undoWrites = [](const DocumentModel&, const QString& number) { return voucherRemoval(handVoucherId(S("S"), number)); };
        // A delete: no line with money received or written off, none a backfill line invoices.
        d.deleteReads = [](const QString& number) {
            return std::vector<DocumentKind::Write>{
                {S("SELECT 1 FROM 銷貨出庫明細 d WHERE d.出庫單號 = ? AND (COALESCE(d.已收金額, 0) <> 0 OR EXISTS (SELECT 1 FROM 收款銷帳明細 r "
                   "WHERE r.單號 = d.銷貨單號 AND r.出庫單號 = d.出庫單號 AND r.銷貨序 = d.銷貨序 "
                   "AND COALESCE(r.原本次沖帳, 0) + COALESCE(r.原折讓金額, 0) + COALESCE(r.原折讓稅額, 0) <> 0)) LIMIT 1"),
                 {number}},
                {S("SELECT 1 FROM 補填發票明細 b JOIN 銷貨出庫明細 d ON d.出庫單號 = b.出庫單號 AND d.銷貨序 = b.銷貨序 "
                   "AND COALESCE(d.銷貨單號, '') = COALESCE(b.銷貨單號, '') WHERE b.出庫單號 = ? LIMIT 1"),
                 {number}}};
        };
        // 已收金額: what a new line starts with (the save's; the hand-written one writes the line as given).
        auto line = [](std::mt19937_64& rng, int products) {
            const double reams = 1 + pick(rng, 20), subtotal = reams * 1000;
            return DocumentValues{{S("單別"), pick(rng, 20) ? S("銷貨") : S("銷退")}, {S("紙品代號"), productCode(pick(rng, products))},
                                  {S("紙品名稱"), S("紙")}, {S("令"), reams}, {S("張"), 0.0}, {S("令數"), reams},
                                  {S("折扣前單價"), 1000.0}, {S("折扣"), 100.0}, {S("單價"), 1000.0}, {S("單位"), S("令")},
                                  {S("計價單位"), S("令")}, {S("小計"), subtotal}, {S("稅額"), 0.0}, {S("合計"), subtotal},
                                  {S("已收金額"), 0.0}};
        };
        d.make = [line](std::mt19937_64& rng, int lines, const QString& date, int products, int) {
            DocumentModel m;
            m.header[S("出庫日期")] = date;
            m.header[S("請款年月")] = date.left(5);
            m.header[S("客戶代號")] = customerCode(pick(rng, 5));
            m.header[S("借方會計科目")] = account(rng);
            m.header[S("貸方會計科目")] = account(rng);
            m.header[S("審核")] = 0;
            for (int i = 0; i < lines; ++i) m.addLine(line(rng, products));
            return m;
        };
        d.edit = [line](std::mt19937_64& rng, DocumentModel& m, int products, int) {
            m.header[S("備註")] = S("改");
            dropAndAdd(rng, m, [&] { return line(rng, products); });
        };
        kinds.push_back(d);
    }
    {
        DocumentKind d;
        d.name = S("receipt");
        // Its cheque not cashed: a cashed receipt is neither edited nor deleted.
        d.editable = S("COALESCE(h.已兌現, '') <> 'Y'");
        d.type = &ReceiptDocument();
        d.extraReads = [](const DocumentModel& m) { return writeOffReads(kReceiptSide, m); };
        d.extraWrites = [](const DocumentModel& m, const QString& number) { return writeOffWrites(kReceiptSide, m, number); };
        d.undoWrites = [](const DocumentModel& stored, const QString& number) { return writeOffUndo(kReceiptSide, stored, number); };
        // Each receipt writes off the lines of a billing document of its own (prepare), priced high
        // enough that no write-off passes what a line bills.
        auto line = [](std::mt19937_64& rng, const QString& billing) {
            return DocumentValues{{S("單號"), billing}, {S("出庫單號"), billing}, {S("銷貨序"), 1 + pick(rng, 20)},
                                  {S("本次沖帳"), double(100 + pick(rng, 5000))}, {S("折讓金額"), double(pick(rng, 3) * 10)},
                                  {S("折讓稅額"), 0.0}};
        };
        d.make = [line](std::mt19937_64& rng, int lines, const QString& date, int, int) {
            DocumentModel m;
            m.header[S("日期")] = date;
            m.header[S("客戶代號")] = customerCode(pick(rng, 5));
            m.header[S("現金")] = double(100 * (1 + pick(rng, 50)));
            m.header[S("支票金額")] = double(100 * pick(rng, 50));
            // One cheque in four due the day it came (the next cashing run cashes it), the others later
            // (the receipt stays open to edits).
            m.header[S("支票號碼")] = S("CK%1").arg(pick(rng, 100000));
            m.header[S("到期日")] = pick(rng, 4) == 0 ? date : S("1991231");
            for (const char* column : {"支票會計科目", "現金會計科目", "折讓會計科目", "貸方會計科目"}) m.header[S(column)] = account(rng);
            const QString billing = S("R%1").arg(quint64(rng() % 1000000000), 9, 10, QLatin1Char('0'));
            for (int i = 0; i < lines; ++i) m.addLine(line(rng, billing));
            return m;
        };
        d.edit = [line](std::mt19937_64& rng, DocumentModel& m, int, int) {
            m.header[S("備註")] = S("改");
            const QString billing = m.lines().empty() ? QString() : m.lines().front().text(S("出庫單號"));
            dropAndAdd(rng, m, [&] { return line(rng, billing); });
        };
        d.prepare = [](db::Connection& c, const DocumentModel& m) {
            const QString billing = m.lines().front().text(S("出庫單號"));
            if (StoredHeader(c, BillingDocument(), billing)) return std::vector<DocumentKind::Made>{};   // made by an earlier run
            DocumentModel b;
            b.header[S("出庫單號")] = billing;
            b.header[S("出庫日期")] = m.header.value(S("日期"));
            b.header[S("請款年月")] = m.text(S("日期")).left(5);
            b.header[S("客戶代號")] = m.header.value(S("客戶代號"));
            b.header[S("借方會計科目")] = S("1101");   // accounts the generated chart has
            b.header[S("貸方會計科目")] = S("1108");
            b.header[S("審核")] = 0;
            for (int i = 1; i <= 20; ++i)
                b.addLine({{S("銷貨單號"), billing}, {S("銷貨序"), i}, {S("單別"), S("銷貨")}, {S("紙品代號"), productCode(0)},
                           {S("紙品名稱"), S("紙")}, {S("令"), 100.0}, {S("張"), 0.0}, {S("令數"), 100.0}, {S("單價"), 1000.0},
                           {S("單位"), S("令")}, {S("計價單位"), S("令")}, {S("小計"), 100000.0}, {S("稅額"), 0.0},
                           {S("合計"), 100000.0}});
            return std::vector<DocumentKind::Made>{{&BillingDocument(), SaveDocument(c, BillingDocument(), b)}};
        };
        kinds.push_back(d);
    }
    {
        // Intake documents: free priced lines of a vendor, untaxed (the generated chart has no input-tax
        // account); returns count negative.
        DocumentKind d;
        d.name = S("intake");
        // Nothing paid on it yet: a delete is refused otherwise.
        d.editable = S("NOT EXISTS (SELECT 1 FROM 進料入庫明細 d WHERE d.入庫單號 = h.入庫單號 AND COALESCE(d.已付金額, 0) <> 0)");
        d.type = &IntakeDocument();
        // The vendor's list rows of the lines' products (a newer one keeps its product's price) and
        // the voucher's series.
        d.extraReads = [](const DocumentModel& m) {
            QStringList products;
            for (const DocumentLine& l : m.lines())
                if (!products.contains(l.text(S("紙品代號")))) products << l.text(S("紙品代號"));
            db::Params values{m.text(S("廠商代號"))};
            values.insert(values.end(), products.begin(), products.end());
            return std::vector<DocumentKind::Write>{
                {S("SELECT 紙品代號, 折扣前令價, 折扣, 折扣後令價, 日期 FROM 廠商牌價明細_令 WHERE 廠商代號 = ? AND 紙品代號 IN (%1)")
                     .arg(QStringList(products.size(), S("?")).join(S(", "))),
                 values},
                voucherSeriesRead(m.text(S("入庫日期")))};
        };
        d.extraWrites = [](const DocumentModel& m, const QString& number) {
            std::vector<DocumentKind::Write> out =
                pricedWrites({S("進料入庫資料"), S("入庫單號"), S("入庫日期"), S("退貨"), S("廠商資料"), S("廠商代號"), S("廠商簡稱"),
                              S("進料"), S("5201"), S("2201"), S("1301"), false},
                             m, number);
            for (DocumentKind::Write& w : productPriceWrites(m, S("進貨牌價"))) out.push_back(std::move(w));
            return out;
        };
        d.undoWrites = [](const DocumentModel&, const QString& number) { return voucherRemoval(handVoucherId(S("P"), number)); };
        auto line = [](std::mt19937_64& rng, int products, int position) {
            const QString code = productCode(pick(rng, products));
            const double reams = 1 + pick(rng, 20), subtotal = reams * 800, tax = 0;
            return DocumentValues{{S("進貨單號"), QString()}, {S("進貨序"), position}, {S("單別"), pick(rng, 20) ? S("進貨") : S("退貨")},
                                  {S("紙品代號"), code}, {S("紙品名稱"), S("紙")}, {S("紙品代號1"), code}, {S("單位"), S("令")},
                                  {S("計價單位"), S("令")}, {S("令"), reams}, {S("張"), 0.0}, {S("令數"), reams},
                                  {S("折扣前單價"), 800.0}, {S("折扣"), 100.0}, {S("單價"), 800.0}, {S("小計"), subtotal},
                                  {S("稅額"), tax}, {S("合計"), subtotal + tax}, {S("確認"), S("Y")}, {S("已付金額"), 0.0}};
        };
        d.make = [line](std::mt19937_64& rng, int lines, const QString& date, int products, int) {
            DocumentModel m;
            m.header[S("入庫日期")] = date;
            m.header[S("付款年月")] = date.left(5);
            m.header[S("廠商代號")] = vendorCode(pick(rng, 5));
            m.header[S("單別")] = S("進貨");
            m.header[S("借方會計科目")] = account(rng);
            m.header[S("貸方會計科目")] = account(rng);
            for (int i = 0; i < lines; ++i) m.addLine(line(rng, products, i + 1));
            return m;
        };
        d.edit = [line](std::mt19937_64& rng, DocumentModel& m, int products, int) {
            m.header[S("備註")] = S("改");
            int highest = 0;
            for (const DocumentLine& l : m.lines()) highest = std::max(highest, int(l.amount(S("進貨序"))));
            dropAndAdd(rng, m, [&] { return line(rng, products, ++highest); });
        };
        kinds.push_back(d);
    }
    {
        // Payments: each against the lines of an intake document of its own, saved first.
        DocumentKind d;
        d.name = S("payment");
        // Its cheque not cashed: a cashed payment is neither edited nor deleted.
        d.editable = S("COALESCE(h.已兌現, '') <> 'Y'");
        d.type = &PaymentDocument();
        d.extraReads = [](const DocumentModel& m) { return writeOffReads(kPaymentSide, m); };
        d.extraWrites = [](const DocumentModel& m, const QString& number) { return writeOffWrites(kPaymentSide, m, number); };
        d.undoWrites = [](const DocumentModel& stored, const QString& number) { return writeOffUndo(kPaymentSide, stored, number); };
        auto line = [](std::mt19937_64& rng, const QString& intake, int position) {
            return DocumentValues{{S("單號"), QString()}, {S("入庫單號"), intake}, {S("進貨序"), position},
                                  {S("本次沖帳"), double(100 + pick(rng, 5000))}, {S("折讓金額"), double(pick(rng, 3) * 20)},
                                  {S("折讓稅額"), 0.0}};
        };
        d.make = [line](std::mt19937_64& rng, int lines, const QString& date, int, int) {
            DocumentModel m;
            const QString intake = S("PB%1").arg(qulonglong(rng() % 100000000), 8, 10, QLatin1Char('0'));
            m.header[S("日期")] = date;
            m.header[S("廠商代號")] = vendorCode(pick(rng, 5));
            m.header[S("請款年月")] = date.left(5);
            double paid = 0;
            for (int i = 0; i < lines; ++i) {
                DocumentLine& l = m.addLine(line(rng, intake, i + 1));
                paid += l.amount(S("本次沖帳"));
            }
            // Half of it by a cheque, one in four due the day it was written (the next cashing run
            // cashes it), the others later (the payment stays open to edits).
            const double cheque = std::floor(paid / 2);
            m.header[S("現金")] = paid - cheque;
            m.header[S("支票金額")] = cheque;
            m.header[S("支票號碼")] = S("CK%1").arg(pick(rng, 100000));
            m.header[S("到期日")] = pick(rng, 4) == 0 ? date : S("1991231");
            for (const char* column : {"借方會計科目", "支票會計科目", "現金會計科目", "折讓會計科目"}) m.header[S(column)] = account(rng);
            return m;
        };
        d.edit = [](std::mt19937_64& rng, DocumentModel& m, int, int) {
            m.header[S("備註")] = S("改");
            if (m.lines().size() > 1) m.removeLine(m.lines()[size_t(pick(rng, int(m.lines().size())))].number);
            DocumentLine& first = *m.line(m.lines().front().number);
            first.values[S("本次沖帳")] = first.amount(S("本次沖帳")) + 1;
            m.header[S("現金")] = m.amount(S("現金")) + 1;
        };
        // The intake document the payment writes off, one line of 10000 per payment line.
        d.prepare = [](db::Connection& c, const DocumentModel& m) {
            DocumentModel intake;
            intake.header[S("入庫單號")] = m.lines().front().text(S("入庫單號"));
            // One an earlier run on the same data saved goes first, as the program deletes it.
            if (StoredHeader(c, IntakeDocument(), intake.text(S("入庫單號")))) RemoveDocument(c, IntakeDocument(), intake.text(S("入庫單號")));
            intake.header[S("入庫日期")] = m.text(S("日期"));
            intake.header[S("付款年月")] = m.text(S("請款年月"));
            intake.header[S("廠商代號")] = m.text(S("廠商代號"));
            intake.header[S("單別")] = S("進貨");
            intake.header[S("借方會計科目")] = S("1101");
            intake.header[S("貸方會計科目")] = S("1108");
            for (const DocumentLine& l : m.lines())
                intake.addLine({{S("進貨單號"), QString()}, {S("進貨序"), l.amount(S("進貨序"))}, {S("單別"), S("進貨")},
                                {S("紙品代號"), productCode(0)}, {S("令"), 1.0}, {S("令數"), 1.0}, {S("單價"), 10000.0},
                                {S("單位"), S("令")}, {S("計價單位"), S("令")}, {S("小計"), 10000.0}, {S("稅額"), 0.0}, {S("合計"), 10000.0}});
            return std::vector<DocumentKind::Made>{{&IntakeDocument(), SaveDocument(c, IntakeDocument(), intake)}};
        };
        kinds.push_back(d);
    }
    {
        DocumentKind d;
        d.name = S("purchase");
        // No paid intake line of it: an edit that drops such a line, and a delete, are refused.
        d.editable = S("NOT EXISTS (SELECT 1 FROM 進料入庫明細 d WHERE d.進貨單號 = h.進貨單號 AND %1)").arg(IntakeLinePaidCondition(S("d")));
        d.type = &PurchaseDocument();
        // A return takes its reams out of the document's warehouse; a purchase or deposit brings them in.
        d.moves = [](const DocumentModel& m) { return reamMoves(m, m.text(S("單別")) == S("退貨") ? -1 : 1); };
        // Its stock log, a row per line.
        d.extraWrites = [](const DocumentModel& m, const QString& number) {
            const QString kind = m.text(S("單別")), date = m.text(S("進貨日期")), warehouse = m.text(S("倉別"));
            const QString time = QTime::currentTime().toString(S("HH:mm:ss"));
            return std::vector<DocumentKind::Write>{
                logRows(S("進貨加庫存記錄"), {S("進貨單號"), S("紙品代號"), S("進貨序"), S("日期"), S("單位"), S("倉別"), S("時間"), S("單別"),
                                        S("序"), S("令"), S("張"), S("數量"), S("紙品名稱")},
                        [&](const DocumentLine& l, int p) {
                            return db::Params{number, l.text(S("紙品代號")), l.number, date, l.text(S("計價單位")), warehouse, time, kind, p,
                                              l.amount(S("令")), l.amount(S("張")), l.amount(S("令數")), l.text(S("紙品名稱"))};
                        }, m)};
        };
        d.undoWrites = [](const DocumentModel&, const QString& number) {
            return std::vector<DocumentKind::Write>{{S("DELETE FROM 進貨加庫存記錄 WHERE 進貨單號 = ?"), {number}}};
        };
        auto line = [](std::mt19937_64& rng, int products) {
            const QString code = productCode(pick(rng, products));
            const double reams = 1 + pick(rng, 20);
            return DocumentValues{{S("紙品代號"), code}, {S("紙品名稱"), S("紙")}, {S("紙品代號1"), code}, {S("紙品名稱1"), S("紙")},
                                  {S("單位"), S("令")}, {S("計價單位"), S("令")}, {S("令"), reams}, {S("張"), 0.0},
                                  {S("令數"), reams}, {S("單價"), 800.0}, {S("小計"), reams * 800}};
        };
        d.make = [line](std::mt19937_64& rng, int lines, const QString& date, int products, int warehouses) {
            DocumentModel m;
            m.header[S("進貨日期")] = date;
            m.header[S("付款年月")] = date.left(5);
            const int kind = pick(rng, 20);
            m.header[S("單別")] = kind == 0 ? S("退貨") : kind == 1 ? S("寄存") : S("進貨");
            m.header[S("廠商代號")] = vendorCode(pick(rng, 5));
            m.header[S("倉別")] = warehouseName(pick(rng, warehouses));
            for (int i = 0; i < lines; ++i) m.addLine(line(rng, products));
            return m;
        };
        d.edit = [line](std::mt19937_64& rng, DocumentModel& m, int products, int) {
            m.header[S("備註1")] = S("改");
            dropAndAdd(rng, m, [&] { return line(rng, products); });
        };
        kinds.push_back(d);
    }
    for (const PartySide* side : {&kCustomerSide, &kVendorSide}) {
        DocumentKind d;
        d.name = side == &kCustomerSide ? S("output-register") : S("input-register");
        d.type = &RegisterType(*side);
        auto line = [](std::mt19937_64& rng, int products) {
            const double q = 1 + pick(rng, 20), price = 100 + pick(rng, 2000);
            return DocumentValues{{S("產品代號"), productCode(pick(rng, products))}, {S("產品名稱"), S("紙")}, {S("數量"), q},
                                  {S("單位"), S("令")}, {S("單價"), price}, {S("金額"), q * price}};
        };
        d.make = [side, line](std::mt19937_64& rng, int lines, const QString& date, int products, int) {
            DocumentModel m;
            // Numbers of a letter pair the generated registers do not use.
            m.header[S("發票號碼")] = S("QZ") + QString::number(10000000 + pick(rng, 89999999));
            m.header[S("單別")] = side->customer ? S("銷貨") : S("進貨");
            m.header[S("發票日期")] = date;
            const int month = date.mid(3, 2).toInt(), first = month % 2 ? month : month - 1;
            m.header[S("發票月份")] = date.left(3) + QString::number(first).rightJustified(2, QLatin1Char('0')) +
                                   QString::number(first + 1).rightJustified(2, QLatin1Char('0'));
            m.header[side->codeColumn()] = side->customer ? customerCode(0) : vendorCode(0);
            m.header[side->nameColumn()] = S("對象");
            double net = 0;
            for (int i = 0; i < lines; ++i) {
                m.addLine(line(rng, products));
                net += m.lines().back().amount(S("金額"));
            }
            m.header[S("稅額")] = std::round(net * 0.05);
            return m;
        };
        d.edit = [line](std::mt19937_64& rng, DocumentModel& m, int products, int) { dropAndAdd(rng, m, [&] { return line(rng, products); }); };
        d.save = [side](db::Connection& c, const DocumentModel& m) { return SaveRegisterEntry(c, *side, m); };
        d.remove = [side](db::Connection& c, const QString& key) { DeleteRegisterEntry(c, *side, key); };
        d.typedNumber = true;
        kinds.push_back(d);
    }
    for (const PartySide* side : {&kCustomerSide, &kVendorSide}) {
        DocumentKind d;
        d.name = side == &kCustomerSide ? S("output-allowance") : S("input-allowance");
        d.type = &AllowanceType(*side);
        // A line crediting part of an invoice line: amount, tax at 5 percent, their sum.
        auto line = [](std::mt19937_64& rng, int products) {
            const double q = 1 + pick(rng, 5), price = 100 + pick(rng, 900);
            const AllowanceAmounts a = AllowanceFromQuantity(q, price);
            return DocumentValues{{S("發票號碼"), S("QZ") + QString::number(10000000 + pick(rng, 89999999))}, {S("發票年月"), S("1131112")},
                                  {S("發票日期"), S("1131201")}, {S("產品代號"), productCode(pick(rng, products))}, {S("產品名稱"), S("紙")},
                                  {S("數量"), q}, {S("單價"), price}, {S("折讓金額"), a.amount}, {S("營業稅額"), a.tax}, {S("營業金額"), a.total}};
        };
        d.make = [side, line](std::mt19937_64& rng, int lines, const QString& date, int products, int) {
            DocumentModel m;
            m.header[S("作業日期")] = date;
            m.header[side->codeColumn()] = side->customer ? customerCode(0) : vendorCode(0);
            m.header[side->nameColumn()] = S("對象");
            for (int i = 0; i < lines; ++i) m.addLine(line(rng, products));
            return m;
        };
        d.edit = [line](std::mt19937_64& rng, DocumentModel& m, int products, int) { dropAndAdd(rng, m, [&] { return line(rng, products); }); };
        d.save = [side](db::Connection& c, const DocumentModel& m) { return SaveAllowance(c, *side, m); };
        d.remove = [side](db::Connection& c, const QString& n) { DeleteAllowance(c, *side, n); };
        kinds.push_back(d);
    }
    {
        DocumentKind d;
        d.name = S("uniform-invoice");
        d.type = &UniformInvoiceType();
        d.maxLines = kInvoiceMaxLines;
        auto line = [](std::mt19937_64& rng, int products) {
            const double q = 1 + pick(rng, 20), price = 100 + pick(rng, 2000);
            return DocumentValues{{S("品名代號"), productCode(pick(rng, products))}, {S("發票品名"), S("道林紙")}, {S("數量"), q},
                                  {S("單位"), S("令")}, {S("單價"), price}, {S("金額"), InvoiceLineAmount(q, price)}};
        };
        d.make = [line](std::mt19937_64& rng, int lines, const QString& date, int products, int) {
            DocumentModel m;
            const int month = date.mid(3, 2).toInt(), first = month % 2 ? month : month - 1;
            m.header[S("建檔日期")] = date;
            m.header[S("發票月份")] = date.left(3) + QString::number(first).rightJustified(2, QLatin1Char('0')) +
                                   QString::number(first + 1).rightJustified(2, QLatin1Char('0'));
            m.header[S("客戶代號")] = customerCode(pick(rng, 20));
            m.header[S("課稅別")] = kTaxable;
            m.header[S("作廢")] = S("N");
            m.header[S("內稅")] = S("0");
            m.header[S("銷帳")] = S("0");
            for (int i = 0; i < std::min(lines, kInvoiceMaxLines); ++i) m.addLine(line(rng, products));
            return m;
        };
        d.edit = [line](std::mt19937_64& rng, DocumentModel& m, int products, int) { dropAndAdd(rng, m, [&] { return line(rng, products); }); };
        d.save = [](db::Connection& c, const DocumentModel& m) { return SaveInvoice(c, m); };
        d.remove = [](db::Connection& c, const QString& n) { DeleteInvoice(c, n); };
        kinds.push_back(d);
    }
    {
        DocumentKind d;
        d.name = S("month-posting");
        d.type = &PostingVoucherType();
        d.typedNumber = true;
        // Months typed one after the other from a place of the worker's own (years 150 to 199).
        auto months = std::make_shared<int>(-1);
        d.make = [months](std::mt19937_64& rng, int lines, const QString& date, int, int) {
            if (*months < 0) *months = pick(rng, 600);
            const int n = (*months)++ % 600;
            DocumentModel m;
            m.header[S("過帳年月")] = QString::number(150 + n / 12) + QString::number(1 + n % 12).rightJustified(2, QLatin1Char('0'));
            m.header[S("日期")] = date;
            for (int i = 0; i < lines; ++i) m.addLine(voucherLine(rng));
            balanceVoucher(m);
            return m;
        };
        d.edit = editVoucher;
        kinds.push_back(d);
    }
    // Consignment intake and outbound: one customer, item and quantity each; the item is the
    // product's consignment item, added when missing; an outbound document draws on an intake
    // saved for it first. Warehouse stock never moves.
    for (ConsignmentDirection dir : {ConsignmentDirection::Intake, ConsignmentDirection::Withdrawal}) {
        DocumentKind d;
        d.name = dir == ConsignmentDirection::Intake ? S("consignment-in") : S("consignment-out");
        d.type = &ConsignmentDocument(dir);
        d.maxLines = 1;
        d.make = [dir](std::mt19937_64& rng, int, const QString& date, int products, int) {
            DocumentModel m;
            m.header[S("日期")] = date;
            m.header[S("客戶代號")] = customerCode(pick(rng, 20));
            m.header[S("客戶簡稱")] = S("客戶");
            m.header[S("紙品代號")] = productCode(pick(rng, products));
            m.header[S("令")] = double(1 + pick(rng, 9));
            m.header[S("張")] = double(pick(rng, 2) * 250);
            m.header[S("備註")] = S("寄庫");
            // What the save writes of a document made by hand (the hand-written one writes it as given).
            m.header[S("銷貨單號")] = QString();
            m.header[S("銷貨序")] = 0;
            if (dir == ConsignmentDirection::Withdrawal) m.header[S("運送")] = S("N");
            return m;
        };
        d.edit = [dir](std::mt19937_64& rng, DocumentModel& m, int, int) {
            // An intake grows, a withdrawal shrinks: neither can leave a balance short.
            const double reams = m.amount(S("令"));
            m.header[S("令")] = dir == ConsignmentDirection::Intake ? reams + 1 + pick(rng, 3) : std::max(0.0, reams - 1);
            m.header[S("備註")] = S("改");
        };
        // The item picked; before a withdrawal an intake of the same quantity, what it draws on.
        d.prepare = [dir](db::Connection& c, DocumentModel& m) {
            pickConsignmentItem(c, m);
            if (dir == ConsignmentDirection::Intake) return std::vector<DocumentKind::Made>{};
            DocumentModel in = m;
            in.header[S("備註")] = S("備出");
            const DocumentType& intake = ConsignmentDocument(ConsignmentDirection::Intake);
            return std::vector<DocumentKind::Made>{{&intake, SaveDocument(c, intake, in)}};
        };
        // By hand: the item checked and the customer's balance read, then moved by the document's
        // quantity in the item's unit.
        d.extraReads = [](const DocumentModel& m) {
            return std::vector<DocumentKind::Write>{
                {S("SELECT 計價單位 FROM 寄庫庫存資料 WHERE 紙品代號 = ? AND 紙品名稱 = ?"), {m.text(S("紙品代號")), m.text(S("紙品名稱"))}},
                {S("SELECT 令數 FROM 寄庫客戶庫存明細 WHERE 客戶代號 = ? AND 紙品代號 = ?"), {m.text(S("客戶代號")), m.text(S("紙品代號"))}}};
        };
        // The customer's balance of the item moved by the document's quantity in the item's unit
        // (`sign` -1: taken back).
        auto balanceMove = [dir](const DocumentModel& m, double sign) {
            if (dir == ConsignmentDirection::Withdrawal) sign = -sign;
            const double reams = m.amount(S("令")), sheets = m.amount(S("張"));
            return std::vector<DocumentKind::Write>{
                {S("UPDATE 寄庫客戶庫存明細 SET 令數 = 令數 + (SELECT CASE WHEN TRIM(計價單位) IN ('令', '磅') THEN CAST(? AS DOUBLE PRECISION) "
                   "ELSE CAST(? AS DOUBLE PRECISION) END FROM 寄庫庫存資料 WHERE 紙品代號 = ?) WHERE 客戶代號 = ? AND 紙品代號 = ?"),
                 {sign * ConsignmentQuantity(reams, sheets, S("令")), sign * ConsignmentQuantity(reams, sheets, QString()), m.text(S("紙品代號")),
                  m.text(S("客戶代號")), m.text(S("紙品代號"))}}};
        };
        d.extraWrites = [balanceMove](const DocumentModel& m, const QString&) { return balanceMove(m, 1); };
        d.undoWrites = [balanceMove](const DocumentModel& stored, const QString&) { return balanceMove(stored, -1); };
        kinds.push_back(d);
    }
    // Dispatch trips of sales documents and cheque collection slips: lines that name documents (made
    // up numbers: a missing document is carried without a flag or link), each number on one trip or
    // slip at most, or refused.
    {
        DocumentKind d;
        d.name = S("dispatch-trip");
        d.type = &DispatchTrip();
        auto line = [](std::mt19937_64& rng) {
            const double tons = 1 + pick(rng, 30) / 10.0;
            return DocumentValues{{S("銷貨單號"), QStringLiteral("D%1").arg(pick(rng, 1000000), 7, 10, QLatin1Char('0'))},
                                  {S("客戶代號"), customerCode(pick(rng, 20))}, {S("運送地點"), S("台北市")}, {S("公斤"), tons},
                                  {S("車別"), S("小貨車")}, {S("地區"), S("台北")}, {S("金額"), 1000.0},
                                  {S("合計"), FreightAmount(tons, 1000)}, {S("確認"), S("Y")}, {S("來源"), QString()}};
        };
        d.make = [line](std::mt19937_64& rng, int lines, const QString& date, int, int) {
            DocumentModel m;
            m.header[S("日期")] = date;
            m.header[S("業務員名稱")] = S("司機");
            for (int i = 0; i < lines; ++i) m.addLine(line(rng));
            m.header[S("金額")] = DispatchTripTotal(m);
            return m;
        };
        d.edit = [line](std::mt19937_64& rng, DocumentModel& m, int, int) {
            dropAndAdd(rng, m, [&] { return line(rng); });
            m.header[S("金額")] = DispatchTripTotal(m);
        };
        kinds.push_back(d);
    }
    {
        DocumentKind d;
        d.name = S("collection-slip");
        d.type = &CollectionSlip();
        auto line = [](std::mt19937_64& rng) {
            return DocumentValues{{S("銷帳單號"), QStringLiteral("Q%1").arg(pick(rng, 10000000), 8, 10, QLatin1Char('0'))},
                                  {S("客戶代號"), customerCode(pick(rng, 20))}, {S("支票金額"), 100.0 * (1 + pick(rng, 100))},
                                  {S("支票號碼"), S("CK")}, {S("到期日"), S("1131231")}};
        };
        d.make = [line](std::mt19937_64& rng, int lines, const QString& date, int, int) {
            DocumentModel m;
            m.header[S("代收日期")] = date;
            m.header[S("銀行名稱")] = S("台灣銀行");
            for (int i = 0; i < lines; ++i) m.addLine(line(rng));
            return m;
        };
        d.edit = [line](std::mt19937_64& rng, DocumentModel& m, int, int) { dropAndAdd(rng, m, [&] { return line(rng); }); };
        kinds.push_back(d);
    }
    {
        // Invoice backfill: an invoice number given to the priced lines of a billing document of its
        // own (saved first, each line at 1 000 and tax 50), a backfill line per priced line; an edit
        // changes one line's amounts, which re-totals the billing document and rebuilds its voucher.
        DocumentKind d;
        d.name = S("invoice-backfill");
        d.type = &BackfillDocument();
        auto line = [](const QString& billing, int i, double net) {
            return DocumentValues{{S("出庫單號"), billing}, {S("銷貨單號"), billing}, {S("銷貨序"), i}, {S("單別"), S("銷貨")},
                                  {S("紙品代號"), productCode(0)}, {S("令數"), 1.0}, {S("單價"), net}, {S("小計"), net},
                                  {S("稅額"), std::round(net * 0.05)}, {S("合計"), net + std::round(net * 0.05)}};
        };
        d.make = [line](std::mt19937_64& rng, int lines, const QString& date, int, int) {
            DocumentModel m;
            m.header[S("發票日期")] = date;
            m.header[S("請款年月")] = date.left(5);
            m.header[S("客戶代號")] = customerCode(pick(rng, 5));
            m.header[S("發票號碼")] = S("QB") + QString::number(10000000 + pick(rng, 89999999));
            const QString billing = S("F%1").arg(quint64(rng() % 1000000000), 9, 10, QLatin1Char('0'));
            for (int i = 1; i <= lines; ++i) m.addLine(line(billing, i, 1000));
            return m;
        };
        d.edit = [line](std::mt19937_64& rng, DocumentModel& m, int, int) {
            if (m.lines().size() > 1) m.removeLine(m.lines()[size_t(pick(rng, int(m.lines().size())))].number);
            DocumentLine& first = *m.line(m.lines().front().number);
            first.values = line(first.text(S("出庫單號")), int(first.amount(S("銷貨序"))), first.amount(S("小計")) + 10 * (1 + pick(rng, 9)));
        };
        d.prepare = [](db::Connection& c, DocumentModel& m) {
            DocumentModel b;
            b.header[S("出庫單號")] = m.lines().front().text(S("出庫單號"));
            b.header[S("出庫日期")] = m.header.value(S("發票日期"));
            b.header[S("請款年月")] = m.header.value(S("請款年月"));
            b.header[S("客戶代號")] = m.header.value(S("客戶代號"));
            b.header[S("借方會計科目")] = S("1101");   // accounts the generated chart has
            b.header[S("貸方會計科目")] = S("1108");
            b.header[S("審核")] = 0;
            for (const DocumentLine& l : m.lines())
                b.addLine({{S("銷貨單號"), l.text(S("銷貨單號"))}, {S("銷貨序"), l.amount(S("銷貨序"))}, {S("單別"), S("銷貨")},
                           {S("紙品代號"), productCode(0)}, {S("紙品名稱"), S("紙")}, {S("令"), 1.0}, {S("張"), 0.0}, {S("令數"), 1.0},
                           {S("單價"), 1000.0}, {S("單位"), S("令")}, {S("計價單位"), S("令")}, {S("小計"), 1000.0}, {S("稅額"), 50.0},
                           {S("合計"), 1050.0}});
            return std::vector<DocumentKind::Made>{{&BillingDocument(), SaveDocument(c, BillingDocument(), b)}};
        };
        // By hand: the customer and the priced lines read (one statement), and the backfills naming them.
        d.extraReads = [](const DocumentModel& m) {
            const QString billing = m.lines().empty() ? QString() : m.lines().front().text(S("出庫單號"));
            return std::vector<DocumentKind::Write>{
                {S("SELECT d.銷貨序, d.小計, d.稅額, d.合計, COALESCE(d.已收金額, 0), h.客戶代號 FROM 銷貨出庫明細 d "
                   "JOIN 銷貨出庫資料 h ON h.出庫單號 = d.出庫單號 WHERE d.出庫單號 = ?"),
                 {billing}},
                {S("SELECT 單號, 銷貨序 FROM 補填發票明細 WHERE 出庫單號 = ?"), {billing}}};
        };
        // Each priced line takes its amounts and the invoice number; when they differ from what the
        // billing document priced (1 000 and 50 a line), it is re-totalled and its voucher's amounts follow.
        d.extraWrites = [](const DocumentModel& m, const QString&) {
            std::vector<DocumentKind::Write> out;
            QString billing;
            bool changed = false;
            for (const DocumentLine& l : m.lines()) {
                billing = l.text(S("出庫單號"));
                changed = changed || l.amount(S("小計")) != 1000 || l.amount(S("稅額")) != 50;
                out.push_back({S("UPDATE 銷貨出庫明細 SET 小計 = ?, 稅額 = ?, 合計 = ?, 發票號碼 = ? WHERE 出庫單號 = ? AND COALESCE(銷貨單號, '') = ? "
                                 "AND 銷貨序 = ?"),
                               {l.amount(S("小計")), l.amount(S("稅額")), l.amount(S("合計")), m.text(S("發票號碼")), billing, l.text(S("銷貨單號")),
                                l.amount(S("銷貨序"))}});
            }
            if (!changed) return out;
            out.push_back({S("UPDATE 銷貨出庫資料 SET (總計, 稅額, 稅後金額) = (SELECT SUM(小計), SUM(稅額), SUM(合計) FROM 銷貨出庫明細 d "
                             "WHERE d.出庫單號 = 銷貨出庫資料.出庫單號) WHERE 出庫單號 = ?"),
                           {billing}});
            out.push_back({S("UPDATE 轉帳傳票作業明細 SET 借方金額 = CASE WHEN NO = 1 THEN (SELECT 稅後金額 FROM 銷貨出庫資料 WHERE 出庫單號 = ?) "
                             "ELSE 借方金額 END, 貸方金額 = CASE WHEN NO = 1 THEN (SELECT 總計 FROM 銷貨出庫資料 WHERE 出庫單號 = ?) "
                             "ELSE (SELECT 稅額 FROM 銷貨出庫資料 WHERE 出庫單號 = ?) END "
                             "WHERE ID = (SELECT ID FROM 轉帳傳票作業 WHERE 單號 = ?)"),
                           {billing, billing, billing, S("銷貨") + billing}});
            return out;
        };
        d.undoWrites = [](const DocumentModel& stored, const QString&) {
            std::vector<DocumentKind::Write> out;
            for (const DocumentLine& l : stored.lines())
                out.push_back({S("UPDATE 銷貨出庫明細 SET 發票號碼 = '' WHERE 出庫單號 = ? AND COALESCE(銷貨單號, '') = ? AND 銷貨序 = ?"),
                               {l.text(S("出庫單號")), l.text(S("銷貨單號")), l.amount(S("銷貨序"))}});
            return out;
        };
        kinds.push_back(d);
    }
    // Price agreements: a party of its own per agreement, so that no two periods meet.
    for (const AgreementParty* party : {&CustomerAgreements(), &VendorAgreements()}) {
        DocumentKind d;
        d.name = party->customer ? S("customer-agreement") : S("vendor-agreement");
        d.type = &AgreementTypeOf(*party);
        auto line = [](std::mt19937_64& rng, int products) {
            return DocumentValues{{S("紙品代號"), productCode(pick(rng, products))}, {S("價格"), 0.5 * (1 + pick(rng, 4000))}};
        };
        d.make = [party, line](std::mt19937_64& rng, int lines, const QString& date, int products, int) {
            DocumentModel m;
            m.header[party->codeColumn] = S("B") + QString::number(pick(rng, 1000000000)).rightJustified(9, QLatin1Char('0'));
            m.header[party->nameColumn] = S("對象");
            m.header[S("有效日期1")] = date;
            m.header[S("有效日期2")] = date;
            for (int i = 0; i < lines; ++i) m.addLine(line(rng, products));
            return m;
        };
        d.edit = [line](std::mt19937_64& rng, DocumentModel& m, int products, int) {
            dropAndAdd(rng, m, [&] { return line(rng, products); });
        };
        d.partyLookedUp = false;   // the window resolves the party; the save keeps code and name as given
        kinds.push_back(d);
    }
    for (DocumentKind& k : kinds) {
        if (!k.save) k.save = [t = k.type](db::Connection& c, const DocumentModel& m) { return SaveDocument(c, *t, m); };
        if (!k.remove) k.remove = [t = k.type](db::Connection& c, const QString& n) { RemoveDocument(c, *t, n); };
    }
    return kinds;
}

} // namespace

const std::vector<DocumentKind>& documentKinds()
{
    static const std::vector<DocumentKind> kinds = build();
    return kinds;
}

} // namespace bench
