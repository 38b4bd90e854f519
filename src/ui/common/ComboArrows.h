#pragma once

#include <QObject>

class QComboBox;

namespace velmira {

// Up and Down in a drop-down choose its previous and next item, even in a
// form whose arrows move between fields (FormKeys): staff pick a kind or a
// name with the arrows. Create it after the form's FormKeys, so it sees the
// keys first.
class ComboArrows : public QObject {
    Q_OBJECT

public:
    explicit ComboArrows(QComboBox* combo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* m_combo;
};

}  // namespace velmira
