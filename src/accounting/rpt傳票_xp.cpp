#include "accounting/rpt傳票_xp.h"
#include "accounting/LedgerFormat.h"
#include "accounting/Look.h"
#include "common/core/Text.h"

namespace {


struct FormMeasures {
    int heading, numberTop, captionTop;    // heading band
    int line, full, lineTop, totalTop, signTop;   // line band
    int bounds[6];
};

const FormMeasures kFirst{2175, 1260, 1755, 445, 1710, 90, 540, 1260, {90, 1350, 4410, 8640, 9720, 10800}};
// The second form's lines start 20 twips down: the first one's texts would touch the heading's rule.
const FormMeasures kSecond{1455, 630, 1080, 300, 1530, 20, 450, 990, {90, 1350, 4410, 8730, 9720, 10800}};

QString field(const db::Row& r, int i) { return i < r.size() ? VariantText(r[i]).trimmed() : QString(); }

// "0991123" -> "99 年 11 月 23 日"; "" stays "".
QString longDate(const QString& d)
{
    if (d.isEmpty()) return {};
    return QStringLiteral("%1 年 %2 月 %3 日").arg(d.left(3).toInt()).arg(d.mid(3, 2), d.right(2));
}

} // namespace

int VoucherLinesPerPage(bool secondForm, bool fullSheet)
{
    return secondForm ? (fullSheet ? 32 : 12) : (fullSheet ? 24 : 7);
}

rpt傳票_xp::rpt傳票_xp(const QString& title, bool dotMatrix, int linesPerPage, bool secondForm)
    : report::Layout(secondForm ? QStringLiteral("rpt傳票1_xp") : QStringLiteral("rpt傳票_xp"), title),
      m_title(title), m_dotMatrix(dotMatrix), m_second(secondForm), m_lines(qMax(1, linesPerPage))
{
    const FormMeasures& m = secondForm ? kSecond : kFirst;
    const int* x = m.bounds;
    const int W = x[5];
    defaultFont.family = kMingFace;
    defaultFont.size = 11;

    report::Section& h = pageHeader();
    h.height = m.heading;
    if (secondForm) {
        h.addField(QStringLiteral("fld公司名稱"), x[0], 60, W - x[0], 480).setFont(kKaiFace, 18, true).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    } else {
        h.addField(QStringLiteral("fld公司名稱"), x[0], 60, W - x[0], 420).setFont(kMingFace, 15, true).setAlign(Qt::AlignHCenter | Qt::AlignTop);
        h.addField(QStringLiteral("lbl抬頭"), x[0], 560, W - x[0], 560).setFont(kKaiFace, 22, true).setAlign(Qt::AlignHCenter | Qt::AlignTop);
        h.addLine(QStringLiteral("lin抬頭1"), 4000, 1120, 6890, 1120, 1);
        h.addLine(QStringLiteral("lin抬頭2"), 4000, 1165, 6890, 1165, 1);
    }
    h.addLabel(QStringLiteral("lbl傳票號碼"), x[0], m.numberTop, 1200, 300, QStringLiteral("傳票號碼："));
    h.addField(QStringLiteral("fld傳票號碼"), x[0] + 1200, m.numberTop, 2400, 300);
    h.addLabel(QStringLiteral("lbl頁次"), W - 1500, m.numberTop, 800, 300, QStringLiteral("頁次："));
    h.addField(QStringLiteral("fld頁次"), W - 700, m.numberTop, 700, 300);
    const int capBottom = m.heading - 15;
    h.addLine(QStringLiteral("lin標題上"), x[0], m.captionTop, W, m.captionTop, 2);
    h.addLine(QStringLiteral("lin標題下"), x[0], capBottom, W, capBottom, 2);
    const QString captions[5] = {QStringLiteral("會 計 科 目"), QStringLiteral("科　　目　　名　　稱"),
                                 QStringLiteral("摘　　　　　　　　　要"), QStringLiteral("借方金額"), QStringLiteral("貸方金額")};
    for (int i = 0; i < 5; ++i)
        h.addLabel(QStringLiteral("lbl欄%1").arg(i + 1), x[i] + 30, m.captionTop + 60, x[i + 1] - x[i] - 60, 300, captions[i])
            .setAlign(Qt::AlignHCenter | Qt::AlignTop);
    for (int i = 0; i < 6; ++i)
        h.addLine(QStringLiteral("lin標題%1").arg(i), x[i], m.captionTop, x[i], capBottom, 1);
    h.onFormat = [this] {
        const db::Row& r = record();
        const QString voucher = field(r, 4);
        m_pageNo = voucher == m_headerVoucher ? m_pageNo + 1 : 1;
        m_headerVoucher = voucher;
        control(QStringLiteral("fld公司名稱")).text =
            m_second ? field(r, 0) + QStringLiteral("－") + m_title : field(r, 0);
        if (!m_second) control(QStringLiteral("lbl抬頭")).text = m_title;
        control(QStringLiteral("fld傳票號碼")).text = voucher;
        control(QStringLiteral("fld頁次")).text = QString::number(m_pageNo);
    };

    report::Section& d = detail();
    d.height = m.line;
    d.canGrow = false;
    const int top = m.lineTop + (secondForm ? 0 : 40);
    d.addField(QStringLiteral("fld會計科目"), x[0] + 45, top, x[1] - x[0] - 60, 280);
    d.addField(QStringLiteral("fld科目名稱"), x[1] + 45, top, x[2] - x[1] - 60, 280);
    d.addField(QStringLiteral("fld摘要"), x[2] + 45, top, x[3] - x[2] - 60, 280);
    // The second form's debit column is the narrower: its amounts print a point smaller.
    const double amountSize = secondForm ? 10 : 11;
    d.addField(QStringLiteral("fld借方金額"), x[3] + 30, top, x[4] - x[3] - 75, 280).setFont(kMingFace, amountSize).setAlign(Qt::AlignRight | Qt::AlignTop);
    d.addField(QStringLiteral("fld貸方金額"), x[4] + 30, top, x[5] - x[4] - 75, 280).setFont(kMingFace, amountSize).setAlign(Qt::AlignRight | Qt::AlignTop);
    d.addLabel(QStringLiteral("lbl接下頁"), x[2] + 45, top, 1500, 280, QStringLiteral("接  下  頁")).visible = false;
    for (int i = 0; i < 6; ++i) d.addLine(QStringLiteral("lin欄%1").arg(i), x[i], 0, x[i], m.line, 1);
    d.addLabel(QStringLiteral("lbl_D"), 0, 0, 0, m.line, {}).visible = false;
    d.addLabel(QStringLiteral("lbl_PF"), 0, 0, 0, m.full, {}).visible = false;
    // Below the line: only under the last line of a page, where the band takes its full height.
    const int totalBottom = m.totalTop + 360;
    d.addLine(QStringLiteral("lin合計上"), x[0], m.line, W, m.line, 2);
    d.addLine(QStringLiteral("lin合計下"), x[0], totalBottom, W, totalBottom, 2);
    for (int i : {0, 2, 3, 4, 5}) d.addLine(QStringLiteral("lin合計%1").arg(i), x[i], m.line, x[i], totalBottom, 1);
    d.addField(QStringLiteral("fld傳票日期"), x[0] + 45, m.totalTop, x[2] - x[0] - 90, 300).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    d.addLabel(QStringLiteral("lbl合計"), x[2] + 45, m.totalTop, x[3] - x[2] - 90, 300, QStringLiteral("合　　　　　　　　　計"))
        .setAlign(Qt::AlignHCenter | Qt::AlignTop);
    d.addField(QStringLiteral("fld借方合計"), x[3] + 30, m.totalTop, x[4] - x[3] - 75, 300).setFont(kMingFace, amountSize).setAlign(Qt::AlignRight | Qt::AlignTop);
    d.addField(QStringLiteral("fld貸方合計"), x[4] + 30, m.totalTop, x[5] - x[4] - 75, 300).setFont(kMingFace, amountSize).setAlign(Qt::AlignRight | Qt::AlignTop);
    const int signs[3] = {x[0] + 200, 4200, 8200};
    const QString signCaptions[3] = {QStringLiteral("主管："), QStringLiteral("審核："), QStringLiteral("製票：")};
    const QString signNames[3] = {QStringLiteral("lbl主管"), QStringLiteral("lbl審核"), QStringLiteral("lbl製票")};
    for (int i = 0; i < 3; ++i) {
        d.addLabel(signNames[i], signs[i], m.signTop, 800, 300, signCaptions[i]);
        d.addLine(signNames[i] + QStringLiteral("線1"), signs[i] + 800, m.signTop + 300, signs[i] + 2400, m.signTop + 300, 1);
        d.addLine(signNames[i] + QStringLiteral("線2"), signs[i] + 800, m.signTop + 345, signs[i] + 2400, m.signTop + 345, 1);
    }

    d.onFormat = [this, &d, m] {
        const int i = recordIndex();
        const db::Row& r = record();
        const bool pageEnd = (i + 1) % m_lines == 0;
        const bool more = i + 1 < rows().size();
        d.height = pageEnd ? m.full : m.line;
        d.newPage = pageEnd && more ? report::NewPage::After : report::NewPage::None;
        QString account = field(r, 6), name = field(r, 7);
        const QString debit = field(r, 9), credit = field(r, 10);
        if (db::jetVal(debit) == 0) {
            // Credit lines stand indented.
            account.prepend(QStringLiteral("　"));
            name.prepend(QStringLiteral("　"));
        }
        control(QStringLiteral("fld會計科目")).text = account;
        control(QStringLiteral("fld科目名稱")).text = name;
        control(QStringLiteral("fld摘要")).text = field(r, 8);
        control(QStringLiteral("fld借方金額")).text = db::jetVal(debit) == 0 ? QString() : FormatAmountAuto(debit);
        control(QStringLiteral("fld貸方金額")).text = db::jetVal(credit) == 0 ? QString() : FormatAmountAuto(credit);
        control(QStringLiteral("fld傳票日期")).text = longDate(field(r, 5));
        const bool goesOn = pageEnd && more && field(rows()[i + 1], 4) == field(r, 4);
        // The voucher's sums as its figures add up.
        const auto total = [&r](int i) { return field(r, i).isEmpty() ? QString() : LedgerAmountText(db::jetVal(field(r, i))); };
        control(QStringLiteral("fld借方合計")).text = goesOn ? QStringLiteral("********") : total(11);
        control(QStringLiteral("fld貸方合計")).text = goesOn ? QStringLiteral("********") : total(12);
    };
}

void rpt傳票_xp::reportStart()
{
    pageSetup().orientation = report::Orientation::Portrait;
    if (m_dotMatrix) pageSetup().setCustomPaper(12240, 7920);
    else pageSetup().setPaper(report::Paper::A4);
    pageSetup().setMargins(700, 400, 200, 0);
    m_headerVoucher.clear();
    m_pageNo = 0;
}
