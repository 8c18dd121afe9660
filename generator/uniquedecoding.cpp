// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "uniquedecoding.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <algorithm>
#include <vector>

namespace {

// In sorted order, a piece that begins any other begins the one right after it.
bool noneBeginsAnother(const QList<QStringView> &sorted)
{
    const auto beginsNext = [](QStringView piece, QStringView next) { return next.startsWith(piece); };
    return std::adjacent_find(sorted.cbegin(), sorted.cend(), beginsNext) == sorted.cend();
}

bool noneEndsAnother(const QList<QStringView> &pieces)
{
    QList<QString> reversed;
    reversed.reserve(pieces.size());
    for (QStringView piece : pieces) {
        QString text = piece.toString();
        std::reverse(text.begin(), text.end());
        reversed.append(text);
    }
    std::sort(reversed.begin(), reversed.end());
    return noneBeginsAnother(QList<QStringView>(reversed.cbegin(), reversed.cend()));
}

// A dangling suffix is always a tail of some piece, so where it lies tells it apart well enough: the same text met at
// another place is only looked at once more, and the places are finite, so the test ends.
struct Place
{
    const QChar *start;
    qsizetype size;
    bool operator==(const Place &other) const = default;
};

size_t qHash(const Place &place, size_t seed = 0)
{
    return qHashMulti(seed, quintptr(place.start), place.size);
}

} // namespace

Decoding decoding(QList<QStringView> pieces, qint64 budget)
{
    std::sort(pieces.begin(), pieces.end());
    pieces.erase(std::unique(pieces.begin(), pieces.end()), pieces.end());
    if (noneBeginsAnother(pieces) || noneEndsAnother(pieces)) {
        return Decoding::Unique;
    }

    const QSet<QStringView> set(pieces.cbegin(), pieces.cend());
    // Only a part as long as some piece can be a piece.
    std::vector<qsizetype> lengths;
    for (QStringView piece : std::as_const(pieces)) {
        lengths.push_back(piece.size());
    }
    std::sort(lengths.begin(), lengths.end());
    lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
    const auto isPiece = [&](QStringView part) {
        if (!std::binary_search(lengths.cbegin(), lengths.cend(), part.size())) {
            return false;
        }
        budget -= part.size();
        return set.contains(part);
    };

    QList<QStringView> pending;
    // What is left of the pieces that begin with part, after it.
    const auto leftAfter = [&](QStringView part) {
        for (auto piece = std::lower_bound(pieces.cbegin(), pieces.cend(), part); piece != pieces.cend(); ++piece) {
            budget -= part.size();
            if (!piece->startsWith(part)) {
                break;
            }
            if (piece->size() > part.size()) {
                pending.append(piece->sliced(part.size()));
            }
        }
    };
    for (QStringView piece : std::as_const(pieces)) {
        leftAfter(piece);
    }
    // A dangling suffix that is itself a piece means a string that splits in two ways.
    QSet<Place> seen;
    while (!pending.isEmpty()) {
        if (budget <= 0) {
            return Decoding::Unchecked;
        }
        const QStringView left = pending.takeLast();
        if (isPiece(left)) {
            return Decoding::Ambiguous;
        }
        if (seen.contains({left.data(), left.size()})) {
            continue;
        }
        seen.insert({left.data(), left.size()});
        for (auto length = lengths.cbegin(); length != lengths.cend() && *length < left.size(); ++length) {
            if (isPiece(left.first(*length))) {
                pending.append(left.sliced(*length));
            }
        }
        leftAfter(left);
    }
    return Decoding::Unique;
}
