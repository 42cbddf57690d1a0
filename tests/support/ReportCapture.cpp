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

ReportCapture::ReportCapture(bool printAccepted)
{
    m_previous = report::setOutputHook([this, printAccepted](const report::Document& d, report::Output o) {
        m_captured.push_back({o, d});
        return o == report::Output::Preview || printAccepted;
    });
}

ReportCapture::~ReportCapture()
{
    report::setOutputHook(std::move(m_previous));
}
