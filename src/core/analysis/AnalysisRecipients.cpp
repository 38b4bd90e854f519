/*
 * Turns a request into its recipient statement and wraps that in a RecipientList; a request
 * AnalysisSql rejects throws before any list is made.
 */
#include "core/analysis/AnalysisRecipients.h"

#include "core/analysis/AnalysisRequest.h"
#include "core/analysis/AnalysisSql.h"

namespace velmira {

RecipientList AnalysisRecipients::Build(Dm& dm, const AnalysisRequest& request)
{
    AnalysisStatement s = AnalysisSql::Recipients(request);
    return RecipientList(dm, s.sql, s.values);
}

}  // namespace velmira
