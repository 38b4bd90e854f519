#pragma once

#include <QDialog>

class QLineEdit;

namespace velmira {

class Dm;

// "고객번호변경": gives the customer a new number in every table and in the
// photo's name. For a customer not stored yet (customerNo 0) it only checks
// that the number is free; the register form then uses NewNumber().
class TFrmGonoEdit : public QDialog {
    Q_OBJECT

public:
    TFrmGonoEdit(Dm& dm, qint64 customerNo, const QString& currentGono, const QString& imagesDir,
                 QWidget* parent = nullptr);

    QString NewNumber() const;
    QLineEdit* NewNumberEdit() const { return m_new; }
    void btnChangeClick();

private:
    Dm& m_dm;
    qint64 m_customerNo;
    QString m_imagesDir;
    QLineEdit* m_old;
    QLineEdit* m_new;
};

}  // namespace velmira
