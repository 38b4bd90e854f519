#pragma once

#include "core/customers/Customer.h"

#include <QDialog>
#include <QHash>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace velmira {

class DateEdit;
class Dm;
class FormKeys;
class NumberEdit;

// "회원 정보": one customer's record. customerNo 0 enters a new customer
// with the given starting values (CustomerStore::NewCustomer); otherwise
// the stored customer is edited. A number already in use is refused. "저장(F9)" stores and closes, "취소(Esc)"
// closes without storing.
class TFrmGoInput : public QDialog {
    Q_OBJECT

public:
    TFrmGoInput(Dm& dm, qint64 customerNo, const Customer& newCustomer, const QString& imagesDir,
                QWidget* parent = nullptr);

    // The stored customer after "저장" (0 when nothing was stored).
    qint64 SavedCustomer() const { return m_savedNo; }

    // Controls by field name ("Name", "Juno", "Post1", …), for the keyboard
    // order and for tests.
    QWidget* Control(const QString& field) const { return m_controls.value(field.toLower()); }
    DateEdit* BirthdayEdit() const { return m_birthDay; }
    DateEdit* AnniversaryEdit() const { return m_marryDay; }
    QTabWidget* Pages() const { return m_pages; }

    void btnSaveClick();
    void btnChangeClick();
    void JunoLeft();
    void bEmChange();
    void mEmChange();
    void PostEnter(bool home);

private:
    QLineEdit* Line(const QString& field, QWidget* parent, bool tabStop = true);
    NumberEdit* Number(const QString& field, const QString& caption, QWidget* parent, bool whole);
    QComboBox* Combo(const QString& field, const QStringList& items, QWidget* parent);
    void Load(const Customer& customer);
    Customer Collect() const;
    void BuildPersonal(QWidget* page);
    void BuildWork(QWidget* page);
    void BuildAccount(QWidget* page);
    void BuildOther(QWidget* page);
    void ThisYear(DateEdit* date, QComboBox* mark, QLineEdit* target, bool withAge);
    void KeepComboArrows(QComboBox* combo, void (TFrmGoInput::*onChange)());

    Dm& m_dm;
    qint64 m_customerNo;
    QString m_imagesDir;
    qint64 m_savedNo = 0;
    Customer m_customer;
    QHash<QString, QWidget*> m_controls;
    QTabWidget* m_pages = nullptr;
    DateEdit* m_birthDay = nullptr;
    DateEdit* m_marryDay = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    FormKeys* m_keys = nullptr;
};

}  // namespace velmira
