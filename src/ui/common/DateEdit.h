#pragma once

#include <QDate>
#include <QLineEdit>

namespace velmira {

// A masked date field "YYYY-MM-DD". An empty one gives "    -  -  ", the
// form in which an empty date is stored.
//
// A date that does not exist ("2023-02-30", "1999-13-45", or one left half
// typed) is refused: leaving the field shows a warning naming the field and
// puts the focus back, and CheckAll refuses it before a form saves.
class DateEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit DateEdit(QWidget* parent = nullptr);

    // The field's label, named in the message about an impossible date.
    void SetCaption(const QString& caption) { m_caption = caption; }
    const QString& Caption() const { return m_caption; }

    static QString EmptyText();

    // "YYYY-MM-DD" as typed, blanks where nothing was typed.
    QString DateText() const;
    // Shows a "YYYY-MM-DD" text; anything else empties the field.
    void SetDateText(const QString& text);
    void SetDate(const QDate& date);
    // The date, or an invalid QDate when the text is not a real date.
    QDate Date() const;
    bool IsEmpty() const { return DateText() == EmptyText(); }
    // Empty or a real date.
    bool IsAcceptable() const { return IsEmpty() || Date().isValid(); }
    // "생일: 없는 날짜입니다 (2023-02-30)".
    QString ErrorText() const;

    // Checks every enabled DateEdit of a form; the first impossible one gets
    // the focus and its message is shown (Prompter warning). True when every
    // date is acceptable.
    static bool CheckAll(QWidget* form);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Shows the message and takes the focus back when the date is impossible.
    bool Refuse();

    QString m_caption;
    bool m_refusing = false;
};

}  // namespace velmira
