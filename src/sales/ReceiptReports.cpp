/*
 * Selects receipts by one filter and prints them in two ways: a check list with a page or more per
 * receipt, and a landscape listing with one row per receipt and totals. For the check list the
 * write-off lines are first copied to a work table and padded to whole pages, and its layout finds
 * page ends purely by counting those rows. The listing hands its query to the layout directly.
 * Both layouts gather counts or sums while their detail rows are formatted, so their format
 * handlers depend on records arriving once each and in order, and reportStart clears what an
 * earlier run left.
 */
#include "sales/ReceiptReports.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "common/core/WorkTable.h"
#include "common/core/globals.h"
#include "report/PageHeading.h"

namespace {

// Rows of the check list on one page. The filler pads to it and the layout closes a page on it, so
// both must use the same value. A page takes the header's 4005, 24 rows of 360 and a closing row
// of 2160, 14805 in all; a larger count needs that much more height.
constexpr int kSlots = 25;

// Builds the WHERE clause and replaces the contents of `params` with its values, so the two always
// travel together. The ranges include both ends and are applied as given: an empty bound is not
// skipped. An empty customer or bank becomes the pattern %% and matches every receipt.
QString selection(const ReceiptPrintFilter& f, db::Params& params)
{
    // Seven values for seven placeholders, in the order of the clause. The customer pattern stands
    // twice because it is tried on the code and on the short name.
    params = {f.dateFrom, f.dateTo, f.numberFrom, f.numberTo, Utf8("%") + LikeEscaped(f.customer) + Utf8("%"),
              Utf8("%") + LikeEscaped(f.customer) + Utf8("%"), Utf8("%") + LikeEscaped(f.bank) + Utf8("%")};
    // COALESCE lets a receipt with no bank or customer name still match the %% pattern; LIKE on a
    // null would drop it from the report. The brackets around the OR keep the date and number
    // ranges in force for both customer tests.
    return Utf8(" WHERE 日期 >= ? AND 日期 <= ? AND 銷帳單號 >= ? AND 銷帳單號 <= ? AND (COALESCE(客戶代號, '') LIKE ? ESCAPE '!' "
              "OR COALESCE(客戶簡稱, '') LIKE ? ESCAPE '!') AND COALESCE(入帳銀行, '') LIKE ? ESCAPE '!'");
}

} // namespace

db::Rows SelectedReceipts(db::Connection& c, const ReceiptPrintFilter& f)
{
    db::Params params;
    const QString where = selection(f, params);
    return c.query(Utf8("SELECT * FROM 收款銷帳明細表") + where + Utf8(" ORDER BY 銷帳單號"), params);
}

// Clears and refills the work rows, commits, and then returns them joined up for printing. Pass
// the result to the layout unchanged: dropping or re-sorting rows would shift its page ends.
db::Rows FillReceiptCheckList(db::Connection& c, const ReceiptPrintFilter& f)
{
    const QString table = Utf8("收款銷帳明細_P");
    {
        // The clearing and all inserts are committed together at the end of this block; the read
        // that feeds the report comes after it.
        db::Transaction tx(c, db::Writes::WorkTables);
        ClearWorkTable(c, table);
        for (const db::Row& receipt : SelectedReceipts(c, f)) {
            const QString number = receipt.text(Utf8("銷帳單號")).trimmed();
            int slot = 0;
            // The columns are fetched by position below: 0 to 4 are the texts, 5 to 13 the
            // amounts. A column added or moved here must be matched in the two name arrays.
            for (const db::Row& l : c.query(Utf8("SELECT 請款年月, 單號, 原資料, 發票號碼, 備註, 應收金額, 已收金額, 未收金額, 本次沖帳, 折讓金額, "
                                               "折讓稅額, 原本次沖帳, 原折讓金額, 原折讓稅額 FROM 收款銷帳明細 WHERE 銷帳單號 = ? ORDER BY 序"),
                                            {number})) {
                // The lines are renumbered from 1 without gaps, whatever their stored 序 was, so
                // that the blank rows can carry on the count.
                std::vector<std::pair<QString, QVariant>> values{{Utf8("銷帳單號"), number}, {Utf8("序"), ++slot}};
                const char* texts[] = {"請款年月", "單號", "原資料", "發票號碼", "備註"};
                for (int i = 0; i < 5; ++i) values.push_back({Utf8(texts[i]), l.text(i).trimmed()});
                const char* amounts[] = {"應收金額", "已收金額", "未收金額", "本次沖帳", "折讓金額", "折讓稅額", "原本次沖帳", "原折讓金額", "原折讓稅額"};
                for (int i = 0; i < 9; ++i) values.push_back({Utf8(amounts[i]), l.number(5 + i)});
                InsertWorkRow(c, table, values);
            }
            // Fills the last page: 3 lines get 22 blanks, 30 lines get 20, and exactly 25 get
            // none. A receipt without lines gets 25, so it still prints a page with its header and
            // closing block.
            const int blanks = slot % kSlots == 0 && slot > 0 ? 0 : kSlots - slot % kSlots;
            // A blank carries just the receipt number, which keeps it in its receipt's group, and
            // the next 序, which sorts it behind the lines. Its empty 單號 keeps it out of the
            // printed count.
            for (int i = 0; i < blanks; ++i) InsertWorkRow(c, table, {{Utf8("銷帳單號"), number}, {Utf8("序"), ++slot}});
        }
        tx.commit();
    }
    // Read from 收款銷帳核對單 rather than the work table, since the layout also prints receipt columns
    // that were not copied above, such as 客戶簡稱 and 支票號碼. The order keeps each receipt's rows
    // together with the blanks last.
    return c.query(Utf8("SELECT * FROM 收款銷帳核對單 WHERE ") + WorkRowsCondition() + Utf8(" ORDER BY 銷帳單號, 序"), {WorkSessionKey()});
}

// ---- the check list ----------------------------------------------------------------------------------

rpt收款銷帳核對單::rpt收款銷帳核對單(const db::Rows& rows) : report::Layout(Utf8("rpt收款銷帳核對單"), Utf8("收款銷帳核對單"))
{
    // The rows must be those of FillReceiptCheckList, a multiple of 25 for each receipt; the
    // detail handler relies on it.
    setRows(rows);
    defaultFont.family = Utf8("新細明體");
    defaultFont.size = 11;
    const int W = 10800;
    // The header block belongs to the receipt: a group per receipt, repeated on each of its pages.
    pageHeader().height = 0;
    pageFooter().height = 0;
    report::Section& h = addGroupHeader(Utf8("銷帳單號"));
    h.repeatOnEveryPage = true;
    h.newPage = report::NewPage::Before;
    h.height = 4005;
    h.addField(Utf8("txt公司名稱"), 0, 0, W, 460).setFont(Utf8("標楷體"), 20).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    h.addLabel(Utf8("lbl標題"), 0, 520, W, 420, Utf8("收款銷帳核對單")).setFont(Utf8("標楷體"), 18).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    h.addLabel(Utf8("lbl銷帳單號"), 0, 1080, 1500, 340, Utf8("銷帳單號:")).setFont(Utf8("新細明體"), 14);
    h.addField(Utf8("txt銷帳單號"), 1500, 1080, 2200, 340, Utf8("銷帳單號")).setFont(Utf8("新細明體"), 14);
    h.addLabel(Utf8("lbl銷帳日期"), W - 3400, 1080, 1500, 340, Utf8("銷帳日期:")).setFont(Utf8("新細明體"), 14);
    h.addField(Utf8("txt銷帳日期"), W - 1900, 1080, 1900, 340).setFont(Utf8("新細明體"), 14);
    h.addBox(Utf8("box表頭"), 0, 1500, W, 1800);
    struct Pair {
        const char *caption, *field, *column;
        bool amount;
    };
    // An empty column name leaves the field unbound: 到期日 and 請款年月 need converting for display and
    // are set in the header's onFormat.
    const Pair pairs[4][3] = {
        {{"客戶簡稱:", "txt客戶簡稱", "客戶簡稱", false}, {"支票號碼:", "txt支票號碼", "支票號碼", false}, {"支票金額:", "txt支票金額", "支票金額", true}},
        {{"到  期  日:", "txt到期日", "", false}, {"入帳銀行:", "txt銀行", "入帳銀行", false}, {"現        金:", "txt現金", "現金", true}},
        {{"請款年月:", "txt請款年月", "", false}, {"票據銀行:", "txt票據銀行", "票據銀行", false}, {"合        計:", "txt合計", "合計", true}},
        {{"發票號碼:", "txt發票號碼", "發票號碼", false}, {"發票人帳號:", "txt發票人帳號", "發票人帳號", false}, {"收款未銷:", "txt收款未銷", "收款未銷", true}}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            const Pair& p = pairs[r][c];
            // Three columns 3600 wide and four rows 430 apart. The last cell starts at 7300, 2870
            // and ends at 10750, 3170, inside the box that reaches 10800, 3300.
            const int x = c * 3600 + 100, y = 1580 + r * 430;
            // The customer in the size of the receipt's number and date.
            const int size = r == 0 && c == 0 ? 14 : 12;
            // mid(3) drops the leading txt, so txt支票號碼 gets the label lbl支票號碼. Field names in this
            // table must keep a prefix of three letters.
            h.addLabel(Utf8("lbl") + Utf8(p.field).mid(3), x, y, 1650, 300, Utf8(p.caption)).setFont(Utf8("新細明體"), size);
            report::Control& f = h.addField(Utf8(p.field), x + 1650, y, 1800, 300, Utf8(p.column)).setFont(Utf8("新細明體"), size);
            if (p.amount) f.setFormat(Utf8("#,##0")).setAlign(Qt::AlignRight | Qt::AlignTop);
        }
    struct Col {
        const char *caption, *field, *column;
        int width;
        int kind;   // 0 text centred, 1 amount, 2 text left
    };
    // The widths add up to 10800, the full width W, so widening one column means narrowing
    // another. 發票號碼1 and 備註1 are the line's own values; the names without the 1 are used for the
    // receipt's.
    const Col cols[] = {{"銷貨單號", "txt單號", "單號", 1200, 0},         {"年 月", "txt年月", "", 700, 0},
                        {"應收金額", "txt應收金額", "應收金額", 1000, 1}, {"已收金額", "txt已收金額", "已收金額", 1000, 1},
                        {"未收金額", "txt未收金額", "未收金額", 1000, 1}, {"折讓金額", "txt折讓金額", "折讓金額", 1000, 1},
                        {"折讓稅額", "txt折讓稅額", "折讓稅額", 900, 1},  {"本次沖帳", "txt本次沖漲", "本次沖帳", 1000, 1},
                        {"發票號碼", "txt發票號碼1", "發票號碼1", 1200, 0}, {"備           註", "txt備註1", "備註1", 1800, 2}};
    report::Section& d = detail();
    d.height = 360;
    // A long remark must not stretch its row: 25 rows of known height are what makes the page come
    // out full.
    d.canGrow = false;
    int x = 0;
    for (const Col& c : cols) {
        // The caption goes into the repeated group header and the field into the detail, both
        // placed from the same x so that they stay in line.
        h.addLabel(Utf8("lbl") + Utf8(c.field).mid(3) + Utf8("標題"), x, 3620, c.width - 40, 300, Utf8(c.caption))
            .setAlign(Qt::AlignHCenter | Qt::AlignTop);
        h.addLine(Utf8("lin") + Utf8(c.field).mid(3), x + 40, 3930, x + c.width - 80, 3930);
        report::Control& f = d.addField(Utf8(c.field), x + 40, 30, c.width - 80, 300, Utf8(c.column));
        if (c.kind == 0) f.setAlign(Qt::AlignHCenter | Qt::AlignTop);
        if (c.kind == 1) f.setFormat(Utf8("#,##0")).setAlign(Qt::AlignRight | Qt::AlignTop);
        x += c.width;
    }
    d.addLine(Utf8("lin左"), 0, 0, 0, 360);
    d.addLine(Utf8("lin右"), W, 0, W, 360);
    d.addLine(Utf8("lin明細"), 0, 360, W, 360);
    // The closing block, on the 25th slot of a page.
    d.addLabel(Utf8("lbl筆數"), 100, 460, 1650, 300, Utf8("合        計:")).setFont(Utf8("新細明體"), 12);
    d.addField(Utf8("txt筆數"), 1750, 460, 450, 300).setFont(Utf8("新細明體"), 12).setAlign(Qt::AlignRight | Qt::AlignTop);
    d.addLabel(Utf8("lbl筆"), 2250, 460, 400, 300, Utf8("筆")).setFont(Utf8("新細明體"), 12);
    d.addLabel(Utf8("lbl備註"), 3000, 460, 1650, 300, Utf8("備        註:")).setFont(Utf8("新細明體"), 12);
    d.addField(Utf8("txt備註"), 4650, 460, W - 4750, 300, Utf8("備註")).setFont(Utf8("新細明體"), 12);
    d.addLine(Utf8("lin結尾1"), 0, 840, W, 840);
    const char* signers[] = {"主\n管", "審\n核", "經\n辦"};
    for (int i = 0; i < 3; ++i) {
        // Each signer gets a third of the width, starting at 0, 3600 and 7200. The line breaks in
        // the captions set their characters one above the other.
        const int sx = i * (W / 3);
        d.addLabel(Utf8("lbl簽核%1").arg(i), sx + 60, 1000, 360, 900, Utf8(signers[i])).setFont(Utf8("新細明體"), 12);
        d.addLine(Utf8("lin簽核%1").arg(i), sx + 480, 840, sx + 480, 2100);
        if (i > 0) d.addLine(Utf8("lin簽核欄%1").arg(i), sx, 840, sx, 2100);
    }
    d.addLine(Utf8("lin結尾2"), 0, 2100, W, 2100);
    h.onFormat = [this] {
        control(Utf8("txt公司名稱")).text = login().company.name;
        const db::Row& r = record();
        control(Utf8("txt銷帳日期")).text = RocDateDisplay(r.text(Utf8("日期")).trimmed());
        control(Utf8("txt到期日")).text = RocDateDisplay(r.text(Utf8("到期日")).trimmed());
        control(Utf8("txt請款年月")).text = RocMonthDisplay(r.text(Utf8("請款年月")).trimmed());
    };
    d.onFormat = [this] {
        const db::Row& r = record();
        const int k = recordIndex();
        const QString receipt = r.text(Utf8("銷帳單號")).trimmed();
        // The count starts again with each receipt but runs on over its pages: with 30 numbered
        // lines the first page shows 25 and the second 30.
        if (receipt != m_receipt) {
            m_receipt = receipt;
            m_counted = 0;
        }
        control(Utf8("txt年月")).text = RocMonthDisplay(r.text(Utf8("年月")).trimmed());
        if (!r.text(Utf8("單號")).trimmed().isEmpty()) ++m_counted;
        control(Utf8("txt筆數")).text = QString::number(m_counted);
        // The index runs over the whole report, not per receipt. Padding makes this work: a first
        // receipt of 25 rows ends at index 24, the next one starts at 25 and closes at 49.
        const bool closing = (k + 1) % kSlots == 0;
        // The closing block lies from 460 down, below the 360 of an ordinary row, so the height
        // decides whether it has room to print. It is set for every record, because the section
        // keeps its last height.
        detail().height = closing ? 2160 : 360;
        // The next receipt's header starts its own page.
        const bool more = k + 1 < int(this->rows().size()) && this->rows()[k + 1].text(Utf8("銷帳單號")).trimmed() == receipt;
        // A break is forced just between pages of one receipt. With 30 lines, index 24 breaks and
        // index 49 does not, as the following group header already asks for a new page.
        detail().newPage = closing && more ? report::NewPage::After : report::NewPage::None;
    };
}

// Lets the same layout object run more than once, as the count and the last receipt seen would
// otherwise carry over into the next run.
void rpt收款銷帳核對單::reportStart()
{
    m_counted = 0;
    m_receipt.clear();
    // The paper stays the printer's.
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(600, 400, 400, 400);
}

// ---- the listing -------------------------------------------------------------------------------------

rpt收款銷帳明細表::rpt收款銷帳明細表(const ReceiptPrintFilter& f) : report::Layout(Utf8("rpt收款銷帳明細表"), Utf8("收款銷帳明細表")), m_filter(f)
{
    // Same selection and order as SelectedReceipts, but run by the layout. The filter is kept in
    // m_filter as well, because the heading prints its date and number ranges.
    db::Params params;
    const QString where = selection(f, params);
    setQuery(Utf8("SELECT * FROM 收款銷帳明細表") + where + Utf8(" ORDER BY 銷帳單號"), params);
    defaultFont.family = Utf8("新細明體");
    defaultFont.size = 11;
    const int W = 14865;
    pageHeader().height = 0;
    pageFooter().height = 0;
    // A group without a column spans the whole report: its header repeats on every page, while its
    // footer closes the report with the totals.
    report::Section& h = addGroupHeader();
    h.repeatOnEveryPage = true;
    h.height = 2040;
    const report::PageHeading heading{.company = {0, 0, W, 460},
                                      .companyName = login().company.name,
                                      .companySize = 20,
                                      .title = {Utf8("lbl標題"), 0, 480, W, 420},
                                      .titleText = Utf8("收款銷帳明細表"),
                                      .titleSize = 18,
                                      .periodCaption = {Utf8("lbl日期起迄"), 0, 1000, 1300, 300},
                                      .periodCaptionText = Utf8("日期起迄："),
                                      .periodFrom = {Utf8("txt日期1"), 1300, 1000, 1200, 300},
                                      .periodTilde = {Utf8("lbl日期至"), 2500, 1000, 300, 300},
                                      .periodTo = {Utf8("txt日期2"), 2800, 1000, 1200, 300},
                                      .dateCaption = {Utf8("lbl列表日期"), W - 2800, 1320, 1300, 300},
                                      .dateCaptionText = Utf8("印表日期："),
                                      .date = {Utf8("txt列表日期"), W - 1500, 1320, 1500, 300},
                                      .rule = {Utf8("lin表頭"), 0, 1640, W, 1}};
    report::addPageHeading(h, heading);
    // The heading closes with a double rule.
    h.addLine(Utf8("lin表頭2"), 0, 1685, W, 1685, 1);
    // These controls are looked up by the names given in `heading`, so this must follow
    // addPageHeading, and a name changed there must be changed here too.
    for (report::Control* c : {&h.control(Utf8("lbl日期起迄")), &h.control(Utf8("txt日期1")), &h.control(Utf8("lbl日期至")),
                               &h.control(Utf8("txt日期2")), &h.control(Utf8("lbl列表日期")), &h.control(Utf8("txt列表日期"))})
        c->setFont(Utf8("新細明體"), 12);
    h.addLabel(Utf8("lbl單號起迄"), 0, 1320, 1300, 300, Utf8("單號起迄：")).setFont(Utf8("新細明體"), 12);
    h.addField(Utf8("txt單號1"), 1300, 1320, 1500, 300).setFont(Utf8("新細明體"), 12);
    h.addLabel(Utf8("lbl單號至"), 2800, 1320, 300, 300, Utf8("～")).setFont(Utf8("新細明體"), 12);
    h.addField(Utf8("txt單號2"), 3100, 1320, 1500, 300).setFont(Utf8("新細明體"), 12);
    struct Col {
        const char *caption, *field, *column;
        int width;
        int kind;   // 0 text, 1 date, 2 month, 3 amount
    };
    // The widths add up to 14800 of the 14865 available. Entries with an empty column are filled
    // in the detail's onFormat, dates and months for their display form, amounts so that a null
    // can print blank.
    const Col cols[] = {{"收 款 單 號", "txtID", "銷帳單號", 1250, 0}, {"客      戶", "txtSNAME", "客戶簡稱", 1300, 0},
                        {"收款日期", "txtDATE", "", 1100, 1},       {"入  帳  銀  行", "Field2", "入帳銀行", 1600, 0},
                        {"請款月", "Field3", "", 700, 2},            {"到期日", "Field1", "", 1100, 1},
                        {"支 票 號 碼", "Field4", "支票號碼", 1250, 0}, {"支票金額", "txtCAMT", "", 1300, 3},
                        {"現    金", "txtAMT", "", 1150, 3},         {"票  據  銀  行", "txt票據銀行", "票據銀行", 1600, 0},
                        {"收款未銷", "txtNAMT", "", 1150, 3},        {"發 票 號 碼", "Field5", "發票號碼", 1300, 0}};
    report::Section& d = detail();
    d.height = 405;
    report::Section& foot = groupFooter(1);
    foot.height = 465;
    foot.addLine(Utf8("lin合計上"), 0, 20, W, 20);
    foot.addLabel(Utf8("lbl合計"), 0, 80, 1500, 320, Utf8("合　　計：")).setFont(Utf8("新細明體"), 12);
    foot.addLine(Utf8("lin合計下"), 0, 440, W, 440);
    int x = 0;
    for (const Col& c : cols) {
        report::Control& cap = h.addLabel(Utf8("lbl") + Utf8(c.field), x, 1740, c.width - 20, 280, Utf8(c.caption));
        h.addLine(Utf8("lin") + Utf8(c.field), x, 2025, x + c.width - 60, 2025);
        report::Control& f = d.addField(Utf8(c.field), x, 40, c.width - 60, 300, Utf8(c.column));
        if (c.kind == 1 || c.kind == 2) {
            cap.setAlign(Qt::AlignHCenter | Qt::AlignTop);
            f.setAlign(Qt::AlignHCenter | Qt::AlignTop);
        }
        if (c.kind == 3) {
            cap.setAlign(Qt::AlignRight | Qt::AlignTop);
            f.setAlign(Qt::AlignRight | Qt::AlignTop);
            // Each amount column gets a total at the same x, named after its field with _S; the
            // footer's handler finds it by that name.
            foot.addField(Utf8(c.field) + Utf8("_S"), x, 80, c.width - 60, 320).setFont(Utf8("新細明體"), 12).setAlign(Qt::AlignRight | Qt::AlignTop);
        }
        x += c.width;
    }
    d.addLine(Utf8("lin明細"), 0, 400, W, 400);
    // `heading` is captured by copy because it is local to the constructor and the handler runs
    // later, when pages are formatted.
    h.onFormat = [this, heading] {
        report::fillPageHeading(*this, heading, 0, RocDateDisplay(m_filter.dateFrom), RocDateDisplay(m_filter.dateTo));
        control(Utf8("txt列表日期")).text = TodayRocDateSlashed();
        control(Utf8("txt單號1")).text = m_filter.numberFrom;
        control(Utf8("txt單號2")).text = m_filter.numberTo;
    };
    d.onFormat = [this] {
        const db::Row& r = record();
        control(Utf8("txtDATE")).text = RocDateDisplay(r.text(Utf8("日期")).trimmed());
        control(Utf8("Field1")).text = RocDateDisplay(r.text(Utf8("到期日")).trimmed());
        control(Utf8("Field3")).text = RocMonthDisplay(r.text(Utf8("請款年月")).trimmed());
        const char* amounts[] = {"支票金額", "現金", "收款未銷"};
        const char* fields[] = {"txtCAMT", "txtAMT", "txtNAMT"};
        for (int i = 0; i < 3; ++i) {
            // The totals grow as rows are formatted, so the footer's figures are complete once the
            // last row has passed.
            m_sums[i] += r.number(Utf8(amounts[i]));
            // An amount never entered prints blank.
            control(Utf8(fields[i])).text = r.isNull(Utf8(amounts[i])) ? QString() : FormatAmountAuto(NumberToText(r.number(Utf8(amounts[i]))));
        }
    };
    foot.onFormat = [this] {
        const char* fields[] = {"txtCAMT_S", "txtAMT_S", "txtNAMT_S"};
        for (int i = 0; i < 3; ++i) control(Utf8(fields[i])).text = FormatAmountAuto(NumberToText(m_sums[i]));
    };
}

// Without clearing the sums, a second run of the same object would add its amounts to those of the
// first.
void rpt收款銷帳明細表::reportStart()
{
    for (double& s : m_sums) s = 0;
    pageSetup().orientation = report::Orientation::Landscape;
    pageSetup().setMargins(400, 400, 400, 400);
}
