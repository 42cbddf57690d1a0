#include "accounting/rpt傳票.h"
#include "accounting/LedgerFormat.h"

namespace voucher_layout {

constexpr int kWidth = 10500;
struct Col {
    const char* caption;
    const char* field;
    int left, width;
};
const Col kCols[] = {
    {"會 計 科 目", "fld會計科目", 0, 1800},        {"科　　目　　名　　稱", "fld科目名稱", 1860, 2700},
    {"摘　　　　要", "fld摘要", 4620, 2520},      {"借方金額", "fld借方金額", 7200, 1620},
    {"貸方金額", "fld貸方金額", 8880, 1620},
};

// "0991101" -> "99 年 11 月 01 日".
QString voucherDate(const QString& d)
{
    if (d.isEmpty()) return {};
    return QString::number(d.left(3).toInt()) + QStringLiteral(" 年 ") + d.mid(3, 2) + QStringLiteral(" 月 ") + d.right(2) + QStringLiteral(" 日");
}

} // namespace voucher_layout


rpt傳票::rpt傳票() : rpt傳票(QStringLiteral("rpt傳票"), {2175, 450, 1710, 450, 1260, true}) {}
rpt傳票1::rpt傳票1() : rpt傳票(QStringLiteral("rpt傳票1"), {1545, 330, 1530, 360, 1080, false}) {}

rpt傳票::rpt傳票(const QString& name, const Geometry& g) : Layout(name, QStringLiteral("傳票")), m_g(g) { build(); }

void rpt傳票::reportStart()
{
    m_lines = std::max(1, gVoucherLinesPerPage);
    pageSetup().orientation = report::Orientation::Portrait;
    if (gVoucherPrinterOption) pageSetup().setCustomPaper(12240, 7920);
    pageSetup().setMargins(700, 400, 700, 300);
}

QString rpt傳票::cell(int row, int col) const
{
    const report::Array2D& a = array();
    if (col < 0 || col >= int(a.size()) || row < 0 || row >= int(a[size_t(col)].size())) return {};
    return a[size_t(col)][size_t(row)].toString().trimmed();
}

int rpt傳票::voucherPage(int row) const
{
    int first = row;
    while (first > 0 && cell(first - 1, 4) == cell(row, 4)) --first;
    return (row - first) / m_lines + 1;
}

void rpt傳票::build()
{
    auto& h = pageHeader();
    h.height = m_g.header;
    h.addField(QStringLiteral("fld公司名稱"), 0, 0, voucher_layout::kWidth, 450).setFont(QStringLiteral("標楷體"), 16, true).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    int y = 480;
    if (m_g.titleLabel) {
        h.addField(QStringLiteral("lbl抬頭"), 3000, y, 4500, 450).setFont(QStringLiteral("標楷體"), 16, true).setAlign(Qt::AlignHCenter | Qt::AlignTop);
        y += 630;
    }
    h.addLabel(QStringLiteral("Label1"), 0, y, 1200, 300, QStringLiteral("傳票號碼："));
    h.addField(QStringLiteral("fld傳票號碼"), 1200, y, 2000, 300);
    h.addLabel(QStringLiteral("Label2"), 8400, y, 800, 300, QStringLiteral("頁次："));
    h.addField(QStringLiteral("fld頁次"), 9200, y, 800, 300);
    const int capTop = m_g.header - 420;
    h.addBox(QStringLiteral("Box1"), 0, capTop, voucher_layout::kWidth, 420);
    for (const voucher_layout::Col& c : voucher_layout::kCols) {
        h.addLabel(QString::fromUtf8(c.caption), c.left, capTop + 60, c.width, 300, QString::fromUtf8(c.caption)).setAlign(Qt::AlignHCenter | Qt::AlignTop);
        if (c.left > 0) h.addLine(QString::fromUtf8(c.field) + QStringLiteral("_格"), c.left, capTop, c.left, capTop + 420);
    }
    h.onFormat = [this] { formatHeading(); };

    auto& d = detail();
    d.height = m_g.line;
    const int fieldTop = (m_g.line - 300) / 2;
    for (const voucher_layout::Col& c : voucher_layout::kCols) {
        auto& f = d.addField(QString::fromUtf8(c.field), c.left + 60, fieldTop, c.width - 120, 300);
        if (QString::fromUtf8(c.field).endsWith(QStringLiteral("金額"))) f.setAlign(Qt::AlignRight | Qt::AlignTop);
        if (c.left > 0) d.addLine(QString::fromUtf8(c.field) + QStringLiteral("_格"), c.left, 0, c.left, m_g.line);
    }
    d.addLine(QStringLiteral("Line左"), 0, 0, 0, m_g.line);
    d.addLine(QStringLiteral("Line右"), voucher_layout::kWidth, 0, voucher_layout::kWidth, m_g.line);
    d.addLine(QStringLiteral("Line底"), 0, m_g.line, voucher_layout::kWidth, m_g.line);
    // The totals row and the signature row, printed on a page's last line.
    const int t = m_g.totalsTop, tb = m_g.totalsTop + 540;
    d.addBox(QStringLiteral("Box2"), 0, t, voucher_layout::kWidth, 540);
    d.addField(QStringLiteral("fld傳票日期"), 60, t + 120, 4500, 300).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    d.addLabel(QStringLiteral("Label3"), voucher_layout::kCols[2].left, t + 120, voucher_layout::kCols[2].width, 300, QStringLiteral("合　　　　計")).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    d.addField(QStringLiteral("fld借方合計"), voucher_layout::kCols[3].left + 60, t + 120, voucher_layout::kCols[3].width - 120, 300).setAlign(Qt::AlignRight | Qt::AlignTop);
    d.addField(QStringLiteral("fld貸方合計"), voucher_layout::kCols[4].left + 60, t + 120, voucher_layout::kCols[4].width - 120, 300).setAlign(Qt::AlignRight | Qt::AlignTop);
    for (int i = 2; i < 5; ++i) d.addLine(QStringLiteral("Line合計") + QString::number(i), voucher_layout::kCols[i].left, t, voucher_layout::kCols[i].left, tb);
    const int s = m_g.signatureTop;
    const char* const sign[] = {"主管：", "審核：", "製票："};
    for (int i = 0; i < 3; ++i) {
        const int left = i * 3600;
        d.addLabel(QStringLiteral("Label簽") + QString::number(i), left, s, 800, 300, QString::fromUtf8(sign[i]));
        d.addLine(QStringLiteral("Line簽") + QString::number(i) + QStringLiteral("a"), left + 800, s + 300, left + 2800, s + 300);
        d.addLine(QStringLiteral("Line簽") + QString::number(i) + QStringLiteral("b"), left + 800, s + 345, left + 2800, s + 345);
    }
    d.onFormat = [this] { formatLine(); };
}

void rpt傳票::formatHeading()
{
    const int r = std::max(0, recordIndex());
    if (report::Control* title = pageHeader().find(QStringLiteral("lbl抬頭"))) title->text = gVoucherTitle;
    control(QStringLiteral("fld公司名稱")).text = m_g.titleLabel ? cell(r, 0) : cell(r, 0) + QStringLiteral("－") + gVoucherTitle;
    control(QStringLiteral("fld傳票號碼")).text = cell(r, 4);
    control(QStringLiteral("fld頁次")).text = rows().empty() ? QString() : QString::number(voucherPage(r));
}

void rpt傳票::formatLine()
{
    const int r = recordIndex();
    const bool pageEnd = (r + 1) % m_lines == 0;
    detail().height = pageEnd ? m_g.full : m_g.line;
    detail().newPage = pageEnd ? report::NewPage::After : report::NewPage::None;
    const double debit = db::jetVal(cell(r, 9)), credit = db::jetVal(cell(r, 10));
    const bool debitLine = debit != 0;
    report::Control& code = control(QStringLiteral("fld會計科目"));
    report::Control& name = control(QStringLiteral("fld科目名稱"));
    code.text = cell(r, 6);
    name.text = cell(r, 7);
    code.left = debitLine ? 360 : 540;
    name.left = debitLine ? 1890 : 2160;
    control(QStringLiteral("fld摘要")).text = cell(r, 8);
    control(QStringLiteral("fld借方金額")).text = debitLine ? LedgerAmountText(debit) : QString();
    control(QStringLiteral("fld貸方金額")).text = credit != 0 ? LedgerAmountText(credit) : QString();
    control(QStringLiteral("fld傳票日期")).text = voucher_layout::voucherDate(cell(r, 5));
    const bool continues = pageEnd && r + 1 < rows().size() && cell(r + 1, 4) == cell(r, 4);
    const QString debitTotal = cell(r, 11), creditTotal = cell(r, 12);
    control(QStringLiteral("fld借方合計")).text = continues ? QStringLiteral("********") : (debitTotal.isEmpty() ? QString() : LedgerAmountText(db::jetVal(debitTotal)));
    control(QStringLiteral("fld貸方合計")).text = continues ? QStringLiteral("********") : (creditTotal.isEmpty() ? QString() : LedgerAmountText(db::jetVal(creditTotal)));
}
