/*
 * Looks into a workbook through outside programs: unzip prints its inner files, and LibreOffice
 * converts it to a CSV in the test's temporary folder, which is parsed here into the rows that
 * cellOf addresses. A missing program records a test failure, while a failed run only gives an
 * empty result.
 */
#include "OfficeSheet.h"
#include "DbFixture.h"
#include "TestText.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace test {

QString requiredTool(std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        const QString path = QStandardPaths::findExecutable(QString::fromUtf8(name));
        if (!path.isEmpty()) return path;
    }
    // ADD_FAILURE does not end the test, so callers go on with an empty path.
    ADD_FAILURE() << *names.begin() << " is not installed: scripts/install-deps installs it";
    return {};
}

QString office() { return requiredTool({"soffice", "libreoffice"}); }

QString workbookXml(const QString& workbook, const QStringList& members)
{
    const QString unzip = requiredTool({"unzip"});
    if (unzip.isEmpty()) return {};
    QProcess p;
    p.start(unzip, QStringList{S("-p"), workbook} + members);
    if (!p.waitForFinished(120000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

Sheet readBack(const QString& workbook)
{
    const QString dir = test::tempFolder() + S("/csv");
    QDir().mkpath(dir);
    QProcess p;
    // A profile of its own keeps this run apart from a LibreOffice already open on the user's
    // profile, which could otherwise take over the request.
    p.start(office(), {S("-env:UserInstallation=file://") + test::tempFolder() + S("/lo-profile"), S("--headless"), S("--convert-to"),
                       S("csv:Text - txt - csv (StarCalc):44,34,76,1"), S("--outdir"), dir, workbook});
    if (!p.waitForFinished(120000)) return {};
    QFile f(dir + S("/") + QFileInfo(workbook).completeBaseName() + S(".csv"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    Sheet rows;
    const QString text = QString::fromUtf8(f.readAll());
    QStringList row;
    QString cell;
    bool quoted = false;
    // Inside quotes, commas and line breaks belong to the cell and a doubled quote stands for one:
    // "a ""b"", c",d gives the two cells a "b", c and d.
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (quoted) {
            if (ch == '"' && i + 1 < text.size() && text[i + 1] == '"') cell += ch, ++i;
            else if (ch == '"') quoted = false;
            else cell += ch;
        } else if (ch == '"') {
            quoted = true;
        } else if (ch == ',') {
            row << cell;
            cell.clear();
        } else if (ch == '\n') {
            row << cell;
            rows.push_back(row);
            row.clear();
            cell.clear();
        } else if (ch != '\r') {
            cell += ch;
        }
    }
    return rows;
}

QString cellOf(const Sheet& s, int row, char col)
{
    if (row < 1 || row > int(s.size())) return {};
    // Column 'C' is index 2; value() returns an empty text when the row is shorter than that.
    return s[size_t(row - 1)].value(col - 'A');
}

} // namespace test
