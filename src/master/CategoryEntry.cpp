/*
 * Turns typed text or a lookup choice into a category code and name. Confirmed text is first
 * sought directly and falls back to the lookup window, while the lookup button's path goes
 * straight to that window.
 */
#include "master/CategoryEntry.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/WaitCursor.h"
#include "db/Database.h"
#include "master/PaperCategories.h"
#include <QLabel>
#include <QLineEdit>

void EnterCategoryCode(QLineEdit& box, QLabel& name, QWidget* parent)
{
    const QString text = box.text().trimmed();
    std::optional<LookupChoice> chosen;
    try {
        BusyPointer busy;
        if (auto found = FindCategoryByCodeOrName(db::conn(), text)) chosen = LookupChoice{{found->first, found->second}};
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("依類別代號取得類別資料錯誤"), e, parent);
    }
    // A failed read also leaves `chosen` empty, so the lookup opens after the error message.
    if (!chosen || chosen->code().isEmpty()) chosen = RunLookup(QStringLiteral("frm紙類輔助視窗"), text, parent);
    // The code goes in before the name: a window may clear the name label whenever the code box
    // changes.
    box.setText(chosen ? chosen->code() : QString());
    name.setText(chosen ? chosen->name() : QString());
}

void ChooseCategory(QLineEdit& box, QLabel& name, QWidget* parent)
{
    const auto chosen = RunLookup(QStringLiteral("frm紙類輔助視窗"), box.text().trimmed(), parent);
    if (!chosen) return;
    box.setText(chosen->code());
    name.setText(chosen->name());
    box.setFocus(Qt::OtherFocusReason);
}
