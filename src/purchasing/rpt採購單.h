#pragma once
// The purchase-order layouts: the rows of 採購單 (columns by position) handed over by the purchase
// window, each document padded to whole pages; one page per N lines with the document's header on
// top and its remarks box under the last line. Returns print as 進貨退回單.
//   rpt採購單   1/3 Letter, 5 lines (option 2) or half Letter, 10 lines (option 1)
//   rpt採購單1  the same with the company name on top; option 1 is its own
//   rpt採購單2  half Letter, 5 lines, brand instead of product code, company name on top
#include "report/Report.h"
#include <vector>

class PurchaseOrderLayout : public report::Layout {
public:
    enum class Variant { Third, Company, Brand };
    // option: 1 half Letter and 10 lines, else 1/3 Letter and 5 (Brand: always half Letter and 5).
    PurchaseOrderLayout(Variant variant, int option, const QString& name);

    int linesPerPage() const { return m_lines; }

protected:
    void reportStart() override;

private:
    void buildHeader();
    void buildDetail();
    void formatHeader();
    void formatDetail();
    QString cell(int position) const;

    struct DetailField {
        QString name;
        int position;
        bool number;
    };
    std::vector<DetailField> m_fields;
    Variant m_variant;
    int m_option;
    int m_lines;
    int m_short, m_full;
};

class rpt採購單 : public PurchaseOrderLayout {
public:
    explicit rpt採購單(int option = 2) : PurchaseOrderLayout(Variant::Third, option, QStringLiteral("rpt採購單")) {}
};

class rpt採購單1 : public PurchaseOrderLayout {
public:
    explicit rpt採購單1(int option = 1) : PurchaseOrderLayout(Variant::Company, option, QStringLiteral("rpt採購單1")) {}
};

class rpt採購單2 : public PurchaseOrderLayout {
public:
    rpt採購單2() : PurchaseOrderLayout(Variant::Brand, 1, QStringLiteral("rpt採購單2")) {}
};
