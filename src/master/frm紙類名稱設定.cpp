#include "master/frm紙類名稱設定.h"
#include "common/ReportDialog.h"
#include "common/core/Record.h"
#include "common/core/globals.h"
#include "master/PaperCategories.h"
#include "master/rpt紙類名冊資料表.h"
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>

frm紙類名稱設定::frm紙類名稱設定(QWidget* parent) : RecordForm(parent)
{
    setObjectName(QStringLiteral("frm紙類名稱設定"));
    setFailedStepSaysEnd(true);
    setViewTakesBlankKey(true);
    setWindowTitle(QStringLiteral("紙類名稱設定"));
    setKeysBrowse(false);
    setKeysRememberPrevious(false);   // the back buttons return to the mode of the last toolbar click
    setQueryFocusesList(false);
    QFormLayout* form = addFieldForm(400);
    addTextField(form, QStringLiteral("代號:"), QStringLiteral("代號"))->setMaximumWidth(80);
    addTextField(form, QStringLiteral("紙類:"), QStringLiteral("類別"));
    setTable(QStringLiteral("紙品類別資料"));
    setKeyProposal(ProposeCategoryCode);
    setChecker([](Record& r) { CheckCategory(r); });
    setWriter(WriteCategory);
    setRemover(RemoveCategory);
    // A new category stays on the page for editing.
    setNewRecordStays(true);
    addQueryOption(QStringLiteral("代  號"), "代號", 3);
    addQueryOption(QStringLiteral("紙  類"), "類別", 14);
    resize(740, 400);
}

void frm紙類名稱設定::BuildQuerySql()
{
    const QString column = queryOption() == 1 ? QStringLiteral("類別") : QStringLiteral("代號");
    SetContainsQuery(QStringLiteral("SELECT 代號, 類別 AS 紙類, 代號 AS \"H代號\" FROM 紙品類別資料"), column, queryCondition(),
                     QStringLiteral("代號"), {1200, 2500, 0});
}

bool frm紙類名稱設定::FormKeyDown(QKeyEvent* e)
{
    // F4 does nothing here.
    if (e->key() == Qt::Key_F4) return true;
    return RecordForm::FormKeyDown(e);
}

// The range boxes keep what is typed, as the condition box does.
void frm紙類名稱設定::BuildPrintPageControls() { reportDialog()->setRangeUpperCase(false); }

std::unique_ptr<report::Layout> frm紙類名稱設定::CreateReport(const PrintRequest& request) { return std::make_unique<rpt紙類名冊資料表>(request); }
