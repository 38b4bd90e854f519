#pragma once

#include "core/shell/OperatorAccounts.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace velmira {

class Dm;

// Adds or edits one operator: name, level and the password twice. "확인"
// posts through OperatorAccounts and closes; a refusal is shown and the
// form stays. Closing any other way writes nothing.
class TFrmUserInput : public QDialog {
    Q_OBJECT

public:
    // entry.num == 0 adds a new operator.
    TFrmUserInput(Dm& dm, const OperatorEntry& entry, bool nameLocked, bool levelLocked, QWidget* parent = nullptr);

    qint64 SavedNum() const { return m_savedNum; }

    QLineEdit* NameEdit() const { return m_name; }
    QComboBox* LevelBox() const { return m_level; }
    QLineEdit* PasswordEdit() const { return m_password; }
    QLineEdit* ConfirmEdit() const { return m_confirm; }
    QPushButton* OkButton() const { return m_btnOk; }

public slots:
    void accept() override;

private:
    Dm& m_dm;
    OperatorEntry m_entry;
    QLineEdit* m_name;
    QComboBox* m_level;
    QLineEdit* m_password;
    QLineEdit* m_confirm;
    QPushButton* m_btnOk;
    QPushButton* m_btnCancel;
    qint64 m_savedNum = 0;
};

}  // namespace velmira
