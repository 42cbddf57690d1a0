/*
 * Writes to a temporary file in the target's own directory and renames it into place. The
 * constructor creates and opens it, the caller fills it through device(), and commit() flushes,
 * syncs, closes and renames in that order. Until m_committed is set the destructor deletes the
 * temporary, also after a commit() that threw.
 */
#include "common/core/NewFile.h"
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void cannotWrite(const QString& path, int err)
{
    throw std::runtime_error(QStringLiteral("無法寫入檔案 %1: %2").arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(err)))
                                 .toStdString());
}

} // namespace

NewFileInPlace::NewFileInPlace(const QString& target) : m_target(QFileInfo(target).absoluteFilePath())
{
    const QFileInfo fi(m_target);
    QByteArray name = QFile::encodeName(QDir(fi.absolutePath()).filePath(QLatin1Char('.') + fi.fileName() + QStringLiteral(".tmp-"))) + "XXXXXX";
    // Made new (O_EXCL), 0600 until it is ours.
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) cannotWrite(m_target, errno);
    m_temporary = QFile::decodeName(name);
    // The mask can only be read by setting it, hence the second call; a mask of 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    // A throwing constructor runs no destructor, so descriptor and file are cleaned up here.
    if (!m_file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        ::unlink(name.constData());
        cannotWrite(m_target, EIO);
    }
}

NewFileInPlace::~NewFileInPlace()
{
    if (m_committed) return;
    m_file.close();
    ::unlink(QFile::encodeName(m_temporary).constData());
}

void NewFileInPlace::commit()
{
    if (!m_file.flush() || ::fsync(m_file.handle()) != 0) cannotWrite(m_target, errno ? errno : EIO);
    m_file.close();
    // rename(2) replaces whatever stands at the name, a link included, without following it.
    if (std::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) != 0) cannotWrite(m_target, errno);
    m_committed = true;
}
