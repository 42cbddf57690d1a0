#include "master/CategoryEntry.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/WaitCursor.h"
#include "common/core/globals.h"
#include "db/Database.h"
#include "master/PaperCategories.h"
#include <QLabel>
#include <QLineEdit>

void EnterCategoryCode(QLineEdit& box, QLabel& name, QWidget* parent)
{
    const QString text = box.text().trimmed();
    for (QString& r : gResult) r.clear();
    try {
        BusyPointer busy;
        if (auto found = FindCategoryByCodeOrName(db::conn(), text)) {
            gResult[0] = found->first;
            gResult[1] = found->second;
        }
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("依類別代號取得類別資料錯誤"), e, parent);
    }
    if (gResult[0].trimmed().isEmpty()) RunLookup(QStringLiteral("frm紙類輔助視窗"), text, parent);
    const QString code = gResult[0].trimmed(), description = gResult[1].trimmed();
    box.setText(code);
    name.setText(description);
}

void ChooseCategory(QLineEdit& box, QLabel& name, QWidget* parent)
{
    if (!RunLookup(QStringLiteral("frm紙類輔助視窗"), box.text().trimmed(), parent)) return;
    const QString code = gResult[0].trimmed(), description = gResult[1].trimmed();
    box.setText(code);
    name.setText(description);
    box.setFocus(Qt::OtherFocusReason);
}
