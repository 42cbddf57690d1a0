/*
 * Seals a byte stream into authenticated pieces and opens it again. The encryptor's constructor
 * sends the head at once, write() gathers bytes until a piece is full, and seal() turns them into
 * one length-prefixed record; finish() has to come last, since the destructor only wipes the
 * stream state. The decryptor derives the same key from the head, then opens records in file order
 * as next() is called. Both sides keep a stream state that advances with each record, so records
 * cannot be skipped or reordered.
 */
#include "maintenance/BackupCipher.h"
#include <sodium.h>
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

const char kMagic[16] = {'Z', 'E', 'L', 'V', 'O', 'R', 'A', '-', 'B', 'A', 'C', 'K', 'U', 'P', '-', '1'};
// Largest plain piece. The decryptor bounds the lengths it accepts by this too, so a smaller value
// would make it refuse full pieces written under the present one.
constexpr size_t kPiece = size_t(1) << 20;
constexpr size_t kKeyBytes = crypto_secretstream_xchacha20poly1305_KEYBYTES;

[[noreturn]] void refuse(const char* what) { throw std::runtime_error(std::string("備份檔無法解開: ") + what); }

void putLittle(std::vector<unsigned char>& out, uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// Starts from the highest byte: the bytes 02 01 give 1, then 1 * 256 + 2 = 258.
uint64_t getLittle(const unsigned char* p, int bytes)
{
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// The same password, salt and limits give the same key, which is why the head carries the salt and
// both limits unencrypted. The password counts as its UTF-8 bytes.
void deriveKey(unsigned char* key, const QString& password, const unsigned char* salt, uint64_t ops, uint64_t mem)
{
    const QByteArray pw = password.toUtf8();
    if (crypto_pwhash(key, kKeyBytes, pw.constData(), pw.size(), salt, ops, size_t(mem), crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("備份檔的金鑰無法產生 (記憶體不足)");
}

void ensureSodium()
{
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

// The head: magic, Argon2id limits (8 + 8 bytes), salt, the stream header.
constexpr size_t kHeadBytes = sizeof kMagic + 16 + crypto_pwhash_SALTBYTES + crypto_secretstream_xchacha20poly1305_HEADERBYTES;

} // namespace

struct BackupEncryptor::State {
    std::function<void(const char*, size_t)> out;
    crypto_secretstream_xchacha20poly1305_state stream;
    std::vector<unsigned char> plain, sealed;
    bool finished = false;
};

BackupEncryptor::BackupEncryptor(const QString& password, std::function<void(const char*, size_t)> out) : m(new State)
{
    ensureSodium();
    m->out = std::move(out);
    unsigned char salt[crypto_pwhash_SALTBYTES];
    randombytes_buf(salt, sizeof salt);
    // Both values go into the head, so files made before a change of these constants can still be
    // opened, as long as they pass the decryptor's range check.
    const uint64_t ops = crypto_pwhash_OPSLIMIT_INTERACTIVE, mem = crypto_pwhash_MEMLIMIT_INTERACTIVE;   // as the users' passwords
    unsigned char key[kKeyBytes];
    deriveKey(key, password, salt, ops, mem);
    std::vector<unsigned char> head(kMagic, kMagic + sizeof kMagic);
    putLittle(head, ops, 8);
    putLittle(head, mem, 8);
    head.insert(head.end(), salt, salt + sizeof salt);
    unsigned char header[crypto_secretstream_xchacha20poly1305_HEADERBYTES];
    crypto_secretstream_xchacha20poly1305_init_push(&m->stream, header, key);
    // init_push has put what it needs into the stream state, so the derived key can be wiped here.
    sodium_memzero(key, sizeof key);
    head.insert(head.end(), header, header + sizeof header);
    m->out(reinterpret_cast<const char*>(head.data()), head.size());
    m->plain.reserve(kPiece);
}

BackupEncryptor::~BackupEncryptor() { sodium_memzero(&m->stream, sizeof m->stream); }

// Makes one record: 4 bytes of length, then the sealed bytes, which are 17 longer than the plain
// ones. A full piece gives 1048576 + 17 = 1048593, written as 11 00 10 00.
void BackupEncryptor::seal(bool final)
{
    m->sealed.resize(4 + m->plain.size() + crypto_secretstream_xchacha20poly1305_ABYTES);
    unsigned long long n = 0;
    crypto_secretstream_xchacha20poly1305_push(&m->stream, m->sealed.data() + 4, &n, m->plain.data(), m->plain.size(), nullptr, 0,
                                               final ? crypto_secretstream_xchacha20poly1305_TAG_FINAL : 0);
    for (int i = 0; i < 4; ++i) m->sealed[i] = static_cast<unsigned char>(n >> (8 * i));
    m->out(reinterpret_cast<const char*>(m->sealed.data()), size_t(4 + n));
    m->plain.clear();
}

void BackupEncryptor::write(const char* bytes, size_t size)
{
    while (size > 0) {
        // Never more than the room left, so the buffer is below kPiece between calls: 2.5 MiB
        // written into an empty buffer seals two pieces and keeps half a MiB.
        const size_t take = std::min(size, kPiece - m->plain.size());
        m->plain.insert(m->plain.end(), bytes, bytes + take);
        bytes += take;
        size -= take;
        if (m->plain.size() == kPiece) seal(false);
    }
}

void BackupEncryptor::finish()
{
    if (m->finished) return;
    // Seals even with nothing buffered, because the reader needs the final tag: text of exactly 2
    // MiB becomes two full pieces and an empty final one.
    seal(true);
    m->finished = true;
}

struct BackupDecryptor::State {
    std::function<size_t(char*, size_t)> in;
    crypto_secretstream_xchacha20poly1305_state stream;
    std::vector<unsigned char> sealed;
    bool ended = false;

    // Exactly `size` bytes, or false at the end of the file before any of them.
    bool readExactly(unsigned char* into, size_t size)
    {
        size_t got = 0;
        while (got < size) {
            const size_t n = in(reinterpret_cast<char*>(into) + got, size - got);
            // Zero before the first byte is left to the caller to judge; zero after some bytes
            // means the file was cut inside a field.
            if (n == 0) {
                if (got == 0) return false;
                refuse("檔案不完整");
            }
            got += n;
        }
        return true;
    }
};

BackupDecryptor::BackupDecryptor(const QString& password, std::function<size_t(char*, size_t)> in) : m(new State)
{
    ensureSodium();
    m->in = std::move(in);
    unsigned char head[kHeadBytes];
    if (!m->readExactly(head, sizeof head) || std::memcmp(head, kMagic, sizeof kMagic) != 0) refuse("不是本系統加密的備份檔");
    const uint64_t ops = getLittle(head + sizeof kMagic, 8), mem = getLittle(head + sizeof kMagic + 8, 8);
    // The limits are read from the file and used before anything is authenticated, so the range
    // check has to precede deriveKey: a damaged number could otherwise demand enormous memory or
    // time.
    if (ops < crypto_pwhash_OPSLIMIT_MIN || ops > crypto_pwhash_OPSLIMIT_SENSITIVE || mem < crypto_pwhash_MEMLIMIT_MIN ||
        mem > crypto_pwhash_MEMLIMIT_SENSITIVE)
        refuse("檔頭損壞");
    const unsigned char* salt = head + sizeof kMagic + 16;
    unsigned char key[kKeyBytes];
    deriveKey(key, password, salt, ops, mem);
    // The stream header follows the salt directly. A wrong password is not noticed here but at the
    // first pull in next().
    const int rc = crypto_secretstream_xchacha20poly1305_init_pull(&m->stream, salt + crypto_pwhash_SALTBYTES, key);
    sodium_memzero(key, sizeof key);
    if (rc != 0) refuse("檔頭損壞");
}

BackupDecryptor::~BackupDecryptor() { sodium_memzero(&m->stream, sizeof m->stream); }

QByteArray BackupDecryptor::next()
{
    if (m->ended) {
        unsigned char extra;
        // Once the final piece is out, one more byte is tried, so data appended behind it is
        // refused.
        if (m->in(reinterpret_cast<char*>(&extra), 1) != 0) refuse("檔尾有多餘的資料");
        return {};
    }
    unsigned char length[4];
    if (!m->readExactly(length, 4)) refuse("檔案不完整");
    const size_t n = size_t(getLittle(length, 4));
    // Checked before the buffer is sized: 4 damaged bytes could otherwise ask for nearly 4 GiB.
    // The lower bound also keeps the subtraction below from wrapping.
    if (n < crypto_secretstream_xchacha20poly1305_ABYTES || n > kPiece + crypto_secretstream_xchacha20poly1305_ABYTES) refuse("檔案損壞");
    m->sealed.resize(n);
    if (!m->readExactly(m->sealed.data(), n)) refuse("檔案不完整");
    QByteArray plain(int(n - crypto_secretstream_xchacha20poly1305_ABYTES), Qt::Uninitialized);
    unsigned long long got = 0;
    unsigned char tag = 0;
    if (crypto_secretstream_xchacha20poly1305_pull(&m->stream, reinterpret_cast<unsigned char*>(plain.data()), &got, &tag, m->sealed.data(), n,
                                                   nullptr, 0) != 0)
        refuse("密碼與資料庫不同，或檔案損壞");
    plain.resize(int(got));
    if (tag == crypto_secretstream_xchacha20poly1305_TAG_FINAL) m->ended = true;
    // An empty piece (the final one after full ones) would read as the end.
    if (plain.isEmpty()) return next();
    return plain;
}

bool IsEncryptedBackup(const QByteArray& head) { return head.startsWith(QByteArray(kMagic, sizeof kMagic)); }
