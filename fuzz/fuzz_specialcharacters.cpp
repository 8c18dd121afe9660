// Fuzzes the reading of SpecChar.txt: any bytes, read through a device that may hand them out in pieces as a pipe
// does, in the locales the program meets (UTF-8, an 8-bit Czech code page, plain C). The line read must be exactly
// the bytes before the first terminator, without a byte-order mark, decoded, and must be valid UTF-16 text.

#include "specialcharacters.h"

#include <QBuffer>
#include <QString>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace {

// Hands out at most `piece` bytes per read, like a pipe or a slow device.
class PieceDevice : public QIODevice
{
public:
    PieceDevice(const QByteArray &bytes, qint64 piece)
        : m_bytes(bytes)
        , m_piece(piece)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    bool atEnd() const override { return m_position >= m_bytes.size(); }
    qint64 bytesAvailable() const override { return m_bytes.size() - m_position; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 count = std::min({maxSize, m_piece, qint64(m_bytes.size()) - m_position});
        std::copy_n(m_bytes.constData() + m_position, count, data);
        m_position += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_piece;
    qint64 m_position = 0;
};

// Names the broken property before libFuzzer records the input.
void check(bool condition, const char *property)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", property);
        std::abort();
    }
}

constexpr const char *localeNames[] = {"C.UTF-8", "cs_CZ.ISO-8859-2", "C"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The first byte picks the locale and how the device hands out the bytes; the rest is the file.
    if (size == 0) {
        return 0;
    }
    const std::uint8_t control = data[0];
    // The locales are made once; switching the thread's locale is cheap, loading one is not.
    static const std::array<locale_t, 3> loaded = [] {
        std::array<locale_t, 3> made {};
        for (size_t i = 0; i < made.size(); ++i) {
            made[i] = newlocale(LC_CTYPE_MASK, localeNames[i], locale_t(nullptr));
            if (!made[i]) {
                made[i] = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
            }
        }
        return made;
    }();
    uselocale(loaded[(control & 3) % 3]);
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    QByteArray expected = bytes.left(bytes.indexOf('\n') < 0 ? bytes.size() : bytes.indexOf('\n'));
    if (const qsizetype cr = expected.indexOf('\r'); cr >= 0) {
        expected.truncate(cr);
    }
    if (expected.startsWith("\xEF\xBB\xBF")) {
        expected.remove(0, 3);
    }
    const QString decoded = decodeSystem8Bit(expected);
    check(decoded.isValidUtf16(), "the decoded line is valid UTF-16");
    check(!decoded.contains(u'\n') && !decoded.contains(u'\r'), "the decoded line holds no terminator");
    check(decoded.isEmpty() == expected.isEmpty(), "bytes decode to characters");

    QString line;
    if (control & 4) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        check(!readFirstLine(buffer, line), "a buffer is read");
    } else {
        PieceDevice device(bytes, 1 + (control >> 3) * 13);
        check(!readFirstLine(device, line), "a device read in pieces is read");
    }
    check(line == decoded, "the line read is the first line decoded");
    return 0;
}
