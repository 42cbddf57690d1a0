#pragma once
// A vehicle type and an area with their freight rate (運費價格資料): read from the host's cbo車別,
// cbo地區 and txt金額, written back on 確定.
#include "common/FormRegistry.h"
#include <QDialog>
#include <optional>
#include <utility>

class QComboBox;
class QLineEdit;
namespace db {
class Connection;
}

// The editable lists cbo車別 and cbo地區 of a window, and their texts from 片語資料 (10-車別, 11-地區).
struct FreightLists {
    QComboBox *vehicle, *area;
};
FreightLists MakeFreightLists(QWidget* parent);
void FillFreightLists(db::Connection& c, const FreightLists& lists);
// A query page's condition list cbo查詢類別 with the texts of one phrase category, keeping the text
// typed in it; a failure is reported under "取得所有片語資料錯誤" and leaves the list empty.
void FillPhraseConditionList(QComboBox* list, const QString& category, QWidget* window);

// The driver a text names: a staff member of 運送 whose code or name it is exactly (staff who have
// left too), else the one chosen in the driver lookup with the text as its key; nullopt when none
// was chosen.
std::optional<std::pair<QString, QString>> TakeDriver(const QString& text, QWidget* window);

class frm運送金額 : public QDialog {
public:
    explicit frm運送金額(const OpenRequest& request = {}, QWidget* parent = nullptr);

    void FillFreightLists();
    // The rate of the pair, 0 when none is filed; an error is reported and gives 0.
    double LookUpFreightPrice(const QString& vehicle, const QString& area);

private:
    FormHost* m_host;
    QComboBox *cbo車別, *cbo地區;
    QLineEdit* txt金額;
};
