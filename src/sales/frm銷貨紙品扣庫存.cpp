/*
 * Lets the clerk edit the stock item of one sales line and mark that line for consignment in or
 * out. setLine() starts each use: it keeps the caller's map in m_given, fills the boxes and locks
 * the item when the line is stored. The result is built in m_line, by confirm() from the boxes or
 * by leave() from m_given, and line() hands it out. The marks live apart from the boxes in
 * m_marks, so both ways out can add them.
 */
#include "sales/frm銷貨紙品扣庫存.h"
#include "common/EditableCombo.h"
#include "common/DialogKeys.h"
#include "common/FormInput.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/Text.h"
#include "db/Database.h"
#include "sales/SalesDialogUi.h"
#include "sales/SalesDialogs.h"
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The stock-item columns of the line with the boxes that show them; numbers marked.
struct ItemField {
    // The key of the value in the caller's map, and the key under which it goes back.
    const char* column;
    // True sends the box text through db::jetVal() on 確定; false hands back the trimmed text.
    bool number;
};
// The order is that of the box list in confirm(), which pairs the two by index: entry 3, 基重1,
// takes the text of txt基重. An entry added or moved here must be added or moved there too, or
// values end up under the wrong keys.
const ItemField kItemFields[] = {{"紙品代號1", false}, {"紙品名稱1", false}, {"廠牌1", false}, {"基重1", true}, {"長1", true},
                                 {"寬1", true},        {"令重1", true},      {"單位1", false}, {"說明1", false}};

QString numberShown(const QVariant& v) { return NumberToText(db::jetVal(v)); }

} // namespace

frm銷貨紙品扣庫存::frm銷貨紙品扣庫存(QWidget* parent) : LineDialog(parent)
{
    setObjectName(QStringLiteral("frm銷貨紙品扣庫存"));
    setWindowTitle(QStringLiteral("紙品扣庫存"));
    setModal(true);
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    txt紙品代號 = MakeDialogEdit(this, QStringLiteral("txt紙品代號"), 19);
    InstallUpperCase(txt紙品代號);
    txt紙品名稱 = MakeDialogEdit(this, QStringLiteral("txt紙品名稱"), 16);
    cbo廠牌 = new QComboBox(this);
    cbo廠牌->setObjectName(QStringLiteral("cbo廠牌"));
    MakeComboEditable(cbo廠牌);
    txt基重 = MakeDialogEdit(this, QStringLiteral("txt基重"), 8);
    txt長 = MakeDialogEdit(this, QStringLiteral("txt長"), 10);
    txt寬 = MakeDialogEdit(this, QStringLiteral("txt寬"), 10);
    txt令重 = MakeDialogEdit(this, QStringLiteral("txt令重"), 8);
    for (QLineEdit* e : {txt基重, txt長, txt寬, txt令重}) {
        e->setAlignment(Qt::AlignRight);
        InstallKeyFilter(e, 3);
    }
    for (QWidget* e : {static_cast<QWidget*>(txt紙品代號), static_cast<QWidget*>(txt紙品名稱), static_cast<QWidget*>(cbo廠牌),
                       static_cast<QWidget*>(txt基重), static_cast<QWidget*>(txt長), static_cast<QWidget*>(txt寬),
                       static_cast<QWidget*>(txt令重)})
        InstallSelectAllOnFocus(e);
    cbo單位 = new QComboBox(this);
    cbo單位->setObjectName(QStringLiteral("cbo單位"));
    MakeComboEditable(cbo單位);
    InstallSelectAllOnFocus(cbo單位);
    txt說明 = MakeDialogEdit(this, QStringLiteral("txt說明"), 50);
    InstallKeepTextOnKeyFocus(txt說明);   // the one box that does not select its text
    scmd紙品代號 = MakeDialogButton(this, QStringLiteral("scmd紙品代號"), QStringLiteral("..."));
    auto* size = new QHBoxLayout;
    size->addWidget(txt長);
    size->addWidget(txt寬);
    int r = 0;
    // Puts a label and its box on grid row r and then advances r, so the order of the calls is the
    // order on screen. The length and width row is added by hand because it holds a layout instead
    // of one widget, and it advances r itself.
    auto row = [&](const char* label, QWidget* w, QWidget* extra = nullptr) {
        grid->addWidget(MakeDialogLabel(this, QStringLiteral("Label%1").arg(r + 1), Utf8(label)), r, 0);
        grid->addWidget(w, r, 1);
        if (extra) grid->addWidget(extra, r, 2);
        ++r;
    };
    row("紙品代號:", txt紙品代號, scmd紙品代號);
    row("紙品名稱:", txt紙品名稱);
    row("廠　　牌:", cbo廠牌);
    row("基重 ( G ):", txt基重);
    grid->addWidget(MakeDialogLabel(this, QStringLiteral("Label%1").arg(r + 1), Utf8("長度寬度:")), r, 0);
    grid->addLayout(size, r++, 1);
    row("令重(LB) :", txt令重);
    row("單　　位:", cbo單位);
    row("說　　明:", txt說明);
    root->addLayout(grid);

    QPushButton* in = MakeDialogButton(this, QStringLiteral("scmd寄庫入庫"), Utf8("寄庫入庫"));
    QPushButton* out = MakeDialogButton(this, QStringLiteral("scmd寄庫出庫"), Utf8("寄庫出庫"));
    auto* consign = new QGridLayout;
    consign->addWidget(in, 0, 0);
    consign->addWidget(out, 0, 1);
    // The tuples carry the addresses of the members, so the loop sets lne寄庫入庫 and lne寄庫出庫
    // themselves. The column puts each red line under its own button; both stay hidden until
    // CheckConsignmentMarks() shows them.
    for (auto [marker, name, col] : {std::tuple{&lne寄庫入庫, "lne寄庫入庫", 0}, std::tuple{&lne寄庫出庫, "lne寄庫出庫", 1}}) {
        *marker = new QFrame(this);
        (*marker)->setObjectName(Utf8(name));
        (*marker)->setFrameShape(QFrame::HLine);
        (*marker)->setStyleSheet(QStringLiteral("color: red; background: red;"));
        (*marker)->setFixedHeight(3);
        (*marker)->hide();
        consign->addWidget(*marker, 1, col);
    }
    root->addLayout(consign);
    QPushButton* ok = MakeDialogButton(this, QStringLiteral("scmd確定"), QStringLiteral("確 定"));
    QPushButton* cancel = MakeDialogButton(this, QStringLiteral("scmd取消"), QStringLiteral("離 開"));
    AddButtonRow(root, {ok, cancel});
    setTabOrder(txt紙品代號, scmd紙品代號);   // the lookup beside the code box comes right after it
    setTabOrder(scmd紙品代號, txt紙品名稱);
    connect(scmd紙品代號, &QPushButton::clicked, this, [this] { pickProduct(); });
    connect(in, &QPushButton::clicked, this, [this] { markConsignment(true); });
    connect(out, &QPushButton::clicked, this, [this] { markConsignment(false); });
    connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
    connect(cancel, &QPushButton::clicked, this, [this] { leave(); });
    // Esc closes nothing: 離開 and the close box leave the window.
    new DialogKeys(this, DialogKeys::escapeIgnored());
    adjustSize();
    CenterForm(this);
}

// Drops the result and the marks of an earlier line first, so they cannot go back with this one.
// When the brand list cannot be read, the error is reported and the other boxes are still filled;
// the brand can be typed, as the combo is editable.
void frm銷貨紙品扣庫存::setLine(const QVariantMap& values)
{
    m_given = values;
    m_line.clear();
    m_marks.clear();
    try {
        BusyPointer busy;
        cbo廠牌->clear();
        cbo廠牌->addItems(ReadBrandNames(db::conn()));
    } catch (const std::exception& e) {
        msg::reportError(Utf8("取得所有片語資料錯誤"), e, this);
    }
    txt紙品代號->setText(values.value(Utf8("紙品代號1")).toString().trimmed());
    txt紙品名稱->setText(values.value(Utf8("紙品名稱1")).toString().trimmed());
    // Must follow the filling of the list: adding items to an empty combo box makes the first one
    // current and would replace the brand of the line.
    cbo廠牌->setEditText(values.value(Utf8("廠牌1")).toString().trimmed());
    txt基重->setText(numberShown(values.value(Utf8("基重1"))));
    txt長->setText(numberShown(values.value(Utf8("長1"))));
    txt寬->setText(numberShown(values.value(Utf8("寬1"))));
    txt令重->setText(numberShown(values.value(Utf8("令重1"))));
    cbo單位->setEditText(values.value(Utf8("單位1")).toString().trimmed());
    txt說明->setText(values.value(Utf8("說明1")).toString().trimmed());

    // The stock item of a stored line stays: the sales save has posted its stock.
    bool stored = false;
    const QString number = values.value(Utf8("銷貨單號")).toString().trimmed();
    // A line without a document number cannot be looked up and counts as not stored, which leaves
    // its item open for editing.
    if (!number.isEmpty()) {
        try {
            stored = IsStoredSalesLine(db::conn(), number, int(db::jetVal(values.value(Utf8("銷貨序")))));
        } catch (const std::exception& e) {
            msg::reportError(Utf8("顯示資料錯誤"), e, this);
        }
    }
    if (stored) {
        for (QWidget* w : {static_cast<QWidget*>(txt紙品代號), static_cast<QWidget*>(txt紙品名稱), static_cast<QWidget*>(cbo廠牌),
                           static_cast<QWidget*>(txt基重), static_cast<QWidget*>(txt長), static_cast<QWidget*>(txt寬),
                           static_cast<QWidget*>(txt令重), static_cast<QWidget*>(cbo單位)})
            SetDisabledLook(*w);
        scmd紙品代號->setEnabled(false);
    }
    // Marks the caller's map already carries are taken over, so a line marked at an earlier
    // opening shows its red line again and cannot be marked twice.
    for (const QString& key : {kConsignInChoice, kConsignOutChoice})
        if (values.value(key).toBool()) m_marks[key] = true;
    CheckConsignmentMarks();
    (stored ? static_cast<QWidget*>(txt說明) : static_cast<QWidget*>(txt紙品代號))->setFocus();
}

// Empty after setLine() and until the dialog is accepted; leaving without a new mark keeps it
// empty.
QVariantMap frm銷貨紙品扣庫存::line() const { return m_line; }

// Shows the red line of a direction when it is marked in m_marks or, failing that, when the
// database has a consignment for this document number and line. The mark is tested first, which
// saves the query; a line without a number depends on its mark alone.
void frm銷貨紙品扣庫存::CheckConsignmentMarks()
{
    const QString number = m_given.value(Utf8("銷貨單號")).toString().trimmed();
    const int seq = int(db::jetVal(m_given.value(Utf8("銷貨序"))));
    for (bool intake : {true, false}) {
        bool shown = m_marks.value(intake ? kConsignInChoice : kConsignOutChoice).toBool();
        try {
            if (!shown && !number.isEmpty()) shown = HasLineConsignment(db::conn(), intake, number, seq);
        } catch (const std::exception& e) {
            msg::reportError(Utf8("檢查寄庫錯誤"), e, this);
        }
        (intake ? lne寄庫入庫 : lne寄庫出庫)->setVisible(shown);
    }
}

// Searches from the code typed so far and overwrites the whole item except 說明. A closed lookup
// changes nothing. The indexes are columns of the lookup's row, so they depend on the column order
// of frm紙品輔助視窗1.
void frm銷貨紙品扣庫存::pickProduct()
{
    const auto r = RunLookup(QStringLiteral("frm紙品輔助視窗1"), txt紙品代號->text().trimmed(), this);
    if (!r) return;
    txt紙品代號->setText(r->text(0));
    txt紙品名稱->setText(r->text(2));
    cbo廠牌->setEditText(r->text(5));
    txt基重->setText(NumberToText(db::jetVal(r->text(8))));
    txt長->setText(NumberToText(db::jetVal(r->text(3))));
    txt寬->setText(NumberToText(db::jetVal(r->text(4))));
    txt令重->setText(NumberToText(db::jetVal(r->text(9))));
    // A product priced by the pound is kept in reams.
    cbo單位->setEditText(r->text(7) == Utf8("磅") ? Utf8("令") : r->text(7));
    txt紙品名稱->setFocus();
}

// Refuses a direction that is already marked, already recorded for the line, or implied by the
// document kind: on a "寄入" document 寄庫入庫 is refused, while 寄庫出庫 can still be marked. If the check
// fails, the error is reported and no mark is made, since an earlier movement could not be ruled
// out.
void frm銷貨紙品扣庫存::markConsignment(bool intake)
{
    const QString key = intake ? kConsignInChoice : kConsignOutChoice;
    const QString kind = m_given.value(Utf8("單別")).toString().trimmed();
    const QString number = m_given.value(Utf8("銷貨單號")).toString().trimmed();
    bool done = m_marks.value(key).toBool() || kind == (intake ? Utf8("寄入") : Utf8("寄出"));
    try {
        if (!done && !number.isEmpty())
            done = HasLineConsignment(db::conn(), intake, number, int(db::jetVal(m_given.value(Utf8("銷貨序")))));
    } catch (const std::exception& e) {
        msg::reportError(Utf8("檢查寄庫錯誤"), e, this);
        return;
    }
    if (done) {
        msg::warning(intake ? Utf8("已做過寄庫入庫動作!") : Utf8("已做過寄庫出庫動作!"), msg::kWarning, this);
        return;
    }
    m_marks[key] = true;
    CheckConsignmentMarks();
    msg::info(intake ? Utf8("寄庫入庫將於銷貨單儲存時過帳!") : Utf8("寄庫出庫將於銷貨單儲存時過帳!"), msg::kInfo, this);
}

// Reads every box, the disabled ones included, so a locked item goes back along with its editable
// 說明1. Box i belongs to kItemFields[i].
void frm銷貨紙品扣庫存::confirm()
{
    m_line.clear();
    const QList<QWidget*> boxes{txt紙品代號, txt紙品名稱, cbo廠牌, txt基重, txt長, txt寬, txt令重, cbo單位, txt說明};
    for (int i = 0; i < boxes.size(); ++i) {
        const QString text = ControlText(boxes[i]).trimmed();
        m_line[Utf8(kItemFields[i].column)] = kItemFields[i].number ? QVariant(db::jetVal(text)) : QVariant(text);
    }
    // m_marks only ever receives true, so a direction without a mark has no key in the result.
    for (auto it = m_marks.cbegin(); it != m_marks.cend(); ++it) m_line[it.key()] = it.value();
    accept();
}

// The close box leaves as 離開 does.
void frm銷貨紙品扣庫存::reject() { leave(); }

// Serves both 離開 and reject(). It ends in accept() when there is a new mark, because the caller
// has to take the line over then, and in a plain rejection otherwise.
void frm銷貨紙品扣庫存::leave()
{
    // The stock item stays as the line has it; consignment marks made here still go back.
    bool marked = false;
    // A mark that came in with the line is not new: if the map already had kConsignInChoice true
    // and nothing was added, the dialog is simply rejected.
    for (const QString& key : {kConsignInChoice, kConsignOutChoice})
        if (m_marks.value(key).toBool() && !m_given.value(key).toBool()) marked = true;
    if (!marked) {
        // The base method is named on purpose: this class's reject() calls leave(), and the two
        // would call each other without end.
        LineDialog::reject();
        return;
    }
    m_line.clear();
    // Taken from m_given and not from the boxes, so edits are dropped: a 基重1 given as 60 and
    // changed to 80 goes back as 60, together with the new mark.
    for (const ItemField& f : kItemFields) m_line[Utf8(f.column)] = m_given.value(Utf8(f.column));
    for (auto it = m_marks.cbegin(); it != m_marks.cend(); ++it) m_line[it.key()] = it.value();
    accept();
}
