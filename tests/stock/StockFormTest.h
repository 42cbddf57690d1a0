#pragma once
// A stock document window opened as the main window opens it, with helpers that key lines into
// its grid as a clerk does.
#include "StockTestSupport.h"
#include "master/MasterTest.h"
#include "master/StockFixture.h"
#include "common/SheetGrid.h"
#include <QInputMethodEvent>

template <class Form>
class StockFormTest : public mt::FormTest<Form> {
protected:
    void SetUp() override
    {
        mt::FormTest<Form>::SetUp();
        today = std::make_unique<ScopedToday>(QDate(2024, 12, 5));
        sk::prepare(this->c());
        sk::registerProductLookup();
    }
    void TearDown() override
    {
        QList<QPointer<QWidget>> transfers;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == S("frm紙品撥入撥出") && w != this->form.data()) transfers << w;
        for (const QPointer<QWidget>& w : transfers) delete w.data();
        mt::FormTest<Form>::TearDown();
        today.reset();
    }

    SheetGrid* grid() { return ui::find<SheetGrid>(this->form, S("fml明細")); }
    void goTo(int row, int col)
    {
        ui::focus(grid());
        grid()->setActiveCell(row, col);
        ui::settle();
    }
    // Types ASCII into a cell key by key and ends the entry with Enter.
    void typeCell(int row, int col, const QString& text)
    {
        goTo(row, col);
        for (QChar ch : text) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
    }
    // Commits Chinese text into a cell as an input method does, then Enter.
    void imeCell(int row, int col, const QString& text)
    {
        goTo(row, col);
        QInputMethodEvent e;
        e.setCommitString(text);
        QApplication::sendEvent(QApplication::focusWidget(), &e);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
    }
    QString text(int row, const char* heading) { return grid()->textRC(row, grid()->colOf(S(heading))); }
    // F8 on the page, an update confirmed: refused as input to correct (`title`, exclamation icon),
    // nothing written.
    void expectSaveRefused(const char* text, const char* title)
    {
        const QString before = test::DumpDatabase(this->c());
        this->rec.clear();
        this->rec.answer(msg::Answer::Yes);
        this->key(Qt::Key_F8);
        EXPECT_EQ(this->rec.lastText(), S(text));
        EXPECT_EQ(this->rec.lastTitle(), S(title));
        EXPECT_EQ(this->rec.last().icon, msg::Icon::Warning);
        EXPECT_EQ(test::DumpDatabase(this->c()), before);
    }
    QString number(const char* box) { return this->edit(box)->text(); }
    // Three documents of `type` stored, the window in edit mode on the highest: after the shown
    // one was removed elsewhere, previous lands on the highest left and next stays with the
    // last-record notice.
    void expectStepsFromARemovedDocumentStartFromTheEnd(const DocumentType& type, const std::function<DocumentModel()>& make,
                                                        const char* box)
    {
        QStringList numbers;
        for (int i = 0; i < 3; ++i) numbers << SaveDocument(this->c(), type, make());
        this->open();
        ui::click(this->tool("edit"));
        test::ExpectStepsFromARemovedRecordStartFromTheEnd(
            this->rec, numbers, [&] { return number(box); }, [&](const char* key) { ui::click(this->tool(key)); },
            [&](const QString& removed) { RemoveDocument(this->c(), type, removed); });
    }

    std::unique_ptr<ScopedToday> today;
};
