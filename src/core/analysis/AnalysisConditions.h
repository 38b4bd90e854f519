#pragma once

#include "core/analysis/AnalysisRequest.h"

#include <QString>
#include <QVariant>

namespace velmira {

struct AnalysisDataSet;

// Turns what the operator typed in the condition dialog into a condition.
class AnalysisConditions {
public:
    // Throws AppError (Korean) when the field is not a condition column of
    // the data set or the data set takes no conditions.
    // Numeric bounds keep their digits, one leading "-" and the decimal
    // point ("1,000" → 1000, "-20,000" → -20000); a bound without any digit
    // leaves that side open. Boolean and text bounds are trimmed; an empty
    // one leaves that side open.
    static AnalysisCondition Make(const AnalysisDataSet& set, const QString& field, const QString& lowerText,
                                  const QString& upperText);

    // A typed numeric bound; invalid when the text holds no digit.
    static QVariant NumericBound(const QString& text);
    // "(\"lower <= 조건 <= upper\")" as the condition list shows it.
    static QString Label(const QString& lower, const QString& upper);
};

}  // namespace velmira
