/*
 * Defines a small document with its own header, line, split and payment tables, and runs it
 * through the common document code as a type, a test case and a window. Saving posts each line to
 * stock, either whole into the header's warehouse or in parts over several. The parts travel in
 * the line's choices under 分倉 until post writes them to 測試單據分倉, from where reverse takes them back
 * and loadChoices restores them to the model. The invariants recompute stock and payments from the
 * stored rows, so posting and reversing must stay exact opposites.
 */
#include "TestDocument.h"
#include "StockFixture.h"
#include "common/FormInput.h"
#include "common/MessageConvention.h"
#include "common/SheetGrid.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "db/Table.h"
#include "master/StockPosting.h"
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace td {
namespace {

// prepare creates the tables from these same definitions, but only when they are missing, so a
// changed column does not reach a table that already exists.
const db::Table kHeader{"測試單據",
                        {{"單號", db::Kind::Text, 10, db::kRequired},
                         {"日期", db::Kind::Date, 7},
                         {"倉別", db::Kind::Text, 20},
                         {"備註", db::Kind::Text, 50},
                         {"已付金額", db::Kind::Money}},
                        {"單號"}};
const db::Table kLines{"測試單據明細",
                       {{"單號", db::Kind::Text, 10, db::kRequired},
                        {"序", db::Kind::Integer},
                        {"紙品代號", db::Kind::Text, 19},
                        {"數量", db::Kind::Real},
                        {"說明", db::Kind::Text, 20}},
                       {"單號", "序"}};
// Keyed by document, line and warehouse: a line can name each warehouse once in its split.
const db::Table kSplits{"測試單據分倉",
                        {{"單號", db::Kind::Text, 10}, {"序", db::Kind::Integer}, {"倉別", db::Kind::Text, 20}, {"數量", db::Kind::Real}},
                        {"單號", "序", "倉別"}};
const db::Table kPayments{"測試付款",
                          {{"付款單號", db::Kind::Text, 10}, {"單號", db::Kind::Text, 10}, {"金額", db::Kind::Money}},
                          {"付款單號"}};

double paid(db::Connection& c, const QString& number)
{
    // SUM over no rows gives NULL, and the guards below rely on jetVal turning that into 0 for an
    // unpaid document.
    return db::jetVal(c.scalar(S("SELECT SUM(金額) FROM 測試付款 WHERE 單號 = ?"), {number}));
}

// The hooks are const and work only from the connection, the model and the number they are given,
// so the single instance from type() can serve every caller.
class TestDocumentType : public DocumentType {
public:
    TestDocumentType() : DocumentType(kHeader, kLines)
    {
        numberColumn = S("單號");
        dateColumn = S("日期");
        series = kDailySerial;
        // 已付金額 is not among these columns, as pay() keeps it.
        headerColumns = QStringList{S("日期"), S("倉別"), S("備註")};
    }

    void deleteGuard(db::Connection& c, const QString& number) const override
    {
        // Tests the sum and not the number of payments: 100 and -100 together no longer block the
        // deletion.
        if (paid(c, number) != 0) throw RuleViolation(S("此單據已有付款資料, 無法刪除!"));
    }

    // Works from the stored rows, not from a model, because an edit may already have changed the
    // warehouse or the quantities. It must run while the old header, lines and splits are still in
    // the tables.
    void reverse(db::Connection& c, const QString& number) const override
    {
        const QString warehouse = StoredHeader(c, *this, number)->text(S("倉別"));
        for (const db::Row& line : StoredLines(c, *this, number)) {
            const db::Rows parts = c.query(S("SELECT 倉別, 數量 FROM 測試單據分倉 WHERE 單號 = ? AND 序 = ?"),
                                           {number, line.integer(S("序"))});
            // A line without split rows gives its whole quantity back to the header's warehouse.
            // With split rows only the loop below runs, so no quantity is returned twice.
            if (parts.empty()) ReverseStock(c, line.text(S("紙品代號")), warehouse, line.number(S("數量")));
            for (const db::Row& p : parts) ReverseStock(c, line.text(S("紙品代號")), p.text(0), p.number(1));
        }
        // Only after every line has read its parts. Rows left here would collide with those post
        // inserts for the same number and line.
        c.exec(S("DELETE FROM 測試單據分倉 WHERE 單號 = ?"), {number});
    }

    void check(db::Connection& c, const DocumentModel& doc, const QString&) const override
    {
        if (c.query(S("SELECT 代號 FROM 片語資料 WHERE 類別 = '03-倉別' AND 內容 = ?"), {doc.text(S("倉別"))}).empty())
            throw RuleViolation(S("「倉別」輸入錯誤!"), S("警告"), RuleViolation::Icon::Exclamation);
        // Only an edited document has a stored number to look payments up by.
        if (!doc.isNew() && paid(c, doc.storedNumber()) != 0) throw RuleViolation(S("此單據已有付款資料, 不可修改!"));
        for (const DocumentLine& l : doc.lines()) {
            const QVariantList parts = l.choices.value(S("分倉")).toList();
            if (parts.isEmpty()) continue;
            double sum = 0;
            for (const QVariant& p : parts) sum += p.toMap().value(S("數量")).toDouble();
            // Compared with a tolerance because the parts are added in binary: 0.1 + 0.2 gives
            // 0.30000000000000004, which must still match a line of 0.3.
            if (std::fabs(sum - l.amount(S("數量"))) > 1e-9) throw RuleViolation(S("分倉數量合計與明細數量不符!"));
        }
    }

    void loadChoices(db::Connection& c, DocumentModel& doc, const QString& number) const override
    {
        // Collected per line first, since a line's choice is set as one whole list.
        std::map<int, std::vector<std::pair<QString, double>>> parts;
        for (const db::Row& r : c.query(S("SELECT 序, 倉別, 數量 FROM 測試單據分倉 WHERE 單號 = ? ORDER BY 序, 倉別"),
                                        {number}))
            parts[int(r.number(0))].emplace_back(r.text(1), r.number(2));
        // Split rows whose line is not in the model are skipped. The td:: is needed because the
        // loop variable split hides the function of that name.
        for (const auto& [line, split] : parts)
            if (DocumentLine* l = doc.line(line)) l->choices[S("分倉")] = td::split(split);
    }

    void post(db::Connection& c, const DocumentModel& doc, const QString& number) const override
    {
        for (const DocumentLine& l : doc.lines()) {
            const QVariantList parts = l.choices.value(S("分倉")).toList();
            // An unsplit line moves its full quantity in the header's warehouse; for a split line
            // the header's warehouse is not used at all.
            if (parts.isEmpty()) PostStock(c, l.text(S("紙品代號")), doc.text(S("倉別")), l.amount(S("數量")));
            for (const QVariant& v : parts) {
                const QVariantMap p = v.toMap();
                // Each part is both moved and recorded. A line of 3 split as A 1 and B 2 makes two
                // movements and two rows, and reverse later depends on those rows to undo the same
                // amounts.
                PostStock(c, l.text(S("紙品代號")), p.value(S("倉別")).toString(), p.value(S("數量")).toDouble());
                c.exec(S("INSERT INTO 測試單據分倉 (單號, 序, 倉別, 數量) VALUES (?, ?, ?, ?)"),
                       {number, l.number, p.value(S("倉別")).toString(), p.value(S("數量")).toDouble()});
            }
        }
    }
};

// Returns an empty string when every header agrees with its payments, otherwise one entry per
// differing document with both amounts.
QString paidMatchesPayments(db::Connection& c)
{
    QStringList broken;
    for (const db::Row& r : c.query(S("SELECT 單號, 已付金額, (SELECT SUM(金額) FROM 測試付款 p WHERE p.單號 = h.單號) "
                                      "FROM 測試單據 h")))
        if (std::fabs(r.number(1) - r.number(2)) > 1e-6)
            broken << S("%1: %2 / %3").arg(r.text(0), NumberToText(r.number(1)), NumberToText(r.number(2)));
    return broken.join(S("; "));
}

} // namespace

void prepare(db::Connection& c)
{
    for (const db::Table* t : {&kHeader, &kLines, &kSplits, &kPayments})
        if (!c.hasTable(t->qname()))
            for (const QString& stmt : db::tableDdl(*t, c.engine())) c.execScript(stmt);
    // Unlike the tables, the products and warehouses are inserted on every call without looking
    // for existing ones.
    for (const char* p : {"P01", "P02", "P03"}) st::addProduct(c, S(p));
    st::addWarehouse(c, S("03-001"), S("A"));
    st::addWarehouse(c, S("03-002"), S("B"));
}

const DocumentType& type()
{
    // Created on the first call and kept until the program ends, so the address in documentCase
    // and the reference held by a window stay valid.
    static const TestDocumentType t;
    return t;
}

// Fixes the shape that check and post read back: a list of maps with the keys 倉別 and 數量.
QVariant split(const std::vector<std::pair<QString, double>>& parts)
{
    QVariantList out;
    for (const auto& [warehouse, quantity] : parts) out << QVariantMap{{S("倉別"), warehouse}, {S("數量"), quantity}};
    return out;
}

DocumentModel newDocument(const std::vector<std::pair<QString, double>>& lines, const QString& warehouse)
{
    DocumentModel d;
    d.header[S("日期")] = S("1131201");
    d.header[S("倉別")] = warehouse;
    d.header[S("備註")] = S("測試");
    for (const auto& [product, quantity] : lines) d.addLine({{S("紙品代號"), product}, {S("數量"), quantity}});
    return d;
}

void pay(db::Connection& c, const QString& number, double amount)
{
    const int n = c.scalar(S("SELECT COUNT(*) FROM 測試付款")).toInt() + 1;
    // The payment goes in first so that paid() in the next statement already counts it: after 100,
    // a payment of 50 writes 150.
    c.exec(S("INSERT INTO 測試付款 (付款單號, 單號, 金額) VALUES (?, ?, ?)"), {S("PAY%1").arg(n), number, amount});
    c.exec(S("UPDATE 測試單據 SET 已付金額 = ? WHERE 單號 = ?"), {paid(c, number), number});
}

QString movementsSql()
{
    // The first half lists unsplit lines under the header's warehouse, the second the split parts
    // under their own. Without NOT EXISTS a line of 3 split as 1 and 2 would count as 6. UNION ALL
    // is needed because two equal movements are both real, and UNION would merge them.
    return S("SELECT l.紙品代號, h.倉別, l.數量 FROM 測試單據 h JOIN 測試單據明細 l ON l.單號 = h.單號 "
             "WHERE NOT EXISTS (SELECT 1 FROM 測試單據分倉 s WHERE s.單號 = l.單號 AND s.序 = l.序) "
             "UNION ALL SELECT l.紙品代號, s.倉別, s.數量 FROM 測試單據分倉 s "
             "JOIN 測試單據明細 l ON l.單號 = s.單號 AND l.序 = s.序");
}

test::DocumentCase documentCase()
{
    test::DocumentCase k;
    k.type = &type();
    k.prepare = prepare;
    k.newDocument = [](int i) {
        // The first line varies with i: 1.25 for 0, 2.5 for 1, 3.75 for 2. Documents with an even
        // i also split their second line, and 1 + 2 matches its quantity of 3 as check demands.
        DocumentModel d = newDocument({{S("P01"), 1.25 * (i + 1)}, {S("P02"), 3}});
        if (i % 2 == 0) d.line(2)->choices[S("分倉")] = split({{S("A"), 1}, {S("B"), 2}});
        return d;
    };
    k.edit = [](DocumentModel& d) {
        // Into the other warehouse: the reversal must take the stored warehouse, not this one.
        d.header[S("倉別")] = S("B");
        d.header[S("備註")] = S("改過");
        // The first line has no split, so its quantity can change alone, from 1.25 to 3.75 for i =
        // 0, without failing the sum check.
        d.line(d.lines().front().number)->values[S("數量")] = d.lines().front().amount(S("數量")) + 2.5;
        // Drops the P02 line, which for an even i takes its split along, so the old parts must be
        // reversed from the stored rows.
        d.removeLine(d.lines().back().number);
        // The new line's split sends it to A although the header now says B.
        d.addLine({{S("紙品代號"), S("P03")}, {S("數量"), 4}}).choices[S("分倉")] = split({{S("A"), 4}});
    };
    k.balances = test::StockBalances;
    k.invariants = {[](db::Connection& c) { return test::StockMatchesMovements(c, movementsSql()); }, paidMatchesPayments};
    return k;
}

} // namespace td

// ---- the window -------------------------------------------------------------------------------------

frm測試單據::frm測試單據() : DocumentForm(td::type())
{
    setObjectName(S("frm測試單據"));
    setWindowTitle(S("測試單據"));
    auto* fields = new QWidget(recordPage());
    auto* form = new QFormLayout(fields);
    auto* number = new QLineEdit(recordPage());
    number->setObjectName(S("txt單號"));
    number->setMaxLength(10);
    auto* date = new QLineEdit(recordPage());
    date->setObjectName(S("txt日期"));
    auto* warehouse = new QComboBox(recordPage());
    warehouse->setObjectName(S("cbo倉別"));
    warehouse->setEditable(true);
    warehouse->addItems({S("A"), S("B")});
    SetControlTag(warehouse, kTagKeep);
    auto* remark = new QLineEdit(recordPage());
    remark->setObjectName(S("txt備註"));
    remark->setMaxLength(50);
    form->addRow(S("單　　號:"), number);
    form->addRow(S("日　　期:"), date);
    form->addRow(S("倉　　別:"), warehouse);
    form->addRow(S("備　　註:"), remark);
    auto* page = new QVBoxLayout(recordPage());
    page->addWidget(fields);
    page->addWidget(lineGrid(), 1);
    auto* remove = new QPushButton(S("明細刪除"), recordPage());
    remove->setObjectName(S("cmd刪除"));
    m_split = new QPushButton(S("分倉"), recordPage());
    m_split->setObjectName(S("cmd分倉"));
    page->addWidget(remove);
    page->addWidget(m_split);

    // These calls hand the finished boxes to the form, which links each to its column; 倉別 and 備註
    // must be spelled as in headerColumns.
    setNumberBox(number);
    setDateBox(date);
    addHeaderField(S("倉別"), warehouse);
    addHeaderField(S("備註"), remark);
    setLastHeaderField(remark);
    setLineColumns({{S("紙品代號"), S("紙品代號")}, {S("數量"), S("數量")}, {S("說明"), S("說明")}});
    setDeleteLineButton(remove);
    addQueryOption(S("單號"), "單號", 10);
    QObject::connect(m_split, &QPushButton::clicked, this, [this] { chooseSplit(); });
}

void frm測試單據::BuildQuerySql()
{
    // The widths match the selected columns one by one. The number is selected a second time as
    // H單號 with width 0, so it is there without being shown.
    SetContainsQuery(S("SELECT 單號, 日期, 倉別, 備註, 單號 AS \"H單號\" FROM 測試單據"), S("單號"), queryCondition(),
                     S("單號 DESC"), {1400, 1000, 1000, 3000, 0});
}

// The split of the active line over warehouses, typed as "A:1,B:2"; it stays in the model until
// the save writes it.
void frm測試單據::chooseSplit()
{
    // 0 means that the active row has no line in the model, so there is nothing to split.
    const int line = lineNumberAt(lineGrid()->activeRow());
    if (line == 0) return;
    QString text;
    if (!msg::input(S("倉別:數量, ..."), S("分倉"), {}, text, this)) return;
    std::vector<std::pair<QString, double>> parts;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList wq = part.split(QLatin1Char(':'));
        // A part without exactly one colon is dropped: "A:1,B" keeps only A 1, and check then
        // refuses a line of 3 on saving.
        if (wq.size() == 2) parts.emplace_back(wq[0].trimmed(), db::jetVal(wq[1]));
    }
    // Replaces any earlier split. Confirming an empty text stores an empty list, which check and
    // post treat as an unsplit line.
    model().line(line)->choices[S("分倉")] = td::split(parts);
}
