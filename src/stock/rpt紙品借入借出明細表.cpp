/*
 * Builds a printed listing of peer borrowing or lending documents, where the kind decides the
 * title and two captions. The constructor turns the filter into a query and lays out a heading
 * grouped on 單號, one detail line per row and a footer with a line count. The handlers it attaches
 * to heading and detail run later, while the report is being formatted. The heading handler shares
 * m_page with reportStart, which has to run first so that numbering begins at 1.
 */
#include "stock/rpt紙品借入借出明細表.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "report/PageHeading.h"
#include "common/core/globals.h"

namespace {
const QString kListingMing = QStringLiteral("新細明體");
} // namespace

// The constructor reads the result by position, so the branches must keep the same order of texts.
// A direction other than 借入 falls through to the 借出 texts. For example, 借入 with isReturn() true
// gives 紙品借入歸還明細, 借入同業： and 歸還倉別：.
QStringList rpt紙品借入借出明細表::Captions(const PeerKind& kind)
{
    if (kind.direction == QStringLiteral("借入"))
        return kind.isReturn() ? QStringList{QStringLiteral("紙品借入歸還明細"), QStringLiteral("借入同業："), QStringLiteral("歸還倉別：")}
                               : QStringList{QStringLiteral("紙品借入明細表"), QStringLiteral("借入同業："), QStringLiteral("借入倉別：")};
    return kind.isReturn() ? QStringList{QStringLiteral("紙品借出歸還明細"), QStringLiteral("借出同業："), QStringLiteral("歸還倉別：")}
                           : QStringList{QStringLiteral("紙品借出明細表"), QStringLiteral("借出同業："), QStringLiteral("借出倉別：")};
}

rpt紙品借入借出明細表::rpt紙品借入借出明細表(const PeerListingFilter& filter)
    : report::Layout(QStringLiteral("rpt紙品借入借出明細表"), Captions(filter.kind)[0])
{
    const PeerStatement st = PeerListingStatement(filter);
    setQuery(st.sql, st.params);
    const QStringList captions = Captions(filter.kind);
    defaultFont.family = kListingMing;
    defaultFont.size = 11;
    pageHeader().height = 0;
    pageFooter().height = 0;

    // One document per group, its heading again on each of its pages, a new page after it.
    report::Section& h = addGroupHeader(QStringLiteral("單號"));
    // A document longer than one page needs its heading again; the page header has height 0 and
    // cannot supply it.
    h.repeatOnEveryPage = true;
    h.height = 2130;
    // Designated initializers must follow the order in which PageHeading declares its members;
    // members left out keep their defaults.
    const report::PageHeading heading{.company = {90, 0, 10770, 480},
                                      .companyName = login().company.name,
                                      .companyBold = true,
                                      .title = {QStringLiteral("Lbl表名"), 3885, 540, 3180, 420},
                                      .titleText = captions[0],
                                      .dateCaption = {QStringLiteral("Label6"), 8490, 1380, 1260, 280},
                                      .date = {QStringLiteral("txt印表日期"), 9750, 1380, 1110, 280},
                                      .pageCaption = {QStringLiteral("Label14"), 8490, 1080, 1260, 280},
                                      .page = {QStringLiteral("txt頁次"), 9750, 1080, 1110, 280},
                                      .rule = {QStringLiteral("Line1"), 90, 1725, 10860}};
    report::addPageHeading(h, heading);
    h.addLabel(QStringLiteral("Label19"), 90, 1080, 1260, 280, QStringLiteral("單　　號："));
    h.addField(QStringLiteral("txt入庫單號"), 1350, 1080, 2800, 280, QStringLiteral("單號"));
    h.addLabel(QStringLiteral("Lbl同業"), 90, 1380, 1260, 280, captions[1]);
    h.addField(QStringLiteral("Field2"), 1350, 1380, 2900, 280, QStringLiteral("同業名稱"));
    h.addLabel(QStringLiteral("Lbl倉別"), 4305, 1380, 1260, 280, captions[2]);
    h.addField(QStringLiteral("txt倉別"), 5565, 1380, 2800, 280, QStringLiteral("倉別"));
    struct Heading {
        const char* name;
        const char* caption;
        int left, width;
    };
    const Heading headings[] = {{"Label11", "紙      品      代      號", 90, 2760},
                                {"Label15", "紙　       品       　名  　     稱", 2910, 4110},
                                {"Label10", "令", 7065, 555},
                                {"Label17", "張", 7665, 555},
                                {"Label18", "備                      註", 8265, 2595}};
    // The heading's rule is already named Line1, so the five underlines become Line2 to Line6,
    // clear of Line8 in the detail and Line9 in the footer.
    int n = 2;
    for (const Heading& k : headings) {
        report::Control& c = h.addLabel(QString::fromUtf8(k.name), k.left, 1785, k.width, 280, QString::fromUtf8(k.caption));
        c.font.size = 9;
        if (QString::fromUtf8(k.name) == QStringLiteral("Label10") || QString::fromUtf8(k.name) == QStringLiteral("Label17")) c.setAlign(Qt::AlignRight | Qt::AlignTop);
        h.addLine(QStringLiteral("Line%1").arg(n++), k.left, 2115, k.left + k.width, 2115, 1);
    }
    // The heading is captured by value because the local is gone when the handler runs. m_page is
    // not reset between documents: if the first fills pages 1 and 2, the next one starts at 3.
    h.onFormat = [this, heading] { report::fillPageHeading(*this, heading, ++m_page); };

    report::Section& d = detail();
    d.height = 390;
    // Left edges and widths repeat those in the headings table above, so moving a column means
    // changing both places.
    d.addField(QStringLiteral("txt產品代號"), 90, 30, 2760, 330, QStringLiteral("紙品代號"));
    d.addField(QStringLiteral("txt產品名稱"), 2910, 30, 4110, 330, QStringLiteral("紙品名稱"));
    d.addField(QStringLiteral("Txt令"), 7065, 30, 555, 330, QStringLiteral("令")).setAlign(Qt::AlignRight | Qt::AlignTop);
    d.addField(QStringLiteral("Txt張"), 7665, 30, 555, 330, QStringLiteral("張")).setAlign(Qt::AlignRight | Qt::AlignTop);
    d.addField(QStringLiteral("txt備註"), 8265, 30, 2595, 330, QStringLiteral("備註"));
    d.addLine(QStringLiteral("Line8"), 90, 375, 10860, 375, 1);
    d.onFormat = [this] {
        for (const char* name : {"Txt令", "Txt張"}) {
            report::Control& c = control(QString::fromUtf8(name));
            c.text = FormatAmountAuto(VariantText(c.value).trimmed());
        }
    };

    // The number of lines printed so far: it runs on over the documents before this one.
    report::Section& f = groupFooter(1);
    f.height = 510;
    f.newPage = report::NewPage::After;
    f.addLabel(QStringLiteral("Label20"), 90, 60, 1260, 280, QStringLiteral("合　　計："));
    // With documents of 3 and 2 lines, the first footer shows 3 and the second 5.
    f.addField(QStringLiteral("txt筆數"), 1335, 60, 630, 280)
        .setAlign(Qt::AlignRight | Qt::AlignTop)
        .setSummary(report::SummaryFunc::Count, report::SummaryRange::Report, true);
    f.addLabel(QStringLiteral("Label21"), 1965, 60, 360, 280, QStringLiteral("筆"));
    f.addLine(QStringLiteral("Line9"), 90, 450, 10860, 450, 1);
}

void rpt紙品借入借出明細表::reportStart()
{
    pageSetup().setPaper(report::Paper::A4);
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(400, 400, 400, 400);
    // The heading handler increments before it prints, so 0 makes the first page 1, also when the
    // same layout is run again.
    m_page = 0;
}
