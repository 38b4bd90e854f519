/*
 * Edits the shop's identity through one table, kLines, which ties each field name to its label and
 * its ShopIdentity member. The constructor walks the table to create and fill the edits, and
 * accept() walks it again to copy them back and save. A new field therefore needs only a table
 * entry, as long as its place in the grid suits the layout rules.
 */
#include "ui/shell/TFrmUser.h"

#include "core/common/AppError.h"
#include "core/db/Schema.h"
#include "core/shell/ShopIdentity.h"
#include "ui/common/FormKeys.h"
#include "ui/common/Prompter.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

struct FieldLine {
    const char* field;
    QString label;  // empty: the address's second line, under the first
    QString ShopIdentity::*member;
};

// The order is the order on screen. Juso1 has to come straight after Post, because it is placed in
// the row just used.
const FieldLine kLines[] = {
    {"Sangho", u"상  호"_s, &ShopIdentity::sangho}, {"SaNo", u"등록번호"_s, &ShopIdentity::saNo},
    {"Uptae", u"업  태"_s, &ShopIdentity::uptae},   {"Jongmok", u"종  목"_s, &ShopIdentity::jongmok},
    {"Name", u"대  표"_s, &ShopIdentity::name},     {"Tel", u"전  화"_s, &ShopIdentity::tel},
    {"Fax", u"팩  스"_s, &ShopIdentity::fax},       {"Post", u"주  소"_s, &ShopIdentity::post},
    {"Juso1", QString(), &ShopIdentity::juso1},     {"Juso2", QString(), &ShopIdentity::juso2},
};

}  // namespace

TFrmUser::TFrmUser(Dm& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(u"FrmUser"_s);
    setWindowTitle(u"사용자 정보"_s);
    const TableDef& table = Schema::Require(u"User"_s);
    const ShopIdentity current = ShopIdentity::Load(dm).value_or(ShopIdentity{});

    auto* grid = new QGridLayout;
    int row = 0;
    for (const FieldLine& line : kLines) {
        const QString field = QString::fromLatin1(line.field);
        auto* edit = new QLineEdit(current.*line.member, this);
        edit->setObjectName(field);
        if (const FieldDef* def = table.Field(field))
            edit->setMaxLength(def->size);
        m_edits[field] = edit;
        if (field == u"Juso1"_s) {
            // Post takes row 7 and raises the counter to 8, so this edit lands in row 7, column 2.
            // Juso2 then takes row 8 without a label.
            grid->addWidget(edit, row - 1, 2);  // beside the zip code
        } else {
            if (!line.label.isEmpty())
                grid->addWidget(new QLabel(line.label, this), row, 0);
            grid->addWidget(edit, row, 1, 1, field == u"Post"_s ? 1 : 2);
            ++row;
        }
    }
    m_edits[u"Post"_s]->setMaximumWidth(90);
    m_edits[u"Juso1"_s]->setMinimumWidth(240);

    auto* apply = new QPushButton(u"적용"_s, this);
    connect(apply, &QPushButton::clicked, this, &TFrmUser::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(apply, 0, Qt::AlignRight);
    new FormKeys(this);
}

// Gives null for an unknown name. accept() can use the result unchecked because the constructor
// stored an edit for every kLines entry.
QLineEdit* TFrmUser::Edit(const QString& field) const
{
    auto it = m_edits.find(field);
    return it == m_edits.end() ? nullptr : it->second;
}

// Loads the identity again rather than keeping the one shown, so members outside kLines carry
// their currently stored values into the save. When saving throws an AppError, the form stays open
// with the entries intact.
void TFrmUser::accept()
{
    ShopIdentity shop = ShopIdentity::Load(m_dm).value_or(ShopIdentity{});
    for (const FieldLine& line : kLines)
        shop.*line.member = Edit(QString::fromLatin1(line.field))->text();
    try {
        shop.Save(m_dm);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
        return;
    }
    QDialog::accept();
}

}  // namespace velmira
