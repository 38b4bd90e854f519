#pragma once

#include <QDialog>

class QLabel;

namespace velmira {

class PictureView;

// "프로그램 정보": this computer's facts and the seller's contact. A click
// on the picture closes it.
class TFrmAbout : public QDialog {
    Q_OBJECT

public:
    explicit TFrmAbout(QWidget* parent = nullptr);

    // The value label next to a caption ("운영체제:", "메모리:" ...).
    QLabel* ValueOf(const QString& caption) const;
    PictureView* Picture() const { return m_picture; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormActivate();

    PictureView* m_picture;
    std::vector<std::pair<QString, QLabel*>> m_values;
};

}  // namespace velmira
