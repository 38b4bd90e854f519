#pragma once

#include "core/common/Won.h"

#include <QLineEdit>

#include <optional>

namespace velmira {

// An amount in whole won. While it has the focus the bare number is edited
// (every "," dropped); otherwise a readable amount shows as ",0;-,0". What
// is typed is read with Won::Parse: "," anywhere and one leading minus are
// fine, a fraction or a letter is refused, never rounded.
class WonEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit WonEdit(QWidget* parent = nullptr);

    // The field's label, named in the message about a wrong entry.
    void SetCaption(const QString& caption) { m_caption = caption; }
    const QString& Caption() const { return m_caption; }

    void SetValue(Won value);
    // The amount typed; nullopt when the text is not whole won.
    std::optional<Won> Value() const { return Won::Parse(text()); }
    // "\"금액\" 항목에는 원 단위 금액만 입력할 수 있습니다.\r입력한 값: 1.5"
    QString ErrorText() const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString m_caption;
};

}  // namespace velmira
