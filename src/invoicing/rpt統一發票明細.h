#pragma once
// The uniform invoice register of a period for filing: 25 numbers a sheet, the 25th line carrying
// the sheet's totals, the range's totals (RangeUsage of the fill), the stamp area and the sheet
// number; a range of 250 numbers fills sheets 1 to 10. Takes the rows of ReadPeriodRegister.
#include "invoicing/PeriodRegister.h"
#include "report/Report.h"

class rpt統一發票明細 : public report::Layout {
public:
    rpt統一發票明細(RegisterCompany company, std::vector<RangeUsage> ranges);
    using report::Layout::取得欲列印陣列資料;
    void 取得欲列印陣列資料(const report::Array2D& data, const QStringList& columns = {}) override;

protected:
    void reportStart() override;

private:
    void formatLine();

    RegisterCompany m_company;
    std::vector<RangeUsage> m_ranges;
    RangeUsage m_sheet;   // this sheet's counts and exact sums
};
