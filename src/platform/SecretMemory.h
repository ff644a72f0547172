#pragma once
// Clear copies of secrets (passwords, PINs, keys) in memory: wiped when their
// use is over, and never written to a core dump.
#include <QByteArray>
#include <QString>
#include <utility>

namespace plat {

// Overwrites the bytes and empties the value. A value whose data is shared
// with another one is only emptied: the other holder wipes the data.
void wipe(QByteArray& bytes);
void wipe(QString& text);

// Bytes of a secret wiped when the object goes; hands out its bytes for the
// call that uses them.
class SecretBytes {
public:
    SecretBytes() = default;
    explicit SecretBytes(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    SecretBytes(SecretBytes&& other) noexcept : m_bytes(std::move(other.m_bytes)) {}
    SecretBytes& operator=(SecretBytes&& other) noexcept
    {
        wipe(m_bytes);
        m_bytes = std::move(other.m_bytes);
        return *this;
    }
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
    ~SecretBytes() { wipe(m_bytes); }

    const QByteArray& bytes() const { return m_bytes; }
    operator const QByteArray&() const { return m_bytes; }  // NOLINT: handed to the call that uses it
    const char* constData() const { return m_bytes.constData(); }
    char* data() { return m_bytes.data(); }
    bool isEmpty() const { return m_bytes.isEmpty(); }
    qsizetype size() const { return m_bytes.size(); }

private:
    QByteArray m_bytes;
};

// The UTF-8 bytes of a text secret, the text's own copy wiped.
SecretBytes secretUtf8(QString text);

// No core dump of the process, and no other process of the same account may
// read its memory through the debugger interface. Returns false when the
// system refused either.
bool disableCoreDumps();

}  // namespace plat
