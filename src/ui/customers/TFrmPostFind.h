#pragma once

#include "core/customers/ZipcodeBook.h"

#include <QDialog>

class QTableWidget;

namespace velmira {

// "우편번호 찾기": pick one row of a zip-code search.
class TFrmPostFind : public QDialog {
    Q_OBJECT

public:
    explicit TFrmPostFind(const QList<ZipcodeRow>& rows, QWidget* parent = nullptr);

    // The chosen row; valid after the dialog was accepted.
    ZipcodeRow Selected() const;
    QTableWidget* Grid() const { return m_grid; }

private:
    QList<ZipcodeRow> m_rows;
    QTableWidget* m_grid;
};

}  // namespace velmira
