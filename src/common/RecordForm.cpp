/*
 * Runs a record window of three stacked pages: the record being added or edited, a query page with
 * its list, and a print page. Toolbar clicks and command keys run under an operation guard and
 * lead to methods that set m_currentMode, switch the page through ShowModePage and fill it.
 * m_currentKey names the record that reload, delete and print start from, while m_fields, filled
 * by setTable, ties table columns to widgets for both showing and saving. The query and print
 * pages are built on first need, so code that uses their controls calls buildPages first.
 * rememberPrevious has to run before a mode change, because ReturnToPreviousMode works from what
 * it noted.
 */
#include "common/RecordForm.h"
#include "common/QueryBoxes.h"
#include "common/FormInput.h"
#include "common/LoadPointer.h"
#include "common/MessageConvention.h"
#include "common/NamedForms.h"
#include "common/PrintJob.h"
#include "common/QueryList.h"
#include "common/RecordStatusBar.h"
#include "common/ReportDialog.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/Numbering.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "common/core/globals.h"
#include "db/Table.h"
#include "report/Report.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <tuple>

namespace {

// Keys that start an operation (function keys, paging, Ctrl+Home/End): no input while it runs.
bool isCommandKey(const QKeyEvent* e)
{
    // Home and End count only with Ctrl, because alone they move the cursor inside a text box.
    const int k = e->key();
    if (k >= Qt::Key_F1 && k <= Qt::Key_F35) return true;
    if (k == Qt::Key_PageUp || k == Qt::Key_PageDown) return true;
    return (k == Qt::Key_Home || k == Qt::Key_End) && (e->modifiers() & Qt::ControlModifier);
}

// The controls Tab stops at in a layout, as it reads: top to bottom, each row left to right.
void collectInReadingOrder(QLayout* layout, std::vector<QWidget*>& out)
{
    std::vector<std::tuple<int, int, int>> items;   // row, column, index
    auto* grid = qobject_cast<QGridLayout*>(layout);
    for (int i = 0; i < layout->count(); ++i) {
        // Outside a grid the item's index serves as its row, so the items of a box layout keep the
        // order they were added in. The index also ends the tuple, so two items in one grid cell
        // sort by it.
        int row = i, column = 0, rowSpan = 1, columnSpan = 1;
        if (grid) grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        items.emplace_back(row, column, i);
    }
    std::sort(items.begin(), items.end());
    for (const auto& [row, column, i] : items) {
        QLayoutItem* item = layout->itemAt(i);
        if (QLayout* inner = item->layout()) collectInReadingOrder(inner, out);
        else if (QWidget* w = item->widget()) {
            // A widget that takes Tab is one stop and is not searched further; a container that
            // does not is entered through its layout. Visibility is not tested, so boxes hidden by
            // the present option get their place in the route too.
            if (w->focusPolicy() & Qt::TabFocus) out.push_back(w);
            else if (w->layout()) collectInReadingOrder(w->layout(), out);
        }
    }
}


} // namespace

// ------------------------------------------------------------------------------------ building

RecordForm::RecordForm(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Closing deletes the window, so code that goes on after an operation has to check a QPointer
    // before it touches members, as toolbarClicked does.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    m_tools = new RecordToolbar(this, [this](const QString& key) {
        // A checkable key toggles on its own; the mode decides what shows pressed.
        toolbarClicked(key);
    });
    outer->addWidget(m_tools);

    m_pages = new QStackedWidget(this);
    m_recordPage = new QWidget(m_pages);
    m_recordPage->setObjectName(QStringLiteral("pic基本資料"));
    m_queryPage = new QWidget(m_pages);
    m_queryPage->setObjectName(QStringLiteral("pic查詢明細表"));
    m_printPage = new QWidget(m_pages);
    m_printPage->setObjectName(QStringLiteral("pic列印"));
    // The order of these three calls gives the page numbers 0, 1 and 2 that ShowModePage uses.
    m_pages->addWidget(m_recordPage);
    m_pages->addWidget(m_queryPage);
    m_pages->addWidget(m_printPage);
    outer->addWidget(m_pages, 1);

    m_status = new RecordStatusBar(this);
    outer->addWidget(m_status);

    // Installed on the application, the filter sees the events of widgets in other windows too;
    // eventFilter has to sort those out itself.
    qApp->installEventFilter(this);
    resize(760, 520);
}

RecordForm::~RecordForm()
{
    qApp->removeEventFilter(this);
}

void RecordForm::buildQueryPage()
{
    auto* layout = new QVBoxLayout(m_queryPage);
    auto* area = new QWidget(m_queryPage);
    auto* stack = new QGridLayout(area);
    stack->setContentsMargins(0, 0, 0, 0);
    m_grid = new ResultGrid(area);
    m_grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    stack->addWidget(m_grid, 0, 0);

    m_queryFrame = new QFrame(area);
    m_queryFrame->setObjectName(QStringLiteral("frame查詢條件"));
    m_queryFrame->setFrameShape(QFrame::StyledPanel);
    m_queryFrame->setAutoFillBackground(true);
    auto* fl = new QVBoxLayout(m_queryFrame);
    auto* title = new QLabel(QStringLiteral("選擇查詢條件"), m_queryFrame);
    title->setObjectName(QStringLiteral("Label22"));
    fl->addWidget(title);
    m_optionBox = new QWidget(m_queryFrame);
    new QHBoxLayout(m_optionBox);
    fl->addWidget(m_optionBox);
    auto* input = new QHBoxLayout;
    m_queryCaption = new QLabel(m_queryFrame);
    m_queryCaption->setObjectName(QStringLiteral("lbl查詢名稱(0)"));
    m_queryText = new QLineEdit(m_queryFrame);
    m_queryText->setObjectName(QStringLiteral("txt查詢內容(0)"));
    InstallSelectAllOnFocus(m_queryText);
    // Shares its row with m_queryText. ApplyQueryOption shows one of the two and hides the other,
    // depending on whether the option's maxLength is 0.
    m_queryList = new QComboBox(m_queryFrame);
    m_queryList->setObjectName(QStringLiteral("cbo查詢類別"));
    m_queryList->setEditable(true);
    m_queryList->setInsertPolicy(QComboBox::NoInsert);
    m_queryList->setCompleter(nullptr);   // a condition is what was typed, not the first item it begins
    m_queryList->hide();
    input->addWidget(m_queryCaption);
    input->addWidget(m_queryText, 1);
    input->addWidget(m_queryList, 1);
    fl->addLayout(input);
    auto* okCancel = new QHBoxLayout;
    m_cmdOk = new QPushButton(QStringLiteral(" 確 定     "), m_queryFrame);
    m_cmdOk->setObjectName(QStringLiteral("scmd確定"));
    m_cmdCancel = new QPushButton(QStringLiteral(" 取 消     "), m_queryFrame);
    m_cmdCancel->setObjectName(QStringLiteral("scmd取消"));
    okCancel->addStretch();
    okCancel->addWidget(m_cmdOk);
    okCancel->addWidget(m_cmdCancel);
    fl->addLayout(okCancel);
    fl->addStretch();
    // The frame lies in the same grid cell as the list, so it floats over the middle of it and
    // takes no room while hidden. Showing it also needs raise() to bring it above the list.
    stack->addWidget(m_queryFrame, 0, 0, Qt::AlignCenter);
    m_queryFrame->hide();
    layout->addWidget(area, 1);

    auto* buttons = new QHBoxLayout;
    m_cmdCondition = new QPushButton(QStringLiteral("查詢條件"), m_queryPage);
    m_cmdCondition->setObjectName(QStringLiteral("scmd查詢條件"));
    m_cmdView = new QPushButton(QStringLiteral("看此資料"), m_queryPage);
    m_cmdView->setObjectName(QStringLiteral("scmd看此資料"));
    m_cmdBack = new QPushButton(QStringLiteral("回前畫面"), m_queryPage);
    m_cmdBack->setObjectName(QStringLiteral("scmd回前畫面_查詢"));
    for (QPushButton* b : {m_cmdCondition, m_cmdView, m_cmdBack, m_cmdOk, m_cmdCancel}) b->setAutoDefault(false);
    buttons->addWidget(m_cmdCondition);
    buttons->addWidget(m_cmdView);
    buttons->addWidget(m_cmdBack);
    buttons->addStretch();
    layout->addLayout(buttons);

    connect(m_cmdCondition, &QPushButton::clicked, this, [this] {
        // The buttons under the list are off while the frame is open. closeQueryFrame sets them
        // again, and so does EnterQueryMode for a frame that was left open.
        for (QPushButton* b : {m_cmdCondition, m_cmdView, m_cmdBack}) b->setEnabled(false);
        // Tab runs through the frame as it reads, whatever the window added to it: the options, the
        // condition and the boxes under it, then 確定 and 取消.
        std::vector<QWidget*> route;
        collectInReadingOrder(m_queryFrame->layout(), route);
        for (size_t i = 1; i < route.size(); ++i) setTabOrder(route[i - 1], route[i]);
        m_queryFrame->show();
        m_queryFrame->raise();
        if (m_queryOption >= 0 && m_queryOption < int(m_queryButtons.size()))
            m_queryButtons[size_t(m_queryOption)]->setFocus();
    });
    connect(m_cmdOk, &QPushButton::clicked, this, [this] { ConfirmQueryConditions(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { closeQueryFrame(false); });
    connect(m_cmdView, &QPushButton::clicked, this, [this] { runOperation([this] { openListRow(m_viewTakesBlankKey); }); });
    connect(m_cmdBack, &QPushButton::clicked, this, [this] { ReturnToPreviousMode(); });
    connect(m_grid, &ResultGrid::enterPressed, this, [this] { runOperation([this] { openListRow(); }); });
    connect(m_grid, &ResultGrid::mouseDown, this, [this](int, int, Qt::MouseButton button) {
        if (button == Qt::RightButton) runOperation([this] { openListRow(); });
    });
}

void RecordForm::buildPages()
{
    // BuildQueryPageControls may call helpers such as SetQueryOption that call buildPages
    // themselves. m_buildingPages makes that inner call return at once, and the helper works on
    // the controls made so far; without it the pages would be built again inside their own
    // building.
    if (m_pagesBuilt || m_buildingPages) return;
    m_buildingPages = true;
    buildQueryPage();
    if (!m_queryFrameName.isEmpty()) m_queryFrame->setObjectName(m_queryFrameName);
    for (size_t i = 0; i < m_queryOptions.size(); ++i) addOptionButton(int(i));
    if (!m_ownPrintPage) {
        buildPrintPage();
        // A range length given before the page existed was only noted by setPrintRangeLength and
        // reaches the report here; a negative one is passed over.
        if (m_printRangeLength >= 0) m_report->setRangeLength(m_printRangeLength);
    }
    BuildQueryPageControls();
    BuildPrintPageControls();
    m_buildingPages = false;
    m_pagesBuilt = true;
    if (m_shown) {
        // As the window's show did to the pages it had then.
        ClearFormInputs(*m_queryPage);
        ClearFormInputs(*m_printPage);
        m_grid->applyGridColors();
    }
}

const RecordForm& RecordForm::pages() const
{
    // A const reader such as queryCondition can be the first to need the pages, so the cast lets
    // it build them.
    const_cast<RecordForm*>(this)->buildPages();
    return *this;
}

void RecordForm::buildPrintPage()
{
    auto* layout = new QVBoxLayout(m_printPage);
    m_report = new ReportDialog(m_printPage);
    layout->addWidget(m_report);
    connect(m_report, &ReportDialog::previewRequested, this, [this] { runOperation([this] { PrintRecords(true); }); });
    connect(m_report, &ReportDialog::printRequested, this, [this] { runOperation([this] { PrintRecords(false); }); });
    connect(m_report, &ReportDialog::backRequested, this, [this] { ReturnToPreviousMode(); });
}

// --------------------------------------------------------------------------------- set-up

void RecordForm::setKeyBox(QLineEdit* box, const QString& table, const QString& keyColumn)
{
    m_keyBox = box;
    m_table = table;
    m_keyColumn = keyColumn;
    // A print source the window has already set is kept; otherwise printing covers the table and
    // key of the record itself.
    if (m_printTable.isEmpty()) setPrintSource(table, keyColumn);
    InstallSelectAllOnFocus(box);
    InstallUpperCase(box);
    // 32767 is the default maxLength of a QLineEdit, so a key box without a limit of its own
    // leaves the print range length as it is.
    if (box->maxLength() < 32767) setPrintRangeLength(box->maxLength());
    // What the user types is held to the box's own limit again.
    connect(box, &QLineEdit::textEdited, this, [this] { restoreKeyLimit(); });
}

void RecordForm::restoreKeyLimit()
{
    // m_keyTypingLimit holds the box's real limit while a longer stored key is shown and is
    // negative otherwise. With a limit of 6 and a key of 8 characters, SetKeyText notes 6 and
    // widens the box to 8; this sets it back to 6, and setMaxLength cuts the text to fit.
    if (!m_keyBox || m_keyTypingLimit < 0) return;
    const int limit = m_keyTypingLimit;
    m_keyTypingLimit = -1;
    m_keyBox->setMaxLength(limit);
}

void RecordForm::SetKeyText(const QString& text)
{
    if (!m_keyBox) return;
    // An earlier widening is undone first, or it would be taken for the real limit: after a key of
    // 8 in a box of 6, a key of 10 would note 8 in place of 6.
    restoreKeyLimit();
    if (text.size() > m_keyBox->maxLength()) {
        m_keyTypingLimit = m_keyBox->maxLength();
        m_keyBox->setMaxLength(int(text.size()));
    }
    m_keyBox->setText(text);
}

void RecordForm::setKeyName(const QString& name) { m_keyName = name; }

QString RecordForm::duplicateKeyText() const
{
    return m_duplicateText.isEmpty() ? m_keyName + QStringLiteral("重複!") : m_duplicateText;
}

void RecordForm::setTable(const QString& name)
{
    // Looks on the record page for a widget named "txt" or "cbo" plus the column name, so the
    // widgets must exist before this call. A column without one is left out of m_fields and is
    // then neither shown nor collected for saving.
    m_desc = &db::table(name);
    const QString key = KeyColumn(*m_desc);
    m_fields.clear();
    for (const db::Column& col : m_desc->columns) {
        QWidget* w = nullptr;
        for (const char* prefix : {"txt", "cbo"})
            if ((w = m_recordPage->findChild<QWidget*>(QString::fromUtf8(prefix) + col.qname()))) break;
        if (!w) continue;
        m_fields.emplace_back(col.qname(), w);
        auto* box = qobject_cast<QLineEdit*>(w);
        if (!box) continue;
        const int set = box->maxLength();   // 32767 unless the window limited the box
        if (col.isText() && col.bytes > 0) {
            // The tighter limit wins: over a column of 10 bytes, a box the window limited to 5
            // gets 5, and one left at 32767 gets 10.
            const int limit = set < col.bytes ? set : col.bytes;
            if (m_boxLimit == BoxLimit::Bytes) {
                InstallByteLimit(*box, limit);
                // Typing is held to the bytes; a longer stored text is shown and saved back whole.
                if (col.qname() != key) box->setMaxLength(32767);
            } else if (col.qname() == key) box->setMaxLength(limit);   // the key box's limit is its maxLength
            else HoldTypingOnly(*box, limit);
        } else if (col.qname() != key && set < 32767) {
            // A column that is not text, or has no byte size, is held to the limit the window set
            // on the box, if it set one.
            HoldTypingOnly(*box, set);
        }
    }
    auto* keyBox = qobject_cast<QLineEdit*>(field(key));
    // The key must sit in a QLineEdit. A missing box and a combo box both end here, so a wrong
    // set-up shows when the window is built and not at the first save.
    if (!keyBox) throw std::logic_error("no key box for " + key.toStdString());
    setKeyBox(keyBox, m_desc->qname(), key);
}

QWidget* RecordForm::field(const QString& column) const
{
    for (const auto& [c, w] : m_fields)
        if (c == column) return w;
    return nullptr;
}

QFormLayout* RecordForm::addFieldForm(int maxWidth)
{
    auto* fields = new QWidget(m_recordPage);
    fields->setObjectName(QStringLiteral("fields"));
    fields->setMaximumWidth(maxWidth);
    // The cast relies on an existing layout of the record page being a QVBoxLayout; a window must
    // not give the page another kind before calling this.
    auto* page = m_recordPage->layout() ? static_cast<QVBoxLayout*>(m_recordPage->layout()) : new QVBoxLayout(m_recordPage);
    page->addWidget(fields);
    page->addStretch();
    return new QFormLayout(fields);
}

QLineEdit* RecordForm::addTextField(QFormLayout* form, const QString& caption, const QString& column)
{
    auto* box = new QLineEdit(m_recordPage);
    // setTable finds the box by this name, so text fields have to be added before it is called.
    box->setObjectName(QStringLiteral("txt") + column);
    form->addRow(caption, box);
    return box;
}

void RecordForm::setKeyProposal(std::function<QString(db::Connection&)> propose, const QString& errorTitle)
{
    m_propose = std::move(propose);
    m_proposeErrorTitle = errorTitle;
}

void RecordForm::addOption(const QueryOption& o)
{
    // Before buildPages there is no m_optionBox, and the option waits in the list for its button;
    // later the button is made at once. Either way button i belongs to option i, which
    // SetQueryOption relies on.
    m_queryOptions.push_back(o);
    if (m_optionBox) addOptionButton(int(m_queryOptions.size()) - 1);
}

void RecordForm::addOptionButton(int i)
{
    const QueryOption& o = m_queryOptions[size_t(i)];
    auto* b = new QRadioButton(o.caption, m_optionBox);
    b->setObjectName(QStringLiteral("sopt查詢條件(%1)").arg(i));
    m_optionBox->layout()->addWidget(b);
    m_queryButtons.push_back(b);
    // clicked is sent for the user's clicks and not for setChecked, so SetQueryOption can check
    // the button without ending up here again.
    connect(b, &QRadioButton::clicked, this, [this, i] {
        SetQueryOption(i);
        // The cursor goes where the condition is typed or chosen.
        if (m_optionFocus == OptionFocus::None || !m_queryFrame->isVisible()) return;
        // SetQueryOption has already exchanged text box and list, so this sees what the new option
        // shows. A list takes the cursor only under OptionFocus::BoxOrList.
        if (m_queryText->isVisibleTo(m_queryFrame)) FocusQueryCondition(m_queryText);
        else if (m_optionFocus == OptionFocus::BoxOrList && m_queryList->isVisibleTo(m_queryFrame)) FocusQueryCondition(m_queryList);
    });
}

void RecordForm::addQueryOption(const QString& caption, const char* column, int maxLength, const QString& labelCaption)
{
    const QString col = QString::fromUtf8(column);
    const db::Column* c = m_desc && !col.isEmpty() ? m_desc->column(col) : nullptr;
    // A misspelt column stops the set-up here and does not wait for the first query to fail.
    // Before setTable there is nothing to compare with, and the name is taken unchecked.
    if (m_desc && !col.isEmpty() && !c)
        throw std::logic_error("no column " + col.toStdString() + " in " + std::string(m_desc->name));
    // A negative length means the column's own size: 40 for a column of 40 bytes, 32767 where no
    // size is known. A length of 0 also becomes 32767 below, because a stored 0 marks a list
    // option.
    if (maxLength < 0) maxLength = c && c->bytes > 0 ? c->bytes : 32767;
    addOption({caption, labelCaption.isEmpty() ? caption + QLatin1Char(':') : labelCaption, col,
               maxLength > 0 ? maxLength : 32767});
}

void RecordForm::addQueryListOption(const QString& caption, const char* column, const QString& labelCaption)
{
    const QString col = QString::fromUtf8(column);
    if (m_desc && !col.isEmpty() && !m_desc->column(col))
        throw std::logic_error("no column " + col.toStdString() + " in " + std::string(m_desc->name));
    // The 0 marks a list option; ApplyQueryOption and queryCondition test for it to choose between
    // list and text box.
    addOption({caption, labelCaption.isEmpty() ? caption + QLatin1Char(':') : labelCaption, col, 0});
}

void RecordForm::setQueryColumns(const QStringList& columns, const QList<int>& widths)
{
    // The names are checked before anything is stored, so a throw leaves the earlier columns and
    // widths in force. There may be fewer widths than columns; BuildQuerySql fills up with 0.
    for (const QString& col : columns)
        if (m_desc && !m_desc->column(col))
            throw std::logic_error("no column " + col.toStdString() + " in " + std::string(m_desc->name));
    m_queryColumns = columns;
    m_queryWidths = widths;
}

void RecordForm::setQueryFrameName(const QString& name)
{
    m_queryFrameName = name;
    if (m_queryFrame) m_queryFrame->setObjectName(name);
}

void RecordForm::setPrintSource(const QString& table, const QString& keyColumn)
{
    m_printTable = table;
    m_printKeyColumn = keyColumn;
}

void RecordForm::setPrintRangeLength(int maxLength)
{
    m_printRangeLength = maxLength;
    if (m_report) m_report->setRangeLength(maxLength);
}

void RecordForm::useOwnPrintPage()
{
    // Called before the pages are built, the flag alone keeps buildPages from making the standard
    // print page. Called later, the report is taken down, and the page's layout with it, since a
    // widget holds one layout at a time and the window brings its own.
    m_ownPrintPage = true;
    if (!m_report) return;
    delete m_report;
    m_report = nullptr;
    delete m_printPage->layout();
}

// ------------------------------------------------------------------------------- controls

QToolButton* RecordForm::toolButton(const QString& key) const { return m_tools->button(key); }
bool RecordForm::isToolKeyEnabled(const QString& key) const { return m_tools->isKeyEnabled(key); }
void RecordForm::setToolKeyEnabled(const QString& key, bool enabled) { m_tools->setKeyEnabled(key, enabled); }
void RecordForm::setToolKeyText(const QString& key, const QString& caption, const QString& tip) { m_tools->setKeyText(key, caption, tip); }
void RecordForm::SetRecordKeysEnabled(bool enabled) { m_tools->setRecordKeysEnabled(enabled); }

RecordForm::QueryModeKeys RecordForm::addQueryModeKeys(const QString& searchTip, const QString& search1Tip,
                                                       const QString& todayTip)
{
    return m_tools->addQueryModeKeys(searchTip, search1Tip, todayTip);
}

void RecordForm::addToolbarEdgeSeparators() { m_tools->addEdgeSeparators(); }

QString RecordForm::panelText(int panel) const { return m_status->text(panel); }
void RecordForm::setPanelText(int panel, const QString& text) { m_status->setText(panel, text); }

QRadioButton* RecordForm::queryOptionButton(int i) const
{
    pages();
    return i >= 0 && i < int(m_queryButtons.size()) ? m_queryButtons[size_t(i)] : nullptr;
}

QString RecordForm::queryCondition() const
{
    pages();
    // Goes by the kind of the chosen option and not by what is visible, so the condition can be
    // read while the frame is hidden.
    const bool list = m_queryOption >= 0 && m_queryOption < int(m_queryOptions.size()) &&
                      m_queryOptions[size_t(m_queryOption)].maxLength == 0;
    return (list ? m_queryList->currentText() : m_queryText->text()).trimmed();
}

// --------------------------------------------------------------------------- window events

void RecordForm::showEvent(QShowEvent* e)
{
    // Done at the first show and not in the constructor, because the record page has no fields yet
    // when the constructor ends.
    if (!m_shown) {
        m_shown = true;
        // Every text box of the record page selects its text on getting the focus, but those that
        // keep the cursor: reached by a click, Tab or Enter they leave their text unselected.
        for (QLineEdit* le : m_recordPage->findChildren<QLineEdit*>()) {
            const bool keep = m_caretKeeping.contains(le);
            InstallSelectAllOnFocus(le, !keep);
            if (keep) InstallKeepTextOnKeyFocus(le);
        }
        CenterForm(this);
        ClearFormInputs(*this);
        if (m_grid) m_grid->applyGridColors();
    }
    QWidget::showEvent(e);
}

void RecordForm::closeEvent(QCloseEvent* e)
{
    // The flag is good for one close. It is cleared before the question, so a later close by
    // another way asks again.
    const bool unasked = m_closingUnasked;
    m_closingUnasked = false;
    if (!unasked && !m_leaveQuestion.isEmpty() &&
        msg::show(m_leaveQuestion, QString(), msg::Icon::Question, msg::Buttons::YesNo, msg::Answer::Yes, this) !=
            msg::Answer::Yes) {
        // An ignored close event keeps the window open, and so also keeps WA_DeleteOnClose from
        // deleting it.
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

bool RecordForm::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && !m_activated && !m_activating) firstActivation();
    return QWidget::event(e);
}

void RecordForm::EnterOpeningMode()
{
    // A request that names a key opens that record; without one, EnterEditMode picks the highest
    // key itself.
    const QString key = openRequest().key;
    if (key.isEmpty()) EnterEditMode();
    else OpenRecordForEdit(key);
}

LoadPointer::LoadPointer(const QWidget& window)
{
    // Lets waiting events run, unless the window carries the mark of an opening load. A window
    // that never had the property gives an invalid QVariant, which reads as false.
    if (!window.property(kOpeningLoadProperty).toBool()) LetEventsRun();
}

void RecordForm::firstActivation()
{
    m_activating = true;
    // Set before the load starts: a message box shown during it can activate the window again on
    // closing, and event() must not begin a second opening then.
    m_activated = true;
    {
        OpeningLoad opening(*this);
        OnFirstActivation();
        EnterOpeningMode();
    }
    m_activating = false;
}

bool RecordForm::eventFilter(QObject* watched, QEvent* e)
{
    // In edit mode a press on the key box asks whether the key may be changed. The consent is kept
    // in m_codeEditConfirmed, so further presses ask nothing; FinishSave uses it to find the
    // record under its new key, and reapplyShowLooks withdraws it when the next record is shown.
    if (watched == m_keyBox && e->type() == QEvent::MouseButtonPress) {
        if (m_keyChangeable && m_currentMode == RecordMode::Edit && !m_codeEditConfirmed) {
            const QString question =
                m_keyQuestion.isEmpty() ? QStringLiteral("確定修改%1?").arg(m_keyName) : m_keyQuestion;
            if (msg::ask(question, msg::kQuestion, this)) {
                m_codeEditConfirmed = true;
                SetEditableLook(*m_keyBox);
                if (m_keyChangeFocus) {
                    m_keyChangeFocus->setFocus(Qt::OtherFocusReason);
                    return true;   // the press goes no further, so the focus stays where it was put
                }
                m_keyBox->setFocus(Qt::MouseFocusReason);
            }
        }
        return false;
    }
    // Events are told apart by address, and a later key press may well lie at the address of an
    // earlier one. Forgetting the event here keeps a new press from being taken for one already
    // handled.
    if (e->type() == QEvent::KeyRelease || e->type() == QEvent::ShortcutOverride) {
        // Qt sends every key press after its ShortcutOverride: the key in hand is over by then.
        m_keyInHand = nullptr;
        return false;
    }
    if (e->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (w != this && !isAncestorOf(w)) return false;
    // A key is handled once: not again as it travels up to the parents of a control that left it
    // unaccepted, nor when a filter installed while it was handled (an OperationGuard, a dialog's
    // keys) has Qt pass it through this filter a second time.
    if (e == m_keyInHand && m_keyReceiver &&
        (m_keyReceiver == watched || w->isAncestorOf(qobject_cast<QWidget*>(m_keyReceiver.data()))))
        return false;
    m_keyInHand = e;
    m_keyReceiver = watched;
    // Keys typed meanwhile (into a lookup the handling opened) end their own turn, not this one.
    const QPointer<RecordForm> self(this);
    const QPointer<QObject> receiver(watched);
    // Runs on each way out below, after nested key events have overwritten the two members. `self`
    // is tested first, because handling the key may have deleted the window.
    const auto inHand = qScopeGuard([&] {
        if (!self) return;
        m_keyInHand = e;
        m_keyReceiver = receiver;
    });

    auto* ke = static_cast<QKeyEvent*>(e);
    // A key pressed while an operation runs is used up here and reaches neither FormKeyDown nor
    // the control.
    if (OperationGuard::isActive(this)) return true;
    // Escape belongs to the cell editor while a sheet cell is being edited; FormKeyDown would
    // close the window with it.
    if (ke->key() == Qt::Key_Escape && IsEditingSheetCell(watched)) return false;
    // Escape is not a command key, so FormKeyDown closes the window without a guard, just as
    // toolbarClicked does for its exit key.
    if (isCommandKey(ke)) {
        bool handled = false;
        runOperation([&] { handled = FormKeyDown(ke); });
        if (handled) return true;
    } else if (FormKeyDown(ke)) {
        return true;
    }
    if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
        QWidget* focused = FocusedControl();
        // Enter works like Tab, except in the controls EnterMovesFocus rules out. Unless it was a
        // button, the control just left still gets the key, since false is returned below.
        if (focused && isAncestorOf(focused) && EnterMovesFocus(focused)) {
            focusNextChild();
            // A button moved from presses nothing.
            if (qobject_cast<QAbstractButton*>(focused)) return true;
        }
    }
    return false;
}

QWidget* RecordForm::FocusedControl() const
{
    // The application's focus may be nowhere or in another window, such as a dialog. Then the
    // window's own focusWidget() answers, which Qt keeps while the window is inactive.
    QWidget* focused = QApplication::focusWidget();
    return focused && isAncestorOf(focused) ? focused : focusWidget();
}

bool RecordForm::EnterMovesFocus(QWidget* focused) const
{
    // The parents are searched as well, because the focus inside a grid may lie on a cell editor
    // that is a child of the view.
    for (QWidget* w = focused; w && w != this; w = w->parentWidget())
        if (qobject_cast<QAbstractItemView*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) return false;
    return true;
}

bool RecordForm::FormKeyDown(QKeyEvent* e)
{
    // True means the key is used up, false leaves it to the control. F3 and F8 are used up even
    // when their toolbar button is off, while the paging keys are then handed on, so that a list
    // or text box can still scroll or move with them.
    if (!m_functionKeys) return false;
    // The keypad bit is masked out, so Ctrl+Home on the numeric keypad still equals
    // Qt::ControlModifier below. Ctrl+Shift+Home does not, and stays with the text box, where it
    // selects.
    const Qt::KeyboardModifiers mods =
        e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Only the keys the window chose note the place to go back to. After the others the noted mode
    // may no longer fit the page, which ReturnToPreviousMode has to sort out.
    const auto remember = [this, e] {
        if (m_keysRememberAll || m_keysRemembering.contains(e->key())) rememberPrevious();
    };
    switch (e->key()) {
    case Qt::Key_F1:
        remember();
        EnterAddMode();
        return true;
    case Qt::Key_F2:
        remember();
        EnterQueryMode();
        return true;
    case Qt::Key_F3:
        // A key whose toolbar button is off does nothing, and notes nothing for the back buttons.
        if (!isToolKeyEnabled(QStringLiteral("del"))) return true;
        remember();
        DeleteRecord(m_currentKey);
        return true;
    case Qt::Key_F4:
        remember();
        EnterPrintMode();
        return true;
    case Qt::Key_F8:
        if (!isToolKeyEnabled(QStringLiteral("save"))) return true;
        remember();
        SaveRecord();
        return true;
    case Qt::Key_PageUp:
        if (!m_keysBrowse || !isToolKeyEnabled(QStringLiteral("previous"))) return false;
        remember();
        GoPrevious();
        return true;
    case Qt::Key_PageDown:
        if (!m_keysBrowse || !isToolKeyEnabled(QStringLiteral("next"))) return false;
        remember();
        GoNext();
        return true;
    case Qt::Key_Home:
        if (!m_keysBrowse || mods != Qt::ControlModifier || !isToolKeyEnabled(QStringLiteral("first"))) return false;
        remember();
        GoFirst();
        return true;
    case Qt::Key_End:
        if (!m_keysBrowse || mods != Qt::ControlModifier || !isToolKeyEnabled(QStringLiteral("last"))) return false;
        remember();
        GoLast();
        return true;
    case Qt::Key_Escape:
        close();
        return true;
    default: return false;
    }
}

void RecordForm::rememberPrevious()
{
    // Mode, focus and record keys belong together and must be read before the new mode is entered,
    // since entering moves the focus and switches the keys. A focus outside this window is noted
    // as none.
    m_previousMode = m_currentMode;
    m_previousControl = QApplication::focusWidget() && isAncestorOf(QApplication::focusWidget())
                          ? QApplication::focusWidget()
                          : nullptr;
    m_previousRecordKeys = recordKeysState();
}

std::vector<bool> RecordForm::recordKeysState() const { return m_tools->recordKeysState(); }

void RecordForm::runOperation(const std::function<void()>& op)
{
    // An operation lets events run while it works, so a second click can arrive in its midst; it
    // is dropped and not queued.
    if (OperationGuard::isActive(this)) return;
    OperationGuard guard(this);
    op();
}

void RecordForm::toolbarClicked(const QString& key)
{
    if (OperationGuard::isActive(this)) return;
    if (key == QLatin1String("exit")) {
        // The window may let its exit key skip the leave question; closeEvent uses the flag up for
        // this one close.
        m_closingUnasked = m_exitUnasked;
        close();
        return;
    }
    QPointer<RecordForm> self(this);
    OperationGuard guard(this);
    m_tools->setEnabled(false);
    rememberPrevious();
    if (key == QLatin1String("add")) EnterAddMode();
    else if (key == QLatin1String("edit")) EnterEditMode();
    else if (key == QLatin1String("search")) EnterQueryMode();
    else if (key == QLatin1String("print")) EnterPrintMode();
    else if (key == QLatin1String("reload")) ReloadRecord();
    else if (key == QLatin1String("del")) DeleteRecord(m_currentKey);
    else if (key == QLatin1String("first")) GoFirst();
    else if (key == QLatin1String("previous")) GoPrevious();
    else if (key == QLatin1String("next")) GoNext();
    else if (key == QLatin1String("last")) GoLast();
    else if (key == QLatin1String("save")) SaveRecord();
    // The window may have been closed and deleted during the operation, and m_tools with it.
    if (!self) return;
    m_tools->setEnabled(true);
    // Keep the group showing the current mode even when a click found nothing to change.
    m_tools->showMode(PageModeOf(m_currentMode), m_currentMode);
}

bool RecordForm::queryKeyShown(RecordMode entering, RecordMode mode) const
{
    // While a mode is being entered, the toolbar may still show the one before, so `entering`
    // decides; with None the toolbar is asked.
    return (entering != RecordMode::None ? entering : m_tools->queryModeShown()) == mode;
}

// --------------------------------------------------------------------------- the pattern

db::KeyRange RecordForm::NavigationRange() const { return {}; }

RecordMode RecordForm::PageModeOf(RecordMode mode) const
{
    // Only the modes with a page of their own come back as they are. For others, ShowModePage
    // leaves the page alone and ReturnToPreviousMode goes nowhere.
    switch (mode) {
    case RecordMode::Add:
    case RecordMode::Edit:
    case RecordMode::Query:
    case RecordMode::Print: return mode;
    default: return RecordMode::None;
    }
}

void RecordForm::ShowModePage(RecordMode shownMode)
{
    const RecordMode mode = PageModeOf(shownMode);
    int page = -1;
    if (mode == RecordMode::Add || mode == RecordMode::Edit) page = 0;
    else if (mode == RecordMode::Query) page = 1;
    else if (mode == RecordMode::Print) page = 2;
    if (page < 0) return;
    // The record page exists from the constructor on; the other two are made at the first visit,
    // before their index is shown.
    if (page > 0) buildPages();
    m_tools->showMode(mode, shownMode);
    m_status->showCaption(mode == RecordMode::Query ? QStringLiteral("查詢筆數")
                          : mode == RecordMode::Print ? QString()
                                                      : m_recordPanelCaption);
    m_pages->setCurrentIndex(page);
    ModePageShown(shownMode);
    // The opening load paints the window once, when it is done.
    if (!m_activating) LetEventsRun();
}

void RecordForm::EnterAddMode()
{
    // Tells what the record page really holds, whatever m_currentMode says later.
    // ReturnToPreviousMode compares the two, so that a save does not hit the wrong record.
    m_addPageShown = true;
    m_currentMode = RecordMode::Add;
    // The next EnterQueryMode then starts from option 0 with empty conditions and does not bring
    // back the last ones.
    m_queryResetPending = true;
    ShowModePage(RecordMode::Add);
    SetRecordKeysEnabled(false);
    restoreKeyLimit();
    ClearFormInputs(*this);
    UnlockFormInputs(*this);
    if (m_keyBox) {
        SetEditableLook(*m_keyBox);
        if (m_keyFieldLook) SetKeyFieldLook(*m_keyBox);
    }
    for (QWidget* f : m_fixed) SetEditableLook(*f);
    AfterModeChange(RecordMode::Add);
    // Set after SetRecordKeysEnabled(false), so that the new record can be saved whatever that
    // call turned off.
    setToolKeyEnabled(QStringLiteral("save"), true);
    // Comes after the clearing above, which would wipe the proposed key.
    AddDefaults();
    if (!m_activating) LetEventsRun();
}

void RecordForm::EnterEditMode()
{
    RecordLoad load(*this);
    m_addPageShown = false;
    m_currentMode = RecordMode::Edit;
    m_queryResetPending = true;
    ShowModePage(RecordMode::Edit);
    // The record keys stay off until TakeHighestKey has found a record for them to work on.
    SetRecordKeysEnabled(false);
    restoreKeyLimit();
    ClearFormInputs(*this);
    UnlockFormInputs(*this);
    if (!m_activating) LetEventsRun();
    // 0 means m_currentKey now holds the highest key, 1 that the table is empty, and 9 that there
    // is no table or the read failed. A failed read has already been reported, so the last case
    // only locks the page.
    switch (TakeHighestKey()) {
    case 0:
        SetRecordKeysEnabled(true);
        if (ShowRecord(m_currentKey) == 9) ReportShowFailure();
        else AfterModeChange(RecordMode::Edit);
        break;
    case 1:
        LockFormInputs(*this);
        msg::info(QStringLiteral("資料庫無任何資料, 請先新增資料!"), msg::kInfo, this);
        break;
    default: LockFormInputs(*this); break;
    }
}

void RecordForm::OpenRecordForEdit(const QString& key)
{
    RecordLoad load(*this);
    // Unlike EnterEditMode, this leaves m_queryResetPending alone. A record opened from the list
    // and left again therefore leads back to the same option and conditions.
    m_addPageShown = false;
    m_currentMode = RecordMode::Edit;
    m_currentKey = key;
    ShowModePage(RecordMode::Edit);
    SetRecordKeysEnabled(true);
    UnlockFormInputs(*this);
    if (!m_activating) LetEventsRun();
    if (ShowRecord(key) == 9) ReportShowFailure(m_openFailureText);
    else AfterModeChange(RecordMode::Edit);
}

void RecordForm::ReloadRecord()
{
    // ShowRecord clears the inputs before it reads, so unsaved changes are lost from here on;
    // hence the question.
    if (!msg::ask(QStringLiteral("確定要還原此筆資料?"), QStringLiteral("還原詢問"), this)) return;
    RecordLoad load(*this);
    if (ShowRecord(m_currentKey) == 9) ReportShowFailure();
}

void RecordForm::RunToolbarKey(const std::function<void()>& op)
{
    if (OperationGuard::isActive(this)) return;
    QPointer<RecordForm> self(this);
    OperationGuard guard(this);
    rememberPrevious();
    // A std::exception from the operation ends in a message here, so that it does not travel on
    // into Qt's event handling when the call came from a signal.
    try {
        op();
    } catch (const std::exception& e) {
        if (self) msg::reportError(QStringLiteral("錯誤"), e, this);
    }
}

void RecordForm::reapplyShowLooks()
{
    // The key and the fixed fields look read-only whenever a record is shown. Clearing
    // m_codeEditConfirmed as well limits a consent to change the key to the one record it was
    // given for.
    if (m_keyBox) SetReadOnlyLook(*m_keyBox);
    for (QWidget* f : m_fixed) SetReadOnlyLook(*f);
    m_codeEditConfirmed = false;
}

void RecordForm::ReturnToPreviousMode()
{
    const RecordMode previous = m_previousMode;
    if (m_backKeepsPage.contains(previous)) {
        m_currentMode = previous;
        return;
    }
    const RecordMode mode = PageModeOf(previous);
    if (mode == RecordMode::None) return;
    m_currentMode = previous;
    // Record keys that were on show that a record was displayed when the mode was noted. An
    // example for the next test: the toolbar's query key notes Edit, then F1 and F4 note nothing;
    // going back finds Edit noted, but the add page still filled in.
    const bool recordKeysWereOn = std::find(m_previousRecordKeys.begin(), m_previousRecordKeys.end(), true) != m_previousRecordKeys.end();
    if (mode == RecordMode::Edit && m_addPageShown && recordKeysWereOn) {
        // Keys that noted nothing left the add page under edit mode: a save there would write
        // the add page over the record (its key too, without the key change agreed). Edit mode
        // shows the record again (with no record then, the page stays as it was).
        const QPointer<QWidget> control = m_previousControl;
        if (m_currentKey.isEmpty()) EnterEditMode();
        else OpenRecordForEdit(m_currentKey);
        // Showing the record has just put the focus on a field of its own choice; the control used
        // before gets it back if it still exists and is enabled.
        if (control && control->isEnabled()) control->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (mode == RecordMode::Add && !m_addPageShown) {
        // The reverse: keys that noted nothing left a shown record under add mode, where a save
        // would write that record again as a new one. Add mode starts afresh.
        EnterAddMode();
        return;
    }
    if (mode == RecordMode::Add || mode == RecordMode::Edit) {
        ShowModePage(previous);
        if (m_previousControl) m_previousControl->setFocus(Qt::OtherFocusReason);
        // In edit mode each record key gets back the state it was noted with, so keys that were
        // off stay off. An empty list means no states were noted, and the keys are simply turned
        // on.
        if (mode == RecordMode::Add) setToolKeyEnabled(QStringLiteral("save"), true);
        else if (m_previousRecordKeys.empty()) SetRecordKeysEnabled(true);
        else m_tools->restoreRecordKeys(m_previousRecordKeys);
        AfterModeChange(previous);
    } else if (mode == RecordMode::Query) {
        // With this flag, the next way back from the query page leads to the print page, whose
        // branch below notes Query in turn, so the two pages alternate.
        if (m_backFromQueryTakesTurns) m_previousMode = RecordMode::Print;
        m_previousControl = QApplication::focusWidget();
        // Shows the page without going through EnterQueryMode, so the list is not read again and
        // the conditions stay as they were left.
        ShowModePage(previous);
    } else {
        m_previousMode = RecordMode::Query;
        m_previousControl = QApplication::focusWidget();
        ShowModePage(previous);
    }
}

// ---------------------------------------------------------------------------- query page

void RecordForm::EnterQueryMode()
{
    buildPages();
    for (QPushButton* b : {m_cmdCondition, m_cmdView, m_cmdBack}) b->setEnabled(true);
    m_currentMode = RecordMode::Query;
    m_queryFrame->hide();
    ShowModePage(RecordMode::Query);
    SetRecordKeysEnabled(false);
    // Inputs locked after an empty table or a failed display must not lock the condition.
    for (QWidget* w : {static_cast<QWidget*>(m_queryText), static_cast<QWidget*>(m_queryList)}) SetLocked(w, false);
    for (const auto& b : m_queryBoxes) b->unlock();
    if (m_queryResetPending) {
        m_queryResetPending = false;
        m_rememberedText.clear();
        m_rememberedList.clear();
        SetQueryOption(0);
    } else {
        for (const auto& b : m_queryBoxes)
            if (b->kept()) b->restore();
    }
    FillQueryLists();
    // The texts go in after SetQueryOption and FillQueryLists, which may both change the inputs.
    // Dropping the list's current item comes before setEditText, because a change of index also
    // changes the edit text.
    m_queryText->setText(m_rememberedText);
    m_queryList->setCurrentIndex(-1);
    m_queryList->setEditText(m_rememberedList);
    // A preset wins over the remembered condition. The option is set first, since ApplyQueryOption
    // clears the text box and gives it the limit that the preset text then has to fit.
    if (m_queryPreset) {
        SetQueryOption(m_queryPreset->first);
        m_queryText->setText(m_queryPreset->second);
        m_queryPreset.reset();
    }
    RunQuery();
    FocusQueryListAsSet();
}

void RecordForm::EnterQueryModeFor(int option, const QString& text)
{
    m_queryPreset = {option, text};
    EnterQueryMode();
    m_queryPreset.reset();
}

void RecordForm::FocusQueryListAsSet()
{
    if (m_queryFocusesList) m_grid->setFocus(Qt::OtherFocusReason);
    // Otherwise the list takes the focus when it is clicked or after 確 定, not from the hidden record page.
    else if (m_grid->hasFocus()) m_grid->clearFocus();
}

void RecordForm::FocusQueryCondition(QWidget* box)
{
    buildPages();
    if (!box || !m_queryFrame->isVisible()) return;
    // Begins with the box itself and follows the Tab chain to the first control that can take the
    // cursor, so a hidden or disabled box passes it on to the next one. The search ends when it
    // leaves the frame, or after a full round, as the chain is a ring.
    for (QWidget* w = box; w; w = w->nextInFocusChain()) {
        if (!m_queryFrame->isAncestorOf(w)) break;
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (w->nextInFocusChain() == box) break;
    }
}

void RecordForm::SetQueryOption(int index)
{
    buildPages();
    // An index out of range changes nothing, so EnterQueryMode can ask for option 0 even in a
    // window without options.
    if (index < 0 || index >= int(m_queryOptions.size())) return;
    m_queryOption = index;
    m_queryButtons[size_t(index)]->setChecked(true);
    ColourChosenOption(m_queryButtons, index, QColor(Qt::red));
    ApplyQueryOption(index);
}

void RecordForm::ApplyQueryOption(int index)
{
    const QueryOption& o = m_queryOptions[size_t(index)];
    m_queryCaption->setText(o.labelCaption);
    if (o.maxLength == 0) {
        m_queryText->hide();
        m_queryList->show();
    } else {
        m_queryList->hide();
        m_queryText->show();
        // Emptied before the new limit is set, so the condition of the option before is not left
        // standing, cut to the new length.
        m_queryText->clear();
        m_queryText->setMaxLength(o.maxLength);
    }
}

QueryBoxes* RecordForm::addQueryBoxes(int first, int last, const QueryBoxes::Options& options)
{
    // The form owns the boxes. The pointer handed out stays good when further boxes are added,
    // because the list moves its unique_ptrs and not the objects behind them.
    m_queryBoxes.push_back(std::make_unique<QueryBoxes>(queryFrame(), first, last, options));
    return m_queryBoxes.back().get();
}

void RecordForm::ConfirmQueryConditions()
{
    buildPages();
    runOperation([this] { closeQueryFrame(true); });
}

void RecordForm::closeQueryFrame(bool run)
{
    m_queryFrame->hide();
    m_cmdCondition->setEnabled(true);
    m_cmdBack->setEnabled(true);
    if (run) {
        m_cmdView->setEnabled(true);
        RunQuery();
        m_grid->setFocus(Qt::OtherFocusReason);
    } else {
        // After a cancel the old list is still there, so the view button goes by its rows unless
        // the window wants it on regardless. After a confirmed query, RunQuery sets the button
        // from the new list.
        m_cmdView->setEnabled(m_cancelEnablesView || m_grid->dataRows() > 0);
    }
}

void RecordForm::applyQueryColumns()
{
    // Passed to LoadQueryList as its `bound` step, so it runs again when the list has to be bound
    // a second time.
    m_grid->setColWidthsTwips(QueryColumnWidths);
    for (int col : std::as_const(QueryRightAligned)) {
        m_grid->setColAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
        m_grid->setHeadingAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void RecordForm::RunQuery()
{
    try {
        buildPages();
        BusyPointer busy;
        // The conditions are noted before anything is read, so they come back at the next entry
        // even if this query fails.
        m_rememberedText = m_queryText->text().trimmed();
        m_rememberedList = m_queryList->currentText().trimmed();
        for (const auto& b : m_queryBoxes)
            if (b->kept()) b->remember();
        // BuildQuerySql may or may not supply a quick first statement. Without this clearing, one
        // left from an earlier query would put its rows at the head of a different list.
        m_queryFirstSql.clear();
        m_queryFirstParams.clear();
        BuildQuerySql();
        LoadQueryList(*m_grid, {m_querySql, QueryParams}, {m_queryFirstSql, m_queryFirstParams},
                      [this] { applyQueryColumns(); }, [this](int rows) { setPanelText(2, QString::number(rows)); });
        m_grid->setHighlight(m_grid->dataRows() > 0);
        m_cmdView->setEnabled(m_grid->dataRows() > 0);
    } catch (const std::exception& e) {
        // At a failure the grid may hold rows or none, so the button follows the actual count.
        m_cmdView->setEnabled(m_grid->dataRows() > 0);
        msg::reportError(QStringLiteral("開始查詢錯誤"), e, this);
    }
}

void RecordForm::openListRow(bool blankKeyToo)
{
    if (PageModeOf(m_currentMode) != RecordMode::Query) return;
    // The key is read from the last column, where BuildQuerySql puts it with width 0, so it need
    // not be among the columns the user sees. Row 0 counts as no row and gives an empty key.
    const QString key = m_grid->row() == 0 ? QString() : m_grid->textMatrix(m_grid->row(), m_grid->cols() - 1);
    if (key.trimmed().isEmpty() && !blankKeyToo) return;
    RecordLoad load(*this);
    OpenRecordForEdit(key);
}

// ---------------------------------------------------------------------------- print page

void RecordForm::EnterPrintMode()
{
    buildPages();
    m_currentMode = RecordMode::Print;
    ShowModePage(RecordMode::Print);
    SetRecordKeysEnabled(false);
    // While a long key has widened the box, the real limit is in m_keyTypingLimit: a box of 6
    // widened to 8 still passes 6. Without a key box 0 is passed.
    if (m_report) m_report->preset(m_currentKey, !m_keyBox ? 0 : m_keyTypingLimit >= 0 ? m_keyTypingLimit : m_keyBox->maxLength());
}

void RecordForm::AddFormPrintKeys(QString* printKind, const QString& offsetsForm)
{
    // The connections below keep the pointer printKind, so the string has to live as long as this
    // window; a member of the window does.
    const auto [print1, setup] = m_tools->addFormPrintKeys();
    connect(print1, &QAction::triggered, this, [this, printKind] {
        if (OperationGuard::isActive(this)) return;
        OperationGuard guard(this);
        rememberPrevious();
        *printKind = QStringLiteral("套表");
        EnterPrintMode();
    });
    connect(setup, &QAction::triggered, this, [this, offsetsForm] { ShowNamedFormModal(offsetsForm, this); });
    // pressed is sent before the button's click, so the kind is back to the ordinary one before
    // the print page opens.
    if (QToolButton* p = toolButton(QStringLiteral("print")))
        connect(p, &QToolButton::pressed, this, [printKind] { *printKind = QStringLiteral("列印"); });
}

PrintRequest RecordForm::ReadPrintRequest()
{
    buildPages();
    // A window with a print page of its own has no m_report and gets a default request here.
    return m_report ? m_report->request() : PrintRequest();
}

std::unique_ptr<report::Layout> RecordForm::CreateReport(const PrintRequest&) { return nullptr; }

PrintStatement RecordForm::PrintSelection(const PrintRequest& request)
{
    return PrintRangeStatement(m_printTable, m_printKeyColumn, request);
}

void RecordForm::PrintRecords(bool preview)
{
    buildPages();
    RunPrintJob({[this] { return ReadPrintRequest(); }, [this](const PrintRequest& r) { return PrintSelection(r); },
                 [this](const PrintRequest& r) { return CreateReport(r); }},
                preview, m_printMessages, this);
}

// ------------------------------------------------------------------------------- helpers

void RecordForm::BeginShowRecord()
{
    restoreKeyLimit();
    // Cleared before the read, so that a failed one leaves no texts of the previous record on the
    // page.
    ClearFormInputs(*this);
    // The condition list is emptied with every other box: the query page brings back no list condition.
    m_rememberedList.clear();
    reapplyShowLooks();
}

void RecordForm::EndShowRecord(QWidget* focusField)
{
    // Enabled first, because a disabled widget cannot take the focus.
    setEnabled(true);
    if (focusField) {
        focusField->setFocus(Qt::OtherFocusReason);
        SelectAllText(focusField);
    }
}

void RecordForm::ReportShowFailure(const QString& text)
{
    ForgetShownChoices();
    // Locked so that nothing is typed over a record that did not show. EnterAddMode, EnterEditMode
    // and OpenRecordForEdit unlock the inputs again.
    LockFormInputs(*this);
    msg::error(text.isEmpty() ? QStringLiteral("依%1顯示資料發生錯誤!").arg(m_keyName) : text, msg::kError, this);
}

bool RecordForm::ConfirmUpdate()
{
    // Only a change to a stored record is asked about; a new one is saved straight away.
    if (m_currentMode != RecordMode::Edit) return true;
    return msg::ask(QStringLiteral("確定更新此筆資料?"), msg::kQuestion, this);
}

bool RecordForm::ConfirmDelete()
{
    return msg::ask(QStringLiteral("確定要刪除此筆資料?"), QStringLiteral("刪除詢問"), this);
}

void RecordForm::ReportSaveError(const std::exception& e, const QString& duplicateText)
{
    const QString title = m_currentMode == RecordMode::Add ? QStringLiteral("儲存錯誤") : QStringLiteral("更新錯誤");
    // A broken rule is tried first, because it brings its own text and perhaps a field to go to.
    // Then a unique violation gets the wording for a duplicate key, and anything else is shown
    // with the exception itself.
    if (const auto* v = dynamic_cast<const RuleViolation*>(&e)) {
        ReportViolation(*v);
        return;
    }
    const auto* dbe = dynamic_cast<const db::Error*>(&e);
    if (dbe && dbe->isUniqueViolation()) msg::reportError(title, duplicateText, this);
    else msg::reportError(title, e, this);
}

void RecordForm::ReportSaved()
{
    if (m_currentMode == RecordMode::Add) msg::info(QStringLiteral("資料儲存完畢!"), QStringLiteral("資料儲存"), this);
    else msg::info(QStringLiteral("資料更新完畢!"), QStringLiteral("資料更新"), this);
}

void RecordForm::FinishSave()
{
    RecordLoad load(*this);
    // After an add, m_currentKey moves to the highest stored key and an empty add page follows.
    // After an edit without a key change neither branch applies, and the page stays as it is.
    if (m_currentMode == RecordMode::Add) {
        TakeHighestKey();
        EnterAddMode();
    } else if (m_codeEditConfirmed) {
        TakeHighestKey();
        // The record may now stand under another key than the one it was opened with, so it is
        // opened again by the text in the key box, which also brings m_currentKey into line.
        if (m_firstAfterKeyChange) GoFirst();
        else OpenRecordForEdit(m_keyBox ? m_keyBox->text().trimmed() : m_currentKey);
    }
}

void RecordForm::ReportDeleted()
{
    msg::info(QStringLiteral("資料刪除完畢!"), QStringLiteral("資料刪除"), this);
}

void RecordForm::SetContainsQuery(const QString& selectFrom, const QString& column, const QString& condition,
                                  const QString& orderBy, const QList<int>& widths)
{
    // An empty condition leaves out the WHERE altogether, since even LIKE '%%' would drop the rows
    // whose column is null.
    if (condition.isEmpty()) {
        m_querySql = QStringLiteral("%1 ORDER BY %2").arg(selectFrom, orderBy);
        QueryParams.clear();
    } else {
        m_querySql = QStringLiteral("%1 WHERE %2 LIKE ? ESCAPE '!' ORDER BY %3").arg(selectFrom, column, orderBy);
        // The condition travels as a parameter: 12 becomes %12% and matches anywhere in the
        // column. The other arguments go into the statement as text, so callers pass names already
        // prepared, as BuildQuerySql does with db::sqlName.
        QueryParams = {QStringLiteral("%") + LikeEscaped(condition) + QStringLiteral("%")};
    }
    QueryColumnWidths = widths;
}

void RecordForm::ReportViolation(const RuleViolation& v)
{
    msg::show(v, this);
    const auto* refused = dynamic_cast<const FieldRuleViolation*>(&v);
    if (!refused) return;
    // The box is looked up among the fields of setTable first and then by object name, which also
    // finds one whose column is not in that table.
    QWidget* box = field(refused->column());
    for (const char* prefix : {"txt", "cbo"})
        if (!box) box = m_recordPage->findChild<QWidget*>(QString::fromUtf8(prefix) + refused->column());
    if (!box || !box->isVisible() || !box->isEnabled()) return;
    box->setFocus(Qt::OtherFocusReason);
    if (auto* text = qobject_cast<QLineEdit*>(box)) text->selectAll();
}

// ------------------------------------------------------------------ defaults from the table

QString RecordForm::NextKey()
{
    // Without a proposal, or after a failed one, the key comes back empty and the user types it.
    if (!m_propose) return {};
    try {
        BusyPointer busy;
        return m_propose(db::conn());
    } catch (const std::exception& e) {
        msg::reportError(m_proposeErrorTitle, e, this);
        return {};
    }
}

Record RecordForm::CollectRecord() const
{
    Record r;
    // setTable fills m_fields and sets m_desc together. In a window that never called it the loop
    // has nothing to do, and DeleteRecord still gets a record, an empty one, for its check.
    for (const auto& [column, w] : m_fields) {
        QString text;
        if (auto* box = qobject_cast<QLineEdit*>(w)) text = box->text();
        else if (auto* list = qobject_cast<QComboBox*>(w)) text = list->currentText();
        else continue;
        const db::Column* col = m_desc->column(column);
        // Number columns are trimmed and converted; a text column keeps what was typed, outer
        // blanks included.
        if (col && col->isNumber()) r.set(column, db::jetVal(text.trimmed()));
        else r.set(column, text);
    }
    return r;
}

void RecordForm::ShowRecordFields(const Record& r)
{
    for (const auto& [column, w] : m_fields) {
        // A column the record does not carry leaves its box as BeginShowRecord cleared it.
        if (!r.has(column)) continue;
        const QVariant v = r.value(column);
        const QString text = v.typeId() == QMetaType::QString ? v.toString() : VariantText(v);
        if (w == m_keyBox) {
            // Goes through SetKeyText because a plain setText would cut a stored key longer than
            // the box's limit.
            SetKeyText(text);
        } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
            box->setText(text);
        } else if (auto* list = qobject_cast<QComboBox*>(w)) {
            if (list->isEditable()) {
                list->setEditText(text);
            } else {
                // A value outside the list is shown as it is stored.
                if (list->findText(text) < 0) list->addItem(text);
                list->setCurrentText(text);
            }
        }
    }
}

int RecordForm::ShowRecord(const QString& key)
{
    // 9 stands for no table, no such record and a failed read alike. Nothing is reported here; the
    // callers do that through ReportShowFailure.
    if (!m_desc) return 9;
    QWidget* focus = m_focusField;
    // Without a field chosen by the window, the focus goes to the first one after the key, in
    // column order, that is neither fixed nor hidden. Fields before the key are passed over, and
    // if none fits the focus is not moved.
    if (!focus) {
        bool afterKey = false;
        for (const auto& [column, w] : m_fields) {
            if (w == m_keyBox) {
                afterKey = true;
                continue;
            }
            if (afterKey && !m_fixed.contains(w) && w->isVisibleTo(m_recordPage)) {
                focus = w;
                break;
            }
        }
    }
    try {
        BusyPointer busy;
        BeginShowRecord();
        // The lists are filled before the values go in, so that a stored value finds its entry and
        // is not added as a foreign one.
        FillRecordLists();
        db::Connection& c = db::conn();
        const std::optional<Record> r = m_read ? m_read(c, key) : ReadRecord(c, *m_desc, key);
        if (!r) return 9;
        ShowRecordFields(*r);
    } catch (const std::exception&) {
        return 9;
    }
    EndShowRecord(focus);
    return 0;
}

int RecordForm::TakeHighestKey()
{
    if (m_table.isEmpty()) return 9;
    try {
        BusyPointer busy;
        bool found = false;
        const QString key = HighestKey(db::conn(), m_table, m_keyColumn, &found);
        // `found` tells an empty table from a blank key. On 1 and on 9 m_currentKey keeps its
        // earlier value.
        if (!found) return 1;
        m_currentKey = key;
        return 0;
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("取得所有%1錯誤").arg(m_keyName), e, this);
        return 9;
    }
}

void RecordForm::AddDefaults()
{
    if (!m_keyBox) return;
    SetKeyText(NextKey());
    setEnabled(true);
    m_keyBox->setFocus(Qt::OtherFocusReason);
    // The proposed key is selected, so typing replaces it.
    m_keyBox->selectAll();
}

void RecordForm::SaveRecord()
{
    if (!m_desc) return;
    // Check, write and AfterSave all work on this one reading of the page, so what is typed later
    // does not slip in between.
    Record r = CollectRecord();
    try {
        // The window's own check takes the place of CheckRequired and does not come on top of it;
        // it has to test the required fields itself if they matter.
        if (m_check) m_check(r);
        else CheckRequired(*m_desc, r);
    } catch (const RuleViolation& v) {
        ReportViolation(v);
        return;
    }
    if (!ConfirmUpdate()) return;
    try {
        BusyPointer busy;
        db::Connection& c = db::conn();
        // In edit mode this is the key the record was shown under, which differs from the one in r
        // after an agreed key change. Otherwise it is empty.
        const QString oldKey = m_currentMode == RecordMode::Edit ? m_currentKey : QString();
        if (m_write) m_write(c, r, oldKey);
        else WriteRecord(c, *m_desc, r, oldKey);
    } catch (const std::exception& e) {
        ReportSaveError(e, duplicateKeyText());
        return;
    }
    AfterSave(r);
    ReportSaved();
    // The new record then stays on the page in edit mode, where FinishSave would offer an empty
    // add page.
    if (m_newRecordStays && m_currentMode == RecordMode::Add) {
        RecordLoad load(*this);
        TakeHighestKey();
        OpenRecordForEdit(m_keyBox->text().trimmed());
        return;
    }
    FinishSave();
}

void RecordForm::DeleteRecord(const QString& key)
{
    // A window with its own m_remove can delete without a table description.
    if (!m_desc && !m_remove) return;
    try {
        // Checked before the question, so the user is not asked about a deletion that a rule
        // forbids.
        if (m_removeCheck) m_removeCheck(CollectRecord());
    } catch (const RuleViolation& v) {
        ReportViolation(v);
        return;
    }
    if (!ConfirmDelete()) return;
    try {
        BusyPointer busy;
        db::Connection& c = db::conn();
        if (m_remove) m_remove(c, key);
        else RemoveRecord(c, *m_desc, key);
    } catch (const RuleViolation& v) {
        ReportViolation(v);
        return;
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("刪除錯誤"), e, this);
        return;
    }
    ReportDeleted();
    // The deleted key must not remain current. Edit mode takes the highest key still there, or
    // says that the table is empty.
    EnterEditMode();
}

void RecordForm::BuildQuerySql()
{
    // Without columns or options nothing is built, and m_querySql stays as the window left it.
    if (m_queryColumns.isEmpty() || m_queryOptions.empty()) return;
    QStringList cols;
    for (const QString& c : m_queryColumns) cols << db::sqlName(c);
    // The key comes last under a name of its own, even when it is also among the visible columns,
    // because openListRow reads the last column.
    cols << QStringLiteral("%1 AS \"H%2\"").arg(db::sqlName(m_keyColumn), m_keyColumn);
    // One width per column, plus a 0 for the key: three columns with widths {900, 1200} end up
    // with {900, 1200, 0, 0}.
    QList<int> widths = m_queryWidths;
    while (widths.size() < m_queryColumns.size()) widths << 0;
    widths << 0;
    // Before an option is chosen the index may be negative; qBound then takes the first one.
    const QueryOption& o = m_queryOptions[size_t(qBound(0, m_queryOption, int(m_queryOptions.size()) - 1))];
    SetContainsQuery(QStringLiteral("SELECT %1 FROM %2").arg(cols.join(QStringLiteral(", ")), db::sqlName(m_table)),
                     db::sqlName(o.column), queryCondition(), db::sqlName(m_keyColumn), widths);
}
