#pragma once
// What the print page's 預覽列印 and 列印 do: the request the page gives, the rows it selects (asked
// first, so that an empty range says so), the company's name read afresh, and the report previewed
// or printed. A failure is reported under the job's title; the window stays usable.
#include "report/PrintRequest.h"
#include <QString>
#include <functional>
#include <memory>

struct PrintStatement;
class QWidget;
namespace report { class Layout; }

struct PrintMessages {
    QString nothing = QStringLiteral("查無任何資料!");   // no record in the range (warning icon, under 訊息)
    QString failureTitle = QStringLiteral("印表錯誤");   // a failed print (critical icon)
    bool informationIcons = false;                        // both with the information icon
};

struct PrintJob {
    std::function<PrintRequest()> request;
    std::function<PrintStatement(const PrintRequest&)> selection;
    // nullptr: nothing to print.
    std::function<std::unique_ptr<report::Layout>(const PrintRequest&)> report;
};

void RunPrintJob(const PrintJob& job, bool preview, const PrintMessages& messages, QWidget* window);
