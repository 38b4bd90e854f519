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
//  - GomastNamePiece holds every two-character piece of each name (and the
//    last character alone), for one- and two-character name searches.
//
// Both only narrow the rows down: what they return is a superset of the
// customers that match, and the caller checks each candidate.
//
// It lives with the database layer because every text of it (virtual table,
// tokenizer, triggers, MATCH) is SQLite's own; another server would answer
// the same three calls with its own text search.
class NamePieceIndex {
public:
    // Creates the index and its triggers when any part is missing, and fills
    // it from Gomast in the same transaction (a home made before the index
    // existed). A home that has it costs one look at the catalogue.
    static void Ensure(QSqlDatabase& db);

    // A statement selecting the column `No` of the candidate customers,
    // with its values. Name candidates cover every name that contains the
    // text ignoring ASCII letter case.
    struct Candidates {
        QString sql;
        QVariantList values;
    };
    static Candidates NameCandidates(const QString& text);
    // column is "Tel1" or "Handphone"; key is a PhoneKey. Candidates cover
    // every row whose PhoneKey of that column contains the key.
    static Candidates PhoneCandidates(const QString& column, const QString& key);

    // A telephone number as the search compares it: without hyphens, blanks,
    // dots and parentheses ("010-5579-4501" → "01055794501").
    static QString PhoneKey(const QString& phone);

    // How many characters from the start of a name get their own piece;
    // longer names are marked and always checked.
    static constexpr int kPieceStarts = 64;
};

}  // namespace velmira
