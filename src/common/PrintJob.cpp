/*
 * Runs one print from request to printer: the job's selection is probed for a first row, then its
 * report is built from the same request and previewed or printed. An exception in these steps ends
 * in one error message.
 */
#include "common/PrintJob.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/WaitCursor.h"
#include "db/Database.h"
#include "report/Report.h"

#include <exception>

void RunPrintJob(const PrintJob& job, bool preview, const PrintMessages& messages, QWidget* window)
{
    try {
        std::unique_ptr<report::Layout> layout;
        const PrintRequest request = job.request();
        {
            BusyPointer busy;
            const PrintStatement st = job.selection(request);
            db::Connection& c = db::conn();
            // The job's statement becomes a subquery, so one row at most is fetched however large
            // the range.
            if (c.query(QStringLiteral("SELECT 1 FROM (%1) printed LIMIT 1").arg(st.sql), st.params).empty()) {
                // The message waits for the user, so the busy pointer goes first.
                busy.restore();
                msg::show(messages.nothing, msg::kInfo, messages.informationIcons ? msg::Icon::Information : msg::Icon::Warning,
                          msg::Buttons::Ok, msg::Answer::Ok, window);
                return;
            }
            RefreshCompanyName(c);
        }
        layout = job.report(request);
        if (!layout) return;
        if (preview) layout->preview(window);
        else layout->print(window);
    } catch (const std::exception& e) {
        msg::reportError(messages.failureTitle, e, window,
                         messages.informationIcons ? msg::Icon::Information : msg::Icon::Critical);
    }
}
