/*
 * Maintains the treatment catalogue in the Clinicstyle table. NewEntry proposes a code for an
 * empty form, Add and Update check the name before they open a transaction, and Remove deletes by
 * row number. The three writing methods announce the changed table and then commit as their last
 * database step, so an error thrown earlier leaves before the commit. Rows describes the grid over
 * the same table.
 */
#include "core/visits/ClinicStyleCatalog.h"

#include "core/common/AppError.h"
#include "core/db/Dm.h"
#include "core/db/RowStore.h"
#include "core/db/SqlBuilder.h"

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

const QString kTable = u"Clinicstyle"_s;

// The limit is inclusive: 30 characters pass and 31 throw. QString counts UTF-16 units, so a
// Hangul syllable counts as one. An empty name is accepted.
void CheckName(const QString& name)
{
    if (name.size() > ClinicStyle::MaxNameLength)
        throw AppError(u"크리닉명은 %1자 이내로 입력하십시오."_s.arg(ClinicStyle::MaxNameLength));
}

}  // namespace

const RowBinding<ClinicStyle>& ClinicStyle::Binding()
{
    static const RowBinding<ClinicStyle> binding("Clinicstyle", {
                                                                    {"No", &ClinicStyle::no},
                                                                    {"code", &ClinicStyle::code},
                                                                    {"Name", &ClinicStyle::name},
                                                                    {"Pay", &ClinicStyle::pay},
                                                                    {"Su", &ClinicStyle::su},
                                                                    {"SetPay", &ClinicStyle::setPay},
                                                                    {"Damdang", &ClinicStyle::damdang},
                                                                });
    return binding;
}

// The code is a proposal and reserves nothing. If two forms are both shown 12, the first Add
// stores 12 and the second stores 13, because Add asks again.
ClinicStyle ClinicStyleCatalog::NewEntry(Dm& dm)
{
    ClinicStyle entry;
    entry.code = dm.NextCode(kTable, u"code"_s);
    return entry;
}

std::optional<ClinicStyle> ClinicStyleCatalog::Load(Dm& dm, qint64 no)
{
    return RowStore<ClinicStyle>::Load(dm, no);
}

qint64 ClinicStyleCatalog::Add(Dm& dm, ClinicStyle& entry)
{
    CheckName(entry.name);
    Dm::Transaction t(dm);
    // Replaces whatever code the caller passed in. Reading it inside the transaction that also
    // inserts the row keeps the number and its use together.
    entry.code = dm.NextCode(kTable, u"code"_s);
    entry.no = RowStore<ClinicStyle>::Insert(dm, entry);
    dm.NotifyTableChanged(kTable);
    t.Commit();
    return entry.no;
}

void ClinicStyleCatalog::Update(Dm& dm, const ClinicStyle& entry)
{
    CheckName(entry.name);
    Dm::Transaction t(dm);
    // The row may have been removed since the caller loaded it; the operator then gets a message
    // instead of a save that changes nothing.
    if (!Load(dm, entry.no))
        throw AppError(u"수정할 클리닉 종류가 없습니다. 목록을 다시 확인하십시오."_s);
    using C = ClinicStyle;
    // The list leaves out code, so a code altered in entry is ignored and the stored one stays.
    RowStore<ClinicStyle>::Update(dm, entry.no, entry, {&C::name, &C::pay, &C::su, &C::setPay, &C::damdang});
    dm.NotifyTableChanged(kTable);
    t.Commit();
}

// There is no check that the row exists: a number that matches nothing deletes nothing, yet the
// table is still announced as changed.
void ClinicStyleCatalog::Remove(Dm& dm, qint64 no)
{
    Dm::Transaction t(dm);
    const TableDef& table = ClinicStyle::Binding().Table();
    dm.Run(SqlBuilder::Delete(table, SqlBuilder::Equals(table, u"No"_s)), {no});
    dm.NotifyTableChanged(kTable);
    t.Commit();
}

RowSource ClinicStyleCatalog::Rows()
{
    static const RowOrder byCode{"code", {{"code"}}};
    return RowSource(u"Clinicstyle"_s, {u"code"_s, u"Name"_s, u"Pay"_s, u"Su"_s, u"SetPay"_s, u"Damdang"_s})
        .OrderBy(byCode);
}

}  // namespace velmira
