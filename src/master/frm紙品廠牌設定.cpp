#include "master/frm紙品廠牌設定.h"
#include "master/rpt紙品廠牌名冊資料表.h"
#include "common/ReportDialog.h"
#include "common/core/Record.h"
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>

frm紙品廠牌設定::frm紙品廠牌設定(QWidget* parent) : RecordForm(parent)
{
    setObjectName(QStringLiteral("frm紙品廠牌設定"));
    setViewTakesBlankKey(true);
    setWindowTitle(QStringLiteral("紙品廠牌設定"));
    setKeysRememberPrevious(false);   // the back buttons return to the mode of the last toolbar click
    setQueryFocusesList(false);
    QFormLayout* form = addFieldForm(360);
    QLineEdit* code = addTextField(form, QStringLiteral("代號:"), QStringLiteral("代號"));
    code->setAlignment(Qt::AlignCenter);
    code->setMaximumWidth(60);
    addTextField(form, QStringLiteral("名稱:"), QStringLiteral("名稱"));
    setTable(QStringLiteral("紙品廠牌資料"));
    // An edit of a brand another workstation deleted meanwhile is refused, not added again.
    setWriter([this](db::Connection& c, const Record& r, const QString& oldKey) { WriteExistingRecord(c, *table(), r, oldKey); });
    // A new brand stays on the page for editing.
    setNewRecordStays(true);
    addQueryOption(QStringLiteral("代  號"), "代號", 1);
    addQueryOption(QStringLiteral("名  稱"), "名稱", 6);
    setQueryColumns({QStringLiteral("代號"), QStringLiteral("名稱")}, {1200, 2000});
    resize(740, 400);
}

bool frm紙品廠牌設定::FormKeyDown(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F4) return true;   // no print key on this window's keyboard
    return RecordForm::FormKeyDown(e);
}

std::unique_ptr<report::Layout> frm紙品廠牌設定::CreateReport(const PrintRequest& request) { return std::make_unique<rpt紙品廠牌名冊資料表>(request); }

// The print page starts on the brand on show.
void frm紙品廠牌設定::BuildPrintPageControls()
{
    reportDialog()->chooseOption(ReportDialog::Single);
    reportDialog()->setRangeUpperCase(false);   // the range boxes keep what is typed, as the condition box does
}
