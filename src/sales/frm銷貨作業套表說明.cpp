/*
 * Fills a read-only help table once, in the constructor, from fixed texts; no state is kept, and
 * the two buttons differ only in the dialog result, accepted or rejected.
 */
#include "sales/frm銷貨作業套表說明.h"
#include "common/DialogKeys.h"
#include "common/TextProcs.h"
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

frm銷貨作業套表說明::frm銷貨作業套表說明(QWidget* parent)
    : SalesDialog(QStringLiteral("frm銷貨作業套表說明"), QStringLiteral("銷貨作業套表說明"), parent)
{
    auto* root = new QVBoxLayout(this);
    // The stationery each layout prints on; the firms' own form names are set up per installation.
    const QString notes[5] = {
        QStringLiteral("三分之一 Letter 連續報表紙, 每張 5 列 (套表一)"),
        QStringLiteral("三分之一 Letter 連續報表紙, 每張 5 列 (套表二)"),
        QStringLiteral("三分之一 Letter 連續報表紙, 每張 5 列 (套表三)"),
        QStringLiteral("三分之一 Letter 連續報表紙, 每張 5 列 (套表四)"),
        QStringLiteral("三分之一 Letter 連續報表紙, 每張 5 列 (套表五)"),
    };
    // The row count, the size of notes and the loop bound are the same 5 and must change together:
    // a larger bound alone would read past the end of notes.
    auto* table = new QTableWidget(5, 2, this);
    table->setObjectName(QStringLiteral("tbl說明"));
    table->setHorizontalHeaderLabels({QStringLiteral("套表"), QStringLiteral("說明")});
    table->verticalHeader()->hide();
    // Table items are editable by default, so without this a double click would open a cell for
    // typing.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    // Row r describes layout r + 1: r = 0 puts "1" beside notes[0], 套表一. The table owns the items
    // once setItem has them.
    for (int r = 0; r < 5; ++r) {
        auto* number = new QTableWidgetItem(QString::number(r + 1));
        number->setTextAlignment(Qt::AlignCenter);
        table->setItem(r, 0, number);
        table->setItem(r, 1, new QTableWidgetItem(notes[r]));
    }
    // The notes column takes whatever width the 60 pixels of column 0 leave, also when the window
    // is resized.
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    table->setColumnWidth(0, 60);
    root->addWidget(table, 1);
    QPushButton* ok = makeButton(QStringLiteral("scmd確定"), QStringLiteral("離 開"));
    QPushButton* cancel = makeButton(QStringLiteral("scmd取消"), QStringLiteral("取 消"));
    addButtonRow(root, {ok, cancel});
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Esc closes nothing: the two buttons and the close box leave the window.
    new DialogKeys(this, DialogKeys::escapeIgnored());
    resize(460, 250);
    CenterForm(this);
}
