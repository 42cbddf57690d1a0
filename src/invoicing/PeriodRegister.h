#pragma once
// The register of the uniform invoice numbers of a period: every number of every range of 250
// allocated to the period (發票月份資料), issued, void or never used, with the usage counts and
// amounts of each range. The fill writes this workstation's rows of 發票列印作業報表 and 發票明細表.
#include "db/Database.h"
#include "report/Report.h"
#include <QString>
#include <vector>

// The usage of one range: invoices with 作廢 "N" by 課稅別, the void ones, the numbers without an
// invoice, and the amounts of the valid ones, each rounded to a whole unit before it is added.
struct RangeUsage {
    double taxableCount = 0, zeroRatedCount = 0, exemptCount = 0, voidCount = 0, blankCount = 0;
    double taxableTotal = 0, taxableNet = 0, taxableTax = 0, zeroRatedNet = 0, exemptNet = 0;
};

// The number after `number`: its two letters and the digits plus 1, at least eight of them
// (AB12345699 -> AB12345700, ZZ99999999 -> ZZ100000000).
QString NextInvoiceNumber(const QString& number);

// Refills the register of `period` in one transaction; one RangeUsage per range in the order of
// the ranges' first numbers, none when the period has no range. Throws db::Error.
std::vector<RangeUsage> FillPeriodRegister(db::Connection& c, const QString& period);

// The rows of the last fill whose 發票月份 is `period`, in number order, as the register layout
// takes them: 0 發票號碼, 1 發票月份, 2 the buyer's 統一編號, 3 作廢, 4 課稅別, 5 稅額, 6 合計, 7 總計,
// 8 建檔日期 ("9999999" for a number without an invoice).
report::Array2D ReadPeriodRegister(db::Connection& c, const QString& period);

struct RegisterCompany {
    QString name, taxId, taxRegistration;
};
// The first row of 公司基本資料; empty texts when there is none.
RegisterCompany ReadRegisterCompany(db::Connection& c);
