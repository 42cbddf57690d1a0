// Fonts, page set-up and output of the page model: print preview, printer, PDF file.
#include "report/Report.h"
#include "common/core/NewFile.h"
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QGraphicsView>
#include <QKeySequence>
#include <QShortcut>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPointer>
#include <QPrinter>
#include <exception>
#include <stdexcept>

namespace report {

// ---------------------------------------------------------------- fonts

namespace {

const QString kKai = QStringLiteral("AR PL UKai TW");
const QString kMing = QStringLiteral("AR PL UMing TW");

const QStringList& fallbacks()
{
    static const QStringList f{QStringLiteral("Noto Serif CJK TC"), QStringLiteral("Noto Sans CJK TC")};
    return f;
}

const QStringList& kaiNames()
{
    static const QStringList n{QStringLiteral("標楷體"), QStringLiteral("DFKai-SB"), QStringLiteral("BiauKai")};
    return n;
}

const QStringList& mingNames()
{
    static const QStringList n{QStringLiteral("新細明體"), QStringLiteral("細明體"), QStringLiteral("PMingLiU"),
                               QStringLiteral("MingLiU")};
    return n;
}

} // namespace

QString fontFamily(const QString& layoutName)
{
    QString n = layoutName.trimmed();
    if (n.startsWith(QLatin1Char('@'))) n.remove(0, 1);   // vertical variant: same face
    if (kaiNames().contains(n, Qt::CaseInsensitive)) return kKai;
    if (mingNames().contains(n, Qt::CaseInsensitive) || n.isEmpty()) return kMing;
    return n;
}

void installFontSubstitutions()
{
    static bool done = false;
    if (done) return;
    done = true;
    for (const QString& n : kaiNames()) QFont::insertSubstitutions(n, QStringList{kKai} + fallbacks());
    for (const QString& n : mingNames()) {
        QFont::insertSubstitutions(n, QStringList{kMing} + fallbacks());
        QFont::insertSubstitutions(QLatin1Char('@') + n, QStringList{kMing} + fallbacks());
    }
}

bool isSidewaysFont(const Font& f) { return f.family.trimmed().startsWith(QLatin1Char('@')); }

bool turnsSideways(QChar c)
{
    const uint u = c.unicode();
    // CJK symbols and punctuation, kana, CJK ideographs, compatibility forms, full-width forms.
    return (u >= 0x2E80 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFE30 && u <= 0xFE4F) ||
           (u >= 0xFF00 && u <= 0xFF60) || (u >= 0xFFE0 && u <= 0xFFE6) || c.isHighSurrogate() || c.isLowSurrogate();
}

QFont qtFont(const Font& f)
{
    QFont q;
    q.setFamilies(QStringList{fontFamily(f.family)} + fallbacks());
    q.setPixelSize(std::max(1, qRound(f.size * kTwipsPerPoint)));
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    q.setHintingPreference(QFont::PreferNoHinting);   // the same line breaks at every resolution
    q.setStyleStrategy(QFont::PreferDefault);           // shaped, whatever the windows' face does
    return q;
}

// ---------------------------------------------------------------- page set-up

static QPageSize::PageSizeId pageSizeId(Paper p)
{
    switch (p) {
    case Paper::A3: return QPageSize::A3;
    case Paper::A5: return QPageSize::A5;
    case Paper::B4: return QPageSize::B4;
    case Paper::B5: return QPageSize::B5;
    case Paper::Letter: return QPageSize::Letter;
    case Paper::Legal: return QPageSize::Legal;
    default: return QPageSize::A4;
    }
}

void PageSetup::setCustomPaper(int widthTwips, int heightTwips)
{
    paper = Paper::Custom;
    customWidth = widthTwips;
    customHeight = heightTwips;
}

void PageSetup::setMargins(int left, int top, int right, int bottom)
{
    marginLeft = left;
    marginTop = top;
    marginRight = right;
    marginBottom = bottom;
}

QSizeF PageSetup::paperSize() const
{
    QSizeF s;
    if (paper == Paper::Custom && customWidth > 0 && customHeight > 0) {
        s = QSizeF(customWidth, customHeight);
    } else {
        const auto id = pageSizeId(paper == Paper::Custom ? Paper::A4 : paper);   // A4 when the size is unusable
        const QSizeF d = QPageSize::definitionSize(id);
        const double f = QPageSize::definitionUnits(id) == QPageSize::Inch ? kTwipsPerInch : kTwipsPerInch / 25.4;
        s = QSizeF(qRound(d.width() * f), qRound(d.height() * f));
    }
    return orientation == Orientation::Landscape ? s.transposed() : s;
}

// The paper as it is fed, then turned: a custom form wider than long (half or a third of a Letter
// sheet, a label) stays so in portrait, as continuous stationery runs through the printer, rather
// than a narrow sheet turned to landscape.
static QPageLayout pageLayoutOf(const PageSetup& s)
{
    QPageSize size;
    if (s.paper == Paper::Custom && s.customWidth > 0 && s.customHeight > 0)
        size = QPageSize(QSizeF(double(s.customWidth) / kTwipsPerInch, double(s.customHeight) / kTwipsPerInch),
                         QPageSize::Inch, QStringLiteral("自訂"), QPageSize::ExactMatch);
    else
        size = QPageSize(pageSizeId(s.paper == Paper::Custom ? Paper::A4 : s.paper));
    return QPageLayout(size, s.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

// ---------------------------------------------------------------- painting

// One line of an "@" font's text, placed by the item's alignment: upright runs as they are, each
// full-width character turned a quarter turn anticlockwise about the centre of its em square.
static void paintSideways(QPainter& p, const Item& it, const QFont& f)
{
    const QFontMetricsF fm(f);
    const QString text = QString(it.text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const double em = f.pixelSize();
    double width = 0;
    for (QChar c : text) width += turnsSideways(c) ? em : fm.horizontalAdvance(c);
    double x = it.rect.left();
    if (it.align & Qt::AlignHCenter) x += (it.rect.width() - width) / 2;
    else if (it.align & Qt::AlignRight) x += it.rect.width() - width;
    double top = it.rect.top();
    if (it.align & Qt::AlignVCenter) top += (it.rect.height() - fm.height()) / 2;
    else if (it.align & Qt::AlignBottom) top += it.rect.height() - fm.height();
    const double middle = top + fm.height() / 2;
    for (QChar c : text) {
        if (!turnsSideways(c)) {
            p.drawText(QPointF(x, top + fm.ascent()), QString(c));
            x += fm.horizontalAdvance(c);
            continue;
        }
        p.save();
        p.translate(x + em / 2, middle);
        p.rotate(-90);
        p.drawText(QRectF(-em / 2, -fm.height() / 2, em, fm.height()), Qt::AlignCenter | Qt::TextDontClip, QString(c));
        p.restore();
        x += em;
    }
}

static int textFlags(const Item& it)
{
    int flags = int(it.align) | Qt::TextDontClip;
    if (it.wordWrap) flags |= Qt::TextWordWrap;
    return flags;
}

// The band a text is painted in: its box's width, and at least one line high with a quarter
// line above and below (a single line is never cut vertically).
static QRectF paintedBand(const Item& it, double lineH)
{
    return QRectF(it.rect.left(), it.rect.top() - lineH / 4, it.rect.width(),
                  std::max(it.rect.height(), lineH) + lineH / 2);
}

// A single line keeps an eighth of its font's size from its box's sides, so that the texts of two
// boxes side by side never touch (a quarter em apart at least, a word's space); a narrow box keeps
// most of its width.
static QRectF textBox(const Item& it)
{
    if (it.wordWrap || it.text.contains(QLatin1Char('\n')) || isSidewaysFont(it.font)) return it.rect;
    const double pad = std::min(it.font.size * kTwipsPerPoint / 8, it.rect.width() / 16);
    return it.rect.adjusted(pad, 0, -pad, 0);
}

TextFit measureText(const Item& it)
{
    TextFit fit;
    if (it.kind != Item::Kind::Text || it.text.isEmpty()) return fit;
    const QFontMetricsF fm(qtFont(it.font));
    const QRectF box = textBox(it);
    fit.needed = fm.boundingRect(box, textFlags(it), it.text);
    if (!it.wordWrap && !it.text.contains(QLatin1Char('\n'))) {
        // One line: what counts is its ink (spaces and a full-width colon's empty right half do not).
        const QRectF ink = fm.tightBoundingRect(it.text);
        const double start = fit.needed.left();
        fit.needed.setLeft(start + ink.left());
        fit.needed.setRight(start + ink.right());
    }
    Item inBox = it;
    inBox.rect = box;
    const QRectF band = paintedBand(inBox, fm.height());
    constexpr double slack = 5;   // a quarter point: no visible cut
    const bool across = fit.needed.left() >= band.left() - slack && fit.needed.right() <= band.right() + slack;
    const bool down = fit.needed.top() >= band.top() - slack && fit.needed.bottom() <= band.bottom() + slack;
    fit.fits = across && down;
    if (!across && !it.wordWrap && !it.text.contains(QLatin1Char('\n')) && !isSidewaysFont(it.font)) {
        // Narrowed so that its whole advance, bearings included, lies inside the box.
        const double advance = std::max(fm.horizontalAdvance(it.text), fit.needed.width());
        const double share = box.width() / advance;
        if (share >= kNarrowestText) {
            fit.narrowed = share;
            fit.needed = QRectF(box.left(), fit.needed.top(), box.width(), fit.needed.height());
            fit.fits = down;
        }
    }
    return fit;
}

QStringList Document::cutTexts() const
{
    QStringList out;
    const double printable = paperSize().width() - setup.marginRight;
    for (const Page& p : pages)
        for (const Item& it : p.items) {
            if (it.kind != Item::Kind::Text || it.text.isEmpty()) continue;
            const TextFit fit = measureText(it);
            const double inkRight = std::min(fit.needed.right(), it.rect.right());
            QString why;
            if (!fit.fits)
                why = QStringLiteral("needs %1x%2 in %3x%4")
                          .arg(qRound(fit.needed.width())).arg(qRound(fit.needed.height()))
                          .arg(qRound(it.rect.width())).arg(qRound(it.rect.height()));
            else if (inkRight > printable + kTwipsPerPixel)
                why = QStringLiteral("ends at %1 past the printable %2").arg(qRound(inkRight)).arg(qRound(printable));
            if (!why.isEmpty())
                out << QStringLiteral("%1 page %2 %3 %4 \"%5\" %6")
                           .arg(name).arg(p.number).arg(it.section, it.name, it.text, why);
        }
    return out;
}

QRectF textInk(const Item& it)
{
    if (it.kind != Item::Kind::Text || it.text.trimmed().isEmpty()) return {};
    const TextFit fit = measureText(it);
    QRectF ink = fit.needed;
    ink.setLeft(std::max(ink.left(), it.rect.left()));
    ink.setRight(std::min(ink.right(), it.rect.right()));
    if (!it.wordWrap && !it.text.contains(QLatin1Char('\n')) && !isSidewaysFont(it.font)) {
        const QFontMetricsF fm(qtFont(it.font));
        const QRectF glyphs = fm.tightBoundingRect(it.text);
        const double baseline = fit.needed.top() + fm.ascent();
        ink.setTop(baseline + glyphs.top());
        ink.setBottom(baseline + glyphs.bottom());
    }
    return ink;
}

static bool isUnitMark(const QString& text)
{
    const QString t = text.trimmed();
    return t.size() == 1 && !t.at(0).isLetterOrNumber() ? true : t.size() == 1 && t.at(0).script() == QChar::Script_Han;
}

QStringList Document::touchingTexts() const
{
    QStringList out;
    for (const Page& p : pages) {
        std::vector<std::pair<QRectF, const Item*>> inks;
        for (const Item& it : p.items)
            if (const QRectF ink = textInk(it); !ink.isEmpty()) inks.push_back({ink, &it});
        std::sort(inks.begin(), inks.end(), [](const auto& a, const auto& b) { return a.first.top() < b.first.top(); });
        double largest = 0;
        for (const auto& [ink, item] : inks) largest = std::max(largest, item->font.size);
        const double reach = largest * kTwipsPerPoint / 4;
        for (size_t i = 0; i < inks.size(); ++i) {
            for (size_t j = i + 1; j < inks.size() && inks[j].first.top() < inks[i].first.bottom() + reach; ++j) {
                const Item& x = *inks[i].second;
                const Item& y = *inks[j].second;
                // A quarter em apart side by side, an eighth one line above the other.
                const double half = std::min(x.font.size, y.font.size) * kTwipsPerPoint / 8;
                const QRectF a = inks[i].first.adjusted(-half, -half / 2, half, half / 2);
                // The same text printed twice in one place is one text; a unit or sign of one
                // character ("筆", "元", "%", "～") reads with the figure beside it.
                if (x.rect == y.rect && x.text == y.text) continue;
                if (isUnitMark(x.text) || isUnitMark(y.text)) continue;
                if (!a.intersects(inks[j].first.adjusted(-half, -half / 2, half, half / 2))) continue;
                const QRectF& u = inks[i].first;
                const QRectF& v = inks[j].first;
                const double gap = std::max(std::max(u.left(), v.left()) - std::min(u.right(), v.right()),
                                            std::max(u.top(), v.top()) - std::min(u.bottom(), v.bottom()));
                out << QStringLiteral("%1 page %2 %3 %4 \"%5\" touches %6 %7 \"%8\" (%9 twips apart)")
                           .arg(name).arg(p.number).arg(x.section, x.name, x.text, y.section, y.name, y.text).arg(qRound(gap));
            }
        }
        // A rule along a text's line or past its side keeps a sixteenth of its size from its ink.
        for (const auto& [ink, text] : inks) {
            const double clear = text->font.size * kTwipsPerPoint / 16;
            for (const Item& rule : p.items) {
                if (rule.kind != Item::Kind::Line) continue;
                const QLineF& l = rule.line;
                double gap = 0;
                if (std::abs(l.x1() - l.x2()) < 1) {
                    if (std::max(l.y1(), l.y2()) < ink.center().y() || std::min(l.y1(), l.y2()) > ink.center().y()) continue;
                    gap = l.x1() < ink.center().x() ? ink.left() - l.x1() : l.x1() - ink.right();
                } else if (std::abs(l.y1() - l.y2()) < 1) {
                    if (std::max(l.x1(), l.x2()) < ink.left() + 1 || std::min(l.x1(), l.x2()) > ink.right() - 1) continue;
                    gap = l.y1() < ink.center().y() ? ink.top() - l.y1() : l.y1() - ink.bottom();
                } else {
                    continue;   // a slanting rule
                }
                gap -= rule.penWidth / 2;
                if (gap < clear)
                    out << QStringLiteral("%1 page %2 %3 %4 \"%5\" touches the rule %6 (%7 twips apart)")
                               .arg(name).arg(p.number).arg(text->section, text->name, text->text, rule.name).arg(qRound(gap));
            }
        }
    }
    return out;
}

void paintPage(QPainter& p, const Page& page)
{
    p.save();
    for (const Item& it : page.items) {
        switch (it.kind) {
        case Item::Kind::Text: {
            if (it.backColor.isValid()) p.fillRect(it.rect, it.backColor);
            if (it.text.isEmpty()) break;
            const QFont f = qtFont(it.font);
            p.setFont(f);
            p.setPen(it.color.isValid() ? it.color : QColor(Qt::black));
            // Clip to the width; never cut a single line of text vertically.
            p.save();
            p.setClipRect(paintedBand(it, QFontMetricsF(f).height()));
            if (isSidewaysFont(it.font)) {
                paintSideways(p, it, f);
            } else if (const double share = measureText(it).narrowed; share < 1) {
                const QRectF box = textBox(it);
                p.translate(box.left(), 0);
                p.scale(share, 1);
                p.drawText(QRectF(0, box.top(), box.width() / share, box.height()), textFlags(it), it.text);
            } else {
                p.drawText(textBox(it), textFlags(it), it.text);
            }
            p.restore();
            break;
        }
        case Item::Kind::Line:
            if (it.penWidth <= 0) break;
            p.setPen(QPen(it.color.isValid() ? it.color : QColor(Qt::black), it.penWidth, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(it.line);
            break;
        case Item::Kind::Box:
            p.setPen(it.penWidth > 0 ? QPen(it.color.isValid() ? it.color : QColor(Qt::black), it.penWidth)
                                     : QPen(Qt::NoPen));
            p.setBrush(it.backColor.isValid() ? QBrush(it.backColor) : QBrush(Qt::NoBrush));
            p.drawRect(it.rect);
            break;
        case Item::Kind::Image: {
            const QSizeF s = QSizeF(it.image.size()).scaled(it.rect.size(), Qt::KeepAspectRatio);
            p.drawImage(QRectF(it.rect.topLeft(), s), it.image);
            break;
        }
        }
    }
    p.restore();
}

// Pages from..to (1-based, 0 = all) onto a printer or PDF writer whose origin is the paper corner.
static bool render(QPagedPaintDevice& dev, const Document& doc, int from = 0, int to = 0)
{
    if (from <= 0) from = 1;
    if (to <= 0 || to > doc.pageCount()) to = doc.pageCount();
    QPainter p;
    if (!p.begin(&dev)) return false;
    for (int i = from; i <= to; ++i) {
        if (i > from) dev.newPage();
        p.resetTransform();
        p.scale(dev.logicalDpiX() / double(kTwipsPerInch), dev.logicalDpiY() / double(kTwipsPerInch));
        paintPage(p, doc.pages[size_t(i - 1)]);
    }
    return p.end();
}

static void preparePrinter(QPrinter& printer, const Document& doc)
{
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(doc.setup));
    printer.setDocName(doc.title);
    printer.setCreator(QStringLiteral("Zelvora"));
}

// Pages from..to into a PDF file, written as every file of the program's is (`NewFileInPlace`).
static void writePdfPages(const Document& doc, const QString& path, const QPageLayout& layout, int from = 0, int to = 0)
{
    NewFileInPlace out(path);
    {
        QPdfWriter w(&out.device());
        w.setPageLayout(layout);
        w.setTitle(doc.title);
        w.setCreator(QStringLiteral("Zelvora"));
        if (!render(w, doc, from, to)) throw std::runtime_error(QStringLiteral("無法寫入檔案 %1").arg(QDir::toNativeSeparators(path)).toStdString());
    }
    out.commit();
}

// A printer that the dialog turned to a file (its "print to file") about to be painted for real,
// not for the preview's pages.
static bool printsToFile(QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty() && printer.paintEngine() &&
           printer.paintEngine()->type() == QPaintEngine::Pdf;
}

// ---------------------------------------------------------------- output

static OutputHook& hook()
{
    static OutputHook h;
    return h;
}

OutputHook setOutputHook(OutputHook h)
{
    OutputHook old = std::move(hook());
    hook() = std::move(h);
    return old;
}

void preview(const Document& doc, QWidget* parent)
{
    if (hook()) {
        hook()(doc, Output::Preview);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, doc);
    // On the heap, the window's child: a window closed while it is open takes it along, rather than
    // deleting a stack frame's object.
    QPointer<QPrintPreviewDialog> dlg = new QPrintPreviewDialog(&printer, parent);
    dlg->setWindowTitle(doc.title);
    // The pages are laid out for the layout's paper: turning the sheet or setting another page up
    // here would print them turned or cut.
    for (const char* turning : {"Portrait", "Landscape", "Page setup"})
        for (QAction* a : dlg->findChildren<QAction*>())
            if (a->text() == QCoreApplication::translate("QPrintPreviewDialog", turning)) a->setVisible(false);
    std::exception_ptr failed;
    QObject::connect(dlg, &QPrintPreviewDialog::paintRequested, dlg, [&doc, &failed](QPrinter* pr) {
        if (!printsToFile(*pr)) {
            // The preview's own pages are pictures; anything else is the print key's printer.
            const bool onPaper = pr->paintEngine() && pr->paintEngine()->type() != QPaintEngine::Picture;
            if (!render(*pr, doc, pr->fromPage(), pr->toPage()) && onPaper && !failed)
                failed = std::make_exception_ptr(
                    std::runtime_error(QStringLiteral("無法列印到 %1").arg(pr->printerName()).toStdString()));
            return;
        }
        try {
            writePdfPages(doc, pr->outputFileName(), pr->pageLayout(), pr->fromPage(), pr->toPage());
        } catch (...) {
            failed = std::current_exception();
        }
    });
    // It opens on its pages: Page Down and Page Up turn them, Home and End go to the first and the last.
    // Its print key asks for the printer with the report's pages to choose from, as a print does.
    if (auto* pages = dlg->findChild<QPrintPreviewWidget*>()) {
        for (QAction* a : dlg->findChildren<QAction*>()) {
            if (a->text() != QCoreApplication::translate("QPrintPreviewDialog", "Print")) continue;
            QObject::disconnect(a, &QAction::triggered, dlg, nullptr);
            QObject::connect(a, &QAction::triggered, dlg, [dlg, pages, &printer, &doc] {
                QPointer<QPrintDialog> ask = new QPrintDialog(&printer, dlg);
                ask->setMinMax(1, doc.pageCount());
                const int chosen = ask->exec();
                delete ask.data();
                if (chosen != QDialog::Accepted || !dlg) return;
                pages->print();
                dlg->accept();
            });
        }
        if (auto* view = pages->findChild<QGraphicsView*>()) {
            pages->setFocusProxy(view);
            view->setFocus();
        }
        QObject::connect(new QShortcut(QKeySequence(Qt::Key_Home), dlg), &QShortcut::activated, pages,
                         [pages] { pages->setCurrentPage(1); });
        QObject::connect(new QShortcut(QKeySequence(Qt::Key_End), dlg), &QShortcut::activated, pages,
                         [pages] { pages->setCurrentPage(pages->pageCount()); });
    }
    dlg->setWindowState(Qt::WindowMaximized);
    dlg->exec();
    delete dlg.data();
    if (failed) std::rethrow_exception(failed);
}

bool print(const Document& doc, QWidget* parent)
{
    if (hook()) return hook()(doc, Output::Print);
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, doc);
    QPointer<QWidget> window(parent ? parent->window() : nullptr);
    QPointer<QPrintDialog> dlg = new QPrintDialog(&printer, parent);
    dlg->setMinMax(1, doc.pageCount());
    const int chosen = dlg->exec();
    delete dlg.data();
    if (chosen != QDialog::Accepted || (parent && !window)) return false;
    const bool range = printer.printRange() == QPrinter::PageRange;
    if (printsToFile(printer)) {
        writePdfPages(doc, printer.outputFileName(), printer.pageLayout(), range ? printer.fromPage() : 0, range ? printer.toPage() : 0);
        return true;
    }
    if (!render(printer, doc, range ? printer.fromPage() : 0, range ? printer.toPage() : 0))
        throw std::runtime_error(QStringLiteral("無法列印到 %1").arg(printer.printerName()).toStdString());
    return true;
}

void writePdf(const Document& doc, const QString& path) { writePdfPages(doc, path, pageLayoutOf(doc.setup)); }

void Layout::preview(QWidget* parent)
{
    report::preview(run(), parent);
}

bool Layout::print(QWidget* parent)
{
    return report::print(run(), parent);
}

void Layout::exportPdf(const QString& path)
{
    writePdf(run(), path);
}

} // namespace report
