/*
 * Fills the class lookup by a prefix search on the code, falling back to the full table when
 * nothing matches.
 */
#include "accounting/frm分類輔助視窗.h"
#include "common/core/Text.h"
#include "common/WaitCursor.h"
#include "db/Database.h"

frm分類輔助視窗::frm分類輔助視窗(QWidget* parent) : LookupWindow(parent)
{
    setObjectName(QStringLiteral("frm分類輔助視窗"));
    setWindowTitle(QStringLiteral("分類輔助視窗"));
    setErrorTitle(QStringLiteral("取得所有分類資料錯誤"));
    setDesignSizeTwips(3600, 4800);
}

void frm分類輔助視窗::LoadLookupList(const QString& key)
{
    try {
        WaitCursor wait;   // no events run while a modal window loads
        const QString select = QStringLiteral("SELECT 分類代號 AS 分類, 分類說明 FROM 科目分類資料");
        // The % stands at the end only: of the classes 11, 12 and 21, the key "1" lists 11 and 12.
        // An empty key leaves a bare %, which matches any code.
        db::Rows rows = db::conn().query(select + QStringLiteral(" WHERE 分類代號 LIKE ? ESCAPE '!' ORDER BY 分類代號"),
                                         {LikeEscaped(key.trimmed()) + QStringLiteral("%")});
        if (rows.empty()) rows = db::conn().query(select + QStringLiteral(" ORDER BY 分類代號"));
        bindList(rows, {800, 2200});
    } catch (const std::exception& e) {
        ReportLoadError(e);
    }
}
