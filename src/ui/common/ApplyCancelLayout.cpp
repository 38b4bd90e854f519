/*
 * Builds the whole outer layout of a small dialog in one call, with the caller's fields on top and
 * a connected pair of buttons below.
 */
#include "ui/common/ApplyCancelLayout.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace velmira {

ApplyCancelLayout::Buttons ApplyCancelLayout::Install(QDialog* dialog, QLayout* fields)
{
    auto* ok = new QPushButton(u"적용"_s, dialog);
    auto* cancel = new QPushButton(u"취소"_s, dialog);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    // Becomes the dialog's own layout, so the dialog must not have one yet.
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    return {ok, cancel};
}

}  // namespace velmira
