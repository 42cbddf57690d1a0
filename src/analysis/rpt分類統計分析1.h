#pragma once
// The category summary "大類統計分析": per paper category and unit of the selected sales lines,
// its rank by amount (equal amounts share one), the quantity, the amount, the number of lines and
// the averages per line; the totals of lines and amount at the end.
#include "analysis/AnalysisListings.h"
#include "report/Report.h"

// The quantity of a category and unit: in 令 the reams with the sheets past 500 carried
// ("11令250張", "11令"); in another unit the sum of 令數 and the unit ("12,345張").
QString CategoryQuantityText(const QString& unit, double reams, double sheets, double reamCount);
// The quantity per line: in 令 to thousandths, its fraction in sheets ("2令300張", "2令"); else
// whole units ("4115張"), "0" and the unit without lines.
QString CategoryAverageText(const QString& unit, double reamCount, double lines);

class rpt分類統計分析1 : public report::Layout {
public:
    explicit rpt分類統計分析1(const CostAnalysisRequest& request);

protected:
    void reportStart() override;

private:
    int m_page = 0, m_rank = 0, m_lines = 0;
    double m_lastAmount = 0, m_amount = 0;
};
