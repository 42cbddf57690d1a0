// Random sequences of saves, edits and deletes of every document that moves stock or consigned
// stock (sales and returns, consignment through sales, consignment documents, purchases, returns
// and deposits, put-away over warehouses, adjustments, transfers, peer lending, borrowing and their
// returns), on a few products, warehouses and parties. After each step the kept figures equal a
// recount done here from the documents: stock per warehouse and each product's total, the stock
// logs of sales and purchases against their lines, the consignment balances against their
// documents; now and then the program's own recounts and the other kept figures are checked too.
// Fixed seeds: a failure names its seed and step, and the steps up to it replay alike.
#include "DbFixture.h"
#include "StockFormTest.h"
#include "stock/frm入庫調整作業.h"
#include "DocumentTemplates.h"
#include "Invariants.h"
#include "StockChecks.h"
#include "StockRecount.h"
#include "TestText.h"
#include "common/core/RuleViolation.h"
#include "common/core/globals.h"
#include "master/PaperUnits.h"
#include "purchasing/PurchaseDocument.h"
#include "purchasing/PutAway.h"
#include "sales/SalesDocument.h"
#include "stock/ConsignmentDocuments.h"
#include "stock/ConsignmentPosting.h"
#include "stock/PeerLending.h"
#include "stock/StockAdjustment.h"
#include "stock/WarehouseTransfer.h"
#include <cmath>
#include <random>

namespace {
namespace stockseq {

using namespace recount;

// Runs parallel to kUnits: unitOf and the fixture's SetUp pair the two by index, so P01 is counted
// in 令, P02 in 磅 and P03 in 張. A change to one array needs the same change in the other, and in
// the loops that count to 3.
const char* const kProducts[] = {"P01", "P02", "P03"};
const char* const kUnits[] = {"令", "磅", "張"};
const char* const kWarehouses[] = {"A", "B"};
const char* const kCustomers[] = {"C01", "C02"};
const char* const kVendors[] = {"V01", "V02"};

// change() and save() branch on the kind, which is coarser than the document type: Consignment
// stands for both directions and Peer for four borrowing and lending types. Stored::type tells
// those apart.
enum class Kind { Sale, Purchase, Consignment, AdjustIn, AdjustOut, Transfer, Peer };

// type is not owned; it points at the object the type's accessor returns by reference, which has
// to outlive the sequence. number is what later steps load by, so an edit writes back the number
// its save returned.
struct Stored {
    Kind kind;
    const DocumentType* type;
    QString number;
};

// Answers from the arrays, not from 紙品資料, so the table must hold the same units. A product outside
// kProducts gives an empty string.
QString unitOf(const QString& product)
{
    for (int i = 0; i < 3; ++i)
        if (product == S(kProducts[i])) return S(kUnits[i]);
    return {};
}

// ---- the sequence ---------------------------------------------------------------------------------

class Sequence {
public:
    // The sequence's random choices all come from this one generator. A pick added, dropped or
    // moved shifts the choices after it, and a seed then stands for a different run.
    Sequence(db::Connection& c, unsigned seed) : c(c), rng(seed) {}

    // One step; a text saying what it did, for the trace of a failure.
    QString step()
    {
        // Out of 100: 0 to 44 create, 45 to 79 edit, 80 to 92 delete, 93 to 99 put away. With
        // nothing stored the step creates, whatever the roll, because edit and remove pick from
        // stored and pick(0) would divide by zero.
        const int roll = pick(100);
        if (stored.empty() || roll < 45) return create();
        if (roll < 80) return edit();
        if (roll < 93) return remove();
        return putAway();
    }

    // A document saved elsewhere (by a window), edited and deleted by later steps.
    void adopt(Kind kind, const DocumentType& type, const QString& number) { stored.push_back({kind, &type, number}); }

private:
    // Gives 0 to n - 1; n must be above zero. The C++ standard fixes the output of mt19937 but not
    // how its distributions map it, so the plain remainder gives the same numbers with any
    // standard library.
    int pick(int n) { return int(rng() % unsigned(n)); }
    template <class T, size_t N> QString any(T (&a)[N]) { return S(a[pick(int(N))]); }
    // Days 01 to 20 of the month 11312, padded to two digits: a pick of 4 gives 1131205. The month
    // is the one newSale and newPurchase write into 請款年月 and 付款年月.
    QString day() { return S("11312%1").arg(1 + pick(20), 2, 10, QLatin1Char('0')); }
    double reams() { return 1 + pick(8) + (pick(3) == 0 ? 0.5 : 0); }

    // A sales or purchase line of `product`: 令數 in the product's stock unit, as the windows give it.
    DocumentValues tradeLine(const QString& product)
    {
        // A product counted in sheets is entered in sheets.
        const bool bySheet = unitOf(product) == S("張");
        // A P03 line has 0 reams and 250 to 2000 sheets in steps of 250. The other products get 1
        // to 6 reams, with 250 loose sheets added one time in three.
        const double r = bySheet ? 0 : 1 + pick(6), sheets = bySheet ? 250.0 * (1 + pick(8)) : pick(3) == 0 ? 250 : 0;
        return {{S("紙品代號"), product}, {S("紙品名稱"), S("紙")}, {S("紙品代號1"), product}, {S("紙品名稱1"), S("紙")},
                {S("單位"), S("令")}, {S("計價單位"), unitOf(product) == S("磅") ? S("令") : unitOf(product)},
                {S("令"), r}, {S("張"), sheets}, {S("令數"), ReamCount(r, sheets, unitOf(product))}, {S("單價"), 100.0}};
    }
    // The three quantities have to change together, since the recount compares 令數 with the logs.
    // The unit is looked up from 紙品代號1, so a new product must be on the line before this is
    // called.
    void setTradeQuantity(DocumentLine& l, double r, double sheets)
    {
        l.values[S("令")] = r;
        l.values[S("張")] = sheets;
        l.values[S("令數")] = ReamCount(r, sheets, unitOf(l.text(S("紙品代號1"))));
    }
    void splitLine(DocumentLine& l)
    {
        // Reads 令數, so that must be final first. The second part is the remainder, which makes the
        // two add up to the line: 5 gives 2 and 3, 5.5 gives 2 and 3.5. Below 2 the first part
        // would be 0, and no split is set.
        const double whole = l.amount(S("令數")), first = std::floor(whole / 2);
        if (first <= 0) return;
        l.choices[kSplitChoice] = QVariantList{QVariantMap{{S("倉別"), S("A")}, {S("數量"), first}},
                                               QVariantMap{{S("倉別"), S("B")}, {S("數量"), whole - first}}};
    }

    DocumentModel newSale()
    {
        // A repeated entry weights the draw: 銷貨 comes up two times in five, the others once each.
        // For 寄入 and 寄出 the recount expects no deduction rows but exactly one matching consignment
        // document per line.
        static const char* const kinds[] = {"銷貨", "銷貨", "銷退", "寄入", "寄出"};
        DocumentModel d;
        d.header[S("銷貨日期")] = day();
        d.header[S("請款年月")] = S("11312");
        d.header[S("單別")] = any(kinds);
        d.header[S("客戶代號")] = any(kCustomers);
        d.header[S("倉別")] = any(kWarehouses);
        d.header[S("不批價")] = 0;
        d.header[S("回簽")] = S("0");
        for (int n = 1 + pick(2); n > 0; --n) {
            DocumentLine& l = d.addLine(tradeLine(any(kProducts)));
            // Splits and extra consignment choices go only on the two kinds whose lines have
            // deduction rows. The kind is drawn once for the header, so both lines of a sale
            // follow the same rule.
            if (d.text(S("單別")) == S("銷貨") || d.text(S("單別")) == S("銷退")) {
                if (pick(4) == 0) splitLine(l);
                // Now and then the line moves consigned stock too.
                if (pick(6) == 0) l.choices[pick(2) ? kConsignInChoice : kConsignOutChoice] = true;
            }
        }
        return d;
    }
    DocumentModel newPurchase()
    {
        static const char* const kinds[] = {"進貨", "進貨", "退貨", "寄存"};
        DocumentModel d;
        d.header[S("進貨日期")] = day();
        d.header[S("付款年月")] = S("11312");
        d.header[S("單別")] = any(kinds);
        // Drawn once and kept, so that code and short name belong to the same party; the names
        // repeat those the tests insert into 廠商資料.
        const QString vendor = any(kVendors);
        d.header[S("廠商代號")] = vendor;
        d.header[S("廠商簡稱")] = vendor == S("V01") ? S("甲紙廠") : S("乙紙業");
        d.header[S("倉別")] = any(kWarehouses);
        for (int n = 1 + pick(2); n > 0; --n) {
            DocumentValues v = tradeLine(any(kProducts));
            v[S("單位1")] = S("令");
            v[S("批價")] = S("N");
            v[S("入清")] = S("N");
            d.addLine(v);
        }
        return d;
    }
    // A consignment document holds its single item in the header and has no lines, which is why
    // change() treats it apart. Intakes run to 8 reams and withdrawals to 3.
    DocumentModel newConsignment(ConsignmentDirection dir)
    {
        DocumentModel d;
        d.header[S("日期")] = day();
        const QString customer = any(kCustomers);
        d.header[S("客戶代號")] = customer;
        d.header[S("客戶簡稱")] = customer == S("C01") ? S("甲紙行") : S("乙印刷");
        const QString product = any(kProducts);
        d.header[S("紙品代號")] = product;
        d.header[S("紙品名稱")] = S("紙");
        d.header[S("令")] = double(1 + pick(dir == ConsignmentDirection::Intake ? 8 : 3));
        d.header[S("張")] = pick(3) == 0 ? 100.0 : 0.0;
        d.header[S("備註")] = S("寄庫");
        return d;
    }
    DocumentModel newAdjustment(AdjustmentKind k)
    {
        DocumentModel d;
        // The date column's name and the 單別 are taken from AdjustmentNamesOf, so one function
        // serves both directions; kinds must not be empty.
        d.header[AdjustmentNamesOf(k).date] = day();
        d.header[S("倉別")] = any(kWarehouses);
        d.header[S("單別")] = AdjustmentNamesOf(k).kinds.front();
        d.header[S("備註")] = S("調整");
        for (int n = 1 + pick(2); n > 0; --n) d.addLine({{S("紙品代號"), any(kProducts)}, {S("數量"), reams()}, {S("單位"), S("令")}});
        return d;
    }
    DocumentModel newTransfer()
    {
        DocumentModel d;
        d.header[S("日期")] = day();
        d.header[S("備註")] = S("調撥");
        for (int n = 1 + pick(2); n > 0; --n) {
            // One draw sets both warehouses, so a line never moves stock from a warehouse to
            // itself. The recount takes 令數 off 撥出倉別 and adds the same figure to 撥入倉別.
            const bool ab = pick(2) == 0;
            const QString product = any(kProducts);
            const bool bySheet = unitOf(product) == S("張");
            const double r = bySheet ? 0 : 1 + pick(4), sheets = bySheet ? 500.0 * (1 + pick(4)) : 0;
            d.addLine({{S("紙品代號"), product}, {S("令"), r}, {S("張"), sheets}, {S("單位"), S("令")}, {S("撥出倉別"), ab ? S("A") : S("B")},
                       {S("撥入倉別"), ab ? S("B") : S("A")}, {S("令數"), ReamCount(r, sheets, unitOf(product))}});
        }
        return d;
    }
    DocumentModel newPeer()
    {
        DocumentModel d;
        d.header[S("日期")] = day();
        d.header[S("備註")] = S("同業");
        for (int n = 1 + pick(2); n > 0; --n) {
            // Unlike trade and transfer lines, 令數 is worked out here without the product's unit.
            // The recount allows for the unit itself, passing 令, 張, 令數 and 計價單位 to
            // PeerLineStockQuantity.
            const double r = 1 + pick(4), sheets = pick(3) == 0 ? 250 : 0;
            d.addLine({{S("紙品代號"), any(kProducts)}, {S("令"), r}, {S("張"), sheets}, {S("同業代號"), S("V03")}, {S("同業名稱"), S("丙同業")},
                       {S("倉別"), any(kWarehouses)}, {S("令數"), ReamCount(r, sheets)}, {S("時間"), S("10:00:00")}, {S("備註"), QString()}});
        }
        return d;
    }

    // Saves `d` as the windows do; the number, or "" when the save was refused (figures unchanged).
    QString save(const DocumentType& type, Kind kind, const DocumentModel& d, QString& what)
    {
        const QString before = keptFigures(c);
        try {
            QString number;
            // The item's unit and the document share one transaction, and commit is reached only
            // when both calls succeed. A throw from either leaves the block before it.
            if (kind == Kind::Consignment) {
                db::Transaction tx(c);
                ConsignmentItemUnit(c, d.text(S("紙品代號")), true);
                number = SaveDocument(c, type, d);
                tx.commit();
            } else
                number = SaveDocument(c, type, d);
            return number;
        } catch (const std::exception& e) {
            // A refusal is a valid outcome as long as the kept figures stay as they were. EXPECT
            // is used because googletest's ASSERT macros need a function returning void; the
            // sequence goes on after a failure here.
            what += S(" refused: ") + QString::fromUtf8(e.what()).left(60);
            EXPECT_EQ(keptFigures(c), before) << what.toStdString();
            return {};
        }
    }

    QString create()
    {
        static const PeerKind* const peers[] = {&PeerBorrowing(), &PeerBorrowingReturn(), &PeerLending(), &PeerLendingReturn()};
        Kind kind;
        const DocumentType* type;
        DocumentModel d;
        // Sales, purchases and peer documents each get two draws in ten, the other four cases one
        // each. The peer case is the default, covering 8 and 9.
        switch (pick(10)) {
        case 0: case 1: kind = Kind::Sale; type = &SalesDocument(); d = newSale(); break;
        case 2: case 3: kind = Kind::Purchase; type = &PurchaseDocument(); d = newPurchase(); break;
        case 4: {
            const auto dir = pick(2) ? ConsignmentDirection::Intake : ConsignmentDirection::Withdrawal;
            kind = Kind::Consignment; type = &ConsignmentDocument(dir); d = newConsignment(dir); break;
        }
        case 5: kind = Kind::AdjustIn; type = &AdjustmentDocument(AdjustmentKind::In); d = newAdjustment(AdjustmentKind::In); break;
        case 6: kind = Kind::AdjustOut; type = &AdjustmentDocument(AdjustmentKind::Out); d = newAdjustment(AdjustmentKind::Out); break;
        case 7: kind = Kind::Transfer; type = &TransferDocument(); d = newTransfer(); break;
        default: kind = Kind::Peer; type = &PeerType(*peers[pick(4)]); d = newPeer(); break;
        }
        // Described before the save, so the trace shows what was tried even when it is refused.
        // Only a saved document enters stored.
        QString what = S("new %1 %2").arg(QString::fromUtf8(type->headerTable.name), describeDocument(d));
        const QString number = save(*type, kind, d, what);
        if (!number.isEmpty()) {
            stored.push_back({kind, type, number});
            what += S(" -> ") + number;
        }
        return what;
    }

    // One column list serves all document types; columns a document lacks are skipped. A
    // withdrawal of 3 reams and 100 sheets of P02 for C01 reads "C01 P02 3 100", and an adjustment
    // line of 4.5 reads "[P01 4.5]".
    QString describeDocument(const DocumentModel& d)
    {
        QStringList parts;
        for (const char* col : {"單別", "倉別", "客戶代號", "紙品代號", "令", "張"})
            if (d.header.contains(S(col))) parts << d.header.value(S(col)).toString();
        for (const DocumentLine& l : d.lines()) {
            QStringList cells;
            for (const char* col : {"紙品代號", "倉別", "撥出倉別", "撥入倉別", "令", "張", "令數", "數量"})
                if (l.values.contains(S(col))) cells << l.values.value(S(col)).toString();
            if (l.choices.contains(kSplitChoice)) cells << S("split");
            parts << S("[") + cells.join(S(" ")) + S("]");
        }
        return parts.join(S(" "));
    }

    // A user's change of a stored document: a line's product, warehouse, quantity or unit, the
    // document's warehouse or date, a line added or removed.
    void change(Stored& s, DocumentModel& d, QString& what)
    {
        const QString dateColumn = s.type->dateColumn;
        // Null for a document without lines, which also keeps pick from getting 0. The line is
        // drawn by position, then fetched by its number to get a pointer that can be written
        // through.
        DocumentLine* l = d.lines().empty() ? nullptr : d.line(d.lines()[size_t(pick(int(d.lines().size())))].number);
        // A roll whose condition fails falls through to the later branches. A roll of 1 on a
        // header without 倉別, for example, ends at the bottom: two lines lose one, a single line
        // gains a copy.
        const int roll = pick(7);
        if (roll == 0 && !dateColumn.isEmpty()) {
            d.header[dateColumn] = day();
            what += S(" date");
        } else if (roll == 1 && d.header.contains(S("倉別"))) {
            d.header[S("倉別")] = d.text(S("倉別")) == S("A") ? S("B") : S("A");
            what += S(" warehouse");
        } else if (s.kind == Kind::Consignment) {
            if (roll <= 3) d.header[S("紙品代號")] = any(kProducts), what += S(" product");
            else d.header[S("令")] = double(1 + pick(5)), d.header[S("張")] = pick(2) ? 100.0 : 0.0, what += S(" quantity");
        } else if (l && roll == 2) {
            const QString product = any(kProducts);
            l->values[S("紙品代號")] = product;
            if (l->values.contains(S("紙品代號1"))) l->values[S("紙品代號1")] = product;
            // A new product can change how the line is counted: going from P01 to P03 turns reams
            // into sheets. Quantities and 計價單位 are therefore drawn afresh, after 紙品代號1 is set
            // because setTradeQuantity reads it.
            if (s.kind == Kind::Sale || s.kind == Kind::Purchase) {
                const DocumentValues fresh = tradeLine(product);
                setTradeQuantity(*l, fresh.value(S("令")).toDouble(), fresh.value(S("張")).toDouble());
                l->values[S("計價單位")] = fresh.value(S("計價單位"));
                if (l->choices.contains(kSplitChoice)) splitLine(*l);
            }
            // 令 and 張 stay, but 令數 depends on the product's unit and has to follow. Peer lines
            // need no such step, as their 令數 ignores the unit.
            if (s.kind == Kind::Transfer) l->values[S("令數")] = ReamCount(l->amount(S("令")), l->amount(S("張")), unitOf(product));
            what += S(" product");
        } else if (l && roll == 3) {
            // The line's own columns decide what moves: a 倉別 is flipped, a transfer's two
            // warehouses are swapped and so stay different, and a line with neither gains or loses
            // its split.
            if (l->values.contains(S("倉別"))) l->values[S("倉別")] = l->text(S("倉別")) == S("A") ? S("B") : S("A");
            else if (l->values.contains(S("撥出倉別"))) std::swap(l->values[S("撥出倉別")], l->values[S("撥入倉別")]);
            else if (l->choices.contains(kSplitChoice)) l->choices.remove(kSplitChoice);
            else splitLine(*l);
            what += S(" line warehouse");
        } else if (l && roll == 4) {
            const bool bySheet = (s.kind == Kind::Sale || s.kind == Kind::Purchase) && unitOf(l->text(S("紙品代號1"))) == S("張");
            const double r = bySheet ? 0 : 1 + pick(6), sheets = bySheet ? 250.0 * (1 + pick(8)) : pick(2) ? 250 : 0;
            if (s.kind == Kind::AdjustIn || s.kind == Kind::AdjustOut) l->values[S("數量")] = r;
            else if (s.kind == Kind::Sale || s.kind == Kind::Purchase) setTradeQuantity(*l, r, sheets);
            else {
                l->values[S("令")] = r;
                l->values[S("張")] = sheets;
                l->values[S("令數")] = s.kind == Kind::Peer ? ReamCount(r, sheets) : ReamCount(r, sheets, unitOf(l->text(S("紙品代號"))));
            }
            // The parts were halves of the former 令數, so splitLine runs after the new one is set:
            // going from 6 to 7 turns 3 and 3 into 3 and 4.
            if (l->choices.contains(kSplitChoice)) splitLine(*l);
            what += S(" quantity");
        } else if (l && roll == 5) {
            // The unit: the line counted the other way (令 <-> 張).
            if (l->values.contains(S("單位"))) l->values[S("單位")] = l->text(S("單位")) == S("令") ? S("張") : S("令");
            what += S(" unit");
        } else if (l && d.lines().size() > 1) {
            d.removeLine(l->number);
            what += S(" line removed");
        } else if (l) {
            // Copied first, because l points into the document that addLine is about to extend.
            // Choices are not copied, so the new line starts without a split.
            DocumentValues v = l->values;
            d.addLine(v);
            what += S(" line added");
        }
    }

    QString edit()
    {
        Stored& s = stored[size_t(pick(int(stored.size())))];
        QString what = S("edit %1 %2").arg(QString::fromUtf8(s.type->headerTable.name), s.number);
        // Loaded from the tables rather than kept in memory, so an edit starts from what earlier
        // steps left there.
        std::optional<DocumentModel> d = LoadDocument(c, *s.type, s.number);
        if (!d) return what + S(" gone");
        for (int n = 1 + pick(2); n > 0; --n) change(s, *d, what);
        what += S(" ") + describeDocument(*d);
        const QString number = save(*s.type, s.kind, *d, what);
        // Saving may return another number, and later steps must load by that one. After a refusal
        // the old number still holds.
        if (!number.isEmpty()) s.number = number;
        return what;
    }

    QString remove()
    {
        const size_t i = size_t(pick(int(stored.size())));
        // A copy, since erase moves later entries down and a reference would then name another
        // document. The entry goes only after RemoveDocument returns; a refused delete leaves the
        // document open to later steps.
        const Stored s = stored[i];
        QString what = S("delete %1 %2").arg(QString::fromUtf8(s.type->headerTable.name), s.number);
        const QString before = keptFigures(c);
        try {
            RemoveDocument(c, *s.type, s.number);
            stored.erase(stored.begin() + long(i));
        } catch (const std::exception& e) {
            what += S(" refused: ") + QString::fromUtf8(e.what()).left(60);
            EXPECT_EQ(keptFigures(c), before) << what.toStdString();
        }
        return what;
    }

    // A purchase line put away over both warehouses.
    QString putAway()
    {
        // The pointers lead into stored and hold only while it is unchanged; create(), which may
        // add to it, is called on the way out.
        std::vector<const Stored*> purchases;
        for (const Stored& s : stored)
            if (s.kind == Kind::Purchase) purchases.push_back(&s);
        if (purchases.empty()) return create();
        const Stored& s = *purchases[size_t(pick(int(purchases.size())))];
        const db::Rows lines = c.query(S("SELECT d.序, d.紙品代號1, d.令數, h.單別, h.進貨日期 FROM 進貨明細 d JOIN 進貨資料 h ON h.進貨單號 = d.進貨單號 "
                                         "WHERE d.進貨單號 = ? ORDER BY d.序"), {s.number});
        if (lines.empty()) return S("put-away of %1: no lines").arg(s.number);
        const db::Row& r = lines[size_t(pick(int(lines.size())))];
        // With only the numbers X0 to X2, put-aways can meet a number already used, by the same
        // purchase line or by another.
        const PutAwayKey key{S("X%1").arg(pick(3)), s.number, int(r.number(0)), r.text(1), S("紙"), r.text(3)};
        const double whole = r.number(2), first = std::floor(whole / 2);
        std::vector<PutAwayLine> put;
        // Together the parts make up the line's 令數: 7 puts 3 in A and 4 in B. For 1 the first part
        // is 0, so A gets no line and B takes the whole.
        if (first > 0) put.push_back({r.text(4), r.text(1), S("令"), first, 0, first, S("A"), S("10:00:00")});
        put.push_back({r.text(4), r.text(1), S("令"), whole - first, 0, whole - first, S("B"), S("10:00:00")});
        QString what = S("put-away %1/%2 %3 over A and B").arg(s.number).arg(r.number(0)).arg(whole);
        const QString before = keptFigures(c);
        try {
            SavePutAway(c, key, put);
        } catch (const std::exception& e) {
            what += S(" refused: ") + QString::fromUtf8(e.what()).left(60);
            EXPECT_EQ(keptFigures(c), before) << what.toStdString();
        }
        return what;
    }

    db::Connection& c;
    std::mt19937 rng;
    // Documents the later steps may choose from: create and adopt add, remove takes out, edit
    // renews the number. putAway adds no entry.
    std::vector<Stored> stored;
};

} // namespace stockseq

using namespace stockseq;

// WithParamInterface adds the seed to a fixture that is already a googletest one; TestWithParam
// would bring in a second Test base. Each seed gets its own fixture object and its own SetUp.
class StockSequenceTest : public test::DbTest, public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Stock starts at 0, which is also what a recount without documents gives, so the figures
        // agree before the first step.
        for (int i = 0; i < 3; ++i)
            c().exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 計價單位, 長, 寬, 基重, 令重, 廠牌, 規格單位, 庫存數量, 捲筒) "
                       "VALUES (?, '紙', ?, 31, 43, 80, 20, '正隆', '台尺', 0, 0)"),
                     {S(kProducts[i]), S(kUnits[i])});
        int i = 0;
        for (const char* w : kWarehouses)
            c().exec(S("INSERT INTO 片語資料 (代號, 類別, 內容, 備註) VALUES (?, '03-倉別', ?, '')"), {S("03-00%1").arg(++i), S(w)});
        c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 發票稅率, 結帳日) VALUES ('C01', '甲紙行', 5, '25'), ('C02', '乙印刷', 0, '')"));
        // V03 is the party of the peer documents; purchases draw from V01 and V02.
        c().exec(S("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱, 發票稅率) VALUES ('V01', '甲紙廠', 5), ('V02', '乙紙業', 0), ('V03', '丙同業', 0)"));
    }
};

TEST_P(StockSequenceTest, KeptFiguresEqualTheRecountAfterEveryStep)
{
    Sequence run(c(), GetParam());
    QStringList trace;
    const int steps = 300;
    for (int n = 1; n <= steps; ++n) {
        trace << S("%1: ").arg(n) + run.step();
        const QString found = drift(c());
        // Checked after each step, so a difference belongs to the last step in the trace. The
        // message shows at most the last 12 steps; the seed replays the rest.
        ASSERT_TRUE(found.isEmpty()) << "seed " << GetParam() << ", after\n" << trace.mid(std::max(0, int(trace.size()) - 12)).join(S("\n")).toStdString()
                                     << "\n" << found.toStdString();
        // Runs at steps 50, 100 and so on to 300. The second condition keeps a check at the end if
        // steps is set to a number 50 does not divide.
        if (n % 50 == 0 || n == steps) {
            test::InvariantChecks checks = test::AllInvariants();
            checks.emptyDocuments = false;
            const QStringList broken = test::CheckInvariants(c(), checks);
            ASSERT_TRUE(broken.isEmpty()) << "seed " << GetParam() << " step " << n << ":\n" << broken.join(S("\n")).toStdString();
            ASSERT_EQ(test::RecountChangesNothing(c()), QString()) << "seed " << GetParam() << " step " << n;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, StockSequenceTest, ::testing::Values(1u, 2u, 3u, 4u));

// The stock-in window's own saves amid a sequence: a new document keyed in, and a later edit of its
// quantity in the window, keep the figures equal to the recount as the direct saves do.
class StockSequenceWindowTest : public StockFormTest<frm入庫調整作業> {};

TEST_F(StockSequenceWindowTest, WindowSavesAmidASequenceKeepTheFiguresEqualTheRecount)
{
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 發票稅率, 結帳日) VALUES ('C01', '甲紙行', 5, '25'), ('C02', '乙印刷', 0, '')"));
    c().exec(S("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱, 發票稅率) VALUES ('V01', '甲紙廠', 5), ('V02', '乙紙業', 0), ('V03', '丙同業', 0)"));
    // Only customers and vendors are inserted above. Products P01 to P03, with the units of
    // kUnits, and warehouses A and B have to come from the fixture.
    Sequence run(c(), 7);
    open();
    QStringList trace;
    for (int n = 1; n <= 60; ++n) {
        // Steps 12, 24, 36, 48 and 60 go through the window, which stays open throughout; the
        // other 55 are direct saves, deletes and put-aways on the same tables.
        if (n % 12 == 0) {
            ui::click(tool("add"));
            typeCell(1, 1, S("P01"));
            typeCell(1, 6, S("%1").arg(n));
            typeCell(2, 1, S("P03"));
            typeCell(2, 6, S("250"));
            // Cleared before each save, so that lastText below is the message of this save and not
            // of an earlier one.
            rec.clear();
            key(Qt::Key_F8);
            ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
            const QString number = this->number("txt入庫單號");
            trace << S("%1: the window saved %2").arg(n).arg(number);
            // The first save is checked by itself; otherwise a difference it made could be hidden
            // by the second or blamed on it. The second is covered by the check at the loop's end.
            ASSERT_TRUE(drift(c()).isEmpty()) << trace.join(S("\n")).toStdString() << "\n" << drift(c()).toStdString();
            // Three more than was typed before, so the edit really changes the stock: 12 becomes
            // 15 at the first turn.
            typeCell(1, 6, S("%1").arg(n + 3));
            rec.clear();
            key(Qt::Key_F8);
            ASSERT_EQ(rec.lastText(), S("資料更新完畢!"));
            trace << S("%1: the window changed %2's quantity").arg(n).arg(number);
            // Handed over once the window has finished with the document. Later steps may then
            // edit or delete it directly, and the window's next turn begins with a new one.
            run.adopt(Kind::AdjustIn, AdjustmentDocument(AdjustmentKind::In), number);
        } else
            trace << S("%1: ").arg(n) + run.step();
        const QString found = drift(c());
        ASSERT_TRUE(found.isEmpty()) << trace.mid(std::max(0, int(trace.size()) - 12)).join(S("\n")).toStdString() << "\n" << found.toStdString();
    }
    ASSERT_EQ(test::RecountChangesNothing(c()), QString());
}

} // namespace
