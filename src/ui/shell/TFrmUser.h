#pragma once

#include <QDialog>

#include <map>

class QLineEdit;

namespace velmira {

class Dm;

// "사용자 정보": the shop's business identity (the User row). "적용" posts
// and closes; any other close discards the edits. Each edit's object name
// is its User field.
class TFrmUser : public QDialog {
    Q_OBJECT

public:
    explicit TFrmUser(Dm& dm, QWidget* parent = nullptr);

    QLineEdit* Edit(const QString& field) const;

public slots:
    void accept() override;

private:
    Dm& m_dm;
    std::map<QString, QLineEdit*> m_edits;
};

}  // namespace velmira
