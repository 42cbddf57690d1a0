#pragma once
// The bulk-mail list of this workstation (大宗郵件, one row per party, in 序 order) and its
// address labels: rpt客戶名條列印_直式_XP (name, address and phone in the sideways face, for a label
// read turned a quarter turn) and rpt客戶名條列印_橫印_XP (all upright).
#include "db/Database.h"
#include "report/Report.h"
#include <optional>
#include <vector>

// A line of the list as the window holds it.
struct BulkMailLine {
    QString code, shortName, phone, contact, fullName, address;
    bool print = true;   // marked "Y"
};

// The customers with an open receivable in the billing month (銷貨金額: 應收金額 above 已收金額 on
// some row of the month), once each, by code, marked to print.
std::vector<BulkMailLine> ReadBulkMailCandidates(db::Connection& c, const QString& month);

// The first customer by code whose code or short name, trimmed, is `text`; nothing when none is.
// Values trimmed.
std::optional<BulkMailLine> FindBulkMailCustomer(db::Connection& c, const QString& text);

// Replaces this workstation's list by the marked lines, each with its line number (1 = first line)
// as 序, values trimmed, in one transaction. A party twice among the marked lines is refused by the
// table's key (db::Error); the stored list then stays as it was.
void WriteBulkMailList(db::Connection& c, const std::vector<BulkMailLine>& lines);

// The name line of a label: full name, contact person and 收, parted by ideographic spaces.
QString MailingLabelName(const QString& fullName, const QString& contact);
// The leading digits of an address (its postcode) and the rest, trimmed.
std::pair<QString, QString> SplitPostcode(const QString& address);

class MailingLabelLayout : public report::Layout {
public:
    explicit MailingLabelLayout(bool vertical);

protected:
    void reportStart() override;

private:
    bool m_vertical;
};

class rpt客戶名條列印_直式_XP : public MailingLabelLayout {
public:
    rpt客戶名條列印_直式_XP() : MailingLabelLayout(true) {}
};
class rpt客戶名條列印_橫印_XP : public MailingLabelLayout {
public:
    rpt客戶名條列印_橫印_XP() : MailingLabelLayout(false) {}
};
