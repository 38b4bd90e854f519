/*
 * Edits four times of day in masked fields and leaves loading, checking and saving to
 * BasicSettings. The constructor fills the fields and the apply button reads them back; both walk
 * one table of member pointers, so position i means the same time throughout. The dialog is
 * accepted only after a save that raised no AppError.
 */
#include "ui/staff/TFrmBasic.h"

#include "core/common/AppError.h"
#include "core/staff/BasicSettings.h"
#include "ui/common/FormKeys.h"
#include "ui/common/Prompter.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// The captions, m_fields and the field number reported by Check share this order: index 2 is
// halfTimeIn, the Saturday start. Reordering one of them alone would put a time under the wrong
// caption.
QString BasicTexts::*const kFields[] = {&BasicTexts::fullTimeIn, &BasicTexts::fullTimeOut, &BasicTexts::halfTimeIn,
                                        &BasicTexts::halfTimeOut};

}  // namespace

TFrmBasic::TFrmBasic(Dm& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(u"FrmBasic"_s);
    setWindowTitle(u"근태관리 기초 설정"_s);

    BasicTexts stored;
    // A failed load is reported over the parent, since this dialog is not on screen yet, and the
    // form still opens with a default BasicTexts.
    try {
        stored = BasicSettings::LoadTexts(dm);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), parent);
    }
    const QString captions[] = {u"평일 출근시간"_s, u"평일 퇴근시간"_s, u"토요일 출근시간"_s, u"토요일 퇴근시간"_s};
    auto* fields = new QFormLayout;
    for (int i = 0; i < 4; ++i) {
        auto* edit = new QLineEdit(this);
        // Two digits, a colon and two digits; the first may stay blank (" 9:00").
        edit->setInputMask(u"99:99; "_s);
        edit->setInputMethodHints(Qt::ImhTime);
        edit->setText(stored.*kFields[i]);
        fields->addRow(captions[i], edit);
        m_fields << edit;
    }

    auto* ok = new QPushButton(u"적   용"_s, this);
    auto* cancel = new QPushButton(u"취  소"_s, this);
    connect(ok, &QPushButton::clicked, this, &TFrmBasic::btnOkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    new FormKeys(this);
    m_fields.first()->setFocus();
}

void TFrmBasic::btnOkClick()
{
    BasicTexts texts;
    // displayText keeps the blank of the mask, so " 9:00" stays five characters; text would strip
    // it to "9:00".
    for (int i = 0; i < 4; ++i)
        texts.*kFields[i] = m_fields.at(i)->displayText();
    if (const auto problem = BasicSettings::Check(texts)) {
        Prompter::Current().Warning(problem->message, this);
        if (problem->field >= 0 && problem->field < m_fields.size())
            m_fields.at(problem->field)->setFocus();
        return;
    }
    try {
        BasicSettings::Save(m_dm, texts);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
        return;
    }
    accept();
}

}  // namespace velmira
