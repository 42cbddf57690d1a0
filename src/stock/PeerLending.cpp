/*
 * Keeps the paper lent to and borrowed from peers, with the returns of both, and builds the
 * statements that query and list it. One document type serves four kinds, told apart by direction
 * and action. It checks the lines, guards a lending or borrowing that has returns against it, and
 * turns each line into a stock move whose sign comes from the kind. The balance check on returned
 * loans and the post and reverse steps run on the caller's connection. The statement builders bind
 * their values in the order of the question marks, so text and parameters have to change together.
 */
#include "stock/PeerLending.h"
#include "master/PaperUnits.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "db/ConsignedQuantity.h"
#include "db/Database.h"
#include "db/Table.h"
#include "master/Phrases.h"
#include "master/StockPosting.h"
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <stdexcept>

namespace {

// Used as the keys of the document's kind. The SQL below writes the same column names out itself,
// so a rename has to be made in both.
const QString kPeerDirectionColumn = QStringLiteral("借入借出");
const QString kPeerActionColumn = QStringLiteral("借還");

// A plain value rounded to three decimals as the stock documents keep them (db::StockRoundedSql),
// the costly decimal conversion left to the fractional ones: a whole number under 1e15 is its own
// rounding (+ 0.0: as a real, and 0 for -0, as the rounding gives).
QString peerValueRounded3(db::Engine engine, const QString& v)
{
    // The two-argument arg() fills both markers in one pass, so a percent sign inside the value's
    // own SQL is not taken for a marker.
    return QStringLiteral("CASE WHEN ABS(%1) < 1e15 AND %1 = ROUND(%1) THEN %1 + 0.0 ELSE %2 END").arg(v, db::StockRoundedSql(engine, v));
}

// "<column> LIKE ?", the text between two "%": contains, whatever the case.
QString peerContains(const QString& column) { return QStringLiteral("%1 LIKE ? ESCAPE '!'").arg(column); }
// The text goes through LikeEscaped, so a typed % or _ is meant as that character; the ESCAPE '!'
// in peerContains has to name the same escape character.
QString peerPattern(const QString& text) { return QStringLiteral("%") + LikeEscaped(text) + QStringLiteral("%"); }

// The contains test of each column (any of them matching) with its patterns bound; an empty text
// adds no condition, so that a line without the value (a name left null) is listed with the rest.
QString peerContainsAny(const QStringList& columns, const QString& text, db::Params& params)
{
    // The neutral condition lets callers join the result with AND unconditionally, and no
    // parameter is pushed for it.
    if (text.isEmpty()) return QStringLiteral("1 = 1");
    QStringList tests;
    for (const QString& column : columns) {
        tests << peerContains(column);
        // One pattern per column, even though the text is the same: each test has its own question
        // mark. The caller must place the returned condition in the SQL where these parameters
        // fall.
        params.push_back(peerPattern(text));
    }
    // Several tests are put in brackets, as the caller's AND would otherwise bind tighter than the
    // OR.
    return tests.size() == 1 ? tests.front() : QStringLiteral("(%1)").arg(tests.join(QStringLiteral(" OR ")));
}

// The saved query of what is still out for a direction.
QString peerOutstandingView(const QString& direction)
{
    if (direction == QStringLiteral("借出")) return QStringLiteral("同業借出歸還查詢");
    if (direction == QStringLiteral("借入")) return QStringLiteral("同業借入歸還查詢");
    // The name returned is spliced into SQL as a table name and cannot be bound, so an unknown
    // direction stops here.
    throw std::invalid_argument("no such peer direction");
}

} // namespace

// The four kinds are built on first call rather than at start-up, so other static objects can use
// them whatever the order of initialisation. The references stay valid for the rest of the run.
const PeerKind& PeerBorrowing()
{
    static const PeerKind k{QStringLiteral("借入"), QStringLiteral("借")};
    return k;
}
const PeerKind& PeerBorrowingReturn()
{
    static const PeerKind k{QStringLiteral("借入"), QStringLiteral("還")};
    return k;
}
const PeerKind& PeerLending()
{
    static const PeerKind k{QStringLiteral("借出"), QStringLiteral("借")};
    return k;
}
const PeerKind& PeerLendingReturn()
{
    static const PeerKind k{QStringLiteral("借出"), QStringLiteral("還")};
    return k;
}

// ---- the document ---------------------------------------------------------------------------------

PeerDocumentType::PeerDocumentType(const PeerKind& peerKind)
    : DocumentType(db::table(QStringLiteral("紙品借入借出資料")), db::table(QStringLiteral("紙品借入借出明細"))), m_kind(peerKind)
{
    numberColumn = QStringLiteral("單號");
    series = kMonthlySerial;   // no date column: the month of the day the number is taken
    // The queries below join lines to header on the number and both of these columns, so a number
    // alone is not enough to name a document.
    kind = {{kPeerDirectionColumn, peerKind.direction}, {kPeerActionColumn, peerKind.action}};
    headerColumns = {QStringLiteral("日期"), QStringLiteral("備註")};
    // Only a return names its peer and the document it returns; lendings name a peer per line.
    if (peerKind.isReturn()) headerColumns << QStringLiteral("原單號") << QStringLiteral("同業代號") << QStringLiteral("同業名稱");
    // The peer stays a line column in the returns too, since the checks and balances below read it
    // from the lines.
    lineColumns = {QStringLiteral("紙品代號"), QStringLiteral("紙品名稱"), QStringLiteral("令"), QStringLiteral("張"), QStringLiteral("同業代號"),
                   QStringLiteral("同業名稱"), QStringLiteral("倉別"),     QStringLiteral("令數"), QStringLiteral("時間"), QStringLiteral("備註")};
}

namespace {

// The returns keyed against a lending or borrowing: their numbers, and what came back per
// product, warehouse and peer.
QStringList peerReturnNumbers(db::Connection& c, const PeerKind& kind, const QString& number)
{
    // Only the direction of the given kind is used; the action is fixed to the return, so the
    // caller passes the lending or borrowing itself.
    QStringList out;
    for (const db::Row& r : c.query(QStringLiteral("SELECT 單號 FROM 紙品借入借出資料 WHERE 借入借出 = ? AND 借還 = '還' AND 原單號 = ? ORDER BY 單號"),
                                    {kind.direction, number}))
        out << r.text(0);
    return out;
}

} // namespace

// Refuses to delete a lending or borrowing while a return names it as its original document, and
// lists those returns in the message. Deleting it would leave them pointing at nothing.
void PeerDocumentType::deleteGuard(db::Connection& c, const QString& number) const
{
    if (m_kind.isReturn()) return;
    const QStringList returns = peerReturnNumbers(c, m_kind, number);
    if (!returns.isEmpty())
        throw RuleViolation(QStringLiteral("此單已有歸還資料 (歸還單號 %1), 不可刪除!").arg(returns.join(QStringLiteral(", "))), QStringLiteral("錯誤"),
                            RuleViolation::Icon::Exclamation);
}

// Compares what the edited lines still hold with what has already come back, per product,
// warehouse and peer. A lending may be changed or even lose lines, as long as each returned
// position keeps at least its returned reams.
void PeerDocumentType::checkReturnedKept(db::Connection& c, const DocumentModel& doc, const QString& number) const
{
    // The returns refer to the number as stored, so that one is looked up, not the one now typed.
    // A document not yet stored has no returns to protect.
    const QString stored = doc.storedNumber();
    if (m_kind.isReturn() || stored.isEmpty()) return;
    // COALESCE turns a null warehouse or peer into an empty text, so converted lines fall into one
    // group with blank ones and can be matched with the document's texts.
    const db::Rows returned =
        c.query(QStringLiteral("SELECT rd.紙品代號, COALESCE(rd.倉別, ''), COALESCE(rd.同業代號, ''), SUM(COALESCE(rd.令數, 0)) "
                   "FROM 紙品借入借出資料 h JOIN 紙品借入借出明細 rd ON rd.單號 = h.單號 AND rd.借入借出 = h.借入借出 AND rd.借還 = h.借還 "
                   "WHERE h.借入借出 = ? AND h.借還 = '還' AND h.原單號 = ? "
                   "GROUP BY rd.紙品代號, COALESCE(rd.倉別, ''), COALESCE(rd.同業代號, '') ORDER BY rd.紙品代號"),
                {m_kind.direction, stored});
    if (returned.empty()) return;
    // The returns hold the old number in 原單號; a new number here would cut them loose.
    if (number != stored)
        throw FieldRuleViolation(QStringLiteral("此單已有歸還資料, 不可更改單號!"), QStringLiteral("單號"), QStringLiteral("錯誤"),
                                 RuleViolation::Icon::Exclamation);
    for (const db::Row& r : returned) {
        double kept = 0;
        const DocumentLine* first = nullptr;
        // Several lines may share a position, so their reams are added up. With 5 reams returned,
        // lines of 2 and 3 pass; lines of 2 and 2 keep 4 and are refused at the first of them.
        for (const DocumentLine& l : doc.lines())
            if (l.text(QStringLiteral("紙品代號")) == r.text(0).trimmed() && l.text(QStringLiteral("倉別")) == r.text(1).trimmed() &&
                l.text(QStringLiteral("同業代號")) == r.text(2).trimmed()) {
                kept += l.amount(QStringLiteral("令數"));
                if (!first) first = &l;
            }
        // The small tolerance keeps a sum of fractions that falls a hair short of the returned
        // figure from being refused.
        if (kept >= r.number(3) - 1e-9) continue;
        const QString text = QStringLiteral("紙品「%1」(倉別「%2」) 已歸還 %3 令, 明細不可少於已歸還的數量!")
                                 .arg(r.text(0).trimmed(), r.text(1).trimmed(), NumberToText(RoundStock(r.number(3))));
        // At the reams of the position's first line; with none left, where the clerk was.
        if (first) throw LineRuleViolation(text, first->number, QStringLiteral("令"), QStringLiteral("錯誤"), RuleViolation::Icon::Exclamation);
        throw RuleViolation(text, QStringLiteral("錯誤"), RuleViolation::Icon::Exclamation);
    }
}

namespace {

// The pricing unit of each product of `products`, by code ("" for none).
std::map<QString, QString> pricingUnits(db::Connection& c, const QStringList& products)
{
    // Blank codes are dropped and repeated ones asked once. A product that is not found gets no
    // entry in the map, which unitStock reads as having no unit.
    QStringList asked;
    for (const QString& p : products)
        if (const QString code = p.trimmed(); !code.isEmpty() && !asked.contains(code)) asked << code;
    std::map<QString, QString> units;
    for (const db::Rows& rows : c.queryAll(db::commandsIn(QStringLiteral("SELECT 紙品代號, 計價單位 FROM 紙品資料 WHERE 紙品代號 IN (%1)"), asked)))
        for (const db::Row& r : rows) units[r.text(0).trimmed()] = r.text(1).trimmed();
    return units;
}

double unitStock(const std::map<QString, QString>& units, const QString& product, double reams, double sheets, double reamCount)
{
    // A product without an entry is looked up with find, not [], and counts in reams like one
    // whose unit is blank.
    const auto it = units.find(product.trimmed());
    return PeerLineStockQuantity(reams, sheets, reamCount, it == units.end() ? QString() : it->second);
}

} // namespace

// Gives the quantity a line moves in stock, in the unit the product is kept in. Without a unit, or
// priced by 令 or 磅, that is the line's ream count; for other units it is sheets, so 2 reams and 30
// sheets give 2 × kSheetsPerReam + 30.
double PeerLineStockQuantity(double reams, double sheets, double reamCount, const QString& pricingUnit)
{
    const QString unit = pricingUnit.trimmed();
    if (unit.isEmpty() || unit == QStringLiteral("令") || unit == QStringLiteral("磅")) return reamCount;
    return RoundStock(reams * kSheetsPerReam + sheets);
}

// Takes back the stock moves of the document as it is stored, not as it stands on the screen.
// Quantity and sign are worked out just as in post; the final true in each move is what marks it
// as a reversal.
void PeerDocumentType::reverse(db::Connection& c, const QString& number) const
{
    const db::Rows stored = StoredLines(c, *this, number);
    QStringList products;
    for (const db::Row& r : stored) products << r.text(QStringLiteral("紙品代號"));
    const std::map<QString, QString> units = pricingUnits(c, products);
    std::vector<StockMove> moves;
    for (const db::Row& r : stored)
        moves.push_back({r.text(QStringLiteral("紙品代號")), r.text(QStringLiteral("倉別")),
                         m_kind.stockSign() * unitStock(units, r.text(QStringLiteral("紙品代號")), r.number(QStringLiteral("令")),
                                                        r.number(QStringLiteral("張")), r.number(QStringLiteral("令數"))),
                         true});
    // What is taken back lands in its warehouse even when that warehouse's balance row has gone
    // meanwhile: the row comes back at 0 first.
    std::vector<std::pair<QString, QString>> places;
    // Codes are trimmed before comparing, so a position used on several lines is listed once.
    // Lines without a product get no balance row.
    for (const StockMove& m : moves)
        if (const std::pair<QString, QString> p{m.product.trimmed(), m.warehouse.trimmed()};
            !p.first.isEmpty() && std::find(places.begin(), places.end(), p) == places.end())
            places.push_back(p);
    // Has to come before MoveStock, which needs the rows to be there to put the quantities back.
    EnsureBalanceRows(c, places);
    MoveStock(c, moves);
}

// The checks that precede posting, the plain one first: the lines by themselves, then the returns
// already made against this document, then the amount still out. The last applies to returns of
// lent paper, and gets the stored number so that the document's own earlier quantities are not
// held against it.
void PeerDocumentType::check(db::Connection& c, const DocumentModel& doc, const QString& number) const
{
    if (const std::optional<PeerLineProblem> p = CheckPeerLines(m_kind, doc.lines()))
        throw RuleViolation(p->text, p->title, RuleViolation::Icon::Exclamation);
    checkReturnedKept(c, doc, number);
    if (m_kind == PeerLendingReturn()) CheckLentReturn(c, doc, doc.storedNumber());
}

// Moves the stock of all lines in one call, with the units of all products read beforehand. Any
// change to how the quantity is computed must be made in reverse as well, or a posting would no
// longer be undone by its reversal.
void PeerDocumentType::post(db::Connection& c, const DocumentModel& doc, const QString&) const
{
    QStringList products;
    for (const DocumentLine& l : doc.lines()) products << l.text(QStringLiteral("紙品代號"));
    const std::map<QString, QString> units = pricingUnits(c, products);
    std::vector<StockMove> moves;
    for (const DocumentLine& l : doc.lines())
        moves.push_back({l.text(QStringLiteral("紙品代號")), l.text(QStringLiteral("倉別")),
                         m_kind.stockSign() * unitStock(units, l.text(QStringLiteral("紙品代號")), l.amount(QStringLiteral("令")),
                                                        l.amount(QStringLiteral("張")), l.amount(QStringLiteral("令數")))});
    MoveStock(c, moves);
}

// The four document types are built together on the first call and shared from then on; callers
// keep references, not copies. An unknown kind throws instead of falling back to one of them.
const PeerDocumentType& PeerType(const PeerKind& kind)
{
    static const PeerDocumentType borrowing(PeerBorrowing()), borrowingReturn(PeerBorrowingReturn()),
        lending(PeerLending()), lendingReturn(PeerLendingReturn());
    if (kind == PeerBorrowing()) return borrowing;
    if (kind == PeerBorrowingReturn()) return borrowingReturn;
    if (kind == PeerLending()) return lending;
    if (kind == PeerLendingReturn()) return lendingReturn;
    throw std::invalid_argument("no such peer document kind");
}

// Returns the first problem found, with its line counted from 1, or nothing when all lines pass.
// It needs no database, so it can run before anything is read.
std::optional<PeerLineProblem> CheckPeerLines(const PeerKind& kind, const std::vector<DocumentLine>& lines)
{
    // The return of borrowed paper words its messages in 筆 under 警告; the others in 行 under 揭示.
    const bool borrowedReturn = kind == PeerBorrowingReturn();
    // The label follows the kind: a return says 歸還倉別, a lending 借出倉別, a borrowing 借入倉別. A lending
    // whose second line lacks a warehouse gives 第 [ 2 ] 行明細的同業或借出倉別不能為空!
    const QString warehouse = kind.isReturn() ? QStringLiteral("歸還倉別") : kind.direction + QStringLiteral("倉別");
    for (size_t i = 0; i < lines.size(); ++i) {
        const DocumentLine& l = lines[i];
        const int n = int(i) + 1;
        const QString where = borrowedReturn ? QStringLiteral("第 %1 筆").arg(n) : QStringLiteral("第 [ %1 ] 行").arg(n);
        const QString title = borrowedReturn ? QStringLiteral("警告") : QStringLiteral("揭示");
        // The quantity is tested before the names, so a line failing both reports the zero. The
        // ream count is what is tested, not the reams and sheets it is made of.
        if (l.amount(QStringLiteral("令數")) == 0) return PeerLineProblem{n, where + QStringLiteral("明細的數量不能為零!"), title};
        if (l.text(QStringLiteral("倉別")).isEmpty() || l.text(QStringLiteral("同業名稱")).isEmpty())
            return PeerLineProblem{n, where + QStringLiteral("明細的同業或%1不能為空!").arg(warehouse), title};
    }
    return std::nullopt;
}

// Refuses a return of more than the peer still has out, per peer, product and warehouse over all
// lendings together, not per original document. Throws at the first line that goes over.
void CheckLentReturn(db::Connection& c, const DocumentModel& doc, const QString& storedNumber)
{
    using Position = std::tuple<QString, QString, QString>;
    std::map<Position, double> left;
    // Every position starts at 0, so the lookups in the last loop always find an entry, and a
    // position without any lending allows nothing to be returned.
    for (const DocumentLine& l : doc.lines())
        left.emplace(std::make_tuple(l.text(QStringLiteral("同業代號")), l.text(QStringLiteral("紙品代號")), l.text(QStringLiteral("倉別"))), 0.0);

    // One read for every position of the document, as 同業借出歸還查詢 counts it (lent less returned,
    // nothing when that is not above zero), beside what the stored return gave back there, which
    // is out again while it is being changed. The positions are ORed so that each reaches the index.
    if (!left.empty()) {
        // The stored number comes first because its question mark stands in the select list, ahead
        // of those of the positions.
        db::Params params{storedNumber};
        QStringList positions;
        for (const auto& [position, out] : left) {
            const auto& [peer, product, warehouse] = position;
            positions << QStringLiteral("(同業代號 = ? AND 紙品代號 = ? AND 倉別 = ?)");
            params.push_back(peer);
            params.push_back(product);
            params.push_back(warehouse);
        }
        const QString open = db::StockRoundedSql(c.engine(), QStringLiteral("SUM(CASE WHEN 借還 = '借' THEN COALESCE(令數, 0) ELSE 0 - COALESCE(令數, 0) END)"));
        const db::Rows rows = c.query(QStringLiteral("SELECT 同業代號, 紙品代號, 倉別, %1 AS 未還, "
                                         "SUM(CASE WHEN 借還 = '還' AND 單號 = ? THEN COALESCE(令數, 0) ELSE 0 END) AS 本單 "
                                         "FROM 紙品借入借出明細 WHERE 借入借出 = '借出' AND 借還 IN ('借', '還') AND (%2) "
                                         "GROUP BY 同業代號, 紙品代號, 倉別")
                                          .arg(open, positions.join(QStringLiteral(" OR "))),
                                      params);
        for (const db::Row& r : rows) {
            const auto it = left.find(std::make_tuple(r.text(QStringLiteral("同業代號")), r.text(QStringLiteral("紙品代號")), r.text(QStringLiteral("倉別"))));
            // Clamped before the document's own return is added. Lent 10 and returned 4, all by
            // this document: 6 + 4 = 10 may be returned. Lent 3 and returned 5 by this document: 0
            // + 5, so the stored quantity can still be saved unchanged.
            if (it != left.end()) it->second = std::max(r.number(QStringLiteral("未還")), 0.0) + r.number(QStringLiteral("本單"));
        }
    }

    for (size_t i = 0; i < doc.lines().size(); ++i) {
        const DocumentLine& l = doc.lines()[i];
        const auto it = left.find(std::make_tuple(l.text(QStringLiteral("同業代號")), l.text(QStringLiteral("紙品代號")), l.text(QStringLiteral("倉別"))));
        const double quantity = l.amount(QStringLiteral("令數"));
        if (quantity > it->second + 1e-9)
            throw LineRuleViolation(QStringLiteral("序「%1」不可大於借出數量「%2」令!").arg(int(i) + 1).arg(NumberToText(RoundStock(std::max(it->second, 0.0)))),
                                    l.number, QStringLiteral("令"), QStringLiteral("錯誤"));
        // Lines on the same position draw on one remainder. With 10 out, a first line of 7 leaves
        // 3, and a second of 4 is refused with 3 in its message.
        it->second -= quantity;
    }
}

db::Rows ReadOutstandingPeerLines(db::Connection& c, const QString& direction, const QString& peer)
{
    // A converted line's missing warehouse is a group of its own, first among its product's.
    return c.query(QStringLiteral("SELECT 同業代號, 同業名稱, 紙品代號, 紙品名稱, 倉別, 令數 FROM %1 WHERE 同業代號 = ? ORDER BY %2")
                       .arg(peerOutstandingView(direction),
                            db::nullsAsEmbedded({QStringLiteral("紙品代號"), QStringLiteral("倉別")}, c.engine())),
                   {peer.trimmed()});
}

// Gives the same columns as the reading for one peer, and sorts by peer first, so that each peer's
// lines stay together.
db::Rows ReadAllOutstandingPeerLines(db::Connection& c, const QString& direction)
{
    return c.query(QStringLiteral("SELECT 同業代號, 同業名稱, 紙品代號, 紙品名稱, 倉別, 令數 FROM %1 ORDER BY %2")
                       .arg(peerOutstandingView(direction),
                            db::nullsAsEmbedded({QStringLiteral("同業代號"), QStringLiteral("紙品代號"), QStringLiteral("倉別")}, c.engine())));
}

// Lists the lendings or borrowings of one direction that have something left to return, newest
// number first. The search is a contains test on the document number; an empty one becomes "%%"
// and lets every number through.
ListQuery OpenPeerLinesQuery(db::Engine engine, const QString& direction, const QString& search)
{
    // Rounded to three decimals before the test above zero, so a leftover too small to show does
    // not keep a line open: 10 less 9.9999 rounds to 0 and the line drops out.
    const QString open = QStringLiteral("q.令數 - COALESCE(q.歸還令數, 0)");
    ListQuery q;
    q.add(QStringLiteral("SELECT q.單號 AS 原借入單號, h.日期 AS 借入日期, q.令 AS 令, q.張 AS 張, q.同業名稱 AS 同業名稱, "
                         "q.倉別 AS 倉別, q.令數 AS 應入令數, "
                         "%1 AS 已入令數, %2 AS 未入令數 "
                         "FROM 同業借入出歸還查詢 q "
                         "JOIN 紙品借入借出資料 h ON h.單號 = q.單號 AND h.借入借出 = q.借入借出 AND h.借還 = q.借還 "
                         "WHERE h.借入借出 = ? AND h.借還 = '借' AND %3 AND %2 > 0 "
                         "ORDER BY q.單號 DESC, q.序")
              .arg(db::StockRoundedSql(engine, QStringLiteral("COALESCE(q.歸還令數, 0)")), db::StockRoundedSql(engine, open), peerContains(QStringLiteral("h.單號"))),
          {direction, peerPattern(search.trimmed())});
    return q;
}

db::Rows ReadOpenPeerLines(db::Connection& c, const QString& direction, const QString& search)
{
    return ReadAll(c, OpenPeerLinesQuery(c.engine(), direction, search));
}

// Finds a vendor by exact code, short name or index code, and answers only when exactly one vendor
// fits.
std::optional<db::Row> FindPeerVendor(db::Connection& c, const QString& key)
{
    if (key.trimmed().isEmpty()) return std::nullopt;   // not the vendors without an index code
    // LIMIT 2 is enough to tell one match from several; with LIMIT 1 an ambiguous key would pass
    // as a unique one.
    const db::Rows rows = c.query(QStringLiteral("SELECT 廠商代號, 廠商簡稱, 電話1 AS 聯絡電話, 傳真號碼, 聯絡人, 發票稅率, 統一編號, 通訊地址, "
                                    "送貨地址1, 送貨地址2, 送貨地址3 FROM 廠商資料 "
                                    "WHERE 廠商代號 = ? OR 廠商簡稱 = ? OR 索引簡碼 = ? LIMIT 2"),
                                  {key, key, key});
    if (rows.size() != 1) return std::nullopt;
    return rows.front();
}

// Unlike the vendor search this one settles on a row when several fit: a match on the code goes
// before a match on the name, and among equal names the lowest code wins.
std::optional<db::Row> FindPeerProduct(db::Connection& c, const QString& text)
{
    if (text.trimmed().isEmpty()) return std::nullopt;
    const db::Rows rows = c.query(QStringLiteral("SELECT 紙品代號, 性質, 紙品名稱, 長, 寬, 廠牌, 規格單位, 計價單位, 基重 FROM 紙品資料 "
                                    "WHERE 紙品代號 = ? OR 紙品名稱 = ? "
                                    "ORDER BY CASE WHEN 紙品代號 = ? THEN 0 ELSE 1 END, 紙品代號 LIMIT 1"),
                                  {text, text, text});
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

QStringList ReadWarehouseNames(db::Connection& c) { return PhraseTexts(c, QStringLiteral("03-倉別")); }

void SplitPeerReams(double reamCount, double& reams, double& sheets)
{
    // The small addition keeps a count that lost a trace in arithmetic from dropping a whole ream:
    // 2.9999999999 gives 3, while 2.5 gives 2 and leaves the half ream to the sheets.
    reams = std::floor(reamCount + 1e-9);
    sheets = SheetsBeyondReams(reamCount, reams);
}

// ---- query page and listing -----------------------------------------------------------------------

namespace {

// The left join keeps a document that has no lines; a condition on a line column in the WHERE part
// drops it again.
const QString kPeerDocumentLines = QStringLiteral(
    "FROM 紙品借入借出資料 h LEFT JOIN 紙品借入借出明細 d "
    "ON d.單號 = h.單號 AND d.借入借出 = h.借入借出 AND d.借還 = h.借還 ");

} // namespace

// Builds the query page's statement for one kind. Parameters run direction, action, the search
// pattern or patterns, then the two dates, in step with the conditions as they are appended.
PeerStatement PeerQueryStatement(const PeerKind& kind, int option, const QString& text, const QString& dateFrom,
                                 const QString& dateTo, const QString& warehouseHeading)
{
    // The heading becomes a quoted column alias and cannot be bound; a quote in it would end the
    // alias early.
    if (warehouseHeading.contains(QLatin1Char('"'))) throw std::invalid_argument("heading with a quote");
    PeerStatement st;
    st.sql = QStringLiteral("SELECT h.單號 AS 單號, h.日期 AS 日期, d.紙品代號 AS 紙品代號, d.紙品名稱 AS 紙品名稱, d.令 AS 令, d.張 AS 張, "
                "d.同業名稱 AS 同業名稱, d.倉別 AS \"%1\", h.單號 AS \"H單號\" ")
                 .arg(warehouseHeading) +
             kPeerDocumentLines + QStringLiteral("WHERE h.借入借出 = ? AND h.借還 = ?");
    st.params = {kind.direction, kind.action};
    const QString pattern = peerPattern(text.trimmed());
    // Tested before an empty text resets the option, so a wrong option throws whether or not
    // anything was typed.
    if (option < 0 || option > 4) throw std::invalid_argument("no such query option");
    // Nothing typed asks nothing of the column, a line without the value included; the options on
    // the lines still ask for a line.
    if (text.trimmed().isEmpty()) {
        // Option 0 searches the header's number, so documents without lines stay listed there.
        if (option > 0) st.sql += QStringLiteral(" AND d.單號 IS NOT NULL");
        option = -1;
    }
    switch (option) {
    case -1: break;
    case 0: st.sql += QStringLiteral(" AND ") + peerContains(QStringLiteral("h.單號")); break;
    case 1:
        st.sql += QStringLiteral(" AND (%1 OR %2)").arg(peerContains(QStringLiteral("d.同業代號")), peerContains(QStringLiteral("d.同業名稱")));
        // This option has two question marks; the second pattern is added after the switch, as for
        // the others.
        st.params.push_back(pattern);
        break;
    case 2: st.sql += QStringLiteral(" AND ") + peerContains(QStringLiteral("d.紙品代號")); break;
    case 3: st.sql += QStringLiteral(" AND ") + peerContains(QStringLiteral("d.紙品名稱")); break;
    case 4: st.sql += QStringLiteral(" AND ") + peerContains(QStringLiteral("d.倉別")); break;
    }
    if (option >= 0) st.params.push_back(pattern);
    // Appended last, so the dates are bound after the patterns; both ends of the range are
    // included.
    st.sql += QStringLiteral(" AND h.日期 >= ? AND h.日期 <= ? ORDER BY h.單號 DESC, d.序");
    st.params.push_back(dateFrom.trimmed());
    st.params.push_back(dateTo.trimmed());
    return st;
}

// Lists one kind's lines within ranges of date, product code and number, both ends included. The
// range on the product code leaves out documents without lines, despite the left join.
PeerStatement PeerListingStatement(const PeerListingFilter& f)
{
    PeerStatement st;
    st.params = {f.dateFrom, f.dateTo, f.codeFrom, f.codeTo, f.numberFrom, f.numberTo};
    // Each call pushes its own parameters, so name and peer are built in separate statements, in
    // the order they take in the SQL. As arguments of one call their order of evaluation would not
    // be fixed.
    const QString name = peerContainsAny({QStringLiteral("d.紙品名稱")}, f.namePart, st.params);
    const QString peer = peerContainsAny({QStringLiteral("d.同業代號"), QStringLiteral("d.同業名稱")}, f.peerPart, st.params);
    st.sql = QStringLiteral("SELECT h.單號 AS 單號, h.日期 AS 日期, d.紙品代號 AS 紙品代號, d.紙品名稱 AS 紙品名稱, d.令 AS 令, d.張 AS 張, "
                "d.同業名稱 AS 同業名稱, d.倉別 AS 倉別, d.備註 AS 備註 ") +
             kPeerDocumentLines +
             QStringLiteral("WHERE h.日期 >= ? AND h.日期 <= ? AND d.紙品代號 >= ? AND d.紙品代號 <= ? AND h.單號 >= ? AND h.單號 <= ? "
               "AND %1 AND %2 AND h.借入借出 = ? AND h.借還 = ? ORDER BY h.單號, d.序")
                 .arg(name, peer);
    // Direction and action stand last in the WHERE part, so they are bound after the optional
    // patterns.
    st.params.push_back(f.kind.direction);
    st.params.push_back(f.kind.action);
    return st;
}

// ---- balance listing ------------------------------------------------------------------------------

PeerStatement PeerBalanceStatement(const PeerBalanceFilter& f)
{
    // The four kinds in one pass over the lines of the dates: each line takes its kind's name and
    // sign from its document (borrowed and lent paper got back count +, given back and lent -).
    PeerStatement st;
    // The conditions below are added in step with their parameters: dates, product, name, peer,
    // warehouse. The question marks all sit in the WHERE part, so nothing else comes in between.
    st.params = {f.dateFrom.trimmed(), f.dateTo.trimmed()};
    QString where = QStringLiteral("WHERE h.日期 >= ? AND h.日期 <= ? AND h.借入借出 IN ('借入', '借出') AND h.借還 IN ('借', '還')");
    where += QStringLiteral(" AND ") + peerContainsAny({QStringLiteral("d.紙品代號")}, f.productPart.trimmed(), st.params);
    where += QStringLiteral(" AND ") + peerContainsAny({QStringLiteral("d.紙品名稱")}, f.namePart.trimmed(), st.params);
    where += QStringLiteral(" AND ") + peerContainsAny({QStringLiteral("d.同業代號"), QStringLiteral("d.同業名稱")}, f.peerPart.trimmed(), st.params);
    // The warehouse is matched exactly, unlike the other texts. Left blank it adds no condition,
    // so lines without a warehouse are listed too.
    if (!f.warehouse.trimmed().isEmpty()) {
        where += QStringLiteral(" AND d.倉別 = ?");
        st.params.push_back(f.warehouse.trimmed());
    }
    // Rounded, then signed: the rounding is the same either side of zero.
    const QString reams = peerValueRounded3(db::conn().engine(), QStringLiteral("COALESCE(d.令數, 0)"));
    // Paper coming in counts plus, paper going out minus: 5 lent gives -5, 3 of it returned gives
    // +3, and the sum of -2 is what the peer still has.
    const QString quantity = QStringLiteral("CASE WHEN (h.借入借出 = '借入' AND h.借還 = '借') OR (h.借入借出 = '借出' AND h.借還 = '還') "
                                "THEN %1 ELSE 0 - %1 END").arg(reams);
    // The WHERE part admits four kinds, so each later branch can rely on the earlier ones having
    // failed. The leading digit makes the kinds of one day sort in that order. The product is left
    // joined, so a line whose product is not on file is still listed, without name and sizes; the
    // name filter works on the line's own name, not the one shown.
    st.sql = QStringLiteral("SELECT d.同業代號 AS 同業代號, d.同業名稱 AS 同業名稱, d.紙品代號 AS 紙品代號, p.紙品名稱 AS 紙品名稱, "
              "p.長 AS 長, p.寬 AS 寬, p.基重 AS 基重, h.日期 AS 日期,\n"
              "       CASE WHEN h.借入借出 = '借入' AND h.借還 = '借' THEN '1-借入' WHEN h.借入借出 = '借入' THEN '2-借入歸還'\n"
              "            WHEN h.借還 = '借' THEN '3-借出' ELSE '4-借出歸還' END AS 種類,\n"
              "       h.單號 AS 單號, d.倉別 AS 倉別, d.序 AS 序, %1 AS 令數\n"
              "FROM 紙品借入借出明細 d\n"
              "JOIN 紙品借入借出資料 h ON h.單號 = d.單號 AND h.借入借出 = d.借入借出 AND h.借還 = d.借還\n"
              "LEFT JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號\n%2\n"
              "ORDER BY %3, 日期, 種類, 單號, %4, 序")
                 .arg(quantity, where, db::nullsAsEmbedded({QStringLiteral("同業代號"), QStringLiteral("紙品代號")}, db::conn().engine()),
                      db::nullsAsEmbedded({QStringLiteral("倉別")}, db::conn().engine()));
    return st;
}
