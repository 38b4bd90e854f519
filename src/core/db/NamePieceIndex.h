#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

namespace velmira {

// An index of pieces of the customers' names and telephone numbers that the
// database keeps up to date by itself (triggers on Gomast), so a search
// reads only the customers that can match instead of every row:
//
//  - GomastFind, a trigram full-text table over Name, Tel1 and Handphone
//    (telephone numbers stored as PhoneKey), serves texts of three
//    characters or more;
//  - GomastNamePiece holds every character and two-character piece of each
//    name with the name's sort key, so a one- or two-character name search
//    reads one range already in list order, never the customers' rows.
//
// The full-text table only narrows the rows down; the statements check
// each candidate, so they return exactly the customers that match.
//
// It lives with the database layer because every text of it (virtual table,
// tokenizer, triggers, MATCH) is SQLite's own; another server would answer
// the same calls with its own text search.
class NamePieceIndex {
public:
    // Creates the index and its triggers when any part is missing or of an
    // older layout, and fills
    // it from Gomast in the same transaction (a home made before the index
    // existed). A home that has it costs one look at the catalogue.
    static void Ensure(QSqlDatabase& db);

    // A statement selecting, as its first column, the `No` of exactly the
    // customers that match, in the order of the searched field (ignoring
    // ASCII letter case), then Gono, then No; with its values.
    struct Statement {
        QString sql;
        QVariantList values;
    };
    // Names containing the text, ignoring ASCII letter case.
    static Statement NameMatches(const QString& text);
    // column is "Tel1" or "Handphone"; key is a PhoneKey. Rows whose PhoneKey
    // of that column contains the key.
    static Statement PhoneMatches(const QString& column, const QString& key);

    // A telephone number as the search compares it: without hyphens, blanks,
    // dots and parentheses ("010-5579-4501" → "01055794501").
    static QString PhoneKey(const QString& phone);

    // How many characters from the start of a name get their own piece;
    // longer names are marked and always checked.
    static constexpr int kPieceStarts = 64;
};

}  // namespace velmira
