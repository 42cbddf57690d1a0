#include "stock/ConsignmentDocuments.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "db/Batch.h"
#include "db/Table.h"
#include "stock/DispatchTrips.h"
#include <cmath>
#include <map>

namespace {

constexpr double kBalanceSlack = 0.0005;

// What a document does to one balance: its customer, item and signed quantity.
struct Movement {
    QString customer, customerName, product;
    double quantity = 0;
};

double movementSign(ConsignmentDirection d) { return d == ConsignmentDirection::Intake ? 1.0 : -1.0; }

Movement movementOf(ConsignmentDirection d, const QString& customer, const QString& name, const QString& product,
                    const QVariant& reams, const QVariant& sheets, const QString& unit)
{
    return {customer.trimmed(), name.trimmed(), product.trimmed(),
            movementSign(d) * ConsignmentQuantity(db::jetVal(reams), db::jetVal(sheets), unit)};
}

// The stored document with its item's unit (寄庫庫存資料; missing: 紙品資料's, as ConsignmentItemUnit).
db::Command storedRead(const ConsignmentDocumentType& t, const QString& number)
{
    return {Utf8("SELECT d.客戶代號, d.客戶簡稱, d.紙品代號, d.令, d.張, i.紙品代號, i.計價單位 FROM %1 d "
               "LEFT JOIN 寄庫庫存資料 i ON i.紙品代號 = d.紙品代號 WHERE d.單號 = ?")
                .arg(t.headerTable.qname()),
            {number}};
}

Movement storedMovementAsRead(db::Connection& c, const ConsignmentDocumentType& t, const db::Rows& stored)
{
    if (stored.empty()) return {};
    const db::Row& r = stored.front();
    const QString unit = r.isNull(5) ? ConsignmentItemUnit(c, r.text(2), false) : r.text(6).trimmed();
    return movementOf(t.direction, r.text(0), r.text(1), r.text(2), r[3], r[4], unit);
}

Movement storedMovement(db::Connection& c, const ConsignmentDocumentType& t, const QString& number)
{
    const db::Command read = storedRead(t, number);
    return storedMovementAsRead(c, t, c.query(read.sql, read.params));
}

std::optional<double> balanceOf(const db::Rows& r)
{
    if (r.empty()) return std::nullopt;
    return r.front().number(0);
}

// The item's name and pricing unit.
db::Command itemRead(const QString& product)
{
    return {Utf8("SELECT 紙品名稱, 計價單位 FROM 寄庫庫存資料 WHERE 紙品代號 = ?"), {product.trimmed()}};
}

void refuseShortBalance(const char* operation)
{
    throw RuleViolation(Utf8("庫存不足,無法%1!").arg(Utf8(operation)), Utf8("警告"), RuleViolation::Icon::Exclamation);
}

} // namespace

ConsignmentDocumentType::ConsignmentDocumentType(ConsignmentDirection d)
    : DocumentType(db::table(kConsignmentDocuments(ConsignmentDocumentTable(d))), db::table(kConsignmentDocuments(ConsignmentDocumentTable(d)))),
      direction(d)
{
    numberColumn = Utf8("單號");
    dateColumn = Utf8("日期");
    series = kMonthlySerial;
    const bool in = d == ConsignmentDirection::Intake;
    dateMessage = in ? Utf8("「入庫日期」日期輸入錯誤!") : Utf8("「出庫日期」日期輸入錯誤!");
    numberedByDayOfSave = true;
    dateTitle = Utf8("錯誤");
    headerColumns = {Utf8("日期"), Utf8("客戶代號"), Utf8("客戶簡稱"), Utf8("紙品代號"), Utf8("紙品名稱"), Utf8("令"), Utf8("張"), Utf8("備註")};
    if (!in) headerColumns << Utf8("廠商代號") << Utf8("廠商簡稱") << Utf8("送貨地址") << Utf8("送貨電話");
}

void ConsignmentDocumentType::deleteGuard(db::Connection& c, const QString& number) const
{
    if (direction == ConsignmentDirection::Withdrawal) RefuseDeletingDispatched(c, DispatchedDocument::ConsignmentOutbound, number);
}

void ConsignmentDocumentType::reverse(db::Connection& c, const QString& number) const
{
    const Movement m = storedMovement(c, *this, number);
    PostConsignment(c, m.customer, m.customerName, m.product, -m.quantity);
}

QString ConsignmentDocumentType::newNumber(db::Connection& c, const DocumentModel& doc, SaveReads& reads) const
{
    // The series' read, with the item and the balance.
    const QString date = numberDate(doc);
    const QString table = headerTable.qname();
    const NumberSeries ofDate = numberSeries();
    const std::optional<db::Command> serial = SerialNumberRead(c, table, numberColumn, ofDate, date, kind);
    if (!serial) return NextSerialNumber(c, table, numberColumn, ofDate, date, kind);
    const QString product = doc.text(Utf8("紙品代號"));
    std::vector<db::Rows> got = c.queryAll({*serial, itemRead(product), ConsignmentBalanceRead(doc.text(Utf8("客戶代號")), product)});
    reads.rows = {std::move(got[1]), std::move(got[2])};
    if (const std::optional<QString> number = SerialNumberFrom(got[0], table, numberColumn, ofDate, date, kind)) return *number;
    return NextSerialNumber(c, table, numberColumn, ofDate, date, kind);
}

void ConsignmentDocumentType::check(db::Connection& c, const DocumentModel& doc, const QString& number, SaveReads& reads) const
{
    const QString product = doc.text(Utf8("紙品代號")), name = doc.text(Utf8("紙品名稱")), customer = doc.text(Utf8("客戶代號"));
    // Read at once unless read with the number: the item, the customer's balance of it and, for a
    // number typed, the document that may hold it already.
    std::vector<db::Rows> got;
    if (reads.rows.size() == 2 && doc.isNew()) {
        got = reads.rows;
    } else {
        std::vector<db::Command> commands{itemRead(product), ConsignmentBalanceRead(customer, product)};
        const bool typed = !doc.text(numberColumn).isEmpty() && number != doc.storedNumber();
        if (typed) commands.push_back({Utf8("SELECT 1 FROM %1 WHERE 單號 = ?").arg(headerTable.qname()), {number}});
        got = c.queryAll(commands);
        // Under the operation's title (儲存錯誤, 更新錯誤), as a duplicate key is reported.
        if (typed && !got.back().empty())
            throw RuleViolation(direction == ConsignmentDirection::Intake ? Utf8("入庫單號重複!") : Utf8("出庫單號重複!"));
        reads.rows = {got[0], got[1]};
    }
    // A sales line is served by one document: another saved for it since this one was started refuses it.
    const QString salesNumber = doc.text(Utf8("銷貨單號"));
    const int line = int(doc.amount(Utf8("銷貨序")));
    if (doc.isNew() && !salesNumber.isEmpty() && line > 0) {
        const QString served = ConsignmentDocumentOfSalesLine(c, direction, salesNumber, line);
        if (!served.isEmpty())
            throw RuleViolation(Utf8("銷貨單號「%1」第 %2 序已有%3單「%4」, 無法儲存!")
                                    .arg(salesNumber)
                                    .arg(line)
                                    .arg(direction == ConsignmentDirection::Intake ? Utf8("寄庫入庫") : Utf8("寄庫出庫"), served),
                                Utf8("警告"), RuleViolation::Icon::Exclamation);
    }
    const db::Rows& item = got[0];
    if (item.empty() || item.front().isNull(0) || item.front().text(0) != name)
        throw RuleViolation(Utf8("寄庫庫存中無符合的資料, 請先新增寄庫資料!"), Utf8("警告"), RuleViolation::Icon::Exclamation);
    const Movement now = movementOf(direction, customer, doc.text(Utf8("客戶簡稱")), product, doc.header.value(Utf8("令")),
                                    doc.header.value(Utf8("張")), item.front().text(1).trimmed());
    // Only a new withdrawal is checked against the balance; an edit is posted whatever it leaves.
    if (!doc.isNew() || direction != ConsignmentDirection::Withdrawal) return;
    const std::optional<double> held = balanceOf(got[1]);
    if (!held || *held + now.quantity < -kBalanceSlack) refuseShortBalance("儲存");
}

void ConsignmentDocumentType::post(db::Connection& c, const DocumentModel& doc, const QString& number, const SaveReads& reads) const
{
    // The item's unit and the balance as the check read them (nothing between wrote either), else
    // read at once; the writes go with the commit.
    const QString product = doc.text(Utf8("紙品代號")), customer = doc.text(Utf8("客戶代號"));
    const std::vector<db::Rows> got =
        reads.rows.size() == 2 ? reads.rows : c.queryAll({itemRead(product), ConsignmentBalanceRead(customer, product)});
    const QString unit = got[0].empty() ? ConsignmentItemUnit(c, product, false) : got[0].front().text(1).trimmed();
    const Movement m = movementOf(direction, customer, doc.text(Utf8("客戶簡稱")), product, doc.header.value(Utf8("令")),
                                  doc.header.value(Utf8("張")), unit);
    PostConsignmentAsRead(c, got[1], m.customer, m.customerName, m.product, m.quantity);
    if (!doc.isNew()) {
        // A renumbered outbound document keeps its place on the dispatch trips that carry it.
        if (direction == ConsignmentDirection::Withdrawal && number != doc.storedNumber())
            db::execLater(c, {{Utf8("UPDATE 運送明細 SET 銷貨單號 = ? WHERE 銷貨單號 = ? AND %1").arg(ConsignedDispatchLine()),
                               {number, doc.storedNumber()}}});
        return;
    }
    const QString table = ConsignmentDocumentTable(direction);
    // A line handed over before it was saved (序 0) is no line of the sale: the document stands alone,
    // or the sale's next save would take it for one of a removed line.
    const qlonglong handedLine = qlonglong(doc.amount(Utf8("銷貨序")));
    const QString salesNumber = handedLine > 0 ? doc.text(Utf8("銷貨單號")) : QString();
    const qlonglong salesLine = salesNumber.isEmpty() ? 0 : handedLine;
    if (direction == ConsignmentDirection::Withdrawal)
        db::execLater(c, {{Utf8("UPDATE %1 SET 銷貨單號 = ?, 銷貨序 = ?, 運送 = 'N' WHERE 單號 = ?").arg(kConsignmentDocuments(table)),
                           {salesNumber, salesLine, number}}});
    else
        db::execLater(c, {{Utf8("UPDATE %1 SET 銷貨單號 = ?, 銷貨序 = ? WHERE 單號 = ?").arg(kConsignmentDocuments(table)), {salesNumber, salesLine, number}}});
}

const ConsignmentDocumentType& ConsignmentDocument(ConsignmentDirection direction)
{
    static const ConsignmentDocumentType intake(ConsignmentDirection::Intake), outbound(ConsignmentDirection::Withdrawal);
    return direction == ConsignmentDirection::Intake ? intake : outbound;
}

QString ConsignmentDocumentOfSalesLine(db::Connection& c, ConsignmentDirection direction, const QString& salesNumber, int line)
{
    // Converted data may hold two documents of a line: the first by number.
    const db::Rows r = c.query(Utf8("SELECT 單號 FROM %1 WHERE %2 AND 銷貨序 = ? ORDER BY 單號 LIMIT 1").arg(ConsignmentDocumentTable(direction), ConsignmentOfSale()),
                               {salesNumber.trimmed(), salesNumber.trimmed(), line});
    return r.empty() ? QString() : r.front().text(0).trimmed();
}
