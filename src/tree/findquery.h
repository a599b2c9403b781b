// SPDX-License-Identifier: MIT
#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringView>

#include <vector>

namespace quendle {

// How a find compares: the find bar's boxes.
struct FindOptions {
    // Case matters, and so does every other difference: the labels are compared exactly,
    // neither case nor accents folded.
    bool matchCase = false;
    // A match neither begins nor ends inside a word.
    bool wholeWords = false;
    // The text is a regular expression.
    bool regularExpression = false;
    friend bool operator==(const FindOptions&, const FindOptions&) = default;
};

// A stretch of a text.
struct TextRange {
    qsizetype start = 0;
    qsizetype length = 0;
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

// Whether place `at` of `text` lies inside a word: the characters on both sides of it are
// letters, digits, marks or the underscore. Never at either end of the text.
bool cutsWord(QStringView text, qsizetype at);

// What a find looks for: the text typed, and how it compares it with the labels.
class FindQuery final {
public:
    FindQuery() = default;
    explicit FindQuery(const QString& text, FindOptions options = {});

    const QString& text() const { return m_text; }
    const FindOptions& options() const { return m_options; }
    // Whether the labels are compared folded (see foldForFind), and the folded text then.
    bool isFolded() const { return !m_options.matchCase && !m_options.regularExpression; }
    const QString& needle() const { return m_needle; }
    // What finds nothing a person could mean, and shows the whole tree: nothing, blanks
    // alone, or accents alone when they are folded away.
    bool isBlank() const;
    // A regular expression that does not compile: why, and at which place of the text;
    // an empty text and -1 for any other query.
    QString patternError() const;
    qsizetype patternErrorOffset() const;

    // The stretches of `text` it finds, left to right and apart, none empty; none for an
    // empty query or a pattern that does not compile. A folded stretch takes in the accents
    // that follow its last letter.
    std::vector<TextRange> ranges(QStringView text) const;
    // Whether `text` holds a stretch it finds; an empty query is held by every text.
    bool matches(QStringView text) const;
    // `text` with each of its stretches made `with`: what Replace makes of a label. In a
    // regular expression's `with`, "\1" to "\9" stand for what its groups took, "\0" for
    // the whole stretch and "\\" for a backslash. The text itself when nothing matches.
    QString replaced(QStringView text, QStringView with) const;

private:
    QString m_text;
    FindOptions m_options;
    QString m_needle;              // the text folded, or as typed when compared exactly
    QRegularExpression m_pattern;  // as typed, for its error
    QRegularExpression m_matcher;  // what finds the stretches: the pattern, held to words
};

}  // namespace quendle
