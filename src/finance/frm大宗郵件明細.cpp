/*
 * Builds a sheet of mail recipients and prints it as upright or sideways name labels or as a list.
 * Lines come in bulk from the customers of a billing month, or singly from the customer and vendor
 * lookups, where fillLine writes the whole row and marks it "Y". Each print button goes through
 * PrintBulkMail, which first stores the sheet with SaveBulkMailList and goes on only if rows can
 * be read back. An OperationGuard on the window keeps filling and printing from overlapping.
 */
#include "finance/frm大宗郵件明細.h"
#include "common/DialogKeys.h"
#include "common/FirstActivation.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/Text.h"
#include "common/core/WorkTable.h"
#include "finance/BulkMail.h"
#include "report/LayoutRegistry.h"
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Grid columns count from 1. The headings, the widths, the value lists given to fillLine and the
// fields built in FillFromBillingMonth all follow this order, so a new column must be placed in
// each of them.
enum BulkMailColumn { kCode = 1, kShortName, kPhone, kContact, kFullName, kAddress, kPrint };

QPushButton* bulkButton(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(Utf8(caption), parent);
    b->setObjectName(Utf8(name));
    b->setAutoDefault(false);
    return b;
}

// Gives `follower` the enabled state of the button it watches, whenever that changes.
class BulkMailLookupMirror : public QObject {
public:
    BulkMailLookupMirror(QWidget* follower, QObject* parent) : QObject(parent), m_follower(follower) {}
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // WA_ForceDisabled tells whether the button itself was disabled, not merely greyed because
        // its window is. Copying isEnabled() instead would leave the follower explicitly disabled
        // once the window came back.
        if (e->type() == QEvent::EnabledChange) m_follower->setEnabled(!static_cast<QWidget*>(watched)->testAttribute(Qt::WA_ForceDisabled));
        return false;
    }

private:
    QWidget* m_follower;
};

} // namespace

frm大宗郵件明細::frm大宗郵件明細(QWidget* parent) : QWidget(parent, Qt::Window)
{
    new FirstActivation(this, [this] { txt請款年月->setFocus(Qt::OtherFocusReason); });
    setObjectName(Utf8("frm大宗郵件明細"));
    setWindowTitle(Utf8("大宗郵件明細"));
    auto* v = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* label = new QLabel(Utf8("請款年月:"), this);
    label->setObjectName(Utf8("Label1"));
    txt請款年月 = new QLineEdit(this);
    txt請款年月->setObjectName(Utf8("txt請款年月"));
    txt請款年月->setMaxLength(5);
    InstallDateField(txt請款年月, 5);
    QPushButton* confirm = bulkButton(this, "cmd確認", "確認");
    top->addWidget(label);
    top->addWidget(txt請款年月);
    top->addWidget(confirm);
    top->addStretch(1);
    v->addLayout(top);
    fml明細 = new SheetGrid(this);
    fml明細->setObjectName(Utf8("fml明細"));
    fml明細->setHeadings({Utf8("客戶代號"), Utf8("客戶簡稱"), Utf8("聯絡電話"), Utf8("聯絡人"), Utf8("客戶全銜"), Utf8("地址"), Utf8("列印")});
    fml明細->setRows(100);
    FmlSetupSheetRows(400, *fml明細);
    // The code and the print mark stay unlocked; the key handlers below decide what may be entered
    // in the code column.
    for (int col = kShortName; col <= kAddress; ++col) fml明細->setColLocked(col, true);
    fml明細->setColMaxBytes(kPrint, 1);
    fml明細->setColKeyFilter(kPrint, 7);
    fml明細->setColUpperCase(kPrint, true);
    const int widths[] = {1200, 1500, 1500, 1000, 2600, 3600, 600};
    // The array counts from 0 and the columns from 1: kCode (1) takes widths[0], 1200 twips, and
    // kPrint (7) takes widths[6], 600.
    for (int col = kCode; col <= kPrint; ++col) fml明細->setColWidthTwips(col, widths[col - 1]);
    fml明細->setLineProtocol(true);
    v->addWidget(fml明細, 1);
    auto* buttons = new QHBoxLayout;
    cmd輔助 = bulkButton(this, "cmd輔助", "客戶資料");
    cmd輔助1 = bulkButton(this, "cmd輔助1", "廠商資料");
    cmd刪除 = bulkButton(this, "cmd刪除", "明細刪除");
    QPushButton* vertical = bulkButton(this, "scmd直式信封", "直式名條");
    QPushButton* horizontal = bulkButton(this, "scmd橫式信封", "橫式名條");
    QPushButton* list = bulkButton(this, "scmd明細列印", "明細列印");
    QPushButton* back = bulkButton(this, "ssc回前畫面", "回前畫面");
    for (QPushButton* b : {cmd輔助, cmd輔助1, cmd刪除, vertical, horizontal, list, back}) buttons->addWidget(b);
    v->addLayout(buttons);
    fml明細->setDeleteButton(cmd刪除);
    fml明細->setLookupButton(cmd輔助, {Utf8("客戶代號")});
    // Both lookups serve the same cell: the vendor button follows the customer button's state.
    cmd輔助1->setEnabled(cmd輔助->isEnabled());
    // The filter reports later changes only, which is why the present state is copied once
    // beforehand.
    cmd輔助->installEventFilter(new BulkMailLookupMirror(cmd輔助1, this));
    connect(confirm, &QPushButton::clicked, this, [this] { FillFromBillingMonth(); });
    connect(cmd輔助, &QPushButton::clicked, this, [this] {
        // The click may have moved the focus to the button; it returns to the sheet even when
        // another column is active and no lookup opens.
        fml明細->setFocus(Qt::OtherFocusReason);
        if (fml明細->activeCol() == kCode) lookUp(false, fml明細->textRC(fml明細->activeRow(), kCode).trimmed());
    });
    connect(cmd輔助1, &QPushButton::clicked, this, [this] {
        fml明細->setFocus(Qt::OtherFocusReason);
        if (fml明細->activeCol() == kCode) lookUp(true, fml明細->textRC(fml明細->activeRow(), kCode).trimmed());
    });
    // Codes come from the lookups or the customer list: nothing is typed into the code column, not
    // even Backspace; Enter passes.
    connect(fml明細, &SheetGrid::sheetKeyPress, this, [this](int& key) {
        if (fml明細->activeCol() == kCode && key != 13) key = 0;
    });
    connect(fml明細, &SheetGrid::sheetKeyDown, this, [this](int& key, Qt::KeyboardModifiers mods) {
        const int row = fml明細->activeRow(), col = fml明細->activeCol();
        const QString text = fml明細->textRC(row, col).trimmed();
        // Below an empty line a typed character (Backspace and Enter too) goes on to be refused with
        // its warning; every other key ends here.
        if (!FmlPrevRowHasData(*fml明細)) {
            if (!SheetKeyTypesCharacter(key, mods)) key = 0;
            return;
        }
        // Delete on the print mark must miss this test to reach the next branch; in the other
        // columns it is swallowed, so a line's data cannot be blanked cell by cell.
        if (key == Qt::Key_F2 || (key == Qt::Key_Delete && col != kPrint)) {
            key = 0;
        } else if (key == Qt::Key_Delete) {
            // An empty mark does not print.
            key = 0;
            fml明細->setTextRC(row, kPrint, QString());
        } else if (col == kCode && (key == Qt::Key_F9 || key == Qt::Key_F12)) {
            // F9 searches the customers and F12 the vendors, both starting from the text already
            // in the cell.
            const bool vendor = key == Qt::Key_F12;
            key = 0;
            lookUp(vendor, text);
        } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && text.isEmpty()) {
            // The text is trimmed, so a cell of blanks counts as empty too. Enter on one is
            // swallowed in every column but opens the customer lookup only in the code column; on
            // a filled cell it passes through.
            key = 0;
            if (col == kCode) lookUp(false, QString());
        }
    });
    // A double click on the print mark turns "Y" into "N" and anything else into "Y".
    connect(fml明細, &SheetGrid::sheetDblClick, this, [this](int row, int col, bool& cancel) {
        if (col != kPrint) return;
        cancel = true;
        // A line without a code takes no mark, yet the double click has already been cancelled for
        // it.
        if (fml明細->textRC(row, kCode).trimmed().isEmpty()) return;
        fml明細->setTextRC(row, kPrint, fml明細->textRC(row, kPrint).trimmed() == Utf8("Y") ? Utf8("N") : Utf8("Y"));
        FmlEnableOnDataRow(fml明細->lineCount(), *fml明細, cmd刪除);
    });
    // A code or short name edited in the code column is found in the customer list, else looked up.
    connect(fml明細, &SheetGrid::sheetEndEdit, this, [this](int row, int col, QString& text, bool& cancel) {
        if (col != kCode) return;
        // The edit is cancelled whatever the search finds, because fillLine writes the code
        // together with the rest of the row.
        cancel = true;
        const QString t = text.trimmed();
        try {
            // Declared inside the try block, the wait pointer is gone before an error message or
            // the lookup window opens.
            BusyPointer busy;
            if (const std::optional<BulkMailLine> k = FindBulkMailCustomer(db::conn(), t)) {
                fillLine(row, {k->code, k->shortName, k->phone, k->contact, k->fullName, k->address});
                return;
            }
        } catch (const std::exception& e) {
            msg::reportError(Utf8("取得所有客戶資料錯誤"), e, this);
        }
        // Reached when no customer matches and also after a failed search has been reported, so
        // the user can still pick one by hand.
        if (const auto r = RunLookup(Utf8("frm客戶輔助視窗"), t, this); r && !r->code().isEmpty())
            fillLine(row, {r->code(), r->text(1), r->text(2), r->text(4), r->text(17), r->text(8)});
    });
    connect(vertical, &QPushButton::clicked, this, [this] { PrintBulkMail(Utf8("直式信封")); });
    connect(horizontal, &QPushButton::clicked, this, [this] { PrintBulkMail(Utf8("橫式信封")); });
    connect(list, &QPushButton::clicked, this, [this] { PrintBulkMail(Utf8("明細")); });
    connect(back, &QPushButton::clicked, this, &QWidget::close);
    new DialogKeys(this);
    resize(880, 560);
    CenterForm(this);
}

// Takes the values in column order from the code to the address; a list that is too short leaves
// the remaining cells empty. The mark is set to "Y" each time, so refilling a line marked "N"
// makes it print again.
void frm大宗郵件明細::fillLine(int row, const QStringList& values)
{
    for (int col = kCode; col <= kAddress; ++col) fml明細->setTextRC(row, col, values.value(col - 1).trimmed());
    fml明細->setTextRC(row, kPrint, Utf8("Y"));
    fml明細->noteActiveRowWritten();
}

void frm大宗郵件明細::lookUp(bool vendor, const QString& key)
{
    // The row is noted before the lookup opens, so the choice lands on the line it was asked for.
    const int row = fml明細->activeRow();
    const auto r = RunLookup(vendor ? Utf8("frm廠商輔助視窗") : Utf8("frm客戶輔助視窗"), key, this);
    if (!r || r->code().isEmpty()) return;
    // The two lookups differ in where they keep the full name and the address: columns 12 and 7
    // for a vendor, 17 and 8 for a customer.
    if (vendor) fillLine(row, {r->code(), r->text(1), r->text(2), r->text(4), r->text(12), r->text(7)});
    else fillLine(row, {r->code(), r->text(1), r->text(2), r->text(4), r->text(17), r->text(8)});
    fml明細->setActiveCell(row, kShortName);
}

void frm大宗郵件明細::FillFromBillingMonth()
{
    const QString month = txt請款年月->text().trimmed();
    if (month.isEmpty()) return;
    // What is pressed while the month is read neither closes the window nor acts on a half list.
    OperationGuard guard(this);
    // Cleared before the read: a month without customers, or a failed read, leaves an empty sheet,
    // while a blank month has returned above and keeps the lines.
    fml明細->clearLines();
    try {
        BusyPointer busy;
        const std::vector<BulkMailLine> found = ReadBulkMailCandidates(db::conn(), month);
        // The sheet grows only when the lines do not fit, with 20 rows to spare: 150 customers on
        // the first 100 rows make it 170.
        if (found.size() > size_t(fml明細->rows())) fml明細->setRows(int(found.size()) + 20);
        RecordArray lines(7);   // field by record
        for (const BulkMailLine& l : found) {
            const QString values[7] = {l.code, l.shortName, l.phone, l.contact, l.fullName, l.address, Utf8("Y")};
            // The array is turned on its side, one list per field: lines[1][0] is the first
            // customer's short name.
            for (int f = 0; f < 7; ++f) lines[size_t(f)].push_back(values[f]);
        }
        if (!found.empty()) fml明細->loadLines(lines);
    } catch (const std::exception& e) {
        msg::reportError(Utf8("依客戶與請款年月取得客戶資料錯誤"), e, this);
    }
}

bool frm大宗郵件明細::SaveBulkMailList()
{
    // A cell still being edited is closed first, so that its outcome is in the sheet before the
    // lines are read.
    if (fml明細->isEditing()) fml明細->endEdit();
    // An empty sheet stops the printing without a message.
    if (fml明細->lineCount() == 0) return false;
    std::vector<BulkMailLine> lines;
    for (int row = 1; row <= fml明細->lineCount(); ++row) {
        const auto cell = [&](int col) { return fml明細->textRC(row, col).trimmed(); };
        // Only a mark of exactly "Y" becomes true; "N" and an empty mark are both stored as not
        // printing.
        lines.push_back({cell(kCode), cell(kShortName), cell(kPhone), cell(kContact), cell(kFullName), cell(kAddress),
                         cell(kPrint) == Utf8("Y")});
    }
    try {
        BusyPointer busy;
        WriteBulkMailList(db::conn(), lines);
        return true;
    } catch (const db::Error& e) {
        // The same code on two lines breaks the table's unique key and gets its own warning; other
        // database errors are reported as they are.
        if (e.isUniqueViolation()) msg::warning(Utf8("客戶代號重複!"), Utf8("儲存錯誤"), this);
        else msg::reportError(Utf8("儲存錯誤"), e, this);
    } catch (const std::exception& e) {
        msg::reportError(Utf8("儲存錯誤"), e, this);
    }
    return false;
}

void frm大宗郵件明細::PrintBulkMail(const QString& kind)
{
    // A click that arrives while the month is being read or another print is running is dropped,
    // since both hold the guard on this window.
    if (OperationGuard::isActive(this)) return;
    OperationGuard guard(this);
    // The sheet has to be stored first, because the check below reads the table and not the grid.
    if (!SaveBulkMailList()) return;
    try {
        std::unique_ptr<report::Layout> layout;
        {
            BusyPointer busy;
            // One row is enough to know that there is something to print.
            if (db::conn().query(Utf8("SELECT 1 FROM 大宗郵件 WHERE ") + WorkRowsCondition() + Utf8(" LIMIT 1"), {WorkSessionKey()}).empty()) {
                busy.restore();
                msg::warning(Utf8("查無任何資料!"), msg::kInfo, this);
                return;
            }
            RefreshCompanyName(db::conn());
        }
        if (kind == Utf8("直式信封")) layout = std::make_unique<rpt客戶名條列印_直式_XP>();
        else if (kind == Utf8("橫式信封")) layout = std::make_unique<rpt客戶名條列印_橫印_XP>();
        // The list layout is opened by its registered name.
        else layout = report::createLayout(Utf8("rpt大宗郵件明細"));
        // Only the layout created by name can be null here; make_unique either returns an object
        // or throws.
        if (!layout) {
            msg::info(Utf8("此功能尚未提供"), msg::kInfo, this);
            return;
        }
        layout->preview(this);
    } catch (const std::exception& e) {
        msg::reportError(Utf8("印表錯誤"), e, this);
    }
}
