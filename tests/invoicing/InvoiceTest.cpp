/*
 * Builds invoice models and lookup rows for the tests, and puts queue-driven dialogs in place of
 * the lookup windows. The registered factories make dialogs that reach the live ScriptedLookups
 * through one file-level pointer, set by its constructor and cleared by its destructor. So one
 * such object is meant to live at a time, and answers must be queued before the window under test
 * opens a lookup.
 */
#include "InvoiceTest.h"
#include "common/LookupWindow.h"
#include "invoicing/Forms.h"
#include "invoicing/InvoiceSources.h"
#include "invoicing/UniformInvoice.h"

namespace it {

DocumentModel invoiceModel(const std::vector<std::tuple<QString, double, double>>& lines, const QString& number,
                           const QString& taxKind, bool taxIncluded)
{
    DocumentModel d;
    d.header[S("發票號碼")] = number;
    d.header[S("建檔日期")] = S("113-11-15");
    d.header[S("建檔時間")] = S("10:30");
    d.header[S("發票月份")] = S("1131112");
    d.header[S("客戶代號")] = S("C01");
    d.header[S("課稅別")] = taxKind;
    d.header[S("作廢")] = S("N");
    d.header[S("內稅")] = taxIncluded ? 1 : 0;
    d.header[S("銷帳")] = 0;
    for (const auto& [description, quantity, price] : lines)
        d.addLine({{S("發票品名"), description}, {S("數量"), quantity}, {S("單價"), price},
                   {S("金額"), InvoiceLineAmount(quantity, price)}});
    // Comes last, so that it works on the finished header and all the lines.
    CompleteInvoice(d);
    return d;
}

// ---- scripted lookups ------------------------------------------------------------------------------

namespace {
ScriptedLookups* g_lookups = nullptr;
const char* const kLookupForms[] = {"frm客戶輔助視窗", "frm廠商輔助視窗", "frm紙品輔助視窗1", "frm紙品輔助視窗"};
} // namespace

class ScriptedLookupDialog : public LookupWindow {
public:
    explicit ScriptedLookupDialog(const QString& form) : m_form(form) { setObjectName(form); }
    int exec() override
    {
        if (!g_lookups) return Rejected;
        // Noted before the queue is looked at, so a showing with no answer waiting still counts.
        g_lookups->m_shown[m_form] << request().key;
        g_lookups->m_forInvoice[m_form] << request().invoiceCaller;
        auto& queue = g_lookups->m_answers[m_form];
        if (queue.empty()) return Rejected;
        // A copy, since pop_front destroys the queued element. An empty row is used up too: after
        // {} and then P01, the first showing is cancelled and the second picks P01.
        const std::vector<QString> row = queue.front();
        queue.pop_front();
        if (row.empty()) return Rejected;
        choose(LookupChoice{QStringList(row.begin(), row.end())});
        return Accepted;
    }

private:
    QString m_form;
};

ScriptedLookups::ScriptedLookups()
{
    g_lookups = this;
    registerInvoicingForms();
    for (const char* f : kLookupForms) {
        const QString name = QString::fromUtf8(f);
        // The name is captured by value because the factory runs after this loop has ended.
        registerForm(name, [name] { return new ScriptedLookupDialog(name); });
    }
}

ScriptedLookups::~ScriptedLookups() { g_lookups = nullptr; }

int ScriptedLookups::shownCount() const
{
    int n = 0;
    for (const QStringList& l : m_shown) n += int(l.size());
    return n;
}

std::vector<QString> customerLookupRow(db::Connection& c, const QString& code)
{
    std::vector<QString> row = FetchCustomerRow(c, code);
    row.push_back(c.scalar(S("SELECT 客戶全銜 FROM 客戶資料 WHERE 客戶代號 = ?"), {code}).toString());
    return row;
}

std::vector<QString> productLookupRow(db::Connection& c, const QString& code) { return FetchProductRow(c, code, false); }

std::vector<QString> vendorLookupRow(db::Connection& c, const QString& code) { return FetchVendorRow(c, code); }

} // namespace it
