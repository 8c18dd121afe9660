#include "pool.h"

#include <QTextBoundaryFinder>

namespace {

// The code point at position in text, and how many UTF-16 units it takes; a lone surrogate stands for itself.
std::pair<char32_t, qsizetype> codePointAt(QStringView text, qsizetype position)
{
    const QChar first = text[position];
    if (first.isHighSurrogate() && position + 1 < text.size() && text[position + 1].isLowSurrogate()) {
        return {QChar::surrogateToUcs4(first, text[position + 1]), 2};
    }
    return {first.unicode(), 1};
}

// The last code point of a non-empty text.
std::pair<char32_t, qsizetype> lastCodePoint(QStringView text)
{
    const qsizetype last = text.size() - 1;
    if (last > 0 && text[last].isLowSurrogate() && text[last - 1].isHighSurrogate()) {
        return {QChar::surrogateToUcs4(text[last - 1], text[last]), 2};
    }
    return {text[last].unicode(), 1};
}

// U+E007F ends an emoji tag sequence (the flag of Scotland), so it is the one format character that may close a
// cluster and still belong to what is seen.
bool joinsNothing(char32_t codePoint)
{
    return QChar::category(codePoint) == QChar::Other_Format && codePoint != 0xE007F;
}

std::optional<Untypeable> whyUntypeable(QStringView character)
{
    bool formatOnly = true;
    for (qsizetype position = 0; position < character.size();) {
        const auto [codePoint, units] = codePointAt(character, position);
        position += units;
        if (codePoint == QChar::ReplacementCharacter) {
            return Untypeable::Replacement;
        }
        switch (QChar::category(codePoint)) {
        case QChar::Other_Control:
            return Untypeable::Control;
        case QChar::Other_Surrogate:
            return Untypeable::Surrogate;
        case QChar::Other_NotAssigned:
            return Untypeable::Unassigned;
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return Untypeable::Separator;
        case QChar::Other_Format:
            break;
        default:
            formatOnly = false;
        }
    }
    return formatOnly ? std::optional(Untypeable::Format) : std::nullopt;
}

} // namespace

void forEachCharacter(QStringView text,
                      const std::function<void(QStringView character, std::optional<Untypeable> why)> &visit)
{
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text.constData(), text.size());
    qsizetype start = 0;
    while (clusters.toNextBoundary() != -1) {
        const qsizetype end = clusters.position();
        QStringView cluster = text.sliced(start, end - start);
        start = end;
        // A joiner or a tag at the end of a cluster attaches to the character before it and shows nothing, so
        // "!" followed by U+200D would look like "!" alone.
        QVarLengthArray<QStringView, 4> trailing;
        while (!cluster.isEmpty()) {
            const auto [codePoint, units] = lastCodePoint(cluster);
            if (!joinsNothing(codePoint)) {
                break;
            }
            trailing.append(cluster.last(units));
            cluster.chop(units);
        }
        if (!cluster.isEmpty()) {
            visit(cluster, whyUntypeable(cluster));
        }
        for (auto formatCharacter = trailing.crbegin(); formatCharacter != trailing.crend(); ++formatCharacter) {
            visit(*formatCharacter, Untypeable::Format);
        }
    }
}

bool isTypeable(QStringView text)
{
    bool typeable = true;
    forEachCharacter(text, [&typeable](QStringView, std::optional<Untypeable> why) { typeable = typeable && !why; });
    return typeable;
}

Pool::Pool(QStringView text, LeftOutCharacters *leftOut)
{
    m_text.reserve(text.size());
    forEachCharacter(text, [this, leftOut](QStringView character, std::optional<Untypeable> why) {
        if (!why) {
            m_text += character;
            m_ends.append(m_text.size());
        } else if (leftOut) {
            ++(*leftOut)[*why];
        }
    });
    m_text.squeeze();
    m_ends.squeeze();
}

Pool Pool::without(const QSet<QStringView> &leftOut) const
{
    // The characters are kept as they were found, never found again in the joined text: a lone mark that followed a
    // character left out would join the one before it.
    Pool pool;
    for (qsizetype index = 0; index < size(); ++index) {
        if (!leftOut.contains(at(index))) {
            pool.m_text += at(index);
            pool.m_ends.append(pool.m_text.size());
        }
    }
    return pool;
}
