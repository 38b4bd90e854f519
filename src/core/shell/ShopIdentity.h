#pragma once

#include "core/db/RowBinding.h"

#include <QString>

#include <optional>

namespace velmira {

class Dm;

// The shop's own business identity: the one row of User, read and written
// through its binding (User.Juso is not on the form and not bound).
struct ShopIdentity {
    qint64 no = 0;    // row identity
    QString sangho;   // trade name, also the main window's caption
    QString saNo;     // business registration number
    QString uptae;    // business type
    QString jongmok;  // business item
    QString name;     // representative
    QString tel;
    QString fax;
    QString post;  // zip code
    QString juso1;
    QString juso2;

    static const RowBinding<ShopIdentity>& Binding();

    static std::optional<ShopIdentity> Load(Dm& dm);
    // Writes the row, appending it when User is empty; User.Juso is kept.
    void Save(Dm& dm) const;
    // The caption the main window takes from the trade name; nullopt when
    // User has no row.
    static std::optional<QString> Caption(Dm& dm);
};

}  // namespace velmira
