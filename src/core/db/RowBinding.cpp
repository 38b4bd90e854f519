/*
 * Stops a row binding that disagrees with the schema: RowBinding's constructor calls
 * CheckBoundField for each entry with the fields accepted so far, and the first bad entry throws,
 * so the binding is not built.
 */
#include "core/db/RowBinding.h"

#include <algorithm>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

bool Fits(FieldType type, MemberKind kind)
{
    switch (kind) {
        case MemberKind::Text:
            return type == FieldType::String || type == FieldType::Memo;
        case MemberKind::Whole:
            return type == FieldType::Integer || type == FieldType::AutoInc;
        case MemberKind::Flag:
            return type == FieldType::Boolean;
        case MemberKind::Real:
        case MemberKind::Money:
        case MemberKind::Points:
            return type == FieldType::Float;
    }
    // No kind accepts Blob, so a Blob field cannot be bound.
    return false;
}

}  // namespace

const FieldDef& CheckBoundField(const TableDef& table, const char* field, MemberKind kind,
                                const std::vector<const FieldDef*>& boundSoFar)
{
    const QString name = QString::fromLatin1(field);
    const FieldDef* f = table.Field(name);
    // Field ignores letter case, so the second test makes the spelling exact: "gono" would find
    // Gono and still be refused.
    if (!f || f->Name() != name)
        throw AppError(u"%1 테이블에 없는 항목을 연결했습니다: %2"_s.arg(table.Name(), name));
    // Comparing pointers is enough, since Field returns the address of the one definition inside
    // the table.
    if (std::find(boundSoFar.begin(), boundSoFar.end(), f) != boundSoFar.end())
        throw AppError(u"%1 테이블의 항목을 두 번 연결했습니다: %2"_s.arg(table.Name(), name));
    if (!Fits(f->type, kind))
        throw AppError(u"%1 테이블의 %2 항목과 형식이 맞지 않습니다."_s.arg(table.Name(), name));
    return *f;
}

}  // namespace velmira
