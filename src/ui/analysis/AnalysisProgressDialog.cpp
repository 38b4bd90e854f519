/*
 * Turns the row counts reported by long work into a window-modal progress bar and passes the
 * cancel button back as the callback's return value.
 */
#include "ui/analysis/AnalysisProgressDialog.h"

#include <QProgressDialog>

#include <algorithm>

namespace velmira {

using namespace Qt::StringLiterals;

AnalysisProgressDialog::AnalysisProgressDialog(const QString& label, QWidget* parent)
    : m_dialog(std::make_unique<QProgressDialog>(label, u"취소"_s, 0, 100, parent))
{
    m_dialog->setObjectName(u"ProgressDialog"_s);
    m_dialog->setWindowTitle(label);
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setMinimumDuration(500);
    // Reaching the maximum must not reset or hide the dialog, as its owner may still ask
    // Cancelled().
    m_dialog->setAutoReset(false);
    m_dialog->setAutoClose(false);
    m_dialog->setValue(0);
}

// Defined here because unique_ptr needs the complete QProgressDialog to delete it.
AnalysisProgressDialog::~AnalysisProgressDialog() = default;

AnalysisProgress AnalysisProgressDialog::Callback()
{
    // The callback holds this plain pointer, so it must not be called after the
    // AnalysisProgressDialog is gone.
    QProgressDialog* dialog = m_dialog.get();
    return [dialog](qint64 done, qint64 total) {
        // The bar counts in per mille, so any number of rows fits its int range.
        const int value = total > 0 ? int(std::clamp<qint64>(done * 1000 / total, 0, 1000)) : 0;
        if (dialog->maximum() != 1000)
            dialog->setMaximum(1000);
        // With 8000 rows, row 37 gives 4 and so does row 38, so the bar is not updated for every
        // row.
        if (value != dialog->value())
            dialog->setValue(value);  // lets the cancel button be pressed
        return !dialog->wasCanceled();
    };
}

bool AnalysisProgressDialog::Cancelled() const
{
    return m_dialog->wasCanceled();
}

}  // namespace velmira
