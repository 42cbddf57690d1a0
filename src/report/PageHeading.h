#pragma once
// The heading block at the top of a report's pages: the company name, the title, the period asked
// for (from ～ to), the print date, the page number and the rule under them. A report says where
// each part stands (twips inside its heading section) and what the page model calls it; the parts
// are added and each page's texts written the same way in every report:
//
//   const report::PageHeading heading{
//       .company = {0, 0, W, 480}, .companyName = login().company.name, .companySize = 20,
//       .title = {QStringLiteral("lbl標題"), 0, 560, W, 440}, .titleText = title(), .titleSize = 18,
//       .dateCaption = {QStringLiteral("lbl印表日期"), 0, 1180, 1300, 300},
//       .date = {QStringLiteral("txt印表日期"), 1300, 1180, 1500, 300},
//       .pageCaption = {QStringLiteral("lbl頁次"), W - 2600, 1180, 1300, 300},
//       .page = {QStringLiteral("txt頁次"), W - 1300, 1180, 1300, 300},
//       .rule = {QStringLiteral("lin表頭"), 0, 1620, W}};
//   addPageHeading(h, heading);
//   h.onFormat = [this, heading] { fillPageHeading(*this, heading, ++m_page); };
#include "report/Report.h"

namespace report {

// A part of the heading; an empty name leaves the part out.
struct HeadingPart {
    QString name;
    int left = 0, top = 0, width = 0, height = 0;
};

struct HeadingRect {
    int left = 0, top = 0, width = 0, height = 0;
};

struct HeadingRule {
    QString name;   // "" no rule
    int left = 0, top = 0, right = 0;
    double weight = 2;
};

struct PageHeading {
    // The company name, field txt公司名稱 in 標楷體: the text the report is handed (the engine reads
    // no settings of its own).
    HeadingRect company;
    QString companyName;
    double companySize = 18;
    bool companyBold = false;
    Qt::Alignment companyAlign = Qt::AlignHCenter | Qt::AlignTop;
    // The title, a label in 標楷體.
    HeadingPart title;
    QString titleText;
    double titleSize = 16;
    bool titleBold = false;
    Qt::Alignment titleAlign = Qt::AlignHCenter | Qt::AlignTop;
    // The period: caption, the two fields and the sign between them.
    HeadingPart periodCaption;
    QString periodCaptionText;
    HeadingPart periodFrom, periodTilde, periodTo;
    // The print date.
    HeadingPart dateCaption;
    QString dateCaptionText = QStringLiteral("印表日期：");
    HeadingPart date;
    // The page number; `enginePageNumber`: the engine numbers the pages (a page header).
    HeadingPart pageCaption;
    QString pageCaptionText = QStringLiteral("頁　　次：");
    HeadingPart page;
    bool enginePageNumber = false;
    HeadingRule rule;
};

// Adds the heading's parts to `s`.
void addPageHeading(Section& s, const PageHeading& heading);
// A page's texts: the heading's company name, today's date (yy/mm/dd), `page` (unless the engine numbers the
// pages) and, where the heading has a period, its two texts.
void fillPageHeading(Layout& layout, const PageHeading& heading, int page, const QString& periodFrom = {},
                     const QString& periodTo = {});

} // namespace report
