/*
 * Builds a window whose filter boxes, button and locked grid show purchase lines still awaited.
 * The constructor lays out the controls and fills the three combos from the database. Pressing 確 定
 * runs ShowOrderedNotArrived, which copies the boxes into a NotArrivedFilter, has
 * ReadOrderedNotArrived fetch the rows, computes the day count as the last column and loads the
 * grid. No list is read at opening. Database errors derived from std::exception are reported as
 * messages, so the window stays open.
 */
#include "purchasing/frm已採購未到貨.h"
#include "common/DatePanel.h"
#include "common/EditableCombo.h"
#include "common/DialogKeys.h"
#include "common/MessageConvention.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "purchasing/PurchaseQueries.h"
#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

frm已採購未到貨::frm已採購未到貨(QWidget* parent) : QWidget(parent)
{
    setObjectName(Utf8("frm已採購未到貨"));
    setWindowTitle(Utf8("已採購未到貨"));
    // The window frees itself when closed, so a plain pointer kept by the caller dangles after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* outer = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    bar->setObjectName(Utf8("Toolbar1"));
    QAction* exit = bar->addAction(Utf8("   離開   "));
    exit->setObjectName(Utf8("exit"));
    exit->setToolTip(Utf8("離開(ESC)"));
    QObject::connect(exit, &QAction::triggered, this, [this] { close(); });
    outer->addWidget(bar);

    const auto combo = [this](const char* name) {
        auto* cb = new QComboBox(this);
        cb->setObjectName(Utf8(name));
        MakeComboEditable(cb);
        // Text typed by the user serves as a filter but is not added to the drop-down list.
        cb->setInsertPolicy(QComboBox::NoInsert);
        return cb;
    };
    const auto box = [this](const char* name, bool number) {
        auto* e = new QLineEdit(this);
        e->setObjectName(Utf8(name));
        InstallSelectAllOnFocus(e);
        if (number) InstallKeyFilter(e, 3);
        return e;
    };
    m_category = combo("cbo類別");
    m_brand = combo("cbo廠牌");
    m_warehouse = combo("cbo倉別");
    m_code = box("txt紙品代號", false);
    m_name = box("txt紙品名稱", false);
    m_basis = box("txt基重", true);
    m_ream = box("txt令重", true);
    m_length = box("txt長", true);
    m_width = box("txt寬", true);
    auto* g = new QGridLayout;
    const auto label = [this](const char* text) { return new QLabel(Utf8(text), this); };
    g->addWidget(label("類　　別:"), 0, 0);
    g->addWidget(m_category, 0, 1);
    g->addWidget(label("廠　　牌:"), 0, 2);
    g->addWidget(m_brand, 0, 3);
    g->addWidget(label("倉　　別:"), 0, 4);
    g->addWidget(m_warehouse, 0, 5);
    g->addWidget(label("紙品代號:"), 1, 0);
    g->addWidget(m_code, 1, 1);
    g->addWidget(label("紙品名稱:"), 1, 2);
    g->addWidget(m_name, 1, 3);
    g->addWidget(label("基        重:"), 2, 0);
    g->addWidget(m_basis, 2, 1);
    g->addWidget(label("令重 :"), 2, 2);
    g->addWidget(m_ream, 2, 3);
    g->addWidget(label("長度寬度:"), 2, 4);
    auto* size = new QHBoxLayout;
    size->addWidget(m_length);
    size->addWidget(label("＊"));
    size->addWidget(m_width);
    g->addLayout(size, 2, 5);
    auto* run = new QPushButton(Utf8("確 定 "), this);
    run->setObjectName(Utf8("scmd顯示資料"));
    run->setAutoDefault(false);
    g->addWidget(run, 1, 5);
    outer->addLayout(g);

    m_grid = new SheetGrid({Utf8("進貨單號"), Utf8("進貨日期"), Utf8("預定日期"), Utf8("廠商代號"), Utf8("廠商名稱"), Utf8("紙品代號"),
                            Utf8("紙品名稱"), Utf8("基重"), Utf8("令重"), Utf8("長"), Utf8("寬"), Utf8("單位"), Utf8("令數"), Utf8("天數")},
                           400, this);
    m_grid->setObjectName(Utf8("fml明細"));
    FmlSetupSheetRows(SheetGrid::kDefaultRowTwips, *m_grid);
    FmlClearSheet(*m_grid);
    const double widths[] = {10, 7, 7, 7, 8, 14, 12, 5, 5, 5, 5, 4, 7, 4};
    for (int c = 1; c <= 14; ++c) {
        // Grid columns count from one while the width array counts from zero, hence c - 1.
        m_grid->setColWidthChars(c, widths[c - 1]);
        m_grid->setColLocked(c, true);
    }
    for (int c : {8, 9, 10, 11, 13, 14}) m_grid->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    // The list is read, never typed: below an empty row a typed key is refused with the warning, and
    // elsewhere only Enter passes.
    QObject::connect(m_grid, &SheetGrid::sheetKeyPress, this, [this](int& key) {
        if (!FmlPrevRowHasData(*m_grid)) {
            key = 0;
            msg::warning(Utf8("前一列資料尚未輸入!"), msg::kWarning, this);
        } else if (key != 13) {
            key = 0;
        }
    });
    // F2 and Delete arrive as Qt key codes through this signal, so the character filter above does
    // not cover them.
    QObject::connect(m_grid, &SheetGrid::sheetKeyDown, this, [](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F2 || key == Qt::Key_Delete) key = 0;
    });
    outer->addWidget(m_grid, 1);
    auto* status = new QStatusBar(this);
    status->setObjectName(Utf8("StatusBar1"));
    // 目前筆數 | the rows found (總筆數 until the first query) | | 系統日期.
    status->addWidget(new QLabel(Utf8("目前筆數"), status));
    m_count = new QLabel(Utf8("總筆數"), status);
    status->addWidget(m_count);
    status->addWidget(new QLabel(status), 1);
    status->addPermanentWidget(MakeDatePanel(status));
    outer->addWidget(status);
    new DialogKeys(this, DialogKeys::Options{});
    QObject::connect(run, &QPushButton::clicked, this, [this] { ShowOrderedNotArrived(); });
    // The three reads share one try: if the second fails, the first combo stays filled, the other
    // two stay empty and the window still opens.
    try {
        db::Connection& c = db::conn();
        for (const db::Row& r : c.query(Utf8("SELECT 類別 FROM 紙品類別資料 ORDER BY 代號"))) m_category->addItem(r.text(0).trimmed());
        for (const db::Row& r : c.query(Utf8("SELECT 名稱 FROM 紙品廠牌資料 ORDER BY 代號"))) m_brand->addItem(r.text(0).trimmed());
        for (const db::Row& r : c.query(Utf8("SELECT 內容 FROM 片語資料 WHERE 類別 = '03-倉別' ORDER BY 代號")))
            m_warehouse->addItem(r.text(0).trimmed());
    } catch (const std::exception& e) {
        msg::reportError(Utf8("取得所有片語資料錯誤"), e, this);
    }
    // Adding the first item to an empty combo selects it. Index -1 takes that back, so the first
    // query is not narrowed by a category, brand or warehouse that nobody chose.
    for (QComboBox* cb : {m_category, m_brand, m_warehouse}) cb->setCurrentIndex(-1);
    resize(1000, 600);
    CenterForm(this);
}

void frm已採購未到貨::ShowOrderedNotArrived()
{
    // Emptied before the read, so a failed query leaves an empty grid and not the lines of the
    // previous filter.
    m_grid->clearLines();
    NotArrivedFilter f;
    f.category = m_category->currentText();
    f.brand = m_brand->currentText();
    f.warehouse = m_warehouse->currentText();
    f.code = m_code->text();
    f.name = m_name->text();
    f.basisWeight = m_basis->text();
    f.reamWeight = m_ream->text();
    f.length = m_length->text();
    f.width = m_width->text();
    try {
        BusyPointer busy;
        const db::Rows rows = ReadOrderedNotArrived(db::conn(), f);
        // Records are indexed by column first, then by row: 14 columns, of which the query
        // supplies 13 and the loop computes the last.
        RecordArray records(14, std::vector<QVariant>(size_t(rows.size())));
        const QDate today = RocToday();
        for (int i = 0; i < rows.size(); ++i) {
            for (int c = 0; c < 13; ++c) records[size_t(c)][size_t(i)] = VariantText(rows[i][c]).trimmed();
            // Index 2 is 預定日期. An expected date five days before today gives 5, one that lies
            // three days ahead gives -3, and a text that yields no valid date leaves the cell
            // blank.
            const QDate due = DateOfRocDate(rows[i].text(2).trimmed());
            records[13][size_t(i)] = due.isValid() ? QString::number(due.daysTo(today)) : QString();
        }
        // As many rows as lines found, one empty row when none.
        m_grid->setRows(std::max(1, int(rows.size())));
        // With no rows the record columns are empty too, so the single row is cleared and nothing
        // is loaded.
        if (rows.empty()) m_grid->clearLines();
        else m_grid->loadLines(records);
        m_count->setText(QString::number(rows.size()));
    } catch (const std::exception& e) {
        msg::reportError(Utf8("取得進貨資料錯誤"), e, this);
    }
}
