// A window opened is painted once, as its opening load leaves it: the load's hourglass runs no
// events that would paint the window before it is loaded and activated, and again after.
#include "AppTestSupport.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "common/FormRegistry.h"
#include <QDialog>
#include <QPointer>
#include <map>

using namespace apptest;

namespace {

// The widgets of `window` painted in each event pass, by pass.
struct PaintsByPass : QObject {
    QWidget* window = nullptr;
    int pass = 0;
    std::map<int, QList<QWidget*>> painted;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType() && window &&
            (o == window || window->isAncestorOf(static_cast<QWidget*>(o))))
            painted[pass] << static_cast<QWidget*>(o);
        return false;
    }
};

class OpeningPaints : public ShellTest {};

TEST_F(OpeningPaints, AWindowLoadedAsItIsFirstActivatedIsPaintedOnce)
{
    registerAllForms();
    signInClerkWithEveryRight();
    // What the settings windows and the lists of the stock windows show as they open.
    db::Connection& c = db::conn();
    c.exec(QStringLiteral("INSERT INTO 請款備註預設 (備註, 備註1, 備註2) VALUES ('月結', '', '')"));
    c.exec(QStringLiteral("INSERT INTO 裁工加價資料 (令價, 磅價, 小量加價, 基本量) VALUES (5, 1, 10, 3)"));
    c.exec(QStringLiteral("INSERT INTO 片語資料 (代號, 類別, 內容, 備註) VALUES ('P1', '03-倉別', '總倉', '')"));
    // Reports and listings, lookups and a log that read the database as they are first activated
    // or shown.
    const char* const windows[] = {"frm依客戶排發票明細", "frm發票月份資料", "frm客戶比重分析", "frm借出借入餘額表",
                                   "frm明細分類帳",       "frm前期未收",     "frm同業歸還輔助視窗", "frm紙品輔助視窗_價格",
                                   "frm銷項折讓作業輔助視窗", "frm記錄", "frm庫存查詢作業", "frm紙品異動明細", "frm裁工加價設定",
                                   "frm請款備註預設", "frm銷貨批價作業", "frm銷貨輔助視窗_銷貨", "frm紙品整批令價調整作業",
                                   "frm整批磅價調整作業"};
    PaintsByPass paints;
    qApp->installEventFilter(&paints);
    for (const char* name : windows) {
        SCOPED_TRACE(name);
        QPointer<QWidget> w(createForm(QString::fromUtf8(name)));
        ASSERT_TRUE(w);
        if (auto* d = dynamic_cast<QDialog*>(w.data())) d->setModal(false);
        paints.window = w;
        paints.painted.clear();
        w->show();
        for (paints.pass = 1; paints.pass <= 10 && w; ++paints.pass) QApplication::processEvents();
        ASSERT_TRUE(w);
        // The text box given the focus redraws its caret later on its own: no part of the opening.
        QList<int> passes;
        for (const auto& [pass, widgets] : paints.painted)
            for (QWidget* p : widgets)
                if (p != QApplication::focusWidget() && !p->isAncestorOf(QApplication::focusWidget())) {
                    passes << pass;
                    break;
                }
        EXPECT_EQ(passes, QList<int>{1});
        paints.window = nullptr;
        delete w.data();
        ui::settle();
    }
    qApp->removeEventFilter(&paints);
}

} // namespace
