/*
 * Lets tests check reports without dialogs: a layout is exported and its PDF read back, item
 * positions on a page are compared, and an output hook records the documents it is handed. The
 * hook stays in place while the capture object lives, and the one it replaced then comes back.
 */
#include "ReportCapture.h"
#include "DbFixture.h"
#include <QDir>
#include <QFile>

void ExpectPdfExport(report::Layout& layout, const QString& name)
{
    const QString dir = qEnvironmentVariable("ZELVORA_ROSTER_PDF_DIR", test::tempFolder());
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(name + QStringLiteral(".pdf"));
    layout.exportPdf(path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    EXPECT_GT(f.size(), 1000);
}

void ExpectPlaced(const report::Page& page, QPointF origin, std::initializer_list<Placed> cases)
{
    for (const Placed& c : cases) {
        const auto items = page.find(QString::fromUtf8(c.name));
        if (items.empty()) {
            ADD_FAILURE() << c.name << " is not on page " << page.number;
            continue;
        }
        const report::Item& it = *items.front();
        // With an origin x of 300, an item at 1500 matches a listed left of 1200.
        EXPECT_DOUBLE_EQ(it.rect.left() - origin.x(), c.left) << c.name;
        EXPECT_DOUBLE_EQ(it.rect.top() - origin.y(), c.top) << c.name;
        EXPECT_EQ(it.font.size, c.size) << c.name;
        if (c.width) EXPECT_DOUBLE_EQ(it.rect.width(), c.width) << c.name;
    }
}

ReportCapture::ReportCapture(bool printAccepted)
{
    m_previous = report::setOutputHook([this, printAccepted](const report::Document& d, report::Output o) {
        m_captured.push_back({o, d});
        return o == report::Output::Preview || printAccepted;
    });
}

ReportCapture::~ReportCapture()
{
    // The installed hook writes to this object's members, so it must go before they do.
    report::setOutputHook(std::move(m_previous));
}
