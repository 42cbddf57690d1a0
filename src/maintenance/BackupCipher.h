#pragma once
// The server's backups encrypted with the database password: libsodium's secretstream
// (XChaCha20-Poly1305) under a key derived from the password by Argon2id. The file: a magic text,
// the derivation's limits and salt, the stream's header, then pieces of up to 1 MiB each as its
// length (4 bytes, little-endian) and its sealed bytes; the last piece is marked final, so a file
// cut short, altered or given another password is refused before anything of it is used.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class BackupEncryptor {
public:
    // Writes the file's head through `out` (which throws when it cannot write).
    BackupEncryptor(const QString& password, std::function<void(const char*, size_t)> out);
    ~BackupEncryptor();
    void write(const char* bytes, size_t size);
    // Seals what is left as the final piece.
    void finish();

private:
    struct State;
    void seal(bool final);
    std::unique_ptr<State> m;
};

class BackupDecryptor {
public:
    // `in` reads up to `size` bytes and returns how many (0 at the end).
    BackupDecryptor(const QString& password, std::function<size_t(char*, size_t)> in);
    ~BackupDecryptor();
    // The next piece of the plain text; empty once the final piece has been read. Throws
    // std::runtime_error for a file that is not such a backup, is damaged or cut short, or was
    // sealed with another password.
    QByteArray next();

private:
    struct State;
    std::unique_ptr<State> m;
};

// Whether `head` (the file's first bytes) begins as such a backup does.
bool IsEncryptedBackup(const QByteArray& head);
