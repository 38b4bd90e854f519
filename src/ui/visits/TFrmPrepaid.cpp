/*
 * Registers a prepaid package for a customer or edits an existing one, depending on whether a
 * registry number is given. The dialog has two pages: the package's fields, and a treatment
 * catalogue that opens when the focus leaves an empty treatment name. Choosing a treatment there
 * updates m_package and refills the fields through Show(). On saving, Collect() checks the fields
 * and reads them into a copy of m_package, which accept() passes to RegisterPackage() or
 * EditPackage(). The constructor throws an AppError when the package to edit is not found, so
 * callers must guard the construction as well.
 */
#include "ui/visits/TFrmPrepaid.h"

#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/customers/CustomerStore.h"
#include "core/db/Schema.h"
#include "core/staff/StaffNames.h"
#include "core/visits/ClinicStyleCatalog.h"
#include "core/visits/PackageSales.h"
#include "ui/common/DateEdit.h"
#include "ui/common/FormKeys.h"
#include "ui/common/ListKeys.h"
#include "ui/common/NumberEdit.h"
#include "ui/common/Prompter.h"
#include "ui/common/RecordGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

// Members are initialised in the order the class declares them, and the parents rely on it:
// m_pages has to come before m_main, and m_main before the fields that live on it.
TFrmPrepaid::TFrmPrepaid(Dm& dm, qint64 customerNo, qint64 registryNo, QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      m_customerNo(customerNo),
      m_registryNo(registryNo),
      m_pages(new QStackedWidget(this)),
      m_main(new QWidget(m_pages)),
      m_catalogue(new RecordGrid(dm, m_pages)),
      m_gono(new QLineEdit(m_main)),
      m_date(new DateEdit(m_main)),
      m_code(new QLineEdit(m_main)),
      m_clinicName(new QLineEdit(m_main)),
      m_outPay(new NumberEdit(m_main)),
      m_outCnt(new NumberEdit(m_main)),
      m_janCnt(new NumberEdit(m_main)),
      m_inPay(new NumberEdit(m_main)),
      m_kind(new QComboBox(m_main)),
      m_staff(new QComboBox(m_main)),
      m_incentive(new NumberEdit(m_main))
{
    const bool editing = registryNo != 0;
    setWindowTitle(editing ? u"크리닉 수정"_s : u"크리닉 등록"_s);
    if (editing) {
        const std::optional<Package> stored = PackageSales::Load(dm, registryNo);
        // Throwing here means no dialog ever appears for a missing package;
        // TransactionForms::EditPackage catches it and shows the message.
        if (!stored)
            throw AppError(u"수정할 등록 내역을 찾을 수 없습니다."_s);
        m_package = *stored;
    } else {
        // A customer that cannot be found gives an empty record, and so a blank number in the
        // form.
        m_package.gono = CustomerStore::Load(dm, customerNo).value_or(Customer{}).gono;
        m_package.gDate = Clock::Today().toString(u"yyyy-MM-dd"_s);
    }

    m_main->setObjectName(u"main"_s);
    m_catalogue->setObjectName(u"clinicstyle"_s);
    m_catalogue->SetSource(ClinicStyleCatalog::Rows());
    m_pages->addWidget(m_main);
    m_pages->addWidget(m_catalogue);

    // Number and code are given, never typed: Tab and Enter pass them by.
    for (QLineEdit* given : {m_gono, m_code}) {
        given->setReadOnly(true);
        given->setFocusPolicy(Qt::ClickFocus);
    }
    m_date->SetCaption(u"등록일"_s);
    m_clinicName->setMaxLength(Schema::Require(u"Registry"_s).Field(u"ClinicName"_s)->size);
    const std::pair<NumberEdit*, QString> numbers[] = {{m_outPay, u"금액"_s},
                                                       {m_outCnt, u"등록횟수"_s},
                                                       {m_janCnt, u"잔여횟수"_s},
                                                       {m_inPay, u"입금액"_s},
                                                       {m_incentive, u"담당 인센티브"_s}};
    for (const auto& [edit, caption] : numbers) {
        edit->SetCaption(caption);
        // The incentive is a rate of the price and keeps its fraction.
        edit->SetWholeNumbers(edit != m_incentive);
    }
    m_kind->setEditable(true);
    m_kind->addItems({u"현금"_s, u"신용카드"_s});
    m_staff->addItems(QStringList{QString()} + StaffNames(dm));
    // The treatment, its name and its price are fixed once registered. The read-only name also
    // keeps the catalogue from opening during an edit.
    if (editing)
        for (QLineEdit* fixed : {m_code, m_clinicName, static_cast<QLineEdit*>(m_outPay)})
            fixed->setReadOnly(true);

    auto* fields = new QFormLayout(m_main);
    fields->addRow(u"회원번호"_s, m_gono);
    fields->addRow(u"등록일"_s, m_date);
    fields->addRow(u"코  드"_s, m_code);
    fields->addRow(u"크리닉명"_s, m_clinicName);
    fields->addRow(u"금액"_s, m_outPay);
    fields->addRow(u"등록횟수"_s, m_outCnt);
    fields->addRow(u"잔여횟수"_s, m_janCnt);
    fields->addRow(u"입금액"_s, m_inPay);
    fields->addRow(u"입금구분"_s, m_kind);
    fields->addRow(u"담당자"_s, m_staff);
    fields->addRow(u"담당 인센티브"_s, m_incentive);
    auto* save = new QPushButton(u"등록"_s, m_main);
    auto* cancel = new QPushButton(u"취소"_s, m_main);
    connect(save, &QPushButton::clicked, this, &TFrmPrepaid::accept);
    connect(cancel, &QPushButton::clicked, this, &TFrmPrepaid::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    fields->addRow(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    resize(420, 480);

    // The staff list has to be filled before this call, because Show() adds the package's staff
    // name only if the list lacks it; the other way round the name could appear twice.
    Show(m_package);

    new FormKeys(this);
    // The catalogue keeps Enter and Esc for itself (Esc must not close the form).
    (new ListKeys(m_catalogue))
        ->Bind(Qt::Key_Return, [this] { TakeTreatment(); })
        .Bind(Qt::Key_Enter, [this] { TakeTreatment(); })
        .OnClose([this] { BackToMain(); });
    // Leaving an empty treatment name goes to the catalogue, unless the
    // operator is on the way to a button (cancelling, say).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // A null widget means the focus left the application, so switching to another program does
        // not open the catalogue. Widgets outside the main page are ignored too.
        if (old != m_clinicName || !now || !m_main->isAncestorOf(now) || qobject_cast<QAbstractButton*>(now))
            return;
        if (!m_clinicName->isReadOnly() && m_clinicName->text().trimmed().isEmpty())
            ShowCatalogue();
    });
    m_date->setFocus();
}

void TFrmPrepaid::Show(const Package& package)
{
    m_gono->setText(package.gono);
    m_date->SetDateText(package.gDate);
    // Code 0 stands for no treatment and is shown as blank; Collect() turns a blank back into 0,
    // so the value survives the round trip.
    m_code->setText(package.code != 0 ? QString::number(package.code) : QString());
    m_clinicName->setText(package.clinicName);
    m_outPay->SetValue(double(package.outPay.Value()));
    m_outCnt->SetValue(package.outCnt);
    m_janCnt->SetValue(package.janCnt);
    m_inPay->SetValue(double(package.inPay.Value()));
    m_kind->setCurrentText(package.payGubun);
    // This list is not editable, so setCurrentText() would ignore a name it does not contain.
    // Adding the name first keeps a stored staff member who is missing from StaffNames() from
    // being silently replaced on the next save.
    if (m_staff->findText(package.damdang) < 0)
        m_staff->addItem(package.damdang);
    m_staff->setCurrentText(package.damdang);
    m_incentive->SetValue(package.damdangPay.Value());
}

void TFrmPrepaid::ShowCatalogue()
{
    m_pages->setCurrentWidget(m_catalogue);
    m_catalogue->setFocus();
    // Without a current row Enter would do nothing, so the first one is selected; a row chosen
    // earlier is kept.
    if (m_catalogue->CurrentRow() < 0 && !m_catalogue->IsEmpty())
        m_catalogue->SelectRow(0);
}

void TFrmPrepaid::BackToMain()
{
    m_pages->setCurrentWidget(m_main);
    // The focus goes to the code field and not back to the name, since leaving the still empty
    // name would open the catalogue again.
    m_code->setFocus();
}

void TFrmPrepaid::TakeTreatment()
{
    if (m_catalogue->IsEmpty() || m_catalogue->CurrentRow() < 0)
        return;
    try {
        // Only the date and the staff member are carried over from the fields. Everything else
        // comes from m_package and the treatment, so amounts, counts or a payment kind typed
        // earlier are overwritten when Show() runs.
        const std::optional<ClinicStyle> treatment =
            ClinicStyleCatalog::Load(m_dm, m_catalogue->CurrentKey().toLongLong());
        if (!treatment)
            return;
        Package package = m_package;
        package.gDate = m_date->DateText();
        package.damdang = m_staff->currentText();
        package = PackageSales::TakeTreatment(package, *treatment);
        m_package = package;
        Show(package);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
        return;
    }
    m_pages->setCurrentWidget(m_main);
    // The treatment has filled in the course, so the focus moves on to the amount paid.
    m_inPay->setFocus();
}

// Fills the package from the fields and returns false at the first problem. By then the package
// may be partly changed, which is why accept() passes a copy and not m_package.
bool TFrmPrepaid::Collect(Package& package)
{
    package.payGubun = m_kind->currentText().trimmed();
    if (!PackageSales::IsPackageKind(package.payGubun)) {
        Prompter::Current().Warning(u"입금구분을 선택하세요"_s, this);
        m_kind->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (m_date->IsEmpty()) {
        Prompter::Current().Warning(u"%1: 날짜를 입력하세요"_s.arg(m_date->Caption()), this);
        m_date->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!DateEdit::CheckAll(this) || !NumberEdit::CheckAll(this))
        return false;
    const std::optional<Won> outPay = Won::Parse(m_outPay->text());
    const std::optional<Won> inPay = Won::Parse(m_inPay->text());
    // Reports the first amount that does not parse, price before payment. Past this loop both hold
    // a value, so they are dereferenced below without a further check.
    for (auto [edit, won] : {std::pair{m_outPay, outPay}, std::pair{m_inPay, inPay}}) {
        if (!won) {
            Prompter::Current().Warning(edit->ErrorText(), this);
            edit->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    package.gDate = m_date->DateText();
    bool ok = false;
    // A blank or non-numeric code leaves ok false and gives 0, while "12" gives 12.
    const int code = m_code->text().trimmed().toInt(&ok);
    package.code = ok ? code : 0;
    package.clinicName = m_clinicName->text();
    package.outPay = *outPay;
    package.inPay = *inPay;
    package.outCnt = int(m_outCnt->ValueOr(0));
    package.janCnt = int(m_janCnt->ValueOr(0));
    package.damdang = m_staff->currentText();
    package.damdangPay = Points(m_incentive->ValueOr(0));
    return true;
}

void TFrmPrepaid::accept()
{
    Package package = m_package;
    if (!Collect(package))
        return;
    try {
        // m_result is assigned only if the call returns. After an AppError it keeps its earlier
        // state and the form stays open with the input intact.
        m_result = m_registryNo == 0 ? PackageSales::RegisterPackage(m_dm, m_customerNo, package)
                                     : PackageSales::EditPackage(m_dm, m_customerNo, m_registryNo, package);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
        return;
    }
    QDialog::accept();
}

}  // namespace velmira
