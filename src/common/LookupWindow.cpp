/*
 * Shows a modal list, with an optional filter box above it, and hands the chosen row to the
 * caller. RunLookup creates the window, sets its request and runs it; the first showing queues
 * firstActivation, which loads the list. A derived window supplies the list either as a query,
 * read in portions while the grid scrolls, or as rows read whole. m_rows runs parallel to the
 * grid's rows, so the two must grow together. While m_stream is set, a statement is open on the
 * connection, so loading, choosing and hiding end it first.
 */
#include "common/ModalChild.h"
#include "common/LookupWindow.h"
#include "common/DialogKeys.h"
#include "common/FirstActivation.h"
#include "common/FormInput.h"
#include "common/FormRegistry.h"
#include "common/MessageConvention.h"
#include "common/ResultGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/ListQuery.h"
#include "db/Database.h"
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>
#include <memory>
#include <cmath>

namespace {
// 1440 twips to the inch at 96 pixels to the inch: a width of 6000 becomes 400 pixels.
constexpr int kTwipsPerPixel = 15;
constexpr int kFirstRows = 40;   // two screenfuls or more; the grid reads on as it is scrolled
const QString kChooseHint = QStringLiteral("選取時請按[ENTER]或滑鼠右鍵一下!!");
}

LookupWindow::LookupWindow(QWidget* parent) : QDialog(parent)
{
    m_activation = new FirstActivation(this, [this] { firstActivation(); });
    setModal(true);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_grid = new ResultGrid(this);
    m_grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    // Two filters, because keys arrive at the grid itself but mouse events at its viewport.
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    m_layout->addWidget(m_grid, 1);
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setSizeGripEnabled(false);
    m_status->showMessage(kChooseHint);
    m_layout->addWidget(m_status);
    connect(m_grid, &ResultGrid::enterPressed, this, [this](int) { TakeLookupRow(); });
    connect(m_grid, &ResultGrid::rowDoubleClicked, this, [this](int row) {
        if (!m_doubleClickChooses) return;
        // TakeLookupRow reads the grid's current row, so the clicked row must become current
        // first.
        m_grid->setRow(row);
        TakeLookupRow();
    });
    // The right button chooses the highlighted row, whichever row the pointer is over.
    connect(m_grid, &ResultGrid::mouseDown, this, [this](int, int, Qt::MouseButton b) {
        // The window is disabled while its opening load runs; a click then must not choose from a
        // half-loaded list.
        if (b == Qt::RightButton && isEnabled()) TakeLookupRow();
    });
}

LookupWindow::~LookupWindow() = default;

void LookupWindow::setDesignSizeTwips(int width, int height)
{
    // Never narrower than the status line's hint, which would be cut off.
    const int hintWidth = m_status->fontMetrics().horizontalAdvance(m_status->currentMessage()) + 16;
    // The hint is measured from the message shown now, so a longer status text set afterwards does
    // not widen the window.
    resize(qMax(width / kTwipsPerPixel, hintWidth), height / kTwipsPerPixel);
}

void LookupWindow::setFixedPositionTwips(int left, int top)
{
    m_fixedPos = QPoint(left / kTwipsPerPixel, top / kTwipsPerPixel);
}

void LookupWindow::keepHeadingColors()
{
    m_grid->horizontalHeader()->setStyleSheet(QString());
}

void LookupWindow::setStatusText(const QString& text)
{
    m_status->showMessage(text);
}

void LookupWindow::addFilterBox(const FilterBox& box)
{
    m_filterBox = box;
    auto* row = new QHBoxLayout;
    row->setContentsMargins(6, 4, 6, 4);
    auto* label = new QLabel(box.label, this);
    label->setObjectName(QStringLiteral("Label1"));
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("txt篩選"));
    if (box.maxLength > 0) m_filter->setMaxLength(box.maxLength);
    label->setBuddy(m_filter);
    auto* ok = new QPushButton(QStringLiteral("確定"), this);
    ok->setObjectName(QStringLiteral("scmd確定"));
    // Enter in the filter field also reaches the dialog, which would click an auto-default button
    // and so load the list a second time.
    ok->setAutoDefault(false);
    row->addWidget(label);
    row->addWidget(m_filter, 1);
    row->addWidget(ok);
    m_layout->insertLayout(0, row);
    setTabOrder(m_filter, ok);
    setTabOrder(ok, m_grid);
    InstallSelectAllOnFocus(m_filter);
    connect(m_filter, &QLineEdit::returnPressed, this, [this] { confirmFilter(); });
    connect(ok, &QPushButton::clicked, this, [this] { confirmFilter(); });
    if (box.reloadOnChange)
        connect(m_filter, &QLineEdit::textChanged, this, [this] {
            // firstActivation fills the box itself and then loads; the flag keeps that filling
            // from starting a load of its own.
            if (!m_settingFilter) confirmFilter();
        });
}

void LookupWindow::confirmFilter()
{
    LoadLookupList(m_filter->text().trimmed());
    if (m_filterBox.gridFocusAfterConfirm) m_grid->setFocus(Qt::OtherFocusReason);
}

// The three defaults make a window with an empty list. A derived window overrides ListStatements
// or ReadList, and ChosenRow when the chosen row needs more than the list read.
db::Rows LookupWindow::ReadList(const QString&) { return {}; }

std::optional<ListQuery> LookupWindow::ListStatements(const QString&) { return std::nullopt; }

db::Row LookupWindow::ChosenRow(const db::Row& listed) { return listed; }

void LookupWindow::LoadLookupList(const QString& key)
{
    WaitCursor wait;
    try {
        endStream();   // the connection is free for the new read
        // A query takes precedence; ReadList is asked only when ListStatements gives none.
        if (const std::optional<ListQuery> q = ListStatements(key)) bindList(*q, m_widths);
        else bindList(ReadList(key));
        // Set only after a successful load, so it names the list on show and TakeLookupRow can
        // load that one again.
        m_listKey = key;
    } catch (const std::exception& e) {
        // The hourglass goes before the message, which waits for the user.
        wait.restore();
        ReportLoadError(e);
    }
}

void LookupWindow::bindList(db::Rows rows) { bindList(std::move(rows), m_widths); }

std::vector<QStringList> LookupWindow::listTexts(const db::Rows& rows, const QList<int>& widths) const
{
    // Only the columns shown are turned into text: a list of every product stays quick.
    const int cols = int(rows.columns().size());
    std::vector<bool> shown(size_t(cols), true);
    // A width of 0 hides a column, and columns beyond the widths count as shown. With three
    // columns and widths {0, 1500}, column 0 stays an empty text while 1 and 2 are converted.
    for (int i = 0; i < cols && i < widths.size(); ++i) shown[size_t(i)] = widths[i] != 0;
    std::vector<QStringList> texts;
    texts.reserve(size_t(rows.size()));
    for (const db::Row& r : rows) {
        QStringList t;
        t.reserve(cols);
        for (int i = 0; i < cols; ++i) t << (shown[size_t(i)] ? cellText(r, i) : QString());
        texts.push_back(std::move(t));
    }
    return texts;
}

void LookupWindow::bindList(db::Rows rows, const QList<int>& widthsTwips)
{
    endStream();
    std::vector<QStringList> texts = listTexts(rows, widthsTwips);
    // The rows are kept whole, hidden columns included, because the choice is built from them and
    // not from the grid's texts.
    m_rows.assign(rows.begin(), rows.end());
    m_grid->bind(rows.columns(), texts);
    m_grid->setColWidthsTwips(widthsTwips);
    applyAlignments();
}

void LookupWindow::bindList(const ListQuery& query, const QList<int>& widthsTwips)
{
    endStream();
    auto stream = std::make_unique<ListCursor>(db::conn(), query, kFirstRows);
    // The first rows now: a failure here leaves the list as it was.
    std::unique_ptr<db::RowsBuilder> builder;
    int count = 0;
    // Turns false only when the cursor reports the end. A list of exactly 40 rows therefore keeps
    // its stream, and the next readMore finds nothing and closes it.
    bool more = true;
    while (count < kFirstRows) {
        if (!stream->next()) {
            more = false;
            break;
        }
        if (!builder) builder = std::make_unique<db::RowsBuilder>(stream->columns());
        builder->add(stream->row());
        ++count;
    }
    // Taken from the cursor and not from the rows, so an empty list still has its headings.
    const QStringList headings = stream->columns();
    const db::Rows rows = builder ? builder->take() : db::Rows();
    // Kept for readMore, whose later rows must hide the same columns as the first ones.
    m_streamWidths = widthsTwips;
    if (more) m_stream = std::move(stream);
    std::vector<QStringList> texts = listTexts(rows, widthsTwips);
    m_rows.assign(rows.begin(), rows.end());
    ResultGrid::RowFeed feed;
    // The feed stays empty when everything was read, so the grid has nothing to ask for.
    if (m_stream) feed = [this](int n) { return readMore(n); };
    m_grid->bind(headings, texts, std::move(feed));
    m_grid->setColWidthsTwips(widthsTwips);
    applyAlignments();
}

void LookupWindow::applyAlignments()
{
    // A column named in both lists ends up centred, since the second loop overrides the first.
    for (int col : m_rightAligned) {
        m_grid->setColAlignment(col, Qt::AlignRight);
        m_grid->setHeadingAlignment(col, Qt::AlignRight);
    }
    for (int col : m_centred) {
        m_grid->setColAlignment(col, Qt::AlignCenter);
        m_grid->setHeadingAlignment(col, Qt::AlignCenter);
    }
}

std::vector<QStringList> LookupWindow::readMore(int count)
{
    if (!m_stream) return {};
    std::unique_ptr<db::RowsBuilder> builder;
    int n = 0;
    try {
        // Lives inside the try block, so the hourglass is gone before a failure is reported.
        std::optional<WaitCursor> wait;
        if (count > 2000) wait.emplace();   // the rest of a long list (Ctrl+End)
        while (n < count && m_stream->next()) {
            if (!builder) builder = std::make_unique<db::RowsBuilder>(m_stream->columns());
            builder->add(m_stream->row());
            ++n;
        }
    } catch (const std::exception& e) {
        // Rows read before the failure are still added and returned below; the list simply ends
        // there.
        endStream();
        ReportLoadError(e);
    }
    if (n < count) endStream();   // at the end: the statement lets go of the connection
    if (!builder) return {};
    const db::Rows rows = builder->take();
    // Must match the returned texts row for row: grid row n is looked up as m_rows[n - 1].
    m_rows.insert(m_rows.end(), rows.begin(), rows.end());
    return listTexts(rows, m_streamWidths);
}

void LookupWindow::endStream() { m_stream.reset(); }

QString LookupWindow::cellText(const db::Row& row, int col) const
{
    // A formatter set for the column comes first, before the type of the value is looked at.
    if (const auto f = m_numberTexts.find(col); f != m_numberTexts.end()) return (*f)(row.number(col));
    const QVariant& v = row[col];
    // Whole numbers the quick way (the general conversion is slow on long lists).
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // Below 1e15 a double holds whole numbers exactly, so the cast loses nothing: 12.0 gives
        // "12", while 12.5 goes on to VariantText.
        if (d == std::trunc(d) && std::abs(d) < 1e15) return QString::number(qlonglong(d));
    }
    return VariantText(v);
}

void LookupWindow::ReportLoadError(const std::exception& e)
{
    msg::reportError(m_errorTitle, e, this);
}

QString LookupChoice::text(const QString& column) const
{
    // The first column of that name wins, in any letter case; an unknown name gives an empty text.
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(column, Qt::CaseInsensitive) == 0) return text(i);
    return {};
}

void LookupWindow::choose(LookupChoice row)
{
    m_choice = std::move(row);
    accept();
}

void LookupWindow::TakeLookupRow()
{
    // Clears an earlier choice, so each way out below that sets none leaves the caller with none.
    m_choice.reset();
    if (m_grid->dataRows() == 0) {
        // Nothing to hand over: the caller sees no choice.
        accept();
        return;
    }
    const int row = m_grid->row();
    // Data rows count from 1; with no current row the window stays open.
    if (row < 1) return;
    if (row <= int(m_rows.size())) {
        // The chosen row may be read again: the rest of the list lets go of the connection first.
        const bool unread = bool(m_stream);
        endStream();
        try {
            const db::Row r = ChosenRow(m_rows[size_t(row - 1)]);
            LookupChoice chosen;
            chosen.columns = r.columns();
            // Every column goes into the choice, hidden ones too, formatted as in a cell.
            for (int i = 0; i < r.size(); ++i) chosen.values << cellText(r, i);
            m_choice = std::move(chosen);
        } catch (const std::exception& e) {
            ReportLoadError(e);
            // The stream was ended for ChosenRow, so the list could not be scrolled to its end;
            // loading it again by its key reopens it. A list already read whole is left alone.
            if (unread) LoadLookupList(m_listKey);   // the list reads on as before
            return;
        }
    }
    accept();
}

void LookupWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Only the first showing places the window; shown again, it stays where the user moved it.
    if (!m_placed) {
        m_placed = true;
        if (m_fixedPos) {
            const QScreen* s = screen();
            // The fixed position counts from the corner of the window's own screen, so it also
            // holds on a second monitor.
            move((s ? s->geometry().topLeft() : QPoint()) + *m_fixedPos);
        } else {
            CenterOrDockRight(this, m_dockAbove, m_dockRightEdge);
        }
    }
    // Queued, so the load starts from the event loop after this showing has been handled, not
    // inside the show event.
    if (m_activation->pending()) QMetaObject::invokeMethod(this, [this] { m_activation->run(); }, Qt::QueuedConnection);
}

void LookupWindow::hideEvent(QHideEvent* e)
{
    // A closed lookup holds no statement open (on PostgreSQL the connection would stay busy).
    endStream();
    QDialog::hideEvent(e);
}

void LookupWindow::firstActivation()
{
    // Escape and the right button check isEnabled and do nothing during the load. LoadLookupList
    // catches standard exceptions, so a failed read still reaches the enabling below.
    setEnabled(false);
    if (m_filter && m_filterBox.startsWithKey) {
        m_settingFilter = true;
        m_filter->setText(m_request.key);
        m_settingFilter = false;
    }
    if (!m_filterBox.firstLoadStatus.isEmpty()) setStatusText(m_filterBox.firstLoadStatus);
    {
        WaitCursor wait;
        // The request's key selects the list even when the filter box does not start with it.
        LoadLookupList(m_request.key);
        m_grid->settleScrollBars();
    }
    if (!m_filterBox.firstLoadStatus.isEmpty())
        setStatusText(m_filterBox.afterFirstLoadStatus.isEmpty() ? kChooseHint : m_filterBox.afterFirstLoadStatus);
    // Must come before setFocus, as a disabled window's grid cannot take the focus.
    setEnabled(true);
    m_grid->setFocus(Qt::OtherFocusReason);
}

bool LookupWindow::eventFilter(QObject* o, QEvent* e)
{
    // A double-click on an empty list closes it as Enter does: nothing is chosen.
    if (o == m_grid->viewport() && e->type() == QEvent::MouseButtonDblClick && m_doubleClickChooses && m_grid->dataRows() == 0 &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        // The grid has no row to report for this double-click, so it is caught here; TakeLookupRow
        // then accepts without a choice.
        TakeLookupRow();
        return true;
    }
    // Enter on an empty list closes it: nothing is chosen.
    if (o == m_grid && e->type() == QEvent::KeyPress && m_grid->dataRows() == 0) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            TakeLookupRow();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void LookupWindow::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        if (isEnabled()) {
            m_choice.reset();
            reject();
        }
        // Escape ends here even when disabled; passed on, QDialog would close the window in the
        // middle of its load.
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && isAncestorOf(button)) {
            // Enter on a focused button clicks it, or moves to the next control where the window
            // is set so; other keys get QDialog's handling.
            if (m_enterMovesOnFromButtons) FocusNextControl(this);
            else button->click();
            return;
        }
    QDialog::keyPressEvent(e);
}

std::optional<LookupChoice> RunLookup(const QString& formName, const LookupRequest& request, QWidget* caller)
{
    // Owned here, so the window is deleted on every return, also when the name belongs to a window
    // that is no lookup.
    std::unique_ptr<QWidget> w(createForm(formName));
    auto* lookup = dynamic_cast<LookupWindow*>(w.get());
    if (!lookup) {
        msg::error(QStringLiteral("此功能尚未提供"), msg::kError, caller);
        return std::nullopt;
    }
    lookup->setRequest(request);
    // The caller's window gone meanwhile takes no choice.
    const CallerGuard waiting(caller);
    lookup->exec();
    // The result of exec is not consulted: an empty list is accepted too, so only a choice with a
    // code counts.
    if (!waiting.standing() || !lookup->choice() || lookup->choice()->code().isEmpty()) return std::nullopt;
    return lookup->choice();
}
