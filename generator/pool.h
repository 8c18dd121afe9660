#pragma once

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVarLengthArray>

#include <functional>
#include <optional>

// Why a character cannot be seen or typed. A password holding one is not the password the user reads, and a NUL
// even cuts it short in many programs that receive it.
enum class Untypeable {
    Control, // NUL, tab and the other C0 and C1 controls
    Format, // an invisible format character that shapes nothing, such as U+202E or a U+200D that joins nothing
    Separator, // a line or paragraph separator, which breaks the line wherever it lands
    Surrogate, // half of a UTF-16 pair without its other half
    Unassigned, // a code point Unicode (as far as this Qt knows) gives no character, or a noncharacter
    Replacement, // U+FFFD, what decoding leaves of bytes that were no text
};

// How many characters were left out, for each reason.
using LeftOutCharacters = QMap<Untypeable, qsizetype>;

// Calls visit for every character of text, in order: a character is what a user sees as one (a grapheme cluster),
// so "é" written as e + U+0301 or a family emoji joined by U+200D is one. A format character at the end of a
// cluster joins nothing and is visited on its own. why is set for a character that cannot be seen or typed.
void forEachCharacter(QStringView text,
                      const std::function<void(QStringView character, std::optional<Untypeable> why)> &visit);

// Whether every character of text can be seen and typed.
bool isTypeable(QStringView text);

// A pool is a sequence of characters as forEachCharacter gives them, without those that cannot be seen or typed.
// A character that occurs twice is twice as likely to be drawn.
class Pool
{
public:
    Pool() = default;
    // Counts what it leaves out of text in leftOut, when given.
    explicit Pool(QStringView text, LeftOutCharacters *leftOut = nullptr);

    qsizetype size() const { return m_ends.size(); }
    bool isEmpty() const { return m_ends.isEmpty(); }
    QStringView at(qsizetype index) const
    {
        const qsizetype start = index == 0 ? 0 : m_ends.at(index - 1);
        return QStringView(m_text).sliced(start, m_ends.at(index) - start);
    }
    // The characters one after another.
    const QString &text() const { return m_text; }
    // The same pool without the characters in leftOut, each compared as it stands.
    Pool without(const QSet<QStringView> &leftOut) const;

private:
    QString m_text;
    QList<qsizetype> m_ends; // where each character ends in m_text
};

// Several pools read as one, without copying them: the special line can be a megabyte long, and a request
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
    QStringView at(qsizetype index) const
    {
        for (const Pool *part : m_parts) {
            if (index < part->size()) {
                return part->at(index);
            }
            index -= part->size();
        }
        Q_UNREACHABLE();
        return {};
    }

private:
    QVarLengthArray<const Pool *, 4> m_parts;
    qsizetype m_size = 0;
};
