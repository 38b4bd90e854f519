#pragma once

#include <QDate>
#include <QLineEdit>

namespace velmira {

// A masked date field "YYYY-MM-DD". An empty one gives "    -  -  ", the
// form in which an empty date is stored.
class DateEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit DateEdit(QWidget* parent = nullptr);

    static QString EmptyText();

    // "YYYY-MM-DD" as typed, blanks where nothing was typed.
    QString DateText() const;
    // Shows a "YYYY-MM-DD" text; anything else empties the field.
    void SetDateText(const QString& text);
    void SetDate(const QDate& date);
    // The date, or an invalid QDate when the text is not a real date.
    QDate Date() const;
    bool IsEmpty() const { return DateText() == EmptyText(); }
};

}  // namespace velmira
