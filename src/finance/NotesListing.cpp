/*
 * Turns a cheque filter into a statement and lays its rows out as a listing. The three forms share
 * one constructor: the filter's two flags choose the title, the column table, the grouping and the
 * sort order, so statement and layout must read the same filter. Receivables come sorted by bank
 * and break into a group per bank, while payables run through as one list. A page counter links
 * the heading, which raises it, with the bank total, which clears it for the next bank.
 */
#include "finance/NotesListing.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "report/PageHeading.h"
#include "common/core/globals.h"
#include "db/Database.h"

namespace {

struct NotesColumn {
    const char* field;
    const char* caption;
    int left, width;
    // Blank columns print a caption and nothing below it; their names, such as 代收日 or 經辦人, are not
    // in the select list and must not be bound to a field.
    enum Look { Text, Date, Amount, Blank } look;
};

// The total's position is taken from this table and the next by index, entry 5 here and entry 3
// there, so inserting or moving a row means adjusting those indexes too.
const NotesColumn kReceivable[] = {{"代收日", "代收日", 90, 810, NotesColumn::Blank},
                                   {"客戶簡稱", "客　戶", 960, 990, NotesColumn::Text},
                                   {"票據銀行", "票  據  銀  行", 2010, 2160, NotesColumn::Text},
                                   {"支票號碼", "支  票  號  碼", 4230, 1620, NotesColumn::Text},
                                   {"到期日", "到 期 日", 5925, 900, NotesColumn::Date},
                                   {"支票金額", "金　額", 6885, 1080, NotesColumn::Amount},
                                   {"經辦人", "經辦人", 8040, 825, NotesColumn::Blank},
                                   {"入帳狀況", "入帳狀況", 8940, 900, NotesColumn::Blank}};
const NotesColumn kPayable[] = {{"入帳銀行", "銀　　　　　行", 90, 2790, NotesColumn::Text},
                                {"帳號", "帳　　　號", 2970, 1980, NotesColumn::Text},
                                {"到期日", "到 期 日", 5040, 990, NotesColumn::Date},
                                {"支票金額", "金　　額", 6120, 1350, NotesColumn::Amount},
                                {"支票號碼", "支  票  號  碼", 7545, 1890, NotesColumn::Text},
                                {"廠商簡稱", "廠　商", 9525, 1350, NotesColumn::Text}};
constexpr int kNotesWidth = 10800;

// 113 年 1 月 5 日
QString wordsDate(const QString& roc)
{
    // Text shorter than seven characters is passed through unchanged, as it cannot be cut into
    // year, month and day.
    if (roc.size() < 7) return roc;
    return Utf8("%1 年 %2 月 %3 日").arg(roc.left(3).toInt()).arg(roc.mid(3, 2).toInt()).arg(roc.mid(5, 2).toInt());
}

} // namespace

NotesStatement NotesListingStatement(const NotesListingFilter& f)
{
    // A cheque may have no due date (converted; listed by its document's date): it sorts as the
    // embedded engine sorts a missing value, first of its day and bank.
    NotesStatement st;
    // The column name is one of two constants and can go into the SQL text; the user's values are
    // bound instead. With the due date chosen, BETWEEN already drops cheques that have none, which
    // is why the receivables sort then needs no special treatment of missing dates.
    const QString dateColumn = f.byDueDate ? Utf8("t.到期日") : Utf8("t.日期");
    // A payable cheque is listed once, with the account of the first bank record (by code) of its
    // bank's name: two records may carry one name, and a join to both would list it twice.
    if (f.payable)
        st.sql = Utf8("SELECT t.入帳銀行, (SELECT b.帳號 FROM 銀行資料 b WHERE b.銀行名稱 = t.入帳銀行 ORDER BY b.銀行代號 LIMIT 1) AS 帳號, "
                    "t.到期日, t.支票金額, t.支票號碼, v.廠商簡稱, t.日期 FROM 付款銷帳資料 t "
                    "JOIN 廠商資料 v ON v.廠商代號 = t.廠商代號 "
                    "WHERE %1 BETWEEN ? AND ? AND t.入帳銀行 LIKE ? ESCAPE '!' AND t.支票金額 > 0 ORDER BY %2, t.入帳銀行, t.付款單號")
                     .arg(dateColumn, db::nullsAsEmbedded({Utf8("t.到期日")}));
    else
        st.sql = Utf8("SELECT t.到期日, t.支票金額, t.支票號碼, k.客戶簡稱, t.日期, t.票據銀行, t.入帳銀行 FROM 收款銷帳資料 t "
                    "JOIN 客戶資料 k ON k.客戶代號 = t.客戶代號 "
                    "WHERE %1 BETWEEN ? AND ? AND t.入帳銀行 LIKE ? ESCAPE '!' AND t.支票金額 > 0 ORDER BY t.入帳銀行, %2")
                     .arg(dateColumn, f.byDueDate ? Utf8("t.到期日, t.客戶代號, t.日期, t.銷帳單號")
                                                  : Utf8("t.日期, ") + db::nullsAsEmbedded({Utf8("t.到期日")}) + Utf8(", t.客戶代號, t.銷帳單號"));
    // The order follows the three question marks. The leading wildcard makes the bank text match
    // at the end of the name, and an empty text leaves % alone, which matches every bank that is
    // not NULL. LikeEscaped has to escape with the same character that the ESCAPE clause names.
    st.params = {f.dateFrom.trimmed(), f.dateTo.trimmed(), Utf8("%") + LikeEscaped(f.bank.trimmed())};
    return st;
}

NotesReport::NotesReport(const QString& name, const NotesListingFilter& f) : report::Layout(name)
{
    const NotesStatement st = NotesListingStatement(f);
    setQuery(st.sql, st.params);
    defaultFont.family = Utf8("新細明體");
    defaultFont.size = f.payable ? 12 : 11;
    pageHeader().height = 0;
    pageFooter().height = 0;
    const QString title = f.payable ? Utf8("應付票據明細表") : f.byDueDate ? Utf8("支票到期明細表") : Utf8("收款票據明細表");
    // The local variable hides the member of the same name, so the layout's own title needs the
    // explicit this.
    this->title = title;

    // Payables have no group column, but the section is still needed: it repeats on every page and
    // so acts as their page heading. Receivables rely on the statement sorting by bank first, or
    // one bank would be split over several groups.
    report::Section& h = addGroupHeader(f.payable ? QString() : Utf8("入帳銀行"));
    h.repeatOnEveryPage = true;
    h.height = 1980;
    const report::PageHeading heading{.company = {90, 0, kNotesWidth, 520},
                                      .companyName = login().company.name,
                                      .companySize = 20,
                                      .title = {Utf8("lbl標題"), 90, 540, kNotesWidth, 460},
                                      .titleText = title,
                                      .titleSize = 18,
                                      .dateCaption = {Utf8("lbl印表日期"), 7900, 1260, 1300, 300},
                                      .date = {Utf8("txt印表日期"), 9200, 1260, 1500, 300},
                                      .pageCaption = {Utf8("lbl頁次"), 7900, 940, 1300, 300},
                                      .page = {Utf8("txt頁次"), 9200, 940, 1500, 300},
                                      .rule = {Utf8("lin表頭"), 90, 1600, 90 + kNotesWidth}};
    report::addPageHeading(h, heading);
    if (f.payable) {
        h.addLabel(Utf8("lbl日期"), 90, 1260, 1500, 300, f.byDueDate ? Utf8("到期日起迄：") : Utf8("付款日起迄："));
        auto& from = h.addField(Utf8("txt到期日_起"), 1590, 1260, 2200, 300);
        from.text = wordsDate(f.dateFrom.trimmed());
        // An end of the range left empty hides its field, leaving the caption and the ～ in place.
        from.visible = !f.dateFrom.trimmed().isEmpty();
        h.addLabel(Utf8("lbl至"), 3790, 1260, 300, 300, Utf8("～"));
        auto& to = h.addField(Utf8("txt到期日_末"), 4090, 1260, 2200, 300);
        to.text = wordsDate(f.dateTo.trimmed());
        to.visible = !f.dateTo.trimmed().isEmpty();
    } else {
        h.addLabel(Utf8("lbl入帳銀行"), 90, 1260, 1300, 300, Utf8("入帳銀行："));
        h.addField(Utf8("txt入帳銀行"), 1390, 1260, 4000, 300, Utf8("入帳銀行"));
    }
    std::vector<NotesColumn> columns;
    if (f.payable) columns.assign(std::begin(kPayable), std::end(kPayable));
    else {
        columns.assign(std::begin(kReceivable), std::end(kReceivable));
        // The ninth receivables column depends on the range: the due-date listing gets an empty
        // remarks column, the other one the receipt date.
        if (f.byDueDate) columns.push_back({"備註", "備　註", 9900, 900, NotesColumn::Blank});
        else columns.push_back({"日期", "收 款 日", 9930, 900, NotesColumn::Date});
    }
    report::Section& d = detail();
    d.height = 420;
    for (const NotesColumn& k : columns) {
        const QString field = Utf8(k.field);
        h.addLabel(Utf8("lbl") + field, k.left, 1680, k.width, 300, Utf8(k.caption)).font.underline = true;
        if (k.look == NotesColumn::Blank) continue;
        // The payables bank column is bound to 入帳銀行 but its control is named txt付款銀行, so code
        // looking it up by name must use that form.
        report::Control& c = d.addField(Utf8("txt") + (field == Utf8("入帳銀行") ? Utf8("付款銀行") : field), k.left, 40, k.width, 320, field);
        if (k.look == NotesColumn::Amount) c.setAlign(Qt::AlignRight | Qt::AlignTop).setFormat(Utf8("#,##0"));
        if (k.look == NotesColumn::Date) c.setAlign(Qt::AlignHCenter | Qt::AlignTop);
    }
    d.addLine(Utf8("lin明細"), 90, 400, 90 + kNotesWidth, 400, 1);
    // The column list is copied into the handler because the vector ends with the constructor. The
    // handler converts the text already in the control, so it depends on the field being loaded
    // afresh for each row; otherwise a displayed date would be converted again.
    d.onFormat = [this, columns] {
        for (const NotesColumn& k : columns)
            if (k.look == NotesColumn::Date) {
                report::Control& c = control(Utf8("txt") + Utf8(k.field));
                c.text = RocDateDisplay(c.text);
            }
    };
    // The counter is raised before use, so a value of 0 makes the next heading page 1.
    h.onFormat = [this, heading] { report::fillPageHeading(*this, heading, ++m_page); };

    // The total closes the heading's group, so a page it falls on alone is headed as the others.
    report::Section& end = groupFooter(1);
    end.height = 520;
    // The page break after a bank's total keeps the next bank off the same page, which its own
    // page numbering requires.
    if (!f.payable) end.newPage = report::NewPage::After;
    end.addLabel(Utf8("lbl合計"), 90, 80, 1500, 360, Utf8("合　　計："));
    const NotesColumn& amount = f.payable ? kPayable[3] : kReceivable[5];
    // The total is wider than its column but ends at the same edge: for payables 5520 + 1950 and
    // 6120 + 1350 both give 7470.
    end.addField(Utf8("txt支票金額合計"), amount.left - 600, 60, amount.width + 600, 380, Utf8("支票金額"))
        .setAlign(Qt::AlignRight | Qt::AlignTop)
        .setFormat(Utf8("#,##0"))
        .setSummary(report::SummaryFunc::Sum, f.payable ? report::SummaryRange::Report : report::SummaryRange::Group)
        .font.size = 14;
    end.addLine(Utf8("lin合計"), 90, 480, 90 + kNotesWidth, 480, 1);
    // Each bank's pages count from 1: the count restarts once the total's page is known, so a total
    // carried onto a page of its own is headed with the bank's next page number.
    if (!f.payable) end.onBeforePrint = [this] { m_page = 0; };
}

void NotesReport::reportStart()
{
    pageSetup().setPaper(report::Paper::A4);
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(400, 500, 400, 400);
    // Payables have no handler that clears the counter, so without this line a second run would
    // continue the page numbers of the first.
    m_page = 0;
}
