#include "master/frm客戶發票資料.h"
#include "common/MessageConvention.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include "common/core/RocDate.h"
#include "master/Customers.h"
#include <QLineEdit>
#include <QPushButton>

frm客戶發票資料::frm客戶發票資料(QWidget* owner)
    : DetailSheetWindow(QStringLiteral("frm客戶發票資料"), QStringLiteral("發票資料"), owner)
{
    setColumns({QStringLiteral("請款年月"), QStringLiteral("發票號碼"), QStringLiteral("說明")}, {9, 20, 59});
    setTopTwips(2600);
    sheet()->setColKeyFilter(1, 1);
    sheet()->setColTypingAmends(1, false);   // a month is typed afresh
    sheet()->setColUpperCase(2, true);
    InstallRefusingLimits(sheet(), {{QStringLiteral("發票號碼"), 50}, {QStringLiteral("說明"), 255}});
    // The month: four digits gain a leading zero; it must be a real month and take 5 characters.
    connect(sheet(), &SheetGrid::sheetEndEdit, this, [this](int, int col, QString& text, bool& cancel) {
        if (col != 1 || cancel) return;
        QString month = text;
        if (month.size() == 4) ZeroPadString(month, 5);
        if (CheckRocDate(month + QStringLiteral("01")) == 9) {
            msg::show(QStringLiteral("請款年月輸入錯誤!"), QStringLiteral("日期輸入錯誤"), msg::Icon::Warning, msg::Buttons::Ok,
                      msg::Answer::Ok, this);
            cancel = true;
            return;
        }
        if (LenBytes(month) > 5) {
            month = LeftBytes(month, 5);
            if (QLineEdit* editor = sheet()->editor()) editor->setText(month);
            msg::show(QStringLiteral("最多只可輸入5個字元!"), msg::kInfo, msg::Icon::Warning, msg::Buttons::Ok, msg::Answer::Ok, this);
            cancel = true;
            return;
        }
        text = month;
    });
    // Below a blank line no key reaches the sheet: no edit, no move, no emptied cell. What is typed
    // there (Enter and characters) is refused with the gap message; Tab still leaves the cell.
    connect(sheet(), &SheetGrid::sheetKeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
        if (FmlPrevRowHasData(*sheet())) return;
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Backspace:
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return;
        default:
            if (key >= Qt::Key_Escape) key = 0;
        }
    });
    // A click on an empty month cell proposes this month; on the first free line it starts a line.
    connect(sheet(), &SheetGrid::sheetClick, this, [this](int row, int col) {
        SheetGrid* s = sheet();
        if (col != 1 || row < 1 || !s->textRC(row, 1).isEmpty() || !FmlPrevRowHasData(*s)) return;
        if (row > s->lineCount() + 1) return;
        s->setTextRC(row, 1, TodayRocDate().left(5));
        if (row == s->lineCount() + 1) s->noteActiveRowWritten();
    });
    connect(sheet(), &SheetGrid::sheetSelChange, lookupButton(), [this](int, int) { lookupButton()->setEnabled(false); });
}

void frm客戶發票資料::LoadLines()
{
    loadWith(ReadCustomerInvoiceNotes);
    // On the last month's note, ready for the next entry; an empty sheet on its first cell.
    const int lines = LineCount();
    if (lines > 0) sheet()->setActiveCell(lines, 3);
    else sheet()->setActiveCell(1, 1);
}

bool frm客戶發票資料::SaveLines()
{
    if (!saveWith(SaveCustomerInvoiceNotes)) return false;
    setOwnerMark(QStringLiteral("lne發票資料"), LineCount() >= 1);
    return true;
}
