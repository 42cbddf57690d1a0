#include "finance/frm票據代收作業.h"
#include "common/PageFields.h"
#include "common/FormInput.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/NamedForms.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "finance/ChequeCollection.h"
#include "finance/rpt票據代收明細.h"
#include "common/ResultGrid.h"
#include "db/Database.h"
#include <QAction>
#include <QGridLayout>
#include <QPointer>
#include <QToolBar>
#include <QGroupBox>
#include <QRadioButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <limits>

namespace {

constexpr int kFirstCandidates = 100;   // a few screenfuls
constexpr int kCandidateBatch = 1000;

// Column c (from 0) of a cheque's grid row: amount and days as numbers, the rest trimmed.
QString chequeCell(const db::Row& r, int c) { return c == 4 || c == 7 ? NumberToText(r.number(c)) : r.text(c).trimmed(); }

} // namespace

frm票據代收作業::frm票據代收作業(QWidget* parent) : DocumentForm(CollectionSlip(), parent)
{
    setObjectName(Utf8("frm票據代收作業"));
    setViewTakesBlankKey(true);
    setFailedStepSaysEnd(true);
    setAddedNoticeTitle(Utf8("資料儲存"));
    setWindowTitle(Utf8("票據代收作業"));
    setQueryFrameName(Utf8("span查詢條件"));
    setQueryFocusesList(false);   // the list takes the focus from a click or 確 定
    QWidget* page = recordPage();
    auto box = [page](const char* name, int length) {
        auto* e = new QLineEdit(page);
        e->setObjectName(Utf8(name));
        e->setMaxLength(length);
        return e;
    };
    txt代收單號 = box("txt代收單號", 10);
    txt代收日期 = box("txt代收日期", 7);
    txt銀行代號 = box("txt銀行代號", 10);
    txt銀行名稱 = box("txt銀行名稱", 20);
    txt帳號 = box("txt帳號", 20);
    txt會計科目代號 = box("txt會計科目代號", 10);
    SetReadOnlyLook(*txt銀行代號);
    for (QLineEdit* e : {txt代收單號, txt銀行名稱, txt會計科目代號}) InstallUpperCase(e);
    InstallKeyFilter(txt代收日期, 1);
    scmd銀行代號 = MakeLookupButton(page, Utf8("scmd銀行代號"));
    auto* accountButton = MakeLookupButton(page, Utf8("scmd會計科目"));
    lbl科目名稱 = new QLabel(page);
    lbl科目名稱->setObjectName(Utf8("lbl科目名稱"));
    auto* header = new QGridLayout;
    header->addWidget(new QLabel(Utf8("代收單號:"), page), 0, 0);
    header->addWidget(txt代收單號, 0, 1);
    header->addWidget(new QLabel(Utf8("代收日期:"), page), 0, 2);
    header->addWidget(txt代收日期, 0, 3);
    header->addWidget(new QLabel(Utf8("銀行名稱:"), page), 1, 0);
    auto* bankRow = new QHBoxLayout;
    bankRow->addWidget(txt銀行名稱, 1);
    bankRow->addWidget(scmd銀行代號);
    bankRow->addWidget(txt銀行代號);
    header->addLayout(bankRow, 1, 1);
    header->addWidget(new QLabel(Utf8("帳　　號:"), page), 1, 2);
    header->addWidget(txt帳號, 1, 3);
    header->addWidget(new QLabel(Utf8("會計科目:"), page), 2, 0);
    auto* accountRow = new QHBoxLayout;
    accountRow->addWidget(txt會計科目代號);
    accountRow->addWidget(accountButton);
    accountRow->addWidget(lbl科目名稱, 1);
    header->addLayout(accountRow, 2, 1, 1, 3);
    Toolbar2 = new QToolBar(page);
    Toolbar2->setObjectName(Utf8("Toolbar2"));
    QAction* bulk = Toolbar2->addAction(Utf8("   整批   "));
    bulk->setObjectName(Utf8("整批"));
    if (QWidget* w = Toolbar2->widgetForAction(bulk)) w->setObjectName(Utf8("整批"));
    connect(bulk, &QAction::triggered, this, [this] { MarkInBulk(); });
    auto* pageLayout = page->layout() ? static_cast<QVBoxLayout*>(page->layout()) : new QVBoxLayout(page);
    pageLayout->addWidget(Toolbar2);
    pageLayout->addLayout(header);
    pageLayout->addWidget(lineGrid(), 1);
    auto* buttons = new QHBoxLayout;
    auto* all = new QPushButton(Utf8("全選"), page);
    all->setObjectName(Utf8("scmd全選"));
    buttons->addWidget(all);
    auto* addLine = new QPushButton(Utf8("明細新增"), page);
    addLine->setObjectName(Utf8("scmd明細新增"));
    buttons->addWidget(addLine);
    auto* deleteLine = new QPushButton(Utf8("明細刪除"), page);
    deleteLine->setObjectName(Utf8("scmd刪除"));
    buttons->addWidget(deleteLine);
    scmd輔助 = new QPushButton(Utf8("輔助(F9)"), page);
    scmd輔助->setObjectName(Utf8("scmd輔助"));
    scmd輔助->setEnabled(false);
    buttons->addWidget(scmd輔助);
    buttons->addStretch(1);
    pageLayout->addLayout(buttons);

    setNumberBox(txt代收單號);
    setDateBox(txt代收日期);
    addHeaderField(Utf8("代收日期"), txt代收日期);
    addHeaderField(Utf8("銀行代號"), txt銀行代號);
    addHeaderField(Utf8("銀行名稱"), txt銀行名稱);
    addHeaderField(Utf8("帳號"), txt帳號);
    addHeaderField(Utf8("會計科目代號"), txt會計科目代號);
    // The bank code box has no select step: a click leaves the cursor where it lands.
    setCaretKeepingFields({txt銀行代號});
    setDuplicateKeyText(Utf8("代收單號重複!"));
    // A saved slip is shown again as stored.
    setShowSavedAgain(true);
    setDeleteLineButton(deleteLine);
    connect(deleteLine, &QPushButton::clicked, this, [this] {
        fitRowsToLines();
        setPanelText(2, QString::number(lineGrid()->lineCount()));
    });
    setLeaveQuestion(Utf8("確定離開票據代收作業嗎？"));
    setExitKeyLeavesUnasked(true);
    setRecordPanelCaption(Utf8("總筆數"));
    setPrintMessages(Utf8("資料庫中沒有符合條件的資料!"), Utf8("錯誤印表"), true);
    // 預覽列印 previews the print page's choice from any record page; it is a record key.
    QAction* previewKey = new QAction(Utf8("列印"), toolbar());
    previewKey->setObjectName(Utf8("預覽列印"));
    previewKey->setToolTip(Utf8("列印票據代收明細表"));
    QAction* afterPrint = nullptr;
    const QList<QAction*> keys = toolbar()->actions();
    for (qsizetype i = 0; i + 1 < keys.size(); ++i)
        if (keys[i]->objectName() == Utf8("print")) afterPrint = keys[i + 1];
    toolbar()->insertAction(afterPrint, previewKey);
    if (QWidget* w = toolbar()->widgetForAction(previewKey)) w->setObjectName(Utf8("預覽列印"));
    for (QAction* k : keys)
        if (k->objectName() == Utf8("reload"))
            connect(k, &QAction::changed, previewKey, [previewKey, k] { previewKey->setEnabled(k->isEnabled()); });
    // While the listing is made, what is pressed meanwhile prints or closes nothing.
    connect(previewKey, &QAction::triggered, this, [this] {
        if (OperationGuard::isActive(this)) return;
        OperationGuard guard(this);
        PrintRecords(true);
    });
    setLineColumns({{Utf8("銷帳單號"), Utf8("銷帳單號")}, {Utf8("客戶代號"), Utf8("客戶代號")}, {Utf8("客戶簡稱"), Utf8("客戶簡稱")},
                    {Utf8("票據銀行"), Utf8("票據銀行")}, {Utf8("支票金額"), Utf8("支票金額")}, {Utf8("支票號碼"), Utf8("支票號碼")},
                    {Utf8("到期日"), Utf8("到期日")}, {Utf8("天數"), QString()}, {Utf8("入帳銀行"), Utf8("入帳銀行")}, {Utf8("代收"), QString()}});
    SheetGrid* g = lineGrid();
    for (int c = 1; c <= 10; ++c) g->setColLocked(c, true);
    const std::pair<const char*, double> widths[] = {{"銷帳單號", 12}, {"客戶代號", 0},  {"客戶簡稱", 12}, {"票據銀行", 22}, {"支票金額", 11},
                                                     {"支票號碼", 16}, {"到期日", 9.4}, {"天數", 7},     {"入帳銀行", 22}, {"代收", 8}};
    for (const auto& [heading, chars] : widths) {
        if (chars == 0) g->setColHidden(col(heading), true);
        else g->setColWidthChars(col(heading), chars);
    }
    connect(g, &SheetGrid::sheetClick, this, [this](int row, int c) {
        SheetGrid* grid = lineGrid();
        if (c != col("代收") || row < 1 || row > grid->lineCount()) return;
        grid->setTextRC(row, c, grid->textRC(row, c).trimmed() == Utf8("V") ? QString() : Utf8("V"));
    });
    connect(g->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { readCandidatesShown(); });
    connect(g, &SheetGrid::sheetSelChange, this, [this] { readCandidatesShown(); });
    connect(g, &SheetGrid::lineCountChanged, this, [this](int count) {
        if (count == 0) m_moreCandidates = false;   // the grid was cleared
    });
    connect(all, &QPushButton::clicked, this, [this] { MarkAll(); });
    connect(addLine, &QPushButton::clicked, this, [this] { AddChequeLine(); });
    // The deposit bank of a cheque line, from the bank lookup, in its 入帳銀行 cell. The one empty row
    // of a slip without cheques takes none: it would become a line without a cheque, which a mark
    // would then save.
    auto onChequeLine = [this] {
        SheetGrid* grid = lineGrid();
        return grid->activeCol() == col("入帳銀行") && grid->activeRow() >= 1 && grid->activeRow() <= grid->lineCount();
    };
    auto lineBank = [this, onChequeLine] {
        SheetGrid* grid = lineGrid();
        if (!onChequeLine()) return;
        const int row = grid->activeRow();
        if (const auto r = RunLookup(Utf8("frm銀行輔助視窗"), QString(), this); r && !r->name().trimmed().isEmpty()) {
            grid->setTextRC(row, col("入帳銀行"), r->name().trimmed());
            grid->noteActiveRowWritten();
        }
    };
    connect(g, &SheetGrid::sheetSelChange, this, [this, onChequeLine] { scmd輔助->setEnabled(onChequeLine()); });
    connect(g, &SheetGrid::sheetKeyDown, this, [this, lineBank](int& key, Qt::KeyboardModifiers mods) {
        // Below an empty row a typed character goes on to be refused with its warning; every other key ends here.
        if (!FmlPrevRowHasData(*lineGrid())) {
            if (!SheetKeyTypesCharacter(key, mods)) key = 0;
            return;
        }
        if (key == Qt::Key_F2 || key == Qt::Key_Delete) key = 0;
        if (key == Qt::Key_F9) {
            key = 0;
            lineBank();
        }
    });
    connect(scmd輔助, &QPushButton::clicked, this, [this, lineBank] {
        lineGrid()->setFocus(Qt::OtherFocusReason);
        lineBank();
    });
    connect(txt銀行名稱, &QLineEdit::textChanged, this, [this] {
        txt銀行代號->clear();
        m_bankCodeTyped = false;
    });
    connect(txt銀行代號, &QLineEdit::textEdited, this, [this] { m_bankCodeTyped = true; });
    connect(txt會計科目代號, &QLineEdit::textChanged, this, [this] { lbl科目名稱->clear(); });
    // A bank is taken by its exact code or name, else from the lookup; a lookup closed without a
    // choice empties the bank. The focus then goes into the grid. A stored slip keeps its bank: its
    // read-only box takes that bank again, but neither another bank nor none.
    connect(txt銀行名稱, &QLineEdit::returnPressed, this, [this] {
        const QString text = txt銀行名稱->text().trimmed();
        const QString shownCode = txt銀行代號->text().trimmed();
        std::optional<QStringList> bank;
        try {
            BusyPointer busy;
            bank = FindSlipBank(db::conn(), text);
        } catch (const std::exception& e) {
            msg::reportError(Utf8("依銀行代號取得銀行資料錯誤"), e, this);
        }
        if (!bank) {
            const auto r = RunLookup(Utf8("frm銀行輔助視窗"), text, this);
            bank = r ? QStringList{r->code(), r->name(), r->text(2), r->text(3)} : QStringList{{}, {}, {}, {}};
        }
        const bool sameBank = bank->value(1).trimmed() == text || (!shownCode.isEmpty() && bank->value(0).trimmed() == shownCode);
        if (currentMode() == RecordMode::Add || sameBank) takeBank(*bank);
        lineGrid()->setFocus(Qt::OtherFocusReason);
        lineGrid()->setActiveCell(1, 1);
    });
    connect(scmd銀行代號, &QPushButton::clicked, this, [this] {
        const auto r = RunLookup(Utf8("frm銀行輔助視窗"), QString(), this);
        if (!r) return;
        takeBank({r->code(), r->name(), r->text(2), r->text(3)});
        txt銀行名稱->setFocus(Qt::OtherFocusReason);
        txt銀行名稱->selectAll();
    });
    // An account is taken by its exact code or name, else from the lookup; without a choice the
    // field keeps its text.
    auto takeAccount = [this](const QString& text, bool lookUpFirst) {
        std::optional<std::pair<QString, QString>> account;
        if (!lookUpFirst) try {
                BusyPointer busy;
                account = FindSlipAccount(db::conn(), text);
            } catch (const std::exception& e) {
                msg::reportError(Utf8("依代號取得科目資料錯誤"), e, this);
            }
        if (!account)
            if (const auto r = RunLookup(Utf8("frm會計科目輔助視窗"), text, this)) account = std::make_pair(r->code(), r->name());
        if (!account) return false;
        txt會計科目代號->setText(account->first.trimmed());
        lbl科目名稱->setText(account->second.trimmed());
        return true;
    };
    connect(txt會計科目代號, &QLineEdit::returnPressed, this, [this, takeAccount] { takeAccount(txt會計科目代號->text().trimmed(), false); });
    connect(accountButton, &QPushButton::clicked, this, [this, takeAccount] {
        if (!takeAccount(QString(), true)) return;
        txt會計科目代號->setFocus(Qt::OtherFocusReason);
        txt會計科目代號->selectAll();
    });
    resize(960, 600);
}

// Built on the query page's first use, not with the window.
void frm票據代收作業::BuildQueryPageControls()
{
    const struct {
        const char *caption, *label;
        int length;
    } options[] = {{"代收單號", "代收單號:", 10}, {"單　　號", "單　　號:", 10}, {"客戶名稱", "客戶名稱:", 20},
                   {"支票號碼", "支票號碼:", 20}, {"到  期  日", "", 7}};
    for (const auto& o : options) addQueryOption(Utf8(o.caption), "", o.length, Utf8(o.label));
    InstallUpperCase(queryText());
    m_queryDates = addQueryBoxes(1, 3, {.maxLength = 7, .dateBoxes = {2, 3}});
    scmd客戶查詢 = new QPushButton(Utf8("…"), queryFrame());
    scmd客戶查詢->setObjectName(Utf8("scmd客戶查詢"));
    scmd客戶查詢->setFocusPolicy(Qt::NoFocus);
    if (auto* l = qobject_cast<QVBoxLayout*>(queryFrame()->layout())) l->insertWidget(3, scmd客戶查詢, 0, Qt::AlignRight);
    connect(scmd客戶查詢, &QPushButton::clicked, this, [this] {
        if (const auto r = RunLookup(Utf8("frm客戶輔助視窗"), queryText()->text().trimmed(), this)) {
            queryText()->setText(r->code());
            queryText()->setFocus(Qt::OtherFocusReason);
        }
    });
    auto* orders = new QGroupBox(Utf8("排序方式"), queryPage());
    auto* orderRow = new QHBoxLayout(orders);
    const char* const orderCaptions[] = {"代收日期", "到  期  日", "入帳銀行"};
    for (int i = 0; i < 3; ++i) {
        opt排序[i] = new QRadioButton(Utf8(orderCaptions[i]), orders);
        opt排序[i]->setObjectName(Utf8("opt排序(%1)").arg(i));
        orderRow->addWidget(opt排序[i]);
        connect(opt排序[i], &QRadioButton::clicked, this, [this] { ConfirmQueryConditions(); });
    }
    opt排序[0]->setChecked(true);
    if (auto* l = qobject_cast<QVBoxLayout*>(queryPage()->layout())) l->insertWidget(0, orders);
}

int frm票據代收作業::col(const char* heading) const { return lineGrid()->colOf(Utf8(heading)); }

void frm票據代收作業::takeBank(const QStringList& bank)
{
    // The name first: writing it empties the code.
    txt銀行名稱->setText(bank.value(1).trimmed());
    txt銀行代號->setText(bank.value(0).trimmed());
    txt帳號->setText(bank.value(2).trimmed());
    m_bankCodeTyped = false;
    if (bank.value(3).trimmed().isEmpty()) return;
    txt會計科目代號->setText(bank.value(3).trimmed());
    lbl科目名稱->setText(accountName(bank.value(3).trimmed()));
}

QString frm票據代收作業::accountName(const QString& code)
{
    try {
        BusyPointer busy;
        const auto account = FindSlipAccount(db::conn(), code);
        return account ? account->second : QString();
    } catch (const std::exception& e) {
        msg::reportError(Utf8("依代號取得科目資料錯誤"), e, this);
        return {};
    }
}

void frm票據代收作業::LoadCandidateCheques()
{
    m_moreCandidates = false;
    m_lastCandidate.reset();
    db::Rows rows;
    try {
        BusyPointer busy;
        rows = ReadCandidateCheques(db::conn(), kFirstCandidates);
    } catch (const std::exception& e) {
        msg::reportError(Utf8("顯示資料錯誤"), e, this, msg::Icon::Warning);
        return;
    }
    showFirstCandidates(rows);
}

void frm票據代收作業::showFirstCandidates(const db::Rows& rows)
{
    appendCheques(std::vector<db::Row>(rows.begin(), rows.end()));
    m_moreCandidates = rows.size() == kFirstCandidates;
    if (!rows.empty()) m_lastCandidate = rows[rows.size() - 1];
    fitRowsToLines();
}

void frm票據代收作業::fitRowsToLines()
{
    SheetGrid* g = lineGrid();
    g->setRows(m_moreCandidates ? SheetGrid::kDefaultRows : std::max(1, g->lineCount()));
    if (g->activeRow() > g->rows()) g->setActiveCell(g->rows(), g->activeCol());
}

void frm票據代收作業::showAccountAndCandidates(const QString& account)
{
    std::vector<db::Rows> got;
    try {
        BusyPointer busy;
        got = db::conn().queryAll({SlipAccountRead(account), CandidateChequesRead(kFirstCandidates)});
    } catch (const std::exception&) {
        // Each again on its own, with its own message.
        lbl科目名稱->setText(accountName(account));
        LoadCandidateCheques();
        return;
    }
    const auto found = SlipAccountOf(got[0]);
    lbl科目名稱->setText(found ? found->second : QString());
    m_moreCandidates = false;
    m_lastCandidate.reset();
    showFirstCandidates(got[1]);
}

void frm票據代收作業::readCandidatesTo(int lines)
{
    if (m_readingCandidates) return;
    m_readingCandidates = true;
    SheetGrid* g = lineGrid();
    while (m_moreCandidates && g->lineCount() < lines) {
        db::Rows rows;
        try {
            BusyPointer busy;
            rows = ReadCandidateCheques(db::conn(), kCandidateBatch, m_lastCandidate);
        } catch (const std::exception& e) {
            m_moreCandidates = false;
            msg::reportError(Utf8("顯示資料錯誤"), e, this, msg::Icon::Warning);
            break;
        }
        m_moreCandidates = rows.size() == kCandidateBatch;
        if (rows.empty()) break;
        m_lastCandidate = rows[rows.size() - 1];
        // Below the lines, leaving the active cell and the view where they are.
        SheetArray cells(size_t(rows.size()), std::vector<QString>(size_t(g->cols())));
        for (int i = 0; i < rows.size(); ++i)
            for (int c = 0; c < 9; ++c) cells[size_t(i)][size_t(c)] = chequeCell(rows[i], c);
        const int first = g->lineCount() + 1;
        g->writeRange(first, 1, cells);
        g->setLineCount(first - 1 + rows.size());
    }
    fitRowsToLines();
    m_readingCandidates = false;
}

void frm票據代收作業::readCandidatesShown()
{
    if (!m_moreCandidates) return;
    // The rows shown and a screenful below them (or below the active cell).
    SheetGrid* g = lineGrid();
    const int top = g->rowAt(0) + 1, bottom = g->rowAt(g->viewport()->height() - 1) + 1;
    const int shown = bottom > 0 ? bottom : g->rows();
    readCandidatesTo(std::max(shown, g->activeRow()) + std::max(shown - top + 1, 1));
}

void frm票據代收作業::ReadRemainingCandidates() { readCandidatesTo(std::numeric_limits<int>::max()); }

void frm票據代收作業::appendCheques(const std::vector<db::Row>& cheques)
{
    SheetGrid* g = lineGrid();
    // The slip's lines as shown (their line numbers in the last, hidden column), then the cheques.
    const int columns = g->cols();
    RecordArray lines(static_cast<size_t>(columns));
    for (int r = 1; r <= g->lineCount(); ++r)
        for (int c = 1; c <= columns; ++c) lines[size_t(c - 1)].push_back(g->textRC(r, c));
    for (const db::Row& r : cheques) {
        for (int c = 0; c < 9; ++c) lines[size_t(c)].push_back(chequeCell(r, c));
        for (int c = 9; c < columns; ++c) lines[size_t(c)].push_back(QString());
    }
    if (!lines.front().empty()) g->loadLines(lines);
}

void frm票據代收作業::AddChequeLine()
{
    ReadRemainingCandidates();
    SheetGrid* g = lineGrid();
    QStringList onGrid;
    for (int r = 1; r <= g->lineCount(); ++r) onGrid << g->textRC(r, col("銷帳單號")).trimmed();
    const auto chosen = RunLookup(Utf8("frm票據代收作業_新增輔助視窗"), LookupRequest{.exclude = onGrid}, this);
    if (!chosen || chosen->code().isEmpty()) return;
    std::optional<db::Row> cheque;
    try {
        BusyPointer busy;
        cheque = ReadChequeOfReceipt(db::conn(), chosen->code());
    } catch (const std::exception& e) {
        msg::reportError(Utf8("明細新增錯誤"), e, this, msg::Icon::Warning);
        return;
    }
    if (!cheque) return;
    appendCheques({*cheque});
    fitRowsToLines();
    setPanelText(2, QString::number(g->lineCount()));
    g->setFocus(Qt::OtherFocusReason);
}

void frm票據代收作業::MarkAll()
{
    ReadRemainingCandidates();
    SheetGrid* g = lineGrid();
    for (int r = 1; r <= g->lineCount(); ++r) g->setTextRC(r, col("代收"), Utf8("V"));
}

void frm票據代收作業::MarkInBulk()
{
    Toolbar2->setEnabled(false);
    const QPointer<QToolBar> bar(Toolbar2);
    if (ShowNamedFormModal(Utf8("frm整批代收"), this)) {
        ReadRemainingCandidates();
        SheetGrid* g = lineGrid();
        bool changed = false;
        for (int r = 1; r <= g->lineCount(); ++r)
            if (g->textRC(r, col("代收")).trimmed().isEmpty()) {
                g->setTextRC(r, col("代收"), Utf8("V"));
                changed = true;
            }
        if (!changed) msg::warning(Utf8("無相關資料!"), msg::kInfo, this);
    }
    if (bar) bar->setEnabled(true);
}

void frm票據代收作業::ReadDocument()
{
    DocumentForm::ReadDocument();
    // What was typed into a stored slip's bank code stays on the page but is not saved.
    if (m_bankCodeTyped && currentMode() != RecordMode::Add) model().header[Utf8("銀行代號")] = m_storedBankCode;
    // Only the marked cheques are on the slip.
    SheetGrid* g = lineGrid();
    std::vector<int> marked;
    for (int r = 1; r <= g->lineCount(); ++r)
        if (g->textRC(r, col("代收")).trimmed() == Utf8("V")) marked.push_back(lineNumberAt(r));
    model().keepLines(marked);
    // A new slip numbers its cheques 1, 2, ... in the grid's order, not by the rows the candidates
    // stood on: the printed slip shows these numbers. The grid takes them too (the unmarked rows
    // none, to be numbered afresh), so that a refusal of a line finds its row.
    if (!model().isNew()) return;
    std::vector<DocumentLine*> lines;
    for (int n : marked) lines.push_back(model().line(n));
    for (size_t i = 0; i < lines.size(); ++i) lines[i]->number = int(i) + 1;
    const bool events = g->eventsEnabled();
    g->setEventsEnabled(false);
    int next = 0;
    for (int r = 1; r <= g->lineCount(); ++r)
        g->setTextRC(r, numberColumnOfGrid(), g->textRC(r, col("代收")).trimmed() == Utf8("V") ? QString::number(++next) : QString());
    g->setEventsEnabled(events);
}

bool frm票據代收作業::CheckInput()
{
    ZeroPadControl(txt代收日期, 7);
    if (!takeTypedBankCode()) return false;
    if (txt銀行代號->text().trimmed().isEmpty()) txt銀行名稱->clear();
    auto refuse = [this](const char* text, QWidget* focus) {
        msg::warning(Utf8(text), msg::kError, this);
        if (focus) focus->setFocus(Qt::OtherFocusReason);
        return false;
    };
    // Only the date check puts the cursor back into its box.
    if (lineGrid()->lineCount() == 0) return refuse("無任何明細資料!", nullptr);
    if (currentMode() == RecordMode::Edit && txt代收單號->text().trimmed().isEmpty()) return refuse("「代收單號」欄位不可為空白!", nullptr);
    if (txt代收日期->text().trimmed().isEmpty() || txt銀行名稱->text().trimmed().isEmpty())
        return refuse("「代收日期」、「銀行名稱」欄位不可為空白!", nullptr);
    // A year and month alone pass the date check but name no day.
    if (txt代收日期->text().trimmed().size() != 7 || CheckRocDate(txt代收日期->text().trimmed()) == 9)
        return refuse("「代收日期」日期輸入錯誤!", txt代收日期);
    if (txt會計科目代號->text().trimmed().isEmpty()) {
        txt會計科目代號->setText(Utf8("1102"));
        lbl科目名稱->setText(accountName(Utf8("1102")));
    }
    bool marked = false, mismatch = false;
    for (int r = 1; r <= lineGrid()->lineCount(); ++r) {
        if (lineGrid()->textRC(r, col("代收")).trimmed() != Utf8("V")) continue;
        marked = true;
        const QString bank = lineGrid()->textRC(r, col("入帳銀行")).trimmed();
        if (!bank.isEmpty() && bank != txt銀行名稱->text().trimmed()) mismatch = true;
    }
    if (!marked) {
        msg::warning(Utf8("請在「代收」欄位中點選要的資料!"), msg::kWarning, this);
        return false;
    }
    // The bank question stands for the update question: a save asks one of them at most.
    m_bankAsked = mismatch;
    if (mismatch && msg::show(Utf8("明細中「入帳銀行」與「銀行名稱」有不合，確定儲存資料?"), msg::kQuestion, msg::Icon::Warning,
                              msg::Buttons::YesNo, msg::Answer::Yes, this) != msg::Answer::Yes)
        return false;
    return true;
}

// A bank code typed in place of a bank taken is looked up: a new slip takes that bank's name and
// account number, or no bank when none has the code. A stored slip keeps its own bank (ReadDocument).
bool frm票據代收作業::takeTypedBankCode()
{
    if (!m_bankCodeTyped || currentMode() != RecordMode::Add) return true;
    m_bankCodeTyped = false;
    const QString code = txt銀行代號->text().trimmed();
    std::optional<QStringList> bank;
    try {
        BusyPointer busy;
        if (!code.isEmpty()) bank = FindSlipBank(db::conn(), code);
    } catch (const std::exception& e) {
        msg::reportError(Utf8("依銀行代號取得銀行資料錯誤"), e, this);
        return false;
    }
    if (!bank) {
        txt銀行名稱->clear();
        txt銀行代號->clear();
        return true;
    }
    takeBank(bank->mid(0, 3));   // the account chosen stays
    return true;
}

bool frm票據代收作業::ConfirmUpdate()
{
    const bool asked = m_bankAsked;
    m_bankAsked = false;
    return asked || DocumentForm::ConfirmUpdate();
}

void frm票據代收作業::ShowDocument()
{
    DocumentForm::ShowDocument();
    m_storedBankCode = model().text(Utf8("銀行代號")).trimmed();
    txt銀行代號->setText(m_storedBankCode);   // writing the name emptied it
    m_bankCodeTyped = false;
    lbl科目名稱->setText(accountName(txt會計科目代號->text().trimmed()));
    // A stored slip keeps its bank.
    for (QLineEdit* e : {txt銀行名稱, txt帳號}) SetReadOnlyLook(*e);
    scmd銀行代號->setEnabled(false);
    SheetGrid* g = lineGrid();
    // Each cheque with the days from today to its due date (none without a due date).
    for (int r = 1; r <= g->lineCount(); ++r) {
        g->setTextRC(r, col("代收"), Utf8("V"));
        const QDate due = DateOfRocDate(g->textRC(r, col("到期日")).trimmed());
        g->setTextRC(r, col("天數"), due.isValid() ? QString::number(RocToday().daysTo(due)) : QString());
    }
    // A stored slip shows its own cheques; 明細新增 adds others.
    m_moreCandidates = false;
    m_lastCandidate.reset();
    fitRowsToLines();
    setPanelText(2, QString::number(g->lineCount()));
}

// A slip that cannot be shown leaves no count of the slip shown before: the panel stands empty, as
// on the empty table.
int frm票據代收作業::ShowRecord(const QString& key)
{
    const int status = DocumentForm::ShowRecord(key);
    if (status != 0) setPanelText(2, QString());
    return status;
}

// The record page's panels count the slip's lines again whenever it comes back.
void frm票據代收作業::AfterModeChange(RecordMode mode)
{
    if (mode == RecordMode::Add || mode == RecordMode::Edit) setPanelText(2, QString::number(lineGrid()->lineCount()));
}

void frm票據代收作業::AddDefaults()
{
    setCurrentKey({});   // a new slip has no number until it is saved
    DocumentForm::AddDefaults();
    SetEditableLook(*txt銀行名稱);
    SetReadOnlyLook(*txt帳號);
    scmd銀行代號->setEnabled(true);
    m_bankCodeTyped = false;
    txt會計科目代號->setText(Utf8("1202"));
    showAccountAndCandidates(Utf8("1202"));
    setPanelText(2, QString::number(lineGrid()->lineCount()));
    txt銀行名稱->setFocus(Qt::OtherFocusReason);
}

void frm票據代收作業::ApplyQueryOption(int index)
{
    DocumentForm::ApplyQueryOption(index);
    const QString from = RocDateDaysAgo60().left(5) + Utf8("01"), to = MonthEndRocDate();
    m_queryDates->hideAll();
    if (index <= 2) {
        m_queryDates->show(2, Utf8("起始日期:"), from);
        m_queryDates->show(3, Utf8("結束日期:"), to);
    } else if (index == 4) {
        m_queryDates->show(2, Utf8("到期日起:"), from);
        m_queryDates->show(3, Utf8("到期日迄:"), to);
    }
    queryText()->setVisible(index != 4);
    queryCaption()->setVisible(index != 4);
    scmd客戶查詢->setVisible(index == 2);
    // The due-date range takes no cursor: it stays where the option was chosen.
    if (index != 4) FocusQueryCondition(queryText());
}

void frm票據代收作業::RunQuery()
{
    DocumentForm::RunQuery();
    queryGrid()->setColAlignment(6, Qt::AlignRight | Qt::AlignVCenter);
    queryGrid()->setHeadingAlignment(6, Qt::AlignRight | Qt::AlignVCenter);
}

void frm票據代收作業::BuildQuerySql()
{
    const QString text = queryText()->text().trimmed();
    const QString begins = LikeEscaped(text) + Utf8("%"), contains = Utf8("%") + LikeEscaped(text) + Utf8("%");
    const QString from = m_queryDates->text(2), to = m_queryDates->text(3);
    const QString dates = Utf8(" AND h.代收日期 >= ? AND h.代收日期 <= ?");
    QString where;
    db::Params params;
    switch (queryOption()) {
    case 0: where = Utf8("h.代收單號 LIKE ? ESCAPE '!'") + dates; params = {begins, from, to}; break;
    // Nothing typed asks nothing of the receipt, customer or cheque number: a line without it is listed too.
    case 1:
        where = (text.isEmpty() ? Utf8("1 = 1") : Utf8("d.銷帳單號 LIKE ? ESCAPE '!'")) + dates;
        params = text.isEmpty() ? db::Params{from, to} : db::Params{begins, from, to};
        break;
    case 2:
        where = (text.isEmpty() ? Utf8("1 = 1") : Utf8("(d.客戶代號 LIKE ? ESCAPE '!' OR d.客戶簡稱 LIKE ? ESCAPE '!')")) + dates;
        params = text.isEmpty() ? db::Params{from, to} : db::Params{begins, contains, from, to};
        break;
    case 3:
        where = text.isEmpty() ? Utf8("1 = 1") : Utf8("d.支票號碼 LIKE ? ESCAPE '!'");
        if (!text.isEmpty()) params = {contains};
        break;
    default: where = Utf8("d.到期日 >= ? AND d.到期日 <= ?"); params = {from, to}; break;
    }
    // A line without its date, due date or bank (converted data) where the embedded engine sorts it;
    // lines of one number (they repeat on a slip) by their receipt.
    const QStringList orders[] = {{Utf8("h.代收日期 DESC"), Utf8("h.代收單號"), Utf8("d.序"), Utf8("d.銷帳單號")},
                                  {Utf8("d.到期日 DESC"), Utf8("h.代收單號"), Utf8("d.序"), Utf8("d.銷帳單號")},
                                  {Utf8("d.入帳銀行"), Utf8("h.代收日期 DESC"), Utf8("h.代收單號"), Utf8("d.序"), Utf8("d.銷帳單號")}};
    int order = 0;
    for (int i = 0; i < 3; ++i)
        if (opt排序[i]->isChecked()) order = i;
    setQuerySql(Utf8("SELECT h.代收單號, h.代收日期, h.銀行名稱, d.銷帳單號, d.客戶簡稱 AS 客戶, d.票據銀行, d.支票金額, d.支票號碼, "
                   "d.到期日, d.入帳銀行, h.代收單號 AS \"H代收單號\" FROM 票據代收資料 h JOIN 票據代收明細 d ON d.代收單號 = h.代收單號 "
                   "WHERE ") +
                where + Utf8(" ORDER BY ") + db::nullsAsEmbedded(orders[order], db::conn().engine()));
    QueryParams = params;
    QueryColumnWidths = {0, 900, 1400, 1000, 900, 1400, 900, 1200, 800, 1400, 0};
}

std::unique_ptr<report::Layout> frm票據代收作業::CreateReport(const PrintRequest& request)
{
    return std::make_unique<rpt票據代收明細>(request);
}
