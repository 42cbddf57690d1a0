#pragma once
// What the purchase entry window reads besides the document itself, without widgets: the product,
// vendor, ship-to party and clerk a typed text names, the intake state of each purchase line, the
// query listing, the quick find, a vendor's unpaid months and the number proposed for a copy.
#include "db/Database.h"
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// The product whose 紙品代號 is `code` (trimmed), in the order the product lookup hands a row over:
// 0 紙品代號, 1 性質, 2 紙品名稱, 3 長, 4 寬, 5 廠牌, 6 規格單位, 7 計價單位, 8 基重, 9 令重, 10 重量,
// trimmed; empty when there is none. Throws db::Error.
QStringList FindPurchaseProduct(db::Connection& c, const QString& code);

// A party as the lookups hand it over: 0 code, 1 short name, 2 聯絡電話, 3 傳真號碼, 4 聯絡人,
// 5 發票稅率, 6 統一編號, 7 通訊地址, 8 送貨地址1, 9 送貨地址2, 10 送貨地址3.
// The one vendor whose 廠商代號, 廠商簡稱 or 索引簡碼 equals `key`; empty when none or several do.
// An empty key is no exception: it finds the one vendor holding empty text in one of them.
QStringList FindVendorByKey(db::Connection& c, const QString& key);
// The same for the parties goods may be shipped to (flagged vendor, or neither role), from 客戶資料.
QStringList FindShipToByKey(db::Connection& c, const QString& key);
// The member of staff whose 人員代號 or 姓名 equals `key`, left or not (the lowest code when several
// share the name): 人員代號, 姓名.
QStringList FindStaffByKey(db::Connection& c, const QString& key);

// What intake pricing holds of one purchase line: the quantity priced over all its priced lines and
// whether any of them is paid.
struct PurchaseLineIntake {
    double received = 0;
    bool paid = false;
    bool priced = false;
};
struct PurchaseIntakeState {
    QMap<int, PurchaseLineIntake> lines;   // by the purchase line's 序
    double received = 0;                   // Σ 令數 of the document's priced lines
    double paid = 0;                       // Σ 已付金額 of them
};
// The read of a purchase document's state, and the state from its rows.
db::Command PurchaseIntakeStateRead(const QString& number);
PurchaseIntakeState PurchaseIntakeStateOf(const db::Rows& rows);

// The vendor's invoice tax rate (percent); 0 when the vendor is unknown.
double VendorTaxRate(db::Connection& c, const QString& vendor);
// The same for the vendor of a stored purchase document: the read, and the rate from its rows.
db::Command PurchaseVendorTaxRateRead(const QString& number);
double TaxRateOf(const db::Rows& rows);

// Whether a purchase document is stored under exactly this number.
bool PurchaseExists(db::Connection& c, const QString& number);

// The number a new document of `date` would get now (a proposal: the save hands out the real one).
QString ProposePurchaseNumber(db::Connection& c, const QString& date);

// 1 when the vendor's monthly payables leave an amount unpaid, else 0.
int CheckVendorUnpaid(db::Connection& c, const QString& vendor);

// The query page's listing: one row per line of each purchase document that passes.
struct PurchaseListingFilter {
    int condition = 0;          // 0 採購單號, 1 廠商名稱 (+ product), 2 紙品代號, 3 紙品名稱, 4 發票號碼, 5 鍵機人員
    QString text, product, from, to;
    int kind = 3;               // 0 進貨, 1 退貨, 2 寄存, 3 全部
    bool negotiatedOnly = false;
    bool byVendor = false;      // vendor first (查詢1), else newest number first
};
struct PurchaseListing {
    QString sql;
    db::Params params;
    QList<int> widths;          // twips per column; the last column is the key again
    // Where only the purchases' own columns are searched: the list's first 100 rows (of its first
    // 100 purchases), read with the same `params`. Else empty.
    QString firstSql;
};
PurchaseListing PurchaseListingStatement(const PurchaseListingFilter& f);
