#pragma once
// Stock adjustments: documents that book paper into one warehouse (入庫資料 / 入庫明細, kinds "入庫"
// and "盈虧") or out of it (出庫資料 / 出庫明細, kinds "出庫" and "盤損") outside purchasing and
// sales. Both kinds of a direction post alike; the kind is only recorded. A new document takes the
// next monthly serial of the month it is saved in (RocMonth + 4 digits).
//
// Save, edit and delete run through the document pattern (SaveDocument, RemoveDocument): the
// stored lines are taken back out of the stored warehouse, the lines posted into the document's
// warehouse, all in one transaction. The save refuses a warehouse that is not a "03-倉別" phrase
// ("「倉別」輸入錯誤!", 警告), a quantity that is not a number with at most three decimals, and
// (through the stock posting) a line whose product is not in 紙品資料.
#include "common/core/Document.h"
#include "stock/StockStatement.h"

enum class AdjustmentKind { In, Out };

// The names one direction uses.
struct AdjustmentNames {
    QString header, lines;        // 入庫資料, 入庫明細
    QString number, date;         // 入庫單號, 入庫日期
    QStringList kinds;            // "入庫", "盈虧"
    QString form, caption;        // frm入庫調整作業, 入庫調整作業
    QString listing, listingTitle;   // rpt紙品入庫明細表, 紙品入庫明細表
};
const AdjustmentNames& AdjustmentNamesOf(AdjustmentKind kind);

const DocumentType& AdjustmentDocument(AdjustmentKind kind);

// The search page: one row per document line (a document without lines once), highest number first.
// Options: 0 number, 1 warehouse, 2 product code, 3 product name contains `text`; the date between
// `from` and `to`. Columns: number, date, 單別, 倉別, 紙品代號, 紙品名稱, 長, 寬, 基重, 數量, 單位 and
// the number again as "H<number>".
StockStatement AdjustmentSearchStatement(AdjustmentKind kind, int option, const QString& text, const QString& from,
                                         const QString& to);

// The listing's filters, as the print page hands them over.
struct AdjustmentListingFilter {
    QString dateFrom, dateTo;   // document date, both included
    QString codeFrom, codeTo;   // product code, both included
    QString name;               // the product name contains it
    QString warehouse;          // the document's warehouse contains it
};
// Lines of the documents the filters select: number, date, 倉別, 紙品代號, 紙品名稱, 數量, 單位, by
// number and line number, as `engine` reads them best.
StockStatement AdjustmentListingStatement(AdjustmentKind kind, const AdjustmentListingFilter& f, db::Engine engine);

// A line's quantity as the save takes it: the number of its text, "" and null counting 0.
// False when the text is not a number or has more than three decimals.
bool StockQuantityOf(const QVariant& value, double& quantity);
