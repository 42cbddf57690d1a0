#pragma once
// The frame the financial statements share: a page header with the company, the framed title, the
// page number, the period it is built for (as "###/##" ~ "###/##") and the print date, and a
// body of lines computed at the start of the run - class lines, account lines, total lines and
// rules - in one column or in two halves side by side (the account form). The lines run on over as
// many pages as they need, the page header on every page.
#include "accounting/Statements.h"
#include "report/PageHeading.h"
#include "report/Report.h"
#include <QStringList>
#include <vector>

struct StatementLine {
    enum class Kind { Class, Account, Total, Rule, Space } kind = Kind::Space;
    QString code, name;
    double amount = 0;
    bool hasAmount = false;
    QString field;         // the amount's field name on class and total lines (txt營業收入, ...)
    bool shortRule = false;   // a total line with a short rule under its amount
    int shortRuleLength = 1350;   // from the amount's right edge
    double weight = 1;        // a rule's weight
    int ruleTo = 0;           // a rule's right end; 0: its half's
    bool equity = false;      // an account line of the equity schedule (its name may stand apart)
    int captionWidth = 0;     // a total's caption box where it is not its half's (0)
    // Where a layout gives the line its own geometry: its pitch, its fields' height and the top of
    // its rule (a total's short rule) within it; 0 and -1 take its kind's.
    int height = 0, fieldHeight = 0, ruleTop = -1;
};

// Where one half's columns stand (twips from the page's printable left edge).
struct StatementColumns {
    int classCode[2], className[2], code[2], name[2], amount[2], totalCaption[2], totalAmount[2];
    int ruleFrom, ruleTo;
    int equityName[2] = {0, 0};  // the equity schedule's account names, where they stand apart
    bool amountBold = false;     // account amounts in bold
    int amountHeight = 0;        // account amounts' box height where it is not the other fields' (0)
    double totalSize = 14;       // total lines' type size
    bool totalBold = false;
};

class StatementLayout : public report::Layout {
public:
    struct Heights {
        int classLine, accountLine, totalLine, rule, space, accountField;
    };
    // `headers` are the column captions with their left edge and width.
    struct Caption {
        const char* text;
        int left, width;
    };

    // Where the page header's parts stand across the page (twips); the period row starts at `left`.
    struct HeadingPlace {
        int left, companyWidth, titleLeft, titleWidth, pageCaptionLeft, ruleRight;
        int height;   // of the normal layout's page header
    };

protected:
    // `compactRise`: how far the compact layout raises the heading's rows under the title.
    StatementLayout(const QString& name, const QString& title, const QString& heading, const HeadingPlace& place,
                    const std::vector<Caption>& captions, bool compact, const StatementPeriod& period,
                    int compactRise = 90);
    const StatementPeriod& period() const { return m_period; }
    // One half or two: the columns of each and the names of every amount field the lines use.
    void setColumns(const std::vector<StatementColumns>& halves, const QStringList& amountFields);
    // The run's lines, half by half; the halves are printed side by side, line by line.
    void setLines(const std::vector<std::vector<StatementLine>>& halves);
    const Heights& heights() const { return m_heights; }
    // A computation failed: "查詢錯誤" with the error's text; the run goes on.
    void reportQueryError(const std::exception& e);

private:
    void formatLine();
    int pitch(const StatementLine& l) const;     // how far the line's half runs down with it
    int ruleTop(const StatementLine& l) const;   // where its rule (a total's short rule) stands in it

    report::PageHeading m_heading;
    StatementPeriod m_period;
    Heights m_heights;
    std::vector<StatementColumns> m_halves;
    std::vector<std::vector<StatementLine>> m_lines;
    // What of a line a detail record prints: all of it, or (where two halves run down side by side)
    // its texts or its rule alone, each in the record where it begins.
    struct Part {
        size_t half = 0;
        int line = 0;
        enum What { Whole, Texts, Rule } what = Whole;
    };
    struct Record {
        int height = 0;
        std::vector<Part> parts;
    };
    std::vector<Record> m_records;
    QStringList m_fields;
};
