#pragma once

#include <QDialog>
#include <QHash>

class QPushButton;

namespace velmira {

class Dm;
class RecordGrid;

// "계정": the account codes of the cash book. In the grid Insert adds a
// code, Enter edits it, Delete deletes it and Esc closes.
class TFrmGaejung : public QDialog {
    Q_OBJECT

public:
    explicit TFrmGaejung(Dm& dm, QWidget* parent = nullptr);

    RecordGrid* Grid() const { return m_grid; }
    QPushButton* Button(const QString& caption) const { return m_buttons.value(caption); }

    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnCloseClick();

private:
    qint64 CurrentNo() const;

    Dm& m_dm;
    RecordGrid* m_grid;
    QHash<QString, QPushButton*> m_buttons;
};

}  // namespace velmira
