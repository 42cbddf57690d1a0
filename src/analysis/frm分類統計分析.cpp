/*
 * Runs the window that gathers filters for the category margin analysis and prints it either as a
 * detail listing or as a summary by category. The constructor builds the inputs and wires them;
 * stored defaults and the current month are filled in later, on first activation. Printing checks
 * the dates, copies the inputs into one request, refills the purchase costs if the moving average
 * is chosen, and then hands the request to the chosen layout. The label beside each category box
 * doubles as state: a name there means the code was confirmed and not edited since.
 */
#include "analysis/frm分類統計分析.h"
#include "analysis/AnalysisWindow.h"
#include "analysis/rpt分類統計分析1.h"
#include "analysis/rpt銷貨業績統計.h"
#include "analysis/PurchaseCost.h"
#include "common/DialogKeys.h"
#include "common/FirstActivation.h"
#include "common/MessageConvention.h"
#include "common/PrintWindow.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/LookupWindow.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Fills two neighbouring grid cells, the caption at `column` and the box after it, with `span`
// widening only the box. The widgets take their parent from the grid, so the grid must already be
// set on a widget.
QLineEdit* addBox(QGridLayout* grid, int row, int column, const QString& caption, const char* name, int maxLength, int span = 1)
{
    QWidget* parent = grid->parentWidget();
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setMaxLength(maxLength);
    InstallSelectAllOnFocus(box);
    grid->addWidget(new QLabel(caption, parent), row, column);
    grid->addWidget(box, row, column + 1, 1, span);
    return box;
}

} // namespace

frm分類統計分析::frm分類統計分析(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // The boxes named here do not exist yet. The function is only handed over, and must not run
    // until the constructor has made them and ClearFormInputs has emptied them, or the defaults
    // would be lost.
    new FirstActivation(this, [this] {
        loadDefaults();
        PresetCurrentMonth(txt日期_起, txt日期_末);
    });
    const PrintWindow pw = BuildPrintWindow(*this, QStringLiteral("frm分類統計分析"), QStringLiteral("分類統計分析"),
                                            {{"ssc列印", "列印"}, {"ssc預覽列印", "預覽列印"}, {"ssc回前畫面_列印", "離　　開"}});
    QGroupBox* frame = pw.frame;
    auto* grid = new QGridLayout(frame);
    AddDateRange(grid, 0, QStringLiteral("銷貨日期:"), txt日期_起, txt日期_末, 7);
    txt百分比 = addBox(grid, 1, 0, QStringLiteral("毛利:"), "txt百分比", 10);
    InstallKeyFilter(txt百分比, 3);
    grid->addWidget(new QLabel(QStringLiteral("％以下"), frame), 1, 2);
    // The salesman filter is made before the customer filter, though it stands a row lower,
    // because the customer filter takes the salesman box as an argument.
    txt業務員 = AddLookupFilter(grid, 3, QStringLiteral("業務人員:"), QStringLiteral("txt業務員"), 10, QStringLiteral("scmd業務員"),
                                QStringLiteral("..."), QStringLiteral("frm人員輔助視窗"));
    txt客戶代號 = AddLookupFilter(grid, 2, QStringLiteral("客戶名稱:"), QStringLiteral("txt客戶代號"), 20, QStringLiteral("scmd客戶代號"),
                                  QStringLiteral("客戶視窗"), QStringLiteral("frm客戶輔助視窗"), txt業務員);
    InstallUpperCase(txt客戶代號);
    // The category range: box, lookup button and name, for each end.
    auto* range = new QWidget(frame);
    auto* rangeRow = new QGridLayout(range);
    rangeRow->setContentsMargins(0, 0, 0, 0);
    // Index 0 is the start of the range and 1 its end. Each end takes three columns from i * 4, so
    // they fill 0 to 2 and 4 to 6, and column 3 is left for the tilde.
    for (int i = 0; i < 2; ++i) {
        txt類別代號[i] = new QLineEdit(range);
        txt類別代號[i]->setObjectName(QStringLiteral("txt類別代號(%1)").arg(i));
        txt類別代號[i]->setMaxLength(3);
        InstallSelectAllOnFocus(txt類別代號[i]);
        InstallUpperCase(txt類別代號[i]);
        auto* b = new QPushButton(QStringLiteral("..."), range);
        b->setObjectName(QStringLiteral("scmd類別(%1)").arg(i));
        b->setAutoDefault(false);
        lbl類別[i] = new QLabel(range);
        lbl類別[i]->setObjectName(QStringLiteral("lbl類別(%1)").arg(i));
        if (i == 1) rangeRow->addWidget(new QLabel(QStringLiteral("～"), range), 0, 3);
        rangeRow->addWidget(txt類別代號[i], 0, i * 4);
        rangeRow->addWidget(b, 0, i * 4 + 1);
        rangeRow->addWidget(lbl類別[i], 0, i * 4 + 2);
        QLineEdit* box = txt類別代號[i];
        QLabel* name = lbl類別[i];
        // textEdited reports typing but not setText, so a user's change drops the old name, while
        // code that sets box and name together does not wipe what it wrote.
        connect(box, &QLineEdit::textEdited, name, &QLabel::clear);
        connect(b, &QPushButton::clicked, this, [this, box, name] {
            // A lookup closed without a choice leaves box and name as they were.
            if (const auto chosen = RunLookup(QStringLiteral("frm紙類輔助視窗"), box->text().trimmed(), this)) {
                box->setText(chosen->code());
                name->setText(chosen->name());
                box->setFocus(Qt::OtherFocusReason);
            }
        });
    }
    grid->addWidget(new QLabel(QStringLiteral("紙　　類:"), frame), 4, 0);
    grid->addWidget(range, 4, 1, 1, 4);
    pic明細 = new QWidget(frame);
    pic明細->setObjectName(QStringLiteral("pic明細"));
    auto* detailGrid = new QGridLayout(pic明細);
    detailGrid->setContentsMargins(0, 0, 0, 0);
    txt紙品代號 = addBox(detailGrid, 0, 0, QStringLiteral("紙品代號:"), "txt紙品代號", 19, 3);
    InstallUpperCase(txt紙品代號);
    // This call needs both boxes, so it waits until the product code box has been made.
    ListEveryStaffOnLookup(txt業務員, QStringLiteral("scmd業務員"), txt紙品代號);
    txt紙品名稱 = addBox(detailGrid, 1, 0, QStringLiteral("紙品名稱:"), "txt紙品名稱", 20, 3);
    txt長 = addBox(detailGrid, 2, 0, QStringLiteral("尺寸　長:"), "txt長", 10);
    txt寬 = addBox(detailGrid, 2, 2, QStringLiteral("寬:"), "txt寬", 10);
    txt基重 = addBox(detailGrid, 3, 0, QStringLiteral("基　　重:"), "txt基重", 10);
    grid->addWidget(pic明細, 5, 0, 1, 5);
    const CostOptions costOptions = AddCostOptions(grid, 6);
    schk選項 = costOptions.box;
    pic選項 = costOptions.panel;
    opt成本結轉 = costOptions.costSource;
    sopt來源 = costOptions.kinds;
    sopt選擇報表 = AddReportChoice(grid, 7, {QStringLiteral("明細表"), QStringLiteral("大類分析")});
    for (int i = 0; i < 2; ++i) connect(sopt選擇報表[i], &QRadioButton::clicked, this, [this, i] { chooseReport(i); });
    QWidget* order[] = {txt日期_起, txt日期_末, txt百分比, txt客戶代號, txt業務員, txt類別代號[0], txt類別代號[1],
                        txt紙品代號, txt紙品名稱, txt長, txt寬, txt基重};
    for (int i = 0; i + 1 < int(std::size(order)); ++i) setTabOrder(order[i], order[i + 1]);
    // After the boxes their lookup buttons, as they stand from top to bottom.
    QWidget* previous = txt基重;
    // Each button is chained to the last one found, so a name that finds no button is passed over
    // without breaking the tab order.
    for (const QString& name : {QStringLiteral("scmd客戶代號"), QStringLiteral("scmd業務員"), QStringLiteral("scmd類別(0)"), QStringLiteral("scmd類別(1)")})
        if (auto* b = findChild<QPushButton*>(name)) {
            setTabOrder(previous, b);
            previous = b;
        }
    connect(pw.button("ssc列印"), &QPushButton::clicked, this, [this] { PrintCategoryStatistics(false); });
    connect(pw.button("ssc預覽列印"), &QPushButton::clicked, this, [this] { PrintCategoryStatistics(true); });
    resize(600, 520);
    new DialogKeys(this, [this](QWidget* target, QKeyEvent* e) {
        // Enter in a category box confirms it: the category of that code or name, else the lookup.
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
        for (int i = 0; i < 2; ++i)
            if (target == txt類別代號[i]) enterCategory(i);
        return false;
    });
    // Clearing comes after all inputs are built and before the first activation fills in the
    // defaults.
    ClearFormInputs(*this);
    CenterForm(this);
}

// Settles a typed category in two steps: a row whose code or name equals the text, then the lookup
// window. A failed query is reported and still leads on to the lookup, so the user can choose
// there.
void frm分類統計分析::enterCategory(int i)
{
    const QString text = txt類別代號[i]->text();
    try {
        BusyPointer busy;
        const db::Rows found =
            db::conn().query(QStringLiteral("SELECT 代號, 類別 FROM 紙品類別資料 WHERE 代號 = ? OR 類別 = ? ORDER BY 代號"), {text, text});
        // Several rows can match, as when one category's name is another's code; the rows are
        // sorted by code, so the lowest one is taken.
        if (!found.empty()) {
            txt類別代號[i]->setText(found[0].text(0).trimmed());
            lbl類別[i]->setText(found[0].text(1).trimmed());
            return;
        }
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("依代號取得紙品類別資料錯誤"), e, this);
    }
    if (const auto chosen = RunLookup(QStringLiteral("frm紙類輔助視窗"), text.trimmed(), this)) {
        txt類別代號[i]->setText(chosen->code());
        lbl類別[i]->setText(chosen->name());
    } else if (lbl類別[i]->text().isEmpty()) {
        txt類別代號[i]->clear();   // a text that names no category does not stay
    }
}

// Only the end of the category range gets a default, the highest code on file, so the range runs
// from an empty start to the last category. With no categories on file both ends stay as they are.
void frm分類統計分析::loadDefaults()
{
    try {
        BusyPointer busy;
        const db::Rows last = db::conn().query(QStringLiteral("SELECT 代號, 類別 FROM 紙品類別資料 ORDER BY 代號 DESC LIMIT 1"));
        if (!last.empty()) {
            txt類別代號[1]->setText(last[0].text(0).trimmed());
            lbl類別[1]->setText(last[0].text(1).trimmed());
        }
    } catch (const std::exception& ex) {
        msg::reportError(QStringLiteral("取得結轉成本預設值錯誤"), ex, this);
        // After a failed read the stored cost source is not asked for either, and its options keep
        // their present state.
        return;
    }
    LoadCostSourceDefault(opt成本結轉[1]);
}

void frm分類統計分析::closeEvent(QCloseEvent* e)
{
    // Option 1 is the last transaction cost, the same one loadDefaults sets, so the choice made
    // here is offered the next time.
    SaveCostSourceDefault(opt成本結轉[1]->isChecked(), this);
    QWidget::closeEvent(e);
}

void frm分類統計分析::chooseReport(int index)
{
    // The options are unchecked before their box is hidden, so they do not stay open with nothing
    // visible to close them. The product boxes are only hidden and keep their text, which
    // request() ignores for the summary.
    schk選項->setChecked(false);
    pic明細->setVisible(index == 0);
    schk選項->setVisible(index == 0);
}

bool frm分類統計分析::summary() const
{
    return ChosenOption(sopt選擇報表) == 1;
}

CostAnalysisRequest frm分類統計分析::request() const
{
    CostAnalysisRequest r;
    r.dateFrom = txt日期_起->text().trimmed();
    r.dateTo = txt日期_末->text().trimmed();
    // Dates are compared as text, so seven nines sort after any seven-digit date such as 1130531,
    // and an empty end leaves the range open. An empty start needs no such value, as it sorts
    // before every date.
    if (r.dateTo.isEmpty()) r.dateTo = QStringLiteral("9999999");
    r.customer = txt客戶代號->text().trimmed();
    r.salesman = txt業務員->text().trimmed();
    r.categoryFrom = txt類別代號[0]->text().trimmed();
    r.categoryTo = txt類別代號[1]->text().trimmed();
    r.threshold = txt百分比->text().trimmed();
    r.movingAverage = opt成本結轉[0]->isChecked();
    r.grouping = CostGrouping::CategoryLines;
    if (summary()) return r;   // the summary takes neither the product filters nor the kinds
    r.productCode = txt紙品代號->text().trimmed();
    r.productName = txt紙品名稱->text().trimmed();
    r.length = txt長->text().trimmed();
    r.width = txt寬->text().trimmed();
    r.basisWeight = txt基重->text().trimmed();
    const int source = ChosenOption(sopt來源);
    // Only 0 and 1 narrow the lines; any other answer from ChosenOption takes sales and returns
    // together.
    r.source = source == 0 ? SalesSource::Sales : source == 1 ? SalesSource::Returns : SalesSource::All;
    return r;
}

void frm分類統計分析::PrintCategoryStatistics(bool preview)
{
    // A second click while a print is still under way is dropped. The guard is a local object, so
    // it lasts until this function returns, whichever exit is taken.
    if (OperationGuard::isActive(this)) return;
    OperationGuard guard(this);
    const QString refused = QStringLiteral("「銷貨日期」輸入錯誤!");
    // A five-character month passes and is compared as text: a start takes in that month, an end leaves it out.
    if (!CheckDateRange(txt日期_起, txt日期_末, refused, this, 7, false, true)) return;
    // The inputs are read once, after the dates have passed, so the cost build, the check before
    // printing and the report all work on the same filters.
    const CostAnalysisRequest r = request();
    // The moving average reads prices from this workstation's cost table, so that is refilled for
    // these very lines before any statement uses it; if it cannot be, nothing prints. The last
    // transaction cost skips this step.
    if (r.movingAverage && !BuildCostsForReport(CostFilterOf(r), BatchOrder::DateNumberAndPurchase, this)) return;
    try {
        const bool grouped = summary();
        // The statement checked here has to be the one of the report built below, so both follow
        // the same `grouped` value.
        if (!ReadyToPrint(grouped ? CategorySummaryStatementOf(r) : CostAnalysisStatementOf(r), this)) return;
        if (grouped) {
            rpt分類統計分析1 report(r);
            ShowLayout(report, preview, this);
        } else {
            rpt銷貨業績統計 report(r);
            ShowLayout(report, preview, this);
        }
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("印表錯誤"), e, this);
    }
}
