/*
 * Small helpers shared by the pricing windows: a typed category resolved by the database first and
 * the lookup window second, buttons and labels that carry object names, and the byte limit on
 * price entries. The names have a use beyond labelling, since the bulk adjustment window finds
 * some of its buttons again by name.
 */
#include "pricing/PricingUi.h"
#include "common/FormRegistry.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/SheetGrid.h"
#include "common/WaitCursor.h"
#include "common/core/Text.h"
#include "common/core/globals.h"
#include "db/Database.h"
#include "pricing/PriceLists.h"
#include "pricing/PriceMath.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <memory>

namespace pricing {

std::optional<LookupChoice> TakeTypedCategory(const QString& text, QWidget* parent)
{
    try {
        BusyPointer busy;
        // A match leaves the function here, so the lookup opens when no row was found and also
        // after a failed read.
        if (const auto found = FindPaperCategory(db::conn(), text)) return LookupChoice{{found->first, found->second}};
    } catch (const std::exception& ex) {
        msg::reportError(QStringLiteral("依紙類代號取得紙類資料錯誤"), ex, parent);
    }
    return RunLookup(QStringLiteral("frm紙類輔助視窗"), text, parent);
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

void ShowTooLong(int maxBytes, QWidget* parent)
{
    msg::warning(QStringLiteral("最多只可輸入%1個字元!").arg(maxBytes), msg::kInfo, parent);
}

bool RefuseOverLongPrice(const QString& heading, const QString& typed, QWidget* parent)
{
    const int limit = heading == QStringLiteral("折扣") ? 6 : 10;
    // The limit is inclusive and counts bytes: a price of 10 bytes passes, one of 11 is refused.
    if (LenBytes(typed) <= limit) return false;
    ShowTooLong(limit, parent);
    return true;
}

} // namespace pricing
