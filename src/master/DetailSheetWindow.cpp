#include "master/DetailSheetWindow.h"
#include "common/DialogKeys.h"
#include "common/FirstActivation.h"
#include "common/FormInput.h"
#include "common/MessageConvention.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include "common/WideScreen.h"
#include "common/WaitCursor.h"
#include "common/core/globals.h"
#include "db/Database.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DetailSheetWindow::DetailSheetWindow(const QString& name, const QString& caption, QWidget* owner,
                                     const QString& deleteName, const QString& lookupName)
    : QDialog(owner)
{
    new FirstActivation(this, [this] {
        setEnabled(false);
        LetEventsRun();
        {
            OperationGuard guard(this, OperationGuard::QueuedInput::Keep);
            LoadLines();
        }
        setEnabled(true);
        m_sheet->setFocus(Qt::OtherFocusReason);
    });
    setObjectName(name);
    setWindowTitle(caption);
    auto* outer = new QVBoxLayout(this);
    m_top = new QVBoxLayout;
    outer->addLayout(m_top);
    m_sheet = new SheetGrid(this);
    m_sheet->setObjectName(QStringLiteral("fml明細"));
    outer->addWidget(m_sheet, 1);
    auto* buttons = new QHBoxLayout;
    m_delete = new QPushButton(QStringLiteral("明細刪除"), this);
    m_delete->setObjectName(deleteName);
    m_lookup = new QPushButton(QStringLiteral("輔助(F9)"), this);
    m_lookup->setObjectName(lookupName);
    m_ok = new QPushButton(QStringLiteral("確 定"), this);
    m_ok->setObjectName(QStringLiteral("scmd確定"));
    m_cancel = new QPushButton(QStringLiteral("取 消"), this);
    m_cancel->setObjectName(QStringLiteral("scmd取消"));
    buttons->addWidget(m_delete);
    buttons->addWidget(m_lookup);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    outer->addLayout(buttons);
    for (QPushButton* b : {m_delete, m_lookup, m_ok, m_cancel}) {
        // Enter moves on in these windows; it never presses a button by itself.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // The lookup button gives the sheet back its focus, on the cell it had, before any lookup of the window's.
    // A click leaves a cell being typed open, so that a lookup searches the typed text as F9 does
    // instead of the typing ending into a lookup of its own.
    m_lookup->setFocusPolicy(Qt::NoFocus);
    connect(m_lookup, &QPushButton::clicked, this, [this] { m_sheet->setFocus(Qt::OtherFocusReason); });

    m_sheet->setLineProtocol(true);
    m_sheet->setDeleteButton(m_delete);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (OperationGuard::isActive(this)) return;
        bool done = false;
        {
            OperationGuard guard(this);
            done = SaveLines();
        }
        if (done) accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(760, 420);
    // Enter moves on as Tab does (the sheet moves to its next cell itself); Esc closes nothing, so that
    // the lines typed are left only by 取 消 or the close box.
    new DialogKeys(this, DialogKeys::escapeIgnored());
}

int DetailSheetWindow::LineCount() const { return m_sheet->lineCount(); }

void DetailSheetWindow::setColumns(const QStringList& headings, const QList<double>& widths)
{
    m_sheet->setHeadings(headings);
    // Delete empties the cell, as the sheet's own key does; a window that refuses it says so in its key down.
    // A key typed into a filled cell goes on after its text; a window whose column starts afresh says so.
    for (int c = 1; c <= headings.size(); ++c) {
        m_sheet->setColDeleteClears(c, true);
        m_sheet->setColTypingAmends(c, true);
    }
    m_sheet->setRows(200);
    FmlSetupSheetRows(SheetGrid::kDefaultRowTwips, *m_sheet);
    for (int i = 0; i < widths.size(); ++i) {
        if (widths[i] <= 0) m_sheet->setColHidden(i + 1, true);
        else m_sheet->setColWidthChars(i + 1, widths[i]);
    }
    FmlClearSheet(*m_sheet);
    WidenToShowAllColumns(*this, *m_sheet);
}

void DetailSheetWindow::showLines(const db::Rows& rows) { m_sheet->loadLines(ToRecordArray(rows)); }

void DetailSheetWindow::loadWith(const std::function<db::Rows(db::Connection&, const QString&)>& read)
{
    try {
        BusyPointer busy;
        showLines(read(db::conn(), openRequest().key));
    } catch (const std::exception& e) {
        reportLoadFailure(e);
    }
}

void DetailSheetWindow::reportLoadFailure(const std::exception& e)
{
    // The save replaces the party's rows with the sheet's lines: from a sheet that was never
    // filled it would delete every stored row unseen.
    m_ok->setEnabled(false);
    msg::reportError(QStringLiteral("顯示資料錯誤"), e, this);
}

bool DetailSheetWindow::saveWith(const std::function<void(db::Connection&, const QString&, const SheetLines&)>& save,
                                 const QString& duplicateText, int keyColumn)
{
    const SheetLines lines = m_sheet->lines();
    try {
        BusyPointer busy;
        save(db::conn(), openRequest().key, lines);
        return true;
    } catch (const std::exception& e) {
        const auto* dbe = dynamic_cast<const db::Error*>(&e);
        if (dbe && dbe->isUniqueViolation() && !duplicateText.isEmpty()) {
            msg::reportError(QStringLiteral("儲存錯誤"), duplicateText, this);
            if (keyColumn > 0) FmlFocusRepeatedLine(*m_sheet, lines, keyColumn);
        } else {
            msg::reportError(QStringLiteral("儲存錯誤"), e, this);
        }
        return false;
    }
}

namespace {

QString rowId(const std::vector<QString>& cells, int idCells)
{
    QStringList id;
    for (int i = 0; i < idCells; ++i) id << (size_t(i) < cells.size() ? cells[size_t(i)].trimmed() : QString());
    return id.join(QChar(u'\n'));
}

std::vector<QString> rowCells(const db::Row& r)
{
    std::vector<QString> cells;
    for (int i = 0; i < r.size(); ++i) cells.push_back(r.text(i).trimmed());
    return cells;
}

} // namespace

void DetailSheetWindow::rememberShownRows(const db::Rows& rows, int idCells)
{
    m_idCells = idCells;
    m_shownIds.clear();
    for (const db::Row& r : rows) m_shownIds.insert(rowId(rowCells(r), idCells));
}

SheetLines DetailSheetWindow::withRowsStoredMeanwhile(const SheetLines& lines, const db::Rows& stored) const
{
    SheetLines all = lines;
    QSet<QString> written;
    for (const std::vector<QString>& line : lines) written.insert(rowId(line, m_idCells));
    for (const db::Row& r : stored) {
        std::vector<QString> cells = rowCells(r);
        const QString id = rowId(cells, m_idCells);
        if (m_shownIds.contains(id) || written.contains(id)) continue;
        written.insert(id);
        all.push_back(std::move(cells));
    }
    return all;
}

QWidget* DetailSheetWindow::ownerControl(const QString& name) const { return OwnerControl(this, name); }

QWidget* OwnerControl(const QWidget* child, const QString& name)
{
    if (!child->parentWidget()) return nullptr;
    // The child's own controls may carry the same names.
    for (QWidget* w : child->parentWidget()->findChildren<QWidget*>(name))
        if (w->window() != child->window()) return w;
    return nullptr;
}

void DetailSheetWindow::setOwnerMark(const QString& name, bool visible) const
{
    if (QWidget* mark = ownerControl(name)) mark->setVisible(visible);
}

void PlaceSubRecordWindow(QWidget* window, int topTwips)
{
    CenterForm(window);
    if (topTwips <= 0) return;
    const QRect area = screen::WorkArea();
    if (area.isEmpty()) return;
    const int framed = window->height() + screen::TitleBarPixels(*window);
    const int top = std::min(topTwips / 15, std::max(0, area.height() - framed));
    window->move(window->x(), area.y() + top);
}

bool DetailSheetWindow::event(QEvent* e)
{
    if (e->type() == QEvent::Show && !m_placed) {
        m_placed = true;
        PlaceSubRecordWindow(this, m_topTwips);
    }
    return QDialog::event(e);
}

void InstallRefusingLimits(SheetGrid* sheet, const QList<QPair<QString, int>>& limits)
{
    QObject::connect(sheet, &SheetGrid::sheetEndEdit, sheet, [sheet, limits](int, int col, QString& text, bool& cancel) {
        const QString heading = sheet->heading(col);
        for (const auto& [h, limit] : limits) {
            if (h != heading || LenBytes(text) <= limit) continue;
            text = LeftBytes(text, limit);
            if (QLineEdit* editor = sheet->editor()) editor->setText(text);
            msg::show(QStringLiteral("最多只可輸入%1個字元!").arg(limit), msg::kInfo, msg::Icon::Warning, msg::Buttons::Ok,
                      msg::Answer::Ok, sheet);
            cancel = true;
            return;
        }
    });
}
