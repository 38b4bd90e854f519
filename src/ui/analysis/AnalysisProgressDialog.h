#pragma once

#include "core/analysis/AnalysisRows.h"

#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

namespace velmira {

// The progress of a long print or export, with "취소". It appears only
// when the work takes a while, so a short one never flashes a window.
class AnalysisProgressDialog {
public:
    AnalysisProgressDialog(const QString& label, QWidget* parent);
    ~AnalysisProgressDialog();
    AnalysisProgressDialog(const AnalysisProgressDialog&) = delete;
    AnalysisProgressDialog& operator=(const AnalysisProgressDialog&) = delete;

    // Reports rows done; returns false once the operator cancelled.
    AnalysisProgress Callback();
    bool Cancelled() const;

private:
    std::unique_ptr<QProgressDialog> m_dialog;
};

}  // namespace velmira
