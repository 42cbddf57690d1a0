/*
 * Prints cash receipts or cash payments, chosen by a flag, for a range of dates or of voucher
 * numbers. The constructor passes the range as given to the query, but works out a readable form
 * of it for the heading. The detail handler shows a voucher's number and date on its first line
 * only, by counting the lines since the number last changed. That count and the remembered number
 * are cleared by reportStart(), and the rows of a voucher have to come one after another.
 */
#include "accounting/rpt現金支出明細表.h"
#include "accounting/Look.h"
#include "accounting/VoucherPrint.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "report/PageHeading.h"
#include "common/core/globals.h"


rpt現金支出明細表::rpt現金支出明細表(bool receipts, bool byDate, const QString& from, const QString& to)
    : report::Layout(receipts ? QStringLiteral("rpt現金收入明細表") : QStringLiteral("rpt現金支出明細表"),
                     receipts ? QStringLiteral("現金收入明細表") : QStringLiteral("現金支出明細表"))
{
    const CashListingQuery q = CashListing(receipts, byDate, from, to);
    setQuery(q.sql, q.params);
    // The heading shows the range as the listing reads it.
    QString shownFrom = from, shownTo = to;
    // Two values of the start are marks, not real bounds. With -8 the heading shows the end value
    // on both sides; with -9 it shows an empty start and a fixed high end. Only these copies
    // change, as the query already has the original values.
    if (from == QLatin1String("-8")) shownFrom = to;
    else if (from == QLatin1String("-9")) {
        shownFrom.clear();
        shownTo = QStringLiteral("zzzzzzzzzzz");
    }
    // Only texts of seven characters are treated as dates, so 1130105 is shown as 113/01/05. The
    // emptied start and the high end of the -9 case do not have that length and stay as they are.
    if (byDate) {
        // Dates through the mask ###/##/##.
        for (QString* s : {&shownFrom, &shownTo})
            if (s->size() == 7) *s = RocDateDisplay(*s);
    }

    defaultFont.size = 10;
    const int W = 10800;
    // Seven edges for six columns: column i runs from cols[i] to cols[i + 1], less a gap of 60.
    // The first is therefore 1300 - 0 - 60 = 1240 wide. Captions, fields and the total use the
    // same edges, so changing one here moves them together.
    const int cols[7] = {0, 1300, 2400, 3400, 5600, 9200, W};
    pageHeader().height = 0;
    pageFooter().height = 0;
    report::Section& h = addGroupHeader();
    h.repeatOnEveryPage = true;
    h.height = 1800;
    const report::PageHeading heading{.company = {0, 0, W, 420},
                                      .companyName = login().company.name,
                                      .companySize = 16,
                                      .companyBold = true,
                                      .title = {QStringLiteral("lbl標題"), 0, 460, W, 420},
                                      .titleText = title,
                                      .periodCaption = {QStringLiteral("lbl起迄"), 0, 960, 1200, 280},
                                      .periodCaptionText = byDate ? QStringLiteral("日期起迄：") : QStringLiteral("單號起迄："),
                                      .periodFrom = {QStringLiteral("txt代號1"), 1200, 960, 1500, 280},
                                      .periodTilde = {QStringLiteral("lbl至"), 2700, 960, 300, 280},
                                      .periodTo = {QStringLiteral("txt代號2"), 3000, 960, 1700, 280},
                                      .dateCaption = {QStringLiteral("lbl列表日期"), W - 2400, 1240, 1400, 280},
                                      .date = {QStringLiteral("txt列表日期"), W - 1000, 1240, 1000, 280},
                                      .pageCaption = {QStringLiteral("lbl頁次"), W - 2400, 960, 1400, 280},
                                      .pageCaptionText = QStringLiteral("頁       次："),
                                      .page = {QStringLiteral("txt頁次"), W - 1000, 960, 1000, 280},
                                      .rule = {QStringLiteral("lin表頭上"), 0, 1500, W}};
    report::addPageHeading(h, heading);
    // The control exists only once the heading has been added, so this has to come after it.
    h.control(QStringLiteral("txt頁次")).setAlign(Qt::AlignRight | Qt::AlignTop);
    const QString captions[6] = {QStringLiteral("傳票單號"), QStringLiteral("日    期"), QStringLiteral("代　號"),
                                 QStringLiteral("科　　　　　目"), QStringLiteral("說　　　　　明"), QStringLiteral("金    額")};
    for (int i = 0; i < 6; ++i) {
        auto& cap = h.addLabel(QStringLiteral("lbl欄%1").arg(i + 1), cols[i], 1530, cols[i + 1] - cols[i] - 60, 260, captions[i]);
        if (i == 5) cap.setAlign(Qt::AlignRight | Qt::AlignTop);
    }
    h.addLine(QStringLiteral("lin表頭下"), 0, 1790, W, 1790, 2);
    // The heading and both range texts are copied into the handler, because the constructor's
    // locals are gone when pages are printed.
    h.onFormat = [this, heading, shownFrom, shownTo] { report::fillPageHeading(*this, heading, ++m_page, shownFrom, shownTo); };

    report::Section& d = detail();
    d.height = 300;
    d.addField(QStringLiteral("txt傳票單號"), cols[0], 20, cols[1] - cols[0] - 60, 260, QStringLiteral("傳票單號"));
    // No source column: the handler writes the date in its display form.
    d.addField(QStringLiteral("txt異動日期"), cols[1], 20, cols[2] - cols[1] - 60, 260);
    d.addField(QStringLiteral("txt會計科目"), cols[2], 20, cols[3] - cols[2] - 60, 260, QStringLiteral("會計科目"));
    d.addField(QStringLiteral("txt科目名稱"), cols[3], 20, cols[4] - cols[3] - 60, 260, QStringLiteral("科目名稱"));
    d.addField(QStringLiteral("txt說明"), cols[4], 20, cols[5] - cols[4] - 60, 260, QStringLiteral("說明"));
    // Takes the full width up to the right edge without the gap, as no column follows. The total
    // in the footer has the same place and width, so the figures line up.
    d.addField(QStringLiteral("txt金額"), cols[5], 20, cols[6] - cols[5], 260, QStringLiteral("金額"))
        .setFormat(QStringLiteral("#,##0"))
        .setAlign(Qt::AlignRight | Qt::AlignTop);
    d.onFormat = [this] {
        const db::Row& r = record();
        const QString number = r.text(QStringLiteral("傳票單號")).trimmed();
        // Gives the line's position within its voucher: numbers A, A, B yield 1, 2, 1. The test
        // for a count above 0 covers the first record, whose number may be blank and so equal the
        // cleared text; it still gets 1.
        m_inVoucher = number == m_previous && m_inVoucher > 0 ? m_inVoucher + 1 : 1;
        m_previous = number;
        const bool first = m_inVoucher == 1;
        // Set for each line in both directions, because the same controls are used again for the
        // next record.
        control(QStringLiteral("txt傳票單號")).visible = first;
        control(QStringLiteral("txt異動日期")).visible = first;
        control(QStringLiteral("txt異動日期")).text = RocDateDisplay(r.text(QStringLiteral("異動日期")).trimmed());
    };

    report::Section& f = groupFooter(1);
    f.height = 460;
    f.addLine(QStringLiteral("lin合計"), 0, 20, W, 20, 2);
    f.addLabel(QStringLiteral("lbl合計"), 0, 100, 1200, 280, QStringLiteral("合　　計："));
    f.addField(QStringLiteral("txt筆數"), 1200, 100, 800, 280).setSummary(report::SummaryFunc::Count).setAlign(Qt::AlignRight | Qt::AlignTop);
    f.addLabel(QStringLiteral("lbl筆"), 2100, 100, 400, 280, QStringLiteral("筆"));
    f.addField(QStringLiteral("txt金額合計"), cols[5], 100, cols[6] - cols[5], 280, QStringLiteral("金額"))
        .setSummary(report::SummaryFunc::Sum)
        .setFormat(QStringLiteral("#,##0"))
        .setAlign(Qt::AlignRight | Qt::AlignTop);
}

// A new run must begin with a count of 0 and no remembered number; otherwise a first voucher equal
// to the last one printed would appear without its number and date.
void rpt現金支出明細表::reportStart()
{
    pageSetup().setPaper(report::Paper::A4);
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(560, 720, 560, 720);
    m_page = 0;
    m_inVoucher = 0;
    m_previous.clear();
}
