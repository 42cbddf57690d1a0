#include "pricing/frm紙品輔助視窗_牌價.h"
#include "common/ResultGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/globals.h"
#include "db/Database.h"
#include "pricing/PriceLists.h"
#include "pricing/PricingUi.h"

using namespace pricing;

frm紙品輔助視窗_牌價::frm紙品輔助視窗_牌價(Mode mode, QWidget* parent) : LookupWindow(parent), m_mode(mode)
{
    setObjectName(mode == Mode::PriceList ? QStringLiteral("frm紙品輔助視窗_牌價") : QStringLiteral("frm紙品輔助視窗_價格"));
    setWindowTitle(QStringLiteral("紙品輔助視窗"));
    setErrorTitle(QStringLiteral("取得所有紙品資料錯誤"));
    setDesignSizeTwips(8490, 6660);
    // The box starts empty whatever the first search text; Enter and 確定 query again with its text,
    // and for the agreements every change does.
    FilterBox filter;
    filter.label = QStringLiteral("篩選代號或名稱：");
    filter.reloadOnChange = mode == Mode::Agreement;
    filter.firstLoadStatus = QStringLiteral("篩選資料中, 請稍等...");
    addFilterBox(filter);
    // A double click picks nothing here; Enter and the right button do.
    setChooseByDoubleClick(false);
}

void frm紙品輔助視窗_牌價::FillProductList(const QString& search)
{
    ProductPickQuery q;
    q.search = search;
    const LookupRequest& r = request();
    for (const QString& code : r.exclude) q.exclude << code.trimmed();
    q.priceKind = r.kind;
    // An agreement holds products of every unit: without a unit given, all are offered.
    q.anyUnit = m_mode == Mode::Agreement && r.kind.trimmed().isEmpty();
    if (m_mode == Mode::PriceList)
        q.party = std::make_pair(r.partyKind == QStringLiteral("客戶") ? Party::Customer : Party::Vendor, r.partyCode.trimmed());
    try {
        BusyPointer busy;
        QList<int> widths{2900, 0, 2000, 1000, 1000, 1000};
        while (widths.size() < ProductPickColumns().size()) widths << 0;
        bindList(ProductPickListQuery(q), widths);
        grid()->setColAlignment(3, Qt::AlignRight);
        grid()->setColAlignment(4, Qt::AlignRight);
        grid()->setHeadingAlignment(3, Qt::AlignRight);
        grid()->setHeadingAlignment(4, Qt::AlignRight);
    } catch (const std::exception& ex) {
        ReportLoadError(ex);
    }
}
