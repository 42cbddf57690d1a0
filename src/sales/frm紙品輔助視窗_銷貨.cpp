/*
 * Lists a customer's earlier sales lines within a date range and lets one be picked. The
 * constructor puts two date boxes above the base window's filter box and fills in the default
 * range, which has to be there before the first listing. LoadLookupList wraps the base listing in
 * status texts, and ReadList fetches the rows.
 */
#include "sales/frm紙品輔助視窗_銷貨.h"
#include "common/core/RocDate.h"
#include "common/TextProcs.h"
#include "db/Database.h"
#include "sales/SalesDialogUi.h"
#include "sales/SalesDialogs.h"
#include <QHBoxLayout>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

frm紙品輔助視窗_銷貨::frm紙品輔助視窗_銷貨(QWidget* parent) : LookupWindow(parent)
{
    setObjectName(QStringLiteral("frm紙品輔助視窗_銷貨"));
    setWindowTitle(QStringLiteral("紙品輔助視窗"));
    setDesignSizeTwips(12500, 7200);
    setErrorTitle(QStringLiteral("取得所有紙品資料錯誤"));
    setListWidths({800, 1800, 0, 1330, 550, 550, 500, 0, 900, 700, 700, 0, 0, 0, 0, 0, 0, 0, 0,
                   0,   0,    900, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 700, 800, 800});
    // Columns count from 0 here: 34 to 36 are the last three of the 37 widths above.
    setRightAligned({4, 5, 9, 10, 11, 12, 13, 15, 16, 17, 21, 33, 34, 35, 36});
    // Enter and the right button pick; a double-click only moves the selection.
    setChooseByDoubleClick(false);
    FilterBox box;
    box.label = QStringLiteral("篩選代號或名稱：");
    box.startsWithKey = true;
    box.reloadOnChange = true;
    addFilterBox(box);
    auto* dates = new QHBoxLayout;
    txt日期_起 = MakeDialogEdit(this, QStringLiteral("txt日期_起"), 7);
    txt日期_末 = MakeDialogEdit(this, QStringLiteral("txt日期_末"), 7);
    for (QLineEdit* e : {txt日期_起, txt日期_末}) {
        InstallDateField(e);
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 12);
    }
    dates->setContentsMargins(6, 4, 6, 0);
    dates->addWidget(MakeDialogLabel(this, QStringLiteral("Label2"), QStringLiteral("銷貨日期:")));
    dates->addWidget(txt日期_起);
    dates->addWidget(MakeDialogLabel(this, QStringLiteral("Label3"), QStringLiteral("～")));
    dates->addWidget(txt日期_末);
    dates->addStretch(1);
    // Index 0 puts the dates above the filter box; the cast needs the base window's layout to be a
    // QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertLayout(0, dates);
    // Tab reads the page top down: the dates, then the filter box with its button, then the list.
    if (auto* confirm = findChild<QPushButton*>(QStringLiteral("scmd確定"))) {
        setTabOrder(txt日期_末, filterBox());
        setTabOrder(filterBox(), confirm);
    }
    const auto [from, to] = SalesHistoryDefaultRange(RocToday());
    txt日期_起->setText(from);
    txt日期_末->setText(to);
}

void frm紙品輔助視窗_銷貨::LoadLookupList(const QString& key)
{
    // The waiting text appears until one listing has completed; later listings, run as the filter
    // changes, leave the status text steady.
    if (!m_listed) setStatusText(QStringLiteral("篩選資料中, 請稍等..."));
    LookupWindow::LoadLookupList(key);
    m_listed = true;
    setStatusText(QStringLiteral("查銷貨歷史資料!"));
}

db::Rows frm紙品輔助視窗_銷貨::ReadList(const QString& key)
{
    // The date boxes are read at each listing, so a changed date takes effect with the next one.
    return ReadSalesHistoryLookup(db::conn(), request().partyCode.trimmed(), txt日期_起->text().trimmed(),
                                  txt日期_末->text().trimmed(), key.trimmed());
}
