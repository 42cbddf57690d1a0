#pragma once
// The roster family: one line per record of a master table in key order, under a heading with
// the company name, the title, the print date (and page number) and the column captions, ending
// with the number of records listed. The rows are those of the request's print range.
#include "report/PrintRequest.h"
#include "report/Report.h"
#include <vector>

struct RosterColumn {
    QString caption;   // column caption in the heading
    QString field;     // the detail field's name ("txt代號")
    QString column;    // the table's column
    int width;         // twips
};

struct RosterSpec {
    QString name;          // layout class name
    QString title;         // heading and preview title
    QString table, keyColumn;
    QString dateCaption;   // "印表日期："
    QString dateField;     // "txt印表日期"
    bool pageNumber = true;
    int width = 10710;     // twips across
    std::vector<RosterColumn> columns;
    double fontSize = 11;  // captions and fields (新細明體)
};

class RosterReport : public report::Layout {
public:
    RosterReport(const RosterSpec& spec, const PrintRequest& request);

protected:
    void reportStart() override;

private:
    int m_page = 0;    // pages begun
    int m_count = 0;   // records listed
};
