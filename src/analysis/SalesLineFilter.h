#pragma once
// The conditions of the analyses on their lines: a text a column contains, and the sales lines
// (銷貨業績統計1) a margin report covers.
#include "db/Database.h"
#include <QString>
#include <QStringList>

// " AND (col1 LIKE ? OR col2 LIKE ?)" when `text` is not empty (a column contains it); nothing
// otherwise, so an empty filter keeps rows whose columns are null.
QString ContainsCondition(const QString& text, const QStringList& columns, db::Params& params);

// The sales lines (銷貨業績統計1) a margin report covers. A text filter asks that its column (or
// either of its two columns) contains the text; an empty text applies no filter.
struct SalesLineFilter {
    QString dateFrom, dateTo;   // 銷貨日期, both included
    QString customer;           // 客戶代號 or 客戶簡稱
    QString salesman;           // 業務員代號 or 業務員名稱
    QString category;           // 類別
    QString productCode;        // 紙品代號
    QString productName;        // 紙品名稱
};

// " AND …" conditions of the filter on the columns of 銷貨業績統計1 (alias `a`), their values appended to `params`.
QString SalesLineConditions(const SalesLineFilter& f, db::Params& params, const QString& alias = {});

// The priced lines' tables as 銷貨業績統計1 joins them, up to its WHERE: a dated sale's lines
// (`bySale`), or else a shipment's lines whose sale has no date or is not on file; with the
// customer's row (k) when asked, and the product's (p). Read so, a line reads only the columns
// asked of it, not every column the view works out.
QString PricedLinesFrom(bool bySale, bool withCustomer);
// Those lines dated from `from` to `to`: by their sale's date, or the shipment's where the sale has none.
QString PricedLinesDated(bool bySale, const QString& from, const QString& to, db::Params& params);
// The text filters of `f` (not its dates) on those tables, as SalesLineConditions sets them on the
// view's columns; the customer and salesman filters need the customer's row.
QString PricedLineConditions(const SalesLineFilter& f, db::Params& params);
