#pragma once
// Pieces the analysis print windows share: a row of options and the layout choice whose
// chosen caption turns blue and the others grey.
#include <QString>
#include <vector>

class QCheckBox;
class QGridLayout;
class QRadioButton;
class QWidget;

// Options `name(0)`, `name(1)` … with `captions` in `parent`, in one row of `grid` after `caption`
// (no caption label when it is empty); `checked` starts chosen. With `colours` a click colours the
// choice (ReportChoice).
std::vector<QRadioButton*> AddOptionRow(QWidget* parent, QGridLayout* grid, int row, const QString& caption, const QString& name,
                                        const QStringList& captions, int checked, bool colours = false);
// The options of the margin windows in row `row` of `grid`: the box schk選項 that shows the panel
// pic選項 (hidden at first) with the cost source opt成本結轉 and the kinds sopt來源 ("全部").
struct CostOptions {
    QCheckBox* box = nullptr;
    QWidget* panel = nullptr;
    std::vector<QRadioButton*> costSource, kinds;
};
CostOptions AddCostOptions(QGridLayout* grid, int row);
// The group "選擇報表" with the layout choice sopt選擇報表 in row `row`; with `colours` a click
// turns the chosen caption blue and the others grey.
std::vector<QRadioButton*> AddReportChoice(QGridLayout* grid, int row, const QStringList& captions, bool colours = false);
class QLineEdit;
// The staff lookup button `buttonName` beside `box` opens on every employed person, whatever the
// box holds; a choice puts the name into the box, and `focusAfter` takes the focus either way.
void ListEveryStaffOnLookup(QLineEdit* box, const QString& buttonName, QWidget* focusAfter);
// A window's first activation: the current month into the date range, the focus in its start.
void PresetCurrentMonth(QLineEdit* from, QLineEdit* to);
// The layout previewed (modally) or printed (the printer dialog first).
template <class Layout>
void ShowLayout(Layout& layout, bool preview, QWidget* window)
{
    if (preview) layout.preview(window);
    else layout.print(window);
}
// The index of the chosen option, -1 when none.
int ChosenOption(const std::vector<QRadioButton*>& options);

class QComboBox;
// The category names (紙品類別資料.類別 by 代號) into `box`, nothing chosen; an error is shown
// under "取得所有片語資料錯誤" and the list keeps what it has.
void FillCategoryList(QComboBox* box);

#include "analysis/PurchaseCost.h"
struct AnalysisStatement;

// The stored cost source: `lastTransaction` chosen when 結轉成本 is 1 (first activation); the
// choice stored when the window closes. Errors show under their own titles.
void LoadCostSourceDefault(QRadioButton* lastTransaction);
void SaveCostSourceDefault(bool lastTransaction, QWidget* window);
// The cost build before a margin report; false (the error shown under "移動加權平均錯誤") when it
// failed, and then nothing is printed: costs that were not built would print wrong margins.
bool BuildCostsForReport(const SalesLineFilter& filter, BatchOrder order, QWidget* window);
// Before a layout opens: "查無任何資料!" and false when the statement finds nothing; else the
// company name read again for the heading. Database errors propagate.
bool ReadyToPrint(const AnalysisStatement& st, QWidget* window);
