/*
 * Drives the window for the four kinds of peer document; the PeerKind given to the constructor
 * decides captions, fields, grid columns, locks and what Enter, F9 and Delete do. A lending or
 * borrowing has its products and peers typed into the grid and resolved against the stored data or
 * a lookup, while a return gets its lines from LoadOutstanding once its peer is known. Both keep
 * the hidden 令數 column in step with 令 and 張, because CheckInput judges the lines by it before a
 * save. The query and print pages turn their boxes into a statement or a PeerListingFilter and
 * leave the selecting to the database.
 */
#include "stock/PeerLendingForm.h"
#include "common/PageFields.h"
#include "master/PaperUnits.h"
#include "common/FormInput.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "common/SpacedCaption.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/globals.h"
#include "master/Phrases.h"
#include "stock/rpt紙品借入借出明細表.h"
#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>
#include <QVBoxLayout>

namespace {

// The parent owns the box, so nothing here deletes it. The limit counts characters, not bytes.
QLineEdit* peerBox(QWidget* parent, const char* name, int maxLength)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setMaxLength(maxLength);
    return box;
}

QLabel* peerLabel(QWidget* parent, const QString& caption)
{
    auto* l = new SpacedCaption(caption, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QPushButton* peerButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromUtf8(name));
    // An auto-default button in a dialog is pressed by Enter, and Enter has its own meaning in
    // this window's fields (see FormKeyDown).
    b->setAutoDefault(false);
    // Keeps the button out of the Tab order, which runs from field to field; a caller that wants
    // another policy sets it afterwards.
    b->setFocusPolicy(Qt::ClickFocus);
    return b;
}

// Two digits for each part, so times compare correctly as text.
QString lendingNow() { return QTime::currentTime().toString(QStringLiteral("HH:mm:ss")); }

} // namespace

// The base gets the document type that belongs to the kind, so numbering, stock sign and checks
// match what the window shows. buildRecordPage reads m_kind and therefore has to run in the body,
// after the member is set.
PeerLendingForm::PeerLendingForm(const PeerKind& kind, const QString& formName, const QString& caption)
    : DocumentForm(PeerType(kind)), m_kind(kind)
{
    setObjectName(formName);
    setWindowTitle(caption);
    setKeysBrowse(false);   // documents are moved through with the toolbar alone
    setKeysRememberPrevious(false);   // the back buttons return to the mode of the last toolbar click
    buildRecordPage();
    useOwnPrintPage();
    // The print button names no key in these windows' tooltip.
    setToolKeyText(QStringLiteral("print"), QStringLiteral("列印"), QStringLiteral("列印"));
    resize(900, 560);
}

void PeerLendingForm::BuildQueryPageControls()
{
    // Five conditions over the kind's lines and a date range.
    setQueryFrameName(QStringLiteral("span查詢條件"));
    // The options are added in the order of the option numbers PeerQueryStatement expects, 0 for
    // 單號 to 4 for 倉別. BuildQuerySql passes the chosen index on unchanged, so moving a line here
    // would search the wrong column.
    addQueryOption(m_kind.isReturn() ? QStringLiteral("流水單號") : QStringLiteral("單       號"), "單號", 9);
    addQueryOption(QStringLiteral("同業名稱"), "同業名稱", 20);
    addQueryOption(QStringLiteral("紙品代號"), "紙品代號", 19);
    addQueryOption(QStringLiteral("紙品名稱"), "紙品名稱", 16);
    addQueryOption(QStringLiteral("倉       別"), "倉別", 15);
    InstallUpperCase(queryText());
    buildQueryDates();
}

// Both returns say 歸還倉別; otherwise the direction is put in front, giving 借入倉別 or 借出倉別. The text is
// more than a caption: the drop-down and the lookup button find their grid column by it, so they
// must take it from here too.
QString PeerLendingForm::warehouseHeading() const
{
    return m_kind.isReturn() ? QStringLiteral("歸還倉別") : m_kind.direction + QStringLiteral("倉別");
}

// Just the lending says 借出同業; the other three kinds, the return of lent paper among them, say
// 借入同業. The lookup button is tied to its column by this same text.
QString PeerLendingForm::peerHeading() const { return m_kind == PeerLending() ? QStringLiteral("借出同業") : QStringLiteral("借入同業"); }

// ---- record page ------------------------------------------------------------------------------------

void PeerLendingForm::buildRecordPage()
{
    QWidget* page = recordPage();
    const bool ret = m_kind.isReturn();
    // A return of lent paper is also a return, so it passes through each `ret` branch below and
    // then has some of those fields hidden.
    const bool lentReturn = m_kind == PeerLendingReturn();
    auto* fields = new QGridLayout;
    m_number = peerBox(page, "txt單號", 15);
    m_date = peerBox(page, "txt日期", 7);
    m_remark = peerBox(page, "txt備註", 50);
    fields->addWidget(peerLabel(page, ret ? QStringLiteral("流水單號:") : QStringLiteral("單號:")), 0, 0);
    fields->addWidget(m_number, 0, 1);
    // The row is counted rather than fixed because a return puts its peer above the date: the date
    // lands in row 1 for a lending or borrowing and in row 2 for a return.
    int row = 1;
    // The peer and returned-document controls exist in returns alone. Methods shared by all kinds
    // test the pointer or the kind before they touch them.
    if (ret) {
        m_peer = peerBox(page, "txt客戶代號", 10);
        InstallUpperCase(m_peer);
        m_peerButton = MakeLookupButton(page, QStringLiteral("scmd客戶代號"));
        m_peerName = new QLabel(page);
        m_peerName->setObjectName(QStringLiteral("lbl客戶簡稱"));
        m_peerName->setMinimumWidth(160);
        auto* peerRow = new QHBoxLayout;
        peerRow->addWidget(m_peer);
        peerRow->addWidget(m_peerButton);
        peerRow->addWidget(m_peerName, 1);
        fields->addWidget(peerLabel(page, QStringLiteral("借入同業:")), row, 0);
        fields->addLayout(peerRow, row++, 1);
        // textChanged fires for setText as well as for typing, so a name does not outlive the code
        // it belongs to. Code that fills both has to set the code first, or the name is wiped
        // again.
        QObject::connect(m_peer, &QLineEdit::textChanged, this, [this] { m_peerName->clear(); });
        QObject::connect(m_peerButton, &QPushButton::clicked, this, [this] { choosePeer(); });
    }
    fields->addWidget(peerLabel(page, ret ? QStringLiteral("日        期:") : QStringLiteral("日期:")), row, 0);
    fields->addWidget(m_date, row++, 1);
    if (ret) {
        m_returned = peerBox(page, "Txt原單號", 15);
        m_returnedButton = MakeLookupButton(page, QStringLiteral("scmd原代號"));
        auto* returnedRow = new QHBoxLayout;
        returnedRow->addWidget(m_returned);
        returnedRow->addWidget(m_returnedButton);
        returnedRow->addStretch(1);
        auto* returnedLabel = peerLabel(page, QStringLiteral("原借入單號:"));
        fields->addWidget(returnedLabel, row, 0);
        fields->addLayout(returnedRow, row++, 1);
        // The return of lent paper keeps the returned document's number and the remark out of sight.
        for (QWidget* w : {static_cast<QWidget*>(returnedLabel), static_cast<QWidget*>(m_returned),
                           static_cast<QWidget*>(m_returnedButton)})
            w->setVisible(!lentReturn);
    }
    auto* remarkLabel = peerLabel(page, ret ? QStringLiteral("備　　註:") : QStringLiteral("備註:"));
    fields->addWidget(remarkLabel, row, 0);
    fields->addWidget(m_remark, row++, 1);
    remarkLabel->setVisible(!lentReturn);
    m_remark->setVisible(!lentReturn);
    fields->setColumnStretch(1, 1);

    m_delete = peerButton(page, "cmd刪除", QStringLiteral("明細刪除"));
    m_lookup = peerButton(page, "cmd輔助", QStringLiteral("輔助(F9)"));
    // A click leaves a cell being typed open, so that the lookup searches the typed text once, as F9
    // does, instead of the typing ending into a lookup of its own.
    m_lookup->setFocusPolicy(Qt::NoFocus);
    // The product and peer of a lent-paper return are fixed by what is out, so it has no use for
    // the button.
    m_lookup->setVisible(!lentReturn);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_delete);
    buttons->addWidget(m_lookup);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    top->addLayout(fields, 3);
    top->addStretch(2);
    layout->addLayout(top);
    layout->addWidget(lineGrid(), 1);
    layout->addLayout(buttons);

    // The number, then the header fields the save writes.
    setNumberBox(m_number);
    setDateBox(m_date);
    addHeaderField(QStringLiteral("日期"), m_date);
    // The remark is a header field in all four kinds, also where its box is hidden.
    addHeaderField(QStringLiteral("備註"), m_remark);
    if (ret) {
        // The peer's name is a label and not a box, so it is not registered here; ShowDocument and
        // ReadDocument carry it between label and document.
        addHeaderField(QStringLiteral("同業代號"), m_peer);
        addHeaderField(QStringLiteral("原單號"), m_returned);
        setFixedFields({m_peer});
        // A click into the borrowing's number puts the cursor there.
        setCaretKeepingFields({m_returned});
    }
    if (!lentReturn) setLastHeaderField(m_remark);
    setDeleteLineButton(m_delete);
    // Tab follows the visible fields of the kind. Lending or borrowing: number, date, remark,
    // grid. Return of borrowed paper: number, peer, date, returned number, remark, grid. Return of
    // lent paper: number, peer, date, grid.
    setTabOrder(m_number, ret ? static_cast<QWidget*>(m_peer) : m_date);
    if (ret) setTabOrder(m_peer, m_date);
    // The return of borrowed paper takes the borrowing's number between the date and the remark.
    const bool returned = ret && !lentReturn;
    setTabOrder(m_date, lentReturn ? static_cast<QWidget*>(lineGrid()) : returned ? m_returned : m_remark);
    if (returned) setTabOrder(m_returned, m_remark);
    if (!lentReturn) setTabOrder(m_remark, lineGrid());

    // The grid: the table's first ten line columns, and the cap of a return of lent paper.
    QList<QPair<QString, QString>> columns = {{QStringLiteral("紙品代號"), QStringLiteral("紙品代號")},
                                              {QStringLiteral("紙品名稱"), QStringLiteral("紙品名稱")},
                                              {QStringLiteral("令"), QStringLiteral("令")},
                                              {QStringLiteral("張"), QStringLiteral("張")},
                                              {QStringLiteral("借入代號"), QStringLiteral("同業代號")},
                                              {peerHeading(), QStringLiteral("同業名稱")},
                                              {warehouseHeading(), QStringLiteral("倉別")},
                                              {QStringLiteral("令數"), QStringLiteral("令數")},
                                              {m_kind == PeerBorrowingReturn() ? QStringLiteral("日間") : QStringLiteral("時間"), QStringLiteral("時間")},
                                              {QStringLiteral("備註"), QStringLiteral("備註")}};
    // The cap has an empty field name because it is not one of the stored line columns;
    // LoadOutstanding fills it as the eleventh value of a line.
    if (lentReturn) columns.append({QStringLiteral("應還數量"), QString()});
    setLineColumns(columns);
    SheetGrid* g = lineGrid();
    // Each kind's grid has the widths of its own design.
    static const double lendingWidths[] = {22.25, 21.375, 5.125, 5.125, 0, 10.5, 8.5, 4.375, 9.148, 15.625};
    static const double borrowingWidths[] = {22.25, 20.875, 5.25, 5.375, 0, 9.625, 8.5, 4.375, 9.148, 17.375};
    static const double borrowedReturnWidths[] = {22.25, 21, 5.125, 5.375, 0, 10.25, 8.5, 4.375, 9.148, 16.25};
    static const double lentReturnWidths[] = {22.25, 21.875, 5.125, 4.875, 0, 10.25, 8.875, 4.375, 9.148, 15.5};
    const double* widths = m_kind == PeerBorrowing()         ? borrowingWidths
                           : m_kind == PeerBorrowingReturn() ? borrowedReturnWidths
                           : lentReturn                      ? lentReturnWidths
                                                             : lendingWidths;
    // The tables count from 0 and the grid columns from 1, hence c - 1. This relies on kCode to
    // kRemark being the ten columns in the order of the list above; the cap lies outside the
    // tables.
    for (int c = kCode; c <= kRemark; ++c) g->setColWidthChars(c, widths[c - 1]);
    // The code must stay in the grid although the user sees the name alone: it is stored with the
    // line as 同業代號.
    g->setColWidthTwips(kPeerCode, 0);
    // Hidden, but in use: endCellEdit writes the 令數 here and CheckInput reads it back.
    g->setColHidden(kCount, true);
    g->setColHidden(kTime, true);
    if (lentReturn) g->setColHidden(kCap, true);
    for (int c : {int(kReams), int(kSheets)}) {
        g->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        g->setColKeyFilter(c, 1);
        g->setColMaxBytes(c, 10, QStringLiteral("個字"));
    }
    g->setColMaxBytes(kRemark, 30, QStringLiteral("個字"));
    // A remark is extended, not replaced, by what is typed; so is a product code outside a return.
    g->setColTypingAmends(kRemark, true);
    if (ret) {
        // A return's lines come from what is out: only the quantities and the remark are typed.
        for (int c : {int(kCode), int(kName), int(kPeerCode), int(kPeerName), int(kWarehouse), int(kCount), int(kTime)})
            g->setColLocked(c, true);
        if (lentReturn) g->setColLocked(kCap, true);
        m_lookup->setEnabled(false);
    } else {
        g->setColUpperCase(kCode, true);
        g->setColTypingAmends(kCode, true);
        // The peer name is left open because a peer is typed there and resolved when the cell
        // ends. The other columns listed get their values from the product, the peer, the
        // warehouse list or the typed quantities.
        for (int c : {int(kName), int(kPeerCode), int(kWarehouse), int(kCount), int(kTime)}) g->setColLocked(c, true);
        // On any row: the lookup itself does nothing below an empty row.
        g->setLookupButton(m_lookup, {QStringLiteral("紙品代號"), peerHeading()}, {warehouseHeading()}, SheetGrid::LookupRows::Any);
        // The button takes no focus itself, so the grid is given it before the lookup works on the
        // active cell.
        QObject::connect(m_lookup, &QPushButton::clicked, this, [this] {
            lineGrid()->setFocus(Qt::OtherFocusReason);
            lookUpInGrid();
        });
    }
    // Text and cancel come by reference: endCellEdit may replace what was typed, for example a
    // name by its code, or refuse the end of the edit.
    QObject::connect(g, &SheetGrid::sheetEndEdit, this,
                     [this](int row, int col, QString& text, bool& cancel) { endCellEdit(row, col, text, cancel); });
    QObject::connect(g, &SheetGrid::sheetKeyDown, this, [this](int& key, Qt::KeyboardModifiers) { gridKeyDown(key); });
}

void PeerLendingForm::OnFirstActivation()
{
    // A return's warehouse column is locked and filled from what is out, so it needs no list.
    if (m_kind.isReturn()) return;
    try {
        BusyPointer busy;
        // Runs once the window is shown, not while it is built. If the phrases cannot be read, the
        // error is reported and the window stays usable without the list.
        lineGrid()->setColDropDown(warehouseHeading(), QStringLiteral("單位"), ToRecordArray(PhraseRows(db::conn(), QStringLiteral("03-倉別"))));
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("依類別取得片語資料錯誤"), e, this);
    }
}

// A new return starts at the peer, since its lines depend on the peer. The other kinds start at
// the date, with today's date selected so that typing replaces it.
void PeerLendingForm::AddDefaults()
{
    m_date->setText(TodayRocDate());
    setEnabled(true);
    if (m_kind.isReturn()) {
        m_peerButton->setEnabled(true);
        m_peer->setFocus(Qt::OtherFocusReason);
    } else {
        m_date->setFocus(Qt::OtherFocusReason);
        m_date->selectAll();
    }
}

void PeerLendingForm::AfterModeChange(RecordMode mode)
{
    // The peer of a stored return is not changed here.
    if (m_kind.isReturn()) m_peerButton->setEnabled(mode == RecordMode::Add);
}

// The peer button is switched off before the record is read, so it is off whatever the status
// turns out to be. The cursor moves to the date on status 0; any other status leaves the focus
// alone and goes back to the caller.
int PeerLendingForm::ShowRecord(const QString& key)
{
    if (m_kind.isReturn()) m_peerButton->setEnabled(false);
    const int status = DocumentForm::ShowRecord(key);
    if (status == 0) {
        m_date->setFocus(Qt::OtherFocusReason);
        m_date->selectAll();
    }
    return status;
}

// The name shown is the one kept in the document, not one read again from the vendors.
void PeerLendingForm::ShowDocument()
{
    DocumentForm::ShowDocument();
    // The name after the code: a change of the code empties it.
    if (m_peerName) m_peerName->setText(model().text(QStringLiteral("同業名稱")));
}

// The reverse of ShowDocument: after the base has collected the boxes, the name is taken from its
// label into the header.
void PeerLendingForm::ReadDocument()
{
    DocumentForm::ReadDocument();
    if (m_peerName) model().header[QStringLiteral("同業名稱")] = m_peerName->text().trimmed();
}

// Runs the same line check as the document type, ahead of the save, so that the cursor can be put
// on the cell to correct. The base check comes first and ends the matter if it fails.
bool PeerLendingForm::CheckInput()
{
    if (!DocumentForm::CheckInput()) return false;
    SheetGrid* g = lineGrid();
    std::vector<DocumentLine> lines;
    // Grid rows start at 1 and each is pushed in turn, blank ones included, so the problem's line
    // number is also its grid row. Skipping a row here would send the cursor to the wrong one.
    for (int row = 1; row <= g->lineCount(); ++row) {
        // The copy carries just the three values CheckPeerLines looks at, not the whole line.
        DocumentLine l;
        l.values = {{QStringLiteral("令數"), g->textRC(row, kCount)}, {QStringLiteral("同業名稱"), g->textRC(row, kPeerName)},
                    {QStringLiteral("倉別"), g->textRC(row, kWarehouse)}};
        lines.push_back(l);
    }
    if (const std::optional<PeerLineProblem> p = CheckPeerLines(m_kind, lines)) {
        msg::warning(p->text, p->title, this);
        // The line's cell to correct: its reams, else the peer or warehouse left empty.
        const int row = p->line;
        // The tests follow the order of the check. A line with 2 令 and 125 張 has 令數 2.25 and
        // passes the first; with a peer but no warehouse it ends at kWarehouse.
        const int col = g->numberRC(row, kCount) == 0              ? kReams
                        : g->textRC(row, kPeerName).trimmed().isEmpty() ? kPeerName
                                                                     : kWarehouse;
        g->setActiveCell(row, col);
        g->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// True means the key is used up. Enter in the peer or returned-number box starts a search there;
// the base handles the rest.
bool PeerLendingForm::FormKeyDown(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    QWidget* focused = QApplication::focusWidget();
    // In every mode: a stored return's box is read-only, so Enter loads what is out with its own peer.
    if (enter && m_peer && focused == m_peer) {
        enterPeer();
        return true;
    }
    // Unlike the peer box, this answers while a document is being added, and the visibility test
    // leaves out the return of lent paper, where the box is hidden.
    if (enter && m_returned && focused == m_returned && currentMode() == RecordMode::Add && m_returned->isVisible()) {
        chooseReturnedDocument();
        return true;
    }
    return DocumentForm::FormKeyDown(e);
}

// ---- the header of a return ---------------------------------------------------------------------------

std::optional<LookupChoice> PeerLendingForm::findPeer(const QString& text)
{
    // No match, several matches, a blank code and a failed read all end as nullopt, the last after
    // its message. Callers answer nullopt by opening the vendor lookup.
    try {
        BusyPointer busy;
        if (const std::optional<db::Row> v = FindPeerVendor(db::conn(), text); v && !v->text(0).trimmed().isEmpty())
            return LookupChoice{{v->text(0), v->text(1)}};
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("依廠商代號取得廠商資料錯誤!"), e, this);
    }
    return std::nullopt;
}

// Tries the typed text as a peer first and opens the lookup when that does not settle it, then
// loads what the peer still has out. The lines already in the grid are replaced.
void PeerLendingForm::enterPeer()
{
    const QString typed = m_peer->text().trimmed();
    std::optional<LookupChoice> chosen = findPeer(typed);
    if (!chosen) chosen = RunLookup(QStringLiteral("frm廠商輔助視窗"), typed, this);
    // A stored return keeps its peer: its read-only box loads that peer's lines again, but neither
    // another peer nor none takes its place.
    if (currentMode() != RecordMode::Add && (!chosen || chosen->code().trimmed() != typed)) return;
    // Code before name, since changing the code clears the label. While adding, a cancelled lookup
    // empties both.
    m_peer->setText(chosen ? chosen->code() : QString());
    m_peerName->setText(chosen ? chosen->name() : QString());
    LoadOutstanding(m_peer->text());
}

// In contrast to Enter in the box, cancelling here leaves the peer and the lines as they were.
void PeerLendingForm::choosePeer()
{
    const auto chosen = RunLookup(QStringLiteral("frm廠商輔助視窗"), QString(), this);
    if (!chosen) return;
    m_peer->setText(chosen->code());
    m_peerName->setText(chosen->name());
    LoadOutstanding(m_peer->text());
    // LoadOutstanding leaves the focus in the grid, so the move to the date has to come after it.
    m_date->setFocus(Qt::OtherFocusReason);
}

void PeerLendingForm::chooseReturnedDocument()
{
    // The direction restricts the choice to documents of the same side. The pick fills in the
    // number and leaves the grid lines alone; cancelling keeps the old number.
    if (const auto chosen = RunLookup(QStringLiteral("frm同業歸還輔助視窗"), {.key = m_returned->text().trimmed(), .kind = m_kind.direction}, this)) {
        m_returned->setText(chosen->code());
        m_returned->setFocus(Qt::OtherFocusReason);
    }
}

void PeerLendingForm::LoadOutstanding(const QString& peer)
{
    SheetGrid* g = lineGrid();
    // Cleared before the read, so another peer's lines cannot remain if it fails or finds nothing.
    g->clearLines();
    const bool cap = m_kind == PeerLendingReturn();
    // One list per grid column, not per line: records[0] holds all product codes. That is why an
    // empty records[0] means no lines at all.
    RecordArray records(cap ? 11 : 10);
    try {
        BusyPointer busy;
        // Taken once, so all lines loaded together carry the same time.
        const QString time = lendingNow();
        for (const db::Row& r : ReadOutstandingPeerLines(db::conn(), m_kind.direction, peer.trimmed())) {
            double reams = 0, sheets = 0;
            const double count = r.number(QStringLiteral("令數"));
            // The balance is kept as one number, but the grid takes whole reams and loose sheets:
            // 3.5 becomes 3 令 and 250 張.
            SplitPeerReams(count, reams, sheets);
            // The order must match the grid columns. The loop stops at the size of records, so the
            // last value, the cap, is used for a return of lent paper and dropped otherwise. 令數
            // and cap start equal: the return proposes all that is out.
            const QVariant values[] = {r.text(QStringLiteral("紙品代號")).trimmed(), r.text(QStringLiteral("紙品名稱")).trimmed(), NumberToText(reams),
                                       NumberToText(sheets),             r.text(QStringLiteral("同業代號")).trimmed(), r.text(QStringLiteral("同業名稱")).trimmed(),
                                       r.text(QStringLiteral("倉別")).trimmed(),     NumberToText(count),            time,
                                       QString(),                        NumberToText(count)};
            for (size_t f = 0; f < records.size(); ++f) records[f].push_back(values[f]);
        }
    } catch (const std::exception& e) {
        // The lines read so far stay; a failed read is not a peer with nothing out.
        if (!records[0].empty()) g->loadLines(records);
        msg::reportError(QStringLiteral("以原單號顯示資料錯誤"), e, this);
        return;
    }
    if (!records[0].empty()) g->loadLines(records);
    g->setFocus(Qt::OtherFocusReason);
    // Reached after a successful read, so the message really means the peer has nothing to return.
    if (records[0].empty()) msg::info(QStringLiteral("此同業無任何欲歸還資料!"), msg::kInfo, this);
}

// ---- the line grid -------------------------------------------------------------------------------------

void PeerLendingForm::endCellEdit(int row, int col, QString& text, bool& cancel)
{
    SheetGrid* g = lineGrid();
    if (col == kReams || col == kSheets) {
        // Quantities are whole numbers; since text is a reference, the cell shows the rounded
        // value.
        text = NumberToText(RoundTo(db::jetVal(text), 0));
        // While the edit is ending, the new value is in text and not yet in the cell, so the
        // edited side comes from text and the other from the grid. Changing 張 from 0 to 250 beside
        // 2 令 gives 令數 2.5.
        const double reams = col == kReams ? db::jetVal(text) : g->numberRC(row, kReams);
        const double sheets = col == kSheets ? db::jetVal(text) : g->numberRC(row, kSheets);
        g->setTextRC(row, kCount, NumberToText(ReamCount(reams, sheets)));
    } else if (col == kCode && !m_kind.isReturn()) {
        // A product that is neither found nor chosen cancels the end of the edit, so no unknown
        // code enters the line this way.
        cancel = !resolveProduct(row, text);
    } else if (col == kPeerName && !m_kind.isReturn()) {
        cancel = !resolvePeerInGrid(row, text);
    }
    // In Edit mode a stored line keeps its time; in other modes ending any cell stamps the line
    // anew.
    if (currentMode() != RecordMode::Edit) {
        g->setTextRC(row, kTime, lendingNow());
        // This message informs and leaves cancel alone; the refusal comes at the save, in
        // CheckLentReturn. With a cap of 2.5, entering 2 令 300 張 gives 2.6 and shows it. The 1e-9
        // allows for sheet fractions such as 0.2 that a double cannot hold exactly.
        if (m_kind == PeerLendingReturn() && (col == kReams || col == kSheets) &&
            g->numberRC(row, kCount) > g->numberRC(row, kCap) + 1e-9)
            msg::error(QStringLiteral("不可大於借出數量「%1」令!").arg(NumberToText(g->numberRC(row, kCap))), msg::kError, this);
    }
}

// The typed product code or name, resolved against 紙品資料, else chosen in the product lookup.
bool PeerLendingForm::resolveProduct(int row, QString& text)
{
    // Text that is too long is shortened in the open editor and refused, without any search, so
    // the user can carry on from the shortened text.
    if (LenBytes(text) > 19) {
        if (QLineEdit* ed = lineGrid()->editor()) ed->setText(LeftBytes(text, 19));
        msg::show(QStringLiteral("最多只可輸入19個字元!"), msg::kInfo, msg::Icon::Warning, msg::Buttons::Ok, msg::Answer::Ok, this);
        return false;
    }
    std::optional<LookupChoice> chosen;
    try {
        BusyPointer busy;
        // The name goes to position 2 and position 1 stays empty, the places in which the product
        // lookup's choice is read below. Both ways of choosing can then share the same lines.
        if (const std::optional<db::Row> p = FindPeerProduct(db::conn(), text.trimmed()); p && !p->text(0).trimmed().isEmpty())
            chosen = LookupChoice{{p->text(0), QString(), p->text(2)}};
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("依紙品代號取得紙品資料錯誤"), e, this);
    }
    if (!chosen) chosen = RunLookup(QStringLiteral("frm紙品輔助視窗1"), text, this);
    if (!chosen) return false;
    // The cell being edited gets its new content through text, its neighbour directly.
    text = chosen->code();
    lineGrid()->setTextRC(row, kName, chosen->text(2));
    return true;
}

// The typed peer code, short name or index code, resolved against 廠商資料, else chosen in the vendor lookup.
bool PeerLendingForm::resolvePeerInGrid(int row, QString& text)
{
    // The same treatment as an overlong product code, with the limit of a peer name.
    if (LenBytes(text) > 20) {
        if (QLineEdit* ed = lineGrid()->editor()) ed->setText(LeftBytes(text, 20));
        msg::show(QStringLiteral("最多只可輸入20個字元!"), msg::kInfo, msg::Icon::Warning, msg::Buttons::Ok, msg::Answer::Ok, this);
        return false;
    }
    std::optional<LookupChoice> chosen = findPeer(text.trimmed());
    if (!chosen) chosen = RunLookup(QStringLiteral("frm廠商輔助視窗"), text, this);
    if (!chosen) return false;
    // Here the typed cell ends up with the name and the code goes into the column without width,
    // so typing a code or an index code shows the peer's short name.
    lineGrid()->setTextRC(row, kPeerCode, chosen->code());
    text = chosen->name();
    return true;
}

void PeerLendingForm::gridKeyDown(int& key)
{
    // Setting key to 0 tells the grid that the key is dealt with. Delete is used up in each case,
    // so in a return it changes nothing.
    if (key == Qt::Key_Delete) {
        // A product or peer goes with its name; a name alone is never erased. The quantities, the
        // warehouse and the remark of a lent or borrowed line are emptied, the line's reams counted again.
        SheetGrid* g = lineGrid();
        const int row = g->activeRow(), col = g->activeCol();
        // Code and name are emptied as a pair; otherwise a line could keep the name of one product
        // or peer with the code of none.
        if (!m_kind.isReturn() && (col == kCode || col == kPeerName)) {
            g->setTextRC(row, col, QString());
            g->setTextRC(row, col == kCode ? kName : kPeerCode, QString());
        } else if (!m_kind.isReturn() && (col == kReams || col == kSheets || col == kWarehouse || col == kRemark) && row <= g->lineCount()) {
            // Limited to existing lines, so Delete below the last one writes nothing. Emptying 令
            // in a line of 2 令 250 張 brings its 令數 from 2.5 to 0.5.
            g->setTextRC(row, col, QString());
            if (col == kReams || col == kSheets)
                g->setTextRC(row, kCount, NumberToText(ReamCount(g->numberRC(row, kReams), g->numberRC(row, kSheets))));
        }
        key = 0;
        return;
    }
    if (key != Qt::Key_F9) return;
    // In a return, or with an empty row above, F9 is swallowed without opening anything.
    if (m_kind.isReturn() || !FmlPrevRowHasData(*lineGrid())) {
        key = 0;
        return;
    }
    key = 0;
    lookUpInGrid();
}

// F9 / 輔助: the product or peer lookup for the active cell.
void PeerLendingForm::lookUpInGrid()
{
    SheetGrid* g = lineGrid();
    // Tested again here because a click on the button arrives without passing gridKeyDown.
    if (!FmlPrevRowHasData(*g)) return;
    const int row = g->activeRow(), col = g->activeCol();
    // The lookup searches with the text in the cell, being typed or there already.
    const QString key = g->typedOrTextRC(row, col);
    if (col == kCode) {
        // The choice is written straight into the cells, so the product is not looked up a second
        // time; cancelling leaves the line untouched.
        const auto chosen = RunLookup(QStringLiteral("frm紙品輔助視窗1"), key, this);
        if (!chosen) return;
        g->setTextRC(row, kCode, chosen->code());
        g->setTextRC(row, kName, chosen->text(2));
    } else if (col == kPeerName) {
        const auto chosen = RunLookup(QStringLiteral("frm廠商輔助視窗"), key, this);
        if (!chosen) return;
        g->setTextRC(row, kPeerCode, chosen->code());
        g->setTextRC(row, kPeerName, chosen->name());
    } else {
        return;
    }
    g->noteActiveRowWritten();
    // On to the next column: from the product code to its name, from the peer to the warehouse.
    g->setActiveCell(row, col + 1);
}

// ---- query page -------------------------------------------------------------------------------------------

void PeerLendingForm::buildQueryDates()
{
    // Below the condition text, above 確定 and 取消.
    m_queryDates = addQueryBoxes(1, 2, {.maxLength = 7, .captions = {QStringLiteral("起始日期:"), QStringLiteral("結束日期:")},
                                        .oneRow = true});
    // These boxes count from 1, unlike the print page's array.
    for (int i = 1; i <= 2; ++i) InstallDateField(m_queryDates->box(i), 7);
    // Hidden until ApplyQueryOption shows them with their dates.
    m_queryDates->hideAll();
}

void PeerLendingForm::ApplyQueryOption(int index)
{
    DocumentForm::ApplyQueryOption(index);
    if (index == 0 && !m_kind.isReturn()) queryCaption()->setText(QStringLiteral("單        號:"));
    // From the first of the month of 60 days ago to the end of this month, at every choice.
    for (int i = 1; i <= 2; ++i) m_queryDates->setShown(i, true);
    // Dates are seven digits, three for the year and two each for month and day. The first five
    // plus 01 give the first of that month: 1130715 becomes 1130701.
    m_queryDates->box(1)->setText(RocDateDaysAgo60().left(5) + QStringLiteral("01"));
    m_queryDates->box(2)->setText(MonthEndRocDate());
    queryText()->setFocus(Qt::OtherFocusReason);
}

void PeerLendingForm::RunQuery()
{
    DocumentForm::RunQuery();
    // Counted from 0, columns 4 and 5 of the query are 令 and 張. They are aligned after the base
    // has run the query.
    for (int c : {4, 5}) {
        queryGrid()->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        queryGrid()->setHeadingAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
}

// The typed text and dates travel as parameters next to the statement, so sql and params have to
// be set together. The warehouse heading goes along because it names a result column.
void PeerLendingForm::BuildQuerySql()
{
    const PeerStatement st = PeerQueryStatement(m_kind, queryOption(), queryCondition(), m_queryDates->box(1)->text(),
                                                m_queryDates->box(2)->text(), warehouseHeading());
    setQuerySql(st.sql);
    QueryParams = st.params;
    // One width per column of PeerQueryStatement, in its order; the last, H單號, has width 0 and is
    // not seen.
    QueryColumnWidths = {1000, 800, 2100, 2000, 800, 800, 1200, 1200, 0};
}

// ---- print page -----------------------------------------------------------------------------------------

void PeerLendingForm::BuildPrintPageControls()
{
    QWidget* page = printPage();
    auto* outer = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    auto* heading = new QLabel(QStringLiteral("條件設定"), page);
    left->addWidget(heading);
    // The return of lent paper offers no choice of range: the boxes choose what prints.
    if (m_kind != PeerLendingReturn()) {
        auto* options = new QHBoxLayout;
        const char* captions[] = {"列印單筆", "列印全部", "列印範圍"};
        for (int i = 0; i < 3; ++i) {
            m_printOptions[i] = new QRadioButton(QString::fromUtf8(captions[i]), page);
            m_printOptions[i]->setObjectName(QStringLiteral("sopt條件設定(%1)").arg(i));
            options->addWidget(m_printOptions[i]);
            // clicked answers the user and not setChecked, so EnterPrintMode has to call
            // choosePrintOption itself.
            QObject::connect(m_printOptions[i], &QRadioButton::clicked, this, [this, i] { choosePrintOption(i); });
            if (i == 0) {
                m_printSingle = new QLabel(page);
                m_printSingle->setObjectName(QStringLiteral("lbl列印單筆"));
                m_printSingle->setMinimumWidth(90);
                options->addWidget(m_printSingle);
            }
        }
        options->addStretch(1);
        left->addLayout(options);
    }
    // Other methods use the boxes by index: 0 and 1 dates, 2 and 3 product codes, 4 product name,
    // 5 peer, 6 and 7 document numbers. The lengths here follow the same order.
    const int lengths[] = {7, 7, 19, 19, 50, 10, 9, 9};
    for (int i = 0; i < 8; ++i) {
        m_printBoxes[i] = new QLineEdit(page);
        m_printBoxes[i]->setObjectName(QStringLiteral("txt列印範圍(%1)").arg(i));
        // The return of lent paper presets its upper number with 19 "z", kept whole: only typing is
        // held to the number's 9 there.
        if (i == 7 && m_kind == PeerLendingReturn()) InstallCharacterLimit(*m_printBoxes[i], lengths[i]);
        else m_printBoxes[i]->setMaxLength(lengths[i]);
        InstallSelectAllOnFocus(m_printBoxes[i]);
    }
    for (int i : {0, 1}) InstallDateField(m_printBoxes[i], 7);
    for (int i : {2, 3}) InstallUpperCase(m_printBoxes[i]);
    m_printPeer = peerButton(page, "scmd客戶", QStringLiteral("..."));
    QObject::connect(m_printPeer, &QPushButton::clicked, this, [this] { choosePrintPeer(); });

    auto* grid = new QGridLayout;
    // A range row: from ～ to; a row of one box: the name spans the row, the peer has its lookup.
    auto range = [&](int row, const QString& caption, int from, int to, int span = 1) {
        grid->addWidget(peerLabel(page, caption), row, 0);
        grid->addWidget(m_printBoxes[from], row, 1, 1, span);
        if (to >= 0) {
            grid->addWidget(new QLabel(QStringLiteral("～"), page), row, 2, Qt::AlignCenter);
            grid->addWidget(m_printBoxes[to], row, 3);
        }
    };
    range(0, QStringLiteral("日       期:"), 0, 1);
    range(1, QStringLiteral("單       號:"), 6, 7);
    range(2, QStringLiteral("紙品代號:"), 2, 3);
    range(3, QStringLiteral("紙品名稱:"), 4, -1, 3);
    range(4, m_kind == PeerLending() ? QStringLiteral("借出同業:") : QStringLiteral("借入同業:"), 5, -1);
    grid->addWidget(m_printPeer, 4, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    left->addLayout(grid);
    left->addStretch(1);
    outer->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    m_print = peerButton(page, "ssc列印", QStringLiteral("列印"));
    m_preview = peerButton(page, "ssc預覽列印", QStringLiteral("預覽列印"));
    m_printBack = peerButton(page, "ssc回前畫面_列印", QStringLiteral("回前畫面"));
    for (QPushButton* b : {m_print, m_preview, m_printBack}) {
        b->setFocusPolicy(Qt::StrongFocus);   // Tab reaches them after the boxes, as on every print page
        right->addWidget(b);
    }
    right->addStretch(1);
    outer->addLayout(right);
    // While a listing is made, what is pressed meanwhile prints or closes nothing.
    QObject::connect(m_print, &QPushButton::clicked, this, [this] {
        OperationGuard guard(this);
        PrintRecords(false);
    });
    QObject::connect(m_preview, &QPushButton::clicked, this, [this] {
        OperationGuard guard(this);
        PrintRecords(true);
    });
    QObject::connect(m_printBack, &QPushButton::clicked, this, [this] { ReturnToPreviousMode(); });

    for (int i : {0, 1, 6, 7, 2, 3, 4, 5}) SetTabStop(m_printBoxes[i], true);
    // Tab goes by the rows on the page and not by index: dates, numbers, codes, name, peer.
    setTabOrder(m_printBoxes[0], m_printBoxes[1]);
    setTabOrder(m_printBoxes[1], m_printBoxes[6]);
    setTabOrder(m_printBoxes[6], m_printBoxes[7]);
    setTabOrder(m_printBoxes[7], m_printBoxes[2]);
    setTabOrder(m_printBoxes[2], m_printBoxes[3]);
    setTabOrder(m_printBoxes[3], m_printBoxes[4]);
    setTabOrder(m_printBoxes[4], m_printBoxes[5]);
}

// Shows the choice by colour: the chosen option blue, the others grey, the current number red
// while the single document is chosen. It needs the three options and is called just in windows
// that have them.
void PeerLendingForm::choosePrintOption(int option)
{
    for (int i = 0; i < 3; ++i)
        SetForeColor(m_printOptions[i], i == option ? QColor(0, 0, 255) : QColor(128, 128, 128));
    SetForeColor(m_printSingle, option == 0 ? QColor(255, 0, 0) : QColor(128, 128, 128));
    if (option == 2) m_printBoxes[0]->setFocus(Qt::OtherFocusReason);
}

void PeerLendingForm::EnterPrintMode()
{
    DocumentForm::EnterPrintMode();
    for (QLineEdit* box : m_printBoxes) UnlockControl(*box);
    if (m_printSingle) m_printSingle->setText(currentKey());
    // The first option comes chosen on the first visit; later visits keep the one last clicked.
    if (m_printOptions[0]) {
        int chosen = 0;
        for (int i = 0; i < 3; ++i)
            if (m_printOptions[i]->isChecked()) chosen = i;
        // With nothing checked yet, chosen is still 0 and the first option is taken.
        m_printOptions[chosen]->setChecked(true);
        choosePrintOption(chosen);
    }
    // The preset range is the current month: on 1130715 it starts at 1130701.
    m_printBoxes[0]->setText(TodayRocDate().left(5) + QStringLiteral("01"));
    m_printBoxes[1]->setText(MonthEndRocDate());
    m_printBoxes[2]->clear();
    // In plain character order "z" comes after digits and capitals, so a full box of them sets no
    // upper limit in practice.
    m_printBoxes[3]->setText(QString(m_printBoxes[3]->maxLength(), QLatin1Char('z')));
    m_printBoxes[4]->clear();
    m_printBoxes[7]->setText(QString(m_kind == PeerLendingReturn() ? 19 : 9, QLatin1Char('z')));
    m_printBoxes[0]->setFocus(Qt::OtherFocusReason);
    m_printBoxes[0]->selectAll();
}

void PeerLendingForm::choosePrintPeer()
{
    const auto chosen = RunLookup(QStringLiteral("frm廠商輔助視窗"), QString(), this);
    if (!chosen) return;
    // The name is put in, not the code; the listing matches this text against both.
    m_printBoxes[5]->setText(chosen->name());
    m_printBoxes[5]->setFocus(Qt::OtherFocusReason);
}

// The filter is built from the boxes as they stand, checked for at least one line, and then handed
// to the report.
void PeerLendingForm::PrintRecords(bool preview)
{
    // The boxes read below are made in BuildPrintPageControls, so the pages have to exist first.
    buildPages();
    for (int i : {0, 1})
        if (!CheckDateBox(m_printBoxes[i], QStringLiteral("「日期」日期輸入錯誤!"), this)) return;
    PeerListingFilter f;
    f.kind = m_kind;
    f.dateFrom = m_printBoxes[0]->text().trimmed();
    f.dateTo = m_printBoxes[1]->text().trimmed();
    // An empty upper bound would admit nothing in text order, so it becomes the highest
    // seven-digit text. An empty lower bound needs no such care, as it sorts before everything.
    if (f.dateTo.isEmpty()) f.dateTo = QStringLiteral("9999999");
    f.codeFrom = m_printBoxes[2]->text().trimmed();
    // A typed beginning covers every longer code.
    f.codeTo = m_printBoxes[3]->text();
    // The text is filled up with "z" to the box's 19 characters: "A4" becomes "A4" and 17 "z", so
    // "A4-100" falls inside. An empty box gives 19 "z". The max keeps the count from going below
    // 0.
    f.codeTo += QString(std::max(0, m_printBoxes[3]->maxLength() - int(f.codeTo.size())), QLatin1Char('z'));
    f.namePart = m_printBoxes[4]->text().trimmed();
    f.peerPart = m_printBoxes[5]->text().trimmed();
    f.numberFrom = m_printBoxes[6]->text().trimmed();
    f.numberTo = m_printBoxes[7]->text().trimmed();
    // An empty upper number is opened up like the date; a typed one is used as it stands, without
    // the filling the product code gets.
    if (f.numberTo.isEmpty()) f.numberTo = QString(9, QLatin1Char('z'));
    try {
        {
            // The inner block ends the busy pointer before the report shows anything of its own.
            BusyPointer busy;
            db::Connection& c = db::conn();
            const PeerStatement st = PeerListingStatement(f);
            // One row is enough to tell whether there is anything to print, so the listing is not
            // read in full just for this.
            if (c.query(st.sql + QStringLiteral(" LIMIT 1"), st.params).empty()) {
                // The message waits for the user inside this block, so the normal pointer is
                // brought back first.
                busy.restore();
                msg::warning(QStringLiteral("查無任何資料!"), msg::kInfo, this);
                return;
            }
            RefreshCompanyName(c);
        }
        // The report receives the same filter that has just been found to select something.
        rpt紙品借入借出明細表 report(f);
        if (preview) report.preview(this);
        else report.print(this);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("印表錯誤"), e, this);
    }
}
