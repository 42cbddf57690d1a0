/*
 * Builds the printed price list of agreements, with one layout serving both kinds of party. The
 * constructor takes the query for the requested selection, binds controls to its columns by name
 * and groups the rows by 流水單號, so that an agreement gets its own heading, lines and count.
 * Handlers set on the sections then rewrite the date and price texts as the sections are
 * formatted. The heading handler also advances the page count that reportStart sets to zero.
 */
#include "pricing/PriceAgreementReport.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "db/Database.h"
#include "report/PageHeading.h"
#include "common/core/globals.h"

rpt價格資料表::rpt價格資料表(const AgreementParty& party, const PrintRequest& request)
    : report::Layout(QStringLiteral("rpt價格資料表"), party.word + QStringLiteral("價格資料表"))
{
    // The SQL and its parameters belong together. Its result must supply the column names that the
    // fields below bind to, 代號 and 簡稱 included, whichever party is printed.
    const AgreementStatement st = AgreementPrintStatement(party, request);
    setQuery(st.sql, st.params);
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 11;
    // The page's own header and footer take no room, because the heading sits in the group header,
    // which repeats when an agreement runs over a page.
    pageHeader().height = 0;
    pageFooter().height = 0;

    report::Section& h = addGroupHeader(QStringLiteral("流水單號"));
    h.repeatOnEveryPage = true;
    h.height = 2130;
    const report::PageHeading heading{.company = {90, 0, 10770, 480},
                                      .companyName = login().company.name,
                                      .companyBold = true,
                                      .title = {QStringLiteral("Lbl表名"), 3885, 540, 3180, 420},
                                      .titleText = party.word + QStringLiteral("價格資料表"),
                                      .dateCaption = {QStringLiteral("Label6"), 8490, 1380, 1260, 280},
                                      .date = {QStringLiteral("txt印表日期"), 9750, 1380, 1110, 280},
                                      .pageCaption = {QStringLiteral("Label14"), 8490, 1080, 1260, 280},
                                      .page = {QStringLiteral("txt頁次"), 9750, 1080, 1110, 280},
                                      .rule = {QStringLiteral("Line1"), 90, 1725, 10860}};
    report::addPageHeading(h, heading);
    h.addLabel(QStringLiteral("Label19"), 90, 1080, 1260, 280, QStringLiteral("流水單號："));
    h.addField(QStringLiteral("txt流水單號"), 1350, 1080, 2000, 280, QStringLiteral("流水單號"));
    h.addLabel(QStringLiteral("Lbl對象"), 90, 1380, 1260, 280, party.word + QStringLiteral("名稱："));
    h.addField(QStringLiteral("txt代號"), 1350, 1380, 1300, 280, QStringLiteral("代號"));
    h.addField(QStringLiteral("txt簡稱"), 2700, 1380, 2200, 280, QStringLiteral("簡稱"));
    h.addLabel(QStringLiteral("Lbl有效日期"), 4950, 1080, 1260, 280, QStringLiteral("有效日期："));
    h.addField(QStringLiteral("txt有效日期1"), 6210, 1080, 900, 280, QStringLiteral("有效日期1"));
    h.addLabel(QStringLiteral("Lbl至"), 7110, 1080, 300, 280, QStringLiteral("～"));
    h.addField(QStringLiteral("txt有效日期2"), 7410, 1080, 900, 280, QStringLiteral("有效日期2"));
    // These lefts and widths are repeated by the detail fields below, so a column has to be moved
    // in both places. Columns stand 100 apart: 紙品代號 ends at 690 + 2700 = 3390 and the name starts
    // at 3490.
    struct Heading {
        const char* name;
        const char* caption;
        int left, width;
        bool right;
    };
    const Heading headings[] = {{"Label10", "序", 90, 500, true},
                                {"Label11", "紙　品　代　號", 690, 2700, false},
                                {"Label15", "紙　　品　　名　　稱", 3490, 4100, false},
                                {"Label16", "單位", 7690, 800, false},
                                {"Label17", "價　　格", 8590, 2200, true}};
    // Line1 is already the heading's rule, so the column underlines become Line2 to Line6.
    int n = 2;
    for (const Heading& k : headings) {
        report::Control& c = h.addLabel(QString::fromUtf8(k.name), k.left, 1785, k.width, 280, QString::fromUtf8(k.caption));
        c.font.size = 9;
        if (k.right) c.setAlign(Qt::AlignRight | Qt::AlignTop);
        h.addLine(QStringLiteral("Line%1").arg(n++), k.left, 2115, k.left + k.width, 2115, 1);
    }
    // The heading is captured by value since the local is gone when the handler runs. Counting
    // before the fill makes the first page 1, and the number runs on from one agreement to the
    // next.
    h.onFormat = [this, heading] {
        report::fillPageHeading(*this, heading, ++m_page);
        for (const char* name : {"txt有效日期1", "txt有效日期2"}) {
            report::Control& date = control(QString::fromUtf8(name));
            date.text = RocDateDisplay(VariantText(date.value).trimmed());
        }
    };

    report::Section& d = detail();
    d.height = 390;
    d.addField(QStringLiteral("txt序"), 90, 30, 500, 330, QStringLiteral("序")).setAlign(Qt::AlignRight | Qt::AlignTop);
    d.addField(QStringLiteral("txt紙品代號"), 690, 30, 2700, 330, QStringLiteral("紙品代號"));
    d.addField(QStringLiteral("txt紙品名稱"), 3490, 30, 4100, 330, QStringLiteral("紙品名稱"));
    d.addField(QStringLiteral("txt單位"), 7690, 30, 800, 330, QStringLiteral("單位"));
    d.addField(QStringLiteral("txt價格"), 8590, 30, 2200, 330, QStringLiteral("價格")).setAlign(Qt::AlignRight | Qt::AlignTop);
    d.onFormat = [this] {
        report::Control& price = control(QStringLiteral("txt價格"));
        const QString text = VariantText(price.value).trimmed();
        // A missing price prints blank instead of 0.000; 1234.5 prints as 1,234.500.
        price.text = text.isEmpty() ? QString() : db::jetFormat(db::jetVal(text), QStringLiteral("#,##0.000"));
    };

    report::Section& f = groupFooter(1);
    f.height = 510;
    // The break after the footer starts the next agreement on a fresh page.
    f.newPage = report::NewPage::After;
    f.addLabel(QStringLiteral("Label20"), 90, 60, 1260, 280, QStringLiteral("合　　計："));
    // Bound to 紙品代號 but summarised with Count, so it prints the number of product lines, not a
    // code.
    f.addField(QStringLiteral("txt筆數"), 1335, 60, 630, 280, QStringLiteral("紙品代號"))
        .setAlign(Qt::AlignRight | Qt::AlignTop)
        .setSummary(report::SummaryFunc::Count);
    f.addLabel(QStringLiteral("Label21"), 1965, 60, 360, 280, QStringLiteral("筆"));
    f.addLine(QStringLiteral("Line9"), 90, 450, 10860, 450, 1);
}

void rpt價格資料表::reportStart()
{
    pageSetup().setPaper(report::Paper::A4);
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(400, 400, 400, 400);
    // Without this reset, a second run of the same object would continue the earlier page numbers.
    m_page = 0;
}
