#pragma once
// Priced documents: the billing documents of sales (銷貨出庫資料 / 銷貨出庫明細) and the intake
// documents of purchases (進料入庫資料 / 進料入庫明細). Their headers hold 總計, 稅額 and 稅後金額,
// the sums of their lines' 小計, 稅額 and 合計, signed by one rule for every writer: a line of the
// return kind (銷退, 退貨) subtracts, every other kind adds, as the open-item views count.
#include "common/core/Document.h"
#include <QString>
#include <QStringList>

namespace db { class Connection; }

// 稅後金額 (合計) of a priced line once its document is totalled: whole(小計 + 稅額).
double TotalAfterTax(double subtotal, double tax);
// A priced line's amounts as its document's totals pass leaves them, whoever hands the line over:
// 小計 and 稅額 in whole units, 合計 = TotalAfterTax; a line with none of the three keeps them empty.
void DerivePricedLineAmounts(DocumentValues& line);

struct PricedDocumentTables {
    QString header, lines, numberColumn, returnKind;
};

// The signed sums of the document's lines written into its header (when it exists).
void RetotalPricedDocument(db::Connection& c, const PricedDocumentTables& t, const QString& number);

// For many documents in a few statements: the headers of `numbers` without lines deleted,
// the others re-totalled from their lines.
void SettlePricedTotals(db::Connection& c, const PricedDocumentTables& t, const QStringList& numbers);
