/*
 * Shows the shop's settings for editing and hands back an edited copy; storing it is left to the
 * caller. The constructor creates the controls through Choice, PortChoice and Number, fills them
 * from the given settings and arranges them with Line. accept() closes the form only once the
 * number fields pass their check. The caller then reads Settings(), which lays the controls'
 * values over the copy kept since construction.
 */
#include "ui/shell/TFrmSetup.h"

#include "core/shell/SerialPortNames.h"
#include "ui/common/FormKeys.h"
#include "ui/common/NumberEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// Builds a list whose item text is also the stored value. The index is set explicitly because Qt
// selects the first item as soon as one is added to an empty box. findText gives -1 for a value
// not in the list, which clears the selection and makes currentText() empty.
QComboBox* Choice(QWidget* parent, const char* field, const QStringList& items, const QString& value)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(field));
    box->addItems(items);
    box->setCurrentIndex(box->findText(value));  // none for an empty row
    return box;
}

// The ports by name with the device each stands for; the name is the value.
QComboBox* PortChoice(QWidget* parent, const QString& value)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(u"Port"_s);
    for (const QString& port : SetupSettings::Ports())
        box->addItem(SerialPortNames::Label(port), port);
    // Looked up by item data because the visible text is a label, not the bare port name.
    // Settings() reads the choice back the same way.
    box->setCurrentIndex(box->findData(value));  // none for an empty row
    return box;
}

// "label [edit] unit" on one line.
QHBoxLayout* Line(QWidget* parent, const QString& label, QWidget* edit, const QString& unit)
{
    // Created without a parent: the addLayout call that receives the line takes ownership of it.
    // The stretch at the end takes up the spare width, so the edit stays beside its label.
    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel(label, parent));
    line->addWidget(edit);
    if (!unit.isEmpty())
        line->addWidget(new QLabel(unit, parent));
    line->addStretch();
    return line;
}

}  // namespace

// Runs inside the constructor's initializer list, so it uses the form only as a parent and must
// not read members, which may not be set yet. The value is filled in later, in the constructor
// body.
NumberEdit* TFrmSetup::Number(const char* field, bool whole, const QString& caption)
{
    auto* edit = new NumberEdit(this);
    edit->setObjectName(QString::fromLatin1(field));
    edit->SetCaption(caption);
    edit->SetWholeNumbers(whole);
    if (!whole)
        edit->SetDisplayFormat(QString());  // rates keep their decimals
    edit->setMaximumWidth(80);
    return edit;
}

// Members are initialised in the order the header declares them. That is also the order the
// controls are created in, and so Qt's default tab order; moving a declaration moves its tab stop.
TFrmSetup::TFrmSetup(const SetupSettings& current, QWidget* parent)
    : QDialog(parent),
      m_current(current),
      m_reader(Choice(this, "Reader", SetupSettings::Readers(), current.reader)),
      m_port(PortChoice(this, current.port)),
      m_readStart(Number("ReadStart", true, u"유효자리"_s)),
      m_readEnd(Number("ReadEnd", true, u"유효자리"_s)),
      m_saleCash(Number("SaleCash", false, u"판매 적립율 현금"_s)),
      m_saleCredit(Number("SaleCredit", false, u"판매 적립율 카드"_s)),
      m_clinicCash(Number("ClinicCash", false, u"시술 적립율 현금"_s)),
      m_clinicCredit(Number("ClinicCredit", false, u"시술 적립율 카드"_s)),
      m_birthChk(Number("BirthChk", true, u"생일 알림 기간"_s)),
      m_marryChk(Number("MarryChk", true, u"기념일 알림 기간"_s)),
      m_backupChk(Number("BackupChk", true, u"자료 백업 주기"_s)),
      m_yhour(Number("yhour", true, u"예약알림"_s)),
      m_backupPath(new QLineEdit(current.backupPath, this)),
      m_title(new QLineEdit(this))
{
    setObjectName(u"FrmSetup"_s);
    setWindowTitle(u"기초설정"_s);
    m_backupPath->setObjectName(u"BackupPath"_s);
    m_title->setObjectName(u"Title"_s);
    // The hint beside this field writes its limit out as plain text and does not follow
    // MaxTitleLength, so the two have to be changed together.
    m_title->setMaxLength(SetupSettings::MaxTitleLength);
    m_title->setText(current.title);

    m_readStart->SetValue(current.readStart);
    m_readEnd->SetValue(current.readEnd);
    m_saleCash->SetValue(current.saleCash);
    m_saleCredit->SetValue(current.saleCredit);
    m_clinicCash->SetValue(current.clinicCash);
    m_clinicCredit->SetValue(current.clinicCredit);
    m_birthChk->SetValue(current.birthChk);
    m_marryChk->SetValue(current.marryChk);
    m_backupChk->SetValue(current.backupChk);
    m_yhour->SetValue(current.yhour);

    auto* reader = new QGroupBox(u"리더기 설정"_s, this);
    auto* readerLayout = new QVBoxLayout(reader);
    readerLayout->addLayout(Line(this, u"종  류"_s, m_reader, {}));
    readerLayout->addLayout(Line(this, u"사용포트"_s, m_port, {}));
    auto* digits = new QHBoxLayout;
    digits->addWidget(new QLabel(u"유효자리"_s, this));
    digits->addWidget(m_readStart);
    digits->addWidget(new QLabel(u"부터"_s, this));
    digits->addWidget(m_readEnd);
    digits->addWidget(new QLabel(u"자리"_s, this));
    digits->addStretch();
    readerLayout->addLayout(digits);

    // Used for both the sale and the clinic rates. Adding the lines to the box's layout makes the
    // box the parent of the edits instead of the form; the member pointers stay valid.
    auto rates = [this](const QString& title, NumberEdit* cash, NumberEdit* card) {
        auto* box = new QGroupBox(title, this);
        auto* l = new QHBoxLayout(box);
        l->addLayout(Line(this, u"현금"_s, cash, u"%"_s));
        l->addLayout(Line(this, u"카드"_s, card, u"%"_s));
        return box;
    };

    auto* titleLine = Line(this, u"내 용"_s, m_title, u"32자 까지 입력가능"_s);
    auto* apply = new QPushButton(u"적용"_s, this);
    connect(apply, &QPushButton::clicked, this, &TFrmSetup::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(reader);
    layout->addWidget(rates(u"판매 적립율"_s, m_saleCash, m_saleCredit));
    layout->addWidget(rates(u"시술 적립율"_s, m_clinicCash, m_clinicCredit));
    layout->addLayout(Line(this, u"생일 알림 기간"_s, m_birthChk, u"일 이내"_s));
    layout->addLayout(Line(this, u"기념일 알림 기간"_s, m_marryChk, u"일 이내"_s));
    layout->addLayout(Line(this, u"자료 백업 주기"_s, m_backupChk, u"일"_s));
    layout->addLayout(Line(this, u"예약알림"_s, m_yhour, u"분 전 알림"_s));
    // No length limit: a limit would silently cut a longer folder already stored.
    layout->addLayout(Line(this, u"자료백업 경로"_s, m_backupPath, {}));
    m_backupPath->setMinimumWidth(260);
    layout->addLayout(titleLine);
    layout->addWidget(apply, 0, Qt::AlignRight);

    new FormKeys(this);
}

// Starts from the settings passed to the constructor, so a value without a control here comes back
// unchanged. A number edit without a value counts as 0.
SetupSettings TFrmSetup::Settings() const
{
    SetupSettings s = m_current;
    s.reader = m_reader->currentText();
    // With no port selected the data is an invalid QVariant, which toString() turns into an empty
    // string.
    s.port = m_port->currentData().toString();
    s.readStart = m_readStart->ValueOr(0);
    s.readEnd = m_readEnd->ValueOr(0);
    s.saleCash = m_saleCash->ValueOr(0);
    s.saleCredit = m_saleCredit->ValueOr(0);
    s.clinicCash = m_clinicCash->ValueOr(0);
    s.clinicCredit = m_clinicCredit->ValueOr(0);
    s.birthChk = static_cast<int>(m_birthChk->ValueOr(0));
    s.marryChk = static_cast<int>(m_marryChk->ValueOr(0));
    s.backupChk = static_cast<int>(m_backupChk->ValueOr(0));
    s.yhour = static_cast<int>(m_yhour->ValueOr(0));
    s.backupPath = m_backupPath->text();
    s.title = m_title->text();
    return s;
}

void TFrmSetup::accept()
{
    // Returning here skips QDialog::accept(), so the form stays open with its entries and the
    // caller gets no OK result.
    if (!NumberEdit::CheckAll(this))
        return;
    QDialog::accept();
}

}  // namespace velmira
