/*
 * Decides from an operator's level or a table's row count whether a menu form may open.
 */
#include "core/shell/MainMenuRules.h"

#include "core/db/Dm.h"
#include "core/shell/OperatorAccounts.h"

namespace velmira {

using namespace Qt::StringLiterals;

bool MainMenuRules::AnalysisAllowed(const QString& level)
{
    // Tests for the one closed level, so any other text passes.
    return level != OperatorAccounts::Restricted();
}

// Counts afresh on each call, so the first staff entry lifts the refusal at once.
std::optional<QString> MainMenuRules::AttendanceRefusal(Dm& dm)
{
    if (dm.Scalar(u"SELECT COUNT(*) FROM \"Damdang\""_s).toInt() == 0)
        return u"등록된 직원이 없습니다.\r\r직원(담당자)을 등록 후 사용하세요"_s;
    return std::nullopt;
}

std::optional<QString> MainMenuRules::StockRefusal(Dm& dm)
{
    if (dm.Scalar(u"SELECT COUNT(*) FROM \"Sangpum\""_s).toInt() == 0)
        return u"등록된 상품이 없습니다.\r\r상품과 거래처를 등록 후 입고처리하세요"_s;
    return std::nullopt;
}

}  // namespace velmira
