#pragma once

#include "core/common/Won.h"
#include "core/db/RowBinding.h"
#include "core/db/RowSource.h"

#include <QString>

#include <optional>

namespace velmira {

class Dm;

// One treatment of the catalogue (a Clinicstyle row), read and written
// through its binding.
struct ClinicStyle {
    qint64 no = 0;  // 0 for one not yet added
    int code = 0;
    QString name{};
    Won pay{};           // price of a full course
    int su = 0;          // uses in a course
    Won setPay{};        // price of one use
    double damdang = 0;  // staff incentive in percent (Points::PercentOf)

    static constexpr int MaxNameLength = 30;

    static const RowBinding<ClinicStyle>& Binding();
};

// The treatment catalogue. Visits and packages copy what they need, so a
// change here never touches rows already written.
class ClinicStyleCatalog {
public:
    // A new treatment: the next code, every amount 0.
    static ClinicStyle NewEntry(Dm& dm);
    static std::optional<ClinicStyle> Load(Dm& dm, qint64 no);
    // Appends the treatment. Its code is read again just before the row is
    // written (largest code + 1), so two additions never share a code; the
    // stored code is put back into entry. Returns the new row's No.
    static qint64 Add(Dm& dm, ClinicStyle& entry);
    static void Update(Dm& dm, const ClinicStyle& entry);
    static void Remove(Dm& dm, qint64 no);
    // The catalogue's grid rows, by code.
    static RowSource Rows();
};

}  // namespace velmira
