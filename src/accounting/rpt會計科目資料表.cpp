/*
 * Lists accounts chosen by up to four prefix conditions and counts them. The constructor takes its
 * query from selection(), which can also be called without building a layout, and then sets up the
 * sections. The page number and the account count grow in the format handlers, so reportStart()
 * has to clear them and the footer has to be formatted after the last account.
 */
#include "accounting/rpt會計科目資料表.h"
#include "common/core/Text.h"
#include "accounting/Look.h"
#include "report/PageHeading.h"
#include "common/core/globals.h"


// Builds the SQL text and its parameters side by side, so every placeholder gets its value in the
// same order. The constant first condition lets each further one start with AND, and with no
// conditions the whole table is listed.
db::Command rpt會計科目資料表::selection(const QString& code, const QString& name, const QString& accountClass, const QString& side)
{
    // Each condition a prefix; one left empty adds none, so an account missing that column is listed.
    db::Command q{QStringLiteral("SELECT * FROM 會計科目資料 WHERE 1 = 1"), {}};
    // Adds one condition that holds if any of the given columns begins with the text. For a class
    // of 1 it appends AND (分類代號 LIKE ? ESCAPE '!' OR 科目分類 LIKE ? ESCAPE '!') and pushes 1% twice.
    // The brackets matter: without them the OR would let rows through past the other conditions.
    const auto begins = [&](const QString& text, const QStringList& columns) {
        if (text.isEmpty()) return;
        QStringList any;
        for (const QString& col : columns) {
            any << col + QStringLiteral(" LIKE ? ESCAPE '!'");
            // The percent sign is added after escaping, so it stays a wildcard while the typed
            // text is meant to match literally. LikeEscaped has to use the same escape mark as the
            // ESCAPE clause.
            q.params.push_back(LikeEscaped(text) + QStringLiteral("%"));
        }
        q.sql += QStringLiteral(" AND (") + any.join(QStringLiteral(" OR ")) + QStringLiteral(")");
    };
    begins(code, {QStringLiteral("會計科目")});
    begins(name, {QStringLiteral("科目名稱")});
    begins(accountClass, {QStringLiteral("分類代號"), QStringLiteral("科目分類")});
    begins(side, {QStringLiteral("借貸")});
    q.sql += QStringLiteral(" ORDER BY 會計科目");
    return q;
}

rpt會計科目資料表::rpt會計科目資料表(const QString& code, const QString& name, const QString& accountClass, const QString& side)
    : report::Layout(QStringLiteral("rpt會計科目資料表"), QStringLiteral("會計科目資料表"))
{
    const db::Command q = selection(code, name, accountClass, side);
    setQuery(q.sql, q.params);
    defaultFont.family = kMingFace;
    defaultFont.size = 11;
    // The right edge shared by the rules, the page number and the mark column.
    const int W = 10710;
    // The page header and footer take no room; the heading comes from the group header, which
    // repeats on every page.
    pageHeader().height = 0;
    pageFooter().height = 0;

    report::Section& h = addGroupHeader();
    h.repeatOnEveryPage = true;
    h.height = 1760;
    // The title above the company.
    const report::PageHeading heading{.company = {0, 500, W, 400},
                                      .companyName = login().company.name,
                                      .companySize = 14,
                                      .title = {QStringLiteral("lbl標題"), 0, 0, W, 460},
                                      .titleText = QStringLiteral("會計科目資料表"),
                                      .titleSize = 18,
                                      .titleBold = true,
                                      .dateCaption = {QStringLiteral("lbl印表日期"), 540, 1000, 1100, 280},
                                      .date = {QStringLiteral("txt印表日期"), 1640, 1000, 1500, 280},
                                      .pageCaption = {QStringLiteral("lbl頁次"), W - 2200, 1000, 1150, 280},
                                      .page = {QStringLiteral("txt頁次"), W - 1050, 1000, 1050, 280},
                                      .rule = {QStringLiteral("lin表頭上"), 540, 1340, W}};
    report::addPageHeading(h, heading);
    h.addLabel(QStringLiteral("lbl會計科目"), 540, 1400, 1700, 280, QStringLiteral("會 計 科 目"));
    h.addLabel(QStringLiteral("lbl科目名稱"), 2340, 1400, 3900, 280, QStringLiteral("科　　目　　名　　稱"));
    h.addLabel(QStringLiteral("lbl科目分類"), 6480, 1400, 2900, 280, QStringLiteral("科　目　分　類"));
    h.addLabel(QStringLiteral("lbl借貸"), 9540, 1400, 1100, 280, QStringLiteral("借／貸"));
    h.addLine(QStringLiteral("lin表頭下"), 540, 1730, W, 1730, 2);
    // The heading is captured by value because the local ends with the constructor, while the
    // handler runs at printing. The page number is raised before use, so the first page is 1.
    h.onFormat = [this, heading] { report::fillPageHeading(*this, heading, ++m_page); };

    report::Section& d = detail();
    d.height = 330;
    d.addField(QStringLiteral("txt會計科目"), 540, 30, 1530, 280, QStringLiteral("會計科目"));
    d.addField(QStringLiteral("txt科目名稱"), 2340, 30, 3870, 280, QStringLiteral("科目名稱"));
    d.addField(QStringLiteral("txt分類代號"), 6570, 30, 540, 280, QStringLiteral("分類代號"));
    d.addField(QStringLiteral("txt科目分類"), 7110, 30, 2160, 280, QStringLiteral("科目分類"));
    d.addField(QStringLiteral("txt借貸"), 9540, 30, 540, 280, QStringLiteral("借貸")).visible = false;
    // Has no source column: the handler below writes its text and moves it.
    d.addField(QStringLiteral("fld借貸"), 9540, 30, 540, 280);
    d.onFormat = [this] {
        report::Control& mark = control(QStringLiteral("fld借貸"));
        // The comparison is exact and untrimmed. Whatever is not 借方, an empty side included, is
        // marked 貸.
        const bool debit = record().text(QStringLiteral("借貸")) == QStringLiteral("借方");
        mark.text = debit ? QStringLiteral("借") : QStringLiteral("貸");
        // The mark's position tells the side as well as its text: 借 stands at the left of the
        // column and 貸 540 further right, where its field ends at 10170 + 540 = 10710, the right
        // edge.
        mark.left = debit ? 9630 : 10170;
        // Counts while formatting, so the total is right only if each account is formatted once.
        ++m_count;
    };

    report::Section& f = groupFooter(1);
    f.height = 460;
    f.addLine(QStringLiteral("lin合計"), 540, 20, W, 20, 2);
    f.addLabel(QStringLiteral("lbl合計"), 540, 100, 1200, 280, QStringLiteral("合　　計："));
    f.addField(QStringLiteral("txt筆數"), 1800, 100, 800, 280).setAlign(Qt::AlignRight | Qt::AlignTop);
    f.addLabel(QStringLiteral("lbl筆"), 2700, 100, 400, 280, QStringLiteral("筆"));
    // Written when the footer is formatted, by which time the accounts above it have been counted.
    f.onFormat = [this] { control(QStringLiteral("txt筆數")).text = QString::number(m_count); };
}

// Both counters go back to 0, or a second run would continue the page numbers and add its accounts
// to the earlier count.
void rpt會計科目資料表::reportStart()
{
    pageSetup().setPaper(report::Paper::A4);
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(300, 400, 200, 1000);
    m_page = 0;
    m_count = 0;
}
