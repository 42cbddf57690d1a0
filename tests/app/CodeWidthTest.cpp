// Nineteen-character product codes show whole where they are typed and listed, on a screen 1366
// pixels wide: the stock query's grid and the code boxes and code columns of the invoice and
// allowance windows.
#include "AppTestSupport.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "common/FormRegistry.h"
#include "common/RecordForm.h"
#include "common/SheetGrid.h"
#include <QLineEdit>
#include <QToolButton>

using namespace apptest;

namespace {

const QString kCode = QStringLiteral("AB12345678901234567");

// Code boxes and code columns in sight that cannot show the code whole.
QStringList cutCodes(QWidget* window)
{
    QStringList out;
    for (QLineEdit* e : window->findChildren<QLineEdit*>()) {
        if (!e->isVisibleTo(window) || e->maxLength() != kCode.size()) continue;
        // The frame and the box's own margins of two pixels each side.
        const int room = e->contentsRect().width() - e->textMargins().left() - e->textMargins().right() - 4;
        if (e->fontMetrics().horizontalAdvance(kCode) > room) out << e->objectName();
    }
    for (SheetGrid* g : window->findChildren<SheetGrid*>()) {
        if (!g->isVisibleTo(window)) continue;
        for (int c = 1; c <= g->cols(); ++c) {
            if (g->isColumnHidden(c - 1) || !g->heading(c).contains(QStringLiteral("代號"))) continue;
            if (g->fontMetrics().horizontalAdvance(kCode) + 8 > g->columnWidth(c - 1))
                out << g->objectName() + QLatin1Char(':') + g->heading(c);
        }
    }
    return out;
}

class CodeWidthTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registerAllForms();
        signInClerkWithEveryRight();
        screenWidth = 1366;
    }
};

TEST_F(CodeWidthTest, NineteenCharacterCodesShowWholeOnTheirBoxesAndColumns)
{
    for (const char* name : {"frm庫存查詢作業", "frm銷項發票作業", "frm進項發票作業", "frm銷項折讓作業", "frm進項折讓作業", "frm發票列印作業"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<QWidget> w(createForm(QString::fromUtf8(name)));
        ASSERT_NE(w, nullptr);
        w->show();
        ui::settle();
        EXPECT_EQ(cutCodes(w.get()), QStringList()) << "record page";
        if (auto* rf = dynamic_cast<RecordForm*>(w.get())) {
            ui::click(ui::find<QToolButton>(w.get(), QStringLiteral("print")));
            ASSERT_EQ(rf->currentMode(), RecordMode::Print);
            EXPECT_EQ(cutCodes(w.get()), QStringList()) << "print page";
        }
        w->hide();
    }
}

} // namespace
