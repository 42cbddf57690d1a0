/*
 * Builds the window behind both share reports, reads its conditions into a request and prints or
 * previews the result. A flag fixed at construction decides which boxes exist and what the two
 * option buttons mean, so code that touches them has to test the flag or the pointer first. A
 * click on a print button runs the date check, then the rows are read once for the request and
 * layout chosen, and the matching report class is built from them. Empty results and errors end in
 * a message, without a report.
 */
#include "analysis/frm客戶比重分析.h"
#include "common/EditableCombo.h"
#include "common/FirstActivation.h"
#include "common/FormInput.h"
#include "common/MessageConvention.h"
#include "common/PrintWindow.h"
#include "common/ReportDialog.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include <vector>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

ShareAnalysisWindow::ShareAnalysisWindow(bool product, QWidget* parent) : QWidget(parent, Qt::Window), m_product(product)
{
    // The member pointers used in this lambda are still null at this point; it relies on running
    // only after the constructor has made the boxes.
    new FirstActivation(this, [this] {
        txt日期_起->setText(RocDateOf(RocToday().addDays(-90)));
        txt日期_末->setText(TodayRocDate());
        txt日期_起->setFocus(Qt::OtherFocusReason);
        try {
            BusyPointer busy;
            const db::Rows categories = db::conn().query(QStringLiteral("SELECT 類別 FROM 紙品類別資料 ORDER BY 代號"));
            for (QComboBox* box : {cbo類別, cbo認定類別}) {
                // The customer share has no cbo認定類別, so its pointer is null and is skipped.
                if (!box) continue;
                box->clear();
                for (const db::Row& r : categories) box->addItem(r.text(0));
                // Adding to an empty combo box selects its first item, which would otherwise
                // filter the report by that category.
                box->setCurrentIndex(-1);
            }
        } catch (const std::exception& ex) {
            msg::reportError(QStringLiteral("取得所有片語資料錯誤"), ex, this);
        }
    });
    const QString caption = product ? QStringLiteral("紙品比重分析") : QStringLiteral("客戶比重分析");
    const PrintWindow pw = BuildPrintWindow(*this, QStringLiteral("frm") + caption, caption,
                                            {{"ssc預覽列印", "預覽列印"}, {"ssc列印", "列印"}, {"ssc回前畫面_列印", "離　　開"}});
    QGroupBox* frame = pw.frame;
    auto* grid = new QGridLayout(frame);
    AddDateRange(grid, 0, QStringLiteral("日　　期:"), txt日期_起, txt日期_末, 7);
    auto combo = [&](const QString& name) {
        auto* c = new QComboBox(frame);
        c->setObjectName(name);
        MakeComboEditable(c);
        return c;
    };
    if (product) {
        const char* captions[2] = {"類　　別:", "認定類別:"};
        cbo類別 = combo(QStringLiteral("cbo類別"));
        cbo認定類別 = combo(QStringLiteral("cbo認定類別"));
        for (int i = 0; i < 2; ++i) {
            // Both buttons have the frame as parent, which makes them exclude each other.
            m_options[i] = new QRadioButton(QString::fromUtf8(captions[i]), frame);
            m_options[i]->setObjectName(QStringLiteral("opt選擇(%1)").arg(i));
            grid->addWidget(m_options[i], 1 + i, 0);
            grid->addWidget(i == 0 ? cbo類別 : cbo認定類別, 1 + i, 1, 1, 3);
        }
    } else {
        txt客戶代號 = AddLookupFilter(grid, 1, QStringLiteral("客　　戶:"), QStringLiteral("txt客戶代號"), 10, QStringLiteral("scmd客戶代號"),
                                      QStringLiteral("..."), QStringLiteral("frm客戶輔助視窗"));
        cbo類別 = combo(QStringLiteral("cbo類別"));
        grid->addWidget(new QLabel(QStringLiteral("類　　別:"), frame), 2, 0);
        grid->addWidget(cbo類別, 2, 1, 1, 3);
    }
    txt基重 = new QLineEdit(frame);
    txt基重->setObjectName(QStringLiteral("txt基重"));
    txt基重->setMaxLength(8);
    InstallKeyFilter(txt基重, 3);
    InstallSelectAllOnFocus(txt基重);
    grid->addWidget(new QLabel(QStringLiteral("基       重:"), frame), 3, 0);
    grid->addWidget(txt基重, 3, 1);
    if (!product) {
        auto* choice = new QGroupBox(QStringLiteral("選擇報表"), frame);
        choice->setObjectName(QStringLiteral("frame選擇報表"));
        auto* row = new QHBoxLayout(choice);
        for (int i = 0; i < 2; ++i) {
            m_options[i] = new QRadioButton(QStringLiteral("表%1").arg(i + 1), choice);
            m_options[i]->setObjectName(QStringLiteral("sopt選擇報表(%1)").arg(i));
            row->addWidget(m_options[i]);
        }
        grid->addWidget(choice, 4, 0, 1, 5);
    }
    // One option has to be on from the start, because request() and layout() test only the second
    // and take the first for granted.
    m_options[0]->setChecked(true);
    connect(pw.button("ssc預覽列印"), &QPushButton::clicked, this, [this] { PrintOrPreview(true); });
    connect(pw.button("ssc列印"), &QPushButton::clicked, this, [this] { PrintOrPreview(false); });
    // Tab runs down the frame, each row from the left (an option before the list beside it), then
    // along the buttons.
    std::vector<QWidget*> order{txt日期_起, txt日期_末};
    if (product) order.insert(order.end(), {m_options[0], m_options[1], cbo類別, cbo認定類別, txt基重});
    else order.insert(order.end(), {txt客戶代號, findChild<QWidget*>(QStringLiteral("scmd客戶代號")), cbo類別, txt基重, m_options[0], m_options[1]});
    order.insert(order.end(), pw.buttons.begin(), pw.buttons.end());
    for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    FinishPrintWindow(*this, {480, 300});
}

CustomerShareRequest ShareAnalysisWindow::request() const
{
    CustomerShareRequest r;
    r.dateFrom = txt日期_起->text().trimmed();
    r.dateTo = txt日期_末->text().trimmed();
    // An open end becomes the highest seven-digit text, so a date such as 1130531 still compares
    // below it.
    if (r.dateTo.isEmpty()) r.dateTo = QStringLiteral("9999999");
    if (txt客戶代號) r.customer = txt客戶代號->text().trimmed();
    // The product test has to stay: in the customer share m_options[1] is 表2 and says nothing
    // about categories. It also ensures that cbo認定類別 exists when the next line reads it. Text left
    // in the list not chosen is ignored.
    r.recognised = m_product && m_options[1]->isChecked();
    r.category = (r.recognised ? cbo認定類別 : cbo類別)->currentText().trimmed();
    r.basisWeight = txt基重->text().trimmed();
    return r;
}

void ShareAnalysisWindow::PrintOrPreview(bool preview)
{
    // A click that arrives while this window is still printing is dropped; the guard holds until
    // this method returns.
    if (OperationGuard::isActive(this)) return;
    OperationGuard guard(this);
    const QString refused = QStringLiteral("「日期」日期輸入錯誤!");
    // A five-character month passes and is compared as text: a start takes in that month, an end leaves it out.
    if (!CheckDateRange(txt日期_起, txt日期_末, refused, this, 7, false, true)) return;
    PrintShareAnalysis(preview);
}

ShareLayout ShareAnalysisWindow::layout() const
{
    // The product share has a single layout; its option buttons choose the category column
    // instead.
    if (m_product) return ShareLayout::Product;
    return m_options[1]->isChecked() ? ShareLayout::CategoryFirst : ShareLayout::CustomerFirst;
}

void ShareAnalysisWindow::PrintShareAnalysis(bool preview)
{
    const CustomerShareRequest r = request();
    // The qualifier is needed, since the local variable already hides the method of the same name.
    // Reading the choice once keeps the rows and the report class on the same layout.
    const ShareLayout layout = this->layout();
    try {
        CustomerShares shares;
        {
            BusyPointer busy;
            db::Connection& c = db::conn();
            shares = ReadCustomerShares(c, r, layout);
            if (shares.rows.empty()) {
                // The normal pointer has to be back before the message waits for an answer;
                // otherwise it would stay busy until the block ends.
                busy.restore();
                msg::warning(QStringLiteral("查無任何資料!"), msg::kInfo, this);
                return;
            }
            // Still inside the try, so a failure here is reported as a print error and no report
            // is built.
            RefreshCompanyName(c);
        }
        std::unique_ptr<CustomerShareLayout> report;
        if (layout == ShareLayout::Product) report = std::make_unique<rpt紙品比重分析>(r, shares);
        else if (layout == ShareLayout::CategoryFirst) report = std::make_unique<rpt客戶比重分析1>(r, shares);
        else report = std::make_unique<rpt客戶比重分析>(r, shares);
        if (preview) report->preview(this);
        else report->print(this);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("印表錯誤"), e, this);
    }
}
