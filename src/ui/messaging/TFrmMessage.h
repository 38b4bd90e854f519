#pragma once

#include <QDialog>

class QLabel;

namespace velmira {

// The congratulation window: a picture with two lines of text beneath.
// Closes on "닫기", a click on the picture, Enter or Esc.
class TFrmMessage : public QDialog {
    Q_OBJECT

public:
    TFrmMessage(const QString& line1, const QString& line2, QWidget* parent = nullptr);

    QLabel* Label1() const { return m_label1; }
    QLabel* Label2() const { return m_label2; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_picture;
    QLabel* m_label1;
    QLabel* m_label2;
};

}  // namespace velmira
