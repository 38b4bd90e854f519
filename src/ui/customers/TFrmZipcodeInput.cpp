/*
 * Edits one zip-code row in a form generated from the kSlots table. The constructor makes one edit
 * per slot and btnOkClick() reads them back by index, so m_edits and kSlots must keep the same
 * order and length. The number in m_row decides between insert and update.
 */
#include "ui/customers/TFrmZipcodeInput.h"

#include "core/common/AppError.h"
#include "core/db/Schema.h"
#include "ui/common/FormKeys.h"
#include "ui/common/Prompter.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {
// The field name serves to look up the length limit in the schema; the member pointer says which
// string of the row the edit loads and stores.
struct FieldSlot {
    const char16_t* caption;
    const char* field;
    QString ZipcodeRow::*member;
};
const FieldSlot kSlots[] = {
    {u"시 도", "Sido", &ZipcodeRow::sido},  {u"시군구", "Gugun", &ZipcodeRow::gugun},
    {u"읍면동", "Dong", &ZipcodeRow::dong}, {u"리", "Ri", &ZipcodeRow::ri},
    {u"번지", "Bunji", &ZipcodeRow::bunji}, {u"도서", "iland", &ZipcodeRow::iland},
    {u"대량", "abulk", &ZipcodeRow::abulk}, {u"우편번호", "Zipcode", &ZipcodeRow::zipcode},
};
}  // namespace

TFrmZipcodeInput::TFrmZipcodeInput(Dm& dm, qint64 num, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setWindowTitle(u"우편번호 수정"_s);
    if (num != 0)
        m_row = ZipcodeBook::Load(dm, num);
    const TableDef& table = Schema::Require(u"Zipcode"_s);
    auto* form = new QFormLayout;
    for (const FieldSlot& slot : kSlots) {
        auto* edit = new QLineEdit(m_row.*slot.member, this);
        // The result of Field() is used unchecked, so each name in kSlots has to exist in the
        // Zipcode table.
        edit->setMaxLength(table.Field(QString::fromLatin1(slot.field))->size);
        form->addRow(QString::fromUtf16(slot.caption), edit);
        m_edits << edit;
    }
    auto* ok = new QPushButton(u"적용"_s, this);
    auto* cancel = new QPushButton(u"취소"_s, this);
    connect(ok, &QPushButton::clicked, this, &TFrmZipcodeInput::btnOkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    auto* keys = new FormKeys(this);
    keys->Bind(Qt::Key_Escape, [this] { reject(); });
    m_edits.first()->setFocus();
}

void TFrmZipcodeInput::btnOkClick()
{
    for (int i = 0; i < m_edits.size(); ++i)
        m_row.*kSlots[i].member = m_edits.at(i)->text().trimmed();
    // If the write throws, the dialog stays open with the typed texts. A failed insert also leaves
    // num at 0, so the next try inserts again.
    try {
        if (m_row.num == 0)
            m_row.num = ZipcodeBook::Insert(m_dm, m_row);
        else
            ZipcodeBook::Update(m_dm, m_row);
        accept();
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
}

}  // namespace velmira
