/*
 * Builds the option controls shared by the analysis print windows and runs the steps around their
 * reports. Options are addressed by position: the row builders return the buttons in caption
 * order, and ChosenOption turns the checked one back into its index. A moving average report first
 * needs BuildCostsForReport to succeed, then ReadyToPrint to find rows, before its layout opens.
 * Apart from ReadyToPrint, which lets database errors through, the functions that reach the
 * database catch failures and show them in a message, so a window stays usable.
 */
#include "analysis/AnalysisWindow.h"
#include "common/FormInput.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

// Creates one exclusive set of buttons; the group belongs to the row's own box, so several rows in
// one window don't uncheck each other. `checked` must be a valid index into `captions`.
std::vector<QRadioButton*> AddOptionRow(QWidget* parent, QGridLayout* grid, int row, const QString& caption, const QString& name,
                                        const QStringList& captions, int checked, bool colours)
{
    auto* box = new QWidget(parent);
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    auto* group = new QButtonGroup(box);
    std::vector<QRadioButton*> options;
    for (int i = 0; i < captions.size(); ++i) {
        auto* o = new QRadioButton(captions[i], box);
        o->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(i));
        group->addButton(o, i);
        line->addWidget(o);
        options.push_back(o);
    }
    line->addStretch();
    options[checked]->setChecked(true);
    // Checking an option in code doesn't emit clicked, so the starting choice is coloured here
    // directly and later ones by the handler. The handler keeps its own copy of the pointer list,
    // as the local one ends with this call.
    if (colours) {
        ColourChosenOption(options, checked);
        for (int i = 0; i < int(options.size()); ++i)
            QObject::connect(options[i], &QRadioButton::clicked, box, [options, i] { ColourChosenOption(options, i); });
    }
    int column = 0;
    if (!caption.isEmpty()) grid->addWidget(new QLabel(caption, parent), row, column++);
    // The row fills five grid columns: with a caption the box starts in column 1 and spans 4,
    // without one it starts in column 0 and spans 5.
    grid->addWidget(box, row, column, 1, 5 - column);
    return options;
}

CostOptions AddCostOptions(QGridLayout* grid, int row)
{
    QWidget* frame = grid->parentWidget();
    CostOptions o;
    o.box = new QCheckBox(QStringLiteral("選項:"), frame);
    o.box->setObjectName(QStringLiteral("schk選項"));
    grid->addWidget(o.box, row, 0);
    o.panel = new QWidget(frame);
    o.panel->setObjectName(QStringLiteral("pic選項"));
    auto* options = new QGridLayout(o.panel);
    options->setContentsMargins(0, 0, 0, 0);
    o.costSource = AddOptionRow(o.panel, options, 0, QStringLiteral("成本來源:"), QStringLiteral("opt成本結轉"),
                                {QStringLiteral("移動加權平均"), QStringLiteral("最後交易成本")}, 0);
    // These positions differ from SalesSource: index 0 here is 銷貨, while SalesSource 0 is All. A
    // chosen index has to be mapped, not cast.
    o.kinds = AddOptionRow(o.panel, options, 1, QStringLiteral("資料來源:"), QStringLiteral("sopt來源"),
                           {QStringLiteral("銷貨"), QStringLiteral("退貨"), QStringLiteral("全部")}, 2);
    grid->addWidget(o.panel, row, 1, 1, 4);
    // Hidden to match the unchecked box, since toggled fires only on a change.
    o.panel->hide();
    QObject::connect(o.box, &QCheckBox::toggled, o.panel, &QWidget::setVisible);
    return o;
}

std::vector<QRadioButton*> AddReportChoice(QGridLayout* grid, int row, const QStringList& captions, bool colours)
{
    auto* choice = new QGroupBox(QStringLiteral("選擇報表"), grid->parentWidget());
    choice->setObjectName(QStringLiteral("frame選擇報表"));
    auto* choiceGrid = new QGridLayout(choice);
    grid->addWidget(choice, row, 0, 1, 5);
    return AddOptionRow(choice, choiceGrid, 0, QString(), QStringLiteral("sopt選擇報表"), captions, 0, colours);
}

int ChosenOption(const std::vector<QRadioButton*>& options)
{
    for (int i = 0; i < int(options.size()); ++i)
        if (options[i]->isChecked()) return i;
    return -1;
}

#include "common/MessageConvention.h"
#include "common/WaitCursor.h"
#include "db/Database.h"
#include <QComboBox>

void FillCategoryList(QComboBox* box)
{
    try {
        BusyPointer busy;
        // The query runs before the clear, so a failed read leaves the old entries in place.
        const db::Rows categories = db::conn().query(QStringLiteral("SELECT 類別 FROM 紙品類別資料 ORDER BY 代號"));
        box->clear();
        for (const db::Row& r : categories) box->addItem(r.text(0));
        // A combo box selects the first item added to an empty list; this undoes it.
        box->setCurrentIndex(-1);
    } catch (const std::exception& ex) {
        msg::reportError(QStringLiteral("取得所有片語資料錯誤"), ex, box->window());
    }
}

#include "analysis/AnalysisListings.h"
#include "common/ReportDialog.h"

void LoadCostSourceDefault(QRadioButton* lastTransaction)
{
    try {
        // Only a stored choice of the last transaction changes anything; otherwise the option the
        // window started with stays.
        if (ReadLastTransactionCost(db::conn())) lastTransaction->setChecked(true);
    } catch (const std::exception& ex) {
        msg::reportError(QStringLiteral("取得結轉成本預設值錯誤"), ex, lastTransaction->window());
    }
}

void SaveCostSourceDefault(bool lastTransaction, QWidget* window)
{
    try {
        BusyPointer busy;
        SaveLastTransactionCost(db::conn(), lastTransaction);
    } catch (const std::exception& ex) {
        msg::reportError(QStringLiteral("儲存結轉成本預設值錯誤"), ex, window);
    }
}

bool BuildCostsForReport(const SalesLineFilter& filter, BatchOrder order, QWidget* window)
{
    try {
        BusyPointer busy;
        BuildPurchaseCostTable(db::conn(), filter, order);
        return true;
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("移動加權平均錯誤"), e, window);
        return false;
    }
}

bool ReadyToPrint(const AnalysisStatement& st, QWidget* window)
{
    BusyPointer busy;
    db::Connection& c = db::conn();
    if (!AnalysisHasRows(c, st)) {
        // The message opens while `busy` is still in scope, so the pointer is given back by hand
        // first.
        busy.restore();
        msg::warning(QStringLiteral("查無任何資料!"), msg::kInfo, window);
        return false;
    }
    RefreshCompanyName(c);
    return true;
}

#include "common/core/RocDate.h"
#include "common/LookupWindow.h"
#include <QLineEdit>
#include <QPushButton>

void ListEveryStaffOnLookup(QLineEdit* box, const QString& buttonName, QWidget* focusAfter)
{
    auto* button = box->window()->findChild<QPushButton*>(buttonName);
    // Drops every handler already on the button, so one click opens one lookup, even when this
    // function runs twice for the same button.
    button->disconnect();
    QObject::connect(button, &QPushButton::clicked, box, [box, focusAfter] {
        const auto chosen = RunLookup(QStringLiteral("frm人員輔助視窗"), QString(), box->window());
        if (chosen && !chosen->code().isEmpty()) box->setText(chosen->name());
        focusAfter->setFocus(Qt::OtherFocusReason);
    });
}

void PresetCurrentMonth(QLineEdit* from, QLineEdit* to)
{
    // The first five characters are year and month: 0991115 gives 09911, and with 01 the range
    // starts at 0991101.
    from->setText(TodayRocDate().left(5) + QStringLiteral("01"));
    to->setText(MonthEndRocDate());
    from->setFocus(Qt::OtherFocusReason);
    from->selectAll();
}
