/*
 * Packs several files into one sealed stream and walks through them again. The packer writes
 * through a BackupEncryptor: the mark in its constructor, an entry for each add(), and the closing
 * count in finish(), after which the encryptor's own finish() must follow. The unpacker pulls
 * plain pieces from a BackupDecryptor and cuts them into fields without regard to piece borders.
 * Its next() moves to a member and read() delivers that member's bytes, with `left` shared between
 * them as the count still unread.
 */
#include "maintenance/BackupFolder.h"
#include "maintenance/BackupCipher.h"
#include <QFile>
#include <algorithm>
#include <limits>
#include <sodium.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace {

const char kMark[16] = {'Z', 'E', 'L', 'V', 'O', 'R', 'A', '-', 'F', 'O', 'L', 'D', 'E', 'R', '-', '1'};
constexpr int kLongestName = 255;

[[noreturn]] void damaged(const char* what) { throw std::runtime_error(std::string("備份檔無法解開: ") + what); }

QByteArray little(quint64 v, int bytes)
{
    QByteArray out(bytes, Qt::Uninitialized);
    for (int i = 0; i < bytes; ++i) out[i] = char(v >> (8 * i));
    return out;
}

quint64 fromLittle(const char* p, int bytes)
{
    quint64 v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}

} // namespace

bool IsPackedFolder(const QByteArray& plainHead) { return plainHead.startsWith(QByteArray(kMark, sizeof kMark)); }

// Applied both when packing and when unpacking. Since only ASCII passes, the character count
// equals the UTF-8 byte count, so an accepted name fits the 2-byte length; an empty name is
// refused because length 0 marks the end.
bool IsPlainFileName(const QString& name)
{
    if (name.isEmpty() || name.size() > kLongestName || name.startsWith(QLatin1Char('.'))) return false;
    for (const QChar ch : name)
        if (!(ch.isLetterOrNumber() && ch.unicode() < 128) && ch != QLatin1Char('.') && ch != QLatin1Char('_') && ch != QLatin1Char('-')) return false;
    return true;
}

FolderPacker::FolderPacker(BackupEncryptor& sealer) : m_sealer(sealer) { m_sealer.write(kMark, sizeof kMark); }

// The digest covers the file's bytes only, not its name or size. An exception after the entry's
// head is written leaves the entry incomplete, so the whole backup has to be abandoned.
QByteArray FolderPacker::add(const QString& path, const QString& name, const std::function<void(qint64)>& tick)
{
    if (!IsPlainFileName(name)) throw std::runtime_error(("不能放入備份檔的檔名: " + name).toStdString());
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error(("無法開啟 " + path + ": " + QString::fromLocal8Bit(std::strerror(errno))).toStdString());
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    const qint64 size = ::lseek(fd, 0, SEEK_END);
    const QByteArray n = name.toUtf8();
    // For the name "toc.dat" and 300 bytes: 07 00, the 7 letters, then 2C 01 and six zero bytes,
    // 17 bytes in all.
    const QByteArray head = little(quint64(n.size()), 2) + n + little(quint64(size), 8);
    m_sealer.write(head.constData(), size_t(head.size()));
    crypto_generichash_state digest;
    crypto_generichash_init(&digest, nullptr, 0, 32);
    std::vector<char> buffer(size_t(4) << 20);
    qint64 at = 0;
    // The size is already written, so exactly that many bytes must follow: growth of the file
    // during the copy is ignored, and a file that became shorter ends in the exception below.
    // pread takes its own offset, so the position lseek left at the end does not matter.
    while (at < size) {
        const ssize_t got = ::pread(fd, buffer.data(), size_t(std::min<qint64>(qint64(buffer.size()), size - at)), at);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) throw std::runtime_error(("無法讀取 " + path).toStdString());
        m_sealer.write(buffer.data(), size_t(got));
        crypto_generichash_update(&digest, reinterpret_cast<const unsigned char*>(buffer.data()), quint64(got));
        at += got;
        if (tick) tick(at);
    }
    ++m_files;
    unsigned char out[32];
    crypto_generichash_final(&digest, out, sizeof out);
    return QByteArray(reinterpret_cast<const char*>(out), sizeof out);
}

void FolderPacker::finish()
{
    // Ten bytes: a zero name length, then the count of files added completely.
    const QByteArray end = little(0, 2) + little(quint64(m_files), 8);
    m_sealer.write(end.constData(), size_t(end.size()));
}

struct FolderUnpacker::State {
    BackupDecryptor& opener;
    QByteArray piece;
    qsizetype at = 0;
    qint64 left = 0;   // of the member being read
    qint64 files = 0;
    bool ended = false;

    // The next plain bytes, at most `max`; throws at the end of the sealed text.
    QByteArray take(qsizetype max)
    {
        // Fetches only when the current piece is used up, so an empty `first` simply leads to the
        // decryptor's first piece. The result may be shorter than `max`, which is why exactly()
        // loops.
        if (at == piece.size()) {
            piece = opener.next();
            at = 0;
            if (piece.isEmpty()) damaged("檔案不完整");
        }
        const qsizetype n = std::min(max, piece.size() - at);
        QByteArray out = piece.mid(at, n);
        at += n;
        return out;
    }
    QByteArray exactly(qsizetype n)
    {
        QByteArray out;
        while (out.size() < n) out += take(n - out.size());
        return out;
    }
};

FolderUnpacker::FolderUnpacker(BackupDecryptor& opener, QByteArray first) : m(new State{opener, std::move(first)})
{
    if (!IsPackedFolder(m->exactly(sizeof kMark))) damaged("不是本系統的備份資料夾");
}

FolderUnpacker::~FolderUnpacker() = default;

// Bytes of the previous member that read() did not take are drawn and dropped first, since the
// next entry's head begins right behind them. After the end it keeps returning false and leaves
// both arguments unchanged.
bool FolderUnpacker::next(QString& name, qint64& size)
{
    if (m->ended) return false;
    while (m->left > 0) m->left -= m->take(qsizetype(std::min<qint64>(m->left, qint64(1) << 20))).size();
    const quint64 length = fromLittle(m->exactly(2).constData(), 2);
    if (length == 0) {
        if (qint64(fromLittle(m->exactly(8).constData(), 8)) != m->files) damaged("檔案數目不符");
        // Asking the decryptor once more also makes it check its final tag and the end of the
        // file, so a false result comes only after the whole stream was opened.
        if (m->at != m->piece.size() || !m->opener.next().isEmpty()) damaged("檔尾有多餘的資料");
        m->ended = true;
        return false;
    }
    if (length > quint64(kLongestName)) damaged("檔名損壞");
    name = QString::fromUtf8(m->exactly(qsizetype(length)));
    if (!IsPlainFileName(name)) damaged("檔名損壞");
    const quint64 n = fromLittle(m->exactly(8).constData(), 8);
    // A larger number would turn negative in `left`, and the loops would take the member as
    // already read.
    if (n > quint64(std::numeric_limits<qint64>::max())) damaged("檔案損壞");
    size = m->left = qint64(n);
    ++m->files;
    return true;
}

// Chunks hold at most 1 MiB and can be shorter at a piece border; the pointer is good only during
// the callback. An empty member gives no callback, and a second call for the same member delivers
// nothing.
void FolderUnpacker::read(const std::function<void(const char*, qint64)>& piece)
{
    while (m->left > 0) {
        const QByteArray bytes = m->take(qsizetype(std::min<qint64>(m->left, qint64(1) << 20)));
        m->left -= bytes.size();
        piece(bytes.constData(), bytes.size());
    }
}
