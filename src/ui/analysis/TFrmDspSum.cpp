/*
 * Shows two figures that the caller has already worked out; nothing is calculated or loaded here.
 * The constructor formats each number once through Figure, and the dialog keeps only the resulting
 * text, so SumText and AverageText return what is on display, not the original doubles.
 */
#include "ui/analysis/TFrmDspSum.h"

#include "core/common/NumberFormat.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

QLineEdit* Figure(double value, const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(FormatByDisplayFormat(value, u"###,##0"_s), parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

}  // namespace

TFrmDspSum::TFrmDspSum(const QString& columnCaption, double sum, double average, QWidget* parent)
    : QDialog(parent), m_sum(Figure(sum, u"edtSum"_s, this)), m_average(Figure(average, u"edtAvg"_s, this))
{
    setObjectName(u"FrmDspSum"_s);
    setWindowTitle(u"필드명["_s + columnCaption + u"]"_s);
    auto* fields = new QFormLayout;
    fields->addRow(u"합계"_s, m_sum);
    fields->addRow(u"평균"_s, m_average);
    auto* close = new QPushButton(u"닫기"_s, this);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // The size hint is only meaningful once both layouts are in place, and the centring below
    // needs the final size, so the resize stands between them.
    resize(300, sizeHint().height());
    // Without a screen the pointer is null and the dialog stays where the window system puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    close->setFocus();
}

QString TFrmDspSum::SumText() const
{
    return m_sum->text();
}

QString TFrmDspSum::AverageText() const
{
    return m_average->text();
}

}  // namespace velmira
