#pragma once
// Purchase lines priced in bulk from the vendors' dated price agreements (廠商價格資料 /
// 廠商價格明細): the lines of a date range, unpriced or priced, each offered at the agreement price
// valid today; the clerk's confirmed lines are saved with their price, amount and 批價 flag, and the
// price goes back into the agreement and the product's 進貨牌價.
#include "db/Database.h"
#include <QString>
#include <vector>

struct AgreementPricingLine {
    QString number;       // 進貨單號
    int line = 0;         // 序
    QString product, name, unit, vendor;
    double quantity = 0, basis = 0, length = 0, width = 0;
    double price = 0;     // the agreement's price valid today, else the line's 單價
    double amount = 0;    // 小計 as stored
    QString priced;       // 批價: "Y" priced
    bool changed = false; // edited, toggled or confirmed in the window
};

// The purchase lines dated from..to (empty ends: open) of the vendors whose code ends with
// `vendor`, unpriced (批價 not "Y") or priced, by number and line.
std::vector<AgreementPricingLine> ReadAgreementPricingLines(db::Connection& c, const QString& from, const QString& to,
                                                            const QString& vendor, bool priced, const QString& today);

// In one transaction, for each changed line that is confirmed (or any changed line when listing the
// priced ones): the line's 單價, 小計 and 批價; the agreement price valid today; the product's 進貨牌價.
void SaveAgreementPricing(db::Connection& c, const std::vector<AgreementPricingLine>& lines, bool priced,
                          const QString& today);
