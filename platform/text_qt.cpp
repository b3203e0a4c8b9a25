#include "platform/text_qt.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <array>

namespace bw {

namespace {

// Every byte's character, taken once from the system's own decoder: the code
// page maps each byte on its own, so a line is a lookup per byte.
struct AnsiTable {
    std::array<char16_t, 256> unit{};
    bool single = true; // false if some byte decodes to more than one unit

    AnsiTable()
    {
        QStringDecoder decode("windows-1252", QStringConverter::Flag::Stateless);
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            const QString c = decode(QByteArrayView(&byte, 1));
            if (c.size() != 1)
                single = false;
            else
                unit[static_cast<std::size_t>(b)] = c.at(0).unicode();
        }
    }
};

const AnsiTable& ansiTable()
{
    static const AnsiTable table;
    return table;
}

} // namespace

QString fromAnsi(const std::string& bytes)
{
    const AnsiTable& table = ansiTable();
    if (!table.single) {
        QStringDecoder decode("windows-1252");
        return decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    }
    QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* to = out.data();
    for (const char c : bytes)
        *to++ = QChar(table.unit[static_cast<unsigned char>(c)]);
    return out;
}

std::string toAnsi(const QString& text)
{
    QStringEncoder encode("windows-1252");
    const QByteArray bytes = encode(text);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool isAnsiRepresentable(QChar c)
{
    if (c.unicode() < 0x80)
        return true;
    QStringEncoder encode("windows-1252", QStringConverter::Flag::Stateless);
    const QByteArray bytes = encode(QString(c));
    return !encode.hasError() && bytes.size() == 1 && fromAnsi(std::string(1, bytes[0])) == QString(c);
}

} // namespace bw
