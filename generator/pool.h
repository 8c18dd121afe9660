#pragma once

#include <QList>
#include <QString>
#include <QVarLengthArray>

// A pool is a sequence of Unicode code points, so that a character outside the Basic Multilingual Plane is drawn
// whole and never as half a surrogate pair. A character that occurs twice is twice as likely to be drawn.
using Pool = QList<char32_t>;

inline Pool toPool(QStringView text)
{
    const QList<uint> codePoints = text.toUcs4();
    return Pool(codePoints.cbegin(), codePoints.cend());
}

inline QString toText(const Pool &pool)
{
    return QString::fromUcs4(pool.constData(), pool.size());
}

// Several pools read as one, without copying them: the special line can be megabytes long, and a request
// should not copy it only to draw a dozen characters from it.
class CombinedPool
{
public:
    void append(const Pool &pool)
    {
        if (!pool.isEmpty()) {
            m_parts.append(&pool);
            m_size += pool.size();
        }
    }
    void append(const CombinedPool &other)
    {
        for (const Pool *part : other.m_parts) {
            append(*part);
        }
    }
    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    char32_t at(qsizetype index) const
    {
        for (const Pool *part : m_parts) {
            if (index < part->size()) {
                return part->at(index);
            }
            index -= part->size();
        }
        Q_UNREACHABLE();
        return U'\0';
    }

private:
    QVarLengthArray<const Pool *, 4> m_parts;
    qsizetype m_size = 0;
};
