#pragma once
// The two roster layouts of the customer and vendor masters: the short roster, one line per party
// on landscape pages under a heading repeated on each page with its own page count and the number
// of parties at the end; and the full roster, one block of every contact field per party on
// portrait pages. The rows are those of the print request's range (and the window's filter).
#include "master/PartyRules.h"
#include "report/PrintRequest.h"
#include "report/Report.h"
#include <vector>

// The short roster's columns, left to right: code, full name, 電話1, 傳真號碼, 統一編號, 聯絡人, 通訊地址.
struct ShortRosterSpec {
    QString name;          // layout class
    QString title;         // "客戶名冊資料表"
    QString codeColumn;    // "客戶代號"
    QString nameColumn;    // "客戶全銜"
    QString codeCaption;   // "客戶代號"
    QString nameCaption;   // "客　　戶　　名　　稱"
    bool ruleUnderTotal = false;   // the total's rule below it (vendors) instead of above it
};

class PartyShortRoster : public report::Layout {
public:
    PartyShortRoster(const ShortRosterSpec& spec, const RosterQuery& rows);

protected:
    void reportStart() override;

private:
    int m_page = 0;
    double m_lines = 0;
};

// One caption and field of the full roster's block: its row top, its column (0, 1, 2; the captions
// at 270, 3780, 7740, the fields at 1440, 4950, 8910), the caption ("" none) and the table column;
// width 0 is the column's room; `suffix` follows the field ("%").
struct CardCell {
    int top;
    int column;
    const char* caption;
    const char* field;
    int width = 0;
    bool centred = false;
    const char* suffix = nullptr;
};

class PartyCardRoster : public report::Layout {
public:
    PartyCardRoster(const QString& name, const QString& title, const RosterQuery& rows, const std::vector<CardCell>& cells);

protected:
    void reportStart() override;
};

// A RocDate as the full rosters print it: "99 年 11 月 23 日", each part's number without leading
// zeros ("0 年 0 月 0 日" for an empty date).
QString RosterDateText(const QString& rocDate);
