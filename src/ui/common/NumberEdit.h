#pragma once

#include <QLineEdit>

namespace velmira {

// An amount or count field. While it has the focus the bare number is
// edited (every "," dropped); otherwise it shows its display format
// (",0;-,0" unless told otherwise; an empty format shows the plain number).
// The display only rounds what is shown: the value keeps every decimal typed.
class NumberEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit NumberEdit(QWidget* parent = nullptr);

    // The field's label, named in the message about a wrong entry.
    void SetCaption(const QString& caption) { m_caption = caption; }
    const QString& Caption() const { return m_caption; }
    void SetDisplayFormat(const QString& format);
    // Refuse fractions (counts, days, code numbers).
    void SetWholeNumbers(bool whole) { m_whole = whole; }

    void SetValue(double value);
    // The number in the field (an empty field is 0); false when the text is
    // not a number, or not a whole number that fits when whole numbers are asked.
    bool Value(double* value) const;
    double ValueOr(double fallback) const;

    // The message shown for a wrong entry in this field.
    QString ErrorText() const;

    // Checks every NumberEdit of a form in focus order. The first wrong one
    // gets the focus and its message is shown (Prompter warning); true when
    // every field holds a number.
    static bool CheckAll(QWidget* form);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ShowFormatted();

    QString m_caption;
    QString m_format;
    bool m_whole = false;
    double m_value = 0;
    QString m_shown;  // the formatted text standing for m_value
};

}  // namespace velmira
