#pragma once
// Peers, products, warehouses and peer documents for the lending tests.
#include "DbFixture.h"
#include "master/PaperUnits.h"
#include "DocumentTemplates.h"
#include "master/StockFixture.h"
#include "common/core/Text.h"
#include "stock/PeerLending.h"
#include <cmath>
#include <map>

namespace lf {

inline void addVendor(db::Connection& c, const QString& code, const QString& shortName, const QString& index = {})
{
    c.exec(S("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱, 索引簡碼, 電話1) VALUES (?, ?, ?, '02-1234')"), {code, shortName, index});
}

// Three products, warehouses A and B, peers V01 甲紙行 and V02 乙紙業.
inline void addMasters(db::Connection& c)
{
    st::addProduct(c, S("P01"), S("道林紙"));
    st::addProduct(c, S("P02"), S("銅版紙"));
    st::addProduct(c, S("P03"), S("模造紙"));
    st::addWarehouse(c, S("03-001"), S("A"));
    st::addWarehouse(c, S("03-002"), S("B"));
    addVendor(c, S("V01"), S("甲紙行"), S("JA"));
    addVendor(c, S("V02"), S("乙紙業"), S("YI"));
}

struct Line {
    const char* product;
    const char* warehouse;
    const char* peer;   // V01 or V02
    double reams, sheets;
};

inline QString peerName(const QString& code) { return code == S("V01") ? S("甲紙行") : S("乙紙業"); }
inline QString productName(const QString& code)
{
    return code == S("P01") ? S("道林紙") : code == S("P02") ? S("銅版紙") : S("模造紙");
}

inline DocumentValues lineValues(const Line& l)
{
    return {{S("紙品代號"), S(l.product)},
            {S("紙品名稱"), productName(S(l.product))},
            {S("令"), l.reams},
            {S("張"), l.sheets},
            {S("同業代號"), S(l.peer)},
            {S("同業名稱"), peerName(S(l.peer))},
            {S("倉別"), S(l.warehouse)},
            {S("令數"), ReamCount(l.reams, l.sheets)},
            {S("時間"), S("10:00:00")},
            {S("備註"), S("")}};
}

// A new document of a kind; a return names the peer of its first line.
inline DocumentModel document(const PeerKind& kind, const std::vector<Line>& lines)
{
    DocumentModel d;
    d.header[S("日期")] = S("1131201");
    d.header[S("備註")] = S("測試");
    if (kind.isReturn() && !lines.empty()) {
        d.header[S("同業代號")] = S(lines.front().peer);
        d.header[S("同業名稱")] = peerName(S(lines.front().peer));
    }
    for (const Line& l : lines) d.addLine(lineValues(l));
    return d;
}

// Every peer line as a stock movement, signed by its kind.
inline QString movementsSql()
{
    return S("SELECT 紙品代號, 倉別, CASE WHEN (借入借出 = '借入' AND 借還 = '借') OR (借入借出 = '借出' AND 借還 = '還') "
             "THEN 令數 ELSE 0 - 令數 END FROM 紙品借入借出明細");
}

// "" when no peer, product and warehouse has more lent paper back than was lent.
inline QString noLentPositionOverReturned(db::Connection& c)
{
    QStringList broken;
    for (const db::Row& r : c.query(S("SELECT 同業代號, 紙品代號, 倉別, SUM(CASE WHEN 借還 = '借' THEN 令數 ELSE 0 - 令數 END) "
                                      "FROM 紙品借入借出明細 WHERE 借入借出 = '借出' GROUP BY 同業代號, 紙品代號, 倉別")))
        if (r.number(3) < -1e-9) broken << S("%1/%2/%3: %4").arg(r.text(0), r.text(1), r.text(2), NumberToText(r.number(3)));
    return broken.join(S("; "));
}

// "product/warehouse" -> balance, and "peer/product/warehouse" -> what is out.
using Amounts = std::map<QString, double>;

inline Amounts stockOf(db::Connection& c)
{
    Amounts out;
    for (const db::Row& r : c.query(S("SELECT 紙品代號, 倉別, 庫存數量 FROM 紙品倉別")))
        if (r.number(2) != 0) out[r.text(0) + S("/") + r.text(1)] = r.number(2);
    return out;
}

inline Amounts outstandingOf(db::Connection& c, const QString& direction)
{
    Amounts out;
    for (const db::Row& r : ReadAllOutstandingPeerLines(c, direction))
        out[r.text(S("同業代號")) + S("/") + r.text(S("紙品代號")) + S("/") + r.text(S("倉別"))] = r.number(S("令數"));
    return out;
}

// The same names with the same values to three decimals (a missing one is 0).
inline bool sameAmounts(const Amounts& a, const Amounts& b)
{
    Amounts all = a;
    for (const auto& [k, v] : b) all[k] += 0;
    for (const auto& [k, v] : all) {
        const double x = a.count(k) ? a.at(k) : 0, y = b.count(k) ? b.at(k) : 0;
        if (std::fabs(x - y) > 5e-4) return false;
    }
    return true;
}

inline std::string describe(const Amounts& a)
{
    QStringList out;
    for (const auto& [k, v] : a) out << k + S("=") + NumberToText(v);
    return out.join(S(", ")).toStdString();
}

} // namespace lf
