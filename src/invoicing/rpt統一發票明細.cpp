/*
 * Prints an official register form with 25 invoice lines to a sheet and a block of totals under
 * the 25th. Each line is sorted into blank, void or one of three tax kinds, printed accordingly
 * and added to m_sheet, which the page header clears for the next sheet. The second totals row
 * does not come from the printed lines: it shows the usage figures handed to the constructor, one
 * entry for each 250 rows. Row positions alone decide sheets and ranges, so the rows must arrive
 * in register order and without gaps.
 */
#include "invoicing/rpt統一發票明細.h"
#include "common/core/RocDate.h"
#include <QDate>

namespace {

// The order is a contract with the register's array and with formatLine, which reads fields by
// position: 0 is the number, 3 the void mark, 4 the tax kind, 5 to 7 the amounts and 8 the date.
const QStringList kColumns{QStringLiteral("發票號碼"), QStringLiteral("發票月份"), QStringLiteral("統一編號"), QStringLiteral("作廢"),
                           QStringLiteral("課稅別"),   QStringLiteral("稅額"),     QStringLiteral("合計"),     QStringLiteral("總計"),
                           QStringLiteral("建檔日期")};
const QString kAmount = QStringLiteral("###,###,###,##0");
// A full sheet takes a header of 3240, 24 lines of 360 and one tall line of 3240, together 15120.
// An A4 page is about 16838 twips high, so this fits with the margins set in reportStart. Raising
// either height needs that sum checked again.
constexpr int kLine = 360, kTallLine = 3240;

// The ten figures of a totals row: suffix _本表 or _本月.
const char* const kFigureFields[10] = {"應稅", "零稅率", "免稅", "作廢", "空白", "發票總金額", "銷售額", "稅額", "零稅率銷售額", "免稅銷售額"};
// Left and width of each figure's column.
const int kFigureX[10][2] = {{2970, 630}, {3600, 450}, {4050, 450}, {4500, 450}, {4950, 450},
                             {5400, 1080}, {6570, 1080}, {7740, 810}, {8640, 990}, {9720, 990}};

// Writes one totals row into the ten fields whose names end in the suffix. The first five are
// counts without decimals, the others amounts.
void setFigures(report::Layout& l, const QString& suffix, const RangeUsage& u)
{
    const double counts[5] = {u.taxableCount, u.zeroRatedCount, u.exemptCount, u.voidCount, u.blankCount};
    // These follow the last five entries of kFigureFields, so index 5 there is index 0 here. A
    // change of order in one list must be made in the other as well.
    const double sums[5] = {u.taxableTotal, u.taxableNet, u.taxableTax, u.zeroRatedNet, u.exemptNet};
    for (int i = 0; i < 10; ++i)
        l.control(QStringLiteral("fld") + QString::fromUtf8(kFigureFields[i]) + suffix).text =
            i < 5 ? QString::number(counts[i], 'f', 0) : db::jetFormat(sums[i - 5], kAmount);
}

// A label written top to bottom.
report::Control& vertical(report::Section& s, const QString& name, int x, int y, int w, int h, const QString& text)
{
    report::Control& c = s.addLabel(name, x, y, w, h, text).setAlign(Qt::AlignHCenter | Qt::AlignVCenter);
    c.vertical = true;
    return c;
}

} // namespace

// Takes over the company and the range figures and draws the whole form. The summary block is part
// of the detail band, not of a footer, so that it can follow directly on the 25th line.
rpt統一發票明細::rpt統一發票明細(RegisterCompany company, std::vector<RangeUsage> ranges)
    : report::Layout(QStringLiteral("rpt統一發票明細"), QStringLiteral("統一發票明細")), m_company(std::move(company)),
      m_ranges(std::move(ranges))
{
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 10;
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignVCenter;

    report::Section& h = pageHeader();
    h.height = 3240;
    h.addLabel(QStringLiteral("lbl標題"), 2520, 0, 5850, 450, QStringLiteral("營業人使用收銀機專用統一發票明細表"))
        .setFont(QStringLiteral("標楷體"), 16)
        .setAlign(centre);
    h.addLabel(QStringLiteral("lbl中華民國"), 3870, 540, 1200, 300, QStringLiteral("中  華  民  國"));
    h.addField(QStringLiteral("fld年"), 5130, 540, 450, 300).setAlign(centre);
    h.addLabel(QStringLiteral("lbl年"), 5580, 540, 270, 300, QStringLiteral("年"));
    h.addField(QStringLiteral("fld月份"), 5850, 540, 630, 300).setAlign(centre);
    h.addLabel(QStringLiteral("lbl月份"), 6480, 540, 500, 300, QStringLiteral("月份"));
    h.addBox(QStringLiteral("box公司"), 90, 990, 4590, 1080);
    h.addLine(QStringLiteral("lin公司1"), 90, 1350, 4680, 1350);
    h.addLine(QStringLiteral("lin公司2"), 90, 1710, 4680, 1710);
    h.addLine(QStringLiteral("lin公司欄"), 1440, 990, 1440, 2070);
    const char* companyRows[3][2] = {{"統 一 編 號", "fld統一編號"}, {"營業人名稱", "fld營業人名稱"}, {"稅 籍 編 號", "fld稅籍編號"}};
    // The three rows lie 360 apart, with their texts at 1050, 1410 and 1770, between the rules
    // drawn above.
    for (int i = 0; i < 3; ++i) {
        h.addLabel(QStringLiteral("lbl公司%1").arg(i), 90, 1050 + 360 * i, 1350, 270, QString::fromUtf8(companyRows[i][0])).setAlign(centre);
        h.addField(QString::fromUtf8(companyRows[i][1]), 1530, 1050 + 360 * i, 3150, 270);
    }
    h.addLabel(QStringLiteral("lbl印表日期"), 8640, 1710, 900, 270, QStringLiteral("印表日期:"));
    h.addField(QStringLiteral("fld印表日期"), 9540, 1710, 1260, 270);
    h.addBox(QStringLiteral("box間隔"), 90, 2070, 10710, 90);
    h.addBox(QStringLiteral("box欄名"), 90, 2160, 10710, 1080);
    // The x position is part of the name, which keeps the names of the lines in the loop distinct.
    for (int x : {1800, 3600, 5580, 7200, 8910}) h.addLine(QStringLiteral("lin欄%1").arg(x), x, 2160, x, 3240);
    h.addLine(QStringLiteral("lin課稅別"), 5580, 2430, 7200, 2430);
    h.addLine(QStringLiteral("lin課稅別1"), 6120, 2430, 6120, 3240);
    h.addLine(QStringLiteral("lin課稅別2"), 6660, 2430, 6660, 3240);
    h.addLabel(QStringLiteral("lbl發票號碼"), 90, 2160, 1710, 1080, QStringLiteral("發票號碼")).setAlign(centre);
    h.addLabel(QStringLiteral("lbl買受人"), 1800, 2250, 1800, 270, QStringLiteral("買       受       人")).setAlign(centre);
    h.addLabel(QStringLiteral("lbl買受人2"), 1800, 2560, 1800, 270, QStringLiteral("統   一   編   號")).setAlign(centre);
    h.addLabel(QStringLiteral("lbl買受人3"), 1800, 2870, 1800, 270, QStringLiteral("(二聯式免填)")).setAlign(centre);
    h.addLabel(QStringLiteral("lbl銷售額"), 3600, 2160, 1980, 1080, QStringLiteral("銷        售        額")).setAlign(centre);
    h.addLabel(QStringLiteral("lbl課稅別"), 5580, 2160, 1620, 270, QStringLiteral("課       稅       別")).setAlign(centre);
    vertical(h, QStringLiteral("lbl應稅"), 5580, 2430, 540, 810, QStringLiteral("應稅"));
    vertical(h, QStringLiteral("lbl零稅率"), 6120, 2430, 540, 810, QStringLiteral("零稅率"));
    vertical(h, QStringLiteral("lbl免稅"), 6660, 2430, 540, 810, QStringLiteral("免稅"));
    h.addLabel(QStringLiteral("lbl稅額"), 7200, 2160, 1710, 1080, QStringLiteral("稅                 額")).setAlign(centre);
    h.addLabel(QStringLiteral("lbl備註"), 8910, 2160, 1890, 1080, QStringLiteral("備                註")).setAlign(centre);
    // Runs before the lines of a sheet. Clearing the sheet figures here is what makes the first
    // totals row cover a single sheet; done later, it would lose lines already counted.
    h.onFormat = [this] {
        m_sheet = {};
        // Every row of the register is of the one period.
        const QString period = array().size() > 1 && !array()[1].empty() ? array()[1].front().toString().trimmed() : QString();
        // The first three characters of the period are the ROC year, and going through a number
        // drops a leading zero, so 099 prints as 99. The months follow: 1120304 gives 112 and
        // 03-04. With no rows the period is empty and the year prints as 0.
        control(QStringLiteral("fld年")).text = QString::number(period.left(3).toInt());
        control(QStringLiteral("fld月份")).text = period.mid(3, 2) + QLatin1Char('-') + period.right(2);
        control(QStringLiteral("fld統一編號")).text = m_company.taxId;
        control(QStringLiteral("fld營業人名稱")).text = m_company.name;
        control(QStringLiteral("fld稅籍編號")).text = m_company.taxRegistration;
        const QDate d = RocToday();
        // The ROC year is the western year less 1911, so 2024 prints as 113.
        control(QStringLiteral("fld印表日期")).text = QStringLiteral("%1年%2月%3日").arg(d.year() - 1911).arg(d.month()).arg(d.day());
    };

    report::Section& d = detail();
    d.height = kLine;
    // The height set for each line has to stay exact, because it alone decides whether the summary
    // block below has room.
    d.canGrow = false;
    d.addLine(QStringLiteral("lin明細"), 90, 0, 10800, 0);
    // These x positions repeat the column edges of the heading, so the rules run on from it
    // without a break.
    for (int x : {90, 1800, 3600, 5580, 6120, 6660, 7200, 8910, 10800}) d.addLine(QStringLiteral("lin明細%1").arg(x), x, 0, x, kLine);
    d.addField(QStringLiteral("fld發票號碼"), 270, 90, 1350, 270);
    d.addField(QStringLiteral("fld買受人"), 1890, 90, 1620, 270).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    d.addField(QStringLiteral("fld銷售額"), 3780, 90, 1620, 270).setAlign(Qt::AlignRight | Qt::AlignTop);
    for (const auto& [name, x] : {std::pair{"fld應稅", 5670}, {"fld零稅率", 6210}, {"fld免稅", 6750}})
        d.addField(QString::fromUtf8(name), x, 90, 360, 270).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    d.addField(QStringLiteral("fld稅額"), 7380, 90, 1350, 270).setAlign(Qt::AlignRight | Qt::AlignTop);
    d.addField(QStringLiteral("fld備註"), 9270, 90, 1350, 270).setAlign(Qt::AlignHCenter | Qt::AlignTop);

    // The summary block of the 25th line.
    d.addBox(QStringLiteral("box合計"), 90, 360, 10710, 2430);
    // The block begins at 360, exactly where an ordinary line ends. Its controls belong to each
    // line, but just the tall band reaches down to them.
    for (int x : {360, 2430, 2970, 5400, 8640, 9720}) d.addLine(QStringLiteral("lin合計欄%1").arg(x), x, 360, x, 2790);
    for (int x : {3600, 4050, 4500, 4950, 6570, 7740}) d.addLine(QStringLiteral("lin合計分欄%1").arg(x), x, 900, x, 2790);
    for (int y : {1710, 2250}) d.addLine(QStringLiteral("lin合計列%1").arg(y), 2430, y, 10800, y);
    d.addLine(QStringLiteral("lin區分"), 2430, 360, 2970, 1710);
    vertical(d, QStringLiteral("lbl申報單位"), 90, 360, 270, 2430, QStringLiteral("申報單位"));
    d.addLabel(QStringLiteral("lbl專用章"), 360, 2250, 2070, 270, QStringLiteral("(請蓋統一發票專用章)")).setAlign(centre);
    d.addLabel(QStringLiteral("lbl申報日期"), 360, 2520, 2070, 270, QStringLiteral("申報日期:   年   月   日")).setAlign(centre);
    d.addLabel(QStringLiteral("lbl區分"), 2520, 450, 400, 500, QStringLiteral("區\n分")).setGrow(true);
    d.addLabel(QStringLiteral("lbl項目"), 2470, 1150, 400, 500, QStringLiteral("項\n目")).setGrow(true);
    d.addLabel(QStringLiteral("lbl本表合計"), 2430, 1750, 540, 480, QStringLiteral("本表\n合計")).setGrow(true).setAlign(centre);
    d.addLabel(QStringLiteral("lbl本月總計"), 2430, 2290, 540, 480, QStringLiteral("本月\n總計")).setGrow(true).setAlign(centre);
    d.addLabel(QStringLiteral("lbl發票使用情形"), 2970, 400, 2430, 230, QStringLiteral("發  票  使  用  情  形")).setAlign(centre);
    d.addLabel(QStringLiteral("lbl使用分數"), 2970, 650, 1530, 230, QStringLiteral("使 用 分 數")).setAlign(centre);
    const char* usage[5] = {"應稅", "零稅率", "免稅", "作廢", "空白"};
    // The captions take their left edge from the same table as the figures, so both stay in one
    // column. The first column is 630 wide, the other four 450.
    for (int i = 0; i < 5; ++i)
        vertical(d, QStringLiteral("lbl使用") + QString::fromUtf8(usage[i]), kFigureX[i][0], 900, i == 0 ? 630 : 450, 810,
                 QString::fromUtf8(usage[i]));
    d.addLabel(QStringLiteral("lbl銷售額及稅額計算"), 5400, 400, 3240, 230, QStringLiteral("銷  售  額  及  稅  額  計  算")).setAlign(centre);
    d.addLabel(QStringLiteral("lbl應稅計算"), 5400, 650, 3240, 230, QStringLiteral("應                    稅")).setAlign(centre);
    // Over the column of the sales to businesses, whose rules begin above it.
    d.addLabel(QStringLiteral("lbl售與營業人"), 6570, 920, 1170, 230, QStringLiteral("售與營業人")).setAlign(centre);
    const char* money[3][2] = {{"發票總金額", "(1)"}, {"銷售額", "(2)=(1)100/105"}, {"稅額", "(3)=(2)5%"}};
    const int moneyX[3][2] = {{5400, 1170}, {6570, 1170}, {7740, 900}};
    for (int i = 0; i < 3; ++i) {
        d.addLabel(QStringLiteral("lbl計算%1").arg(i), moneyX[i][0], 1200, moneyX[i][1], 230, QString::fromUtf8(money[i][0])).setAlign(centre);
        d.addLabel(QStringLiteral("lbl公式%1").arg(i), moneyX[i][0], 1450, moneyX[i][1], 230, QString::fromUtf8(money[i][1]))
            .setAlign(centre)
            .font.size = 9;
    }
    d.addLabel(QStringLiteral("lbl零稅率銷售額"), 8640, 900, 1080, 500, QStringLiteral("零稅率\n銷售額")).setGrow(true).setAlign(centre);
    d.addLabel(QStringLiteral("lbl免稅銷售額"), 9720, 900, 1080, 500, QStringLiteral("免    稅\n銷售額")).setGrow(true).setAlign(centre);
    // Creates the two rows of figures: the sheet's at 1980 and the range's at 2520. The names are
    // built just as in setFigures, for example fld應稅_本表, and must stay the same in both places.
    for (const char* suffix : {"_本表", "_本月"})
        for (int i = 0; i < 10; ++i)
            d.addField(QStringLiteral("fld") + QString::fromUtf8(kFigureFields[i]) + QString::fromUtf8(suffix), kFigureX[i][0],
                       QString::fromUtf8(suffix) == QStringLiteral("_本表") ? 1980 : 2520, kFigureX[i][1], 270)
                .setAlign(Qt::AlignRight | Qt::AlignTop);
    d.addLabel(QStringLiteral("lbl籍徵機關"), 450, 2880, 1710, 270, QStringLiteral("籍徵機關編號頁次:"));
    d.addBox(QStringLiteral("box籍徵1"), 2250, 2850, 450, 330);
    d.addBox(QStringLiteral("box籍徵2"), 2700, 2850, 450, 330);
    d.addLabel(QStringLiteral("lbl本表為本期"), 3756, 2880, 1500, 270, QStringLiteral("本表為本期(月)"));
    d.addLabel(QStringLiteral("lbl聯式"), 5670, 2880, 270, 270, QStringLiteral("3"));
    d.addLabel(QStringLiteral("lbl明細表共"), 5940, 2880, 1700, 270, QStringLiteral("聯式發票明細表共"));
    // The fixed 10 agrees with the arithmetic in formatLine: a range of 250 rows at 25 to a sheet
    // fills ten sheets.
    d.addLabel(QStringLiteral("lbl張數"), 7650, 2880, 400, 270, QStringLiteral("10"));
    d.addLabel(QStringLiteral("lbl張之第"), 8370, 2880, 700, 270, QStringLiteral("張之第"));
    d.addField(QStringLiteral("fld頁數"), 9090, 2880, 630, 270).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    d.addLabel(QStringLiteral("lbl張"), 9720, 2880, 300, 270, QStringLiteral("張"));
    d.onFormat = [this] { formatLine(); };
}

// Ignores the column names a caller passes and puts the fixed list in their place, so the fields
// keep the positions the formatting relies on.
void rpt統一發票明細::取得欲列印陣列資料(const report::Array2D& data, const QStringList&)
{
    report::Layout::取得欲列印陣列資料(data, kColumns);
}

// Clears the sheet figures and sets the page for a new run; with the widest rule at 10800 and 500
// on either side, 11800 of A4's roughly 11906 twips are used.
void rpt統一發票明細::reportStart()
{
    m_sheet = {};
    pageSetup().setPaper(report::Paper::A4);
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(500, 400, 500, 400);
}

// Prints one register row, adds it to the sheet's figures and refreshes both totals rows. It adds
// on each call, so formatting a row twice would count it twice.
void rpt統一發票明細::formatLine()
{
    const int r = recordIndex();
    const int last = int(rows().size()) - 1;
    report::Section& d = detail();
    // Row indexes start at 0: rows 24, 49, 74 and so on are the tall ones. The page break after
    // them is left out on the last row, which avoids an empty sheet at the end.
    d.height = (r + 1) % 25 == 0 ? kTallLine : kLine;
    // A sheet ends after its 25th line.
    d.newPage = (r + 1) % 25 == 0 && r < last ? report::NewPage::After : report::NewPage::None;
    const db::Row& row = record();

    auto set = [this](const char* name, const QString& text) { control(QString::fromUtf8(name)).text = text; };
    set("fld發票號碼", row.text(0).trimmed());
    set("fld買受人", row.text(2).trimmed());
    set("fld銷售額", db::jetFormat(row.number(6), kAmount));
    set("fld稅額", db::jetFormat(row.number(5), kAmount));
    // The same controls serve all lines, so the marks of the previous one have to be emptied
    // first; otherwise its V would stay beside the new one.
    for (const char* f : {"fld應稅", "fld零稅率", "fld免稅", "fld備註"}) set(f, QString());
    // Blank and void lines keep their number and show a remark in place of buyer, sales amount and
    // tax.
    auto blankOut = [&](const QString& remark) {
        set("fld備註", remark);
        for (const char* f : {"fld買受人", "fld銷售額", "fld稅額"}) set(f, QString());
    };
    const QString kind = row.text(4).trimmed();
    // The date 9999999 marks an unused number. It is tested before the void mark, so a row with
    // both counts as blank, and neither of the two adds to the amounts.
    if (row.text(8).trimmed() == QLatin1String("9999999")) {
        blankOut(QStringLiteral("空白"));
        ++m_sheet.blankCount;
    } else if (row.text(3).trimmed() == QLatin1String("Y")) {
        blankOut(QStringLiteral("作廢"));
        ++m_sheet.voidCount;
    } else if (kind == QStringLiteral("應稅")) {
        set("fld應稅", QStringLiteral("V"));
        ++m_sheet.taxableCount;
        // Taxable invoices add their gross total, net and tax. The two other kinds add the net
        // amount alone, as the form has a single amount column for each of them.
        m_sheet.taxableTotal += row.number(7);
        m_sheet.taxableNet += row.number(6);
        m_sheet.taxableTax += row.number(5);
    } else if (kind == QStringLiteral("零稅率")) {
        set("fld零稅率", QStringLiteral("V"));
        ++m_sheet.zeroRatedCount;
        m_sheet.zeroRatedNet += row.number(6);
    } else if (kind == QStringLiteral("免稅")) {
        set("fld免稅", QStringLiteral("V"));
        ++m_sheet.exemptCount;
        m_sheet.exemptNet += row.number(6);
    }
    // These are running figures, refreshed on each line after it has been counted. On the 25th
    // line, where they become visible, they cover the whole sheet, that line included.
    setFigures(*this, QStringLiteral("_本表"), m_sheet);
    // Beyond the ranges of the fill the range totals are unknown: they stay empty.
    const size_t range = size_t(r / 250);
    // Row 612 belongs to range 612 / 250 = 2, the third entry. Its sheet number within the range
    // is (612 % 250) / 25 + 1 = 112 / 25 + 1 = 5, so the numbering starts at 1 again with each
    // range.
    if (range < m_ranges.size()) setFigures(*this, QStringLiteral("_本月"), m_ranges[range]);
    else
        for (const char* f : kFigureFields) set((std::string("fld") + f + "_本月").c_str(), QString());
    set("fld頁數", QString::number((r % 250) / 25 + 1));
}
