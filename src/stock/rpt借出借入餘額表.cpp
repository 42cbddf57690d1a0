/*
 * Lays out a report with two nested groups, peer (group 1) and product (group 2), over the rows of
 * one statement. The constructor sets the query, builds the sections from a shared column table
 * and attaches callbacks that rewrite control texts as each section is formatted. m_peer and
 * m_page carry the page count from one peer heading to the next, and reportStart clears them
 * before a run.
 */
#include "stock/rpt借出借入餘額表.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "master/StockPosting.h"
#include "stock/PeerLending.h"
#include "report/PageHeading.h"
#include "common/core/globals.h"

namespace {
const QString kBalanceMing = QStringLiteral("新細明體");

// One printed column. The field name also forms the control names, lbl plus field for the caption
// and txt plus field for the value. In the table each column starts 45 after the right edge of the
// one before, as 90 + 1890 + 45 = 2025, and the last ends at 10035 + 855 = 10890, where the rules
// end; widening one column means moving those after it.
struct BalanceColumn {
    const char* field;
    const char* caption;
    int left, width;
};
// 紙品代號 .. 基重 head a product; 種類 .. 令數 are the lines.
const BalanceColumn kBalanceColumns[] = {
    {"紙品代號", "紙  品  代  號", 90, 1890}, {"紙品名稱", "紙　品　名　稱", 2025, 2340}, {"長", "長", 4410, 540},
    {"寬", "寬", 4995, 540},                  {"基重", "基重", 5580, 630},                 {"種類", "種　類", 6255, 900},
    {"單號", "單　　號", 7200, 1080},         {"日期", "日　期", 8325, 900},               {"倉別", "倉  別", 9270, 720},
    {"令數", "令數", 10035, 855}};
} // namespace

rpt借出借入餘額表::rpt借出借入餘額表(const PeerBalanceFilter& f)
    : report::Layout(QStringLiteral("rpt借出借入餘額表"), QStringLiteral("借出借入餘額表"))
{
    const PeerStatement st = PeerBalanceStatement(f);
    setQuery(st.sql, st.params);
    defaultFont.family = kBalanceMing;
    defaultFont.size = 10;
    // The page sections take no room, because the heading is printed by the peer's group header,
    // which repeats on every page.
    pageHeader().height = 0;
    pageFooter().height = 0;

    report::Section& h = addGroupHeader(QStringLiteral("同業代號"));
    h.repeatOnEveryPage = true;
    h.height = 2175;
    const report::PageHeading heading{.company = {90, 0, 10800, 520},
                                      .companyName = login().company.name,
                                      .companySize = 20,
                                      .companyBold = true,
                                      .title = {QStringLiteral("lbl表名"), 90, 560, 10800, 440},
                                      .titleText = QStringLiteral("借出借入餘額表"),
                                      .titleSize = 18,
                                      .dateCaption = {QStringLiteral("lbl印表日期"), 8700, 1420, 1100, 260},
                                      .date = {QStringLiteral("txt印表日期"), 9800, 1420, 1090, 260},
                                      .pageCaption = {QStringLiteral("lbl頁次"), 8700, 1080, 1100, 260},
                                      .page = {QStringLiteral("txt頁次"), 9800, 1080, 1090, 260},
                                      .rule = {QStringLiteral("lin表頭"), 90, 1760, 10890}};
    report::addPageHeading(h, heading);
    h.addLabel(QStringLiteral("lbl同業"), 90, 1080, 1100, 300, QStringLiteral("同業名稱：")).setFont(kBalanceMing, 12);
    h.addField(QStringLiteral("txt同業"), 1190, 1080, 5000, 300).setFont(kBalanceMing, 12);
    h.addLabel(QStringLiteral("lbl日期起迄"), 90, 1420, 1100, 260, QStringLiteral("日期起迄："));
    // The range is the same for the whole run, so its text is set once here and not in a callback.
    h.addField(QStringLiteral("txt日期起迄"), 1190, 1420, 3000, 260).text =
        RocDateDisplay(f.dateFrom) + QStringLiteral("～") + RocDateDisplay(f.dateTo);
    for (const BalanceColumn& k : kBalanceColumns) {
        report::Control& c = h.addLabel(QStringLiteral("lbl") + QString::fromUtf8(k.field), k.left, 1840, k.width, 260, QString::fromUtf8(k.caption));
        c.font.underline = true;
        if (QString::fromUtf8(k.field) == QStringLiteral("令數")) c.setAlign(Qt::AlignRight | Qt::AlignTop);
    }
    // heading is captured by value, since the callback runs after the constructor's local is gone.
    h.onFormat = [this, heading] {
        // Every peer's pages count from 1.
        const QString peer = record().text(QStringLiteral("同業代號")).trimmed();
        // The header is formatted again on each page, so an unchanged peer means a continuation
        // page: headings for peers A, A, B give 1, 2, 1. A blank first code equals the cleared
        // m_peer and still gets 0 + 1 = 1.
        m_page = peer == m_peer ? m_page + 1 : 1;
        m_peer = peer;
        report::fillPageHeading(*this, heading, m_page);
        control(QStringLiteral("txt同業")).text = peer + QStringLiteral(" ") + record().text(QStringLiteral("同業名稱")).trimmed();
    };

    report::Section& product = addGroupHeader(QStringLiteral("紙品代號"));
    product.height = 360;
    product.keepTogether = true;   // above its first row, never alone at a page's foot
    // Table entries 0 to 4 belong to the product and 5 to 9 to the detail line. A column added or
    // moved in the table needs these bounds and the alignment tests on i changed with it.
    for (int i = 0; i < 5; ++i) {
        const BalanceColumn& k = kBalanceColumns[i];
        report::Control& c = product.addField(QStringLiteral("txt") + QString::fromUtf8(k.field), k.left, 40, k.width, 280, QString::fromUtf8(k.field));
        if (i >= 2) c.setAlign(Qt::AlignRight | Qt::AlignTop);
    }

    report::Section& d = detail();
    d.height = 360;
    for (int i = 5; i < 10; ++i) {
        const BalanceColumn& k = kBalanceColumns[i];
        report::Control& c = d.addField(QStringLiteral("txt") + QString::fromUtf8(k.field), k.left, 40, k.width, 280, QString::fromUtf8(k.field));
        if (i == 9) c.setAlign(Qt::AlignRight | Qt::AlignTop);
    }
    d.onFormat = [this] {
        report::Control& kind = control(QStringLiteral("txt種類"));
        // Drops the first two characters of the kind, so a five-character text keeps its last
        // three and one of two or fewer prints empty.
        kind.text = kind.text.mid(2);
        report::Control& date = control(QStringLiteral("txt日期"));
        date.text = RocDateDisplay(date.text);
        report::Control& reams = control(QStringLiteral("txt令數"));
        // Formatted from the control's value, the figure as read, and not from its text.
        reams.text = FormatAmountAuto(NumberToText(db::jetVal(reams.value)));
    };

    // Group footers are addressed by the order in which the group headers were added: 2 closes a
    // product, 1 a peer.
    report::Section& productEnd = groupFooter(2);
    productEnd.height = 15;
    productEnd.addLine(QStringLiteral("lin紙品"), 90, 0, 10890, 0, 1);

    // Per peer: the net sum of its lines' 令數, and the lines with a product from the listing's start.
    report::Section& peerEnd = groupFooter(1);
    peerEnd.height = 495;
    // The break after the total puts the next peer on a fresh page, which its page count relies
    // on.
    peerEnd.newPage = report::NewPage::After;
    peerEnd.addLine(QStringLiteral("lin合計上"), 90, 0, 10890, 0, 1);
    peerEnd.addLabel(QStringLiteral("lbl合計"), 90, 100, 1100, 280, QStringLiteral("合　　計："));
    peerEnd.addField(QStringLiteral("txt件數"), 1190, 100, 700, 280, QStringLiteral("紙品代號"))
        .setAlign(Qt::AlignRight | Qt::AlignTop)
        .setSummary(report::SummaryFunc::Count, report::SummaryRange::Report, true);
    peerEnd.addLabel(QStringLiteral("lbl件"), 1940, 100, 400, 280, QStringLiteral("件"));
    peerEnd.addField(QStringLiteral("txt合計令數"), 8325, 100, 2565, 280, QStringLiteral("令數"))
        .setAlign(Qt::AlignRight | Qt::AlignTop)
        .setSummary(report::SummaryFunc::Sum);
    peerEnd.addLine(QStringLiteral("lin合計下"), 90, 450, 10890, 450, 1);
    peerEnd.onFormat = [this] {
        report::Control& sum = control(QStringLiteral("txt合計令數"));
        // Rounding is applied to the finished sum and not to the single lines, so rounding
        // differences do not add up.
        sum.text = NumberToText(RoundStock(db::jetVal(sum.value)));
    };
}

// Resets the page count along with the page setup. If a run ended on page 3 of a peer and the next
// began with the same peer, a kept m_peer would make its first page 4.
void rpt借出借入餘額表::reportStart()
{
    pageSetup().setPaper(report::Paper::A4);
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(500, 400, 200, 500);
    m_peer.clear();
    m_page = 0;
}
