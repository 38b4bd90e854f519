#pragma once

#include "core/shell/SetupSettings.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace velmira {

class NumberEdit;

// "기초설정": the shop's settings. The caller hands in the current row (or
// an empty one when Setup has none) and posts Settings() when the form
// returns OK ("적용"); any other close writes nothing. Each control's
// object name is its Setup field.
class TFrmSetup : public QDialog {
    Q_OBJECT

public:
    explicit TFrmSetup(const SetupSettings& current, QWidget* parent = nullptr);

    SetupSettings Settings() const;

public slots:
    // Refuses a number field that does not hold a number.
    void accept() override;

private:
    NumberEdit* Number(const char* field, bool whole, const QString& caption);

    SetupSettings m_current;
    QComboBox* m_reader;
    QComboBox* m_port;
    NumberEdit* m_readStart;
    NumberEdit* m_readEnd;
    NumberEdit* m_saleCash;
    NumberEdit* m_saleCredit;
    NumberEdit* m_clinicCash;
    NumberEdit* m_clinicCredit;
    NumberEdit* m_birthChk;
    NumberEdit* m_marryChk;
    NumberEdit* m_backupChk;
    NumberEdit* m_yhour;
    QLineEdit* m_backupPath;
    QLineEdit* m_title;
};

}  // namespace velmira
