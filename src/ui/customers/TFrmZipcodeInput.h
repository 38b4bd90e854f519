#pragma once

#include "core/customers/ZipcodeBook.h"

#include <QDialog>
#include <QList>

class QLineEdit;

namespace velmira {

class Dm;

// "우편번호 수정": one row of the zip-code book. num 0 adds a row.
class TFrmZipcodeInput : public QDialog {
    Q_OBJECT

public:
    TFrmZipcodeInput(Dm& dm, qint64 num, QWidget* parent = nullptr);

    // Edits in field order: 시 도, 시군구, 읍면동, 리, 번지, 도서, 대량, 우편번호.
    const QList<QLineEdit*>& Edits() const { return m_edits; }
    void btnOkClick();

private:
    Dm& m_dm;
    ZipcodeRow m_row;
    QList<QLineEdit*> m_edits;
};

}  // namespace velmira
