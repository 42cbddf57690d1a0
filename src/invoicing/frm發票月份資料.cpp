#include "invoicing/frm發票月份資料.h"
#include "common/FirstActivation.h"
#include "common/FormInput.h"
#include "common/MessageConvention.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RuleViolation.h"
#include "db/Database.h"
#include "invoicing/InvoiceNumbers.h"
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

frm發票月份資料::frm發票月份資料() : QWidget(nullptr, Qt::Window)
{
    new FirstActivation(this, [this] {
        CenterForm(this);
        LoadInvoiceBooklets();
    });
    setObjectName(QStringLiteral("frm發票月份資料"));
    setWindowTitle(QStringLiteral("發票月份資料"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    struct Key {
        const char* key;
        const char* caption;
        const char* tip;
    };
    for (const Key& k : {Key{"save", "儲存", "儲存(F8)"}, Key{"exit", "離開", "離開(ESC)"}}) {
        QAction* a = m_toolbar->addAction(QString::fromUtf8(k.caption));
        a->setObjectName(QString::fromUtf8(k.key));
        a->setToolTip(QString::fromUtf8(k.tip));
        if (QWidget* w = m_toolbar->widgetForAction(a)) w->setObjectName(QString::fromUtf8(k.key));
        const bool exit = QByteArray(k.key) == "exit";
        connect(a, &QAction::triggered, this, [this, exit] {
            m_toolbar->setEnabled(false);
            if (exit) {
                close();
                return;
            }
            SaveInvoiceBooklets();
            m_toolbar->setEnabled(true);
        });
    }
    layout->addWidget(m_toolbar);
    m_grid = new SheetGrid(QStringList{QStringLiteral("發票月份"), QStringLiteral("發票號碼")}, 500, this);
    m_grid->setObjectName(QStringLiteral("fml明細"));
    FmlSetupSheetRows(SheetGrid::kDefaultRowTwips, *m_grid);
    FmlClearSheet(*m_grid);
    m_grid->setLineProtocol(true);
    m_grid->setColKeyFilter(1, 1);
    m_grid->setColUpperCase(2, true);
    // The window handles no key down in the sheet: Delete empties the cell, as the sheet's own key does.
    for (int c = 1; c <= 2; ++c) m_grid->setColDeleteClears(c, true);
    m_grid->setColWidthTwips(1, 1500);
    m_grid->setColAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
    m_grid->setColWidthTwips(2, 2000);
    layout->addWidget(m_grid, 1);
    m_delete = new QPushButton(QStringLiteral("明細刪除"), this);
    m_delete->setObjectName(QStringLiteral("cmd刪除"));
    m_delete->setAutoDefault(false);
    m_grid->setDeleteButton(m_delete);
    layout->addWidget(m_delete, 0, Qt::AlignLeft);
    auto* status = new QLabel(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    layout->addWidget(status);
    // A period or a number is amended by what is typed, not replaced.
    for (int c = 1; c <= 2; ++c) m_grid->setColTypingAmends(c, true);
    connect(m_grid, &SheetGrid::sheetEndEdit, this, [this](int r, int c, QString& text, bool& cancel) { endEdit(r, c, text, cancel); });
    connect(m_delete, &QPushButton::clicked, this, [this] { m_grid->setFocus(Qt::OtherFocusReason); });
    resize(460, 480);
}

void frm發票月份資料::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F8) {
        SaveInvoiceBooklets();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void frm發票月份資料::LoadInvoiceBooklets()
{
    m_grid->clearLines();
    saveAction()->setEnabled(true);
    try {
        BusyPointer busy;
        const std::vector<BookletRow> rows = ReadBooklets(db::conn());
        RecordArray records(2, std::vector<QVariant>(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i) {
            records[0][i] = rows[i].period;
            records[1][i] = rows[i].first;
        }
        if (!rows.empty()) m_grid->loadLines(records);
    } catch (const std::exception& e) {
        // The save replaces every booklet with the lines: from lines never read it would drop them.
        saveAction()->setEnabled(false);
        msg::reportError(msg::kError, e, this);
    }
    m_grid->setFocus(Qt::OtherFocusReason);
    // The cursor waits on the first free line for the next range.
    m_grid->setActiveCell(std::min(m_grid->lineCount() + 1, m_grid->rows()), 1);
}

QAction* frm發票月份資料::saveAction() const
{
    for (QAction* a : m_toolbar->actions())
        if (a->objectName() == QLatin1String("save")) return a;
    return nullptr;
}

void frm發票月份資料::SaveInvoiceBooklets()
{
    if (OperationGuard::isActive(window()) || !saveAction()->isEnabled()) return;
    if (!m_grid->endEdit()) return;
    std::vector<BookletRow> rows;
    for (const std::vector<QString>& line : m_grid->lines()) rows.push_back({line.size() > 0 ? line[0] : QString(), line.size() > 1 ? line[1] : QString()});
    try {
        // F8 again, 離開 or Esc pressed meanwhile neither saves twice nor closes the window under it.
        OperationGuard guard(window());
        BusyPointer busy;
        WriteBooklets(db::conn(), rows);
    } catch (const RuleViolation& e) {
        msg::warning(e.text(), e.title(), this);
        return;
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("儲存錯誤"), e, this);
        return;
    }
    msg::info(QStringLiteral("資料儲存完畢!"), QStringLiteral("資料儲存"), this);
}

void frm發票月份資料::endEdit(int, int col, QString& text, bool&)
{
    const int limit = col == 1 ? 7 : 10;
    if (LenBytes(text) > limit) {
        text = LeftBytes(text, limit);
        msg::warning(QStringLiteral("最多只可輸入%1個字!").arg(limit), msg::kInfo, this);
        return;
    }
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    if (col == 1 && digits.match(text.trimmed()).hasMatch()) text = text.trimmed().rightJustified(7, QLatin1Char('0'));
}
