/*
 * Lets the user edit delivery points in a sheet, with the reading and writing supplied by the
 * derived window as two functions. LoadLines fills the sheet and remembers which codes it showed,
 * and SaveLines uses that memory to keep rows stored by others in the meantime. A customer reaches
 * a line by typing, through EndEdit, or by F9 and the lookup button, through Lookup; both fill
 * code and short name as a pair.
 */
#include "master/DeliveryPointsWindow.h"
#include <QLineEdit>
#include "common/DialogKeys.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/Text.h"
#include "common/core/globals.h"
#include "db/Database.h"
#include "master/Customers.h"
#include "master/Phrases.h"
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

DeliveryPointsWindow::DeliveryPointsWindow(const QString& name, const QString& caption, QWidget* owner, Reader read,
                                           Writer write)
    : DetailSheetWindow(name, caption, owner), m_read(std::move(read)), m_write(std::move(write))
{
    setColumns({QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱"), QStringLiteral("地區")}, {12, 20, 20});
    setTopTwips(2750);
    sheet()->setColUpperCase(1, true);
    sheet()->setLookupButton(lookupButton(), {QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱")});
    // Must be connected before EndEdit: Qt calls slots in the order of connection, so an entry
    // over 20 bytes has already set `cancel` when EndEdit runs, and no customer is searched for
    // it.
    InstallRefusingLimits(sheet(), {{QStringLiteral("客戶代號"), 20}, {QStringLiteral("客戶簡稱"), 20}, {QStringLiteral("地區"), 20}});
    connect(sheet(), &SheetGrid::sheetEndEdit, this,
            [this](int row, int col, QString& text, bool& cancel) { EndEdit(row, col, text, cancel); });
    connect(sheet(), &SheetGrid::sheetKeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F9) return;
        key = 0;
        Lookup();
    });
    // The base class connected its own handler to this button first, so the sheet has the focus
    // again when Lookup() runs.
    connect(lookupButton(), &QPushButton::clicked, this, [this] { Lookup(); });
    // A picked area is kept up to 80 bytes, beyond what may be typed.
    connect(sheet(), &SheetGrid::sheetDropDownChanged, this, [this](int id) {
        SheetGrid* s = sheet();
        if (id != s->protocolDropDownId() || s->activeCol() != 3) return;
        const QString area = s->textRC(s->activeRow(), 3);
        if (LenBytes(area) > 80) s->setTextRC(s->activeRow(), 3, LeftBytes(area, 80));
    });
}

void DeliveryPointsWindow::LoadLines()
{
    try {
        BusyPointer busy;
        db::Connection& c = db::conn();
        const db::Rows rows = m_read(c, openRequest().key);
        rememberShownRows(rows, 1);   // the delivery party's code
        showLines(rows);
        // Read after the lines are shown, so a failure with the phrases leaves the lines in the
        // sheet.
        sheet()->setColDropDown(QStringLiteral("地區"), QStringLiteral("11-地區"), ToRecordArray(PhraseRows(c, QStringLiteral("11-地區"))));
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("顯示資料錯誤"), e, this);
    }
}

bool DeliveryPointsWindow::SaveLines()
{
    return saveWith(
        [this](db::Connection& c, const QString& code, const SheetLines& lines) {
            db::Transaction tx(c);
            // Stored rows that were neither shown nor typed here are added to the lines. With A
            // and B shown, B deleted here and C stored elsewhere meanwhile, A and C are written.
            // The read and the write share one transaction.
            m_write(c, code, withRowsStoredMeanwhile(lines, m_read(c, code)));
            tx.commit();
        },
        QStringLiteral("客戶代號重複!"), 1);
}

void DeliveryPointsWindow::fillCustomer(int row, const QString& code, const QString& shortName)
{
    sheet()->setTextRC(row, 1, code.trimmed());
    sheet()->setTextRC(row, 2, shortName.trimmed());
}

void DeliveryPointsWindow::EndEdit(int row, int col, QString& text, bool& cancel)
{
    if (cancel || (col != 1 && col != 2)) return;
    std::optional<std::pair<QString, QString>> found;
    try {
        BusyPointer busy;
        // Finds a customer only when exactly one matches. A database failure is reported and
        // leaves `found` empty, so the lookup window opens next, as for an unknown entry.
        found = FindCustomerByEntry(db::conn(), text.trimmed());
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("依客戶代號取得客戶資料錯誤!"), e, this);
    }
    if (!found)
        if (const auto r = RunLookup(QStringLiteral("frm客戶輔助視窗"), text, this)) found = std::make_pair(r->code(), r->name());
    if (!found) return;   // the entry stays as typed
    // Code and short name go in together, whichever of the two was typed.
    text = (col == 1 ? found->first : found->second).trimmed();
    // The other cell of the pair. A code typed into column 2 is replaced there by the short name,
    // and the code goes into column 1.
    sheet()->setTextRC(row, col == 1 ? 2 : 1, (col == 1 ? found->second : found->first).trimmed());
}

void DeliveryPointsWindow::Lookup()
{
    SheetGrid* s = sheet();
    if (!FmlPrevRowHasData(*s) || (s->activeCol() != 1 && s->activeCol() != 2)) return;
    // A customer being typed is the one looked up, and its typing ends here, so that leaving the
    // cell looks nothing up again.
    const QString typed = s->typedOrTextRC(s->activeRow(), s->activeCol());
    s->cancelEdit();
    const auto r = RunLookup(QStringLiteral("frm客戶輔助視窗"), typed, this);
    if (!r) return;
    fillCustomer(s->activeRow(), r->values.value(0), r->values.value(1));
    s->noteActiveRowWritten();
    // On to the next cell, as Enter moves.
    PressEnter(s);
}
