/*
 * Builds the staff window on top of RecordForm: the constructor lays out the boxes from one table
 * and registers the staff functions that read, check, write and remove a record. RecordForm then
 * drives the work and calls the overrides here, which mostly look after the department combo box,
 * whose list must outlive the record shown. After a save, the session is updated if the user
 * edited his or her own record, and printing depends on that same session's administrator mark.
 */
#include "master/frm人員管理系統.h"
#include "common/EditableCombo.h"
#include "common/FormInput.h"
#include "common/MessageConvention.h"
#include "common/TextProcs.h"
#include "common/core/globals.h"
#include "master/Phrases.h"
#include "master/Staff.h"
#include "master/rpt人員名冊資料表.h"
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// One text box of the record page. Its object name is "txt" followed by the column, so 姓名 becomes
// txt姓名.
struct Box {
    const char* column;
    const char* caption;   // nullptr: hidden
    int limit;             // 0: the column's bytes
};

// The record page: five shown fields (部門 is the combo box) and the hidden boxes that carry
// the other columns through an edit.
const Box kBoxes[] = {
    {"人員代號", "人員代號:", 0}, {"姓名", "姓　　名:", 0},   {"組別", "組        別:", 0},
    {"責任額", "責  任  額:", 10}, {"密碼", nullptr, 20},    {"確認密碼", nullptr, 20},
    {"身份證字號", nullptr, 0},   {"出生日期", nullptr, 0}, {"聯絡人", nullptr, 0},
    {"行動電話", nullptr, 0},     {"電話1", nullptr, 0},    {"電話2", nullptr, 0},
    {"到職日期", nullptr, 0},     {"離職日期", nullptr, 0}, {"加保日期", nullptr, 0},
    {"退保日期", nullptr, 0},     {"通訊地址", nullptr, 0}, {"EMAIL", nullptr, 0},
    {"管理者", nullptr, 0},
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
    // Hiding this one parent hides every box without a caption, while their texts still exist to
    // be carried through an edit.
    auto* hidden = new QWidget(recordPage());
    hidden->setObjectName(QStringLiteral("pic隱藏欄位"));
    auto* hl = new QGridLayout(hidden);
    int row = 0, hiddenRow = 0;
    // Set when the loop meets 責任額 and used after it without a null check, so that entry must stay
    // in kBoxes.
    QLineEdit* quota = nullptr;
    for (const Box& b : kBoxes) {
        const QString column = QString::fromUtf8(b.column);
        auto* e = new QLineEdit(b.caption ? recordPage() : hidden);
        e->setObjectName(QStringLiteral("txt") + column);
        if (b.limit) e->setMaxLength(b.limit);
        if (column == QStringLiteral("責任額")) quota = e;
        if (b.caption) {
            grid->addWidget(new QLabel(QString::fromUtf8(b.caption), recordPage()), row, 0);
            grid->addWidget(e, row, 1);
            ++row;
            // The department box goes in right after the name and takes a grid row of its own,
            // though it has no entry in kBoxes.
            if (column == QStringLiteral("姓名")) {
                cbo部門 = new QComboBox(recordPage());
                cbo部門->setObjectName(QStringLiteral("cbo部門"));
                MakeComboEditable(cbo部門);
                // A department typed by hand is accepted as text but not added to the list.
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
    // The fixed row is that of 責任額: 人員代號 0, 姓名 1, 部門 2, 組別 3, 責任額 4. Adding or moving a shown
    // field above it means changing this number.
    grid->addWidget(new QLabel(QStringLiteral("(月)"), recordPage()), 4, 2);
    // The row counter now stands one past the last field, at 5; that empty row takes the spare
    // height and the hidden boxes go below it.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    hidden->hide();
    grid->addWidget(hidden, row + 1, 0);
    quota->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    InstallKeyFilter(quota, 1);

    setTable(QStringLiteral("人員資料"));
    setKeyName(QStringLiteral("人員代號"));
    setKeyProposal(ProposeStaffCode, QStringLiteral("取得人員代號流水號錯誤"));
    setReader(ReadStaff);
    setChecker(CheckStaff);
    setWriter([](db::Connection& c, const Record& r, const QString& oldCode) { WriteStaff(c, r, oldCode); });
    setRemoveCheck(CheckStaffRemovable);
    setRemover(RemoveStaff);
    // The combo box is not in kBoxes, so it is linked in by hand. Each call starts from the widget
    // the previous one ended on, which keeps the chain in the order shown on screen.
    setTabOrder(keyBox(), field(QStringLiteral("姓名")));
    setTabOrder(field(QStringLiteral("姓名")), cbo部門);
    setTabOrder(cbo部門, field(QStringLiteral("組別")));
    setTabOrder(field(QStringLiteral("組別")), quota);

    setQueryFrameName(QStringLiteral("span查詢條件"));
    setQueryFocusesList(false);
    addQueryOption(QStringLiteral("人員代號"), "人員代號", 5);
    addQueryOption(QStringLiteral("姓　　名"), "姓名", 8);
    addQueryOption(QStringLiteral("部　　門"), "部門", 8);
    setQueryColumns({QStringLiteral("人員代號"), QStringLiteral("姓名"), QStringLiteral("部門"), QStringLiteral("組別")},
                    {1100, 1200, 1500, 1200});
    setPrintRangeLength(10);
}

void frm人員管理系統::BuildQueryPageControls() { InstallUpperCase(queryText()); }

// The list is filled here once; later methods clear only the choice, never the items.
void frm人員管理系統::OnFirstActivation() { LoadDepartments(cbo部門); }

// A failure is reported and not passed on: the window opens with an empty list, and a department
// can still be typed.
void frm人員管理系統::LoadDepartments(QComboBox* list)
{
    list->clear();
    try {
        // Lives inside the try block, so it is already destroyed when the handler shows its
        // message.
        BusyPointer busy;
        list->addItems(PhraseTexts(db::conn(), QStringLiteral("17-部門")));
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("取得所有部門資料錯誤"), e, this);
    }
    // Adding items to an empty combo box makes Qt select the first, which would look like a chosen
    // department.
    list->setCurrentIndex(-1);
    list->clearEditText();
}

// Any status but 0 means no record is shown, so the previous member's department is cleared. The
// status goes back to the caller unchanged.
int frm人員管理系統::TakeHighestKey()
{
    const int status = RecordForm::TakeHighestKey();
    if (status != 0) ForgetShownChoices();
    return status;
}

// No staff member shown (the last one deleted, a failed display): the department list stays, the
// choice goes with the record.
void frm人員管理系統::ForgetShownChoices()
{
    cbo部門->setCurrentIndex(-1);
    // The text is cleared besides the index, since a typed department may match no item of the
    // list.
    cbo部門->clearEditText();
}

// The department of a staff member shown takes typing and picking, also after a failed display
// or an empty table locked it with the page (its list is kept, which keeps it from the unlocking).
void frm人員管理系統::ShowRecordFields(const Record& r)
{
    RecordForm::ShowRecordFields(r);
    SetLocked(cbo部門, false);
}

void frm人員管理系統::AddDefaults()
{
    // An earlier empty table or failed display may have left the box locked, and a new record
    // needs it open.
    SetLocked(cbo部門, false);
    cbo部門->setCurrentIndex(-1);
    cbo部門->clearEditText();
    // This box is hidden, so the user cannot fill it in: a new member starts without administrator
    // rights.
    static_cast<QLineEdit*>(field(QStringLiteral("管理者")))->setText(QStringLiteral("N"));
    RecordForm::AddDefaults();
}

// The session is matched by currentKey(), not by the code in the record, which may already be the
// new one. Adding a member, or editing someone else, leaves the session alone.
void frm人員管理系統::AfterSave(const Record& r)
{
    // The logged-in user's own record: the session follows its new code and name.
    if (currentMode() != RecordMode::Edit || currentKey() != login().user.code) return;
    // A copy of the whole session is changed and set back, so settings other than these three stay
    // as they were.
    LoginSettings s = login();
    s.user.code = r.text(QStringLiteral("人員代號")).trimmed();
    s.user.name = r.text(QStringLiteral("姓名")).trimmed();
    s.user.isAdmin = r.text(QStringLiteral("管理者")).trimmed();
    setLogin(std::move(s));
}

// Only exactly "Y" counts as administrator; an empty mark is treated as an ordinary user. For such
// a user the method returns before the base class reads any range, so nothing entered there can
// widen the print.
PrintRequest frm人員管理系統::ReadPrintRequest()
{
    // A user who is not an administrator prints only his or her own record.
    if (login().user.isAdmin != QLatin1String("Y")) {
        PrintRequest r;
        r.rptFrom = QStringLiteral("-8");
        r.rptTo = login().user.code;
        return r;
    }
    return RecordForm::ReadPrintRequest();
}

std::unique_ptr<report::Layout> frm人員管理系統::CreateReport(const PrintRequest& request)
{
    return std::make_unique<rpt人員名冊資料表>(request);
}
