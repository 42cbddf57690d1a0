#pragma once
// The two sides of the VAT registers: output (the company's customers, sales) and input (its
// vendors, purchases). The register and allowance windows of both sides are one window each,
// switched by the side.
#include <QString>

struct PartySide {
    bool customer = true;

    QString word() const { return customer ? QStringLiteral("客戶") : QStringLiteral("廠商"); }
    QString codeColumn() const { return word() + QStringLiteral("代號"); }
    QString nameColumn() const { return word() + QStringLiteral("簡稱"); }
    QString partyTable() const { return word() + QStringLiteral("資料"); }
    QString lookupForm() const { return QStringLiteral("frm%1輔助視窗").arg(word()); }
    // Document kinds: a sale (purchase) and an allowance against one.
    QString saleKind() const { return customer ? QStringLiteral("銷貨") : QStringLiteral("進貨"); }
    QString allowanceKind() const { return saleKind() + QStringLiteral("折讓"); }
    QString prefix() const { return customer ? QStringLiteral("銷項") : QStringLiteral("進項"); }
    QString registerTable() const { return prefix() + QStringLiteral("發票資料"); }
    QString registerLineTable() const { return prefix() + QStringLiteral("發票明細"); }
    QString signedQuantityColumn() const { return prefix() + QStringLiteral("數量"); }
    QString allowanceTable() const { return prefix() + QStringLiteral("折讓資料"); }
    QString allowanceLineTable() const { return prefix() + QStringLiteral("折讓明細"); }
    QString allowanceView() const { return prefix() + QStringLiteral("折讓查詢"); }
    QString taxView() const { return prefix() + QStringLiteral("稅額表"); }
};

inline const PartySide kCustomerSide{true};
inline const PartySide kVendorSide{false};
