#pragma once

#include <QString>

namespace velmira {

// The registry of named data folders, kept in ProgramDir/aliases.ini with
// one section per alias. Alias names compare trimmed and ignoring case.
class AliasRegistry {
public:
    explicit AliasRegistry(const QString& programDir);

    // Adds the alias with PATH = ProgramDir + "Data" (creating that folder)
    // when no alias of that name exists. An existing alias is left as it is,
    // wherever its PATH points. Throws AppError when the file cannot be written.
    void EnsureAlias(const QString& name) const;

    // The alias's PATH; ProgramDir + "Data" when it cannot be read.
    QString AliasPath(const QString& name) const;

    QString DefaultPath() const;
    QString FilePath() const;

private:
    QString m_programDir;
};

}  // namespace velmira
