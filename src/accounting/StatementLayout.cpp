/*
 * Turns a list of computed statement lines into detail records and prints each by showing, moving
 * and filling a fixed set of controls. The constructor lays out the page header, setColumns
 * creates the controls of each half, and setLines cuts the lines into records and gives the report
 * one row per record. For each row formatLine finds the record by its index and shows only the
 * controls its parts need. Both setColumns and setLines must therefore have run before the detail
 * is formatted, and the line, record and column lists have to stay in step until the run ends.
 */
#include "accounting/StatementLayout.h"
#include "accounting/LedgerFormat.h"
#include "common/MessageConvention.h"
#include "common/core/globals.h"
#include <algorithm>

namespace statement_layout {

// The left half keeps the plain name and the right one gets the suffix: txt金額 and txt金額_右.
// Controls are created and looked up through the same rule.
QString half(const char* name, size_t h) { return h == 0 ? QString::fromUtf8(name) : QString::fromUtf8(name) + QStringLiteral("_右"); }

} // namespace statement_layout

StatementLayout::StatementLayout(const QString& name, const QString& title, const QString& heading, const HeadingPlace& at,
                                 const std::vector<Caption>& captions, bool compact, const StatementPeriod& period,
                                 int compactRise)
    : Layout(name, title), m_period(period)
{
    // In the order of Heights: class line, account line, total line, rule, space, account field.
    m_heights = compact ? Heights{330, 332, 360, 60, 60, 320} : Heights{375, 407, 360, 90, 180, 360};
    auto& h = pageHeader();
    const int shift = compact ? compactRise : 0;
    // The compact header ignores the height passed in. With the default rise of 90 it is 2220
    // high, the period row moves from 1425 to 1335 and the rule from 1815 to 1725; company and
    // title stay where they are.
    h.height = compact ? 2310 - shift : at.height;
    const int pageLeft = at.pageCaptionLeft;
    m_heading = {.company = {at.left, 0, at.companyWidth, 540},
                 .companyName = login().company.name,
                 .companySize = 20,
                 .companyAlign = Qt::AlignHCenter | Qt::AlignVCenter,
                 .title = {QStringLiteral("lbl標題"), at.titleLeft, 540, at.titleWidth, 540},
                 .titleText = heading,
                 .titleSize = 18,
                 .titleAlign = Qt::AlignCenter,
                 .periodCaption = {QStringLiteral("Label年月"), at.left, 1425 - shift, 1260, 360},
                 .periodCaptionText = QStringLiteral("資料年月："),
                 .periodFrom = {QStringLiteral("txt年月1"), at.left + 1260, 1425 - shift, 720, 360},
                 .periodTilde = {QStringLiteral("Label至"), at.left + 1980, 1425 - shift, 360, 360},
                 .periodTo = {QStringLiteral("txt年月2"), at.left + 2340, 1425 - shift, 720, 360},
                 .dateCaption = {QStringLiteral("Label印表"), pageLeft, 1425 - shift, 1260, 360},
                 .date = {QStringLiteral("txt印表日期"), pageLeft + 1260, 1425 - shift, 1080, 360},
                 .pageCaption = {QStringLiteral("Label頁次"), pageLeft, 1065 - shift, 1260, 360},
                 .page = {QStringLiteral("txt頁次"), pageLeft + 1260, 1065 - shift, 1080, 360},
                 .enginePageNumber = true,
                 .rule = {QStringLiteral("Line頁首"), at.left, 1815 - shift, at.ruleRight, 3}};
    report::addPageHeading(h, m_heading);
    h.addBox(QStringLiteral("Box標題"), at.titleLeft, 540, at.titleWidth, 540);
    // These controls are created by addPageHeading, so they can be realigned only after it.
    for (const char* centred : {"Label年月", "txt年月1", "Label至", "txt年月2"}) h.control(QString::fromUtf8(centred)).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    const int capTop = 1935 - shift;
    QStringList names;
    for (const Caption& c : captions) {
        // The account form heads both halves alike: the right half's captions are named apart.
        const QString text = QString::fromUtf8(c.text);
        // Only the control's name changes, the printed text does not. The second occurrence gets
        // the suffix, so the left half's captions must come first in the list.
        const QString name = names.contains(text) ? text + QStringLiteral("_右") : text;
        names << name;
        h.addLabel(name, c.left, capTop, c.width, 360, text).setAlign(Qt::AlignHCenter | Qt::AlignTop);
        const int underline = capTop + (compact ? 360 : 405);
        h.addLine(name + QStringLiteral("_底線"), c.left, underline, c.left + c.width, underline);
    }
    h.onFormat = [this] {
        report::fillPageHeading(*this, m_heading, 0, LedgerMonthText(m_period.from), LedgerMonthText(m_period.to));
    };
}

// All fields of a half are created at top 0 and share the one detail section. The total amount
// fields even lie on the same spot; a line's field name decides which of them shows, so
// amountFields must contain each name the lines use.
void StatementLayout::setColumns(const std::vector<StatementColumns>& halves, const QStringList& amountFields)
{
    using statement_layout::half;
    m_halves = halves;
    m_fields = amountFields;
    auto& d = detail();
    d.height = m_heights.accountLine;
    for (size_t k = 0; k < halves.size(); ++k) {
        const StatementColumns& c = halves[k];
        d.addField(half("txt分類代號", k), c.classCode[0], 0, c.classCode[1], 360);
        d.addField(half("txt科目分類", k), c.className[0], 0, c.className[1], 360);
        d.addField(half("txt會計科目", k), c.code[0], 0, c.code[1], 360);
        d.addField(half("txt科目名稱", k), c.name[0], 0, c.name[1], 360);
        d.addField(half("txt金額", k), c.amount[0], 0, c.amount[1], 360).setFont(QStringLiteral("新細明體"), 12, c.amountBold).setAlign(Qt::AlignRight | Qt::AlignTop);
        d.addField(half("lbl合計", k), c.totalCaption[0], 0, c.totalCaption[1], 360).setFont(QStringLiteral("新細明體"), c.totalSize);
        for (const QString& f : amountFields)
            d.addField(k == 0 ? f : f + QStringLiteral("_右"), c.totalAmount[0], 0, c.totalAmount[1], 360)
                .setFont(QStringLiteral("新細明體"), c.totalSize, c.totalBold)
                .setAlign(Qt::AlignRight | Qt::AlignTop);
        d.addLine(half("Line全寬", k), c.ruleFrom, 0, c.ruleTo, 0);
        // The short rule ends at the amount's right edge: an amount at 6000 with width 2000 gets a
        // rule from 6650 to 8000. formatLine sets its length again for each line.
        d.addLine(half("Line短", k), c.totalAmount[0] + c.totalAmount[1] - 1350, 0, c.totalAmount[0] + c.totalAmount[1], 0, 2);
    }
    d.onFormat = [this] { formatLine(); };
}

int StatementLayout::pitch(const StatementLine& l) const
{
    using Kind = StatementLine::Kind;
    // A line's own height wins over its kind's. Otherwise a total takes 360, or 420 with a short
    // rule, which leaves room for the rule at 370 below the text.
    if (l.height > 0) return l.height;
    switch (l.kind) {
    case Kind::Class: return m_heights.classLine;
    case Kind::Account: return m_heights.accountLine;
    case Kind::Total: return m_heights.totalLine + (l.shortRule ? 60 : 0);
    case Kind::Rule: return m_heights.rule;
    case Kind::Space: return m_heights.space;
    }
    return 0;
}

int StatementLayout::ruleTop(const StatementLine& l) const
{
    // 0 is a valid position, so -1 marks a rule without its own. A rule line then stands in the
    // middle of its pitch, at 45 of 90 in the normal layout and at 30 of 60 in the compact one.
    if (l.ruleTop >= 0) return l.ruleTop;
    return l.kind == StatementLine::Kind::Total ? 370 : pitch(l) / 2;
}

void StatementLayout::setLines(const std::vector<std::vector<StatementLine>>& halves)
{
    using Kind = StatementLine::Kind;
    m_lines = halves;
    m_records.clear();
    if (halves.size() == 1) {
        // One record per line, its rules within it.
        for (size_t i = 0; i < halves[0].size(); ++i) m_records.push_back({pitch(halves[0][i]), {{0, int(i), Part::Whole}}});
    } else {
        // Each half runs down on its own: a record begins wherever a line of either half, or a rule
        // of one, begins, and holds what begins there at its top.
        struct Start {
            int top;
            Part part;
        };
        std::vector<Start> starts;
        int end = 0;
        // Here top is the running position within one half. Each half starts again at 0, and end
        // keeps the length of the longer one.
        for (size_t k = 0; k < halves.size(); ++k) {
            int top = 0;
            for (size_t i = 0; i < halves[k].size(); ++i) {
                const StatementLine& l = halves[k][i];
                switch (l.kind) {
                // A rule begins its record where it is drawn, not at its line's top; the room
                // above it falls to the record before.
                case Kind::Rule: starts.push_back({top + ruleTop(l), {k, int(i), Part::Rule}}); break;
                case Kind::Total:
                    // Texts and short rule are separate starts because something in the other half
                    // may begin between them.
                    starts.push_back({top, {k, int(i), Part::Texts}});
                    if (l.shortRule) starts.push_back({top + ruleTop(l), {k, int(i), Part::Rule}});
                    break;
                // A space starts nothing; it only moves the position on, which lengthens the
                // record before it.
                case Kind::Space: break;
                default: starts.push_back({top, {k, int(i), Part::Whole}});
                }
                top += pitch(l);
            }
            end = std::max(end, top);
        }
        // Stable, so that parts with the same top keep their order, left half first.
        std::stable_sort(starts.begin(), starts.end(), [](const Start& a, const Start& b) { return a.top < b.top; });
        // The room above the first line.
        if (!starts.empty() && starts.front().top > 0) m_records.push_back({starts.front().top, {}});
        // Starts with the same top share a record, which reaches to the next start or, for the
        // last, to the end. Say the left half has lines of 375 and 407 and the right two of 407:
        // the starts are 0, 0, 375 and 407, the end is 814, and the records are 375, 32 and 407
        // high.
        for (size_t j = 0; j < starts.size();) {
            Record r;
            const int top = starts[j].top;
            for (; j < starts.size() && starts[j].top == top; ++j) r.parts.push_back(starts[j].part);
            r.height = (j < starts.size() ? starts[j].top : end) - top;
            m_records.push_back(std::move(r));
        }
    }
    // The rows carry nothing but a number; they exist so that the report runs the detail once per
    // record, and formatLine reads the content from m_records.
    auto cols = std::make_shared<QStringList>(QStringList{QStringLiteral("行")});
    db::RowsBuilder rows(*cols);
    for (size_t i = 0; i < m_records.size(); ++i) rows.add(db::Row(cols, {QVariant(qlonglong(i))}));
    setRows(rows.take());
}

void StatementLayout::reportQueryError(const std::exception& e) { msg::reportError(QStringLiteral("查詢錯誤"), e); }

void StatementLayout::formatLine()
{
    using statement_layout::half;
    using Kind = StatementLine::Kind;
    auto& d = detail();
    // The same controls serve each record, so whatever the last one showed has to be hidden and
    // emptied first.
    for (report::Control& c : d.controls()) {
        c.visible = false;
        c.text.clear();
    }
    const int i = recordIndex();
    if (i < 0 || i >= int(m_records.size())) return;
    const Record& record = m_records[size_t(i)];
    for (const Part& part : record.parts) {
        const size_t k = part.half;
        const StatementLine& l = m_lines[k][size_t(part.line)];
        // A part of its own stands at the record's top; a whole line has its rules within it.
        const bool whole = part.what == Part::Whole;
        const StatementColumns& c = m_halves[k];
        // Sets top and height but not left, width or font; where a line changes one of those, the
        // code below has to set it for the other lines as well.
        auto show = [&](const QString& name, const QString& text, int top, int h) {
            report::Control& f = control(name);
            f.visible = true;
            f.text = text;
            f.top = top;
            f.height = h;
        };
        const int lineHeight = pitch(l);
        switch (l.kind) {
        case Kind::Class: {
            // Without a height of its own the field stays 15 short of the pitch: 360 of 375, or
            // 315 of 330 in the compact layout.
            const int fieldHeight = l.fieldHeight > 0 ? l.fieldHeight : lineHeight - 15;
            show(half("txt分類代號", k), l.code, 0, fieldHeight);
            show(half("txt科目分類", k), l.name, 0, fieldHeight);
            if (l.hasAmount && !l.field.isEmpty()) {
                const QString name = k == 0 ? l.field : l.field + QStringLiteral("_右");
                show(name, LedgerAmountText(l.amount), 0, fieldHeight);
                // A class's amount is of its line's size; the results below it are larger.
                control(name).font.size = 12;
            }
            break;
        }
        case Kind::Account:
            show(half("txt會計科目", k), l.code, 0, m_heights.accountField);
            show(half("txt科目名稱", k), l.name, 0, m_heights.accountField);
            {
                report::Control& name = control(half("txt科目名稱", k));
                // The name moves only for an equity line in a half that defines a place for it.
                // Both branches set the position, or the next ordinary account would keep the
                // equity one.
                const bool apart = l.equity && c.equityName[1] > 0;
                name.left = apart ? c.equityName[0] : c.name[0];
                name.width = apart ? c.equityName[1] : c.name[1];
            }
            if (l.hasAmount) show(half("txt金額", k), LedgerAmountText(l.amount), 0, c.amountHeight > 0 ? c.amountHeight : m_heights.accountField);
            break;
        case Kind::Total:
            // A whole line passes both this test and the one for the rule; a part of its own
            // passes just one of them.
            if (part.what != Part::Rule) {
                show(half("lbl合計", k), l.name, 0, 360);
                control(half("lbl合計", k)).width = l.captionWidth > 0 ? l.captionWidth : c.totalCaption[1];
                if (!l.code.isEmpty()) show(half("txt分類代號", k), l.code, 0, 360);
                // The field is looked up even when there is no amount, so a total line must always
                // name one.
                show(k == 0 ? l.field : l.field + QStringLiteral("_右"), l.hasAmount ? LedgerAmountText(l.amount) : QString(), 0, 360);
                // Undoes the size 12 that a class line may have left on the same field.
                control(k == 0 ? l.field : l.field + QStringLiteral("_右")).font.size = c.totalSize;
            }
            if (l.shortRule && part.what != Part::Texts) {
                report::Control& r = control(half("Line短", k));
                r.visible = true;
                r.top = whole ? ruleTop(l) : 0;
                // The right edge stays fixed, so a longer rule grows to the left.
                r.left = c.totalAmount[0] + c.totalAmount[1] - l.shortRuleLength;
                r.width = l.shortRuleLength;
            }
            break;
        case Kind::Rule: {
            report::Control& r = control(half("Line全寬", k));
            r.visible = true;
            r.top = whole ? ruleTop(l) : 0;
            // The left end is the half's; the line may only shorten or extend the right one. From
            // 100 to 5100 gives a width of 5000.
            r.width = (l.ruleTo > 0 ? l.ruleTo : c.ruleTo) - c.ruleFrom;
            r.lineWeight = l.weight;
            break;
        }
        case Kind::Space:
            break;
        }
    }
    // The height can come out below 1: a total with its own pitch of 300 and a short rule at 370,
    // last in its run, leaves a record of -70.
    d.height = std::max(record.height, 1);
}
