#pragma once

#include "core/messaging/RecipientList.h"

namespace velmira {

class Dm;
struct AnalysisRequest;

// The recipient list of a data set with its period and conditions in force
// (AnalysisSql::Recipients); throws AppError for a data set without one.
class AnalysisRecipients {
public:
    static RecipientList Build(Dm& dm, const AnalysisRequest& request);
};

}  // namespace velmira
