#include "master/frm人員管理系統.h"
#include "common/FormInput.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/core/RocDate.h"
#include "common/TextProcs.h"
#include "common/core/globals.h"
#include "common/core/Numbering.h"
#include "master/Phrases.h"
#include "master/Staff.h"
#include "master/rpt人員名冊資料表.h"
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

struct Box {
    const char* column;
    const char* caption;   // nullptr: hidden
    int limit;
};

// The record page: five shown fields (部門 is the combo box) and the hidden boxes that carry
// the other columns through an edit.
const Box kBoxes[] = {
    {"人員代號", "人員代號:", 5}, {"姓名", "姓　　名:", 8},   {"組別", "組        別:", 10},
    {"責任額", "責  任  額:", 10}, {"密碼", nullptr, 20},     {"確認密碼", nullptr, 20},
    {"身份證字號", nullptr, 18},  {"出生日期", nullptr, 7},  {"聯絡人", nullptr, 15},
    {"行動電話", nullptr, 20},    {"電話1", nullptr, 20},    {"電話2", nullptr, 20},
    {"到職日期", nullptr, 7},     {"離職日期", nullptr, 7},  {"加保日期", nullptr, 7},
    {"退保日期", nullptr, 7},     {"通訊地址", nullptr, 80}, {"EMAIL", nullptr, 80},
    {"管理者", nullptr, 1},
};

} // namespace

frm人員管理系統::frm人員管理系統(QWidget* parent) : RecordForm(parent)
{
    setObjectName(QStringLiteral("frm人員管理系統"));
    setWindowTitle(QStringLiteral("人員管理系統"));

    auto* fields = new QWidget(recordPage());
    fields->setMaximumWidth(480);
    auto* page = new QVBoxLayout(recordPage());
    page->addWidget(fields);
    page->addStretch();
    auto* grid = new QGridLayout(fields);
    auto* hidden = new QWidget(recordPage());
    hidden->setObjectName(QStringLiteral("pic隱藏欄位"));
    auto* hl = new QGridLayout(hidden);
    int row = 0, hiddenRow = 0;
    for (const Box& b : kBoxes) {
        const QString column = QString::fromUtf8(b.column);
        auto* e = new QLineEdit(b.caption ? recordPage() : hidden);
        e->setObjectName(QStringLiteral("txt") + column);
        e->setMaxLength(b.limit);
        m_boxes[column] = e;
        if (b.caption) {
            grid->addWidget(new QLabel(QString::fromUtf8(b.caption), recordPage()), row, 0);
            grid->addWidget(e, row, 1);
            ++row;
            if (column == QStringLiteral("姓名")) {
                cbo部門 = new QComboBox(recordPage());
                cbo部門->setObjectName(QStringLiteral("cbo部門"));
                cbo部門->setEditable(true);
                cbo部門->setInsertPolicy(QComboBox::NoInsert);
                SetControlTag(cbo部門, kTagKeep);
                grid->addWidget(new QLabel(QStringLiteral("部        門:"), recordPage()), row, 0);
                grid->addWidget(cbo部門, row, 1);
                ++row;
            }
        } else {
            e->setFocusPolicy(Qt::NoFocus);
            hl->addWidget(e, hiddenRow++, 0);
        }
    }
    grid->addWidget(new QLabel(QStringLiteral("(月)"), recordPage()), 4, 2);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    hidden->hide();
    grid->addWidget(hidden, row + 1, 0);

    QLineEdit* quota = box(QStringLiteral("責任額"));
    quota->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    InstallKeyFilter(quota, 1);
    setTabOrder(box(QStringLiteral("人員代號")), box(QStringLiteral("姓名")));
    setTabOrder(box(QStringLiteral("姓名")), cbo部門);
    setTabOrder(cbo部門, box(QStringLiteral("組別")));
    setTabOrder(box(QStringLiteral("組別")), quota);

    setKeyBox(box(QStringLiteral("人員代號")), QStringLiteral("人員資料"), QStringLiteral("人員代號"));
    setKeyName(QStringLiteral("人員代號"));
    setKeyChangeQuestion(QStringLiteral("確定修改人員代號?"));
    setQueryFrameName(QStringLiteral("span查詢條件"));
    setQueryFocusesList(false);
    addQueryOption(QStringLiteral("人員代號"), QStringLiteral("人員代號:"), 5);
    addQueryOption(QStringLiteral("姓　　名"), QStringLiteral("姓　　名:"), 8);
    addQueryOption(QStringLiteral("部　　門"), QStringLiteral("部　　門:"), 8);
    InstallUpperCase(queryText());
    setPrintRangeLength(10);
}

void frm人員管理系統::OnFirstActivation() { LoadDepartments(cbo部門); }

void frm人員管理系統::LoadDepartments(QComboBox* list)
{
    list->clear();
    try {
        BusyPointer busy;
        list->addItems(PhraseTexts(db::conn(), QStringLiteral("17-部門")));
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("取得所有部門資料錯誤"), e, this);
    }
    list->setCurrentIndex(-1);
    list->clearEditText();
}

int frm人員管理系統::ShowStaff(const QString& code)
{
    try {
        BusyPointer busy;
        BeginShowRecord();
        const std::optional<StaffRecord> r = ReadStaff(db::conn(), code);
        if (!r) return 9;
        for (const QString& column : StaffTextColumns())
            if (QLineEdit* e = box(column)) e->setText(r->text.value(column));
        box(QStringLiteral("責任額"))->setText(NumberToText(r->quota));
        cbo部門->setEditText(r->text.value(QStringLiteral("部門")));
        // Stored passwords are never shown.
        box(QStringLiteral("密碼"))->clear();
        box(QStringLiteral("確認密碼"))->clear();
    } catch (const std::exception&) {
        return 9;
    }
    EndShowRecord(box(QStringLiteral("姓名")));
    return 0;
}

int frm人員管理系統::LoadLastStaffCode()
{
    try {
        BusyPointer busy;
        bool found = false;
        const QString key = HighestKey(db::conn(), QStringLiteral("人員資料"), QStringLiteral("人員代號"), &found);
        if (!found) return 1;
        CurrentKey = key;
        return 0;
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("取得所有人員代號錯誤"), e, this);
        return 9;
    }
}

QString frm人員管理系統::NextStaffCode()
{
    try {
        BusyPointer busy;
        bool found = false;
        const QString highest = HighestKey(db::conn(), QStringLiteral("人員資料"), QStringLiteral("人員代號"), &found);
        return found ? NextMasterCode(highest) : QString();
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("取得人員代號流水號錯誤"), e, this);
        return {};
    }
}

void frm人員管理系統::AddDefaults()
{
    SetLocked(cbo部門, false);
    cbo部門->setCurrentIndex(-1);
    cbo部門->clearEditText();
    box(QStringLiteral("管理者"))->setText(QStringLiteral("N"));
    QLineEdit* key = keyBox();
    key->setText(NextStaffCode());
    key->setFocus(Qt::OtherFocusReason);
    key->selectAll();
}

void frm人員管理系統::SaveStaff()
{
    for (const QString& column : StaffDateColumns()) {
        QString text = box(column)->text();
        ZeroPadString(text, 7);
        box(column)->setText(text);
    }
    const QString code = box(QStringLiteral("人員代號"))->text().trimmed();
    const QString name = box(QStringLiteral("姓名"))->text().trimmed();
    if (code.isEmpty() || name.isEmpty()) {
        msg::error(QStringLiteral("「人員代號」、「姓名」欄位不可為空白!"), msg::kError, this);
        return;
    }
    for (const QString& column : StaffDateColumns())
        if (CheckRocDate(box(column)->text()) == 9) {
            msg::warning(QStringLiteral("「%1」日期輸入錯誤!").arg(column), msg::kError, this);
            return;
        }
    if (!ConfirmUpdate()) return;

    StaffRecord r;
    for (const QString& column : StaffTextColumns())
        r.text[column] = column == QStringLiteral("部門") ? cbo部門->currentText() : box(column)->text();
    r.quota = db::jetVal(box(QStringLiteral("責任額"))->text().trimmed());
    const bool editing = CurrentMode == kEdit;
    try {
        BusyPointer busy;
        WriteStaff(db::conn(), r, editing ? CurrentKey : QString());
    } catch (const std::exception& e) {
        ReportSaveError(e, QStringLiteral("人員代號重複!"));
        return;
    }
    // The logged-in user's own record: the session follows its new code and name.
    if (editing && CurrentKey == gUserCode) {
        gUserCode = code;
        gUserName = name;
        gIsAdmin = box(QStringLiteral("管理者"))->text().trimmed();
    }
    ReportSaved();
    FinishSave();
}

void frm人員管理系統::DeleteStaff(const QString& code)
{
    if (box(QStringLiteral("管理者"))->text().trimmed() == QLatin1String("Y")) {
        msg::warning(QStringLiteral("此使用者是系統管理者，故無法刪除!"), QStringLiteral("無法刪除"), this);
        return;
    }
    if (!ConfirmDelete()) return;
    try {
        BusyPointer busy;
        RemoveStaff(db::conn(), code);
    } catch (const StaffDeleteRefused& e) {
        msg::warning(e.text(), QStringLiteral("刪除警告"), this);
        return;
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("刪除錯誤"), e, this);
        return;
    }
    ReportDeleted();
    EnterEditMode();
}

void frm人員管理系統::ApplyQueryOption(int index)
{
    RecordForm::ApplyQueryOption(index);
    queryText()->setFocus(Qt::OtherFocusReason);
}

void frm人員管理系統::BuildQuerySql()
{
    static const char* const columns[] = {"人員代號", "姓名", "部門"};
    SetContainsQuery(QStringLiteral("SELECT 人員代號, 姓名, 部門, 組別, 人員代號 AS \"H人員代號\" FROM 人員資料"),
                     QString::fromUtf8(columns[qBound(0, queryOption(), 2)]), queryCondition(),
                     QStringLiteral("人員代號"), {1100, 1200, 1500, 1200, 0});
}

void frm人員管理系統::SetPrintRange()
{
    // A user who is not an administrator prints only his or her own record.
    if (gIsAdmin != QLatin1String("Y")) {
        gRptFrom = QStringLiteral("-8");
        gRptTo = gUserCode;
        return;
    }
    RecordForm::SetPrintRange();
}

std::unique_ptr<report::Layout> frm人員管理系統::CreateReport()
{
    return std::make_unique<rpt人員名冊資料表>();
}
