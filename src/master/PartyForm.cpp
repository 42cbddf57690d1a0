/*
 * Builds and drives what the customer and vendor windows share on top of RecordForm, leaving to
 * the derived window how a sub-record click, an exact match, a print selection and a saved copy
 * are carried out. A quick find asks for an exact key first and opens that record; without one it
 * moves to the query page and runs a search there. The sub-record bar follows the record: entering
 * a mode switches it off, a successful ShowRecord switches it on. Button clicks that open windows
 * or search hold an OperationGuard, so a second click arriving meanwhile is dropped.
 */
#include "master/PartyForm.h"
#include "common/ModalChild.h"
#include "common/FormInput.h"
#include "common/NamedForms.h"
#include "master/frm複製資料.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/ResultGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/globals.h"
#include "report/Report.h"
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

// The vendor master counts its boxes' lengths in bytes; the customer master, free to choose, counts
// them alike.
PartyForm::PartyForm(QWidget* parent) : RecordForm(parent)
{
    setBoxLimit(BoxLimit::Bytes);
    setKeysRememberPrevious(false);   // the back buttons return to the mode of the last toolbar click
    setQueryFocusesList(false);
    // An option that hides the condition box (role, vendor kind) leaves the focus on the option.
    setOptionClickFocus(OptionFocus::BoxOnly);
}

// ------------------------------------------------------------------------------- building

void PartyForm::addPriceKey(const QString& chooserName)
{
    QToolBar* bar = toolbar();
    QAction* del = toolButton(QStringLiteral("del"))->defaultAction();
    const QList<QAction*> actions = bar->actions();
    const qsizetype at = actions.indexOf(del);
    // The new key goes right behind 刪除. When 刪除 is last, or not among the bar's actions (indexOf
    // gives -1), `before` stays null and insertAction appends at the end.
    QAction* before = at >= 0 && at + 1 < actions.size() ? actions[at + 1] : nullptr;
    auto* price = new QAction(QStringLiteral("牌價"), bar);
    price->setObjectName(QStringLiteral("price"));
    price->setToolTip(QStringLiteral("牌價"));
    bar->insertAction(before, price);
    // A tool button does not take over its action's objectName, so it is named as well to be found
    // as a widget.
    if (QWidget* w = bar->widgetForAction(price)) w->setObjectName(QStringLiteral("price"));
    // The key goes with the record keys: enabled exactly when 還原 is.
    QAction* reload = toolButton(QStringLiteral("reload"))->defaultAction();
    // enabledChanged reports later changes only, so the present state is copied once by hand.
    price->setEnabled(reload->isEnabled());
    connect(reload, &QAction::enabledChanged, price, &QAction::setEnabled);
    connect(price, &QAction::triggered, this, [this, chooserName] {
        if (OperationGuard::isActive(this)) return;
        OperationGuard guard(this);
        // Mode and focus are noted before the bar is disabled and the chooser opens, since either
        // can move the focus.
        setPrevious(currentMode(), QApplication::focusWidget());
        toolbar()->setEnabled(false);
        const CallerGuard waiting(this);
        ShowNamedFormModal(chooserName, this, {currentKey()});
        // The window can go away while the chooser is open; its bar is touched again only if it
        // still stands.
        if (waiting.standing()) toolbar()->setEnabled(true);
    });
}

QWidget* PartyForm::buildSubRecordBar(const QList<QPair<QString, QString>>& keysAndCaptions,
                                      const QList<QPair<QString, QString>>& marks)
{
    m_subBar = new QWidget(recordPage());
    m_subBar->setObjectName(QStringLiteral("Toolbar2"));
    auto* row = new QHBoxLayout(m_subBar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    for (const auto& [key, caption] : keysAndCaptions) {
        auto* column = new QVBoxLayout;
        column->setSpacing(1);
        auto* b = new QToolButton(m_subBar);
        b->setObjectName(key);
        b->setText(caption.isEmpty() ? key : caption);
        b->setToolTip(key);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumWidth(64);
        column->addWidget(b);
        // Stays empty for a key without an entry in `marks`; if a key is listed twice, the last
        // entry wins.
        QString markName;
        for (const auto& [k, name] : marks)
            if (k == key) markName = name;
        // Each column gets this strip, marked or not, so that all columns are equally high.
        // Without a mark it stays unnamed and uncoloured and is not put in m_marks.
        auto* line = new QFrame(m_subBar);
        line->setFixedHeight(5);
        QSizePolicy sp = line->sizePolicy();
        sp.setRetainSizeWhenHidden(true);   // the buttons stay in line whether a mark shows or not
        line->setSizePolicy(sp);
        if (!markName.isEmpty()) {
            line->setObjectName(markName);
            // Without auto-fill the frame would not paint its Window colour, and the red set below
            // would not show.
            line->setAutoFillBackground(true);
            QPalette p = line->palette();
            p.setColor(QPalette::Window, Qt::red);
            line->setPalette(p);
            line->hide();
            m_marks << line;
        }
        column->addWidget(line);
        row->addLayout(column);
        connect(b, &QToolButton::clicked, this, [this, key] {
            if (OperationGuard::isActive(this)) return;
            // SubRecordClicked can keep a window open long enough for this form to be deleted. The
            // QPointer is null then, and m_subBar is left alone.
            QPointer<PartyForm> self(this);
            OperationGuard guard(this);
            m_subBar->setEnabled(false);
            LetEventsRun();
            SubRecordClicked(key);
            if (self) m_subBar->setEnabled(true);
        });
    }
    row->addStretch();
    return m_subBar;
}

QToolButton* PartyForm::subRecordButton(const QString& key) const
{
    // Null before the bar is built, and for a key that has no button on it.
    return m_subBar ? m_subBar->findChild<QToolButton*>(key) : nullptr;
}

void PartyForm::setSubRecordBarEnabled(bool on)
{
    if (m_subBar) m_subBar->setEnabled(on);
}

void PartyForm::hideMarks()
{
    for (QFrame* m : m_marks) m->hide();
}

QFrame* PartyForm::mark(const QString& name) const
{
    for (QFrame* m : m_marks)
        if (m->objectName() == name) return m;
    return nullptr;
}

QWidget* PartyForm::withSuffix(QWidget* parent, QWidget* field, const QString& suffix)
{
    auto* w = new QWidget(parent);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    // The layout makes `field` a child of the returned wrapper, so a page places the wrapper, not
    // the field. Stretch 1 gives the field the spare width and leaves the caption its natural
    // size.
    l->addWidget(field, 1);
    l->addWidget(new QLabel(suffix, w));
    return w;
}

QWidget* PartyForm::buildQuickFind(const QString& nameCaption, int nameLength, const QString& otherCaption,
                                   int otherLength, int otherOption)
{
    m_findOtherOption = otherOption;
    auto* frame = new QGroupBox(QStringLiteral("速查"), recordPage());
    frame->setObjectName(QStringLiteral("SSFrame1"));
    auto* g = new QGridLayout(frame);
    m_findName = new QLineEdit(frame);
    m_findName->setObjectName(QStringLiteral("txt簡稱"));
    m_findName->setMaxLength(nameLength);
    m_findOther = new QLineEdit(frame);
    m_findOther->setObjectName(QStringLiteral("txt電話"));
    m_findOther->setMaxLength(otherLength);
    auto* byName = new QPushButton(QStringLiteral("查詢"), frame);
    byName->setObjectName(QStringLiteral("scmd簡稱查詢"));
    auto* byOther = new QPushButton(QStringLiteral("查詢"), frame);
    byOther->setObjectName(QStringLiteral("scmd電話查詢"));
    // Neither button takes the focus, so after a click the cursor is still in the box that was
    // typed in. Without auto-default, Enter does not press them in a dialog either.
    for (QPushButton* b : {byName, byOther}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    g->addWidget(new QLabel(nameCaption, frame), 0, 0);
    g->addWidget(m_findName, 0, 1);
    g->addWidget(byName, 0, 2);
    g->addWidget(new QLabel(otherCaption, frame), 1, 0);
    g->addWidget(m_findOther, 1, 1);
    g->addWidget(byOther, 1, 2);
    InstallSelectAllOnFocus(m_findName);
    InstallSelectAllOnFocus(m_findOther);
    connect(byName, &QPushButton::clicked, this, [this] { quickFindClicked(); });
    connect(byOther, &QPushButton::clicked, this, [this] { quickFindClicked(); });
    return frame;
}

bool PartyForm::FormKeyDown(QKeyEvent* e)
{
    // Enter in either quick-find box runs the find, then moves on as everywhere in the window, from
    // where the find left the focus.
    QWidget* focused = QApplication::focusWidget();
    // The test for `focused` matters: in a window without the quick-find frame both boxes are
    // null, and having no focus at all would otherwise count as a match and lead quickFind to a
    // null box.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focused &&
        (focused == m_findName || focused == m_findOther)) {
        quickFind();
        return false;
    }
    return RecordForm::FormKeyDown(e);
}

void PartyForm::quickFindClicked()
{
    if (OperationGuard::isActive(this)) return;
    OperationGuard guard(this);
    quickFind();
}

void PartyForm::quickFind()
{
    // A box holding only blanks counts as empty. The exact match gets the trimmed text, while the
    // search further down gets the text as typed: " AB" is matched as "AB" but searched with its
    // blank.
    const QString name = m_findName->text().trimmed();
    const QString other = m_findOther->text().trimmed();
    if (name.isEmpty() && other.isEmpty()) {
        msg::warning(QStringLiteral("請輸入欲查詢資料!"), msg::kInfo, this);
        return;
    }
    QString found;
    try {
        // Lives only inside the try block, so it is gone before an error message or the query page
        // appears. `found` is declared outside because it is needed afterwards.
        BusyPointer busy;
        found = QuickFindKey(db::conn(), name, other);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("速查錯誤"), e, this);
        return;
    }
    if (!found.isEmpty()) {
        OpenRecordForEdit(found);
        return;
    }
    // No exact match: a contains-search, by the short name when one was given.
    if (!name.isEmpty()) QueryFor(1, m_findName->text());
    else QueryFor(m_findOtherOption, m_findOther->text());
}

void PartyForm::BuildPrintPageControls()
{
    auto* box = m_reportBox = new QGroupBox(QStringLiteral("選擇報表"), printPage());
    box->setObjectName(QStringLiteral("frame選擇報表"));
    auto* row = new QHBoxLayout(box);
    const QString captions[2] = {QStringLiteral("簡易報表"), QStringLiteral("詳細報表")};
    for (int i = 0; i < 2; ++i) {
        m_reportOptions[i] = new QRadioButton(captions[i], box);
        m_reportOptions[i]->setObjectName(QStringLiteral("sopt選擇報表(%1)").arg(i));
        row->addWidget(m_reportOptions[i]);
        // clicked comes from the user, not from setChecked, so chooseReport can check the button
        // without calling itself again.
        connect(m_reportOptions[i], &QRadioButton::clicked, this, [this, i] { chooseReport(i); });
    }
    row->addStretch();
    // Above the condition frame in the same column, so that the two frames line up.
    if (auto* page = qobject_cast<QBoxLayout*>(reportDialog()->layout())) page->insertWidget(0, box);
    // Both buttons exist by now, so this call gets past the null test in chooseReport and shows a
    // choice made before the page was there.
    chooseReport(m_reportChoice);
}

void PartyForm::chooseReport(int index)
{
    if (index < 0 || index > 1) return;
    // Stored before buildPages, because BuildPrintPageControls ends by reading m_reportChoice; set
    // later, a page built by this call would come up with the old choice. An index other than 0 or
    // 1 changes nothing.
    m_reportChoice = index;
    buildPages();
    if (!m_reportOptions[index]) return;   // while the page is being built
    m_reportOptions[index]->setChecked(true);
    ColourChosenOption(m_reportOptions, index);
}

// ------------------------------------------------------------------------------- modes

void PartyForm::EnterAddMode()
{
    // A record being added has no sub-records yet, so marks left from the record shown before must
    // not stay visible.
    hideMarks();
    setSubRecordBarEnabled(false);
    RecordForm::EnterAddMode();
}

void PartyForm::EnterEditMode()
{
    // On again with the record it shows; an empty table or a failed display leaves it off.
    setSubRecordBarEnabled(false);
    RecordForm::EnterEditMode();
}

int PartyForm::ShowRecord(const QString& key)
{
    const int status = RecordForm::ShowRecord(key);
    // Status 0 is the success case. Any other status leaves the bar as the caller set it, which is
    // off when coming from EnterEditMode.
    if (status == 0) setSubRecordBarEnabled(true);
    return status;
}

// A record that cannot be shown (gone meanwhile) has no sub-records to keep: a contact or account
// saved then would wait for the next record given its code.
void PartyForm::ForgetShownChoices() { setSubRecordBarEnabled(false); }

void PartyForm::OpenRecordForEdit(const QString& key)
{
    // Switched on before the base call, so that a ForgetShownChoices made during it has the last
    // word and the bar ends up off.
    setSubRecordBarEnabled(true);
    RecordForm::OpenRecordForEdit(key);
}

void PartyForm::QueryFor(int option, const QString& text)
{
    // A button the window does not have is simply skipped.
    for (const char* name : {"scmd查詢條件", "scmd看此資料", "scmd回前畫面_查詢"})
        if (auto* b = findChild<QPushButton*>(QString::fromUtf8(name))) b->setEnabled(true);
    setCurrentMode(RecordMode::Query);
    queryFrame()->hide();
    ShowModePage(RecordMode::Query);
    SetRecordKeysEnabled(false);
    setQueryResetPending(false);
    FillQueryLists();
    // The option is chosen before the text is filled in, so whatever choosing it does to the box,
    // the wanted text is there when RunQuery starts.
    SetQueryOption(option);
    queryText()->setText(text);
    RunQuery();
}

void PartyForm::focusConditionOnOpen()
{
    auto* condition = findChild<QPushButton*>(QStringLiteral("scmd查詢條件"));
    if (!condition) return;
    // isVisible is false as long as a parent is hidden, so this has to run after the handler that
    // shows the conditions; Qt calls slots in the order they were connected. Each call of this
    // method adds another connection, so once per window is enough.
    connect(condition, &QPushButton::clicked, this, [this] {
        if (queryText()->isVisible()) queryText()->setFocus(Qt::OtherFocusReason);
        else if (queryList()->isVisible()) queryList()->setFocus(Qt::OtherFocusReason);
    });
}

// ------------------------------------------------------------------------------- children

void PartyForm::RunCopy(const QString& kind)
{
    // A dialog left without an answer gives nullopt, and nothing is saved. The code passed on is
    // the one from the answer, which may differ from the proposed NextKey().
    if (const std::optional<CopyAnswer> copy = frm複製資料::Ask(kind, NextKey(), this)) SaveCopy(copy->code);
}

// ------------------------------------------------------------------------------- printing

PrintStatement PartyForm::PrintSelection(const PrintRequest& request)
{
    // The derived window's PrintQuery decides the rows; here its SQL and parameters are only
    // repacked, and they must stay together because the parameters belong to that SQL.
    const RosterQuery q = PrintQuery(request);
    return {q.sql, q.params};
}
