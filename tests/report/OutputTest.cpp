// Output of the page model: the capture seam, PDF files and the kai / ming fonts.
#include "ReportCapture.h"
#include "TestData.h"
#include "report/Report.h"
#include "Ui.h"
#include <QAction>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPageLayout>
#include <QPrinter>
#include <cerrno>
#include <cstring>
#include <functional>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <QTest>
#include <QApplication>
#include <QPrintPreviewWidget>

using namespace report;

namespace {


class Roster : public Layout {
public:
    Roster() : Layout(S("rpt測試名冊"), S("測試名冊"))
    {
        Section& h = addGroupHeader();
        h.repeatOnEveryPage = true;
        h.height = 1300;
        h.addField(S("txt公司名稱"), 0, 0, 10000, 450).setFont(S("標楷體"), 20, true).setAlign(Qt::AlignHCenter);
        h.addLabel(S("lbl標題"), 0, 500, 10000, 400, S("片語名冊資料表")).setFont(S("標楷體"), 18).setAlign(Qt::AlignHCenter);
        h.addLabel(S("lbl頁次"), 7500, 950, 1200, 300, S("頁　　次："));
        h.addField(S("txt頁次"), 8700, 950, 800, 300);
        h.addLine(S("lin上"), 0, 1280, 10000, 1280);
        h.onFormat = [this] {
            control(S("txt公司名稱")).text = S("中興紙業股份有限公司");
            control(S("txt頁次")).text = QString::number(++m_page);
        };
        detail().height = 320;
        detail().addField(S("txt類別"), 0, 0, 1755, 300, S("類別"));
        detail().addField(S("txt代號"), 1755, 0, 1440, 300, S("代號"));
        detail().addField(S("txt金額"), 3195, 0, 1500, 300, S("金額")).setFormat(S("#,##0.00")).setAlign(Qt::AlignRight);
        detail().addBox(S("box框"), 5000, 20, 2000, 260, 1).backColor = QColor(230, 230, 230);
        groupFooter(1).height = 400;
        groupFooter(1).addLabel(S("lbl合計"), 0, 50, 1500, 300, S("合　　計："));
        groupFooter(1).addField(S("txt筆數"), 1500, 50, 800, 300).setSummary(SummaryFunc::Count);
    }

private:
    void reportStart() override
    {
        pageSetup().setMargins(600, 600, 600, 600);
        m_page = 0;
    }
    int m_page = 0;
};

std::unique_ptr<Roster> roster()
{
    auto r = std::make_unique<Roster>();
    r->setRows(rtest::hundredRows());
    return r;
}

class ReportOutput : public ::testing::Test {
protected:
    void SetUp() override { installFontSubstitutions(); }
};

TEST_F(ReportOutput, PreviewAndPrintGoToTheCaptureInsteadOfDialogs)
{
    {
        ReportCapture cap(false);
        roster()->preview();
        EXPECT_FALSE(roster()->print());   // the "user" cancels the printer dialog
        ASSERT_EQ(cap.count(), 2);
        EXPECT_EQ(cap.all()[0].output, Output::Preview);
        EXPECT_EQ(cap.all()[0].doc.name, S("rpt測試名冊"));
        EXPECT_EQ(cap.all()[0].doc.title, S("測試名冊"));
        EXPECT_EQ(cap.all()[0].doc.texts(S("txt頁次")), QStringList({S("1"), S("2"), S("3")}));
        EXPECT_EQ(cap.last().output, Output::Print);
    }
    {
        ReportCapture outer;
        {
            ReportCapture inner;
            EXPECT_TRUE(roster()->print());
            EXPECT_EQ(inner.count(), 1);
        }
        roster()->preview();   // the outer capture is back in force
        EXPECT_EQ(outer.count(), 1);
    }
}

TEST_F(ReportOutput, PdfFileIsWrittenAndUnwritablePathsFail)
{
    QTemporaryDir dir;
    Roster r;
    r.setRows(rtest::hundredRows());
    const QString path = dir.filePath(S("名冊.pdf"));
    r.exportPdf(path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_GT(pdf.size(), 5000);
    EXPECT_EQ(pdf.count("/Type /Page") - pdf.count("/Type /Pages"), 3);

    Roster r2;
    EXPECT_THROW(r2.exportPdf(dir.filePath(S("沒有這個資料夾/x.pdf"))), std::runtime_error);

    // A link planted at the file's name is replaced, nothing written through it.
    const QString victim = dir.filePath(S("profile")), linked = dir.filePath(S("連結.pdf"));
    QFile own(victim);
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("the user's own file");
    own.close();
    ASSERT_TRUE(QFile::link(victim, linked));
    r.exportPdf(linked);
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), "the user's own file");
    EXPECT_FALSE(QFileInfo(linked).isSymLink());
    QFile written(linked);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("%PDF"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3) << "no work file is left";
}

// A print to file chosen in the printer dialog, from a print or from the preview's print key, is
// written as every file of the program's: a link planted at the name is replaced, nothing written
// through it, only the pages chosen; a folder that does not exist fails naming the file.
TEST_F(ReportOutput, APrintToFileIsWrittenAsEveryExportIs)
{
    QTemporaryDir dir;
    const QString victim = dir.filePath(S("profile"));
    QFile own(victim);
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("the user's own file");
    own.close();
    // The dialog answered as a user choosing a file: the printer turned to it, pages first..last.
    auto answerPrintDialog = [](const QString& path, int first, int last) {
        ui::whenModal([=](QWidget* w) {
            auto* d = qobject_cast<QPrintDialog*>(w);
            ASSERT_TRUE(d) << w->metaObject()->className();
            d->printer()->setOutputFormat(QPrinter::PdfFormat);
            d->printer()->setOutputFileName(path);
            if (first) {
                d->printer()->setPrintRange(QPrinter::PageRange);
                d->printer()->setFromTo(first, last);
            }
            d->done(QDialog::Accepted);
        });
    };
    auto fromPrint = [&](const QString& path, int first, int last) {
        answerPrintDialog(path, first, last);
        roster()->print();
    };
    auto fromPreview = [&](const QString& path, int first, int last) {
        ui::whenModal([=](QWidget* w) {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(w);
            ASSERT_TRUE(preview) << w->metaObject()->className();
            answerPrintDialog(path, first, last);
            for (QAction* a : preview->findChildren<QAction*>())
                if (a->text() == S("Print")) {
                    a->trigger();
                    break;
                }
            if (preview->isVisible()) preview->reject();
        });
        roster()->preview();
    };
    const struct {
        const char* how;
        std::function<void(const QString&, int, int)> run;
    } ways[] = {{"print", fromPrint}, {"preview", fromPreview}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        const QString linked = dir.filePath(S("%1.pdf").arg(S(way.how)));
        QFile::remove(linked);
        ASSERT_TRUE(QFile::link(victim, linked));
        way.run(linked, 2, 3);
        ASSERT_TRUE(own.open(QIODevice::ReadOnly));
        EXPECT_EQ(own.readAll(), "the user's own file");
        own.close();
        EXPECT_FALSE(QFileInfo(linked).isSymLink());
        QFile written(linked);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray pdf = written.readAll();
        EXPECT_TRUE(pdf.startsWith("%PDF"));
        EXPECT_EQ(pdf.count("/Type /Page") - pdf.count("/Type /Pages"), 2);

        const QString missing = dir.filePath(S("沒有這個資料夾/x.pdf"));
        try {
            way.run(missing, 0, 0);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      S("無法寫入檔案 ") + QDir::toNativeSeparators(missing) + S(": ") + QString::fromLocal8Bit(std::strerror(ENOENT)));
        }
        EXPECT_FALSE(QFileInfo::exists(missing));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3) << "no work file is left";
}

// The printer is given the paper as the layout feeds it: a half or third Letter form or a label is a
// sheet wider than long in portrait, as continuous stationery runs through the printer, not a
// narrow sheet turned to landscape; a landscape listing is its paper turned. The preview's
// printer, the printer dialog's and a print to file all get it.
TEST_F(ReportOutput, ThePrinterGetsThePaperAsTheLayoutFeedsIt)
{
    const struct {
        const char* what;
        Paper paper;
        int width, height;   // twips, custom paper only
        Orientation orientation;
        QPageLayout::Orientation printed;
        QSizeF inches;       // the sheet as fed, before the orientation
    } cases[] = {
        {"half Letter", Paper::Custom, 12240, 7920, Orientation::Portrait, QPageLayout::Portrait, {8.5, 5.5}},
        {"third Letter", Paper::Custom, 12240, 5280, Orientation::Portrait, QPageLayout::Portrait, {8.5, 5280.0 / 1440}},
        {"label", Paper::Custom, 7800, 2150, Orientation::Portrait, QPageLayout::Portrait, {7800.0 / 1440, 2150.0 / 1440}},
        {"A4 landscape", Paper::A4, 0, 0, Orientation::Landscape, QPageLayout::Landscape, {8.27, 11.69}},
        {"Letter", Paper::Letter, 0, 0, Orientation::Portrait, QPageLayout::Portrait, {8.5, 11}},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Roster r;
        r.setRows(rtest::hundredRows());
        Document doc = r.run();
        doc.setup.orientation = c.orientation;
        if (c.paper == Paper::Custom) doc.setup.setCustomPaper(c.width, c.height);
        else doc.setup.setPaper(c.paper);
        const QSizeF points = doc.paperSize() / kTwipsPerPoint;
        auto expectPaper = [&](QPrinter* printer) {
            const QPageLayout l = printer->pageLayout();
            EXPECT_EQ(l.orientation(), c.printed);
            const QSizeF fed = l.pageSize().size(QPageSize::Inch);
            EXPECT_NEAR(fed.width(), c.inches.width(), 0.01);
            EXPECT_NEAR(fed.height(), c.inches.height(), 0.01);
            EXPECT_NEAR(l.fullRectPoints().width(), points.width(), 1);
            EXPECT_NEAR(l.fullRectPoints().height(), points.height(), 1);
        };
        ui::whenModal([&](QWidget* w) {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(w);
            ASSERT_TRUE(preview) << w->metaObject()->className();
            expectPaper(preview->printer());
            preview->reject();
        });
        report::preview(doc);
        const QString path = dir.filePath(S("%1.pdf").arg(S(c.what)));
        ui::whenModal([&](QWidget* w) {
            auto* d = qobject_cast<QPrintDialog*>(w);
            ASSERT_TRUE(d) << w->metaObject()->className();
            expectPaper(d->printer());
            d->printer()->setOutputFormat(QPrinter::PdfFormat);
            d->printer()->setOutputFileName(path);
            d->done(QDialog::Accepted);
        });
        EXPECT_TRUE(report::print(doc));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        const QRegularExpressionMatch box =
            QRegularExpression(S("MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")).match(QString::fromLatin1(pdf));
        ASSERT_TRUE(box.hasMatch());
        EXPECT_NEAR(box.captured(1).toDouble(), points.width(), 1);
        EXPECT_NEAR(box.captured(2).toDouble(), points.height(), 1);
    }
}

// The pages are laid out for the layout's paper: the preview offers no turning of the sheet and no
// page set-up of its own, only the pages, their zoom and the print key.
TEST_F(ReportOutput, ThePreviewCannotTurnThePaper)
{
    QStringList offered;
    bool printable = false;
    ui::whenModal([&](QWidget* w) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(w);
        ASSERT_TRUE(preview) << w->metaObject()->className();
        for (QAction* a : preview->findChildren<QAction*>())
            if (a->isVisible() && a->isEnabled()) {
                offered << a->text();
                printable = printable || a->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print");
            }
        preview->reject();
    });
    roster()->preview();
    EXPECT_TRUE(printable) << offered.join(S(", ")).toStdString();
    for (const char* turning : {"Portrait", "Landscape", "Page setup"})
        EXPECT_FALSE(offered.contains(QCoreApplication::translate("QPrintPreviewDialog", turning))) << turning;
}

// The preview opens on its pages: Page Down and Page Up turn them, Home and End go to the first and
// the last, Esc closes it.
TEST_F(ReportOutput, ThePreviewTurnsItsPagesByKeys)
{
    std::vector<int> shown;
    bool closed = false;
    ui::whenModal([&](QWidget* w) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(w);
        ASSERT_TRUE(preview) << w->metaObject()->className();
        auto* pages = preview->findChild<QPrintPreviewWidget*>();
        ASSERT_TRUE(pages);
        ASSERT_EQ(pages->pageCount(), 3);
        QWidget* focus = preview->focusWidget();
        ASSERT_TRUE(focus && (focus == pages || pages->isAncestorOf(focus))) << (focus ? focus->metaObject()->className() : "none");
        shown.push_back(pages->currentPage());
        for (Qt::Key k : {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_End, Qt::Key_Home}) {
            QTest::keyClick(focus, k);
            QApplication::processEvents();
            shown.push_back(pages->currentPage());
        }
        QTest::keyClick(focus, Qt::Key_Escape);
        closed = !preview->isVisible();
        if (preview->isVisible()) preview->reject();
    });
    roster()->preview();
    EXPECT_EQ(shown, std::vector<int>({1, 2, 3, 2, 3, 1}));
    EXPECT_TRUE(closed);
}

// A printer that cannot be opened fails the print from the preview as it fails a print: the caller
// hears of it rather than nothing coming out.
TEST_F(ReportOutput, APrintFromThePreviewThatCannotStartFails)
{
    auto unopenable = [](QPrinter* printer) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName({});
    };
    ui::whenModal([&](QWidget* w) {
        auto* d = qobject_cast<QPrintDialog*>(w);
        ASSERT_TRUE(d) << w->metaObject()->className();
        unopenable(d->printer());
        d->done(QDialog::Accepted);
    });
    EXPECT_THROW(roster()->print(), std::runtime_error);
    ui::whenModal([&](QWidget* w) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(w);
        ASSERT_TRUE(preview) << w->metaObject()->className();
        ui::whenModal([&](QWidget* w) {
            auto* d = qobject_cast<QPrintDialog*>(w);
            ASSERT_TRUE(d) << w->metaObject()->className();
            unopenable(d->printer());
            d->done(QDialog::Accepted);
        });
        for (QAction* a : preview->findChildren<QAction*>())
            if (a->text() == S("Print")) {
                a->trigger();
                break;
            }
        if (preview->isVisible()) preview->reject();
    });
    EXPECT_THROW(roster()->preview(), std::runtime_error);
}

// The printer dialog of the preview's print key offers the report's pages, as a print's does.
TEST_F(ReportOutput, ThePreviewsPrinterDialogOffersTheReportsPages)
{
    std::vector<std::pair<int, int>> offered;
    auto note = [&](QWidget* w) {
        auto* d = qobject_cast<QPrintDialog*>(w);
        ASSERT_TRUE(d) << w->metaObject()->className();
        offered.push_back({d->minPage(), d->maxPage()});
        d->reject();
    };
    ui::whenModal(note);
    roster()->print();
    ui::whenModal([&](QWidget* w) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(w);
        ASSERT_TRUE(preview) << w->metaObject()->className();
        ui::whenModal(note);
        for (QAction* a : preview->findChildren<QAction*>())
            if (a->text() == S("Print")) {
                a->trigger();
                break;
            }
        EXPECT_TRUE(preview->isVisible()) << "a cancelled print leaves the preview open";
        if (preview->isVisible()) preview->reject();
    });
    roster()->preview();
    EXPECT_EQ(offered, (std::vector<std::pair<int, int>>{{1, 3}, {1, 3}}));
}

TEST_F(ReportOutput, LayoutFontNamesResolveToKaiAndMingFaces)
{
    EXPECT_EQ(QFontInfo(qtFont(Font{S("標楷體"), 18})).family(), S("AR PL UKai TW"));
    EXPECT_EQ(QFontInfo(qtFont(Font{S("新細明體"), 12})).family(), S("AR PL UMing TW"));
    EXPECT_EQ(QFontInfo(qtFont(Font{S("@新細明體"), 12})).family(), S("AR PL UMing TW"));
    // Widgets that name the fonts directly get them too.
    EXPECT_EQ(QFontInfo(QFont(S("標楷體"))).family(), S("AR PL UKai TW"));
    EXPECT_EQ(QFontInfo(QFont(S("新細明體"))).family(), S("AR PL UMing TW"));
    EXPECT_EQ(qtFont(Font{S("新細明體"), 12}).pixelSize(), 240);
}

} // namespace
