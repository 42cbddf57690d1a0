#pragma once
// The chart of accounts listing: the accounts whose code, name, class (code or description) and
// side begin with the conditions given, in code order, each marked 借 or 貸, with their count.
#include "report/Report.h"

class rpt會計科目資料表 : public report::Layout {
public:
    rpt會計科目資料表(const QString& code, const QString& name, const QString& accountClass, const QString& side);

    // The listing's selection, for the print's own check.
    static db::Command selection(const QString& code, const QString& name, const QString& accountClass, const QString& side);

protected:
    void reportStart() override;

private:
    int m_page = 0, m_count = 0;
};
