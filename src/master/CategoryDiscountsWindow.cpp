/*
 * Shows one party's discount lines in a sheet and saves them through a reader and a writer that
 * the derived window supplies. The constructor locks the descriptive columns and wires the typing
 * rules, LoadLines reads by the key of the open request, and SaveLines passes the writer to the
 * base window. The OK button follows the line count after each load.
 */
#include "master/CategoryDiscountsWindow.h"
#include "common/MessageConvention.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/Text.h"
#include "common/core/globals.h"
#include <QPushButton>

CategoryDiscountsWindow::CategoryDiscountsWindow(const QString& name, const QString& partyHeading, QWidget* owner,
                                                 Reader read, Writer write)
    : DetailSheetWindow(name, QStringLiteral("折扣"), owner), m_read(std::move(read)), m_write(std::move(write))
{
    okButton()->setText(QStringLiteral("儲 存"));
    setColumns({QStringLiteral("代號"), QStringLiteral("紙類"), QStringLiteral("令折扣"), QStringLiteral("張折扣"), partyHeading},
               {13, 40, 14, 14, 0});
    SheetGrid* s = sheet();
    for (int col : {1, 2, 5}) s->setColLocked(col, true);
    for (int col : {3, 4}) {
        s->setColKeyFilter(col, 3);
        s->setColTypingAmends(col, false);   // a discount is typed afresh
        s->setColAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
    }
    // A discount is shown with two decimals; more than 6 characters typed are cut, and still count.
    connect(s, &SheetGrid::sheetEndEdit, this, [this](int, int col, QString& text, bool&) {
        if (col != 3 && col != 4) return;
        // The length is taken from the typed text, before rounding. 12.3456 has 7 characters and
        // becomes 12.35, yet the message still appears; 1234.567 becomes 1234.57, still 7 long,
        // and is cut to 1234.5. Text that is not a number, a blank included, is kept instead of
        // turning into 0.00.
        const bool tooLong = LenBytes(text) > 6;
        bool number = false;
        const double value = text.trimmed().toDouble(&number);
        QString shown = number ? QString::number(RoundTo(value, 2), 'f', 2) : text;
        if (tooLong) {
            shown = LeftBytes(shown, 6);
            msg::show(QStringLiteral("最多只可輸入6個字元!"), msg::kInfo, msg::Icon::Warning, msg::Buttons::Ok, msg::Answer::Ok,
                      this);
        }
        text = shown;
    });
    // A line without a category takes no discount: it would be stored without its category.
    connect(s, &SheetGrid::sheetStartEdit, this, [this](int row, int, QString&, bool& cancel) {
        if (sheet()->textRC(row, 1).trimmed().isEmpty()) cancel = true;
    });
    connect(s, &SheetGrid::sheetKeyPress, this, [this](int& key) {
        // Enter (13) is let through on a line without a category; other keys are dropped before
        // they can type anything.
        if (key != 13 && sheet()->textRC(sheet()->activeRow(), 1).trimmed().isEmpty()) key = 0;
    });
    connect(s, &SheetGrid::sheetKeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
        // The flag is read at each key press, so a derived constructor can still set it after this
        // handler is wired.
        if ((key == Qt::Key_F2 || key == Qt::Key_Delete) && (m_editKeysEverywhere || FmlPrevRowHasData(*sheet()))) key = 0;
    });
    okButton()->setEnabled(false);
}

void CategoryDiscountsWindow::LoadLines()
{
    okButton()->setEnabled(false);
    try {
        BusyPointer busy;
        showLines(m_read(db::conn(), openRequest().key));
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("顯示資料錯誤"), e, this);
    }
    // The sheet offers the stored lines only (one empty line when there are none).
    sheet()->setRows(qMax(LineCount(), 1));
    // The single empty row given to an empty sheet is no line, so OK stays disabled there.
    okButton()->setEnabled(LineCount() > 0);
}

bool CategoryDiscountsWindow::SaveLines() { return saveWith(m_write); }
