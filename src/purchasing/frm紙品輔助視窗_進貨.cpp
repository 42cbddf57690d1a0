/*
 * Looks up the products a vendor has supplied, by purchase date and filter text. The constructor
 * puts two date boxes above the base window's list and adds the filter box. ReadList passes the
 * dates as they stand, the request's vendor and the key to ReadPurchaseHistory, which queries with
 * the filter and, if nothing matches, once more without it.
 */
#include "purchasing/frm紙品輔助視窗_進貨.h"
#include "common/TextProcs.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "db/Database.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Purchase lines are not grouped: a product bought on three documents in the range is listed three
// times, with the same master prices and stock in each row.
const char* const kHistory =
    "SELECT h.進貨日期 AS 採購日期, p.紙品代號, p.性質, p.紙品名稱, p.長, p.寬, p.廠牌, p.規格單位, p.計價單位, p.基重, p.令重, "
    "p.重量, p.安全庫存, p.庫存上限, p.包裝方式, p.進貨牌價, p.銷貨牌價, p.每磅加價, p.絲向, p.條碼, p.類別, p.庫存數量 AS 庫存, "
    "p.認定類別, p.倉別, p.批號, p.特性1, p.特性2, p.特性3, p.特性4, p.特性5, p.特性6, p.每束張數, p.捲筒 "
    "FROM 進貨資料 h JOIN 進貨明細 d ON d.進貨單號 = h.進貨單號 JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號 "
    "WHERE h.進貨日期 BETWEEN ? AND ? AND h.廠商代號 = ? AND h.單別 = '進貨'";

} // namespace

db::Rows ReadPurchaseHistory(db::Connection& c, const QString& vendor, const QString& from, const QString& to,
                             const QString& filter)
{
    const QString order = Utf8(" ORDER BY h.進貨日期 DESC, p.紙品代號");
    const db::Params base{from.trimmed(), to.trimmed(), vendor.trimmed()};
    db::Params filtered = base;
    // One pattern per placeholder: AB becomes 'AB%' for the code and '%AB%' for the name. An empty
    // filter gives '%' and '%%', which leave the range unnarrowed.
    filtered.push_back(LikeEscaped(filter.trimmed()) + Utf8("%"));
    filtered.push_back(Utf8("%") + LikeEscaped(filter.trimmed()) + Utf8("%"));
    db::Rows rows = c.query(Utf8(kHistory) + Utf8(" AND (p.紙品代號 LIKE ? ESCAPE '!' OR p.紙品名稱 LIKE ? ESCAPE '!')") + order, filtered);
    if (rows.empty()) rows = c.query(Utf8(kHistory) + order, base);
    return rows;
}

frm紙品輔助視窗_進貨::frm紙品輔助視窗_進貨(QWidget* parent) : LookupWindow(parent)
{
    setObjectName(Utf8("frm紙品輔助視窗_進貨"));
    setWindowTitle(Utf8("紙品輔助視窗"));
    setDesignSizeTwips(11400, 6660);
    setErrorTitle(Utf8("取得所有紙品資料錯誤"));
    setListWidths({900, 2100, 0, 1500, 600, 600, 700, 0, 900, 700, 700, 800, 0, 0, 0, 0, 0, 0, 0, 0, 0, 800, 0, 0, 0, 0, 0,
                   0, 0, 0, 0, 0, 0});
    // These indexes count from zero in SELECT order, so 21 is 庫存.
    setRightAligned({4, 5, 9, 10, 11, 12, 13, 15, 16, 17, 21});
    // The stock as the product lookups show it: a blank before zero and positive quantities.
    setColumnText(21, [](double stock) { return (stock >= 0 ? Utf8(" ") : QString()) + NumberToText(stock == 0 ? 0 : stock); });
    setChooseByDoubleClick(false);
    // left(5) keeps year and month, so the range starts on the first of that month: 1130715
    // becomes 1130701.
    m_from = new QLineEdit(RocDateDaysAgo180().left(5) + Utf8("01"), this);
    m_from->setObjectName(Utf8("txt日期_起"));
    m_to = new QLineEdit(MonthEndRocDate(), this);
    m_to->setObjectName(Utf8("txt日期_末"));
    for (QLineEdit* e : {m_from, m_to}) {
        e->setMaxLength(7);
        InstallDateField(e, 0);
    }
    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(Utf8("採購日期:"), this));
    dates->addWidget(m_from);
    dates->addWidget(new QLabel(Utf8("～"), this));
    dates->addWidget(m_to);
    dates->addStretch();
    if (auto* l = qobject_cast<QVBoxLayout*>(layout())) l->insertLayout(0, dates);
    FilterBox filter;
    filter.label = Utf8("篩選代號或名稱：");
    filter.startsWithKey = true;
    filter.reloadOnChange = true;
    filter.firstLoadStatus = Utf8("篩選資料中, 請稍等...");
    filter.afterFirstLoadStatus = Utf8("查採購歷史資料!");
    addFilterBox(filter);
    setStatusText(Utf8("選取時請按[ENTER]或滑鼠右鍵一下!!"));
}

db::Rows frm紙品輔助視窗_進貨::ReadList(const QString& key)
{
    return ReadPurchaseHistory(db::conn(), request().partyCode, m_from->text(), m_to->text(), key);
}
