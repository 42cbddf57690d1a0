#include "import/DbfTable.h"
#include <QDir>
#include <QFileInfo>
#include <memory>
#include <shapefil.h>

QString FindDbfFile(const QString& path)
{
    const QFileInfo info(path);
    if (path.trimmed().isEmpty() || !info.absoluteDir().exists()) throw DbfOpenError(DbfOpenError::Kind::Folder, path);
    if (info.isFile()) return info.absoluteFilePath();
    if (info.fileName().isEmpty() || info.isDir()) throw DbfOpenError(DbfOpenError::Kind::File, path);
    const QStringList names = info.absoluteDir().entryList(QDir::Files);
    for (const QString& name : names)
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0) return info.absoluteDir().filePath(name);
    throw DbfOpenError(DbfOpenError::Kind::File, path);
}

DbfTable ReadDbfTable(const QString& path, const QStringList& fields)
{
    const QString file = FindDbfFile(path);
    std::unique_ptr<DBFInfo, void (*)(DBFHandle)> h(DBFOpen(QFile::encodeName(file).constData(), "rb"), DBFClose);
    if (!h) throw DbfOpenError(DbfOpenError::Kind::File, path);
    std::vector<int> index;
    for (const QString& f : fields) {
        const int i = DBFGetFieldIndex(h.get(), f.toLatin1().constData());
        if (i < 0) throw DbfOpenError(DbfOpenError::Kind::MissingField, f);
        if (DBFGetNativeFieldType(h.get(), i) == 'M') throw DbfOpenError(DbfOpenError::Kind::MemoField, f);
        index.push_back(i);
    }
    const qint64 size = QFileInfo(file).size();
    if (size < qint64(h->nHeaderLength) + qint64(h->nRecords) * h->nRecordLength)
        throw DbfOpenError(DbfOpenError::Kind::Truncated, path);
    DbfTable t;
    const int count = DBFGetRecordCount(h.get());
    for (int r = 0; r < count; ++r) {
        if (DBFIsRecordDeleted(h.get(), r)) {
            ++t.deleted;
            continue;
        }
        DbfRecord rec;
        rec.number = r + 1;
        for (size_t k = 0; k < index.size(); ++k) {
            QString value;
            if (!DBFIsAttributeNULL(h.get(), r, index[k])) {
                const char* raw = DBFReadStringAttribute(h.get(), r, index[k]);
                if (!raw) throw DbfOpenError(DbfOpenError::Kind::Truncated, path);
                LegacyTextProblem problem = LegacyTextProblem::None;
                value = DecodeCp950(TrimSpaces(QByteArray(raw)), &problem);
                if (problem != LegacyTextProblem::None) t.problems.push_back({rec.number, fields[int(k)], problem});
            }
            rec.values.push_back(value);
        }
        t.records.push_back(std::move(rec));
    }
    return t;
}
