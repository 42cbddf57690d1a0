/*
 * Runs one print request from start to finish: it prepares the work rows, reads them back, builds
 * the chosen layout and previews or prints it. Standard exceptions from any step end in one
 * message box, so they do not reach the caller.
 */
#include "sales/DeliveryNotes.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/WaitCursor.h"
#include "common/core/Text.h"
#include "sales/DeliveryNoteData.h"
#include "sales/rpt送貨單.h"

namespace sales {

void PrintDeliveryNotes(const DeliveryNotePrint& request, QWidget* parent)
{
    try {
        // The printing time is taken here by default, so all notes of the run show the same one.
        DeliveryNoteOptions options;
        options.thirdLetter = request.thirdLetter;
        options.companyHeading = request.companyHeading;
        options.customerShortName = request.customerShortName;
        options.salesmanCode = request.salesmanCode;
        // An unknown layout number ends the call before the work table is touched.
        if (request.layout < 0 || request.layout > 8) return;
        db::Rows rows;
        {
            // The block ends the busy pointer before the preview or print starts.
            BusyPointer busy;
            db::Connection& c = db::conn();
            PrepareDeliveryNotes(c, request);
            RefreshCompanyName(c);
            rows = DeliveryNoteRows(c, request);
            // Every document found has at least one padded note, so no rows means no matching
            // document.
            if (rows.empty()) {
                busy.restore();
                msg::info(QStringLiteral("資料庫中沒有符合條件的資料!"), msg::kInfo, parent);
                return;
            }
            options.offsets = ReadDeliveryNoteOffsets(c);
        }
        std::unique_ptr<DeliveryNoteLayout> layout = CreateDeliveryNoteLayout(request.layout, options);
        layout->取得欲列印陣列資料(ToRecordArray(rows));
        if (request.preview) layout->preview(parent);
        else layout->print(parent);
    } catch (const std::exception& e) {
        msg::show(msg::errorText(e), QStringLiteral("印表錯誤"), msg::Icon::Information, msg::Buttons::Ok, msg::Answer::Ok, parent);
    }
}

} // namespace sales
