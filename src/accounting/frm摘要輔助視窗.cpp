#include "accounting/frm摘要輔助視窗.h"
#include "common/core/Text.h"
#include "common/WaitCursor.h"
#include "db/Database.h"

frm摘要輔助視窗::frm摘要輔助視窗(QWidget* parent) : LookupWindow(parent)
{
    setObjectName(QStringLiteral("frm摘要輔助視窗"));
    setWindowTitle(QStringLiteral("摘要輔助視窗"));
    setErrorTitle(QStringLiteral("取得所有摘要資料錯誤"));
    setDesignSizeTwips(4800, 5400);
    // The voucher windows open it over themselves: it docks beside any other window.
    setDockWhenMoreThan(1);
}

void frm摘要輔助視窗::LoadLookupList(const QString& key)
{
    try {
        WaitCursor wait;   // no events run while a modal window loads
        const QString select = QStringLiteral("SELECT 代號, 摘要說明, 備註 FROM 摘要資料");
        // The search text as it was handed over, trailing blanks included; one description by its codes.
        db::Rows rows = db::conn().query(select + QStringLiteral(" WHERE 摘要說明 LIKE ? ESCAPE '!' ORDER BY 摘要說明, 代號"),
                                         {LikeEscaped(key) + QStringLiteral("%")});
        if (rows.empty()) rows = db::conn().query(select + QStringLiteral(" ORDER BY 摘要說明, 代號"));
        bindList(rows, {1200, 3000, 0});
    } catch (const std::exception& e) {
        ReportLoadError(e);
    }
}
